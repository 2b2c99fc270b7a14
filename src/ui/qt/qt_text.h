#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qelvo::ui {

// The core's UTF-16 texts and Qt's are the same code units; only the types differ.
inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16String(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

// A caption shown as it stands: an '&' is a character, not a keyboard shortcut.
inline QString WithoutMnemonics(const QString& text) {
  QString escaped = text;
  return escaped.replace(u'&', QStringLiteral("&&"));
}

}  // namespace qelvo::ui
