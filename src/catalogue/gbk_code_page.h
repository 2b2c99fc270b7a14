#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace qelvo::catalogue {

// A GBK character takes one or two bytes.
inline constexpr std::size_t kLongestGbkCharacter = 2;

// The first character of some bytes, and how many bytes it took; length 0 when they do not
// start with a character the tables may hold.
struct GbkCharacter {
  char16_t character = 0;
  std::size_t length = 0;
};

// The GBK code page as the system's own converter reads it: iconv on POSIX,
// MultiByteToWideChar with code page 936 on Windows. Both give the same characters for every
// code both know; codes of the user-defined areas, which Windows maps to the private use area
// and iconv refuses, decode on neither. GbkToUtf16 walks a text with it, so that the rule for
// bytes that do not decode lives in one place.
class GbkCodePage {
 public:
  GbkCodePage();
  ~GbkCodePage();
  GbkCodePage(const GbkCodePage&) = delete;
  GbkCodePage& operator=(const GbkCodePage&) = delete;

  // False when the system has no GBK converter.
  bool ready() const;
  // Looks at no more than kLongestGbkCharacter bytes.
  GbkCharacter DecodeFirst(std::span<const std::uint8_t> bytes);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
};

}  // namespace qelvo::catalogue
