/*
 * Tests drive the Control page through a headless dialog. Each test places rows in the description
 * table with SetControlRows, seeds bytes in image_ and builds the page. Show then fills the label
 * and edit slots from the image, and Hide collects the edits back into it. Collection checks
 * editable rows against their range in slot order, stops at the first refusal with one message
 * box, and sets PageValid only when every row gets through. Show refills from the image whenever
 * the image is valid; after a change of rows the page needs TablesReloaded before its next Show.
 */
#include "pages/parameter_page.h"

#include <gtest/gtest.h>

#include <string>

#include "pages/item_codec.h"
#include "pages/page_fixture.h"
#include "pages/param_row.h"
#include "ui/item_slots.h"

namespace qelvo::test_pages {
namespace {

using catalogue::ParamItem;
using pages::CControlDlg;
using ui::SlotEditId;
using ui::SlotLabelId;

// Id of the tips text, which is drawn in blue and gets a row's help text when that row's edit
// takes the focus.
constexpr int kTips = 1001;

// The Control page's rows begin at row 1 here; row 0 stands for the Vehicle page.
class ControlPageTest : public PageFixture {
 protected:
  // A placeholder row named Module goes in at index 0, so with three caller rows end is 4 and the
  // caller's rows run from index 1.
  void SetControlRows(std::vector<ParamItem> rows) {
    rows.insert(rows.begin(), Row(0, 2, 7, u"a").Name(u"Module"));
    const int end = static_cast<int>(rows.size());
    SetRows(rows, 1, end, end);
  }
  // Call after SetControlRows; ReloadedTablesPlaceTheLabelsAnew passes a later change of rows to
  // the page with TablesReloaded.
  void MakePage() {
    page_ = std::make_unique<CControlDlg>(Context());
    Create(*page_);
  }
  ui::HeadlessDialog& Page() { return Window(*page_); }

  std::unique_ptr<CControlDlg> page_;
};

// A one-byte unsigned row: editable by default (en 1), range 0..255 unless given, and help text
// made of its name followed by " tips.".
ParamItem Byte(int address, std::u16string name, int en = 1, int low = 0, int high = 255) {
  return Row(address, 1, 0, u"uo").Name(name).En(en).Range(low, high).Tips(name + u" tips.");
}

TEST_F(ControlPageTest, ShownRowsTakeConsecutiveSlotsWithTheirCaptions) {
  // Rows with show 0 or 2 take no slot, so the three shown rows fill slots 0..2 in table order.
  ParamItem hidden = Byte(131, u"Hidden");
  hidden.show = 0;
  ParamItem notOne = Byte(133, u"Show two");
  notOne.show = 2;
  ParamItem editableTwo = Byte(134, u"En two", 2);
  SetControlRows({Byte(130, u"First"), hidden, Byte(132, u"Read only", 0), notOne, editableTwo});
  image_[130] = 7;
  image_[132] = 250;
  image_[134] = 3;
  MakePage();

  page_->Show();

  struct Expected {
    std::u16string caption;
    bool enabled;
    std::u16string value;
  };
  // en 0 disables the edit, while en 2 leaves it enabled like en 1.
  const Expected expected[] = {
      {u"First", true, u"7"}, {u"Read only", false, u"250"}, {u"En two", true, u"3"}};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(Page().ControlVisible(SlotLabelId(slot)));
    EXPECT_TRUE(Page().ControlVisible(SlotEditId(slot)));
    EXPECT_EQ(Page().Text(SlotLabelId(slot)), expected[slot].caption);
    EXPECT_EQ(Page().AccessibleName(SlotEditId(slot)), expected[slot].caption);
    EXPECT_EQ(Page().Enabled(SlotEditId(slot)), expected[slot].enabled);
    EXPECT_EQ(Page().Text(SlotEditId(slot)), expected[slot].value);
  }
  // Slots after the shown rows stay hidden, up to the template's 48.
  for (int slot = 3; slot < 48; ++slot) {
    EXPECT_FALSE(Page().ControlVisible(SlotLabelId(slot))) << slot;
    EXPECT_FALSE(Page().ControlVisible(SlotEditId(slot))) << slot;
  }
  EXPECT_EQ(Page().TextColor(kTips), ui::kTipsBlue);
  // Only the tips text gets a colour; labels keep the default.
  EXPECT_EQ(Page().TextColor(SlotLabelId(0)), std::nullopt);
}

TEST_F(ControlPageTest, RowsWithoutFormatLeaveTheirEditsEmpty) {
  // A three-byte hex row and a bit row (layout kind 0) both show an empty edit, and the bit row's
  // edit is still visible.
  ParamItem threeByteHex = Row(140, 2, 2, u"h").En(2).Name(u"Three hex");
  ParamItem bit = Row(142, 0, 3, u"uo").Name(u"A bit");
  SetControlRows({Byte(130, u"Before"), threeByteHex, bit});
  MakePage();

  page_->Show();

  // Byte 130 is not seeded here, so the edit shows the fixture's starting 255.
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"255");
  EXPECT_EQ(Page().Text(SlotEditId(1)), u"");
  EXPECT_TRUE(Page().ControlVisible(SlotEditId(2)));
  EXPECT_EQ(Page().Text(SlotEditId(2)), u"");
}

TEST_F(ControlPageTest, EveryShowRefillsFromTheImage) {
  SetControlRows({Byte(130, u"A", 1, 0, 100), Byte(131, u"B", 1, 0, 100)});
  image_[130] = 10;
  image_[131] = 20;
  MakePage();
  page_->Show();
  ASSERT_TRUE(Page().Type(SlotEditId(0), u"11"));
  // Hide stores the typed 11, and because every row is in range it sets PageValid.
  page_->Hide();
  EXPECT_EQ(image_[130], 11);
  EXPECT_TRUE(page_->PageValid());

  image_[131] = 21;  // a Read brought in a new value
  // Show refills every edit from the image, so the new 21 appears and the 11 remains only because
  // Hide stored it; this Show also clears PageValid.
  page_->Show();

  EXPECT_EQ(Page().Text(SlotEditId(0)), u"11");
  EXPECT_EQ(Page().Text(SlotEditId(1)), u"21");
  EXPECT_FALSE(page_->PageValid());
}

TEST_F(ControlPageTest, NotificationsWithoutAValidImageChangeNothing) {
  SetControlRows({Byte(130, u"A", 1, 0, 100)});
  image_[130] = 5;
  imageValid_ = false;
  MakePage();

  // Without a valid image the slots stay hidden, and Hide leaves PageValid false.
  page_->Show();
  EXPECT_FALSE(Page().ControlVisible(SlotEditId(0)));
  page_->Hide();
  EXPECT_FALSE(page_->PageValid());

  imageValid_ = true;
  page_->Show();
  page_->Hide();
  ASSERT_TRUE(page_->PageValid());

  // A failed Read: the page keeps its flag and its edits.
  imageValid_ = false;
  image_[130] = 6;
  page_->Show();
  EXPECT_TRUE(page_->PageValid());
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"5");
}

TEST_F(ControlPageTest, FocusShowsTheHelpTextOfTheSlotsRow) {
  std::vector<ParamItem> rows;
  for (int i = 0; i < 48; ++i)
    rows.push_back(Byte(130 + i, u"Row"));
  rows[0].show = 0;  // so slot 0 belongs to the second row
  rows[1].tips = u"Phase Current Percent.";
  rows[1].rangeL = 20;
  rows[1].rangeH = 100;
  rows[47].tips = u"Second last.";
  // This row fills the 48th slot: 47 shown rows from index 1, plus this one.
  rows.push_back(Byte(180, u"Last"));
  SetControlRows(rows);
  image_.fill(50);
  MakePage();
  page_->Show();

  ASSERT_TRUE(Page().Focus(SlotEditId(0)));
  // Help text is the row's tips, a space, then Range:low~high.
  EXPECT_EQ(Page().Text(kTips), u"Phase Current Percent. Range:20~100");

  // The 48th slot's edit (1105) takes the focus but has no help text.
  ASSERT_TRUE(Page().Focus(SlotEditId(47)));
  EXPECT_EQ(Page().Text(kTips), u"Phase Current Percent. Range:20~100");
  ASSERT_TRUE(Page().Focus(SlotEditId(46)));
  // Slot 46 holds rows[47] because rows[0] is hidden.
  EXPECT_EQ(Page().Text(kTips), u"Second last. Range:0~255");
}

TEST_F(ControlPageTest, FocusOnAnEditBeyondTheShownRowsLeavesTheTips) {
  SetControlRows({Byte(130, u"Only")});
  MakePage();
  page_->Show();
  Page().SetText(kTips, u"before");

  // Neither an edit past the last shown row nor a label id changes the tips.
  page_->OnEditFocus(SlotEditId(1));
  page_->OnEditFocus(SlotLabelId(0));

  EXPECT_EQ(Page().Text(kTips), u"before");
}

TEST_F(ControlPageTest, NoMoreRowsThanTheTemplateHasSlots) {
  std::vector<ParamItem> rows;
  for (int i = 0; i < 50; ++i)
    rows.push_back(Byte(130 + i, u"Row", 1, 0, 100));
  SetControlRows(rows);
  image_.fill(50);
  image_[178] = 200;  // rows 49 and 50 have no slot, so their values are never checked
  image_[179] = 200;
  MakePage();

  page_->Show();
  ASSERT_TRUE(Page().Type(SlotEditId(47), u"60"));
  page_->Hide();

  EXPECT_TRUE(page_->PageValid());
  EXPECT_EQ(image_[177], 60);
  EXPECT_EQ(image_[178], 200);
  EXPECT_TRUE(backend_.Messages().empty());
}

TEST_F(ControlPageTest, ARefusedRowStopsTheCollectionAndTheNextShowRefills) {
  // A two-byte word at 132..133, read high byte first: 0x01, 0xF4 is 500.
  ParamItem word = Row(132, 2, 1, u"uo").Name(u"Word").Range(0, 1000);
  SetControlRows({Byte(130, u"Above"), Byte(131, u"Current Percent", 1, 20, 100), word});
  image_[130] = 1;
  image_[131] = 50;
  image_[132] = 0x01;
  image_[133] = 0xF4;
  MakePage();
  page_->Show();

  // Rows are collected in slot order. 7 is stored, 101 is refused against 20..100, and collection
  // stops there, so the word's in-range 999 is never stored.
  ASSERT_TRUE(Page().Type(SlotEditId(0), u"7"));
  ASSERT_TRUE(Page().Type(SlotEditId(1), u"101"));
  ASSERT_TRUE(Page().Type(SlotEditId(2), u"999"));
  page_->Hide();

  ASSERT_EQ(backend_.Messages().size(), 1u);
  const ui::MessageRecord& box = backend_.Messages()[0];
  // The message names the refused row and its range, and the whole Hide shows only one box.
  EXPECT_EQ(box.text, u"Param:Current Percent\nThe range should be between 20~100");
  EXPECT_EQ(box.buttons, ui::Buttons::Ok);
  EXPECT_EQ(box.icon, ui::Icon::Exclamation);
  EXPECT_FALSE(page_->PageValid());
  EXPECT_EQ(image_[130], 7);
  EXPECT_EQ(image_[131], 50);
  EXPECT_EQ(image_[132], 0x01);
  EXPECT_EQ(image_[133], 0xF4);

  // The next Show drops the unstored edits and shows the image again, with the word as 500.
  page_->Show();
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"7");
  EXPECT_EQ(Page().Text(SlotEditId(1)), u"50");
  EXPECT_EQ(Page().Text(SlotEditId(2)), u"500");
}

TEST_F(ControlPageTest, UntouchedValuesOutOfRangeBlockOnlyEditableRows) {
  SetControlRows({Byte(130, u"Read only", 0, 20, 100), Byte(131, u"Editable", 1, 20, 100)});
  // 255 lies outside 20..100, but only editable rows are checked, and the read-only byte keeps its
  // 255.
  image_[130] = 255;
  image_[131] = 50;
  MakePage();

  page_->Show();
  page_->Hide();
  EXPECT_TRUE(page_->PageValid());
  EXPECT_EQ(image_[130], 255);

  // An editable row is checked even when its value was never typed.
  image_[131] = 255;
  page_->Show();
  page_->Hide();
  EXPECT_FALSE(page_->PageValid());
  ASSERT_EQ(backend_.Messages().size(), 1u);
  EXPECT_EQ(backend_.Messages()[0].text, u"Param:Editable\nThe range should be between 20~100");
}

TEST_F(ControlPageTest, ReloadedTablesPlaceTheLabelsAnew) {
  SetControlRows({Byte(130, u"Old A", 0), Byte(131, u"Old B"), Byte(132, u"Old C")});
  MakePage();
  page_->Show();
  page_->Hide();

  // The new table has one editable row where slot 0 held a read-only one.
  SetControlRows({Byte(140, u"New A")});
  page_->TablesReloaded();
  image_[140] = 9;
  page_->Show();

  EXPECT_EQ(Page().Text(SlotLabelId(0)), u"New A");
  EXPECT_TRUE(Page().Enabled(SlotEditId(0)));
  EXPECT_EQ(Page().Text(SlotEditId(0)), u"9");
  EXPECT_FALSE(Page().ControlVisible(SlotLabelId(1)));
  EXPECT_FALSE(Page().ControlVisible(SlotEditId(2)));
}

TEST_F(ControlPageTest, DestroyingAShownPageStoresNothingAndAsksNothing) {
  SetControlRows({Byte(130, u"A", 1, 20, 100)});
  image_[130] = 50;
  MakePage();
  page_->Show();
  ASSERT_TRUE(Page().Type(SlotEditId(0), u"0"));

  // Destroying the page skips collection, so neither the typed 0 nor a range message reaches the
  // image or the backend.
  page_->DestroyWindow();

  EXPECT_EQ(image_[130], 50);
  EXPECT_TRUE(backend_.Messages().empty());
}

}  // namespace
}  // namespace qelvo::test_pages
