#include <windows.h>

#include <array>

#include "catalogue/gbk_code_page.h"

namespace qelvo::catalogue {
namespace {

// Always this code page, never the local (ANSI) one, which is whatever the machine is set to.
constexpr UINT kGbkCodePage = 936;
// Windows maps the user-defined areas of GBK here; iconv knows no character for them.
constexpr char16_t kFirstPrivateUse = 0xE000;
constexpr char16_t kLastPrivateUse = 0xF8FF;

}  // namespace

struct GbkCodePage::Converter {};

GbkCodePage::GbkCodePage() = default;
GbkCodePage::~GbkCodePage() = default;

// Members as in the iconv half, which keeps its converter's state.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool GbkCodePage::ready() const {
  return ::IsValidCodePage(kGbkCodePage) != 0;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
GbkCharacter GbkCodePage::DecodeFirst(std::span<const std::uint8_t> bytes) {
  if (bytes.empty())
    return {};
  const std::size_t length = ::IsDBCSLeadByteEx(kGbkCodePage, bytes[0]) != FALSE ? 2 : 1;
  if (bytes.size() < length)
    return {};  // a lead byte cut off
  std::array<wchar_t, kLongestGbkCharacter> out{};
  const int count = ::MultiByteToWideChar(
      kGbkCodePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes.data()),
      static_cast<int>(length), out.data(), static_cast<int>(out.size()));
  if (count != 1)
    return {};
  const auto character = static_cast<char16_t>(out[0]);
  if (character >= kFirstPrivateUse && character <= kLastPrivateUse)
    return {};
  return {character, length};
}

}  // namespace qelvo::catalogue
