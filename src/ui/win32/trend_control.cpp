/*
 * A GDI-drawn window class for trend plots. SetTrendPlot copies the plot into a heap TrendState,
 * pointed to from the window's extra bytes, works out each line's figures and legend text once,
 * and invalidates the window. TrendProc paints through Paint into an off-screen bitmap: legend
 * rows at the top, then the grid, marks, lines and edge labels in the area below. WM_NCDESTROY
 * frees the state. RegisterTrendControl must run before any window of the class is created, and
 * text uses the parent's font.
 */
#include "ui/win32/trend_control.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/win32/dialog_template_memory.h"
#include "ui/win32/win32_text.h"

namespace qelvo::ui {

namespace {

constexpr int kMargin = 4;
constexpr int kSwatchSize = 10;
constexpr int kLegendSpacing = 12;    // between two legend entries on a row
constexpr double kLegendShare = 0.4;  // of the height, at most, before entries are left out
constexpr int kDotRadius = 1;         // a sample with gaps on both sides

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kFrameColour = RGB(160, 160, 160);
constexpr COLORREF kGridColour = RGB(225, 225, 225);
constexpr COLORREF kLabelColour = RGB(90, 90, 90);

// Rgb channels map straight into a GDI COLORREF.
COLORREF ColourRef(Rgb colour) {
  return RGB(colour.r, colour.g, colour.b);
}

// What the control holds between paints: the plot and what is worked out from it once.
struct TrendState {
  TrendPlot plot;
  // Entries share their index with plot.lines. A line whose figures are empty is not drawn but
  // keeps its colour index.
  std::vector<std::optional<TrendFigures>> figures;
  // One legend per line, already widened for the GDI text calls.
  std::vector<std::wstring> legends;
};

// This is null until SetTrendPlot first runs; Paint then draws only the background and frame.
TrendState* StateOf(HWND control) {
  return reinterpret_cast<TrendState*>(GetWindowLongPtrW(control, 0));
}

// Selects a one-pixel solid pen into the DC for its scope and restores the previous object before
// deleting the pen, so it must end before the DC does.
class Pen {
 public:
  Pen(HDC dc, COLORREF colour) : dc_(dc), pen_(CreatePen(PS_SOLID, 1, colour)) {
    old_ = SelectObject(dc_, pen_);
  }
  ~Pen() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour without
// needing a brush.
void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Returns the pixel height the legend rows took, which is 0 when there are no legends.
int DrawLegend(HDC dc, const TrendState& state, const RECT& client, int rowHeight) {
  const int width = client.right;
  // The legend may take 40% of the height, but always at least one row: a 200-pixel control with
  // 16-pixel rows allows 80 / 16 = 5 rows.
  const int rowsAllowed = std::max(1, static_cast<int>(client.bottom * kLegendShare) / rowHeight);
  int x = kMargin;
  int row = 0;
  int rowsUsed = 0;
  for (int i = 0; i < static_cast<int>(state.legends.size()); ++i) {
    const std::wstring& legend = state.legends[i];
    SIZE text{};
    GetTextExtentPoint32W(dc, legend.c_str(), static_cast<int>(legend.size()), &text);
    const int entryWidth = kSwatchSize + kMargin + text.cx;
    // An entry moves to the next row when it would cross the right margin, unless it is first on
    // its row; an entry too wide for the control stays alone on its row.
    if (x > kMargin && x + entryWidth > width - kMargin) {
      x = kMargin;
      ++row;
    }
    // Once the allowed rows are used, the remaining entries are left out.
    if (row >= rowsAllowed)
      break;
    const int rowTop = kMargin + row * rowHeight;
    // The colour index is the line index, the same one DrawLines uses.
    const COLORREF colour = ColourRef(TrendLineColour(i));
    const int swatchTop = rowTop + (rowHeight - kSwatchSize) / 2;
    FillColour(dc, RECT{x, swatchTop, x + kSwatchSize, swatchTop + kSwatchSize}, colour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutW(dc, x + kSwatchSize + kMargin, rowTop, legend.c_str(),
             static_cast<int>(legend.size()));
    x += entryWidth + kLegendSpacing;
    // rowsUsed follows the last row actually drawn on, so a break leaves it at the rows filled.
    rowsUsed = row + 1;
  }
  return rowsUsed * rowHeight;
}

void DrawGrid(HDC dc, const TrendPlot& plot, const RECT& area) {
  const Pen pen(dc, kGridColour);
  Line(dc, area.left, area.top, area.right, area.top);
  Line(dc, area.left, area.bottom, area.right, area.bottom);
  // The top and bottom edges are always drawn; vertical lines need a positive gridEvery and at
  // least two places.
  if (plot.gridEvery <= 0 || plot.places < 2)
    return;
  // Counting back from the newest place keeps a line on the right edge: with 10 places and
  // gridEvery 3, lines fall at places 9, 6, 3 and 0, that is at 9/9, 6/9, 3/9 and 0 of the width.
  for (int place = plot.places - 1; place >= 0; place -= plot.gridEvery) {
    const int x = area.left + (area.right - area.left) * place / (plot.places - 1);
    Line(dc, x, area.top, x, area.bottom);
  }
}

void DrawLines(HDC dc, const TrendState& state, const RECT& area) {
  const TrendPlot& plot = state.plot;
  const double width = area.right - area.left;
  const double height = area.bottom - area.top;
  // Turns a sample index into a pixel x by taking AcrossOf's share of the area width.
  auto across = [&](int sample) {
    return area.left + static_cast<int>(width * AcrossOf(plot, sample));
  };

  {
    // Under the lines, so that none of them is hidden.
    const Pen pen(dc, ColourRef(kTrendMarkColour));
    for (const int mark : plot.marks)
      Line(dc, across(mark), area.top, across(mark), area.bottom);
  }

  // Holds consecutive present samples of one line; it is reused across lines and cleared after
  // each draw.
  std::vector<POINT> run;
  for (std::size_t i = 0; i < plot.lines.size(); ++i) {
    const std::optional<TrendFigures>& figures = state.figures[i];
    if (!figures)
      continue;
    const COLORREF colour = ColourRef(TrendLineColour(static_cast<int>(i)));
    const Pen pen(dc, colour);
    auto drawRun = [&] {
      // Polyline draws nothing for one point, so a lone sample is drawn as a filled 3-by-3 square.
      if (run.size() == 1) {
        const POINT p = run.front();
        FillColour(
            dc,
            RECT{p.x - kDotRadius, p.y - kDotRadius, p.x + kDotRadius + 1, p.y + kDotRadius + 1},
            colour);
      } else if (run.size() > 1) {
        Polyline(dc, run.data(), static_cast<int>(run.size()));
      }
      run.clear();
    };
    const auto& samples = plot.lines[i].samples;
    for (int k = 0; k < static_cast<int>(samples.size()); ++k) {
      // A missing sample ends the current run, which leaves a gap in the line.
      if (!samples[k]) {
        drawRun();
        continue;
      }
      // y is measured upward from the area's bottom by HeightOf's share of the height.
      run.push_back(
          {across(k), area.bottom - static_cast<int>(height * HeightOf(*samples[k], *figures))});
    }
    drawRun();
  }
}

void DrawEdgeLabels(HDC dc, const TrendPlot& plot, const RECT& area, int labelHeight) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kLabelColour);
  // A strip one text row high under the area: the oldest label is drawn at its left, the newest at
  // its right.
  RECT below{area.left, area.bottom + 1, area.right, area.bottom + 1 + labelHeight};
  const std::wstring oldest = WideString(plot.oldestLabel);
  const std::wstring newest = WideString(plot.newestLabel);
  DrawTextW(dc, oldest.c_str(), static_cast<int>(oldest.size()), &below,
            DT_LEFT | DT_TOP | DT_SINGLELINE);
  DrawTextW(dc, newest.c_str(), static_cast<int>(newest.size()), &below,
            DT_RIGHT | DT_TOP | DT_SINGLELINE);
}

void Paint(HWND control, HDC target) {
  RECT client{};
  GetClientRect(control, &client);
  // Drawn off screen first: a tick redraws the whole plot, which must not flicker.
  HDC dc = CreateCompatibleDC(target);
  // The bitmap matches the client size; everything is drawn on the memory DC and copied in a
  // single BitBlt.
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  auto* const font = reinterpret_cast<HFONT>(SendMessageW(GetParent(control), WM_GETFONT, 0, 0));
  // The dialog's font is used when the parent has one; otherwise the DC's default font stays
  // selected.
  const HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;

  FillColour(dc, client, kBackground);
  {
    const Pen pen(dc, kFrameColour);
    // A null brush makes Rectangle draw only the frame over the background already filled.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, client.right, client.bottom);
  }
  if (const TrendState* state = StateOf(control)) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int rowHeight = metrics.tmHeight;
    const int legendHeight = DrawLegend(dc, *state, client, rowHeight);
    // The plot starts below the top margin and the legend, plus a second margin only when some
    // legend row was drawn.
    const int top = kMargin + legendHeight + (legendHeight > 0 ? kMargin : 0);
    // One text row plus a margin is kept at the bottom for the edge labels.
    const RECT area{kMargin, top, client.right - kMargin, client.bottom - rowHeight - kMargin};
    // A control too small for any plot shows only its background and frame.
    if (area.right > area.left && area.bottom > area.top) {
      DrawGrid(dc, state->plot, area);
      DrawLines(dc, *state, area);
      DrawEdgeLabels(dc, state->plot, area, rowHeight);
    }
  }

  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // The old font and bitmap are selected back before the bitmap is deleted, since GDI does not
  // delete a bitmap still selected into a DC.
  if (oldFont)
    SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

LRESULT CALLBACK TrendProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(control, &paint);
      Paint(control, dc);
      EndPaint(control, &paint);
      return 0;
    }
    // WM_PRINTCLIENT passes the target DC in wParam, with no BeginPaint.
    case WM_PRINTCLIENT:
      Paint(control, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_NCDESTROY:
      // The state is freed with the window, and the slot is cleared so any later StateOf returns
      // null.
      delete StateOf(control);
      SetWindowLongPtrW(control, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace

bool RegisterTrendControl(HINSTANCE instance) {
  // Static, so the class name string lasts for the whole process.
  static const std::wstring name = WideString(kTrendClassName);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = TrendProc;
  // The window keeps a pointer to its state in its extra bytes.
  cls.cbWndExtra = sizeof(TrendState*);  // NOLINT(bugprone-sizeof-expression)
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.lpszClassName = name.c_str();
  // A second registration in the same process fails with ERROR_CLASS_ALREADY_EXISTS, which counts
  // as success.
  return RegisterClassExW(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void SetTrendPlot(HWND control, const TrendPlot& plot) {
  TrendState* state = StateOf(control);
  // The first call allocates the state; the window owns it from then on and frees it at
  // WM_NCDESTROY.
  if (!state) {
    state = new TrendState();
    SetWindowLongPtrW(control, 0, reinterpret_cast<LONG_PTR>(state));
  }
  state->plot = plot;
  state->figures.clear();
  state->legends.clear();
  // The loop runs over the stored copy, so figures and legends line up with state->plot.lines
  // index for index.
  for (const TrendLine& line : state->plot.lines) {
    state->figures.push_back(FiguresOf(line));
    state->legends.push_back(WideString(LegendText(line)));
  }
  // FALSE skips erasing the background, since Paint covers every pixel.
  InvalidateRect(control, nullptr, FALSE);
}

}  // namespace qelvo::ui
