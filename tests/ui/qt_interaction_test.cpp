// Qt dialogs turn the user's keys, clicks and focus, and their own showing, into notifications.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <thread>

#include "ui/qt_fixture.h"

namespace qelvo::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace testing;

using QtInteractionTest = QtDialogTest;

// A Show or Hide that does not change the state tells nothing. So the first Hide of a never-shown
// dialog, the second Show and the second Hide are all silent, leaving one "shown" and one
// "hidden".
TEST_F(QtInteractionTest, TellsShowAndHideOnlyOnAChange) {
  auto& d = Make(SmallWindow(), events_);
  d.Hide();
  d.Show();
  d.Show();
  EXPECT_TRUE(d.IsShown());
  d.Hide();
  d.Hide();
  EXPECT_THAT(events_.log, ElementsAre("shown", "hidden"));
}

TEST_F(QtInteractionTest, APageIsToldAtOnceEvenInsideAHiddenWindow) {
  auto& window = Make(SmallWindow(), events_);
  // The page is created as a child of the window and placed at kPagePlace, with its own event
  // recorder.
  auto& page = Make(SmallPage(), pageEvents_, &window, kPagePlace);
  page.Show();  // as the main window shows its first page before it is itself shown
  window.Show();
  // Hiding the window neither notifies the page nor clears the page's own shown state; only
  // page.Hide below tells "hidden".
  window.Hide();
  EXPECT_TRUE(page.IsShown()) << "a page's own visibility stays with its window's";
  page.Hide();
  EXPECT_THAT(pageEvents_.log, ElementsAre("shown", "hidden"));
}

TEST_F(QtInteractionTest, DestroyingShownDialogsTellsTheirHideFirst) {
  RecordingEvents pageEvents;
  auto window = backend_.CreateDialog(SmallWindow(), events_);
  auto page = backend_.CreateDialog(SmallPage(), pageEvents, window.get(), kPagePlace);
  window->Show();
  page->Show();
  // The hook is set after both dialogs are shown, so it runs only for the hide during teardown. It
  // reads the page's button text while the window is being destroyed: "Page button" has 11
  // characters, giving 11 dots.
  pageEvents.onShown = [&, p = page.get()](bool) {
    pageEvents.log.push_back("reads " + std::string(p->Text(kButton).size(), '.'));
  };
  // Destroying the window hides the shown page as well as itself, so both recorders get "hidden".
  window.reset();
  EXPECT_THAT(pageEvents.log, ElementsAre("shown", "hidden", "reads ..........."));
  EXPECT_THAT(events_.log, ElementsAre("shown", "hidden"));
  // Once its window is gone the page no longer has a widget.
  EXPECT_EQ(static_cast<QtDialog*>(page.get())->Widget(), nullptr);
  page->Show();  // a page whose window is gone does nothing
  page.reset();
  // Neither the Show on the orphaned page nor destroying it adds a second "hidden"; the log stays
  // at three entries.
  EXPECT_EQ(pageEvents.log.size(), 3u);
}

TEST_F(QtInteractionTest, ClicksReachTheOwnerThroughAGroupBox) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  std::vector<bool> markSeen;
  // The hook reads the check state while the click is being told, so it sees whether the toggle
  // has already happened.
  events_.onClicked = [&](int id) { markSeen.push_back(d.Checked(id)); };
  auto* box = qobject_cast<QCheckBox*>(d.ControlWidget(kCheckBox));
  // The check box lies inside the group box's rectangle, which comes first in the template.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  QTest::mouseClick(d.ControlWidget(kButton), Qt::LeftButton);
  // The check box is already checked when its owner hears the click; the push button reports
  // unchecked.
  EXPECT_THAT(markSeen, ElementsAre(true, false));
  // Ids 11 and 10 are kCheckBox and kButton, in click order.
  EXPECT_THAT(events_.log, ElementsAre("shown", "click 11", "click 10"));
}

TEST_F(QtInteractionTest, ADisabledButtonIgnoresClicks) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  d.SetEnabled(kButton, false);
  // A click on the disabled button produces no notification.
  QTest::mouseClick(d.ControlWidget(kButton), Qt::LeftButton);
  EXPECT_THAT(events_.log, ElementsAre("shown"));
}

TEST_F(QtInteractionTest, FocusEnteringAnEditIsTold) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  // Only focus entering an edit is told: 1011 is kEdit. Moving to the button tells nothing.
  d.SetFocus(kEdit);
  d.SetFocus(kButton);
  // A mouse click back into the edit tells the focus a second time.
  QTest::mouseClick(d.ControlWidget(kEdit), Qt::LeftButton);
  EXPECT_THAT(events_.log, ElementsAre("shown", "focus 1011", "focus 1011"));
}

TEST_F(QtInteractionTest, TabFollowsTheTemplateOrder) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  // The disabled button has to be skipped by Tab.
  d.SetEnabled(kButton, false);
  d.SetFocus(kCheckBox);
  std::vector<QWidget*> visited;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  // From the check box, Tab skips the label, the hidden edit and the disabled button, lands on the
  // default button, then wraps past the group box back to the check box.
  EXPECT_THAT(visited, ElementsAre(d.ControlWidget(kEdit), d.ControlWidget(kDefaultButton),
                                   d.ControlWidget(kCheckBox)));
  // Focus entered the edit once, so there is one focus entry; focusing the check box tells
  // nothing.
  EXPECT_THAT(events_.log, ElementsAre("shown", "focus 1011"));
}

TEST_F(QtInteractionTest, EnterAndSpaceOnAFocusedButtonClickIt) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  d.SetFocus(kButton);
  QTest::keyClick(d.ControlWidget(kButton), Qt::Key_Return);
  // Keypad Enter is sent with KeypadModifier, as the keypad key arrives.
  QTest::keyClick(d.ControlWidget(kButton), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(d.ControlWidget(kButton), Qt::Key_Space);
  // Return, keypad Enter and Space each click the focused button exactly once.
  EXPECT_THAT(events_.log, ElementsAre("shown", "click 10", "click 10", "click 10"));
}

TEST_F(QtInteractionTest, EnterElsewhereIsTheOkKeyAndEscTheCancelKey) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  d.SetFocus(kEdit);
  QTest::keyClick(d.ControlWidget(kEdit), Qt::Key_Return);
  QTest::keyClick(d.ControlWidget(kEdit), Qt::Key_Escape);
  d.SetFocus(kCheckBox);
  // Return on a check box is the ok key too, and it does not toggle the box.
  QTest::keyClick(d.ControlWidget(kCheckBox), Qt::Key_Return);
  EXPECT_TRUE(d.IsShown()) << "neither key closes the window by itself";
  EXPECT_FALSE(d.Checked(kCheckBox));
  EXPECT_THAT(events_.log, ElementsAre("shown", "focus 1011", "ok key", "cancel key", "ok key"));
}

// Enter presses a button only while the user has put the focus on it: a window opens with
// no control focused and no button drawn as the default, whatever comes first in its tab
// order and whether its template has a default button or not.
TEST_F(QtInteractionTest, AWindowOpensWithNoControlFocused) {
  // Each template is paired with the control Tab should reach first. ButtonFirstPopup starts with
  // its button. In SmallWindow the group box comes first but is skipped, leaving the check box.
  const struct {
    DialogTemplate tmpl;
    int firstInTabOrder;
  } cases[] = {{ButtonFirstPopup(), kButton}, {SmallWindow(WindowStyle::Popup), kCheckBox}};
  for (const auto& c : cases) {
    // The caption is copied unit by unit into a std::string for the trace, which reads correctly
    // only for ASCII captions like these.
    SCOPED_TRACE(std::string(c.tmpl.caption.begin(), c.tmpl.caption.end()));
    RecordingEvents events;
    const auto dialog = backend_.CreateDialog(c.tmpl, events);
    auto& d = static_cast<QtDialog&>(*dialog);
    ShowActive(d);

    // After opening, the focus rests on the window widget itself, not on any control.
    EXPECT_EQ(QApplication::focusWidget(), d.Widget());
    auto* button = qobject_cast<QPushButton*>(d.ControlWidget(kButton));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isDefault());
    // Keys go to the QWindow so they reach the window rather than a chosen control.
    QWindow* keys = d.Widget()->windowHandle();
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::keyClick(keys, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_THAT(events.log, ElementsAre("shown", "ok key", "ok key", "cancel key"));

    // Tab leads into the controls, and a button the user moved to takes Enter.
    events.log.clear();
    QTest::keyClick(keys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.ControlWidget(c.firstInTabOrder));
    d.SetFocus(kButton);
    // With the button now focused, Return clicks it instead of giving the ok key.
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_THAT(events.log, ElementsAre("click 10"));
    EXPECT_FALSE(button->isDefault()) << "the focus does not make a button the default";
  }
}

TEST_F(QtInteractionTest, APagesKeysGoToItsWindow) {
  auto& window = Make(SmallWindow(), events_);
  auto& page = Make(SmallPage(), pageEvents_, &window, kPagePlace);
  // The page is shown before the window, as the main window does with its first page.
  page.Show();
  ShowActive(window);
  page.SetFocus(kEdit);
  // Escape and Return in the page's edit are told to the window's owner; the page's log gets only
  // its focus entry.
  QTest::keyClick(page.ControlWidget(kEdit), Qt::Key_Escape);
  QTest::keyClick(page.ControlWidget(kEdit), Qt::Key_Return);
  EXPECT_THAT(pageEvents_.log, ElementsAre("shown", "focus 1011"));
  EXPECT_THAT(events_.log, ElementsAre("shown", "cancel key", "ok key"));
}

TEST_F(QtInteractionTest, TheCloseBoxAsksTheOwner) {
  auto& d = Make(SmallWindow(), events_);
  ShowActive(d);
  // close() returning false means the close was refused: the owner is told "close" and the window
  // stays shown.
  EXPECT_FALSE(d.Widget()->close());
  EXPECT_TRUE(d.IsShown());
  EXPECT_THAT(events_.log, ElementsAre("shown", "close"));
}

TEST_F(QtInteractionTest, EndedDuringInitAModalDialogNeverShows) {
  auto& d = Make(SmallWindow(), events_);
  bool visibleAtInit = true;
  // onInit runs before the window is visible. Ending the modal run there makes RunModal return
  // without the window ever showing, so neither "shown" nor "hidden" is logged.
  events_.onInit = [&] {
    visibleAtInit = d.Widget()->isVisible();
    d.EndModal(kResultCancel);
  };
  bool everVisible = false;
  events_.onShown = [&](bool) { everVisible = true; };
  EXPECT_EQ(d.RunModal(), kResultCancel);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_FALSE(everVisible);
  EXPECT_THAT(events_.log, ElementsAre("init"));
}

TEST_F(QtInteractionTest, AModalDialogRunsUntilEndModal) {
  auto& d = Make(SmallWindow(), events_);
  bool visibleAtInit = true;
  events_.onInit = [&] {
    visibleAtInit = d.IsShown();
    d.SetText(kEdit, u"set in init");
  };
  events_.onClicked = [&](int id) {
    if (id == kButton)
      d.EndModal(kResultOk);
  };
  // A zero-delay timer fires once the modal loop is running. It checks that the dialog is the
  // active modal widget, then clicks the button, whose handler ends the run with kResultOk.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), d.Widget());
    qobject_cast<QAbstractButton*>(d.ControlWidget(kButton))->click();
  });
  EXPECT_EQ(d.RunModal(), kResultOk);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_FALSE(d.IsShown());
  // Text set during init is still there after the show and hide.
  EXPECT_EQ(d.Text(kEdit), u"set in init");
  EXPECT_THAT(events_.log, ElementsAre("init", "shown", "click 10", "hidden"));
}

TEST_F(QtInteractionTest, DestroyedWhileRunningTheModalRunEndsSafely) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  // The timer destroys the dialog from inside its own modal run; RunModal must still return, with
  // kResultCancel.
  QTimer::singleShot(0, [&] { dialog.reset(); });
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  // The unique_ptr itself was reset by the timer.
  EXPECT_EQ(dialog, nullptr);
  EXPECT_THAT(events_.log, ElementsAre("init", "shown", "hidden"));
}

TEST_F(QtInteractionTest, APostedTaskRunsLaterOnTheUserInterfaceThread) {
  std::atomic<QThread*> ranOn{nullptr};
  // Post is called from a thread other than the user interface thread.
  std::thread worker([&] { backend_.Post([&] { ranOn = QThread::currentThread(); }); });
  worker.join();  // Post returned without the task having run
  EXPECT_EQ(ranOn.load(), nullptr);
  // qWaitFor processes events for up to 5000 ms, which is what lets the posted task run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn.load() != nullptr; }, 5000));
  // The task ran on the application's thread, not on the worker.
  EXPECT_EQ(ranOn.load(), QApplication::instance()->thread());
}

}  // namespace
}  // namespace qelvo::ui
