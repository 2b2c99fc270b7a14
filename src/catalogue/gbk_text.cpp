#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/gbk_code_page.h"
#include "catalogue/parser.h"

namespace qelvo::catalogue {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr unsigned char kFirstNonAscii = 0x80;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text,
                             [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; });
}

std::u16string AsciiOnly(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < kFirstNonAscii ? static_cast<char16_t>(byte) : kReplacement);
  }
  return out;
}

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) {
  // Most captions are plain English; they need no converter.
  if (IsAscii(gbk))
    return AsciiOnly(gbk);
  GbkCodePage codePage;
  // Without the GBK converter (a system without gconv modules) the Chinese texts cannot be
  // shown, but the English ones still can.
  if (!codePage.ready())
    return AsciiOnly(gbk);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size());
  std::u16string out;
  out.reserve(gbk.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] < kFirstNonAscii) {
      out.push_back(bytes[at++]);
      continue;
    }
    const GbkCharacter next =
        codePage.DecodeFirst(bytes.subspan(at, std::min(kLongestGbkCharacter, bytes.size() - at)));
    if (next.length == 0) {
      // An invalid or cut-off sequence: one replacement character for its first byte, then
      // the next byte is read afresh.
      out.push_back(kReplacement);
      ++at;
      continue;
    }
    out.push_back(next.character);
    at += next.length;
  }
  return out;
}

}  // namespace qelvo::catalogue
