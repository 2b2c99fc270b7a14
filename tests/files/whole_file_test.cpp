#include "files/whole_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "files/target_kinds.h"
#include "support/temp_dir.h"

namespace qelvo::files {
namespace {

TEST(WholeFile, ReplacesTheFileWhole) {
  const test_support::TempDir dir;
  const auto path = dir.path() / "image.bin";
  std::string error;
  const std::vector<std::uint8_t> first(512, 1), second(512, 2);
  ASSERT_TRUE(WriteWholeFile(path.string(), first, error)) << error;
  ASSERT_TRUE(WriteWholeFile(path.string(), second, error)) << error;
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}), second);
  // Nothing but the file itself is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_FALSE(WriteWholeFile((dir.path() / "missing" / "x.bin").string(), first, error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos);
}

TEST(WholeFile, EveryKindOfTargetIsWrittenAsItMustBe) {
  // Every byte value, so that nothing on the way may take one for a line break or an end.
  std::string bytes;
  for (int i = 0; i < 512; ++i)
    bytes.push_back(static_cast<char>(i % 256));
  test::ExpectEveryKindWritten(
      [&bytes](const test::PreparedTarget& target, std::string& error) {
        return WriteWholeFile(
            target.path,
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
      },
      bytes);
}

}  // namespace
}  // namespace qelvo::files
