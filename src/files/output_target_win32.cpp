#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/native_path.h"
#include "files/output_target.h"
#include "text/system_error.h"
#include "text/utf.h"

namespace qelvo::files {
namespace {

// Random characters that end a temporary file's name, and how many names are tried.
constexpr std::size_t kRandomNameLength = 6;
constexpr int kNameAttempts = 100;
constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kStandardOutputName = "standard output";
// Paths in the device namespace (\\.\COM5, \\.\pipe\log) name no file: they are written in
// place.
constexpr std::wstring_view kDeviceNamespace = L"\\\\.\\";
// What a replacement keeps of the file it replaces. A read-only file is not replaced at all:
// the rename onto it is refused.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr std::size_t kLongestFinalPath = 32768;

std::wstring Wide(std::string_view utf8) {
  return NativePath(utf8).native();
}

std::string Narrow(std::wstring_view wide) {
  return text::ToUtf8(std::u16string(wide.begin(), wide.end()));
}

// In the words the POSIX build uses ("No such file or directory") where the error has a
// generic meaning, so that messages read the same on both systems; else the system's own.
std::string ErrorText(const std::string& what, DWORD error) {
  const std::error_code code(static_cast<int>(error), std::system_category());
  const std::error_condition generic = code.default_error_condition();
  if (generic.category() == std::generic_category())
    return text::SystemErrorText(what, generic.value());
  return what + ": " + code.message();
}

std::string LastErrorText(const std::string& what) {
  return ErrorText(what, ::GetLastError());
}

HANDLE AsHandle(OutputFile::Handle handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

OutputFile::Handle FromHandle(HANDLE handle) {
  return reinterpret_cast<OutputFile::Handle>(handle);
}

// A handle that only asks about the path; it follows links and takes no access, so that no
// other program holding the file is disturbed.
class QueryHandle {
 public:
  explicit QueryHandle(const std::wstring& path)
      : handle_(::CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~QueryHandle() {
    if (valid())
      ::CloseHandle(handle_);
  }
  QueryHandle(const QueryHandle&) = delete;
  QueryHandle& operator=(const QueryHandle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The file a link leads to, as the system names it once every link is followed.
bool FinalPath(HANDLE handle, std::string& path) {
  std::wstring buffer(kLongestFinalPath, L'\0');
  const DWORD length =
      ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  if (length == 0 || length >= buffer.size())
    return false;
  buffer.resize(length);
  path = Narrow(buffer);
  return true;
}

HANDLE CreateNew(const std::string& path, const OutputTarget& target) {
  const DWORD attributes =
      target.kind == TargetKind::RegularFile ? (target.permissions & kKeptAttributes) : 0;
  return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes, nullptr);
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
  const std::wstring wide = Wide(path);
  target.filePath = path;
  if (wide.starts_with(kDeviceNamespace)) {
    target.kind = TargetKind::InPlace;
    return true;
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) == FALSE) {
    const DWORD lastError = ::GetLastError();
    // Nothing there: made there, or refused then when its folder is missing.
    if (lastError == ERROR_FILE_NOT_FOUND || lastError == ERROR_PATH_NOT_FOUND) {
      target.kind = TargetKind::NewFile;
      return true;
    }
    error = ErrorText("Cannot write " + path, lastError);
    return false;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = text::SystemErrorText("Cannot write " + path, EISDIR);
    return false;
  }
  const QueryHandle query(wide);
  if (!query.valid()) {
    error = LastErrorText("Cannot write " + path);
    return false;
  }
  // NUL, CON, COM1 and the like are devices under any name.
  if (::GetFileType(query.get()) != FILE_TYPE_DISK) {
    target.kind = TargetKind::InPlace;
    return true;
  }
  target.kind = TargetKind::RegularFile;
  target.permissions = data.dwFileAttributes;
  // The file a link leads to is replaced, and the link stays.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      !FinalPath(query.get(), target.filePath)) {
    error = LastErrorText("Cannot write " + path);
    return false;
  }
  return true;
}

OutputFile::OutputFile(Handle handle, bool owned, std::string name)
    : handle_(handle), owned_(owned), name_(std::move(name)) {}

OutputFile::~OutputFile() {
  if (owned_ && isOpen())
    ::CloseHandle(AsHandle(handle_));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      owned_(other.owned_),
      name_(std::move(other.name_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    if (owned_ && isOpen())
      ::CloseHandle(AsHandle(handle_));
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
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, MAXDWORD));
    DWORD written = 0;
    if (::WriteFile(AsHandle(handle_), bytes.data() + done, chunk, &written, nullptr) == FALSE) {
      error = LastErrorText("Cannot write " + name_);
      return false;
    }
    done += written;
  }
  return true;
}

bool OutputFile::SyncAndClose(std::string& error) {
  const bool synced = isOpen() && ::FlushFileBuffers(AsHandle(handle_)) != FALSE;
  const DWORD syncError = ::GetLastError();
  if (!Close(error))
    return false;
  if (!synced)
    error = ErrorText("Cannot write " + name_, syncError);
  return synced;
}

bool OutputFile::Close(std::string& error) {
  if (!isOpen()) {
    error = "Cannot write " + name_ + ": it is closed";
    return false;
  }
  const Handle handle = std::exchange(handle_, kNoHandle);
  if (owned_ && ::CloseHandle(AsHandle(handle)) == FALSE) {
    error = LastErrorText("Cannot write " + name_);
    return false;
  }
  return true;
}

OutputFile OpenInPlace(const OutputTarget& target, std::string& error) {
  if (target.kind == TargetKind::StandardOutput) {
    // The handle itself, past the C library: its text mode would turn every LF byte of an
    // image into CR LF.
    const HANDLE standardOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (standardOutput == nullptr || standardOutput == INVALID_HANDLE_VALUE) {
      error = "Cannot write " + target.path + ": this program has no standard output";
      return {};
    }
    return {FromHandle(standardOutput), false, std::string(kStandardOutputName)};
  }
  // OPEN_EXISTING: a device is written into, never made or cut.
  const HANDLE handle =
      ::CreateFileW(Wide(target.filePath).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastErrorText("Cannot write " + target.path);
    return {};
  }
  return {FromHandle(handle), true, target.path};
}

OutputFile CreateTemporary(const OutputTarget& target, std::string& temporaryPath,
                           std::string& error) {
  DWORD lastError = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporaryPath = target.filePath + RandomEnding();
    const HANDLE handle = CreateNew(temporaryPath, target);
    if (handle != INVALID_HANDLE_VALUE)
      return {FromHandle(handle), true, target.path};
    lastError = ::GetLastError();
    if (lastError != ERROR_FILE_EXISTS && lastError != ERROR_ALREADY_EXISTS)
      break;
  }
  error = ErrorText("Cannot write " + target.path, lastError);
  temporaryPath.clear();
  return {};
}

OutputFile CreateNamedTemporary(const std::string& temporaryPath, const OutputTarget& target,
                                std::string& error) {
  HANDLE handle = CreateNew(temporaryPath, target);
  if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
    const DWORD attributes = ::GetFileAttributesW(Wide(temporaryPath).c_str());
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & notAFile) != 0) {
      error = "Cannot write " + target.path + ": " + temporaryPath +
              " is in the way and is no file an earlier run left";
      return {};
    }
    if (::DeleteFileW(Wide(temporaryPath).c_str()) != FALSE)
      handle = CreateNew(temporaryPath, target);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastErrorText("Cannot write " + target.path);
    return {};
  }
  return {FromHandle(handle), true, temporaryPath};
}

bool MoveIntoPlace(const std::string& temporaryPath, const OutputTarget& target,
                   std::string& error) {
  // One rename, put on the disk before it returns.
  if (::MoveFileExW(Wide(temporaryPath).c_str(), Wide(target.filePath).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    error = LastErrorText("Cannot rename " + temporaryPath + " to " + target.filePath);
    return false;
  }
  return true;
}

void RemoveTemporary(const std::string& temporaryPath) {
  ::DeleteFileW(Wide(temporaryPath).c_str());
}

}  // namespace qelvo::files
