/*
 * Tests reading an embedded table's kind and id from its file name, and refusing a registry in
 * which two tables share an id. A name is accepted only when it is lower-case "calibration_" or
 * "monitor_", followed by a decimal id from 1 to 65535 with no sign or leading zero, followed by
 * ".txt" and nothing after it.
 */
#include "catalogue/tables/table_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qelvo::catalogue::tables {
namespace {

TEST(ReadTableFileName, TakesKindAndIdFromTheName) {
  struct Case {
    const char* fileName;
    std::optional<EmbeddedKind> kind;
    int id;
  };
  const Case cases[] = {
      {"calibration_165.txt", EmbeddedKind::Calibration, 165},
      {"monitor_137.txt", EmbeddedKind::Monitor, 137},
      {"calibration_1.txt", EmbeddedKind::Calibration, 1},
      {"calibration_65535.txt", EmbeddedKind::Calibration, 65535},
      {"calibration_65536.txt", std::nullopt, 0},
      {"calibration_0.txt", std::nullopt, 0},
      {"calibration_0165.txt", std::nullopt, 0},
      {"calibration_.txt", std::nullopt, 0},
      {"calibration_new.txt", std::nullopt, 0},
      {"calibration_165a.txt", std::nullopt, 0},
      {"calibration_-165.txt", std::nullopt, 0},
      {"calibration_165.txt~", std::nullopt, 0},
      {"calibration_165", std::nullopt, 0},
      {"Calibration_165.txt", std::nullopt, 0},
      {"fault_137.txt", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<TableFileName> name = ReadTableFileName(c.fileName);
    ASSERT_EQ(name.has_value(), c.kind.has_value()) << c.fileName;
    if (name) {
      EXPECT_EQ(name->kind, *c.kind) << c.fileName;
      EXPECT_EQ(name->id, c.id) << c.fileName;
    }
  }
}

// Builds an EmbeddedTable from its kind and id, its file name and its table text, which is passed
// as gbk.
EmbeddedTable Table(EmbeddedKind kind, int id, std::string fileName, std::string gbk) {
  return {{kind, id}, std::move(fileName), std::move(gbk)};
}

TEST(MakeRegistrySource, RefusesTwoTablesUnderOneId) {
  const RegistrySource registry = MakeRegistrySource({
      Table(EmbeddedKind::Calibration, 137, "calibration_137.txt", "\\"),
      Table(EmbeddedKind::Monitor, 137, "monitor_137.txt", "\\"),
  });
  // Ids are shared across kinds, so a calibration table and a monitor table both at 137 clash. The
  // refused registry then holds no source at all, and the error names both files.
  EXPECT_FALSE(registry.ok);
  EXPECT_TRUE(registry.source.empty());
  EXPECT_EQ(registry.error, "calibration_137.txt and monitor_137.txt are both table 137");
}

}  // namespace
}  // namespace qelvo::catalogue::tables
