/*
 * Reads a row's pro, pos and sw from "key=value#" text into an ItemLayout. A missing key or end
 * mark gives an empty value, so pro and pos read as 0 and sw is empty.
 */
#include <string_view>

#include "catalogue/clamped_number.h"
#include "catalogue/parser.h"

namespace qelvo::catalogue {

namespace {

constexpr char kValueEnd = '#';

}  // namespace

std::string_view FindKeyValue(std::string_view rowLine, std::string_view key) {
  // The first match anywhere in the line wins, even one inside a longer key name.
  const std::size_t keyAt = rowLine.find(key);
  if (keyAt == std::string_view::npos)
    return {};
  const std::size_t valueAt = keyAt + key.size();
  const std::size_t endAt = rowLine.find(kValueEnd, valueAt);
  if (endAt == std::string_view::npos)
    return {};
  return rowLine.substr(valueAt, endAt - valueAt);
}

// A row without "pro=" reads pro 0 and so becomes a bit item.
ItemLayout ReadItemLayout(std::string_view rowLine) {
  return {ReadClampedDecimal(FindKeyValue(rowLine, "pro=")),
          ReadClampedDecimal(FindKeyValue(rowLine, "pos=")),
          GbkToUtf16(FindKeyValue(rowLine, "sw="))};
}

}  // namespace qelvo::catalogue
