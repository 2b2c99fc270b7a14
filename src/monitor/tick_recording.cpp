/*
 * Ties a MonitorView to a TickCsvLog: each shown tick first updates the view, then the view
 * becomes one CSV row stamped with the tick's times. DefaultRecordingName builds a file name from
 * a local time.
 */
#include "monitor/tick_recording.h"

#include <utility>

#include "monitor/tick_stamp.h"

namespace qelvo::monitor {

std::string DefaultRecordingName(const std::tm& localTime) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "monitor-%Y%m%d-%H%M%S", &localTime);
  return stamp + std::string(kRecordingExtension);
}

std::unique_ptr<TickRecording> TickRecording::Start(const std::string& path,
                                                    const catalogue::DescriptionTables& tables,
                                                    std::string& error) {
  // The log is created after the object, so that its header can read the names of the recording's
  // own view, which the constructor has already filled.
  std::unique_ptr<TickRecording> recording(new TickRecording(path, tables));
  recording->log_ = TickCsvLog::Create(path, recording->view_, error);
  if (!recording->log_)
    return nullptr;
  return recording;
}

TickRecording::TickRecording(std::string path, const catalogue::DescriptionTables& tables)
    : path_(std::move(path)), view_(tables) {}

bool TickRecording::Append(const ShownTick& tick, std::string& error) {
  view_.Update(tick.texts, tick.buffer);
  return log_->Append(view_, MakeTickStamp(tick.wallTime, tick.sinceStart), error);
}

bool TickRecording::Finish(std::string& error) {
  return log_->Finish(error);
}

}  // namespace qelvo::monitor
