#pragma once

#include <ctime>
#include <string>

#include "catalogue/tables.h"
#include "link/commands.h"

namespace qelvo::files {

// The local time now, for a backup's Created line and its default name.
std::tm LocalTimeNow();

// The whole backup text of `image` as both programs save it: the header created at
// `localTime`, the 512 bytes with their CRC-32, and every row `tables` shows as a comment.
std::string BackupText(const link::CalibrationImage& image,
                       const catalogue::DescriptionTables& tables, const std::tm& localTime);

}  // namespace qelvo::files
