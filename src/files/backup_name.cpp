/*
 * Builds a default file name for a backup, such as "AQV48S01-23110042-20261210-114500.qbk": the
 * module name with its padding removed and any unsafe character replaced by '_', the four
 * serial-number bytes in lowercase hex, and the local time.
 */
#include "files/backup_name.h"

#include <cstdio>

#include "files/backup_file.h"
#include "files/module_name.h"

namespace qelvo::files {
namespace {

// Bytes 12..15, the same bytes the header shows as the serial number.
constexpr std::size_t kSerialNumberAddress = 12;
constexpr std::size_t kSerialNumberSize = 4;
constexpr char kReplacement = '_';

bool SafeInFileName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string DefaultBackupName(const link::CalibrationImage& image, const std::tm& localTime) {
  std::string module = ModuleNameText(image);
  // Names are padded with blanks to eight characters.
  while (!module.empty() && module.back() == ' ')
    module.pop_back();
  for (char& c : module)
    if (!SafeInFileName(c))
      c = kReplacement;
  if (module.empty())
    module = "controller";

  std::string name = module + "-";
  char text[32];
  // The text buffer is reused afterwards for strftime, whose "-%Y%m%d-%H%M%S" output takes 16
  // characters.
  for (std::size_t i = kSerialNumberAddress; i < kSerialNumberAddress + kSerialNumberSize; ++i) {
    std::snprintf(text, sizeof text, "%02x", image[i]);
    name += text;
  }
  std::strftime(text, sizeof text, "-%Y%m%d-%H%M%S", &localTime);
  return name + text + std::string(kBackupExtension);
}

}  // namespace qelvo::files
