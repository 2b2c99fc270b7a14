/*
 * Keeps what the monitor shows as UTF-8 strings. The constructor fixes the names of the slotted
 * items once. Each Update replaces the status, refreshes the values and rebuilds the active-fault
 * list from the tick's texts and the buffer they came from.
 */
#include "monitor/monitor_view.h"

#include <cstdio>

#include "monitor/fault_text.h"
#include "monitor/item_text.h"
#include "text/utf.h"

namespace qelvo::monitor {
namespace {

constexpr int kHexDigitsPerByte = 2;

// "0x0009" for a two-byte word: two digits per byte of the item.
std::string FaultWordText(std::uint32_t word, const catalogue::MonitorItem& item) {
  // snprintf never writes past these 16 bytes: a four-byte item needs 8 digits, which is 11 bytes
  // with "0x" and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x",
                static_cast<int>(kHexDigitsPerByte * item.layout.width()),
                static_cast<unsigned>(word));
  return text;
}

}  // namespace

MonitorView::MonitorView(const catalogue::DescriptionTables& tables) : tables_(tables) {
  const int count = SlottedItemCount(tables);
  for (int i = 0; i < count; ++i)
    names_.push_back(text::ToUtf8(tables.monitor[i].name));
  // One value per name, empty until an update gives the slot a text, so names and values always
  // have the same length.
  values_.resize(names_.size());
}

void MonitorView::Update(const TickTexts& texts, const link::MonitorBuffer& buffer) {
  status_ = text::ToUtf8(texts.status);
  // Rebuilt from nothing on each update: with no active fault word the list stays empty.
  activeFaults_.clear();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const catalogue::MonitorItem& item = tables_.monitor[i];
    if (!IsFaultWordItem(item)) {
      if (texts.items[i])
        values_[i] = text::ToUtf8(*texts.items[i]);
      continue;
    }
    // A fault item's value comes from the buffer, not from the texts; with no word it keeps its
    // last text.
    if (const auto word = FaultWordValue(item, buffer))
      values_[i] = FaultWordText(*word, item);
  }
  if (const auto word = ActiveFaultWord(tables_, buffer))
    for (const std::u16string& name : ActiveFaultNames(*word, tables_))
      activeFaults_.push_back(text::ToUtf8(name));
}

}  // namespace qelvo::monitor
