#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/output_target.h"

namespace qelvo::files {

// A text log written line by line, every line in one piece as it comes.
//
// A file (new, old, or at the end of a link) grows in FILE.tmp beside it and is renamed to
// FILE by Finish: a run that is killed or crashes leaves FILE.tmp with each whole line
// written so far, and FILE never holds half a log. A device, a FIFO or standard output ("-")
// takes the lines straight as they come.
class LineLogFile {
 public:
  // nullptr and a one-line message in `error` when the log cannot be started; then nothing
  // has changed.
  static std::unique_ptr<LineLogFile> Create(const std::string& path, std::string& error);
  // Without Finish, FILE.tmp stays as it is.
  ~LineLogFile() = default;
  LineLogFile(const LineLogFile&) = delete;
  LineLogFile& operator=(const LineLogFile&) = delete;

  // `line` with its line break.
  bool Append(std::string_view line, std::string& error);
  // Puts FILE.tmp on disk, closes it and renames it to FILE (or closes the device); true once
  // it is done.
  bool Finish(std::string& error);

  const std::string& path() const { return target_.path; }
  // Where the lines grow until Finish; empty when they go straight into the target.
  const std::string& temporaryPath() const { return temporaryPath_; }

 private:
  LineLogFile(OutputTarget target, std::string temporaryPath, OutputFile file);

  OutputTarget target_;
  std::string temporaryPath_;
  OutputFile file_;
  bool finished_ = false;
};

}  // namespace qelvo::files
