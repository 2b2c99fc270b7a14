#pragma once

#include "ui/win32/windows_api.h"

#include <cstdint>
#include <span>

namespace qelvo::ui {

// A device-dependent bitmap from a BMP file's bytes; nullptr when they are not a BMP file whose
// parts lie within them. The caller owns it.
HBITMAP BitmapFromFile(std::span<const std::uint8_t> file);

// An icon from a PNG or BMP icon image's bytes, or nullptr. The caller owns it.
HICON IconFromImage(std::span<const std::uint8_t> image);

}  // namespace qelvo::ui
