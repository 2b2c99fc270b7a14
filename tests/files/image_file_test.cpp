/*
 * Checks that ReadImageFile returns an image with an empty error only for a file of exactly 512
 * bytes, and an error without an image for empty, shorter or longer files.
 */
#include "files/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qelvo::files {
namespace {

TEST(ImageFile, OnlyAnExact512ByteFileIsAnImage) {
  const auto path = std::filesystem::temp_directory_path() / "qelvo-image-file-test.bin";
  for (std::size_t size : {0u, 511u, 512u, 513u, 4096u}) {
    {
      // The enclosing block closes the stream, which flushes the file before ReadImageFile opens
      // it.
      std::ofstream file(path, std::ios::binary);
      file << std::string(size, 'x');
    }
    const ImageFileResult result = ReadImageFile(path.string());
    EXPECT_EQ(result.image.has_value(), size == 512) << size;
    EXPECT_EQ(result.error.empty(), size == 512) << size;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qelvo::files
