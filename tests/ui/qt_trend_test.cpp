// A trend control draws its lines, gaps, marks and legend.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>

#include "ui/qt/trend_widget.h"
#include "ui/qt_fixture.h"
#include "ui/trend_plot.h"

namespace qelvo::ui {
namespace {

using namespace testing;

constexpr int kTrend = 30;
constexpr int kSamples = 10;
constexpr int kGap = 5;
constexpr int kMark = 7;

// Drawn in this colour: nearer to it than to the white background (a thin line's edge pixels
// are blends of the two).
bool Near(QRgb pixel, Rgb colour) {
  const int toColour = std::abs(qRed(pixel) - colour.r) + std::abs(qGreen(pixel) - colour.g) +
                       std::abs(qBlue(pixel) - colour.b);
  const int toWhite = (255 - qRed(pixel)) + (255 - qGreen(pixel)) + (255 - qBlue(pixel));
  return toColour < toWhite;
}

class QtTrendTest : public QtDialogTest {
 protected:
  void SetUp() override {
    DialogTemplate tmpl = SmallWindow(WindowStyle::Popup);
    tmpl.width = 240;
    tmpl.height = 140;
    tmpl.controls = {Control(kTrend, ControlKind::Trend, 0, 0, 240, 140)};
    QtDialog& dialog = Make(tmpl, events_);
    widget_ = static_cast<TrendWidget*>(dialog.ControlWidget(kTrend));
    ASSERT_NE(widget_, nullptr);

    // A line rising from 0 to 9 with sample 5 missing, and a mark at sample 7.
    TrendPlot plot;
    plot.places = kSamples;
    plot.sampleCount = kSamples;
    plot.marks = {kMark};
    TrendLine line{u"Speed", {}};
    for (int k = 0; k < kSamples; ++k)
      line.samples.push_back(k == kGap ? std::nullopt : std::optional<double>(k));
    plot.lines = {line};
    plot.oldestLabel = u"60 s ago";
    plot.newestLabel = u"now";
    dialog.SetTrend(kTrend, plot);
    dialog.Show();

    image_ = QImage(widget_->size(), QImage::Format_RGB32);
    widget_->render(&image_);
    if (qEnvironmentVariableIsSet("QELVO_TREND_TEST_PICTURE"))
      image_.save(qEnvironmentVariable("QELVO_TREND_TEST_PICTURE"));
  }

  // Where sample k lies across the widget (the plot keeps a few pixels from each edge).
  int SampleX(double k) const { return static_cast<int>(4 + (image_.width() - 8) * k / 9); }
  // The rows of the plot: below the legend's row, above the edge labels.
  int PlotTop() const { return widget_->fontMetrics().height() + 8; }
  int PlotBottom() const { return image_.height() - widget_->fontMetrics().height() - 4; }
  // Pixels of this colour in a column of the plot.
  int InColumn(int x, Rgb colour) const {
    int count = 0;
    for (int y = PlotTop(); y < PlotBottom(); ++y)
      count += Near(image_.pixel(x, y), colour) ? 1 : 0;
    return count;
  }
  // The topmost row of the plot in which the column holds this colour; -1 when none does.
  int TopOf(int x, Rgb colour) const {
    for (int y = PlotTop(); y < PlotBottom(); ++y)
      if (Near(image_.pixel(x, y), colour))
        return y;
    return -1;
  }

  TrendWidget* widget_ = nullptr;
  QImage image_;
};

TEST_F(QtTrendTest, DrawsTheLineOnItsOwnScaleWithAGapAndAMark) {
  const Rgb line = TrendLineColour(0);
  EXPECT_GT(InColumn(SampleX(1.5), line), 0);
  EXPECT_GT(InColumn(SampleX(8.5), line), 0);
  // Nothing is drawn across the tick that brought no value.
  EXPECT_EQ(InColumn(SampleX(kGap), line), 0);
  // The line rises on its own scale: 0 near the bottom of the plot, 9 near its top.
  const int sixth = (PlotBottom() - PlotTop()) / 6;
  EXPECT_LT(TopOf(SampleX(8.5), line), PlotTop() + sixth);
  EXPECT_GT(TopOf(SampleX(0.5), line), PlotBottom() - sixth);
  // The mark runs down the plot at its sample.
  int markPixels = 0;
  for (int dx = -1; dx <= 1; ++dx)
    markPixels = std::max(markPixels, InColumn(SampleX(kMark) + dx, kTrendMarkColour));
  EXPECT_GT(markPixels, (PlotBottom() - PlotTop()) / 2);
  EXPECT_EQ(InColumn(SampleX(2), kTrendMarkColour), 0);
}

TEST_F(QtTrendTest, TellsTheLegendOnTopAndToScreenReaders) {
  EXPECT_EQ(widget_->accessibleDescription(), QString("Speed 9 (min 0, max 9)"));
  const int legendBottom = widget_->fontMetrics().height() + 4;
  int legendPixels = 0;
  for (int y = 0; y < legendBottom; ++y)
    for (int x = 0; x < image_.width() / 2; ++x)
      legendPixels += Near(image_.pixel(x, y), TrendLineColour(0)) ? 1 : 0;
  EXPECT_GT(legendPixels, 50);
}

}  // namespace
}  // namespace qelvo::ui
