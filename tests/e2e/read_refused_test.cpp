// Read from a parameter page that refuses a typed value: the page tells the user the range,
// then the Read goes ahead, and the page shows the controller's block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/main_window_controls.h"
#include "e2e/editable_rows.h"
#include "e2e/whole_program.h"
#include "link/commands.h"
#include "pages/item_codec.h"
#include "support/simulated_port.h"

namespace qelvo::e2e {
namespace {

std::u16string Decimal(std::int64_t value) {
  const std::string text = std::to_string(value);
  return {text.begin(), text.end()};
}

// Written out here rather than taken from the pages, so that the test checks their wording.
std::u16string RangeMessage(const catalogue::ParamItem& item) {
  return u"Param:" + item.name + u"\nThe range should be between " + Decimal(item.rangeL) + u"~" +
         Decimal(item.rangeH);
}

// A row whose range ends below what a typed number can still exceed: a one-byte row is
// checked on the low 8 bits of the number.
bool HasRoomAboveItsRange(const EditableRow& row) {
  const std::int64_t above = std::int64_t{row.item.rangeH} + 1;
  return row.item.layout.pro() == 1 ? above <= 0xFF
                                    : above <= std::numeric_limits<std::int32_t>::max();
}

TEST(ReadFromARefusingPage, ShowsTheRangeMessageThenReadsTheBlock) {
  const struct {
    const char* name;
    int pageIndex;
    int button;
    pages::PageKind kind;
  } kCases[] = {
      {"Vehicle", app::kVehiclePage, app::kVehicleButtonId, pages::PageKind::Vehicle},
      {"Control", app::kControlPage, app::kControlButtonId, pages::PageKind::Control},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test_support::SimulatedPort port(/*paced=*/false);
    ASSERT_FALSE(port.path().empty());
    WholeProgram program(port.path());
    bool acted = false;
    program.Run({}, [&](ui::HeadlessDialog& window) {
      acted = true;
      if (c.pageIndex != app::kVehiclePage) {
        ASSERT_TRUE(window.Click(c.button));
      }
      ui::HeadlessDialog* page = program.PageDialog(c.pageIndex);
      ASSERT_TRUE(page != nullptr && page->IsShown());
      const auto rows = EditableRows(program.state->tables, c.kind);
      const auto row = std::find_if(rows.begin(), rows.end(), HasRoomAboveItsRange);
      ASSERT_NE(row, rows.end());

      // Someone changed the setting at the controller meanwhile, so the block's value differs
      // from the one the page was filled with.
      link::CalibrationImage block = port.controller().StoredBlock();
      const std::int32_t before = pages::ReadItemNumber(block, row->item);
      pages::StoreItemNumber(block, row->item, before == row->low ? row->low + 1 : row->low);
      port.controller().SetStoredBlock(block);
      const std::optional<std::u16string> blockText = pages::FormatItemValue(block, row->item);
      ASSERT_TRUE(blockText.has_value());

      const std::u16string refused = Decimal(std::int64_t{row->item.rangeH} + 1);
      ASSERT_TRUE(page->Type(row->editId, refused));
      port.controller().ClearRequestLog();
      program.headless.ClearMessages();
      std::optional<std::size_t> requestsAtTheMessage;
      program.backend.SetMessageHook([&](std::u16string_view, ui::Buttons) {
        requestsAtTheMessage = port.controller().RequestLog().size();
      });
      window.Click(app::kReadButtonId);
      program.backend.SetMessageHook(nullptr);

      ASSERT_EQ(program.headless.Messages().size(), 1u);
      const ui::MessageRecord& box = program.headless.Messages()[0];
      EXPECT_EQ(box.text, RangeMessage(row->item));
      EXPECT_EQ(box.buttons, ui::Buttons::Ok);
      EXPECT_EQ(box.icon, ui::Icon::Exclamation);
      EXPECT_EQ(requestsAtTheMessage, 0u) << "the message comes before the Read";
      const auto requests = port.controller().RequestLog();
      EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.command() == link::command::kReadBlock;
      })) << "then the Read";
      EXPECT_EQ(window.Text(app::kStatusLineId), u"Read success!");
      EXPECT_EQ(program.state->image, block);
      EXPECT_EQ(port.controller().StoredBlock(), block) << "nothing was written";

      // The Read ends on the Vehicle page; every page now shows the block.
      EXPECT_TRUE(program.PageDialog(app::kVehiclePage)->IsShown());
      if (c.pageIndex != app::kVehiclePage) {
        ASSERT_TRUE(window.Click(c.button));
      }
      EXPECT_TRUE(page->IsShown());
      EXPECT_EQ(page->Text(row->editId), *blockText);
    });
    EXPECT_TRUE(acted);
  }
}

}  // namespace
}  // namespace qelvo::e2e
