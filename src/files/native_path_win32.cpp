/*
 * Turns a UTF-8 path into UTF-16, widened code unit by code unit into a wstring.
 */
#include "files/native_path.h"

#include <string>

#include "text/utf.h"

namespace qelvo::files {

std::filesystem::path NativePath(std::string_view path) {
  const std::u16string utf16 = text::FromUtf8(path);
  return {std::wstring(utf16.begin(), utf16.end())};
}

}  // namespace qelvo::files
