#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelvo::catalogue::tables {

enum class EmbeddedKind { Calibration, Monitor };

// What a table file's name says: "calibration_165.txt" is calibration table 165,
// "monitor_137.txt" the monitor table 137. Nothing for any other name.
struct TableFileName {
  EmbeddedKind kind = EmbeddedKind::Calibration;
  int id = 0;
};
std::optional<TableFileName> ReadTableFileName(std::string_view fileName);

// One table as the program carries it.
struct EmbeddedTable {
  TableFileName name;
  std::string fileName;  // where it came from, for the generated source's header
  std::string gbk;
};

struct RegistrySource {
  bool ok = false;
  std::string source;  // C++ defining catalogue::BuiltinTables(), in rising id
  std::string error;   // when !ok: the two files that claim one id
};

// The source of the built-in table registry. Refuses two tables under one id.
RegistrySource MakeRegistrySource(std::vector<EmbeddedTable> tables);

}  // namespace qelvo::catalogue::tables
