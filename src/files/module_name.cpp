/*
 * Reads the module name from its fixed byte range in a calibration image, either as text or as a
 * byte-for-byte comparison.
 */
#include "files/module_name.h"

#include <algorithm>
#include <cstddef>

namespace qelvo::files {

using link::block::kModuleNameAt;
using link::block::kModuleNameSize;

std::string ModuleNameText(const link::CalibrationImage& image) {
  std::string name;
  for (std::size_t i = kModuleNameAt; i < kModuleNameAt + kModuleNameSize; ++i)
    name += (image[i] >= 0x20 && image[i] < 0x7F) ? static_cast<char>(image[i]) : '.';
  return name;
}

bool SameModuleName(const link::CalibrationImage& a, const link::CalibrationImage& b) {
  const auto first = static_cast<std::ptrdiff_t>(kModuleNameAt);
  return std::equal(a.begin() + first, a.begin() + first + kModuleNameSize, b.begin() + first);
}

}  // namespace qelvo::files
