/*
 * Computes what every trend backend draws: where a sample falls across the plot, each line's own
 * scale and current value, the legend text built from them, and a line's colour by index.
 */
#include "ui/trend_plot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text/decimal_text.h"

namespace qelvo::ui {

namespace {

constexpr std::u16string_view kNoValue = u"-";

// Told apart on white and from the marks' red.
constexpr std::array<Rgb, 8> kLineColours = {{
    {0, 90, 200},
    {230, 120, 0},
    {0, 150, 60},
    {150, 60, 190},
    {140, 80, 30},
    {210, 40, 150},
    {0, 150, 150},
    {90, 90, 90},
}};

std::u16string ValueText(std::optional<double> value) {
  if (!value)
    return std::u16string(kNoValue);
  // Rounded to the nearest whole number, halves away from zero; e.g. 1199.6 shows as 1200.
  return text::DecimalText(std::llround(*value));
}

}  // namespace

double AcrossOf(const TrendPlot& plot, int sampleIndex) {
  if (plot.places < 2)
    return 1.0;
  // Fewer samples than places sit at the right end: with 60 places and 20 samples, sample 0 is at
  // place 40 (40 / 59) and sample 19 at place 59, the right edge.
  const int place = plot.places - plot.sampleCount + sampleIndex;
  return static_cast<double>(place) / (plot.places - 1);
}

std::optional<TrendFigures> FiguresOf(const TrendLine& line) {
  std::optional<TrendFigures> figures;
  for (const std::optional<double>& sample : line.samples) {
    if (!sample)
      continue;
    if (!figures) {
      figures = TrendFigures{.current = std::nullopt, .minimum = *sample, .maximum = *sample};
      continue;
    }
    figures->minimum = std::min(figures->minimum, *sample);
    figures->maximum = std::max(figures->maximum, *sample);
  }
  // The current value is the last sample even when that is a gap, so a line can have a range but
  // no current value.
  if (figures && !line.samples.empty())
    figures->current = line.samples.back();
  return figures;
}

double HeightOf(double value, const TrendFigures& figures) {
  const double span = figures.maximum - figures.minimum;
  // Example: minimum 0 and maximum 1500 put 1200 at 0.8; a value outside the range is clamped to
  // the nearer edge.
  if (span <= 0)
    return 0.5;
  return std::clamp((value - figures.minimum) / span, 0.0, 1.0);
}

std::u16string LegendText(const TrendLine& line) {
  const std::optional<TrendFigures> figures = FiguresOf(line);
  std::u16string legend =
      line.caption + u" " + ValueText(figures ? figures->current : std::nullopt);
  if (figures)
    legend +=
        u" (min " + ValueText(figures->minimum) + u", max " + ValueText(figures->maximum) + u")";
  return legend;
}

Rgb TrendLineColour(int lineIndex) {
  const auto count = static_cast<int>(kLineColours.size());
  // The second modulo wraps negative indices as well as large ones: 9 gives colour 1, -1 gives
  // colour 7.
  return kLineColours[static_cast<std::size_t>(((lineIndex % count) + count) % count)];
}

}  // namespace qelvo::ui
