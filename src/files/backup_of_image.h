#pragma once

#include <string>

#include "catalogue/tables.h"
#include "files/local_time.h"
#include "link/commands.h"

namespace qelvo::files {

// The whole backup text of `image` as both programs save it: the header created at
// `localTime`, the 512 bytes with their CRC-32, and every row `tables` shows as a comment.
std::string BackupText(const link::CalibrationImage& image,
                       const catalogue::DescriptionTables& tables, const LocalTime& localTime);

}  // namespace qelvo::files
