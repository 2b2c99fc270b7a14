#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qelvo::files::test {

// A path a writer is given, made ready in a test's folder, and what writing it must do.
struct PreparedTarget {
  std::string path;
  // A file, new or replaced: the file at the end of the links, and its permissions after.
  std::filesystem::path file;
  std::filesystem::perms permissions = std::filesystem::perms::none;
  // A device, a FIFO, standard output: what reached it, taken once the writing is over.
  std::function<std::string(std::size_t size)> takeWritten;
  // A path that is refused: the whole message.
  std::string refusal;
};

struct TargetKind {
  const char* name;
  std::function<PreparedTarget(const std::filesystem::path& dir)> prepare;
};

// Every kind of path the programs may be told to write to on this system
// (target_kinds_posix.cpp, target_kinds_win32.cpp).
std::vector<TargetKind> TargetKinds();

// Writes `text` to each kind of target in a folder of its own with `write`, and checks what
// it left: a file replaced whole with the right permissions and every link still a link, a
// device or FIFO written into and still what it was, a refused path with its message and
// nothing changed, and never a stray file.
void ExpectEveryKindWritten(
    const std::function<bool(const PreparedTarget& target, std::string& error)>& write,
    const std::string& text);

// What the platform's kinds are made of.
void MakeFile(const std::filesystem::path& path, std::filesystem::perms permissions);
PreparedTarget Replaced(const std::filesystem::path& path, const std::filesystem::path& file,
                        std::filesystem::perms permissions);
PreparedTarget InPlace(std::string path, std::function<std::string(std::size_t)> takeWritten);
PreparedTarget Refused(const std::filesystem::path& path, const std::string& reason);
PreparedTarget StandardOutput();

// Makes new files get known permissions while alive, so that they tell the system's usual
// ones from fixed ones (POSIX: a umask of 002; Windows has no such mask).
class NewFilePermissions {
 public:
  NewFilePermissions();
  ~NewFilePermissions();
  NewFilePermissions(const NewFilePermissions&) = delete;
  NewFilePermissions& operator=(const NewFilePermissions&) = delete;

 private:
  unsigned previous_ = 0;
};

}  // namespace qelvo::files::test
