/*
 * Builds the table of write targets the POSIX tests run a writer against: each entry is a name and
 * a function that prepares that target in a fresh folder. Targets that should end up as a regular
 * file are described with Replaced, which gets the path handed to the writer, the file that path
 * resolves to and the mode expected. FIFOs and a pseudo-terminal are described with InPlace, which
 * gets a function that returns the bytes that arrived. Paths that must fail are described with
 * Refused and the error text expected. NewFilePermissions holds kTestUmask for its lifetime and
 * puts back the previous umask when it is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <span>

#include "files/target_kinds.h"
#include "support/fifo_reader.h"
#include "support/pty_pair.h"

namespace qelvo::files::test {
namespace {

namespace fs = std::filesystem;
using fs::perms;

// New files are made under this umask, so that their permissions tell the system's usual
// ones from mkstemp's 0600 and from fixed ones.
constexpr mode_t kTestUmask = 002;

// Files that exist before the write get this mode and are expected to keep it; 0640 differs from
// mkstemp's 0600 and from the 0664 a new file gets.
constexpr perms kOwnersFile = perms::owner_read | perms::owner_write | perms::group_read;  // 0640
// 0666 with umask 002 cleared gives 0664: owner and group read and write, others read.
constexpr perms kNewFile = perms::owner_read | perms::owner_write | perms::group_read |
                           perms::group_write | perms::others_read;  // 0666 less kTestUmask
// Only a terminal that lost its bytes makes a test wait this long.
constexpr std::chrono::seconds kTerminalTimeout{10};

// The path handed to the writer can differ from the FIFO, as with a link to it; the lambda ignores
// the size and returns whatever the reader collected.
PreparedTarget Fifo(const fs::path& fifo, const fs::path& path) {
  auto reader = std::make_shared<test_support::FifoReader>(fifo);
  EXPECT_TRUE(reader->ok());
  // Capturing the shared_ptr keeps the reader alive until the bytes are taken.
  return InPlace(path.string(), [reader](std::size_t) { return reader->Take(); });
}

// On failure the target is Refused with an empty message, so the table keeps its entry and the
// test fails rather than crashing.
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
  // The lambda owns a share of the pair, so both ends stay open until the test reads.
  return InPlace(pty->slaveName(), [pty](std::size_t size) {
    std::string bytes(size, '\0');
    const int n = pty->ReadMaster(
        std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), kTerminalTimeout);
    // A negative result becomes no bytes; a short read shrinks the string, e.g. 512 asked and 300
    // read leaves 300.
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
  });
}

}  // namespace

// ::umask sets the new mask and returns the old one, which the destructor restores.
NewFilePermissions::NewFilePermissions() : previous_(::umask(kTestUmask)) {}

NewFilePermissions::~NewFilePermissions() {
  ::umask(static_cast<mode_t>(previous_));
}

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
         // The link target is relative, so it resolves against the folder holding the link.
         fs::create_symlink("target", dir / "link");
         return Replaced(dir / "link", dir / "target", kOwnersFile);
       }},
      {"chain of links",
       [](const fs::path& dir) {
         MakeFile(dir / "target", kOwnersFile);
         fs::create_directory(dir / "sub");
         fs::create_symlink("../target", dir / "sub" / "middle");
         // A link to a relative link, so that resolution must follow two steps in different
         // folders.
         fs::create_symlink(dir / "sub" / "middle", dir / "first");
         return Replaced(dir / "first", dir / "target", kOwnersFile);
       }},
      {"link to no file yet",
       [](const fs::path& dir) {
         // The link points at nothing yet, so the written file appears at "made" with a new file's
         // mode.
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
         // The parent folder is missing, so the file cannot be made.
         return Refused(dir / "missing" / "file", "No such file or directory");
       }},
      {"folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "folder");
         return Refused(dir / "folder", "Is a directory");
       }},
      {"links in a loop",
       [](const fs::path& dir) {
         // Each link points at the other, so resolution never reaches a file.
         fs::create_symlink("two", dir / "one");
         fs::create_symlink("one", dir / "two");
         return Refused(dir / "one", "Too many levels of symbolic links");
       }},
  };
}

}  // namespace qelvo::files::test
