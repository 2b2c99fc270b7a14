#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The two copies of controller data the tool keeps, with their sizes. Header only, so the
// catalogue, which describes their bytes, needs nothing else of the link.
namespace qelvo::link {

inline constexpr std::size_t kImageSize = 512;
// The live data of one monitor tick: three Monitor blocks of 16 bytes.
inline constexpr std::size_t kMonitorBufferSize = 48;

// The controller's 512-byte configuration block; all 0xFF until the first Read.
using CalibrationImage = std::array<std::uint8_t, kImageSize>;
using MonitorBuffer = std::array<std::uint8_t, kMonitorBufferSize>;

inline CalibrationImage FreshImage() {
  CalibrationImage image;
  image.fill(0xFF);
  return image;
}

}  // namespace qelvo::link
