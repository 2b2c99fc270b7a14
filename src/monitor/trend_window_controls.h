#pragma once

#include "monitor/monitor_controls.h"

namespace qelvo::monitor {

// The trend window (template 170): the trend control above a check box for each item it can
// draw. Box k stands for the k-th such item of the monitor table.
inline constexpr int kTrendWindowTemplateId = 170;
inline constexpr int kTrendControlId = 1401;
inline constexpr int kFirstItemBoxId = 1410;
inline constexpr int kItemBoxes = kItemSlots;

constexpr int ItemBoxId(int box) {
  return kFirstItemBoxId + box;
}

}  // namespace qelvo::monitor
