/*
 * Checks one fuzzed byte string as a file: it is written to an anonymous memory file, read by
 * ReadImageFile and ReadImageOrBackup, and shown with the "show" command. Each reader must agree
 * with the others and with the bytes. A file of exactly kImageSize bytes must come back unchanged
 * as a raw image. Backup text must give what ParseBackup gives. Every refusal must carry a
 * message. The result describes the first disagreement found, or is nullopt.
 */
#include "harness/image_file_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "files/backup_file.h"
#include "files/image_file.h"
#include "files/image_or_backup.h"
#include "link/commands.h"
#include "link/unique_fd.h"

namespace qelvo::fuzz {

namespace {

// An anonymous in-memory file: nothing is left on disk, whatever happens.
class MemoryFile {
 public:
  // MFD_CLOEXEC keeps the descriptor from passing to programs this process starts with exec.
  MemoryFile() : fd_(::memfd_create("qelvo-fuzz-image", MFD_CLOEXEC)) {}

  bool Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    // fd_.valid() is tested before the loop and again on return, so an invalid descriptor gives
    // false even for empty input.
    while (fd_.valid() && done < bytes.size()) {
      // write may take fewer bytes than asked, so the loop continues from `done`; a result of 0 or
      // -1 ends it with false rather than spinning.
      const ssize_t n = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
      if (n <= 0)
        return false;
      done += static_cast<std::size_t>(n);
    }
    return fd_.valid();
  }
  // Code that opens files by name can reach the memory file through this path only while this
  // object holds fd_ open.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_.get()); }

 private:
  link::UniqueFd fd_;
};

constexpr int kExitSuccess = 0;

}  // namespace

Violation CheckImageFile(std::span<const std::uint8_t> data) {
  MemoryFile file;
  if (!file.Write(data))
    return std::nullopt;  // the machine could not hold the file; nothing to judge
  const std::string path = file.Path();

  const files::ImageFileResult read = files::ReadImageFile(path);
  // Size alone decides: one byte short of kImageSize or one byte over must be refused, and exactly
  // kImageSize must be accepted.
  const bool exact = data.size() == link::kImageSize;
  if (read.image.has_value() != exact) {
    return "a file of " + std::to_string(data.size()) + " bytes was " +
           (exact ? "refused" : "read as an image");
  }
  if (!exact && read.error.empty())
    return std::string("a refused image file came without a message");
  if (exact && !std::ranges::equal(*read.image, data))
    return std::string("the image read differs from the file");

  // The commands that take a file read a backup too; anything else must be a raw image.
  const files::ImageOrBackup either = files::ReadImageOrBackup(path);
  // The same bytes are viewed as text without a copy; `data` outlives `text`.
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (files::StartsLikeBackup(text)) {
    const files::BackupParseResult parsed = files::ParseBackup(text);
    if (either.image.has_value() != parsed.backup.has_value())
      return std::string("a backup file was judged otherwise than its text");
    // Dereferencing either.image is sound here because the line above has already returned when
    // the two disagree.
    if (parsed.backup && *either.image != parsed.backup->image)
      return std::string("a backup file gave other bytes than its text");
  } else if (either.image.has_value() != exact ||
             (exact && !std::ranges::equal(*either.image, data))) {
    return std::string("a raw file was read otherwise as an image or backup than as an image");
  }
  if (!either.image && either.error.empty())
    return std::string("a refused file came without a message");

  const std::array<std::string, 3> args = {"show", "--image", path};
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  // The input stream is empty, so any prompt the command reads sees end of input. A nonzero status
  // must come with text on the error stream.
  const int status = cli::RunCli(args, out, err, in);
  if (status != kExitSuccess && err.str().empty())
    return "qelvo show failed with status " + std::to_string(status) + " and no message";
  if (status == kExitSuccess && !either.image)
    return std::string("qelvo show showed a file it cannot read");
  return std::nullopt;
}

}  // namespace qelvo::fuzz
