/*
 * Resolves a setting NAME against the shown rows, either by exact caption or by a decimal
 * "@offset" or "@offset.bit" address. Both searches collect every matching row: a single match is
 * returned, several give an error listing their addresses, and none gives a message saying why.
 */
#include "cli/setting_name.h"

#include <charconv>
#include <optional>

namespace qelvo::cli {

using pages::ListedRow;

namespace {

constexpr char kAddressMark = '@';
constexpr char kBitMark = '.';

struct Address {
  int offset = 0;
  std::optional<int> bit;
};

// Takes only a whole unsigned decimal that fills the text: "12" passes, while "", "12x", "-1",
// "+1" and values too large for int fail.
bool ParseWhole(std::string_view text, int& value) {
  if (text.empty() || text.front() == '-' || text.front() == '+')
    return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "@37" or "@20.3", decimal.
std::optional<Address> ParseAddress(std::string_view text) {
  Address address;
  // With no dot, substr(0, npos) is the whole text; "20.3" gives offset 20 and bit 3, and "20."
  // fails because the bit text is empty.
  const std::size_t dot = text.find(kBitMark);
  if (!ParseWhole(text.substr(0, dot), address.offset))
    return std::nullopt;
  if (dot != std::string_view::npos) {
    int bit = 0;
    if (!ParseWhole(text.substr(dot + 1), bit))
      return std::nullopt;
    address.bit = bit;
  }
  return address;
}

// Writes the address the way a user would type it, so an item at 20 holding bit 3 gives "@20.3".
std::string AddressOf(const catalogue::ParamItem& item) {
  std::string text = kAddressMark + std::to_string(item.address);
  if (item.layout.kind() == catalogue::ItemKind::Bit)
    text += kBitMark + std::to_string(item.layout.bit());
  return text;
}

SettingLookup Ambiguous(const catalogue::DescriptionTables& tables,
                        const std::vector<const ListedRow*>& found, std::string_view name) {
  std::string error = "'" + std::string(name) + "' names " + std::to_string(found.size()) +
                      " shown settings; give one by its address:";
  for (const ListedRow* row : found)
    error += " " + AddressOf(tables.params[row->position]);
  return {nullptr, error};
}

SettingLookup FindByAddress(const catalogue::DescriptionTables& tables,
                            const std::vector<ListedRow>& rows, std::string_view name) {
  const std::optional<Address> address = ParseAddress(name.substr(1));
  if (!address)
    return {nullptr,
            "'" + std::string(name) + "' is no address: give @ADDRESS or @ADDRESS.BIT, in decimal"};
  std::vector<const ListedRow*> found;
  bool flagsThere = false;
  for (const ListedRow& row : rows) {
    const catalogue::ParamItem& item = tables.params[row.position];
    if (item.address != address->offset)
      continue;
    const bool flag = item.layout.kind() == catalogue::ItemKind::Bit;
    flagsThere = flagsThere || flag;
    // A row matches only when being a flag agrees with a bit being given, and for a flag only when
    // the bits are equal: "@20" finds a non-flag row at 20 but never a flag there.
    if (flag == address->bit.has_value() && (!flag || item.layout.bit() == *address->bit))
      found.push_back(&row);
  }
  if (found.size() == 1)
    return {found.front(), {}};
  if (found.size() > 1)
    return Ambiguous(tables, found, name);
  // "@20" where byte 20 holds only flags suggests "@20.0" instead of saying nothing is there.
  if (flagsThere && !address->bit)
    return {nullptr, "Byte " + std::to_string(address->offset) +
                         " holds flags: name one by its bit, such as @" +
                         std::to_string(address->offset) + ".0"};
  return {nullptr, "No shown setting lies at " + std::string(name) + "."};
}

}  // namespace

SettingLookup FindShownSetting(const catalogue::DescriptionTables& tables,
                               const std::vector<ListedRow>& rows, std::string_view name) {
  // Any name starting with '@' is read as an address, so such a caption cannot be found by
  // caption; an empty name goes to the caption search.
  if (!name.empty() && name.front() == kAddressMark)
    return FindByAddress(tables, rows, name);
  std::vector<const ListedRow*> found;
  // Captions are compared byte for byte, so case and spacing must match exactly.
  for (const ListedRow& row : rows)
    if (row.caption == name)
      found.push_back(&row);
  if (found.size() == 1)
    return {found.front(), {}};
  if (found.size() > 1)
    return Ambiguous(tables, found, name);
  return {nullptr,
          "No shown setting is called '" + std::string(name) + "'; 'qelvo show' lists them."};
}

}  // namespace qelvo::cli
