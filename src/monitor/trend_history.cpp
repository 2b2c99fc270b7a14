/*
 * Keeps the last kTrendTicks shown ticks in a deque, oldest first, and turns them into a
 * TrendPlot. For each tick, Add records whether it was answered, the value of each decimal or
 * sign-extended slotted item, and whether the active fault word differs from the last answered
 * one. Plot draws the chosen items from those records, with unanswered ticks as gaps and fault
 * changes as marks.
 */
#include "monitor/trend_history.h"

#include "catalogue/display_rules.h"
#include "catalogue/item_value.h"

namespace qelvo::monitor {

namespace {

constexpr int kTicksPerGridLine = 50;  // ten seconds
constexpr std::u16string_view kOldestLabel = u"60 s ago";
constexpr std::u16string_view kNewestLabel = u"now";

bool IsNumber(const catalogue::MonitorItem& item) {
  const catalogue::TextForm form = catalogue::FormOf(item.layout, catalogue::kMonitorRules);
  return form == catalogue::TextForm::Decimal || form == catalogue::TextForm::SignExtended;
}

}  // namespace

std::vector<int> TrendItems(const catalogue::DescriptionTables& tables) {
  std::vector<int> items;
  const int count = SlottedItemCount(tables);
  for (int i = 0; i < count; ++i)
    if (IsNumber(tables.monitor[i]))
      items.push_back(i);
  return items;
}

void TrendHistory::Add(const ShownTick& tick) {
  Tick entry;
  entry.answered = tick.texts.answered;
  const int count = SlottedItemCount(tables_);
  for (int i = 0; i < count; ++i) {
    const catalogue::MonitorItem& item = tables_.monitor[i];
    if (!IsNumber(item))
      continue;
    if (const auto number =
            catalogue::ItemNumber(tick.buffer, item.address, item.layout, catalogue::kMonitorRules))
      entry.values[i] = static_cast<double>(*number);
  }
  // An unanswered tick brings no fault word of its own; the next answered one tells whether
  // it changed.
  if (entry.answered) {
    const std::optional<std::uint32_t> word = ActiveFaultWord(tables_, tick.buffer);
    // A change needs both a word now and a word before. The first answered tick after Clear never
    // marks, and a tick with no fault word keeps the last one.
    entry.faultChanged = lastFaultWord_ && word && *word != *lastFaultWord_;
    if (word)
      lastFaultWord_ = word;
  }
  ticks_.push_back(entry);
  // There are at most kTrendTicks entries: the 301st Add drops the oldest.
  if (size() > kTrendTicks)
    ticks_.pop_front();
}

void TrendHistory::Clear() {
  ticks_.clear();
  lastFaultWord_.reset();
}

ui::TrendPlot TrendHistory::Plot(std::span<const int> items) const {
  ui::TrendPlot plot;
  plot.places = kTrendTicks;
  plot.sampleCount = size();
  plot.gridEvery = kTicksPerGridLine;
  plot.oldestLabel = kOldestLabel;
  plot.newestLabel = kNewestLabel;
  for (int k = 0; k < size(); ++k)
    if (ticks_[k].faultChanged)
      plot.marks.push_back(k);
  for (const int item : items) {
    // Indexes outside the slots are skipped, so values[item] is never read out of range.
    if (item < 0 || item >= kItemSlots)
      continue;
    ui::TrendLine line;
    line.caption = tables_.monitor[item].name;
    line.samples.reserve(ticks_.size());
    for (const Tick& tick : ticks_)
      line.samples.push_back(tick.answered ? tick.values[item] : std::nullopt);
    plot.lines.push_back(std::move(line));
  }
  return plot;
}

}  // namespace qelvo::monitor
