#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/trend_plot.h"

class QPainter;

namespace qelvo::ui {

// A trend control: the legend of each line at the top, the lines below it on their own
// scales, the marks across them and the edge labels underneath. It draws the plot it was last
// given and keeps nothing else. Screen readers get the legend as its description.
class TrendWidget final : public QWidget {
 public:
  explicit TrendWidget(QWidget* parent);

  void SetPlot(const TrendPlot& plot);
  const TrendPlot& Plot() const { return plot_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws the legend from the top-left corner; returns the height it took.
  int DrawLegend(QPainter& painter) const;
  void DrawGrid(QPainter& painter, const QRectF& area) const;
  void DrawLines(QPainter& painter, const QRectF& area) const;
  void DrawEdgeLabels(QPainter& painter, const QRectF& area) const;

  TrendPlot plot_;
  // Worked out once per plot, not at every paint.
  std::vector<std::optional<TrendFigures>> figures_;
  QStringList legends_;
};

}  // namespace qelvo::ui
