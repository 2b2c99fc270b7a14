/*
 * Fills a ControllerIdentity from fixed offsets of the controller image: two short texts, two
 * 16-bit numbers stored high byte first, and a flag that is set when the COM marker bytes hold
 * "2Q".
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "catalogue/loader.h"

namespace qelvo::catalogue {

namespace {

using namespace link::block;

constexpr std::size_t kTwoCharacters = 2;
// A controller with this marker has no COM settings to offer.
constexpr char kComMarker[] = "2Q";

// Up to two characters; a byte 0 ends the text early.
std::string ShortText(std::span<const std::uint8_t, link::kImageSize> image, std::size_t at) {
  // Each offset passed here must leave two bytes before the image's end, because the span is
  // indexed directly.
  std::string text;
  for (std::size_t i = at; i < at + kTwoCharacters && image[i] != 0; ++i) {
    text.push_back(static_cast<char>(image[i]));
  }
  return text;
}

std::uint16_t HighFirst(std::span<const std::uint8_t, link::kImageSize> image, std::size_t at) {
  // Bytes 01 2C read as 0x012C, which is 300.
  return static_cast<std::uint16_t>((image[at] << 8) | image[at + 1]);
}

}  // namespace

ControllerIdentity IdentifyController(std::span<const std::uint8_t, link::kImageSize> image) {
  ControllerIdentity identity;
  identity.familyCode = ShortText(image, kFamilyCodeAt);
  identity.voltageClass = ShortText(image, kVoltageClassAt);
  identity.softwareVersion = HighFirst(image, kSoftwareVersionAt);
  identity.controllerVoltage = HighFirst(image, kControllerVoltageAt);
  // Both bytes must match in this order; "Q2" or a lone '2' leaves the flag false.
  identity.comButtonHidden = image[kComMarkerAt] == static_cast<std::uint8_t>(kComMarker[0]) &&
                             image[kComMarkerAt + 1] == static_cast<std::uint8_t>(kComMarker[1]);
  return identity;
}

}  // namespace qelvo::catalogue
