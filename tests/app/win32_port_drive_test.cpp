// qelvo-user-app.exe on a COM port of the wine prefix, against controllers served on the Linux
// side by win32_port_drive_test.py, which runs each case with the port and a folder the two
// share in the environment. The folder carries the handovers between the two sides: a file
// appears when one side has seen what the other waits for.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

#include "app/main_window_controls.h"
#include "app/win32_app_driver.h"
#include "text/messages.h"
#include "ui/item_slots.h"

namespace qelvo::app {
namespace {

using namespace driver;
using text::MessageId;
using text::MessageText;

constexpr wchar_t kPortVariable[] = L"QELVO_DRIVE_PORT";
constexpr wchar_t kFolderVariable[] = L"QELVO_DRIVE_FOLDER";
// The handovers of the vanishing port: the driver saw message 152, the controller is back.
constexpr wchar_t kRetryAskedFile[] = L"retry-asked";
constexpr wchar_t kPortBackFile[] = L"port-back";
// A setting of the Vehicle page with a range around its simulated value (42, 18..60).
constexpr wchar_t kTypedSetting[] = L"Low Volt";

std::wstring Environment(const wchar_t* name) {
  std::array<wchar_t, MAX_PATH> value{};
  const DWORD size = GetEnvironmentVariableW(name, value.data(), value.size());
  return size > 0 && size < value.size() ? std::wstring(value.data(), size) : std::wstring();
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// How the driver works the window: by messages to its controls, or as a person does, with
// the mouse and the keyboard.
class Hand {
 public:
  virtual ~Hand() = default;
  // False when the button could not be reached.
  virtual bool Press(HWND button) = 0;
  // Replaces the edit's text; false when the edit could not be reached.
  virtual bool Type(HWND edit, const std::wstring& text) = 0;
};

class MessageHand final : public Hand {
 public:
  bool Press(HWND button) override {
    // Posted: a press that opens a modal box would not return until the box closed.
    return button != nullptr && PostMessageW(button, BM_CLICK, 0, 0) != FALSE;
  }
  bool Type(HWND edit, const std::wstring& text) override {
    return edit != nullptr &&
           SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != FALSE;
  }
};

// Real input: the mouse moved to a control's centre and clicked, keys pressed and released.
class PersonHand final : public Hand {
 public:
  explicit PersonHand(const AppProcess& app) : app_(app) {}

  bool Press(HWND button) override { return ClickAtCentre(button); }

  bool Type(HWND edit, const std::wstring& text) override {
    if (!ClickAtCentre(edit) || !app_.Until([&] { return FocusOfApp() == edit; }))
      return false;
    // To the end of the text and back over it, as a person clears a field.
    Key(VK_END);
    for (std::size_t i = TextOf(edit).size(); i > 0; --i)
      Key(VK_BACK);
    for (wchar_t c : text)
      Key(static_cast<WORD>(VkKeyScanW(c) & 0xFF));
    return app_.Until([&] { return TextOf(edit) == text; });
  }

 private:
  static constexpr int kAbsoluteRange = 65535;

  HWND FocusOfApp() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(app_.uiThread(), &info) ? info.hwndFocus : nullptr;
  }

  // A control is clicked at its centre once it is what lies there on the screen: a box that
  // is closing may still cover it.
  bool ClickAtCentre(HWND control) const {
    if (control == nullptr)
      return false;
    const RECT rect = ScreenRect(control);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (!app_.Until([&] { return WindowFromPoint(centre) == control; }))
      return false;
    std::array<INPUT, 3> inputs{};
    for (INPUT& input : inputs) {
      input.type = INPUT_MOUSE;
      input.mi.dx = centre.x * kAbsoluteRange / (GetSystemMetrics(SM_CXSCREEN) - 1);
      input.mi.dy = centre.y * kAbsoluteRange / (GetSystemMetrics(SM_CYSCREEN) - 1);
      input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    return SendInput(inputs.size(), inputs.data(), sizeof(INPUT)) == inputs.size();
  }

  static void Key(WORD virtualKey) {
    std::array<INPUT, 2> inputs{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = virtualKey;
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(inputs.size(), inputs.data(), sizeof(INPUT));
  }

  const AppProcess& app_;
};

class PortDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = Environment(kPortVariable);
    folder_ = Environment(kFolderVariable);
    if (port_.empty() || folder_.empty())
      GTEST_SKIP() << "run by win32_port_drive_test.py, which serves the controller";
    app_.emplace(L"--port " + port_);
    ASSERT_TRUE(app_->started());
  }

  AppProcess& app() { return *app_; }

  // The motor warning answered Yes, then the first read told in green over the Vehicle page.
  HWND StartAndRead(Hand& hand) {
    const HWND warning = app().WaitForWindow(
        [](HWND w) { return IsMessageBoxSaying(w, MessageText(MessageId::kMotorWarning)); });
    EXPECT_NE(warning, nullptr) << "the motor warning";
    if (warning == nullptr || GetDlgItem(warning, IDNO) == nullptr)
      return nullptr;
    EXPECT_TRUE(hand.Press(GetDlgItem(warning, IDYES)));
    const HWND main = app().WaitForWindow(IsMainWindow);
    if (main == nullptr)
      return nullptr;
    EXPECT_TRUE(app().Until([&] { return ReadSucceeded(main); }));
    EXPECT_TRUE(app().Until([&] { return ShowsColour(Status(main), ui::kSuccessGreen); }));
    EXPECT_TRUE(app().Until([&] { return PageOverPageArea(main) != nullptr; }));
    return main;
  }

  static HWND Status(HWND main) { return GetDlgItem(main, kStatusLineId); }

  static bool ReadSucceeded(HWND main) {
    return TextOf(Status(main)) == Wide(text::StatusText(text::Status::kReadSuccess));
  }

  // The edit of the setting whose label starts with `name`, on the page shown.
  static HWND EditOf(HWND main, const std::wstring& name) {
    const HWND page = PageOverPageArea(main);
    for (int slot = 0; page != nullptr && slot < ui::kGridSlotCount; ++slot) {
      const HWND label = GetDlgItem(page, ui::SlotLabelId(slot));
      if (label != nullptr && TextOf(label).starts_with(name))
        return GetDlgItem(page, ui::SlotEditId(slot));
    }
    return nullptr;
  }

  // The box saying `id`, once it is there.
  HWND Box(MessageId id) {
    return app().WaitForWindow([id](HWND w) { return IsMessageBoxSaying(w, MessageText(id)); });
  }

  // "Written to success." answered OK; the status line says so before the box comes.
  void ToldWritten(Hand& hand, HWND main) {
    const HWND written = Box(MessageId::kWriteSuccess);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(GetDlgItem(written, IDCANCEL), nullptr);
    EXPECT_EQ(TextOf(Status(main)), Wide(text::StatusText(text::Status::kWriteSuccess)));
    ASSERT_TRUE(hand.Press(GetDlgItem(written, IDOK)));
    EXPECT_TRUE(app().Until([&] { return !IsWindow(written); }));
  }

  void Quit(Hand& hand, HWND main) {
    ASSERT_TRUE(hand.Press(GetDlgItem(main, kQuitButtonId)));
    DWORD exitCode = 1;
    ASSERT_TRUE(app().Ended(exitCode));
    EXPECT_EQ(exitCode, 0u);
  }

  std::wstring InFolder(const wchar_t* name) const { return folder_ + L"\\" + name; }

  std::wstring port_;
  std::wstring folder_;
  std::optional<AppProcess> app_;
};

// Against the Linux simulated controller: a value typed and written (the script then finds it
// in the simulator), and the close question cancelled, which brings the page back.
TEST_F(PortDrive, WritesATypedValueAndCancelledCloseKeepsThePage) {
  MessageHand hand;
  const HWND main = StartAndRead(hand);
  ASSERT_NE(main, nullptr);
  const HWND edit = EditOf(main, kTypedSetting);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(hand.Type(edit, L"45"));
  ASSERT_TRUE(hand.Press(GetDlgItem(main, kWriteButtonId)));
  ToldWritten(hand, main);

  const HWND page = PageOverPageArea(main);
  PostMessageW(main, WM_CLOSE, 0, 0);
  const HWND question = Box(MessageId::kConfirmExit);
  ASSERT_NE(question, nullptr);
  ASSERT_NE(GetDlgItem(question, IDOK), nullptr);
  ASSERT_TRUE(hand.Press(GetDlgItem(question, IDCANCEL)));
  EXPECT_TRUE(app().Until([&] {
    return app().FindWindow([](HWND w) { return IsMessageBox(w); }) == nullptr &&
           PageOverPageArea(main) == page;
  }));
  EXPECT_TRUE(app().running());
  Quit(hand, main);
}

// The port vanishes mid-write: message 152, and once the controller is back, Retry writes.
TEST_F(PortDrive, RetryAfterThePortVanishedMidWriteCompletesTheWrite) {
  MessageHand hand;
  const HWND main = StartAndRead(hand);
  ASSERT_NE(main, nullptr);
  const HWND edit = EditOf(main, kTypedSetting);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(hand.Type(edit, L"46"));
  ASSERT_TRUE(hand.Press(GetDlgItem(main, kWriteButtonId)));

  const HWND failed = Box(MessageId::kWriteError);
  ASSERT_NE(failed, nullptr);
  ASSERT_NE(GetDlgItem(failed, IDCANCEL), nullptr);
  const HANDLE asked = CreateFileW(InFolder(kRetryAskedFile).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(asked, INVALID_HANDLE_VALUE);
  CloseHandle(asked);
  ASSERT_TRUE(app().Until([&] { return Exists(InFolder(kPortBackFile)); }));
  ASSERT_TRUE(hand.Press(GetDlgItem(failed, IDRETRY)));
  ToldWritten(hand, main);
  Quit(hand, main);
}

// A person's run against a controller that is not the project's own, by mouse and keyboard:
// every page, a read, a value typed and written, Quit.
TEST_F(PortDrive, PersonReadsSwitchesEveryPageWritesAndQuits) {
  PersonHand hand(app());
  const HWND main = StartAndRead(hand);
  ASSERT_NE(main, nullptr);

  const HWND vehiclePage = PageOverPageArea(main);
  std::set<HWND> pagesSeen{vehiclePage};
  for (int page = kControlPage; page <= kPageCount; ++page) {
    ASSERT_TRUE(hand.Press(GetDlgItem(main, PageButtonId(page)))) << page;
    const bool monitor = page == kMonitorPage;
    EXPECT_TRUE(app().Until([&] {
      const HWND shown = PageOverPageArea(main);
      return shown != nullptr && !pagesSeen.contains(shown) &&
             (IsWindowEnabled(GetDlgItem(main, kReadButtonId)) != FALSE) != monitor &&
             (IsWindowEnabled(GetDlgItem(main, kWriteButtonId)) != FALSE) != monitor;
    })) << page;
    pagesSeen.insert(PageOverPageArea(main));
  }

  // A read from the last page ends on the Vehicle page.
  ASSERT_TRUE(hand.Press(GetDlgItem(main, kReadButtonId)));
  EXPECT_TRUE(
      app().Until([&] { return PageOverPageArea(main) == vehiclePage && ReadSucceeded(main); }));
  HWND edit = EditOf(main, kTypedSetting);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(hand.Type(edit, L"47"));
  ASSERT_TRUE(hand.Press(GetDlgItem(main, kWriteButtonId)));
  ToldWritten(hand, main);
  Quit(hand, main);
}

}  // namespace
}  // namespace qelvo::app
