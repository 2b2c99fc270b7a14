#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/tables.h"
#include "monitor/monitor_view.h"
#include "monitor/tick_csv_log.h"
#include "monitor/tick_feed.h"

namespace qelvo::monitor {

inline constexpr std::string_view kRecordingExtension = ".csv";

// "monitor-20261212-194500.csv": the local time the recording starts, in characters safe in
// any file name.
std::string DefaultRecordingName(const std::tm& localTime);

// The window's recording of the monitor: the log of `qelvo monitor --csv`, one row per tick
// the page shows, its milliseconds counted from the monitor's start. It grows in FILE.tmp and
// becomes FILE at Finish.
class TickRecording {
 public:
  // Empty with a message when the log cannot be started; nothing is changed then.
  static std::unique_ptr<TickRecording> Start(const std::string& path,
                                              const catalogue::DescriptionTables& tables,
                                              std::string& error);
  bool Append(const ShownTick& tick, std::string& error);
  bool Finish(std::string& error);

  const std::string& path() const { return path_; }
  // Where the rows are until Finish; empty for a device or a FIFO, which takes them straight.
  const std::string& temporaryPath() const { return log_->temporaryPath(); }

 private:
  TickRecording(std::string path, const catalogue::DescriptionTables& tables);

  std::string path_;
  MonitorView view_;
  std::unique_ptr<TickCsvLog> log_;
};

}  // namespace qelvo::monitor
