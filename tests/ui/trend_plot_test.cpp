// How every backend works out a trend's picture, and what the headless one keeps of it.
#include "ui/trend_plot.h"

#include <gtest/gtest.h>

#include "ui/headless/headless_backend.h"
#include "ui/test_templates.h"

namespace qelvo::ui {
namespace {

using Samples = std::vector<std::optional<double>>;

// Every line gets the same name, so each legend starts with "Motor Speed".
TrendLine Line(Samples samples) {
  return {u"Motor Speed", std::move(samples)};
}

TEST(TrendFigures, SkipTheGapsAndTakeTheNewestSampleAsCurrent) {
  struct Case {
    Samples samples;
    std::optional<TrendFigures> figures;
    std::u16string legend;
  };
  // Empty or all-missing samples give no figures and a "-" legend. In {3, gap, 7, 5} the newest,
  // 5, is current with min 3 and max 7. A trailing gap leaves current missing but keeps min and
  // max.
  const Case cases[] = {
      {{}, std::nullopt, u"Motor Speed -"},
      {{std::nullopt, std::nullopt}, std::nullopt, u"Motor Speed -"},
      {{3, std::nullopt, 7, 5}, TrendFigures{5, 3, 7}, u"Motor Speed 5 (min 3, max 7)"},
      {{3, 7, std::nullopt}, TrendFigures{std::nullopt, 3, 7}, u"Motor Speed - (min 3, max 7)"},
      {{-2}, TrendFigures{-2, -2, -2}, u"Motor Speed -2 (min -2, max -2)"},
  };
  for (const Case& c : cases) {
    const std::optional<TrendFigures> figures = FiguresOf(Line(c.samples));
    // The sample count identifies which case failed.
    ASSERT_EQ(figures.has_value(), c.figures.has_value()) << c.samples.size();
    if (figures) {
      EXPECT_EQ(figures->current, c.figures->current);
      EXPECT_EQ(figures->minimum, c.figures->minimum);
      EXPECT_EQ(figures->maximum, c.figures->maximum);
    }
    EXPECT_EQ(LegendText(Line(c.samples)), c.legend);
  }
}

TEST(TrendScale, SpansEachLineFromItsMinimumToItsMaximum) {
  const TrendFigures moving{7, 3, 7};
  // HeightOf places a value between min and max: (5 - 3) / (7 - 3) = 0.5.
  EXPECT_EQ(HeightOf(3, moving), 0.0);
  EXPECT_EQ(HeightOf(5, moving), 0.5);
  EXPECT_EQ(HeightOf(7, moving), 1.0);
  // A line that never moved runs across the middle.
  EXPECT_EQ(HeightOf(4, TrendFigures{4, 4, 4}), 0.5);
}

TEST(TrendPlace, SamplesFillThePlotFromTheRightEdge) {
  TrendPlot plot;
  plot.places = 300;
  plot.sampleCount = 3;
  // With 300 places and 3 samples, sample k sits at place 297 + k out of 299. The newest, k = 2,
  // is at 299 / 299 = 1, and k = 0 is at 297 / 299.
  EXPECT_EQ(AcrossOf(plot, 2), 1.0);
  EXPECT_DOUBLE_EQ(AcrossOf(plot, 0), 297.0 / 299.0);
  plot.sampleCount = 300;
  // When the samples fill every place, the oldest is at the left edge.
  EXPECT_EQ(AcrossOf(plot, 0), 0.0);
}

TEST(TrendLineColours, DifferFromEachOtherAndFromTheMarks) {
  // Only the first eight line colours are checked against each other and the mark colour.
  for (int i = 0; i < 8; ++i) {
    EXPECT_NE(TrendLineColour(i), kTrendMarkColour);
    for (int j = 0; j < i; ++j)
      EXPECT_NE(TrendLineColour(i), TrendLineColour(j)) << i << " " << j;
  }
}

TEST(HeadlessTrend, KeepsWhatATrendControlWouldDraw) {
  constexpr int kTrend = 20;
  DialogTemplate tmpl = testing::SmallWindow();
  tmpl.controls.push_back(testing::Control(kTrend, ControlKind::Trend, 0, 0, 160, 50));
  HeadlessBackend backend;
  DialogEvents events;
  auto dialog = backend.CreateDialog(tmpl, events);
  auto& headless = static_cast<HeadlessDialog&>(*dialog);

  TrendPlot plot;
  plot.places = 300;
  plot.sampleCount = 2;
  plot.marks = {1};
  plot.lines = {Line({1, std::nullopt})};
  headless.SetTrend(kTrend, plot);
  // The label is not a trend control, so nothing is kept for it and Trend returns null for its id.
  headless.SetTrend(testing::kLabel, plot);

  ASSERT_NE(headless.Trend(kTrend), nullptr);
  EXPECT_EQ(headless.Trend(kTrend)->marks, std::vector<int>{1});
  EXPECT_EQ(headless.Trend(kTrend)->lines.at(0).samples, (Samples{1, std::nullopt}));
  EXPECT_EQ(headless.Trend(testing::kLabel), nullptr);
}

}  // namespace
}  // namespace qelvo::ui
