/*
 * Turns a file into a raw calibration image. ReadImageFile reads at most one byte more than an
 * image, and ImageFromFileBytes accepts only exactly link::kImageSize bytes, explaining any other
 * length in the error.
 */
#include "files/image_file.h"

#include <algorithm>

#include "files/read_file.h"

namespace qelvo::files {

ImageFileResult ReadImageFile(const std::string& path) {
  ImageFileResult result;
  std::string bytes;
  // One byte more than an image, so a longer file is told apart from an exact one.
  if (!ReadFileStart(path, link::kImageSize + 1, bytes, result.error))
    return result;
  return ImageFromFileBytes(path, bytes);
}

ImageFileResult ImageFromFileBytes(const std::string& path, std::string_view bytes) {
  ImageFileResult result;
  // Because reading stops at size + 1 bytes, a longer file cannot be measured and is reported only
  // as "longer"; a 100-byte file is reported as "it has 100".
  if (bytes.size() != link::kImageSize) {
    result.error = path + " is not a controller image: it must be exactly 512 bytes, " +
                   (bytes.size() > link::kImageSize ? std::string("it is longer")
                                                    : "it has " + std::to_string(bytes.size())) +
                   ".";
    return result;
  }
  link::CalibrationImage image;
  // Each char is converted to uint8_t, which keeps its bit pattern, so bytes from 0x80 up survive
  // even where char is signed.
  std::ranges::transform(bytes, image.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
  result.image = image;
  return result;
}

}  // namespace qelvo::files
