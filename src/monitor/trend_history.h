#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "catalogue/tables.h"
#include "monitor/monitor_controls.h"
#include "monitor/tick_feed.h"
#include "monitor/tick_schedule.h"
#include "ui/trend_plot.h"

namespace qelvo::monitor {

// The trend spans the last minute of ticks.
inline constexpr int kTrendTicks = 300;
static_assert(kTrendTicks * kTickPeriod == std::chrono::minutes(1));

// The items of the monitor table a trend can draw: those whose value is a number (not the
// fault word, not characters), by item index in table order.
std::vector<int> TrendItems(const catalogue::DescriptionTables& tables);

// The monitor's last minute as the trend draws it: for each tick, whether Monitor block 1 was
// answered, the value of every item and whether the fault word changed since the answered
// tick before.
class TrendHistory {
 public:
  explicit TrendHistory(const catalogue::DescriptionTables& tables) : tables_(tables) {}

  void Add(const ShownTick& tick);
  void Clear();
  int size() const { return static_cast<int>(ticks_.size()); }

  // The lines of these items, in this order: an unanswered tick is a gap in each, and each
  // fault word change a mark.
  ui::TrendPlot Plot(std::span<const int> items) const;

 private:
  struct Tick {
    bool answered = false;
    bool faultChanged = false;
    std::array<std::optional<double>, kItemSlots> values{};
  };

  const catalogue::DescriptionTables& tables_;
  std::deque<Tick> ticks_;  // oldest first
  std::optional<std::uint32_t> lastFaultWord_;
};

}  // namespace qelvo::monitor
