#include "files/target_kinds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <span>
#include <sstream>

#include "support/captured_output.h"
#include "support/fifo_reader.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace qelvo::files::test {
namespace {

namespace fs = std::filesystem;
using fs::perms;

constexpr perms kOwnersFile = perms::owner_read | perms::owner_write | perms::group_read;  // 0640
constexpr perms kNewFile = perms::owner_read | perms::owner_write | perms::group_read |
                           perms::group_write | perms::others_read;  // 0666 less kTestUmask
// Only a terminal that lost its bytes makes a test wait this long.
constexpr std::chrono::seconds kTerminalTimeout{10};

void MakeFile(const fs::path& path, perms permissions) {
  std::ofstream(path) << "old content, longer than what replaces it, if that is short";
  fs::permissions(path, permissions);
}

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

PreparedTarget Replaced(const fs::path& path, const fs::path& file, perms permissions) {
  return {path.string(), file, permissions, {}, {}};
}

PreparedTarget InPlace(std::string path, std::function<std::string(std::size_t)> takeWritten) {
  return {std::move(path), {}, perms::none, std::move(takeWritten), {}};
}

PreparedTarget Refused(const fs::path& path, const std::string& reason) {
  return {path.string(), {}, perms::none, {}, "Cannot write " + path.string() + ": " + reason};
}

PreparedTarget Fifo(const fs::path& fifo, const fs::path& path) {
  auto reader = std::make_shared<test_support::FifoReader>(fifo);
  EXPECT_TRUE(reader->ok());
  return InPlace(path.string(), [reader](std::size_t) { return reader->Take(); });
}

PreparedTarget Terminal() {
  std::shared_ptr<test_support::PtyPair> pty = test_support::PtyPair::Open();
  if (!pty) {
    ADD_FAILURE() << "no pseudo-terminal";
    return Refused("/no/terminal", "");
  }
  // Raw, so that the bytes come out as they went in.
  termios settings{};
  ::tcgetattr(pty->masterFd(), &settings);
  ::cfmakeraw(&settings);
  ::tcsetattr(pty->masterFd(), TCSANOW, &settings);
  return InPlace(pty->slaveName(), [pty](std::size_t size) {
    std::string bytes(size, '\0');
    const int n = pty->ReadMaster(
        std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), kTerminalTimeout);
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
  });
}

PreparedTarget StandardOutput() {
  auto captured = std::make_shared<test_support::CapturedStandardOutput>();
  EXPECT_TRUE(captured->ok());
  return InPlace("-", [captured](std::size_t) { return captured->Take(); });
}

}  // namespace

std::vector<TargetKind> TargetKinds() {
  return {
      {"new file",
       [](const fs::path& dir) { return Replaced(dir / "new", dir / "new", kNewFile); }},
      {"file of its owner's",
       [](const fs::path& dir) {
         MakeFile(dir / "old", kOwnersFile);
         return Replaced(dir / "old", dir / "old", kOwnersFile);
       }},
      {"link to a file",
       [](const fs::path& dir) {
         MakeFile(dir / "target", kOwnersFile);
         fs::create_symlink("target", dir / "link");
         return Replaced(dir / "link", dir / "target", kOwnersFile);
       }},
      {"chain of links",
       [](const fs::path& dir) {
         MakeFile(dir / "target", kOwnersFile);
         fs::create_directory(dir / "sub");
         fs::create_symlink("../target", dir / "sub" / "middle");
         fs::create_symlink(dir / "sub" / "middle", dir / "first");
         return Replaced(dir / "first", dir / "target", kOwnersFile);
       }},
      {"link to no file yet",
       [](const fs::path& dir) {
         fs::create_symlink("made", dir / "link");
         return Replaced(dir / "link", dir / "made", kNewFile);
       }},
      {"FIFO", [](const fs::path& dir) { return Fifo(dir / "fifo", dir / "fifo"); }},
      {"link to a FIFO",
       [](const fs::path& dir) {
         fs::create_symlink("fifo", dir / "link");
         return Fifo(dir / "fifo", dir / "link");
       }},
      {"terminal", [](const fs::path&) { return Terminal(); }},
      {"standard output", [](const fs::path&) { return StandardOutput(); }},
      {"folder that does not exist",
       [](const fs::path& dir) {
         return Refused(dir / "missing" / "file", "No such file or directory");
       }},
      {"folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder");
         return Refused(dir / "folder", "Is a directory");
       }},
      {"links in a loop",
       [](const fs::path& dir) {
         fs::create_symlink("two", dir / "one");
         fs::create_symlink("one", dir / "two");
         return Refused(dir / "one", "Too many levels of symbolic links");
       }},
  };
}

void ExpectEveryKindWritten(
    const std::function<bool(const PreparedTarget& target, std::string& error)>& write,
    const std::string& text) {
  const mode_t previousUmask = ::umask(kTestUmask);
  for (const TargetKind& kind : TargetKinds()) {
    SCOPED_TRACE(kind.name);
    test_support::TempDir dir;
    const PreparedTarget target = kind.prepare(dir.path());
    const std::set<std::string> before = Listing(dir.path());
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
      EXPECT_EQ(Listing(dir.path()), before);
      continue;
    }
    EXPECT_TRUE(written) << error;
    if (target.file.empty()) {
      EXPECT_EQ(arrived, text);
      EXPECT_EQ(fs::symlink_status(target.path, ignored).type(), linkTypeBefore);
      EXPECT_EQ(fs::status(target.path, ignored).type(), typeBefore);
      EXPECT_EQ(Listing(dir.path()), before);
      continue;
    }
    EXPECT_EQ(Contents(target.file), text);
    EXPECT_EQ(fs::status(target.file).permissions(), target.permissions);
    EXPECT_EQ(fs::symlink_status(target.path).type(),
              linkTypeBefore == fs::file_type::not_found ? fs::file_type::regular : linkTypeBefore);
    std::set<std::string> after = before;
    after.insert(target.file.lexically_relative(dir.path()).string());
    EXPECT_EQ(Listing(dir.path()), after);
  }
  ::umask(previousUmask);
}

}  // namespace qelvo::files::test
