/*
 * Runs one monitor tick. It exchanges the monitor blocks over the link into the tick's buffer,
 * then turns each slotted item into text. Fault-word items are read only on every
 * kFaultTextTicks-th tick. A second step, PickFaultTexts, turns them into fault names and advances
 * a shared cursor. RunTick does both steps at once. RunTickDeferringFaultTexts leaves the second
 * step to its caller, so that only a tick that is shown moves the cursor.
 */
#include "monitor/monitor_tick.h"

#include <algorithm>
#include <utility>

#include "monitor/fault_text.h"
#include "monitor/item_text.h"

namespace qelvo::monitor {

int SlottedItemCount(const catalogue::DescriptionTables& tables) {
  const int capacity = static_cast<int>(tables.monitor.size());
  // A negative count gives 0, and a count above the table's size or the slot count is cut to the
  // smaller of the two.
  return std::clamp(tables.monitorCount, 0, std::min(capacity, kItemSlots));
}

std::optional<std::uint32_t> ActiveFaultWord(const catalogue::DescriptionTables& tables,
                                             const link::MonitorBuffer& buffer) {
  std::optional<std::uint32_t> word;
  const int count = SlottedItemCount(tables);
  for (int i = 0; i < count; ++i) {
    if (!IsFaultWordItem(tables.monitor[i]))
      continue;
    // When several items are fault words, the last one that has a value wins.
    if (const auto itemWord = FaultWordValue(tables.monitor[i], buffer))
      word = itemWord;
  }
  return word;
}

TickTexts MonitorTick::RunTick(link::Link& link, const catalogue::DescriptionTables& tables) {
  TickTexts texts = RunTickDeferringFaultTexts(link, tables);
  PickFaultTexts(texts, tables, faultCursor_);
  return texts;
}

TickTexts MonitorTick::RunTickDeferringFaultTexts(link::Link& link,
                                                  const catalogue::DescriptionTables& tables) {
  ++counter_;
  answered_ = link.port != nullptr && link::ExchangeMonitorBlocks(link, buffer_);

  TickTexts texts;
  texts.answered = answered_;
  texts.status = answered_ ? kAnsweredText : kNotAnsweredText;
  texts.itemCount = SlottedItemCount(tables);
  const bool faultTextDue = counter_ % kFaultTextTicks == 0;
  for (int i = 0; i < texts.itemCount; ++i) {
    const catalogue::MonitorItem& item = tables.monitor[i];
    if (!IsFaultWordItem(item))
      texts.items[i] = ItemText(item, buffer_);
    else if (faultTextDue)
      texts.faultWords[i] = FaultWordValue(item, buffer_);
  }
  return texts;
}

void PickFaultTexts(TickTexts& texts, const catalogue::DescriptionTables& tables,
                    std::uint8_t& cursor) {
  for (int i = 0; i < texts.itemCount; ++i) {
    if (const auto faultWord = std::exchange(texts.faultWords[i], std::nullopt))
      texts.items[i] = NextFaultText(*faultWord, tables, cursor);
  }
}

}  // namespace qelvo::monitor
