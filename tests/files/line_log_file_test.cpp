/*
 * Tests LineLogFile, which appends lines to FILE.tmp beside the target and renames it onto the
 * target on Finish. The lines stay only in the temporary file until Finish runs. A failed create
 * or rename is reported, and the temporary file keeps its lines. A leftover temporary file is
 * replaced, and a directory in its place is refused. Every platform target kind is checked through
 * ExpectEveryKindWritten, where targets that are not files take the lines directly with no
 * temporary path.
 */
#include "files/line_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/target_kinds.h"
#include "support/temp_dir.h"

namespace qelvo::files {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  // A path that cannot be opened yields an empty string.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LineLogFile, LinesSitInTheTemporaryFileUntilFinish) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "log.txt";
  std::string error;
  auto log = LineLogFile::Create(path.string(), error);
  ASSERT_TRUE(log) << error;
  ASSERT_TRUE(log->Append("one\n", error));
  ASSERT_TRUE(log->Append("two\n", error));
  // What a killed run leaves: every whole line, in FILE.tmp only.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Contents(log->temporaryPath()), "one\ntwo\n");

  ASSERT_TRUE(log->Finish(error)) << error;
  EXPECT_EQ(Contents(path), "one\ntwo\n");
  EXPECT_FALSE(fs::exists(log->temporaryPath()));
  // A second Finish after a success still returns true, but Append after Finish fails.
  EXPECT_TRUE(log->Finish(error));
  EXPECT_FALSE(log->Append("three\n", error));
}

TEST(LineLogFile, FailuresAreReportedAndNeverTakenForSuccess) {
  test_support::TempDir dir;
  std::string error;
  // The parent folder does not exist, so Create fails at once with a message.
  EXPECT_FALSE(LineLogFile::Create((dir.path() / "missing" / "log.txt").string(), error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;

  // A directory that took FILE's place while the log grew: the rename fails, FILE.tmp keeps
  // the lines.
  const fs::path path = dir.path() / "taken";
  auto log = LineLogFile::Create(path.string(), error);
  ASSERT_TRUE(log) << error;
  // A non-empty directory now stands at the target path, so Finish cannot rename the temporary
  // file onto it.
  fs::create_directory(path);
  fs::create_directory(path / "inside");
  ASSERT_TRUE(log->Append("kept\n", error));
  error.clear();
  EXPECT_FALSE(log->Finish(error));
  EXPECT_NE(error.find("Cannot rename"), std::string::npos) << error;
  EXPECT_EQ(Contents(log->temporaryPath()), "kept\n");
  // A Finish that failed keeps failing when it is called again.
  EXPECT_FALSE(log->Finish(error));
}

TEST(LineLogFile, ALeftoverTemporaryFileIsReplacedAndAnythingElseThereRefused) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "log.txt";
  // The leftover from an earlier run must be replaced, not appended to, so the target below holds
  // only "new\n".
  std::ofstream(path.string() + ".tmp") << "a killed run's lines\n";
  std::string error;
  auto log = LineLogFile::Create(path.string(), error);
  ASSERT_TRUE(log) << error;
  ASSERT_TRUE(log->Append("new\n", error));
  ASSERT_TRUE(log->Finish(error)) << error;
  EXPECT_EQ(Contents(path), "new\n");

  const fs::path other = dir.path() / "other.txt";
  // A directory at FILE.tmp makes Create fail, and the target itself is not created.
  fs::create_directory(other.string() + ".tmp");
  EXPECT_FALSE(LineLogFile::Create(other.string(), error));
  EXPECT_NE(error.find("Cannot write " + other.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(other));
}

TEST(LineLogFile, EveryKindOfTargetIsWrittenAsItMustBe) {
  const std::string lines = "one\ntwo\n";
  test::ExpectEveryKindWritten(
      [](const test::PreparedTarget& target, std::string& error) {
        auto log = LineLogFile::Create(target.path, error);
        if (!log || !log->Append("one\n", error) || !log->Append("two\n", error))
          return false;
        // A file grows beside the file at the end of the links; anything else takes the
        // lines straight.
        if (target.file.empty()) {
          // An empty temporaryPath means the lines went straight to the target.
          EXPECT_EQ(log->temporaryPath(), "");
        } else {
          EXPECT_TRUE(fs::equivalent(log->temporaryPath(), target.file.string() + ".tmp"))
              << log->temporaryPath();
          EXPECT_EQ(Contents(log->temporaryPath()), "one\ntwo\n");
        }
        return log->Finish(error);
      },
      lines);
}

}  // namespace
}  // namespace qelvo::files
