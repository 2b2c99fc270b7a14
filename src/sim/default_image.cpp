/*
 * Builds the default calibration image of a simulated controller from its Identity. DefaultImage
 * starts from a value-initialized image and writes the common settings, then the settings its
 * calibration table describes, then the identity bytes. The undervoltage and overvoltage cuts are
 * derived from the controller voltage and fitted into the limits that the table's voltage rows
 * give for the voltage class. Put writes numbers most significant byte first, and PutText writes
 * zero-padded text. ModuleName either pads the name given or fills the family and the voltage
 * class into a fixed frame.
 */
#include "sim/default_image.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "catalogue/parser.h"
#include "sim/default_blocks.h"
#include "sim/table_facts.h"

namespace qelvo::sim {
namespace {

using namespace link::block;
// The family and the voltage class are characters of the module name.
constexpr std::size_t kFamilyInName = kFamilyCodeAt - kModuleNameAt;
constexpr std::size_t kVoltageClassInName = kVoltageClassAt - kModuleNameAt;
// ModuleName copies this frame and then overwrites two characters at kFamilyInName and two at
// kVoltageClassInName.
constexpr std::string_view kModuleNameFrame = "A????S01";
constexpr char kModuleNamePad = ' ';

// Fixed values that DefaultImage writes into every image, whatever the Identity.
constexpr std::string_view kUserName = "DEMO";
constexpr std::uint32_t kSerialNumber = 0x23110042;
constexpr std::uint16_t kBuildNumber = 0x0001;

// The defaults span the whole uint32 range, so FitInto leaves a value unchanged when a table has
// no such row.
struct VoltageLimits {
  std::uint32_t low = 0;
  std::uint32_t high = std::numeric_limits<std::uint32_t>::max();
};

// The limits the program gives a voltage row of this table for the controller's voltage
// class; none when the table has no such row.
VoltageLimits LimitsFor(const std::optional<catalogue::ParamItem>& tableRow,
                        const Identity& identity) {
  // No row gives the default limits.
  if (!tableRow)
    return {};
  // The override works on a copy, so the catalogue's row stays as it is.
  catalogue::ParamItem row = *tableRow;
  catalogue::ApplyVoltageOverride(row, {identity.voltageClass, identity.controllerVoltage});
  return {static_cast<std::uint32_t>(row.rangeL), static_cast<std::uint32_t>(row.rangeH)};
}

// Never below the low limit and, where the two cross, never above the high one.
std::uint32_t FitInto(std::uint32_t value, const VoltageLimits& limits) {
  // The min is applied last, so high wins: for 42 with limits 45..60 the result is 45, and with
  // low 70 and high 60 it is 60.
  return std::min(std::max(value, limits.low), limits.high);
}

void Put(link::CalibrationImage& image, std::size_t address, std::size_t width,
         std::uint32_t value) {
  // Most significant byte first: width 2 and value 0x1234 put 0x12 at address and 0x34 at
  // address+1; bytes past the image end are dropped.
  for (std::size_t k = 0; k < width && address + k < image.size(); ++k) {
    image[address + k] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - k)));
  }
}

void PutText(link::CalibrationImage& image, std::size_t address, std::string_view text,
             std::size_t size) {
  // Exactly size bytes are written: longer text is cut, and shorter text is padded with 0, so an
  // empty comMarker writes two zeros.
  for (std::size_t k = 0; k < size; ++k) {
    image[address + k] = k < text.size() ? static_cast<std::uint8_t>(text[k]) : 0;
  }
}

}  // namespace

std::array<std::uint8_t, 8> ModuleName(const Identity& identity) {
  std::array<std::uint8_t, kModuleNameSize> name{};
  // A given name is cut at 8 characters or padded with blanks, and family and voltage class are
  // not written into it.
  if (!identity.moduleName.empty()) {
    for (std::size_t k = 0; k < name.size(); ++k) {
      name[k] = static_cast<std::uint8_t>(k < identity.moduleName.size() ? identity.moduleName[k]
                                                                         : kModuleNamePad);
    }
    return name;
  }
  std::copy(kModuleNameFrame.begin(), kModuleNameFrame.end(), name.begin());
  // Two characters each; a shorter family or class is padded with blanks.
  for (std::size_t k = 0; k < 2; ++k) {
    name[kFamilyInName + k] =
        static_cast<std::uint8_t>(k < identity.family.size() ? identity.family[k] : kModuleNamePad);
    name[kVoltageClassInName + k] = static_cast<std::uint8_t>(
        k < identity.voltageClass.size() ? identity.voltageClass[k] : kModuleNamePad);
  }
  return name;
}

link::CalibrationImage DefaultImage(const Identity& identity) {
  link::CalibrationImage image{};
  for (const DefaultSetting& setting : CommonDefaultSettings()) {
    Put(image, setting.address, setting.width, setting.value);
  }
  const TableFacts& table = FactsOfTable(CalibrationTableFor(identity));
  // Written after the common settings, so a table's value wins at a shared address.
  for (const DefaultSetting& setting : table.describedSettings) {
    Put(image, setting.address, setting.width, setting.value);
  }

  // Identity bytes go last and override any setting written at the same address.
  const auto name = ModuleName(identity);
  std::copy(name.begin(), name.end(), image.begin() + kModuleNameAt);
  PutText(image, kUserNameAt, kUserName, kUserName.size());
  Put(image, kSerialNumberAt, 4, kSerialNumber);
  Put(image, kSoftwareVersionAt, 2, identity.softwareVersion);
  Put(image, kBuildNumberAt, 2, kBuildNumber);

  // Undervoltage cut at 7/8 of the controller voltage, overvoltage at 6/5 of it.
  const std::uint32_t volts = identity.controllerVoltage;
  Put(image, kControllerVoltageAt, 2, volts);
  // For 48 volts: 48*7/8 = 42 and (48*12+5)/10 = 581/10 = 58, so the overvoltage value is rounded
  // to the nearest whole number before it is fitted into the limits.
  Put(image, kLowVoltAddress, 2, FitInto(volts * 7 / 8, LimitsFor(table.lowVolt, identity)));
  Put(image, kOverVoltAddress, 2,
      FitInto((volts * 12 + 5) / 10, LimitsFor(table.overVolt, identity)));

  PutText(image, kComMarkerAt, identity.comMarker, 2);
  return image;
}

}  // namespace qelvo::sim
