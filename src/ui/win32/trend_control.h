#pragma once

#include "ui/win32/windows_api.h"

#include "ui/trend_plot.h"

namespace qelvo::ui {

// The trend control's window class (kTrendClassName), drawn with GDI from the TrendPlot it
// was last handed. Registered once per process.
bool RegisterTrendControl(HINSTANCE instance);

// What the control draws from now on.
void SetTrendPlot(HWND control, const TrendPlot& plot);

}  // namespace qelvo::ui
