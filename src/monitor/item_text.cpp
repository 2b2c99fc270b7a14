/*
 * Reads monitor items out of the controller's buffer under the monitor display rules. Most items
 * become text through the catalogue. The fault-word item, whose bytes are shown in hex, instead
 * becomes a number truncated to an unsigned 32-bit word.
 */
#include "monitor/item_text.h"

#include "catalogue/display_rules.h"
#include "catalogue/item_value.h"

namespace qelvo::monitor {

using catalogue::kMonitorRules;

bool IsFaultWordItem(const catalogue::MonitorItem& item) {
  return item.layout.kind() == catalogue::ItemKind::Bytes &&
         item.layout.code() == catalogue::DisplayCode::Hex;
}

std::optional<std::uint32_t> FaultWordValue(const catalogue::MonitorItem& item,
                                            const link::MonitorBuffer& buffer) {
  const auto word = catalogue::ItemNumber(buffer, item.address, item.layout, kMonitorRules);
  // A missing number, such as for bytes outside the buffer, gives no word rather than 0.
  if (!word)
    return std::nullopt;
  return static_cast<std::uint32_t>(*word);
}

std::optional<std::u16string> ItemText(const catalogue::MonitorItem& item,
                                       const link::MonitorBuffer& buffer) {
  return catalogue::ItemText(buffer, item.address, item.layout, kMonitorRules);
}

}  // namespace qelvo::monitor
