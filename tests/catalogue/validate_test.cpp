/*
 * Tests ValidateCalibrationTable and ValidateMonitorTable, which check parsed tables against the
 * 512-byte calibration block (bytes 0 to 511) and the monitor buffer (bytes 0 to 47). Calibration
 * cases start from MinimalRows and insert, swap or remove rows, mostly at index 17 or 18. The row
 * indices in the expected messages therefore follow those edits, and each refusal is matched by a
 * fragment of its message. Monitor cases fill DescriptionTables directly, without the parser, to
 * probe byte bounds, number sizes, slot counts and negative positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/parser.h"
#include "catalogue/table_text_builder.h"
#include "catalogue/validate.h"

namespace qelvo::catalogue {
namespace {

using testing::MinimalRows;
using testing::TableRow;
using testing::TableText;

// Parses with no voltage class and expects the text to be accepted, so any refusal seen later
// comes from validation.
DescriptionTables Parse(const std::vector<TableRow>& rows) {
  DescriptionTables tables;
  const ParseResult parsed = ParseCalibrationTable(TableText(rows), tables, {});
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return tables;
}

// The minimal table with one more row inserted at `position`.
std::vector<TableRow> WithRow(int position, const TableRow& row) {
  std::vector<TableRow> rows = MinimalRows();
  rows.insert(rows.begin() + position, row);
  return rows;
}

TEST(ValidateCalibrationTable, AcceptsWhatTheFormatAllows) {
  // A pro 2 item spans pos + 1 bytes from its address, so {508, 2, 3} ends exactly at byte 511.
  // Kind "a" takes pos + 1 characters, 19 here, and a pro 0 item is one bit whose number is pos,
  // here 7.
  const std::vector<TableRow> cases[] = {
      MinimalRows(),
      WithRow(17, {24, 1, 1}),                // pro 1 ignores pos
      WithRow(17, {24, 1, -1}),               // even a negative one
      WithRow(17, {511, 1, 0}),               // last byte
      WithRow(17, {508, 2, 3, 1, 1, "uo"}),   // four bytes ending at 511
      WithRow(17, {100, 2, 18, 1, 0, "a"}),   // 19 characters
      WithRow(17, {100, 2, 7, 1, 0, "xx"}),   // an unknown code shows nothing
      WithRow(17, {100, 5, -3, 1, 1, "uo"}),  // so does an unknown kind
      WithRow(17, {30, 0, 7}),                // bit 7
  };
  for (const auto& rows : cases) {
    const ValidationResult result = ValidateCalibrationTable(Parse(rows));
    EXPECT_TRUE(result.ok) << result.error;
  }
}

TEST(ValidateCalibrationTable, RefusesMalformedRowsNamingThem) {
  struct Case {
    const char* what;
    std::vector<TableRow> rows;
    const char* error;
  };
  std::vector<TableRow> tooManyVehicleRows = MinimalRows();
  // The 33 rows inserted at addresses 30..62, together with the minimal table's own shown Vehicle
  // row, make 34 shown rows. The first row over the limit is index 49, at address 62.
  for (int i = 0; i < 33; ++i) {
    tooManyVehicleRows.insert(tooManyVehicleRows.begin() + 17 + i, {30 + i, 1, 0, 1, 1});
  }
  std::vector<TableRow> tooManyControlRows = MinimalRows();
  for (int i = 0; i < 48; ++i) {
    // 48 rows inserted after the Control start at row 17 make 49 shown Control rows; the first one
    // over the limit is index 65, at address 177.
    tooManyControlRows.insert(tooManyControlRows.begin() + 18 + i, {130 + i, 1, 0, 1, 1});
  }
  std::vector<TableRow> hiddenRowsDoNotCount = tooManyControlRows;
  hiddenRowsDoNotCount[18].show = 0;
  std::vector<TableRow> noMotorStart = MinimalRows();
  noMotorStart[18].address = 257;
  std::vector<TableRow> startsOutOfOrder = MinimalRows();
  std::swap(startsOutOfOrder[17], startsOutOfOrder[18]);
  std::vector<TableRow> controlAmongFlags = MinimalRows();
  // The inserted row at 128 sits at index 3 among the flag rows, and the original row at 128, now
  // moved to index 18, is removed.
  controlAmongFlags.insert(controlAmongFlags.begin() + 3, {128, 1, 0});
  controlAmongFlags.erase(controlAmongFlags.begin() + 18);
  std::vector<TableRow> fewerThanFlags = MinimalRows();
  // Removing five of the 20 minimal rows leaves 15, one short of the 16 flag rows.
  fewerThanFlags.erase(fewerThanFlags.begin(), fewerThanFlags.begin() + 5);

  // Addresses print padded to three characters, so -1 shows as "[-01]". Numbers of kind "uo" or
  // "so" are refused at 5 bytes and kind "h" at 8 bytes, a text of kind "a" is refused at 20
  // characters, and bit numbers must lie in 0..7.
  const Case cases[] = {
      {"pro 1 past byte 511", WithRow(17, {512, 1, 0}),
       "row 17 ([512]): the item reaches past byte 511"},
      {"pro 0 past byte 511", WithRow(17, {600, 0, 1}),
       "row 17 ([600]): the item reaches past byte 511"},
      {"pro 2 past byte 511", WithRow(17, {509, 2, 3, 0, 0, "h"}),
       "row 17 ([509]): the item reaches past byte 511"},
      {"negative address", WithRow(17, {-1, 1, 0}), "row 17 ([-01]): address -1 is negative"},
      {"negative pos", WithRow(17, {40, 2, -1, 0, 0, "uo"}), "row 17 ([040]): pos -1 is negative"},
      {"number of 5 bytes", WithRow(17, {40, 2, 4, 0, 0, "so"}),
       "row 17 ([040]): a number of 5 bytes"},
      {"hex of 8 bytes", WithRow(17, {40, 2, 7, 0, 0, "h"}), "row 17 ([040]): a number of 8 bytes"},
      {"text of 20 characters", WithRow(17, {40, 2, 19, 0, 0, "a"}),
       "row 17 ([040]): a text of 20 characters"},
      {"bit 8", WithRow(17, {40, 0, 8}), "row 17 ([040]): bit number 8 is outside 0..7"},
      {"bit -1", WithRow(17, {40, 0, -1}), "row 17 ([040]): bit number -1 is outside 0..7"},
      {"34 shown Vehicle rows", tooManyVehicleRows, "row 49 ([062]): the Vehicle page has only 33"},
      {"49 shown Control rows", tooManyControlRows, "row 65 ([177]): the Control page has only 48"},
      {"no row at 256", noMotorStart, "no row at address 256, where the Motor page starts"},
      {"Motor before Control", startsOutOfOrder,
       "the page starts are out of order (Control row 18, Motor row 17"},
      {"Control among the flag rows", controlAmongFlags, "out of order (Control row 3"},
      {"fewer than 16 rows", fewerThanFlags, "15 rows, fewer than the 16 flag rows"},
  };
  for (const Case& c : cases) {
    const ValidationResult result = ValidateCalibrationTable(Parse(c.rows));
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
  // Hiding one inserted Control row brings the shown count back to 48, which is accepted.
  EXPECT_TRUE(ValidateCalibrationTable(Parse(hiddenRowsDoNotCount)).ok);
}

// Copies each item straight into the monitor array and advances monitorCount for each one.
DescriptionTables MonitorTables(const std::vector<MonitorItem>& items) {
  DescriptionTables tables;
  for (const MonitorItem& item : items)
    tables.monitor[tables.monitorCount++] = item;
  return tables;
}

MonitorItem Monitor(int address, int pro, int pos, const std::u16string& sw) {
  MonitorItem item;
  item.address = address;
  item.layout = ItemLayout(pro, pos, sw);
  return item;
}

TEST(ValidateMonitorTable, KeepsItemsInsideTheMonitorBuffer) {
  // Byte 47 is the last one allowed: a one-byte item at 47 and four bytes from 44 both fit, and 47
  // items fill every slot.
  EXPECT_TRUE(
      ValidateMonitorTable(MonitorTables({Monitor(47, 1, 0, u"uo"), Monitor(44, 2, 3, u"h")})).ok);
  EXPECT_TRUE(
      ValidateMonitorTable(MonitorTables(std::vector<MonitorItem>(47, Monitor(0, 1, 0, u"uo"))))
          .ok);

  struct Case {
    const char* what;
    std::vector<MonitorItem> items;
    const char* error;
  };
  // A pro 2, pos 1 item at 47 needs bytes 47 and 48, so it is refused, and a 48th item is refused
  // by the slot count rather than by its bytes.
  const Case cases[] = {
      {"byte 48",
       {Monitor(0, 1, 0, u"uo"), Monitor(48, 1, 0, u"uo")},
       "[Dat] row 1 ([048]): the item reaches past byte 47"},
      {"two bytes from 47",
       {Monitor(47, 2, 1, u"uo")},
       "[Dat] row 0 ([047]): the item reaches past byte 47"},
      {"number of 5 bytes", {Monitor(0, 2, 4, u"uo")}, "a number of 5 bytes"},
      {"48 items", std::vector<MonitorItem>(48, Monitor(0, 1, 0, u"uo")),
       "[Dat] row 47 ([000]): the monitor page has only 47 item slots"},
  };
  for (const Case& c : cases) {
    const ValidationResult result = ValidateMonitorTable(MonitorTables(c.items));
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
}

// pos means nothing to a pro 1 item, and a pro 2 item with a negative pos shows no bytes
// (the unsigned value and the fault word 0, no characters); only its address must still lie
// in the buffer.
TEST(ValidateMonitorTable, ANegativePosReadsNoBytes) {
  const ValidationResult accepted = ValidateMonitorTable(
      MonitorTables({Monitor(47, 1, -1, u"uo"), Monitor(47, 2, -1, u"uo"), Monitor(0, 2, -7, u"h"),
                     Monitor(8, 2, -1, u"a"), Monitor(8, 2, -2, u"so")}));
  EXPECT_TRUE(accepted.ok) << accepted.error;

  const struct {
    MonitorItem item;
    const char* error;
  } refused[] = {
      {Monitor(48, 2, -1, u"uo"), "[Dat] row 0 ([048]): the item reaches past byte 47"},
      {Monitor(-1, 2, -1, u"uo"), "[Dat] row 0 ([-01]): address -1 is negative"},
  };
  for (const auto& c : refused) {
    const ValidationResult result = ValidateMonitorTable(MonitorTables({c.item}));
    EXPECT_FALSE(result.ok) << c.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace qelvo::catalogue
