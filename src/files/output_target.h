#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The one place that knows what a path names and how the system writes to it: the rest of
// `files` writes through these calls only, so another system needs one more file beside
// output_target_posix.cpp and nothing else.

namespace qelvo::files {

// The path that means the program's standard output.
inline constexpr std::string_view kStandardOutputPath = "-";

// What a path names when a program writes to it, and so how it is written.
enum class TargetKind {
  NewFile,         // nothing there yet: created through a temporary beside it
  RegularFile,     // replaced whole through a temporary beside it, its permissions kept
  InPlace,         // a device, a FIFO, a terminal: written into as it is, never replaced
  StandardOutput,  // kStandardOutputPath
};

struct OutputTarget {
  TargetKind kind = TargetKind::NewFile;
  std::string path;      // as it was given, for messages
  std::string filePath;  // the end of the chain of links `path` starts: what is replaced
  // RegularFile: its permission bits (POSIX) or attributes (Windows), which its replacement
  // keeps.
  unsigned permissions = 0;
};

// Looks at `path`, following its links to their end. False with a message for a folder, a
// chain of links that loops, and a path the system cannot look into.
bool FindOutputTarget(const std::string& path, OutputTarget& target, std::string& error);

// An open file being written. It closes when it goes; standard output stays open.
class OutputFile {
 public:
  // A POSIX file descriptor; a Win32 HANDLE where that is the system.
  using Handle = std::intptr_t;
  static constexpr Handle kNoHandle = -1;

  OutputFile() = default;
  // `name` is the path messages give for this file.
  OutputFile(Handle handle, bool owned, std::string name);
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool isOpen() const { return handle_ != kNoHandle; }
  // Every byte, or false with a message.
  bool Write(std::span<const std::uint8_t> bytes, std::string& error);
  // Puts what was written on the disk, then closes; for a file that is renamed into place.
  bool SyncAndClose(std::string& error);
  bool Close(std::string& error);

 private:
  Handle handle_ = kNoHandle;
  bool owned_ = false;
  std::string name_;
};

// Opens a target of kind InPlace or StandardOutput to write into it from its start. A FIFO
// waits for its reader, as a shell's redirection does.
OutputFile OpenInPlace(const OutputTarget& target, std::string& error);

// Creates a temporary file beside the target's file under a name no other file has, given
// in `temporaryPath`. It has the target's permissions, or for a new file what the system
// gives a new file (0666 less the umask). Messages name the target.
OutputFile CreateTemporary(const OutputTarget& target, std::string& temporaryPath,
                           std::string& error);

// Creates the temporary file `temporaryPath` beside the target's file, with the permissions
// CreateTemporary gives. A regular file of that name is what an unfinished run left, and is
// replaced; anything else there is refused. Writes name the temporary file in messages.
OutputFile CreateNamedTemporary(const std::string& temporaryPath, const OutputTarget& target,
                                std::string& error);

// Renames the temporary file onto the target's file, in one step.
bool MoveIntoPlace(const std::string& temporaryPath, const OutputTarget& target,
                   std::string& error);

// Removes a temporary file that is not to be moved into place.
void RemoveTemporary(const std::string& temporaryPath);

}  // namespace qelvo::files
