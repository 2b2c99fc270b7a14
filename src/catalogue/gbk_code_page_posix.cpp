#include <iconv.h>

#include <algorithm>
#include <array>

#include "catalogue/gbk_code_page.h"

namespace qelvo::catalogue {

struct GbkCodePage::Converter {
  iconv_t handle = iconv_open("UTF-16LE", "GBK");
};

GbkCodePage::GbkCodePage() : converter_(std::make_unique<Converter>()) {}

GbkCodePage::~GbkCodePage() {
  if (ready())
    iconv_close(converter_->handle);
}

bool GbkCodePage::ready() const {
  // iconv_open reports failure as (iconv_t)-1. NOLINTNEXTLINE(performance-no-int-to-ptr)
  return converter_->handle != reinterpret_cast<iconv_t>(-1);
}

GbkCharacter GbkCodePage::DecodeFirst(std::span<const std::uint8_t> bytes) {
  std::array<char, kLongestGbkCharacter> in{};
  const std::size_t inSize = std::min(bytes.size(), in.size());
  std::copy_n(bytes.begin(), inSize, in.begin());
  // Room for one UTF-16 unit only, so iconv stops after the first character.
  std::array<char, sizeof(char16_t)> out{};
  char* inAt = in.data();
  std::size_t inLeft = inSize;
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  iconv(converter_->handle, nullptr, nullptr, nullptr, nullptr);
  iconv(converter_->handle, &inAt, &inLeft, &outAt, &outLeft);
  if (outLeft != 0 || inLeft == inSize)
    return {};  // an invalid or cut-off sequence
  const auto low = static_cast<unsigned char>(out[0]);
  const auto high = static_cast<unsigned char>(out[1]);
  return {static_cast<char16_t>(low | (high << 8)), inSize - inLeft};
}

}  // namespace qelvo::catalogue
