#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/commands.h"

namespace qelvo::files {

struct ImageFileResult {
  std::optional<link::CalibrationImage> image;
  std::string error;  // why the file was refused
};

// A raw image file must be exactly 512 bytes.
ImageFileResult ReadImageFile(const std::string& path);

}  // namespace qelvo::files
