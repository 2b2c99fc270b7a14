// A window's menu bar: its texts and shortcuts, the room it takes above the controls, and the
// items chosen with the mouse or the keyboard reaching the owner unless disabled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "ui/qt_fixture.h"

namespace qelvo::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace testing;

using QtMenuTest = QtDialogTest;

// Lists each action's text, with separators shown as "--", so whole menus compare as one list.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
  return texts;
}

TEST_F(QtMenuTest, CarriesTheTemplatesMenusAndShortcuts) {
  auto& d = Make(WindowWithMenu(), events_);
  QMenuBar* bar = d.MenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isNativeMenuBar()) << "the bar stays in the window";
  EXPECT_EQ(Texts(bar->actions()), QStringList({"File", "Help"}));
  // The first bar action's submenu is the File menu.
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  // An '&' is shown as it stands, not taken for a mnemonic.
  EXPECT_EQ(Texts(file->actions()), QStringList({"Open...", "Save && Keep", "--", "Quit"}));
  EXPECT_EQ(d.MenuAction(kOpenCommand)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(d.MenuAction(kSaveCommand)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  // Quit has no Shortcut in the template, so its sequence is empty.
  EXPECT_TRUE(d.MenuAction(kQuitCommand)->shortcut().isEmpty());
  // A template without a menu bar gets no bar at all.
  EXPECT_EQ(Make(SmallWindow(), events_).MenuBar(), nullptr);
}

TEST_F(QtMenuTest, ControlsKeepTheirPlacesBelowTheBarAndTheWindowGrowsByIt) {
  for (const WindowStyle style : {WindowStyle::TopLevel, WindowStyle::Popup}) {
    const DialogTemplate tmpl = WindowWithMenu(style);
    auto& d = Make(tmpl, events_);
    // The bar's height is only known after the window is built, so expectations are derived from
    // it.
    const int barHeight = d.MenuBar()->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(d.ClientOrigin(), QPoint(0, barHeight));
    // This is the template's client rectangle in pixels as the fixture works it out; the window
    // adds exactly the bar's height below it.
    const QRect client = ExpectedPixels(tmpl.font, {0, 0, tmpl.width, tmpl.height});
    EXPECT_EQ(d.Widget()->size(), client.size() + QSize(0, barHeight));
    EXPECT_EQ(d.MenuBar()->geometry(), QRect(0, 0, client.width(), barHeight));
    for (const auto& c : tmpl.controls) {
      // Controls with kNoId, like the etched line, cannot be looked up by id, so they are skipped.
      if (c.id == kNoId)
        continue;
      EXPECT_EQ(d.ControlWidget(c.id)->geometry(),
                ExpectedPixels(tmpl.font, {c.x, c.y, c.width, c.height}).translated(0, barHeight))
          << c.id;
    }
  }
}

TEST_F(QtMenuTest, EnabledStatesFollowTheOwner) {
  auto& d = Make(WindowWithMenu(), events_);
  EXPECT_TRUE(d.MenuItemEnabled(kSaveCommand)) << "every item starts enabled";
  d.SetMenuItemEnabled(kSaveCommand, false);
  EXPECT_FALSE(d.MenuItemEnabled(kSaveCommand));
  EXPECT_FALSE(d.MenuAction(kSaveCommand)->isEnabled());
  d.SetMenuItemEnabled(kSaveCommand, true);
  EXPECT_TRUE(d.MenuAction(kSaveCommand)->isEnabled());
  // An id that is not in the menu reports disabled.
  EXPECT_FALSE(d.MenuItemEnabled(4242));
}

TEST_F(QtMenuTest, ShortcutsChooseEnabledItemsFromAnywhereInTheWindow) {
  auto& d = Make(WindowWithMenu(), events_);
  ShowActive(d);
  // The log is cleared so only notifications after showing are compared.
  events_.log.clear();
  d.SetFocus(kEdit);
  // Ctrl+O pressed while the edit has focus still chooses Open.
  QTest::keyClick(d.ControlWidget(kEdit), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(d.Widget(), Qt::Key_S, Qt::ControlModifier);
  d.SetMenuItemEnabled(kSaveCommand, false);
  // With Save disabled, this Ctrl+S tells nothing, so 40002 appears once.
  QTest::keyClick(d.Widget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_THAT(events_.log, ElementsAre("focus 1011", "menu 40001", "menu 40002"));
}

TEST_F(QtMenuTest, AClickOnAnItemOfAnOpenMenuChoosesIt) {
  auto& d = Make(WindowWithMenu(), events_);
  ShowActive(d);
  events_.log.clear();
  QMenuBar* bar = d.MenuBar();
  QMenu* file = bar->actions()[0]->menu();
  // Clicking the centre of the File title opens its menu; the wait lasts until the menu is
  // visible.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
  d.SetMenuItemEnabled(kSaveCommand, false);
  // Save is disabled while the menu is already open.
  QTest::mouseClick(file, Qt::LeftButton, {},
                    file->actionGeometry(d.MenuAction(kSaveCommand)).center());
  EXPECT_TRUE(file->isVisible()) << "a disabled item leaves the menu open";
  QTest::mouseClick(file, Qt::LeftButton, {},
                    file->actionGeometry(d.MenuAction(kOpenCommand)).center());
  // Choosing the enabled Open closes the menu and is the only item told.
  EXPECT_FALSE(file->isVisible());
  EXPECT_THAT(events_.log, ElementsAre("menu 40001"));
}

TEST_F(QtMenuTest, AnItemChosenAfterItsWindowWasDestroyedReachesNobody) {
  RecordingEvents events;
  auto window = backend_.CreateDialog(WindowWithMenu(), events);
  // QPointer becomes null if the QAction is deleted along with the window, so the trigger below is
  // guarded.
  QPointer<QAction> open = static_cast<QtDialog&>(*window).MenuAction(kOpenCommand);
  window.reset();
  if (open)
    open->trigger();
  // Whether or not the action outlived its window, triggering it reaches no owner.
  EXPECT_THAT(events.log, IsEmpty());
}

}  // namespace
}  // namespace qelvo::ui
