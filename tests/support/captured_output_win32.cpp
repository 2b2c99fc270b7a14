#include <windows.h>

#include <array>
#include <cstdio>

#include "support/captured_output.h"

namespace qelvo::test_support {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// Standard output is the handle the system hands out; the program writes to it past the C
// library, so the handle itself is swapped for a temporary file that goes when closed.
CapturedStandardOutput::CapturedStandardOutput() {
  std::fflush(stdout);
  std::array<wchar_t, MAX_PATH + 1> folder{};
  std::array<wchar_t, MAX_PATH + 1> name{};
  if (::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0 ||
      ::GetTempFileNameW(folder.data(), L"qlv", 0, name.data()) == 0)
    return;
  const HANDLE capture = ::CreateFileW(
      name.data(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (capture == INVALID_HANDLE_VALUE)
    return;
  saved_ = reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_OUTPUT_HANDLE));
  capture_ = reinterpret_cast<std::intptr_t>(capture);
  ::SetStdHandle(STD_OUTPUT_HANDLE, capture);
}

CapturedStandardOutput::~CapturedStandardOutput() {
  Take();
}

std::string CapturedStandardOutput::Take() {
  std::fflush(stdout);
  if (capture_ == kNone)
    return bytes_;
  ::SetStdHandle(STD_OUTPUT_HANDLE, AsHandle(saved_));
  const HANDLE capture = AsHandle(capture_);
  ::SetFilePointer(capture, 0, nullptr, FILE_BEGIN);
  std::array<char, 4096> buffer{};
  DWORD got = 0;
  while (::ReadFile(capture, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
         got > 0)
    bytes_.append(buffer.data(), got);
  ::CloseHandle(capture);
  capture_ = kNone;
  return bytes_;
}

}  // namespace qelvo::test_support
