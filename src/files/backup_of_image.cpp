#include "files/backup_of_image.h"

#include <chrono>

#include "files/backup_file.h"
#include "pages/page_listing.h"

namespace qelvo::files {
namespace {

std::string CreatedText(const std::tm& local) {
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
  return text;
}

}  // namespace

std::tm LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

std::string BackupText(const link::CalibrationImage& image,
                       const catalogue::DescriptionTables& tables, const std::tm& localTime) {
  const Backup backup{DescribeImage(image, tables.calibrationTableId, CreatedText(localTime)),
                      image};
  return FormatBackup(backup, pages::ListShownRows(tables, image));
}

}  // namespace qelvo::files
