#pragma once

#include <cstdint>
#include <span>

namespace qelvo::sim {

// One setting of the default configuration block: `width` bytes at `address`, the value
// most significant byte first.
struct DefaultSetting {
  std::uint16_t address = 0;
  std::uint8_t width = 1;
  std::uint32_t value = 0;
};

// The settings of a controller described by table 165, inside the limits of every table
// that shows them; bytes not listed here or below are 0, and the identity bytes (0..19,
// 23..28, 84..85) are written from the Identity.
std::span<const DefaultSetting> CommonDefaultSettings();

// Values for settings that not every table describes as the common settings assume. Each
// goes into the block of a controller whose table describes a setting at its address, of
// its width, whose limits hold the value; reserved rows ("保留") describe nothing.
std::span<const DefaultSetting> SettingsWhereDescribed();

}  // namespace qelvo::sim
