#pragma once

#include <filesystem>
#include <string>
#include <thread>

namespace qelvo::test_support {

// Makes a FIFO and reads it on a thread of its own, as the program at the other end of a
// pipe would: everything written into it until its last writer closes it.
class FifoReader {
 public:
  explicit FifoReader(std::filesystem::path path);
  // Stops reading, as Take does, when nobody took what came.
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool ok() const { return fd_ >= 0; }
  // What came, once every writer has closed the FIFO. Call it after the writing is over; a
  // writer that never came counts as one that wrote nothing.
  std::string Take();

 private:
  void Read();

  std::filesystem::path path_;
  int fd_ = -1;
  std::string bytes_;
  std::thread thread_;
};

}  // namespace qelvo::test_support
