#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <thread>

#include "files/target_kinds.h"

namespace qelvo::files::test {
namespace {

namespace fs = std::filesystem;
using fs::perms;

// What Windows reports for any file that is not read-only.
constexpr perms kWritableFile = perms::owner_read | perms::owner_write | perms::group_read |
                                perms::group_write | perms::others_read | perms::others_write;
constexpr DWORD kPipeBufferSize = 65536;

// A named pipe, the FIFO of Windows, read on a thread of its own as the program at its other
// end would: everything its writer sends until it closes the pipe.
class PipeReader {
 public:
  PipeReader() {
    std::random_device random;
    name_ = "\\\\.\\pipe\\qelvo-test-" + std::to_string(random());
    pipe_ = ::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_INBOUND,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0,
                               kPipeBufferSize, 0, nullptr);
    if (ok())
      thread_ = std::thread([this] { Read(); });
  }
  ~PipeReader() { Take(); }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  bool ok() const { return pipe_ != INVALID_HANDLE_VALUE; }
  const std::string& name() const { return name_; }

  // What came, once the writer has closed the pipe; a writer that never came counts as one
  // that wrote nothing.
  std::string Take() {
    if (thread_.joinable()) {
      const HANDLE latecomer =
          ::CreateFileA(name_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      if (latecomer != INVALID_HANDLE_VALUE)
        ::CloseHandle(latecomer);
      thread_.join();
    }
    if (ok()) {
      ::CloseHandle(pipe_);
      pipe_ = INVALID_HANDLE_VALUE;
    }
    return bytes_;
  }

 private:
  void Read() {
    // False with ERROR_PIPE_CONNECTED when the writer came first.
    ::ConnectNamedPipe(pipe_, nullptr);
    std::array<char, 4096> buffer{};
    DWORD got = 0;
    while (::ReadFile(pipe_, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
           got > 0)
      bytes_.append(buffer.data(), got);
  }

  std::string name_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  std::string bytes_;
  std::thread thread_;
};

PreparedTarget NamedPipe() {
  auto reader = std::make_shared<PipeReader>();
  EXPECT_TRUE(reader->ok());
  return InPlace(reader->name(), [reader](std::size_t) { return reader->Take(); });
}

}  // namespace

NewFilePermissions::NewFilePermissions() = default;
NewFilePermissions::~NewFilePermissions() = default;

std::vector<TargetKind> TargetKinds() {
  return {
      {"new file",
       [](const fs::path& dir) { return Replaced(dir / "new", dir / "new", kWritableFile); }},
      {"file there",
       [](const fs::path& dir) {
         MakeFile(dir / "old", kWritableFile);
         return Replaced(dir / "old", dir / "old", kWritableFile);
       }},
      {"named pipe", [](const fs::path&) { return NamedPipe(); }},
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
  };
}

}  // namespace qelvo::files::test
