#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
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

// New files are made under this umask, so that their permissions tell the system's usual
// ones from mkstemp's 0600 and from fixed ones.
inline constexpr mode_t kTestUmask = 002;

// Every kind of path the programs may be told to write to.
std::vector<TargetKind> TargetKinds();

// Writes `text` to each kind of target in a folder of its own with `write`, and checks what
// it left: a file replaced whole with the right permissions and every link still a link, a
// device or FIFO written into and still what it was, a refused path with its message and
// nothing changed, and never a stray file.
void ExpectEveryKindWritten(
    const std::function<bool(const PreparedTarget& target, std::string& error)>& write,
    const std::string& text);

}  // namespace qelvo::files::test
