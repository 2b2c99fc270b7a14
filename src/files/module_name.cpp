#include "files/module_name.h"

#include <algorithm>
#include <cstddef>

namespace qelvo::files {
namespace {

constexpr std::size_t kModuleNameBytes = 8;

}  // namespace

std::string ModuleNameText(const link::CalibrationImage& image) {
  std::string name;
  for (std::size_t i = 0; i < kModuleNameBytes; ++i)
    name += (image[i] >= 0x20 && image[i] < 0x7F) ? static_cast<char>(image[i]) : '.';
  return name;
}

bool SameModuleName(const link::CalibrationImage& a, const link::CalibrationImage& b) {
  return std::equal(a.begin(), a.begin() + kModuleNameBytes, b.begin());
}

}  // namespace qelvo::files
