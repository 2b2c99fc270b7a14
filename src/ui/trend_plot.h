#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui {

// What a trend control draws: lines of values over a row of sample places, the newest sample
// at the right edge. The window logic hands the control the whole picture each time; every
// backend draws it the same way through the helpers below and keeps no history of its own.
struct TrendLine {
  std::u16string caption;
  // One per sample, oldest first; an empty one is a gap in the line.
  std::vector<std::optional<double>> samples;
};

struct TrendPlot {
  int places = 0;          // sample places across the plot; fewer samples fill its right end
  int sampleCount = 0;     // every line holds this many
  std::vector<int> marks;  // sample indices, rising, each drawn as a mark across the plot
  std::vector<TrendLine> lines;
  // A faint line across the plot every this many places, counted from the right edge; 0 for none.
  int gridEvery = 0;
  // Under the left and the right edge: what time they stand for.
  std::u16string oldestLabel;
  std::u16string newestLabel;
};

// Where a sample stands across the plot: 0 at the left edge (the oldest place), 1 at the right
// edge (the newest).
double AcrossOf(const TrendPlot& plot, int sampleIndex);

// A line's legend and its own scale: each line spans the plot's height from its minimum to
// its maximum.
struct TrendFigures {
  std::optional<double> current;  // the newest sample; empty when that is a gap
  double minimum = 0;
  double maximum = 0;
};
// Empty when the line has no sample at all.
std::optional<TrendFigures> FiguresOf(const TrendLine& line);

// Where a value stands on its line's scale: 0 at the bottom (the minimum), 1 at the top (the
// maximum); a line that never moved runs across the middle.
double HeightOf(double value, const TrendFigures& figures);

// "Motor Speed 1200 (min 0, max 1500)": the caption, the current value and the range, in whole
// numbers as the monitor shows them; "-" for a value there is none of.
std::u16string LegendText(const TrendLine& line);

// The colour of the line at this index; the marks are red, which no line takes.
Rgb TrendLineColour(int lineIndex);
inline constexpr Rgb kTrendMarkColour = kFailureRed;

}  // namespace qelvo::ui
