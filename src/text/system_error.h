#pragma once

#include <string>
#include <string_view>

namespace qelvo::text {

// "Cannot read image.bin: No such file or directory": what was tried, and the system's words
// for the error number it reported.
std::string SystemErrorText(std::string_view what, int error);

}  // namespace qelvo::text
