/*
 * Checks the tables built into the program: that each text is present, framed and line-ended as
 * the parser expects, that the choice rows reach every calibration table, and that each loaded
 * calibration table has the row counts, page boundaries, shown rows and shared byte layout the
 * pages rely on. Calibration tables are loaded through LoadCalibrationText with a default
 * VoltageOverride and searched by address with FindRow; a list of per-table facts then pins the
 * rows in which the tables differ. The monitor table is parsed and validated on its own, then
 * checked for its live values and fault names.
 */
#include "catalogue/builtin_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/loader.h"
#include "catalogue/parser.h"
#include "catalogue/table_choice.h"
#include "catalogue/tables.h"
#include "catalogue/validate.h"

namespace qelvo::catalogue {
namespace {

// Every row after the flag rows must own its bytes inside this image.
constexpr int kImageSize = 512;
// The flag rows share these two bytes bit by bit, so no later row may own byte 20 or 21.
constexpr int kFirstFlagByte = 20;
constexpr int kSecondFlagByte = 21;
constexpr int kIdentityRows = 4;
// Index of the first row after the flag and identity rows; from here on each row's address must
// exceed the one before.
constexpr int kFirstRisingRow = kFlagRows + kIdentityRows;
// An address, not a row index: FindRow looks it up and the COM page's shown addresses are compared
// with it.
constexpr int kComRowOf165 = 498;
// A row index in table 165, the one row whose address breaks the rising order.
constexpr int kSleepTimeRowOf165 = 144;
constexpr std::array kCalibrationIds{140, 153, 158, 159, 162, 165};

// A load error is reported but the tables are still returned, so the calling test goes on with
// whatever was loaded.
std::unique_ptr<DescriptionTables> LoadCalibration(int id) {
  auto tables = std::make_unique<DescriptionTables>();
  const LoadResult result = LoadCalibrationText(BuiltinTableText(id), *tables, VoltageOverride{});
  EXPECT_TRUE(result.ok()) << "table " << id << ": " << result.error;
  return tables;
}

// The rows of an address; for a flag byte pass the bit as well.
const ParamItem* FindRow(const DescriptionTables& tables, int address, int bit = -1) {
  for (int i = 0; i < tables.paramCount; ++i) {
    const ParamItem& row = tables.params[i];
    if (row.address == address && (bit < 0 || (row.layout.pro() == 0 && row.layout.pos() == bit))) {
      return &row;
    }
  }
  return nullptr;
}

// Image bytes a row covers: a pro 2 row spans pos + 1 bytes, so pos 3 covers address to address +
// 3; any other row counts as one byte.
int BytesOf(const ParamItem& row) {
  return row.layout.pro() == 2 ? row.layout.pos() + 1 : 1;
}

// Counts rows in [from, to) whose show is 1.
int ShownRows(const DescriptionTables& tables, int from, int to) {
  int shown = 0;
  for (int i = from; i < to; ++i) {
    shown += tables.params[i].show == 1 ? 1 : 0;
  }
  return shown;
}

// Each text must open with '[' and, once trailing CR and LF are trimmed, close with kEndMark; ids
// without a table must give empty text.
TEST(BuiltinTableText, CarriesEveryTableWithItsEndMarkAndNothingElse) {
  for (int id : {137, 140, 153, 158, 159, 162, 165}) {
    const auto text = BuiltinTableText(id);
    ASSERT_FALSE(text.empty()) << id;
    EXPECT_EQ(text.front(), '[') << id;
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) {
      --end;
    }
    // A text of nothing but line ends trims to nothing, and stopping here keeps text[end - 1] from
    // reading before the start.
    ASSERT_GT(end, 0u) << id;
    EXPECT_EQ(text[end - 1], kEndMark) << id;
  }
  for (int id : {0, -1, 136, 141, 166, 1000}) {
    EXPECT_TRUE(BuiltinTableText(id).empty()) << id;
  }
}

// Ids must rise strictly, and since previousId starts at 0 they must be positive; exactly one
// table may be a monitor table, and it carries kMonitorTableId.
TEST(BuiltinTables, ListOneMonitorTableAndTheCalibrationTablesByRisingId) {
  int monitorTables = 0;
  int previousId = 0;
  for (const BuiltinTable& table : BuiltinTables()) {
    EXPECT_GT(table.id, previousId);
    previousId = table.id;
    if (table.kind == TableKind::Monitor) {
      ++monitorTables;
      EXPECT_EQ(table.id, kMonitorTableId);
    }
    // Equal data pointers show BuiltinTableText hands out a view of the same storage the list
    // holds.
    EXPECT_EQ(BuiltinTableText(table.id).data(), table.text.data()) << table.id;
  }
  EXPECT_EQ(monitorTables, 1);
}

// Every choice row must name a built-in calibration table and be the one ChooseCalibrationTable
// picks for its own family and lowest version; the tables so chosen must equal all the built-in
// calibration tables.
TEST(CalibrationTableRows, ChooseEveryBuiltInCalibrationTableAndOnlyThose) {
  std::set<int> builtIn;
  for (const BuiltinTable& table : BuiltinTables()) {
    if (table.kind == TableKind::Calibration) {
      builtIn.insert(table.id);
    }
  }
  std::set<int> chosen;
  for (const TableForVersions& row : CalibrationTableRows()) {
    SCOPED_TRACE(std::string(row.family) + " " + std::to_string(row.lowestVersion));
    EXPECT_TRUE(builtIn.contains(row.tableId)) << "table " << row.tableId << " is not built in";
    // A row that an earlier row of its family hides would never be chosen.
    const TableSelection selection =
        ChooseCalibrationTable(std::string(row.family), row.lowestVersion);
    EXPECT_EQ(selection.choice, TableChoice::Found);
    EXPECT_EQ(selection.tableId, row.tableId);
    chosen.insert(row.tableId);
  }
  EXPECT_EQ(chosen, builtIn) << "every built-in calibration table needs a row that chooses it";
}

// Every LF must follow a CR; an LF as the very first byte fails too, since i > 0 is required.
TEST(BuiltinTableText, EndsEveryRowWithCrLf) {
  for (int id : {137, 140, 153, 158, 159, 162, 165}) {
    const auto text = BuiltinTableText(id);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "table " << id << ", byte " << i;
      }
    }
  }
}

// Expected size of one loaded table: its row count and the rows at which the Control, Motor and
// COM pages start.
struct TableShape {
  int id;
  int paramCount;
  int controlStart;
  int motorStart;
  int comStart;
  // Shown rows: flags (rows 0..15), Vehicle edits (row 16 on), Control, Motor, COM.
  std::array<int, 5> shown;
};

// For table 140, Vehicle runs from kFlagRows to row 116, Control from 117 to 224, Motor from 225
// to 321 and COM from 322 to 446, with 9, 21, 10, 19 and 0 shown rows across the five sections.
constexpr std::array<TableShape, 6> kShapes{{
    {140, 447, 117, 225, 322, {9, 21, 10, 19, 0}},
    {153, 443, 117, 225, 318, {11, 22, 15, 22, 0}},
    {162, 443, 117, 225, 318, {11, 25, 16, 22, 0}},
    {165, 443, 116, 225, 318, {13, 32, 20, 26, 1}},
    {158, 440, 114, 218, 315, {9, 22, 11, 9, 0}},
    {159, 440, 114, 218, 315, {10, 30, 26, 19, 0}},
}};

TEST(BuiltinCalibrationTables, HaveTheirRowCountsPageRangesAndShownRows) {
  for (const TableShape& shape : kShapes) {
    SCOPED_TRACE("table " + std::to_string(shape.id));
    const auto tables = LoadCalibration(shape.id);
    EXPECT_EQ(tables->paramCount, shape.paramCount);
    EXPECT_EQ(tables->controlStart, shape.controlStart);
    EXPECT_EQ(tables->motorStart, shape.motorStart);
    EXPECT_EQ(tables->comStart, shape.comStart);
    // Each section is a half-open range that ends where the next page starts.
    const std::array<int, 5> shown{
        ShownRows(*tables, 0, kFlagRows),
        ShownRows(*tables, kFlagRows, tables->controlStart),
        ShownRows(*tables, tables->controlStart, tables->motorStart),
        ShownRows(*tables, tables->motorStart, tables->comStart),
        ShownRows(*tables, tables->comStart, tables->paramCount),
    };
    EXPECT_EQ(shown, shape.shown);
  }
}

TEST(BuiltinCalibrationTables, FollowTheSharedStructure) {
  // Expected identity row: address, pos (so pos + 1 bytes), display code and name.
  struct Identity {
    int address;
    int pos;
    std::u16string sw;
    std::u16string name;
  };
  // Together these cover bytes 0 to 19: 8 bytes of module name at 0, then 4 bytes each at 8, 12
  // and 16, ending just below flag byte 20.
  const std::array<Identity, kIdentityRows> identities{{
      {0, 7, u"a", u"Module Name"},
      {8, 3, u"a", u"User Name"},
      {12, 3, u"h", u"Serial Number"},
      {16, 3, u"h", u"Software Version"},
  }};

  for (int id : kCalibrationIds) {
    SCOPED_TRACE("table " + std::to_string(id));
    const auto tables = LoadCalibration(id);
    // Having more rows than flags and identities keeps the loops below within loaded rows.
    ASSERT_GT(tables->paramCount, kFirstRisingRow);

    // Flag rows below 8 sit in byte 20 and the rest in byte 21, at bit i % 8; row 11, for
    // instance, is bit 3 of byte 21.
    for (int i = 0; i < kFlagRows; ++i) {
      const ParamItem& flag = tables->params[i];
      EXPECT_EQ(flag.address, i < 8 ? kFirstFlagByte : kSecondFlagByte) << "row " << i;
      EXPECT_EQ(flag.layout.pos(), i % 8) << "row " << i;
      EXPECT_EQ(flag.layout.pro(), 0) << "row " << i;
      EXPECT_EQ(flag.layout.sw(), u"uo") << "row " << i;
      EXPECT_EQ(flag.rangeL, 0) << "row " << i;
      EXPECT_EQ(flag.rangeH, 1) << "row " << i;
    }

    for (int k = 0; k < kIdentityRows; ++k) {
      const ParamItem& row = tables->params[kFlagRows + k];
      EXPECT_EQ(row.address, identities[k].address);
      EXPECT_EQ(row.layout.pro(), 2);
      EXPECT_EQ(row.layout.pos(), identities[k].pos);
      EXPECT_EQ(row.layout.sw(), identities[k].sw);
      EXPECT_EQ(row.name, identities[k].name);
      EXPECT_EQ(row.show, 1);
      EXPECT_EQ(row.en, 0);
      EXPECT_EQ(row.rangeL, 0);
      EXPECT_EQ(row.rangeH, 0);
    }

    // Counts how many rows after the flags cover each image byte; the ASSERT stops a row reaching
    // past byte 511 before it is counted.
    std::array<int, kImageSize> owners{};
    for (int i = kFlagRows; i < tables->paramCount; ++i) {
      const ParamItem& row = tables->params[i];
      for (int b = row.address; b < row.address + BytesOf(row); ++b) {
        ASSERT_LT(b, kImageSize) << "row " << i;
        ++owners[b];
      }
    }
    // Each byte must have exactly one owner, leaving no gap and no overlap; the two flag bytes are
    // the exception, used only by the skipped flag rows.
    for (int b = 0; b < kImageSize; ++b) {
      const int expected = (b == kFirstFlagByte || b == kSecondFlagByte) ? 0 : 1;
      EXPECT_EQ(owners[b], expected) << "image byte " << b;
    }

    // Table 165's sleep-time row is skipped without updating previous, so the row after it is
    // compared with the row before it.
    int previous = -1;
    for (int i = kFirstRisingRow; i < tables->paramCount; ++i) {
      if (id == 165 && i == kSleepTimeRowOf165) {
        continue;
      }
      EXPECT_GT(tables->params[i].address, previous) << "row " << i;
      previous = tables->params[i].address;
    }
    // Given rising addresses and single ownership, this last row at 509 is the one that reaches
    // byte 511.
    EXPECT_EQ(tables->params[tables->paramCount - 1].address, 509);

    // Every row named 保留 must be a single hidden byte, with en 0 and the full 0 to 255 range.
    for (int i = kFlagRows; i < tables->paramCount; ++i) {
      const ParamItem& row = tables->params[i];
      if (row.name != u"保留") {
        continue;
      }
      EXPECT_EQ(row.layout.pro(), 1) << "row " << i;
      EXPECT_EQ(row.layout.pos(), 0) << "row " << i;
      EXPECT_EQ(row.show, 0) << "row " << i;
      EXPECT_EQ(row.en, 0) << "row " << i;
      EXPECT_EQ(row.rangeL, 0) << "row " << i;
      EXPECT_EQ(row.rangeH, 255) << "row " << i;
    }
  }
}

// Row 144 of table 165 has address 74 yet lies between controlStart and motorStart, which is why
// the rising-address check skips it.
TEST(BuiltinCalibrationTables, PlaceSleepTimeOfTable165OnTheControlPage) {
  const auto tables = LoadCalibration(165);
  const ParamItem& row = tables->params[kSleepTimeRowOf165];
  EXPECT_EQ(row.address, 74);
  EXPECT_EQ(row.name, u"Sleep_Time");
  EXPECT_GE(kSleepTimeRowOf165, tables->controlStart);
  EXPECT_LT(kSleepTimeRowOf165, tables->motorStart);
}

// Bit 3 of flag byte 21 must have show 1 and en 0 in every calibration table, with the same name
// and tips in each.
TEST(BuiltinCalibrationTables, ShowTheControllerTypeFlagReadOnlyEverywhere) {
  for (int id : kCalibrationIds) {
    SCOPED_TRACE("table " + std::to_string(id));
    const auto tables = LoadCalibration(id);
    const ParamItem* row = FindRow(*tables, kSecondFlagByte, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->show, 1);
    EXPECT_EQ(row->en, 0);
    EXPECT_EQ(row->name, u"0,ZEB;1,YOR");
    EXPECT_EQ(row->tips, u"Controller Type,0:ZEB;1:YOR.");
  }
}

// Only table 165 shows a COM row, and that single row is at address 498, matching the last shown
// count in kShapes.
TEST(BuiltinCalibrationTables, ShowTheJ1939AddressOnlyInTable165) {
  for (int id : kCalibrationIds) {
    SCOPED_TRACE("table " + std::to_string(id));
    const auto tables = LoadCalibration(id);
    std::vector<int> shown;
    for (int i = tables->comStart; i < tables->paramCount; ++i) {
      if (tables->params[i].show == 1) {
        shown.push_back(tables->params[i].address);
      }
    }
    EXPECT_EQ(shown, id == 165 ? std::vector<int>{kComRowOf165} : std::vector<int>{});
    if (id == 165) {
      EXPECT_EQ(FindRow(*tables, kComRowOf165)->name, u"J CAN Address");
    }
  }
}

// One row of one table, with the fields that tell the tables apart.
struct RowFacts {
  int id;
  int address;
  // -1 matches any row at the address; a bit number picks that bit row of a flag byte.
  int bit = -1;
  // An optional left empty is not checked.
  std::optional<int> pro = std::nullopt;
  std::optional<int> pos = std::nullopt;
  std::optional<int> show = std::nullopt;
  std::optional<int> en = std::nullopt;
  std::optional<int> rangeL = std::nullopt;
  std::optional<int> rangeH = std::nullopt;
  std::optional<std::u16string> name = std::nullopt;
  std::optional<std::u16string> tips = std::nullopt;
};

// Compares a field only when the fact sets it, and names the field in the failure message.
template <typename T>
void ExpectField(const char* field, const std::optional<T>& expected, const T& actual) {
  if (expected) {
    EXPECT_EQ(actual, *expected) << field;
  }
}

// Each fact is found in its own table by address, and by bit for flag rows; only the fields it
// sets are compared.
TEST(BuiltinCalibrationTables, CarryTheRowsThatTellThemApart) {
  const std::vector<RowFacts> facts{
      {.id = 165, .address = 38, .name = u"Battry Limit"},
      {.id = 165,
       .address = 105,
       .pro = 2,
       .pos = 1,
       .show = 1,
       .en = 1,
       .rangeL = 50,
       .rangeH = 1200,
       .name = u"Max Output Fre",
       .tips = u"Max Output Frequency."},
      {.id = 165, .address = 111, .show = 1, .en = 1, .name = u"MidSpeed Forw Speed %"},
      {.id = 165, .address = 227, .pro = 1, .pos = 1, .show = 1, .rangeH = 30},
      {.id = 165, .address = 256, .show = 0, .rangeH = 380, .name = u"电机额定电压"},
      {.id = 165,
       .address = 319,
       .name = u"High Temp Cut ℃",
       .tips = u"Motor High Temp Cut Temp,normal value 130℃."},
      {.id = 165, .address = 350, .name = u"Forward HA Falling  edge"},
      {.id = 162, .address = 21, .bit = 6, .show = 0, .en = 0, .name = u"防溜功能选择"},
      {.id = 162,
       .address = 127,
       .rangeL = 10,
       .rangeH = 20,
       .tips = u"PWM modulation frequency,10:10KHz, 20:20KHz"},
      {.id = 162, .address = 128, .show = 1, .rangeH = 15000},
      {.id = 162, .address = 130, .show = 1, .rangeH = 15000},
      {.id = 162, .address = 134, .show = 1, .rangeH = 15000},
      {.id = 162, .address = 136, .show = 1, .rangeH = 15000},
      {.id = 162, .address = 74, .show = 0, .name = u"保留"},
      {.id = 162, .address = 100, .show = 1, .en = 1, .name = u"Brake Type"},
      {.id = 153, .address = 100, .show = 0, .rangeH = 3, .name = u"刹车类型"},
      {.id = 153, .address = 101, .show = 0, .rangeL = 0, .rangeH = 80},
      {.id = 153, .address = 102, .show = 0, .rangeL = 120, .rangeH = 200},
      {.id = 153, .address = 226, .show = 0, .en = 0, .rangeH = 255, .name = u"保留"},
      {.id = 140, .address = 20, .bit = 4, .show = 0, .name = u"紧急反向方向"},
      {.id = 140, .address = 128, .show = 0, .rangeH = 32767, .name = u"电流Q环比例系数Kp"},
      {.id = 140, .address = 228, .rangeL = 50},
      {.id = 140,
       .address = 310,
       .show = 1,
       .en = 1,
       .rangeL = 0,
       .rangeH = 250,
       .tips = u"Minimum Excitation Current of Motor."},
      {.id = 159, .address = 20, .bit = 5, .show = 1, .en = 1, .name = u"Half Speed"},
      {.id = 159, .address = 23, .tips = u"Controller Voltage，控制器电压等级。"},
      {.id = 159,
       .address = 170,
       .pro = 2,
       .pos = 1,
       .show = 1,
       .en = 1,
       .rangeH = 8192,
       .name = u"PH Mode Kp"},
      {.id = 159, .address = 172, .pro = 2, .pos = 1, .show = 1, .en = 1, .name = u"PH Mode Kd"},
      {.id = 159, .address = 174, .pro = 2, .pos = 1, .show = 1, .en = 1},
      {.id = 159, .address = 176, .pro = 2, .pos = 1, .show = 1, .en = 1, .rangeH = 150},
      {.id = 159, .address = 252, .rangeH = 32737, .name = u"ASR Ki"},
      {.id = 159, .address = 300, .pro = 2, .pos = 3, .show = 1, .rangeL = 1000, .rangeH = 15000},
      {.id = 159, .address = 112, .rangeL = 20, .name = u"L-Speed Rev  Speed %"},
      {.id = 158, .address = 20, .bit = 5, .show = 0, .name = u"Half Speed"},
      {.id = 158, .address = 170, .pro = 2, .pos = 1, .show = 0, .en = 0},
      {.id = 158, .address = 256, .rangeH = 110, .name = u"电机额定电压"},
  };
  // Each table is loaded once and shared by all its facts; at() throws std::out_of_range if a fact
  // names an id outside kCalibrationIds.
  std::map<int, std::unique_ptr<DescriptionTables>> loaded;
  for (int id : kCalibrationIds) {
    loaded[id] = LoadCalibration(id);
  }
  for (const RowFacts& fact : facts) {
    SCOPED_TRACE("table " + std::to_string(fact.id) + " row " + std::to_string(fact.address));
    const ParamItem* row = FindRow(*loaded.at(fact.id), fact.address, fact.bit);
    ASSERT_NE(row, nullptr);
    ExpectField("pro", fact.pro, row->layout.pro());
    ExpectField("pos", fact.pos, row->layout.pos());
    ExpectField("show", fact.show, row->show);
    ExpectField("en", fact.en, row->en);
    ExpectField("rangeL", fact.rangeL, row->rangeL);
    ExpectField("rangeH", fact.rangeH, row->rangeH);
    ExpectField("name", fact.name, row->name);
    ExpectField("tips", fact.tips, row->tips);
  }
}

// Addresses 284 to 304 in steps of 4 give six rows, each with pos 3, rangeH 0 and show 0.
TEST(BuiltinCalibrationTables, HideTheMotorConstantsOfTable165WithHexLimits) {
  const auto tables = LoadCalibration(165);
  for (int address = 284; address <= 304; address += 4) {
    const ParamItem* row = FindRow(*tables, address);
    ASSERT_NE(row, nullptr) << address;
    EXPECT_EQ(row->layout.pos(), 3) << address;
    EXPECT_EQ(row->rangeH, 0) << address;
    EXPECT_EQ(row->show, 0) << address;
  }
}

// Each of bytes 332 to 339 is its own hidden pro 1 row named 保留, eight rows in all.
TEST(BuiltinCalibrationTables, SplitTheLineHallWordsOfTable140IntoReservedBytes) {
  const auto tables = LoadCalibration(140);
  for (int address = 332; address <= 339; ++address) {
    const ParamItem* row = FindRow(*tables, address);
    ASSERT_NE(row, nullptr) << address;
    EXPECT_EQ(row->layout.pro(), 1) << address;
    EXPECT_EQ(row->show, 0) << address;
    EXPECT_EQ(row->name, u"保留") << address;
  }
}

// Tables 158 and 159 hold addresses 40, 42 and 44 as two-byte rows, so the byte after each has no
// row; in the other tables each is one byte and the next byte has a row of its own.
TEST(BuiltinCalibrationTables, MakeInternalZeroPointsTwoByteRowsOnlyInTheSecondFamily) {
  for (int id : kCalibrationIds) {
    SCOPED_TRACE("table " + std::to_string(id));
    const auto tables = LoadCalibration(id);
    const bool secondFamily = id == 158 || id == 159;
    for (int address : {40, 42, 44}) {
      const ParamItem* row = FindRow(*tables, address);
      ASSERT_NE(row, nullptr) << address;
      EXPECT_EQ(row->layout.pro(), secondFamily ? 2 : 1) << address;
      EXPECT_EQ(row->layout.pos(), secondFamily ? 1 : 0) << address;
      EXPECT_EQ(FindRow(*tables, address + 1) != nullptr, !secondFamily) << address + 1;
    }
  }
}

// Expected monitor item at a position in the monitor list, with the byte address it reads.
struct MonitorRowFacts {
  int position;
  int address;
  int pro;
  std::u16string sw;
  std::u16string name;
  std::u16string tips;
};

TEST(BuiltinMonitorTable, HoldsTheLiveValuesAndFaultNames) {
  auto tables = std::make_unique<DescriptionTables>();
  const auto text = BuiltinTableText(kMonitorTableId);
  ASSERT_TRUE(ParseMonitorTable(text, *tables).ok);
  const ValidationResult valid = ValidateMonitorTable(*tables);
  ASSERT_TRUE(valid.ok) << valid.error;
  // Once parsed and validated outside the calibration loader, the table must hold exactly 32 items
  // and 16 fault names.
  ASSERT_EQ(tables->monitorCount, 32);
  ASSERT_EQ(tables->faultCount, 16);

  // Positions and addresses part at the fault word: position 16 is a two-byte word at 16 and 17,
  // so position 17 reads from 18, and position 31 from 46.
  const std::vector<MonitorRowFacts> rows{
      {0, 0, 1, u"uo", u"TPS Pedal", u"The accelerator AD，range 0~255 Corresponding to 0~5V"},
      {3, 3, 1, u"uo", u"Foot SW", u"Foot  switch status，range 0 or 1"},
      {9, 9, 1, u"uo", u"Battery Voltage", u"Battery Voltage ，range 0~200V"},
      {10, 10, 1, u"uo", u"Motor Temp", u"Motor temperature，range 0~150℃"},
      {14, 14, 1, u"uo", u"Brake SW2", u"Brake switch1 status，range 0 or 1"},
      {16, 16, 2, u"h", u"Fault", u"Fault status"},
      {17, 18, 2, u"uo", u"Motor Speed", u"motor RPM，range 0~10000"},
      {31, 46, 2, u"uo", u"Reserved", u"Reserved，Reserved 0~10000"},
  };
  for (const MonitorRowFacts& fact : rows) {
    SCOPED_TRACE("position " + std::to_string(fact.position));
    const MonitorItem& item = tables->monitor[fact.position];
    EXPECT_EQ(item.address, fact.address);
    EXPECT_EQ(item.layout.pro(), fact.pro);
    // Two-byte items carry pos 1 and one-byte items pos 0.
    EXPECT_EQ(item.layout.pos(), fact.pro == 2 ? 1 : 0);
    EXPECT_EQ(item.layout.sw(), fact.sw);
    EXPECT_EQ(item.name, fact.name);
    EXPECT_EQ(item.tips, fact.tips);
  }
  // Items 14 and 2 must carry the same tips text.
  EXPECT_EQ(tables->monitor[14].tips, tables->monitor[2].tips);
  for (int i = 0; i < tables->monitorCount; ++i) {
    EXPECT_EQ(tables->monitor[i].show, 0) << i;
    // Every item starts with show 0 and one shared rgb value.
    EXPECT_EQ(tables->monitor[i].rgb, 0x7F7F7F) << i;
  }

  // Fault bit i must sit at faults[i], and only bits 3, 8 and 12 are named Reserved.
  for (int bit = 0; bit < tables->faultCount; ++bit) {
    EXPECT_EQ(tables->faults[bit].bit, bit);
    const bool reserved = bit == 3 || bit == 8 || bit == 12;
    EXPECT_EQ(tables->faults[bit].name == u"Reserved", reserved) << bit;
  }
  EXPECT_EQ(tables->faults[0].name, u"Identify Err");
  EXPECT_EQ(tables->faults[15].name, u"Current Meter Err");
}

}  // namespace
}  // namespace qelvo::catalogue
