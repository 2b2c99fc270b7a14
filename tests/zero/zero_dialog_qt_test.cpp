// The zero-point dialog opened from the Vehicle page on Qt's offscreen platform: the keys a
// user presses right after it opens end it, and press none of its buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

#include "pages/page_controls.h"
#include "pages/param_row.h"
#include "pages/vehicle_page.h"
#include "support/scripted_stream.h"
#include "ui/item_slots.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialog.h"
#include "ui/test_templates.h"
#include "zero/zero_dialog.h"

namespace qelvo::test_zero {
namespace {

using ui::SlotEditId;

constexpr int kSpeedAddress = 30;
constexpr std::uint8_t kSpeedInImage = 10;
// Long enough for any machine; only a dialog the keys failed to end waits for it.
constexpr int kGiveUpMilliseconds = 10000;

// The Vehicle page in a main window, its ReadZero button running the real dialog over a
// scripted line that never answers.
class ZeroDialogOnQtTest : public ::testing::Test {
 protected:
  ZeroDialogOnQtTest() {
    for (int row = 0; row < 16; ++row)
      tables_->params[row] = test_pages::Row(20 + row / 8, 0, row % 8, u"uo").Show(0);
    tables_->params[16] = test_pages::Row(kSpeedAddress, 1, 0, u"uo").Name(u"Speed");
    tables_->params[17] = test_pages::Row(128, 1, 0, u"uo").Name(u"Ctl");
    tables_->paramCount = 18;
    tables_->controlStart = tables_->motorStart = tables_->comStart = 17;
    image_[kSpeedAddress] = kSpeedInImage;
    link_.port = &stream_;

    window_ = backend_.CreateDialog(windowTemplate_, windowEvents_);
    page_ = std::make_unique<pages::CVehicleDlg>(
        pages::PageContext{backend_, *tables_, image_, imageValid_}, [this] {
          zero::CReadZeroADdlg dialog(backend_, link_, image_, kept_);
          return dialog.DoModal();
        });
    page_->CreateWindow(backend_, *window_, ui::testing::kPageArea);
    window_->Show();
    page_->Show();
  }

  ~ZeroDialogOnQtTest() override {
    page_.reset();
    window_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Clicks ReadZero; once the dialog has the keyboard, notes where the focus is and presses
  // `key` in it.
  void OpenAndPress(Qt::Key key) {
    QTimer::singleShot(0, [this, key] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      windowHadFocus_ = QApplication::focusWidget() == dialog;
      for (QWidget* control : dialog->findChildren<QWidget*>())
        if (control->hasFocus())
          focusedControls_.push_back(control);
      QTest::keyClick(dialog->windowHandle(), key);
    });
    // A dialog the key did not end is closed, so that the test fails instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget())
        dialog->close();
    });
    giveUp.start(kGiveUpMilliseconds);
    auto* readZero = qobject_cast<QAbstractButton*>(Page().ControlWidget(pages::kReadZeroButtonId));
    ASSERT_NE(readZero, nullptr);
    readZero->click();
  }

  ui::QtDialog& Page() { return static_cast<ui::QtDialog&>(*page_->window()); }

  ui::QtBackend backend_;
  std::unique_ptr<catalogue::DescriptionTables> tables_ =
      std::make_unique<catalogue::DescriptionTables>();
  link::CalibrationImage image_ = link::FreshImage();
  bool imageValid_ = true;
  test_support::ScriptedStream stream_;
  link::Link link_;
  zero::KeptZeroValues kept_;
  const ui::DialogTemplate windowTemplate_ = ui::testing::PageAreaParent();
  ui::DialogEvents windowEvents_;
  std::unique_ptr<ui::Dialog> window_;
  std::unique_ptr<pages::CVehicleDlg> page_;
  bool windowHadFocus_ = false;
  std::vector<QWidget*> focusedControls_;
};

TEST_F(ZeroDialogOnQtTest, EnterEndsTheDialogWithOkAndLeavesThePageAsItWas) {
  Page().SetText(SlotEditId(0), u"99");

  OpenAndPress(Qt::Key_Return);

  EXPECT_TRUE(windowHadFocus_);
  EXPECT_TRUE(focusedControls_.empty()) << "a control of the dialog had the focus";
  EXPECT_TRUE(stream_.Writes().empty()) << "Enter pressed Read";
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"99");
}

TEST_F(ZeroDialogOnQtTest, EscEndsTheDialogWithCancelAndThePageShowsTheImageAgain) {
  Page().SetText(SlotEditId(0), u"99");

  OpenAndPress(Qt::Key_Escape);

  EXPECT_TRUE(windowHadFocus_);
  EXPECT_TRUE(focusedControls_.empty()) << "a control of the dialog had the focus";
  EXPECT_TRUE(stream_.Writes().empty());
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"10");
}

}  // namespace
}  // namespace qelvo::test_zero
