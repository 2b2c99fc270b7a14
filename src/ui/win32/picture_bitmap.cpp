/*
 * Turns image bytes into GDI objects. BitmapFromFile checks a BMP file's headers and pixel extent
 * against the byte count before making a bitmap in the screen's format. IconFromImage passes icon
 * image bytes to CreateIconFromResourceEx. Each function returns nullptr when it cannot build its
 * object.
 */
#include "ui/win32/picture_bitmap.h"

#include <cstring>
#include <vector>

namespace qelvo::ui {

namespace {

constexpr std::uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr DWORD kIconFormatVersion = 0x00030000;

}  // namespace

HBITMAP BitmapFromFile(std::span<const std::uint8_t> file) {
  BITMAPFILEHEADER header{};
  BITMAPINFOHEADER info{};
  // Both headers must be present before either is read.
  if (file.size() < sizeof header + sizeof info)
    return nullptr;
  // The headers are copied out with memcpy because the byte span may not be aligned for them.
  std::memcpy(&header, file.data(), sizeof header);
  std::memcpy(&info, file.data() + sizeof header, sizeof info);
  // The pixel offset must lie inside the file and after the file header plus the info header,
  // taking the info header's size from biSize.
  if (header.bfType != kBmpSignature || header.bfOffBits >= file.size() ||
      header.bfOffBits < sizeof header + info.biSize)
    return nullptr;
  // Rows are padded to whole 4-byte words: width 10 at 24 bits gives (240 + 31) / 32 = 8 words,
  // which is 32 bytes.
  const long long rowBytes =
      ((static_cast<long long>(info.biWidth) * info.biBitCount + 31) / 32) * 4;
  // A negative height marks a top-down bitmap; only its magnitude matters for the size check.
  const long long height =
      info.biHeight < 0 ? -static_cast<long long>(info.biHeight) : info.biHeight;
  // Only uncompressed images of positive width whose rows all fit are accepted. For example,
  // offset 54 with ten 32-byte rows needs at least 374 bytes.
  if (info.biWidth <= 0 || info.biCompression != BI_RGB ||
      header.bfOffBits + rowBytes * height > static_cast<long long>(file.size()))
    return nullptr;
  // The header and its colour table, copied so that they lie aligned.
  std::vector<std::uint8_t> bitmapInfo(file.begin() + sizeof header,
                                       file.begin() + header.bfOffBits);
  // The screen DC gives the bitmap a format compatible with the display; it is released as soon as
  // the bitmap exists.
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap =
      CreateDIBitmap(screen, &info, CBM_INIT, file.data() + header.bfOffBits,
                     reinterpret_cast<const BITMAPINFO*>(bitmapInfo.data()), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

HICON IconFromImage(std::span<const std::uint8_t> image) {
  if (image.empty())
    return nullptr;
  // The bytes are copied because CreateIconFromResourceEx takes a non-const buffer.
  std::vector<BYTE> bytes(image.begin(), image.end());
  // TRUE asks for an icon rather than a cursor, and widths of 0 keep the image's own size.
  return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE,
                                  kIconFormatVersion, 0, 0, LR_DEFAULTCOLOR);
}

}  // namespace qelvo::ui
