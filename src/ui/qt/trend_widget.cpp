/*
 * Draws a TrendPlot on a Qt widget. SetPlot stores the plot, works out each line's scale and
 * legend text once and asks for a repaint. paintEvent fills and frames the widget, draws the
 * legend rows at the top, then gives the height left, less one label row, to the grid, the lines
 * and the edge labels. figures_ and legends_ run parallel to plot_.lines, index for index, and
 * DrawLines and DrawLegend rely on that.
 */
#include "ui/qt/trend_widget.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>

#include "ui/qt/qt_text.h"

namespace qelvo::ui {

namespace {

constexpr int kMargin = 4;
constexpr int kSwatchSize = 10;
constexpr int kLegendSpacing = 12;    // between two legend entries on a row
constexpr double kLegendShare = 0.4;  // of the height, at most, before entries are left out
// One pixel wide and not antialiased: Qt draws such lines many times faster than wider or
// smoothed ones, which keeps a trend of every line the table offers within 2 ms of each tick.
constexpr double kLineWidth = 1.0;
constexpr double kDotWidth = 3.0;  // a sample with gaps on both sides

const QColor kFrameColour(160, 160, 160);
const QColor kGridColour(225, 225, 225);
const QColor kLabelColour(90, 90, 90);

QColor ToQColor(Rgb colour) {
  return {colour.r, colour.g, colour.b};
}

}  // namespace

TrendWidget::TrendWidget(QWidget* parent) : QWidget(parent) {
  // paintEvent covers every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Both parallel lists are rebuilt from scratch, so a plot with fewer lines than the last leaves no
// stale entries.
void TrendWidget::SetPlot(const TrendPlot& plot) {
  plot_ = plot;
  figures_.clear();
  legends_.clear();
  for (const TrendLine& line : plot_.lines) {
    figures_.push_back(FiguresOf(line));
    legends_.push_back(ToQString(LegendText(line)));
  }
  // Screen readers get one legend per line, joined by newlines; update() only schedules a paint,
  // so several SetPlot calls between frames draw once.
  setAccessibleDescription(legends_.join(u'\n'));
  update();
}

void TrendWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(kFrameColour);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  // The legend goes first because its height, which depends on the width and on how many entries
  // wrap, decides where the plot area starts.
  const int legendHeight = DrawLegend(painter);
  const int labelHeight = fontMetrics().height();
  // Example: two legend rows of 16 pixels give top = 4 + 32 + 4 = 40; with no legend it is just
  // the 4-pixel margin.
  const int top = kMargin + legendHeight + (legendHeight > 0 ? kMargin : 0);
  const QRectF area(kMargin, top, width() - 2 * kMargin, height() - top - labelHeight - kMargin);
  // A widget too small for a plot area still shows its frame and legend, but no grid, lines or
  // labels.
  if (area.width() <= 0 || area.height() <= 0)
    return;
  DrawGrid(painter, area);
  DrawLines(painter, area);
  DrawEdgeLabels(painter, area);
}

int TrendWidget::DrawLegend(QPainter& painter) const {
  const QFontMetrics metrics = fontMetrics();
  const int rowHeight = metrics.height();
  // At least one row is allowed; e.g. 200 pixels tall with 16-pixel rows gives 80 / 16 = 5 rows.
  // Entries past the last allowed row are left out.
  const int rowsAllowed = std::max(1, static_cast<int>(height() * kLegendShare) / rowHeight);
  int x = kMargin;
  int row = 0;
  int rowsUsed = 0;
  for (int i = 0; i < static_cast<int>(legends_.size()); ++i) {
    const QString& legend = legends_[i];
    const int entryWidth = kSwatchSize + kMargin + metrics.horizontalAdvance(legend);
    // An entry wraps only when it is not first on its row, so one wider than the widget still gets
    // a row of its own.
    if (x > kMargin && x + entryWidth > width() - kMargin) {
      x = kMargin;
      ++row;
    }
    if (row >= rowsAllowed)
      break;
    const int rowTop = kMargin + row * rowHeight;
    const QColor colour = ToQColor(TrendLineColour(i));
    painter.fillRect(QRect(x, rowTop + (rowHeight - kSwatchSize) / 2, kSwatchSize, kSwatchSize),
                     colour);
    painter.setPen(colour);
    painter.drawText(QPoint(x + kSwatchSize + kMargin, rowTop + metrics.ascent()), legend);
    x += entryWidth + kLegendSpacing;
    rowsUsed = row + 1;
  }
  return rowsUsed * rowHeight;
}

void TrendWidget::DrawGrid(QPainter& painter, const QRectF& area) const {
  painter.setPen(kGridColour);
  painter.drawLine(area.topLeft(), area.topRight());
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  if (plot_.gridEvery <= 0 || plot_.places < 2)
    return;
  // Counted from the right so the newest place always gets a line; e.g. 61 places every 10 draw at
  // places 60, 50, ..., 0.
  for (int place = plot_.places - 1; place >= 0; place -= plot_.gridEvery) {
    const double x = area.left() + area.width() * place / (plot_.places - 1);
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
}

void TrendWidget::DrawLines(QPainter& painter, const QRectF& area) const {
  auto across = [&](int sample) { return area.left() + area.width() * AcrossOf(plot_, sample); };

  // Under the lines, so that none of them is hidden.
  painter.setPen(QPen(ToQColor(kTrendMarkColour), 1));
  for (const int mark : plot_.marks)
    painter.drawLine(QPointF(across(mark), area.top()), QPointF(across(mark), area.bottom()));

  QPolygonF run;
  for (std::size_t i = 0; i < plot_.lines.size(); ++i) {
    const std::optional<TrendFigures>& figures = figures_[i];
    // A line with no sample has no figures and draws nothing, though its legend entry still shows.
    if (!figures)
      continue;
    const QColor colour = ToQColor(TrendLineColour(static_cast<int>(i)));
    QPen linePen(colour, kLineWidth);
    linePen.setCosmetic(true);
    const QPen dotPen(colour, kDotWidth, Qt::SolidLine, Qt::RoundCap);
    auto drawRun = [&] {
      // A run of one sample has no neighbour to join, so it becomes a round dot; an empty run, as
      // after two gaps in a row, draws nothing.
      if (run.size() == 1) {
        painter.setPen(dotPen);
        painter.drawPoint(run.front());
      } else if (run.size() > 1) {
        painter.setPen(linePen);
        painter.drawPolyline(run);
      }
      run.clear();
    };
    const auto& samples = plot_.lines[i].samples;
    for (int k = 0; k < static_cast<int>(samples.size()); ++k) {
      // A gap ends the current run, so the line breaks there instead of bridging the missing
      // sample.
      if (!samples[k]) {
        drawRun();
        continue;
      }
      run << QPointF(across(k), area.bottom() - area.height() * HeightOf(*samples[k], *figures));
    }
    // Flushes the last run, which no gap closed, and leaves run empty for the next line.
    drawRun();
  }
}

void TrendWidget::DrawEdgeLabels(QPainter& painter, const QRectF& area) const {
  painter.setPen(kLabelColour);
  const QRectF below(area.left(), area.bottom() + 1, area.width(), fontMetrics().height());
  painter.drawText(below, Qt::AlignLeft | Qt::AlignTop, ToQString(plot_.oldestLabel));
  painter.drawText(below, Qt::AlignRight | Qt::AlignTop, ToQString(plot_.newestLabel));
}

}  // namespace qelvo::ui
