#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui {

// The window class of the trend control, registered by the backend before any dialog is made.
inline constexpr std::u16string_view kTrendClassName = u"QelvoTrend";

// The typeface a template's font stands for: the shell's dialog font, or the bold "System"
// font with the Chinese character set of the zero-point dialog.
struct DialogFace {
  std::u16string_view name;
  int weight = 400;
  std::uint8_t charset = 1;  // DEFAULT_CHARSET
};
DialogFace FaceOf(const FontSpec& font);

// The template as an in-memory extended dialog template (DLGTEMPLATEEX and its items), which
// CreateDialogIndirectParamW turns into a window whose controls lie at their places in real
// dialog units. A child template becomes a control-parent child window; the menu bar is not
// part of it.
std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& tmpl, bool asChild);

}  // namespace qelvo::ui
