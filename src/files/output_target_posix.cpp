#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string_view>
#include <utility>

#include "files/output_target.h"
#include "text/system_error.h"

namespace qelvo::files {
namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMostLinks = 40;
// A new file gets these, less the umask.
constexpr mode_t kNewFileMode = 0666;
// A temporary file that is to take an existing file's permissions is private until it has.
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 0777;
// Random characters that end a temporary file's name, and how many names are tried.
constexpr std::size_t kRandomNameLength = 6;
constexpr int kNameAttempts = 100;
constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kStandardOutputName = "standard output";

int Descriptor(OutputFile::Handle handle) {
  return static_cast<int>(handle);
}

// The path `link` points to, taken from the folder the link is in when it is relative.
bool ReadLink(const std::string& link, std::string& destination) {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
    return false;
  destination.assign(buffer.data(), static_cast<std::size_t>(length));
  if (destination.front() != '/')
    destination = link.substr(0, link.rfind('/') + 1) + destination;
  return true;
}

// Follows `path` from link to link to the first thing that is no link, or to nothing.
bool FindEndOfLinks(const std::string& path, std::string& end, std::string& error) {
  std::string current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      end = std::move(current);
      return true;
    }
    std::string next;
    if (!ReadLink(current, next)) {
      error = text::SystemErrorText("Cannot write " + path, errno);
      return false;
    }
    current = std::move(next);
  }
  error = text::SystemErrorText("Cannot write " + path, ELOOP);
  return false;
}

// Creates `path` exclusively with the permissions the target's replacement has; -1 with
// errno set when it cannot.
int CreateExclusive(const std::string& path, const OutputTarget& target) {
  const bool isNew = target.kind == TargetKind::NewFile;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        isNew ? kNewFileMode : kPrivateMode);
  // On a file system without permissions the temporary simply keeps what it was given.
  if (fd >= 0 && !isNew)
    (void)::fchmod(fd, static_cast<mode_t>(target.permissions));
  return fd;
}

std::string RandomEnding() {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string ending = ".";
  for (std::size_t i = 0; i < kRandomNameLength; ++i)
    ending += kNameCharacters[pick(random)];
  return ending;
}

}  // namespace

bool FindOutputTarget(const std::string& path, OutputTarget& target, std::string& error) {
  target = OutputTarget{};
  target.path = path;
  if (path == kStandardOutputPath) {
    target.kind = TargetKind::StandardOutput;
    return true;
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) {
      error = text::SystemErrorText("Cannot write " + path, errno);
      return false;
    }
    // Nothing there, or a link to nothing: the file is made where the links end.
    target.kind = TargetKind::NewFile;
    return FindEndOfLinks(path, target.filePath, error);
  }
  if (S_ISDIR(status.st_mode)) {
    error = text::SystemErrorText("Cannot write " + path, EISDIR);
    return false;
  }
  target.kind = TargetKind::InPlace;
  target.filePath = path;
  if (!S_ISREG(status.st_mode))
    return true;

  std::string end;
  if (!FindEndOfLinks(path, end, error))
    return false;
  // A link the system resolves without naming a file (/dev/stdout sent into a file) has no
  // name to rename onto: such a file is written through the link, in place.
  struct stat endStatus {};
  if (::lstat(end.c_str(), &endStatus) == 0 && S_ISREG(endStatus.st_mode) &&
      endStatus.st_dev == status.st_dev && endStatus.st_ino == status.st_ino) {
    target.kind = TargetKind::RegularFile;
    target.filePath = std::move(end);
    target.permissions = status.st_mode & kPermissionBits;
  }
  return true;
}

OutputFile::OutputFile(Handle handle, bool owned, std::string name)
    : handle_(handle), owned_(owned), name_(std::move(name)) {}

OutputFile::~OutputFile() {
  if (owned_ && isOpen())
    ::close(Descriptor(handle_));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      owned_(other.owned_),
      name_(std::move(other.name_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    if (owned_ && isOpen())
      ::close(Descriptor(handle_));
    handle_ = std::exchange(other.handle_, kNoHandle);
    owned_ = other.owned_;
    name_ = std::move(other.name_);
  }
  return *this;
}

bool OutputFile::Write(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!isOpen()) {
    error = "Cannot write " + name_ + ": it is closed";
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(Descriptor(handle_), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      error = text::SystemErrorText("Cannot write " + name_, errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::SyncAndClose(std::string& error) {
  const bool synced = isOpen() && ::fsync(Descriptor(handle_)) == 0;
  const int syncError = errno;
  if (!Close(error))
    return false;
  if (!synced)
    error = text::SystemErrorText("Cannot write " + name_, syncError);
  return synced;
}

bool OutputFile::Close(std::string& error) {
  if (!isOpen()) {
    error = "Cannot write " + name_ + ": it is closed";
    return false;
  }
  const Handle handle = std::exchange(handle_, kNoHandle);
  if (owned_ && ::close(Descriptor(handle)) != 0) {
    error = text::SystemErrorText("Cannot write " + name_, errno);
    return false;
  }
  return true;
}

OutputFile OpenInPlace(const OutputTarget& target, std::string& error) {
  if (target.kind == TargetKind::StandardOutput)
    return {STDOUT_FILENO, false, std::string(kStandardOutputName)};
  // No O_TRUNC: a device or a FIFO is written into, never cut. A terminal opened here must
  // not become the program's controlling terminal.
  const int fd = ::open(target.filePath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = text::SystemErrorText("Cannot write " + target.path, errno);
    return {};
  }
  OutputFile file(fd, true, target.path);
  // A regular file reached through a link that names no file is written over from its start.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
    error = text::SystemErrorText("Cannot write " + target.path, errno);
    return {};
  }
  return file;
}

OutputFile CreateTemporary(const OutputTarget& target, std::string& temporaryPath,
                           std::string& error) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporaryPath = target.filePath + RandomEnding();
    const int fd = CreateExclusive(temporaryPath, target);
    if (fd >= 0)
      return {fd, true, target.path};
    if (errno != EEXIST)
      break;
  }
  error = text::SystemErrorText("Cannot write " + target.path, errno);
  temporaryPath.clear();
  return {};
}

OutputFile CreateNamedTemporary(const std::string& temporaryPath, const OutputTarget& target,
                                std::string& error) {
  int fd = CreateExclusive(temporaryPath, target);
  if (fd < 0 && errno == EEXIST) {
    struct stat status {};
    if (::lstat(temporaryPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      error = "Cannot write " + target.path + ": " + temporaryPath +
              " is in the way and is no file an earlier run left";
      return {};
    }
    if (::unlink(temporaryPath.c_str()) == 0)
      fd = CreateExclusive(temporaryPath, target);
  }
  if (fd < 0) {
    error = text::SystemErrorText("Cannot write " + target.path, errno);
    return {};
  }
  return {fd, true, temporaryPath};
}

bool MoveIntoPlace(const std::string& temporaryPath, const OutputTarget& target,
                   std::string& error) {
  if (std::rename(temporaryPath.c_str(), target.filePath.c_str()) != 0) {
    error =
        text::SystemErrorText("Cannot rename " + temporaryPath + " to " + target.filePath, errno);
    return false;
  }
  return true;
}

void RemoveTemporary(const std::string& temporaryPath) {
  ::unlink(temporaryPath.c_str());
}

}  // namespace qelvo::files
