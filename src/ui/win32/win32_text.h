#pragma once

#include <string>
#include <string_view>

namespace qelvo::ui {

// Windows' wide characters are UTF-16 code units, as our texts are.
inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::wstring WideString(std::u16string_view text) {
  return {text.begin(), text.end()};
}

inline std::u16string FromWide(std::wstring_view text) {
  return {text.begin(), text.end()};
}

}  // namespace qelvo::ui
