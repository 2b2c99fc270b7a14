#pragma once

#include <string>

namespace qelvo::test_support {

// Sends the process's standard output (descriptor 1) into a file of its own while alive, so
// that a test sees what code wrote there past every stream. Nothing the test itself prints
// may come in between.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput();
  // Puts standard output back, as Take does.
  ~CapturedStandardOutput();
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

  bool ok() const { return saved_ >= 0; }
  // Puts standard output back and returns what was written meanwhile.
  std::string Take();

 private:
  int saved_ = -1;
  int capture_ = -1;
  std::string bytes_;
};

}  // namespace qelvo::test_support
