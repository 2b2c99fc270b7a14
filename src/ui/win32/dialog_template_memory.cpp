/*
 * Serialises a DialogTemplate into the 16-bit words of a Win32 extended dialog template.
 * TemplateWriter appends words, with the low half of a double word first. BuildDialogTemplate
 * writes the header and font block, then one item per control through WriteItem, which takes each
 * item's window class and styles from ClassOf by control kind. FaceOf maps the template's font to
 * the typeface, weight and character set written in the font block.
 */
#include "ui/win32/dialog_template_memory.h"

#include <algorithm>

#include "ui/win32/windows_api.h"

namespace qelvo::ui {

namespace {

constexpr std::u16string_view kShellFace = u"MS Shell Dlg";
constexpr std::u16string_view kSystemFace = u"System";
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

// The predefined control classes, by their atoms.
constexpr std::uint16_t kButtonAtom = 0x0080;
constexpr std::uint16_t kEditAtom = 0x0081;
constexpr std::uint16_t kStaticAtom = 0x0082;

// A label this tall holds more than one line of text (the tips area, the status line).
constexpr int kWrappingLabelHeight = 16;

class TemplateWriter {
 public:
  void Word(std::uint16_t w) { words_.push_back(w); }
  void Dword(std::uint32_t d) {
    Word(static_cast<std::uint16_t>(d & 0xFFFF));
    Word(static_cast<std::uint16_t>(d >> 16));
  }
  // Written inline and null-terminated, as the template's text fields require.
  void Text(std::u16string_view text) {
    for (const char16_t c : text)
      Word(static_cast<std::uint16_t>(c));
    Word(0);
  }
  void Ordinal(std::uint16_t atom) {
    // 0xFFFF in place of a string tells the dialog manager that the next word is a predefined
    // class atom.
    Word(0xFFFF);
    Word(atom);
  }
  void AlignToDword() {
    // Every item must start on a 4-byte boundary; the vector starts aligned, so an even word count
    // is enough.
    if (words_.size() % 2 != 0)
      Word(0);
  }
  void SetWord(std::size_t at, std::uint16_t w) { words_[at] = w; }
  std::size_t Size() const { return words_.size(); }
  std::vector<std::uint16_t> Take() { return std::move(words_); }

 private:
  std::vector<std::uint16_t> words_;
};

bool HasGroupBox(const DialogTemplate& tmpl) {
  return std::any_of(tmpl.controls.begin(), tmpl.controls.end(),
                     [](const ControlTemplate& c) { return c.kind == ControlKind::GroupBox; });
}

DWORD DialogStyle(const DialogTemplate& tmpl, bool asChild) {
  // Children clipped spare the pages and the trend a flicker, but a group box is a transparent
  // child: the dialog must paint beneath it, or its inside shows whatever the screen held.
  const DWORD common = DS_SETFONT | (HasGroupBox(tmpl) ? 0 : WS_CLIPCHILDREN);
  const WindowStyle style = tmpl.style;
  if (asChild)
    return common | DS_CONTROL | WS_CHILD | WS_BORDER;
  // Only top-level windows can be resized, minimised and maximised; every other non-child template
  // becomes a fixed modal frame.
  if (style == WindowStyle::TopLevel)
    return common | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
           WS_MAXIMIZEBOX;
  return common | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

DWORD LabelStyle(const ControlTemplate& c) {
  DWORD style = c.align == TextAlign::Right ? SS_RIGHT : SS_LEFT;
  // Example: a left-aligned label 8 units tall loses word wrapping, so its text stays on one line;
  // at 16 or taller, or when right-aligned, it keeps wrapping.
  if (c.height < kWrappingLabelHeight && c.align == TextAlign::Left)
    style = SS_LEFTNOWORDWRAP;
  if (c.verticallyCentred)
    style |= SS_CENTERIMAGE;
  return style;
}

struct ItemClass {
  std::uint16_t atom = 0;  // 0: the trend control's own class
  DWORD style = 0;
  DWORD exStyle = 0;
  // False writes an empty title instead of the control's caption.
  bool captioned = true;
};

ItemClass ClassOf(const ControlTemplate& c) {
  switch (c.kind) {
    case ControlKind::PushButton:
      return {kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::DefaultPushButton:
      return {kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case ControlKind::CheckBox:
      return {kButtonAtom, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::Label:
      return {kStaticAtom, LabelStyle(c)};
    case ControlKind::Edit:
      return {kEditAtom, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
    case ControlKind::GroupBox:
      return {kButtonAtom, BS_GROUPBOX};
    case ControlKind::Picture:
      return {kStaticAtom, SS_BITMAP, 0, false};
    case ControlKind::EtchedLine:
      // Horizontal when at least as wide as tall, so a square line is horizontal.
      return {kStaticAtom, static_cast<DWORD>(c.width >= c.height ? SS_ETCHEDHORZ : SS_ETCHEDVERT),
              0, false};
    case ControlKind::Trend:
      return {0, 0, 0, false};
  }
  return {kStaticAtom};
}

void WriteItem(TemplateWriter& out, const ControlTemplate& c) {
  out.AlignToDword();
  const ItemClass cls = ClassOf(c);
  out.Dword(0);  // help id
  out.Dword(cls.exStyle);
  out.Dword(WS_CHILD | cls.style | (c.visible ? WS_VISIBLE : 0));
  out.Word(static_cast<std::uint16_t>(c.x));
  out.Word(static_cast<std::uint16_t>(c.y));
  out.Word(static_cast<std::uint16_t>(c.width));
  out.Word(static_cast<std::uint16_t>(c.height));
  // kNoId is written as 0xFFFF rather than as its own value.
  out.Dword(static_cast<std::uint32_t>(c.id == kNoId ? 0xFFFF : c.id));
  if (cls.atom != 0)
    out.Ordinal(cls.atom);
  else
    out.Text(kTrendClassName);
  out.Text(cls.captioned ? std::u16string_view(c.caption) : std::u16string_view());
  out.Word(0);  // no creation data
}

}  // namespace

DialogFace FaceOf(const FontSpec& font) {
  if (font.bold)
    return {kSystemFace, kBoldWeight, GB2312_CHARSET};
  return {kShellFace, kNormalWeight, DEFAULT_CHARSET};
}

std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& tmpl, bool asChild) {
  TemplateWriter out;
  out.Word(1);       // version
  out.Word(0xFFFF);  // the extended template's signature
  out.Dword(0);      // help id
  out.Dword(asChild ? WS_EX_CONTROLPARENT : 0);
  out.Dword(DialogStyle(tmpl, asChild));
  // The item count is a 16-bit field and must equal the number of items written below.
  out.Word(static_cast<std::uint16_t>(tmpl.controls.size()));
  out.Word(0);
  out.Word(0);
  out.Word(static_cast<std::uint16_t>(tmpl.width));
  out.Word(static_cast<std::uint16_t>(tmpl.height));
  out.Word(0);  // no menu: the menu bar is made apart
  out.Word(0);  // the dialog class
  // A child has no title bar, so its caption is left empty.
  out.Text(asChild ? std::u16string_view() : std::u16string_view(tmpl.caption));
  const DialogFace face = FaceOf(tmpl.font);
  // DS_SETFONT in the style makes the dialog manager read this font block: point size, weight,
  // then the italic and charset bytes, then the typeface.
  out.Word(static_cast<std::uint16_t>(tmpl.font.points));
  out.Word(static_cast<std::uint16_t>(face.weight));
  // Italic is the low byte and the charset the high byte of one word, so GB2312_CHARSET ends up in
  // the upper eight bits.
  out.Word(static_cast<std::uint16_t>(face.charset << 8));  // not italic, then the charset
  out.Text(face.name);
  for (const ControlTemplate& c : tmpl.controls)
    WriteItem(out, c);
  return out.Take();
}

}  // namespace qelvo::ui
