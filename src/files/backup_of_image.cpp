/*
 * Assembles the complete backup text of one image. The header's time of creation is formatted here
 * with an explicit UTC offset, the table id comes from the same tables that list the rows, and
 * FormatBackup writes the text.
 */
#include "files/backup_of_image.h"

#include <cstdio>
#include <cstdlib>

#include "files/backup_file.h"
#include "pages/page_listing.h"

namespace qelvo::files {
namespace {

constexpr int kMinutesPerHour = 60;

// "2026-12-10 11:45:00 +0100"; the offset is written here, since strftime's %z gives the time
// zone's name on Windows.
std::string CreatedText(const LocalTime& local) {
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local.fields);
  const int offset = std::abs(local.utcOffsetMinutes);
  char text[48];
  std::snprintf(text, sizeof text, "%s %c%02d%02d", time, local.utcOffsetMinutes < 0 ? '-' : '+',
                offset / kMinutesPerHour, offset % kMinutesPerHour);
  return text;
}

}  // namespace

std::string BackupText(const link::CalibrationImage& image,
                       const catalogue::DescriptionTables& tables, const LocalTime& localTime) {
  const Backup backup{DescribeImage(image, tables.calibrationTableId, CreatedText(localTime)),
                      image};
  return FormatBackup(backup, pages::ListShownRows(tables, image));
}

}  // namespace qelvo::files
