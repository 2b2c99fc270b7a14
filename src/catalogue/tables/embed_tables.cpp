// Build step: turns the UTF-8 description tables into one C++ source holding their GBK bytes
// under their ids.
//
//   qelvo_embed_tables OUT.cpp calibration_<id>.txt... monitor_<id>.txt...
//
// OUT.cpp defines catalogue::BuiltinTables(). On any fault in a table the build stops with
// the file and line, and OUT.cpp is removed so that the next build tries again.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/tables/table_conversion.h"
#include "catalogue/tables/table_registry.h"

namespace {

using qelvo::catalogue::tables::EmbeddedTable;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return std::nullopt;
  }
  return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One table file, converted; the reason on stderr when it cannot be.
std::optional<EmbeddedTable> EmbedTable(const std::string& path) {
  const std::string fileName = BaseName(path);
  const auto name = qelvo::catalogue::tables::ReadTableFileName(fileName);
  if (!name) {
    std::fprintf(stderr,
                 "%s: a built-in table is named calibration_<id>.txt or monitor_<id>.txt, "
                 "<id> a number from 1 to 65535\n",
                 path.c_str());
    return std::nullopt;
  }
  const std::optional<std::string> utf8 = ReadFile(path);
  if (!utf8) {
    std::fprintf(stderr, "%s: cannot read the table\n", path.c_str());
    return std::nullopt;
  }
  qelvo::catalogue::tables::TableConversion table =
      qelvo::catalogue::tables::ConvertTableToGbk(*utf8, path);
  if (!table.ok) {
    std::fprintf(stderr, "%s\n", table.error.c_str());
    return std::nullopt;
  }
  return EmbeddedTable{*name, fileName, std::move(table.gbk)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp TABLE.txt...\n", argv[0]);
    return 2;
  }
  const std::string outputPath = argv[1];
  const std::vector<std::string> inputPaths(argv + 2, argv + argc);

  std::vector<EmbeddedTable> tables;
  for (const std::string& path : inputPaths) {
    std::optional<EmbeddedTable> table = EmbedTable(path);
    if (!table) {
      std::remove(outputPath.c_str());
      return 1;
    }
    tables.push_back(std::move(*table));
  }
  const auto registry = qelvo::catalogue::tables::MakeRegistrySource(std::move(tables));
  if (!registry.ok) {
    std::fprintf(stderr, "%s\n", registry.error.c_str());
    std::remove(outputPath.c_str());
    return 1;
  }
  if (!WriteFile(outputPath, registry.source)) {
    std::fprintf(stderr, "%s: cannot write the generated source\n", outputPath.c_str());
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}
