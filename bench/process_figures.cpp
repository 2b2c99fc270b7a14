/*
 * Reads memory, CPU, process and load figures from Linux's /proc and from getrusage. Each optional
 * result is empty when a file is missing or unreadable or lacks its field. Memory comes from key
 * lines in status and smaps_rollup, all parsed by one helper that takes the number after a key.
 * Another process's CPU sums each thread's schedstat run time and falls back to the clock-tick
 * utime and stime in stat; this process's own CPU comes from getrusage. FindProcess scans the
 * numeric /proc entries by command name and environment entry.
 */
#include "bench/process_figures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace qelvo::bench {

namespace {

constexpr std::string_view kResidentKey = "VmRSS:";
constexpr std::string_view kPrivateKeys[] = {"Private_Clean:", "Private_Dirty:"};
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kMicrosecondsPerSecond = 1e6;
// utime and stime are fields 14 and 15 of /proc/PID/stat; counted after the command name,
// which ends with the last ')', they are the 12th and 13th.
constexpr int kUserTimeFieldAfterName = 12;

// The value in kilobytes of the line that starts with `key`.
std::optional<long> KbAfter(const std::string& line, std::string_view key) {
  // The key must begin the line. The >> read skips the padding and stops before " kB", so "VmRSS:
  // 12345 kB" gives 12345.
  if (!line.starts_with(key))
    return std::nullopt;
  std::istringstream fields(line.substr(key.size()));
  long kb = 0;
  if (fields >> kb)
    return kb;
  return std::nullopt;
}

std::optional<long> PrivateKbFrom(const std::string& rollupPath) {
  std::ifstream rollup(rollupPath);
  std::string line;
  long total = 0;
  // A file that cannot be opened reads no lines, so found stays 0 and the result is empty; a total
  // is given only when found equals the number of keys.
  int found = 0;
  while (std::getline(rollup, line)) {
    for (std::string_view key : kPrivateKeys) {
      if (const auto kb = KbAfter(line, key)) {
        total += *kb;
        ++found;
      }
    }
  }
  if (found != static_cast<int>(std::size(kPrivateKeys)))
    return std::nullopt;
  return total;
}

std::optional<long> ResidentKbFrom(const std::string& statusPath) {
  std::ifstream status(statusPath);
  std::string line;
  while (std::getline(status, line)) {
    // The first VmRSS line decides; a malformed one gives an empty result without looking further.
    if (line.starts_with(kResidentKey))
      return KbAfter(line, kResidentKey);
  }
  return std::nullopt;
}

// The first field of a thread's schedstat: nanoseconds it has run.
std::optional<double> ThreadRunSeconds(const std::filesystem::path& schedstat) {
  std::ifstream file(schedstat);
  unsigned long long ns = 0;
  // The run time comes first in the file, in nanoseconds: 1500000000 gives 1.5 s.
  if (!(file >> ns))
    return std::nullopt;
  return static_cast<double>(ns) / kNanosecondsPerSecond;
}

std::optional<double> ClockTickSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(file, text);
  // The command name in parentheses may itself hold ')' or spaces, so fields are counted from the
  // last ')'.
  const auto nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos)
    return std::nullopt;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string skipped;
  // Skips 11 fields, so the next two read are the 12th and 13th after the name, user and system
  // ticks.
  for (int i = 1; i < kUserTimeFieldAfterName; ++i)
    fields >> skipped;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system))
    return std::nullopt;
  // Ticks over clock ticks per second: 250 ticks at 100 per second give 2.5 s.
  const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  return static_cast<double>(user + system) / static_cast<double>(ticksPerSecond);
}

}  // namespace

std::optional<long> OwnResidentKb() {
  return ResidentKbFrom("/proc/self/status");
}

std::optional<long> ResidentKb(pid_t pid) {
  return ResidentKbFrom("/proc/" + std::to_string(pid) + "/status");
}

std::optional<long> OwnPrivateKb() {
  return PrivateKbFrom("/proc/self/smaps_rollup");
}

std::optional<long> PrivateKb(pid_t pid) {
  return PrivateKbFrom("/proc/" + std::to_string(pid) + "/smaps_rollup");
}

// Covers every thread of this process, user plus system.
double OwnCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / kMicrosecondsPerSecond;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::optional<double> CpuSeconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double total = 0;
  bool any = false;
  // The error-code form makes a vanished process iterate nothing instead of throwing. The stat
  // fallback then finds no ')' and gives an empty result.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const auto seconds = ThreadRunSeconds(task.path() / "schedstat");
    // One thread without schedstat switches the whole answer to stat's totals, so one sum never
    // mixes the two sources.
    if (!seconds)
      return ClockTickSeconds(pid);
    total += *seconds;
    any = true;
  }
  if (!any)
    return ClockTickSeconds(pid);
  return total;
}

std::optional<pid_t> FindProcess(std::string_view command, std::string_view entry) {
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    pid_t pid = 0;
    const std::string name = process.path().filename().string();
    // Only all-digit names are processes; the end check also rejects a name with a numeric prefix.
    const auto [end, notNumber] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (notNumber != std::errc{} || end != name.data() + name.size())
      continue;
    std::ifstream commFile(process.path() / "comm");
    std::string comm;
    if (!std::getline(commFile, comm) || comm != command)
      continue;
    // Entries end with NUL; one that cannot be read is another user's process.
    std::ifstream environFile(process.path() / "environ");
    std::string environEntry;
    // Each NUL-ended entry is compared whole, so "WINEPREFIX=/a" does not match "WINEPREFIX=/ab".
    while (std::getline(environFile, environEntry, '\0')) {
      if (environEntry == entry)
        return pid;
    }
  }
  return std::nullopt;
}

// The first number in /proc/loadavg is the one-minute average.
std::optional<double> LoadAverage() {
  std::ifstream file("/proc/loadavg");
  double oneMinute = 0;
  if (!(file >> oneMinute))
    return std::nullopt;
  return oneMinute;
}

}  // namespace qelvo::bench
