/*
 * Writes a log line by line to an output target. In-place and standard-output targets are written
 * directly. Any other target is written to a ".tmp" file beside it, which Finish syncs, closes and
 * moves into place. Create returns null with `error` set when the target cannot be found or
 * opened.
 */
#include "files/line_log_file.h"

#include <cstdint>
#include <span>
#include <utility>

namespace qelvo::files {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

}  // namespace

std::unique_ptr<LineLogFile> LineLogFile::Create(const std::string& path, std::string& error) {
  OutputTarget target;
  if (!FindOutputTarget(path, target, error))
    return nullptr;
  std::string temporaryPath;
  OutputFile file;
  // Only these two kinds are written directly; every other kind goes through the temporary file.
  if (target.kind == TargetKind::InPlace || target.kind == TargetKind::StandardOutput) {
    file = OpenInPlace(target, error);
  } else {
    temporaryPath = target.filePath + std::string(kTemporarySuffix);
    file = CreateNamedTemporary(temporaryPath, target, error);
  }
  if (!file.isOpen())
    return nullptr;
  return std::unique_ptr<LineLogFile>(
      new LineLogFile(std::move(target), std::move(temporaryPath), std::move(file)));
}

LineLogFile::LineLogFile(OutputTarget target, std::string temporaryPath, OutputFile file)
    : target_(std::move(target)),
      temporaryPath_(std::move(temporaryPath)),
      file_(std::move(file)) {}

// The text is written byte for byte, so the caller supplies the line ending.
bool LineLogFile::Append(std::string_view line, std::string& error) {
  return file_.Write(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()),
                     error);
}

// When the file is not open, finished_ decides the result: true again after a finish that
// succeeded, otherwise an error that names an earlier failure.
bool LineLogFile::Finish(std::string& error) {
  if (!file_.isOpen()) {
    if (!finished_)
      error = "Cannot write " + target_.path + ": an earlier attempt failed";
    return finished_;
  }
  // An empty temporary path marks a target written in place, which only needs closing.
  if (temporaryPath_.empty()) {
    finished_ = file_.Close(error);
    return finished_;
  }
  // On disk before the rename, so that FILE never names a log the system has not kept.
  finished_ = file_.SyncAndClose(error) && MoveIntoPlace(temporaryPath_, target_, error);
  return finished_;
}

}  // namespace qelvo::files
