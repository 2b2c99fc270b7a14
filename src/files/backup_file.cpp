/*
 * Writes and reads the text backup of a calibration image. DescribeImage fills a BackupHeader from
 * the image bytes and the controller identity, and FormatBackup prints the format line, the header
 * in kHeaderFields order, the hex lines, a CRC-32 computed from the bytes and the shown rows as
 * '#' comments. ParseBackup runs a fresh BackupParser. The parser reads line by line through the
 * Header, Block and AfterChecksum sections, stops at the first error, and returns either the whole
 * backup or one message with its line number. StartsLikeBackup and the parser's first-line check
 * apply the same test to the same text, BOM removed.
 */
#include "files/backup_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalogue/loader.h"
#include "files/crc32.h"
#include "files/module_name.h"

namespace qelvo::files {
namespace {

// The block is written and read as lines of 16 bytes, so every line's offset is a multiple of 16
// and the line index is offset / 16.
constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kOffsetDigits = 4;
constexpr std::size_t kCrcDigits = 8;
// Used both as the key the writer prints and the key Parse tests first, before a key is taken as a
// hex offset.
constexpr std::string_view kCrcKey = "CRC-32";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

using link::block::kSerialNumberAt;
using link::block::kSoftwareVersionAt;
using link::block::kUserNameAt;
using link::block::kUserNameSize;
// The header shows the serial number and the software version as four hex digits each.
constexpr std::size_t kHexFieldSize = 4;

// One table pairs each key with its member, so the writer and the parser cannot disagree on names,
// and the table's order is the order in which the header is written.
struct HeaderField {
  std::string_view key;
  std::string BackupHeader::*value;
};
constexpr auto kHeaderFields = std::to_array<HeaderField>({
    {"Created", &BackupHeader::created},
    {"Program", &BackupHeader::program},
    {"Module Name", &BackupHeader::moduleName},
    {"User Name", &BackupHeader::userName},
    {"Serial Number", &BackupHeader::serialNumber},
    {"Software Version", &BackupHeader::softwareVersion},
    {"Family", &BackupHeader::family},
    {"Voltage Class", &BackupHeader::voltageClass},
    {"Table", &BackupHeader::table},
});
// The index of "Module Name" in kHeaderFields; it must follow that entry if the table is
// reordered.
constexpr std::size_t kModuleNameField = 2;

// Header values and comments stay one line of plain text whatever the image holds.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  return line;
}

// Unlike OneLine, bytes from 0x7F up also become '.', so UTF-8 text shows as dots; used for image
// text and for quoting input in error messages.
std::string Printable(std::string_view text) {
  std::string printable(text);
  for (char& c : printable)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      c = '.';
  return printable;
}

// Two lowercase digits per byte with no separator, so 4 bytes give 8 characters. The caller keeps
// address + size within the image; cell holds two digits and the terminating NUL.
std::string HexBytes(const link::CalibrationImage& image, std::size_t address, std::size_t size) {
  std::string text;
  char cell[4];
  for (std::size_t i = address; i < address + size; ++i) {
    std::snprintf(cell, sizeof cell, "%02x", image[i]);
    text += cell;
  }
  return text;
}

// Only blanks and tabs are removed; an all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The value of a text of hex digits only; empty when it is not one or does not fit.
std::optional<std::uint32_t> HexNumber(std::string_view text, std::size_t digits) {
  if (text.size() != digits)
    return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0)
      return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Decides that a key is a block offset, so a header key made only of hex letters, such as "Face",
// would be read as an offset; the known keys all contain other letters.
bool AllHexDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return HexDigit(c) >= 0; });
}

// Uppercase and zero-padded to `digits`, unlike HexBytes; a wider value prints more digits. The
// 16-character buffer holds the 8 digits of any uint32 value.
std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string OffsetText(std::size_t offset) {
  return Hex(static_cast<std::uint32_t>(offset), static_cast<int>(kOffsetDigits));
}

std::string AtLine(int line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

std::string MagicLine() {
  return std::string(kBackupMagic) + " " + std::to_string(kBackupFormatVersion);
}

// Splits the text into lines, a trailing CR removed from each (a file saved on Windows).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  // Each call yields the next line without its '\n'; number() counts only the lines returned.
  // "a\nb\n" and "a\nb" both give "a" and "b", and an empty text gives no line at all.
  bool Next(std::string_view& line) {
    if (done_)
      return false;
    const auto end = rest_.find('\n');
    if (end == std::string_view::npos) {
      line = rest_;
      done_ = true;
      // The newline after the last line leaves an empty last piece that is no line.
      if (line.empty())
        return false;
    } else {
      line = rest_.substr(0, end);
      rest_.remove_prefix(end + 1);
    }
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
  bool done_ = false;
};

class BackupParser {
 public:
  BackupParseResult Parse(std::string_view text);

 private:
  // The section moves only forward: Header until the first block line, Block until the CRC-32
  // line, then AfterChecksum.
  enum class Section { Header, Block, AfterChecksum };

  bool FirstLine(std::string_view line);
  bool HeaderLine(std::string_view key, std::string_view value);
  bool BlockLine(std::string_view offsetText, std::string_view bytesText);
  bool ChecksumLine(std::string_view value);
  bool AtEnd();
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool FailHere(std::string_view what) { return Fail(AtLine(line_, what)); }

  Backup backup_;
  Section section_ = Section::Header;
  int line_ = 0;
  // The line on which each header field first appeared, 0 for not yet seen; lines are numbered
  // from 1, so 0 is free.
  std::array<int, kHeaderFields.size()> fieldLine_{};
  // One slot per 16-byte line, holding the line number that supplied it, for duplicate reports.
  std::array<int, link::kImageSize / kBytesPerLine> blockLine_{};
  // The offset the next block line must carry; it equals the image size once every line has been
  // read.
  std::size_t nextOffset_ = 0;
  int checksumLine_ = 0;
  std::string error_;
};

// The loop stops at the first failure, since its condition tests ok, and backup_ is handed out
// only when every line and the final AtEnd checks pass.
BackupParseResult BackupParser::Parse(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark))
    text.remove_prefix(kUtf8ByteOrderMark.size());
  LineReader lines(text);
  std::string_view line;
  bool ok = true;
  if (!lines.Next(line)) {
    line_ = 1;
    ok = FailHere("the file is empty, not a backup");
  } else {
    line_ = lines.number();
    ok = FirstLine(line);
  }
  while (ok && lines.Next(line)) {
    line_ = lines.number();
    const std::string_view trimmed = Trim(line);
    // Blank lines and comments, indented or not, are skipped in every section, which lets the row
    // comments follow the CRC-32 line.
    if (trimmed.empty() || trimmed.front() == '#')
      continue;
    // The split is at the first colon, so a value may itself contain colons, such as the time
    // "11:45:00" in Created.
    const auto colon = trimmed.find(':');
    if (colon == std::string_view::npos) {
      ok = FailHere("'" + Printable(trimmed) + "' is not a header, block or checksum line");
      continue;
    }
    const std::string_view key = Trim(trimmed.substr(0, colon));
    const std::string_view value = Trim(trimmed.substr(colon + 1));
    if (key == kCrcKey) {
      ok = ChecksumLine(value);
    } else if (AllHexDigits(key)) {
      ok = BlockLine(key, value);
    } else if (section_ == Section::Header) {
      ok = HeaderLine(key, value);
    } else if (section_ == Section::Block) {
      ok = FailHere("the header line '" + Printable(key) + ":' stands inside the block");
    } else {
      ok = FailHere("only comments may follow the CRC-32 line");
    }
  }
  if (ok) {
    // The number of the last line read, so that AtEnd's truncation message names it.
    line_ = lines.number();
    ok = AtEnd();
  }
  BackupParseResult result;
  if (ok)
    result.backup = backup_;
  else
    result.error = error_;
  return result;
}

bool BackupParser::FirstLine(std::string_view line) {
  // Recognised exactly as StartsLikeBackup does, so no file is judged two ways.
  const std::string_view trimmed = Trim(line);
  // The untrimmed line is tested, so leading blanks refuse the file just as StartsLikeBackup
  // would; only the text after the magic is trimmed, so "QELVO-BACKUP 1 " passes.
  if (!line.starts_with(kBackupMagic))
    return FailHere("not a backup: the first line must be '" + MagicLine() + "'");
  const std::string_view version = Trim(trimmed.substr(kBackupMagic.size()));
  if (version.empty())
    return FailHere("the format version is missing after " + std::string(kBackupMagic));
  if (version != std::to_string(kBackupFormatVersion))
    return FailHere("format version '" + Printable(version) +
                    "' is not one this program reads (it reads version " +
                    std::to_string(kBackupFormatVersion) + ")");
  return true;
}

// Keys match exactly and case-sensitively; the value is stored trimmed, as written. Header lines
// after the block never arrive here, because Parse refuses them first.
bool BackupParser::HeaderLine(std::string_view key, std::string_view value) {
  for (std::size_t i = 0; i < kHeaderFields.size(); ++i) {
    if (key != kHeaderFields[i].key)
      continue;
    if (fieldLine_[i] != 0)
      return FailHere("a second " + std::string(key) + " line (the first is on line " +
                      std::to_string(fieldLine_[i]) + ")");
    fieldLine_[i] = line_;
    backup_.header.*kHeaderFields[i].value = std::string(value);
    return true;
  }
  // Keys this version does not know are notes for a person, like the comments.
  return true;
}

bool BackupParser::BlockLine(std::string_view offsetText, std::string_view bytesText) {
  if (section_ == Section::AfterChecksum)
    return FailHere("a block line after the CRC-32 line");
  section_ = Section::Block;
  const std::optional<std::uint32_t> parsed = HexNumber(offsetText, kOffsetDigits);
  if (!parsed)
    return FailHere("the offset '" + Printable(offsetText) + "' must have 4 hex digits");
  const std::size_t offset = *parsed;
  if (offset % kBytesPerLine != 0 || offset >= link::kImageSize)
    return FailHere("offset " + OffsetText(offset) +
                    " is not where a line of the 512-byte block starts (0000, 0010, ... 01F0)");
  const std::size_t index = offset / kBytesPerLine;
  if (blockLine_[index] != 0)
    return FailHere("offset " + OffsetText(offset) + " appears twice (first on line " +
                    std::to_string(blockLine_[index]) + ")");
  if (offset != nextOffset_)
    return FailHere(
        "offset " + OffsetText(offset) + " follows " +
        (nextOffset_ == 0 ? std::string("the header") : OffsetText(nextOffset_ - kBytesPerLine)) +
        ": bytes " + OffsetText(nextOffset_) + ".." + OffsetText(offset - 1) + " are missing");
  // Recorded before the bytes are checked; a failure here ends parsing anyway.
  blockLine_[index] = line_;

  std::size_t count = 0;
  std::string_view rest = bytesText;
  // Tokens are split at blanks and tabs, and each must be exactly two hex digits. A valid 17th
  // token gives "more than 16", and offset + count stays below the image size, because offset is
  // at most size - 16 and count at most 15.
  while (!(rest = Trim(rest)).empty()) {
    const auto end = rest.find_first_of(" \t");
    const std::string_view token = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    const std::optional<std::uint32_t> byte = HexNumber(token, 2);
    if (!byte)
      return FailHere("'" + Printable(token) + "' is not a hex byte");
    if (count == kBytesPerLine)
      return FailHere("more than 16 bytes on one line");
    backup_.image[offset + count++] = static_cast<std::uint8_t>(*byte);
  }
  if (count != kBytesPerLine)
    return FailHere(std::to_string(count) + " bytes where a line holds 16");
  nextOffset_ = offset + kBytesPerLine;
  return true;
}

// Every block line must come first; with no block at all, nextOffset_ is 0 and the message names
// bytes 0000..01FF. The stated value is compared as a number, so upper and lower case digits both
// match.
bool BackupParser::ChecksumLine(std::string_view value) {
  if (checksumLine_ != 0)
    return FailHere("a second CRC-32 line (the first is on line " + std::to_string(checksumLine_) +
                    ")");
  if (nextOffset_ != link::kImageSize)
    return FailHere("the block stops before offset " + OffsetText(nextOffset_) + ": bytes " +
                    OffsetText(nextOffset_) + "..01FF are missing");
  checksumLine_ = line_;
  section_ = Section::AfterChecksum;
  const std::optional<std::uint32_t> stated = HexNumber(value, kCrcDigits);
  if (!stated)
    return FailHere("the CRC-32 must be 8 hex digits, not '" + Printable(value) + "'");
  // Recomputed from the bytes just parsed; the stated value is only compared with it.
  const std::uint32_t actual = Crc32(backup_.image);
  if (*stated != actual)
    return FailHere("CRC-32 mismatch: the file says " + Hex(*stated, kCrcDigits) +
                    ", its 512 bytes give " + Hex(actual, kCrcDigits) +
                    ": the block was damaged or edited");
  return true;
}

// The truncation checks come first, so a cut-off file is reported as truncated rather than as
// missing a header field. Module Name is the only header field required, and both texts are
// trimmed, so blank padding in the bytes does not count as a difference.
bool BackupParser::AtEnd() {
  const std::string after = "the file ends after line " + std::to_string(line_);
  if (section_ == Section::Header)
    return Fail(after + " before the block: it is truncated");
  if (section_ == Section::Block && nextOffset_ != link::kImageSize)
    return Fail(after + " inside the block, before offset " + OffsetText(nextOffset_) +
                ": it is truncated");
  if (checksumLine_ == 0)
    return Fail(after + " without the CRC-32 line: it is truncated");
  if (fieldLine_[kModuleNameField] == 0)
    return Fail("the header has no Module Name line");
  const std::string fromBytes = ModuleNameText(backup_.image);
  if (Trim(backup_.header.moduleName) != Trim(fromBytes))
    return Fail(AtLine(fieldLine_[kModuleNameField],
                       "Module Name '" + Printable(backup_.header.moduleName) +
                           "' does not match the block's bytes 0..7, '" + fromBytes + "'"));
  return true;
}

}  // namespace

// The user name is taken from kUserNameSize raw bytes at kUserNameAt; the serial number and
// software version each become 8 lowercase hex characters; family and voltage class come from
// IdentifyController. The module name is ModuleNameText of the same bytes, so AtEnd finds it
// matching when the backup is read back.
BackupHeader DescribeImage(const link::CalibrationImage& image, int tableId,
                           const std::string& created) {
  const catalogue::ControllerIdentity identity = catalogue::IdentifyController(image);
  BackupHeader header;
  header.created = OneLine(created);
  header.program = "qelvo " QELVO_VERSION;
  header.moduleName = ModuleNameText(image);
  header.userName = Printable(
      std::string_view(reinterpret_cast<const char*>(image.data() + kUserNameAt), kUserNameSize));
  header.serialNumber = HexBytes(image, kSerialNumberAt, kHexFieldSize);
  header.softwareVersion = HexBytes(image, kSoftwareVersionAt, kHexFieldSize);
  header.family = Printable(identity.familyCode);
  header.voltageClass = Printable(identity.voltageClass);
  header.table = std::to_string(tableId);
  return header;
}

// The output is exactly what Parse accepts. Values go through OneLine so that none can break its
// line, and the CRC-32 is computed here from backup.image, never taken from the header. Row lines
// start with '#', so the parser skips them. A range is added only when row.flag is false, and "
// read-only" marks rows that are not editable.
std::string FormatBackup(const Backup& backup, std::span<const pages::ListedRow> rows) {
  std::string text = MagicLine() + "\n";
  text +=
      "# A configuration backup of a motor controller, made by qelvo. Only the block (the\n"
      "# hex lines) is restored; its CRC-32 must match. The rest is for reading.\n";
  for (const HeaderField& field : kHeaderFields)
    text += std::string(field.key) + ": " + OneLine(backup.header.*field.value) + "\n";
  text += "\n";
  // Gives lines such as "0000: 41 51 ...", with the offset and the bytes in uppercase hex.
  for (std::size_t offset = 0; offset < link::kImageSize; offset += kBytesPerLine) {
    text += OffsetText(offset) + ":";
    for (std::size_t i = offset; i < offset + kBytesPerLine; ++i)
      text += " " + Hex(backup.image[i], 2);
    text += "\n";
  }
  text += std::string(kCrcKey) + ": " + Hex(Crc32(backup.image), kCrcDigits) + "\n";
  if (!rows.empty())
    text += "\n# The shown settings: page / caption = value (range)\n";
  for (const pages::ListedRow& row : rows) {
    text += "# " + row.page + " / " + OneLine(row.caption) + " = " + OneLine(row.value);
    if (!row.flag)
      text += " (" + std::to_string(row.rangeL) + ".." + std::to_string(row.rangeH) + ")";
    text += row.editable ? "\n" : " read-only\n";
  }
  return text;
}

// The version is not checked here, so a file of another version is still sent to the parser, which
// refuses it with the version message.
bool StartsLikeBackup(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark))
    text.remove_prefix(kUtf8ByteOrderMark.size());
  return text.starts_with(kBackupMagic);
}

// A fresh parser for each call, because its members accumulate state across the lines.
BackupParseResult ParseBackup(std::string_view text) {
  return BackupParser().Parse(text);
}

}  // namespace qelvo::files
