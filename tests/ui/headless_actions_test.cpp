// The user's actions on a headless dialog: clicks, typing, focus and keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/headless/headless_backend.h"
#include "ui/recording_events.h"
#include "ui/test_templates.h"

namespace qelvo::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingEvents;
using namespace testing;  // the template's ids

// Each test starts from a shown SmallWindow, and its log is cleared after Show, so the expected
// logs hold only what the test itself does.
class HeadlessActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = backend_.CreateDialog(SmallWindow(), events_);
    d().Show();
    events_.log.clear();
  }
  // The downcast relies on the headless backend creating HeadlessDialog objects, and it gives
  // access to the user actions Click, Type, Focus and the keys.
  HeadlessDialog& d() { return static_cast<HeadlessDialog&>(*window_); }

  HeadlessBackend backend_;
  RecordingEvents events_;
  std::unique_ptr<Dialog> window_;
};

TEST_F(HeadlessActionsTest, ACheckBoxTogglesBeforeItsOwnerHears) {
  std::vector<bool> markSeen;
  // The mark is read inside the click handler, and it is already toggled there: true after the
  // first click, false after the second.
  events_.onClicked = [&](int id) { markSeen.push_back(d().Checked(id)); };
  EXPECT_TRUE(d().Click(kCheckBox));
  EXPECT_TRUE(d().Click(kCheckBox));
  EXPECT_THAT(markSeen, ElementsAre(true, false));
  EXPECT_THAT(events_.log, ElementsAre("click 11", "click 11"));
}

TEST_F(HeadlessActionsTest, AClickedButtonTakesTheFocus) {
  EXPECT_TRUE(d().Click(kButton));
  EXPECT_EQ(d().FocusedControl(), kButton);
  // The button's taking of the focus is not logged; in these tests only the edit's focus (1011)
  // appears in the log.
  EXPECT_THAT(events_.log, ElementsAre("click 10"));
}

TEST_F(HeadlessActionsTest, ControlsOutOfReachIgnoreTheUser) {
  struct Case {
    const char* name;
    std::function<void(HeadlessDialog&)> prepare;
    int id;
  };
  const Case cases[] = {
      {"disabled button", [](HeadlessDialog& d) { d.SetEnabled(kButton, false); }, kButton},
      {"hidden button", [](HeadlessDialog& d) { d.SetControlVisible(kButton, false); }, kButton},
      {"disabled check box", [](HeadlessDialog& d) { d.SetEnabled(kCheckBox, false); }, kCheckBox},
      {"hidden dialog", [](HeadlessDialog& d) { d.Hide(); }, kCheckBox},
      {"a label", [](HeadlessDialog&) {}, kLabel},
      {"an edit", [](HeadlessDialog&) {}, kEdit},
      {"unknown id", [](HeadlessDialog&) {}, 4242},
  };
  // Each case gets its own backend and dialog, so what one prepare step disables or hides does not
  // carry into the next case.
  for (const auto& c : cases) {
    HeadlessBackend backend;
    RecordingEvents events;
    auto dialog = backend.CreateDialog(SmallWindow(), events);
    auto& d = static_cast<HeadlessDialog&>(*dialog);
    d.Show();
    c.prepare(d);
    events.log.clear();
    EXPECT_FALSE(d.Click(c.id)) << c.name;
    // A refused click must change no state either: the check box stays unmarked, even when the
    // click was aimed at another control.
    EXPECT_FALSE(d.Checked(kCheckBox)) << c.name;
    EXPECT_THAT(events.log, IsEmpty()) << c.name;
  }
}

TEST_F(HeadlessActionsTest, TypingFocusesTheEditAndReplacesItsText) {
  d().SetText(kEdit, u"12");
  // Type replaces the whole text rather than appending: "12" becomes "345" and then the odd text,
  // spaces included, while only the first call moves the focus.
  EXPECT_TRUE(d().Type(kEdit, u"345"));
  EXPECT_TRUE(d().Type(kEdit, u"  odd text ~ "));
  EXPECT_EQ(d().Text(kEdit), u"  odd text ~ ");
  EXPECT_THAT(events_.log, ElementsAre("focus 1011")) << "the focus entered once";
}

TEST_F(HeadlessActionsTest, TypingNeedsAnEditTheUserCanReach) {
  d().SetText(kEdit, u"12");
  d().SetEnabled(kEdit, false);
  EXPECT_FALSE(d().Type(kEdit, u"99"));
  // The hidden edit cannot be typed into, and a label takes no typing at all; the label keeps its
  // template text.
  EXPECT_FALSE(d().Type(kHiddenEdit, u"99"));
  EXPECT_FALSE(d().Type(kLabel, u"99"));
  EXPECT_EQ(d().Text(kEdit), u"12");
  EXPECT_EQ(d().Text(kLabel), u"标签");
  EXPECT_THAT(events_.log, IsEmpty());
}

TEST_F(HeadlessActionsTest, FocusEntersAnEditOnlyOnAChange) {
  EXPECT_TRUE(d().Focus(kEdit));
  EXPECT_TRUE(d().Focus(kEdit));
  EXPECT_TRUE(d().Focus(kButton));
  EXPECT_TRUE(d().Focus(kEdit));
  // The edit already has the focus, so this call changes nothing and logs nothing. The two lines
  // come from the two real entries into the edit.
  d().SetFocus(kEdit);
  EXPECT_THAT(events_.log, ElementsAre("focus 1011", "focus 1011"));
}

TEST_F(HeadlessActionsTest, DisabledAndHiddenControlsCannotTakeTheFocus) {
  d().SetEnabled(kEdit, false);
  EXPECT_FALSE(d().Focus(kEdit));
  // SetFocus on the disabled edit also leaves nothing focused, as the kNoId check below shows.
  d().SetFocus(kEdit);
  EXPECT_FALSE(d().Focus(kHiddenEdit));
  EXPECT_FALSE(d().Focus(kLabel));
  EXPECT_EQ(d().FocusedControl(), kNoId);
  EXPECT_THAT(events_.log, IsEmpty());
}

TEST_F(HeadlessActionsTest, FocusLeavesAControlThatIsDisabledOrHidden) {
  d().Focus(kEdit);
  // Disabling the focused edit drops the focus at once. That is why the later Focus enters it
  // again and logs a second line.
  d().SetEnabled(kEdit, false);
  EXPECT_EQ(d().FocusedControl(), kNoId);
  d().SetEnabled(kEdit, true);
  d().Focus(kEdit);
  d().Hide();
  d().Show();
  // Hiding the dialog dropped the focus as well, so focusing the edit after Show logs a third
  // entry.
  d().Focus(kEdit);
  EXPECT_THAT(events_.log,
              ElementsAre("focus 1011", "focus 1011", "hidden", "shown", "focus 1011"));
}

TEST_F(HeadlessActionsTest, TabFollowsTheTemplateOrderPastWhatCannotTakeTheFocus) {
  d().SetEnabled(kButton, false);
  std::vector<int> visited;
  // Four presses visit the three controls that can take the focus and then wrap around to the
  // first.
  for (int i = 0; i < 4; ++i) {
    d().PressTab();
    visited.push_back(d().FocusedControl());
  }
  // Check box, edit, (hidden edit, disabled button, line, tips skipped), default button, again.
  EXPECT_THAT(visited, ElementsAre(kCheckBox, kEdit, kDefaultButton, kCheckBox));
  EXPECT_THAT(events_.log, ElementsAre("focus 1011"));
}

TEST_F(HeadlessActionsTest, EnterClicksAFocusedButtonAndOtherwiseIsTheOkKey) {
  d().Focus(kButton);
  // Enter clicks a focused button. On the check box or the edit it becomes the dialog's OK key
  // instead, and the check box is not toggled.
  d().PressEnter();
  d().Focus(kCheckBox);
  d().PressEnter();
  d().Focus(kEdit);
  d().PressEnter();
  EXPECT_FALSE(d().Checked(kCheckBox)) << "Enter does not toggle a check box";
  EXPECT_THAT(events_.log, ElementsAre("click 10", "ok key", "focus 1011", "ok key"));
}

TEST_F(HeadlessActionsTest, SpaceClicksTheFocusedButtonOrCheckBox) {
  d().Focus(kCheckBox);
  EXPECT_TRUE(d().PressSpace());
  d().Focus(kEdit);
  // Space on the edit returns false and adds nothing to the log beyond the focus entry.
  EXPECT_FALSE(d().PressSpace());
  EXPECT_TRUE(d().Checked(kCheckBox));
  EXPECT_THAT(events_.log, ElementsAre("click 11", "focus 1011"));
}

TEST_F(HeadlessActionsTest, EscapeAndCloseGoToTheOwner) {
  EXPECT_TRUE(d().PressEscape());
  // Both only report to the owner. They return true while the dialog is shown and false once it is
  // hidden, and then nothing is logged.
  EXPECT_TRUE(d().RequestClose());
  EXPECT_TRUE(d().IsShown()) << "the owner decides whether to close";
  d().Hide();
  EXPECT_FALSE(d().RequestClose());
  EXPECT_FALSE(d().PressEscape());
  EXPECT_THAT(events_.log, ElementsAre("cancel key", "close", "hidden"));
}

TEST_F(HeadlessActionsTest, APageHasNoKeysOrCloseBoxOfItsOwn) {
  RecordingEvents pageEvents;
  // The page has the window as parent and is placed at kPagePlace. Enter on its edit and Escape
  // reach the window's events, not the page's own.
  auto pageDialog = backend_.CreateDialog(SmallPage(), pageEvents, window_.get(), kPagePlace);
  auto& page = static_cast<HeadlessDialog&>(*pageDialog);
  page.Show();
  page.Focus(kButton);
  page.PressEnter();
  page.Focus(kEdit);
  page.PressEnter();
  page.PressEscape();
  EXPECT_FALSE(page.RequestClose());
  // The page's log was not cleared after Show, so it starts with "shown".
  EXPECT_THAT(pageEvents.log, ElementsAre("shown", "click 10", "focus 1011"));
  EXPECT_THAT(events_.log, ElementsAre("ok key", "cancel key"));
}

TEST_F(HeadlessActionsTest, APageOfAHiddenWindowIsOutOfReach) {
  RecordingEvents pageEvents;
  auto pageDialog = backend_.CreateDialog(SmallPage(), pageEvents, window_.get(), kPagePlace);
  auto& page = static_cast<HeadlessDialog&>(*pageDialog);
  page.Show();
  d().Hide();
  EXPECT_TRUE(page.IsShown()) << "a page's own visibility stays";
  // Whether the page can be reached depends on its parent too: it stays shown but takes no click
  // until the window is shown again.
  EXPECT_FALSE(page.Reachable());
  EXPECT_FALSE(page.Click(kButton));
  d().Show();
  EXPECT_TRUE(page.Click(kButton));
  EXPECT_THAT(pageEvents.log, ElementsAre("shown", "click 10"));
}

// Items are enabled per command id. A disabled item refuses its shortcut as it refuses the mouse,
// and each accepted choice logs its command id.
TEST(HeadlessMenuTest, ChoosesEnabledItemsByMouseOrShortcut) {
  HeadlessBackend backend;
  RecordingEvents events;
  auto window = backend.CreateDialog(WindowWithMenu(), events);
  auto& d = static_cast<HeadlessDialog&>(*window);
  d.Show();
  events.log.clear();

  EXPECT_TRUE(d.MenuItemEnabled(kOpenCommand)) << "every item starts enabled";
  d.SetMenuItemEnabled(kSaveCommand, false);
  EXPECT_FALSE(d.MenuItemEnabled(kSaveCommand));
  EXPECT_TRUE(d.ChooseMenuItem(kOpenCommand));
  EXPECT_FALSE(d.ChooseMenuItem(kSaveCommand));
  EXPECT_TRUE(d.PressShortcut(Shortcut{'O'}));
  EXPECT_FALSE(d.PressShortcut(Shortcut{'S'})) << "the shortcut of a disabled item";
  EXPECT_FALSE(d.PressShortcut(Shortcut{'Q'})) << "no item has it";
  d.SetMenuItemEnabled(kSaveCommand, true);
  EXPECT_TRUE(d.PressShortcut(Shortcut{'S'}));
  EXPECT_TRUE(d.ChooseMenuItem(kAboutCommand));
  // Open chosen by the mouse and then by its shortcut logs the same command twice.
  EXPECT_THAT(events.log, ElementsAre("menu 40001", "menu 40001", "menu 40002", "menu 40021"));

  // Neither a separator nor an unknown id is an item; a hidden window takes no choice.
  EXPECT_FALSE(d.ChooseMenuItem(0));
  EXPECT_FALSE(d.MenuItemEnabled(4242));
  // Enabling an unknown id creates no item; it still reports disabled.
  d.SetMenuItemEnabled(4242, true);
  EXPECT_FALSE(d.MenuItemEnabled(4242));
  d.Hide();
  events.log.clear();
  EXPECT_FALSE(d.ChooseMenuItem(kOpenCommand));
  EXPECT_FALSE(d.PressShortcut(Shortcut{'O'}));
  EXPECT_THAT(events.log, IsEmpty());
}

}  // namespace
}  // namespace qelvo::ui
