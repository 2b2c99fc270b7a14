/*
 * Writes each frame the link reports as one timestamped hex line. Create opens the LineLogFile,
 * and Hook hands frames to Write, which builds the line on the stack and appends it under a lock.
 * The destructor calls Finish.
 */
#include "files/trace_log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace qelvo::files {

std::unique_ptr<TraceLog> TraceLog::Create(const std::string& path, std::string& error) {
  std::unique_ptr<LineLogFile> file = LineLogFile::Create(path, error);
  if (!file)
    return nullptr;
  return std::unique_ptr<TraceLog>(new TraceLog(std::move(file)));
}

TraceLog::TraceLog(std::unique_ptr<LineLogFile> file)
    : file_(std::move(file)), start_(std::chrono::steady_clock::now()) {}

TraceLog::~TraceLog() {
  std::string ignored;  // nobody is left to tell; FILE.tmp keeps the trace
  file_->Finish(ignored);
}

// The hook captures this, so it must not run after the TraceLog is gone.
link::TraceHook TraceLog::Hook() {
  return [this](link::TraceDirection direction, std::span<const std::uint8_t> frame,
                std::chrono::steady_clock::time_point when) { Write(direction, frame, when); };
}

void TraceLog::Write(link::TraceDirection direction, std::span<const std::uint8_t> frame,
                     std::chrono::steady_clock::time_point when) {
  // Counted from construction: a frame 1.5 s later prints as 1500.000 ms.
  const double ms = std::chrono::duration<double, std::milli>(when - start_).count();
  // A frame is at most 19 bytes; the line is built without allocating.
  std::array<char, 32 + 3 * link::kPacketBufferSize + 16> line{};
  std::size_t used = 0;
  const auto add = [&line, &used](const char* format, auto... values) {
    // used stops at size minus one, so a cut-off line keeps its terminator and later adds write
    // nothing.
    const int n = std::snprintf(line.data() + used, line.size() - used, format, values...);
    if (n > 0)
      used = std::min(line.size() - 1, used + static_cast<std::size_t>(n));
  };
  add("%10.3f ms  %c ", ms, direction == link::TraceDirection::Sent ? '>' : '<');
  // Bytes past kPacketBufferSize are dropped, which keeps the line within the buffer.
  for (std::size_t i = 0; i < frame.size() && i < link::kPacketBufferSize; ++i)
    add(" %02X", frame[i]);
  if (frame.empty())
    add("%s", " (nothing)");
  add("%s", "\n");
  std::string ignored;  // a trace that cannot be written must not stop the exchange
  // The lock keeps lines from different threads whole in the file.
  std::lock_guard lock(mutex_);
  file_->Append(std::string_view(line.data(), used), ignored);
}

}  // namespace qelvo::files
