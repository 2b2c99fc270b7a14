#pragma once

#include <cstdint>
#include <string>

namespace qelvo::test_support {

// Sends the process's standard output (descriptor 1 on POSIX, the standard output handle on
// Windows) into a file of its own while alive, so that a test sees what code wrote there past
// every stream. Nothing the test itself prints may come in between.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput();
  // Puts standard output back, as Take does.
  ~CapturedStandardOutput();
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

  bool ok() const { return capture_ != kNone; }
  // Puts standard output back and returns what was written meanwhile.
  std::string Take();

 private:
  // A descriptor, or a HANDLE on Windows.
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t saved_ = kNone;
  std::intptr_t capture_ = kNone;
  std::string bytes_;
};

}  // namespace qelvo::test_support
