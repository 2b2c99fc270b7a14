/*
 * Computes the standard reflected CRC-32 one byte at a time, using a 256-entry table that is built
 * at compile time.
 */
#include "files/crc32.h"

#include <array>

namespace qelvo::files {
namespace {

constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320u;
constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr int kBitsPerByte = 8;

// Each entry is its byte value shifted right eight times, with the polynomial XORed in whenever a
// 1 bit falls out.
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < kBitsPerByte; ++bit)
      c = (c & 1u) != 0 ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

// The register starts at all ones and is inverted at the end, so an empty span gives 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = kAllOnes;
  for (std::uint8_t byte : bytes)
    crc = kTable[(crc ^ byte) & 0xFFu] ^ (crc >> kBitsPerByte);
  return crc ^ kAllOnes;
}

}  // namespace qelvo::files
