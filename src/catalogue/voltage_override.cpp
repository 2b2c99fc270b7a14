#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/parser.h"
#include "catalogue/voltage_class.h"

namespace qelvo::catalogue {

namespace {

// The Low Volt and Over Volt rows take their limits from the controller's voltage class.
constexpr std::int32_t kLowVoltAddress = 25;
constexpr std::int32_t kOverVoltAddress = 27;

struct VoltageClass {
  std::string_view code;
  std::uint16_t nominalVolts;
  std::optional<std::int32_t> rangeL;  // nothing: the table's value stays
  std::optional<std::int32_t> rangeH;  // nothing: a share of the controller's own voltage
};

// The three classes above 99 V carry only their first two digits.
constexpr std::array<VoltageClass, 12> kVoltageClasses{{
    {"24", 24, 8, 30},
    {"32", 32, std::nullopt, 380},
    {"36", 36, std::nullopt, 45},
    {"48", 48, std::nullopt, 60},
    {"60", 60, std::nullopt, 80},
    {"72", 72, std::nullopt, 90},
    {"80", 80, std::nullopt, std::nullopt},
    {"84", 84, std::nullopt, 105},
    {"96", 96, std::nullopt, 120},
    {"12", 120, std::nullopt, 136},
    {"14", 144, std::nullopt, 180},
    {"10", 100, std::nullopt, 400},
}};

// Class "80" controllers allow 125 % of their own rated voltage.
constexpr std::uint32_t kRatedVoltagePercent = 125;

const VoltageClass* FindClass(std::string_view code) {
  for (const VoltageClass& voltageClass : kVoltageClasses) {
    if (voltageClass.code == code)
      return &voltageClass;
  }
  return nullptr;
}

}  // namespace

void ApplyVoltageOverride(ParamItem& item, const VoltageOverride& voltage) {
  if (item.address != kLowVoltAddress && item.address != kOverVoltAddress)
    return;
  const VoltageClass* voltageClass = FindClass(voltage.voltageClass);
  if (voltageClass == nullptr)
    return;
  if (voltageClass->rangeL)
    item.rangeL = *voltageClass->rangeL;
  item.rangeH =
      voltageClass->rangeH
          ? *voltageClass->rangeH
          : static_cast<std::int32_t>(static_cast<std::uint32_t>(voltage.controllerVoltage) *
                                      kRatedVoltagePercent / 100u);
}

std::optional<std::uint16_t> NominalVoltage(std::string_view voltageClass) {
  const VoltageClass* found = FindClass(voltageClass);
  if (found == nullptr)
    return std::nullopt;
  return found->nominalVolts;
}

}  // namespace qelvo::catalogue
