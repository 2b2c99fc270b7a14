#pragma once

#include <iosfwd>
#include <string_view>

#include "files/image_difference.h"

namespace qelvo::cli {

// "  Control / IQ Kp: 1200 -> 1300" per row, `indent` before each line.
void PrintRowChanges(const files::ImageDifference& difference, std::string_view indent,
                     std::ostream& out);

}  // namespace qelvo::cli
