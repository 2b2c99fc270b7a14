#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qelvo::catalogue {

// The battery voltage a voltage class (image bytes 3..4) stands for: 48 for "48", 120 for
// "12"; nothing for a class the controllers do not know.
std::optional<std::uint16_t> NominalVoltage(std::string_view voltageClass);

}  // namespace qelvo::catalogue
