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

// Where the block tells who the controller is: the fields the program reads, the backups
// show and the simulated controller fills. Multi-byte numbers are stored high byte first.
namespace block {
inline constexpr std::size_t kModuleNameAt = 0;  // "AQV48S01": the name the model check compares
inline constexpr std::size_t kModuleNameSize = 8;
inline constexpr std::size_t kFamilyCodeAt = 1;    // two characters of the module name
inline constexpr std::size_t kVoltageClassAt = 3;  // two characters of the module name
inline constexpr std::size_t kUserNameAt = 8;
inline constexpr std::size_t kUserNameSize = 4;
inline constexpr std::size_t kSerialNumberAt = 12;  // four bytes
inline constexpr std::size_t kSoftwareVersionAt = 16;
inline constexpr std::size_t kBuildNumberAt = 18;
inline constexpr std::size_t kControllerVoltageAt = 23;
inline constexpr std::size_t kComMarkerAt = 84;  // two characters
}  // namespace block

inline CalibrationImage FreshImage() {
  CalibrationImage image;
  image.fill(0xFF);
  return image;
}

}  // namespace qelvo::link
