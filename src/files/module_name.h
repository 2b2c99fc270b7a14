#pragma once

#include <string>

#include "link/commands.h"

namespace qelvo::files {

// "AQV48S01": the module name, bytes 0..7 of the block, an unprintable byte as '.'.
std::string ModuleNameText(const link::CalibrationImage& image);

// Whether the two blocks carry the same module name, byte for byte.
bool SameModuleName(const link::CalibrationImage& a, const link::CalibrationImage& b);

}  // namespace qelvo::files
