/*
 * Provides the shared check that a writer handles every kind of target on the platform. For each
 * kind it prepares a path in a fresh temporary folder, records the folder listing and the path's
 * types, calls the writer, and judges the result by which PreparedTarget field is set: refusal, in
 * place, or a replaced file. Replaced, InPlace, Refused and StandardOutput build those shapes. A
 * NewFilePermissions object is held across the whole loop, so new files get known permissions.
 */
#include "files/target_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "support/captured_output.h"
#include "support/temp_dir.h"

namespace qelvo::files::test {
namespace {

namespace fs = std::filesystem;
using fs::perms;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything in `dir`: links with where they point, FIFOs and folders marked.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    std::string line = entry.path().lexically_relative(dir).string();
    if (entry.is_symlink())
      line += " -> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_fifo())
      line += " (FIFO)";
    else if (entry.is_directory())
      line += "/";
    entries.insert(line);
  }
  return entries;
}

}  // namespace

void MakeFile(const fs::path& path, perms permissions) {
  // The old text is longer than most replacements, so a writer that overwrites without truncating
  // leaves a tail and fails the content check.
  std::ofstream(path) << "old content, longer than what replaces it, if that is short";
  fs::permissions(path, permissions);
}

PreparedTarget Replaced(const fs::path& path, const fs::path& file, perms permissions) {
  // Only file and permissions are set, which is the replaced-file shape.
  return {path.string(), file, permissions, {}, {}};
}

PreparedTarget InPlace(std::string path, std::function<std::string(std::size_t)> takeWritten) {
  return {std::move(path), {}, perms::none, std::move(takeWritten), {}};
}

PreparedTarget Refused(const fs::path& path, const std::string& reason) {
  // The writer's error is compared with this whole message exactly.
  return {path.string(), {}, perms::none, {}, "Cannot write " + path.string() + ": " + reason};
}

PreparedTarget StandardOutput() {
  auto captured = std::make_shared<test_support::CapturedStandardOutput>();
  EXPECT_TRUE(captured->ok());
  // The shared pointer keeps the capture alive for as long as the lambda is stored in the target.
  // The size argument is ignored.
  return InPlace("-", [captured](std::size_t) { return captured->Take(); });
}

void ExpectEveryKindWritten(
    const std::function<bool(const PreparedTarget& target, std::string& error)>& write,
    const std::string& text) {
  const NewFilePermissions newFiles;
  for (const TargetKind& kind : TargetKinds()) {
    SCOPED_TRACE(kind.name);
    test_support::TempDir dir;
    const PreparedTarget target = kind.prepare(dir.path());
    const std::set<std::string> before = Listing(dir.path());
    // The error_code overloads give not_found for a missing path instead of throwing.
    std::error_code ignored;
    const fs::file_type linkTypeBefore = fs::symlink_status(target.path, ignored).type();
    const fs::file_type typeBefore = fs::status(target.path, ignored).type();

    std::string error;
    const bool written = write(target, error);
    // First, so that standard output is back before anything is reported.
    const std::string arrived = target.takeWritten ? target.takeWritten(text.size()) : "";

    if (!target.refusal.empty()) {
      EXPECT_FALSE(written);
      EXPECT_EQ(error, target.refusal);
      // A refusal must leave the folder exactly as it was.
      EXPECT_EQ(Listing(dir.path()), before);
      continue;
    }
    EXPECT_TRUE(written) << error;
    // No file means the text was written in place: it must have arrived whole, and the path's
    // types and the folder must be unchanged.
    if (target.file.empty()) {
      EXPECT_EQ(arrived, text);
      EXPECT_EQ(fs::symlink_status(target.path, ignored).type(), linkTypeBefore);
      EXPECT_EQ(fs::status(target.path, ignored).type(), typeBefore);
      EXPECT_EQ(Listing(dir.path()), before);
      continue;
    }
    EXPECT_EQ(Contents(target.file), text);
    EXPECT_EQ(fs::status(target.file).permissions(), target.permissions);
    // A path that did not exist must now be a regular file, and a link must still be a link.
    EXPECT_EQ(fs::symlink_status(target.path).type(),
              linkTypeBefore == fs::file_type::not_found ? fs::file_type::regular : linkTypeBefore);
    std::set<std::string> after = before;
    // The only entry allowed to be new is the file itself. If it existed already the insert
    // changes nothing, so no stray temporary file may remain.
    after.insert(target.file.lexically_relative(dir.path()).string());
    EXPECT_EQ(Listing(dir.path()), after);
  }
}

}  // namespace qelvo::files::test
