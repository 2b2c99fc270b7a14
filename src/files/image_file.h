#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/commands.h"

namespace qelvo::files {

struct ImageFileResult {
  std::optional<link::CalibrationImage> image;
  std::string error;  // why the file was refused
};

// A raw image file must be exactly 512 bytes.
ImageFileResult ReadImageFile(const std::string& path);

// The image that the bytes read from the file at `path` hold, by the same rule.
ImageFileResult ImageFromFileBytes(const std::string& path, std::string_view bytes);

}  // namespace qelvo::files
