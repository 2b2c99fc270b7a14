/*
 * Tests the text parsers that turn calibration and monitor table text into DescriptionTables.
 * RowLineReader is checked first, on how it cuts bytes into rows that open with '[' and close with
 * a newline, stopping at a backslash end mark. FindKeyValue is checked on how it finds a "key=" in
 * a row and returns the text up to the next '#'. Both parsers are then checked for the values they
 * store, the page starts they record, the voltage override, appending to existing rows, their
 * capacity limits, and refusing a text without an end mark.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/parser.h"
#include "catalogue/row_lines.h"
#include "catalogue/table_text_builder.h"

namespace qelvo::catalogue {
namespace {

using testing::Bytes;
using testing::RowText;
using testing::TableRow;

// Collects rows until Next returns nothing, so each case can compare the whole list of rows at
// once.
std::vector<std::string> RowLines(const std::string& text) {
  const std::vector<std::uint8_t> bytes = Bytes(text);
  RowLineReader reader(bytes);
  std::vector<std::string> lines;
  while (const auto line = reader.Next())
    lines.emplace_back(*line);
  return lines;
}

TEST(RowLineReader, CutsTextIntoRows) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // A '\r' before the newline stays in the row, and text outside '[' ... newline is dropped. A
  // second '[' throws away the row begun so far, zero bytes are skipped even inside the bracket,
  // and a row that is not closed by a newline before the end mark or the end of the text is lost.
  const Case cases[] = {
      {"end mark first", "\\[001]#pro=1#\n", {}},
      {"row cut off by the end mark", "[001]#a=1#\n[002]#b=2#\\\n", {"[001]#a=1#"}},
      {"second [ restarts the row", "[001]#a=1#[002]#b=2#\n", {"[002]#b=2#"}},
      {"text outside rows ignored",
       "head\r\n\r\n[001]#x#\r\n between \r\n[002]#y#\n\\",
       {"[001]#x#\r", "[002]#y#"}},
      {"byte 0 skipped",
       "[00\0"
       "1]#n=A\0B#\n\\"s,
       {"[001]#n=AB#"}},
      {"bytes after the end mark never read", "[001]#\n\\[002]#\n", {"[001]#"}},
      {"no end mark: rows up to the end of the text", "[001]#\n[002]#", {"[001]#"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowLines(c.text), c.lines) << c.what;
  }
}

TEST(FindKeyValue, TakesTheFirstOccurrenceUpToTheNextHash) {
  struct Case {
    const char* line;
    const char* key;
    const char* value;
  };
  // Blanks after '=' are kept. A value with no closing '#', a missing key and an empty value all
  // read as "", and the first match counts even when it sits inside the bracket tag.
  const Case cases[] = {
      {"[105]#\tpro=2#\tpos=1#", "pos=", "1"},
      {"[105]#\tname=Max Output Fre#\trangeL=50#", "name=", "Max Output Fre"},
      {"[001]#\tname= Lead#", "name=", " Lead"},
      {"[001]#\tname=A#\tname=B#", "name=", "A"},
      {"[001]#\ttips=no end", "tips=", ""},
      {"[001]#\tpro=1#", "pos=", ""},
      {"[001]#\tpro=#", "pro=", ""},
      // The key may stand anywhere in the line, the bracket included.
      {"[en=3#]#\ten=1#", "en=", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindKeyValue(c.line, c.key), c.value) << c.line << " / " << c.key;
  }
}

// Appends the backslash end mark, which the parser requires, and expects exactly one stored row.
ParamItem ParseOneRow(const std::string& row) {
  DescriptionTables tables;
  const ParseResult result = ParseCalibrationTable(Bytes(row + "\\"), tables, {});
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(tables.paramCount, 1) << row;
  return tables.params[0];
}

TEST(ParseCalibrationTable, StoresEveryFieldOfARow) {
  const ParamItem item = ParseOneRow(
      "[105]#\tpro=2#\tpos=1#\tshow=1#\ten=1#\tsw=uo#\tname=Max Output Fre#\trangeL=50#\t"
      "rangeH=1200#\ttips=Max Output Frequency.#\r\n");
  EXPECT_EQ(item.address, 105);
  EXPECT_EQ(item.layout.pro(), 2);
  EXPECT_EQ(item.layout.pos(), 1);
  EXPECT_EQ(item.show, 1);
  EXPECT_EQ(item.en, 1);
  EXPECT_EQ(item.layout.sw(), u"uo");
  EXPECT_EQ(item.name, u"Max Output Fre");
  EXPECT_EQ(item.rangeL, 50);
  EXPECT_EQ(item.rangeH, 1200);
  EXPECT_EQ(item.tips, u"Max Output Frequency.");
}

TEST(ParseCalibrationTable, ReadsTheFormsTheTablesUse) {
  // A name followed by "#", blanks and a tab keeps no blank.
  EXPECT_EQ(ParseOneRow("[038]#\tpro=1#\tpos=0#\tshow=1#\ten=1#\tsw=uo#\tname=Battry Limit#    "
                        "\trangeL=20#\trangeH=100#\ttips=x#\r\n")
                .name,
            u"Battry Limit");

  // Keys are found by name rather than by position, so sw may come before show and en.
  const ParamItem swFirst = ParseOneRow(
      "[111]#\tpro=1#\tpos=0#\tsw=uo#\tshow=1#\ten=1#\tname=N#\trangeL=0#\trangeH=9#\ttips=t#\n");
  EXPECT_EQ(swFirst.layout.sw(), u"uo");
  EXPECT_EQ(swFirst.show, 1);
  EXPECT_EQ(swFirst.en, 1);

  // rangeL accepts a leading blank and a minus sign, while the hexadecimal text in rangeH reads as
  // 0.
  const ParamItem hexLimit =
      ParseOneRow("[050]#\tpro=1#\tpos=0#\tshow=0#\ten=0#\trangeL= -20#\trangeH=0x7FFFFFFF#\n");
  EXPECT_EQ(hexLimit.rangeL, -20);
  EXPECT_EQ(hexLimit.rangeH, 0);

  // The address takes at most three characters after '[': "[1280]" gives 128, a row cut after "[1"
  // gives 1, and an empty bracket gives 0.
  EXPECT_EQ(ParseOneRow("[1280]#\tpro=1#\n").address, 128);
  EXPECT_EQ(ParseOneRow("[1\n").address, 1);
  EXPECT_EQ(ParseOneRow("[\n").address, 0);

  // Keys missing from a row leave pro at 0 and sw and tips empty.
  const ParamItem missingKeys = ParseOneRow("[009]#\tname=Only#\n");
  EXPECT_EQ(missingKeys.layout.pro(), 0);
  EXPECT_EQ(missingKeys.layout.sw(), u"");
  EXPECT_EQ(missingKeys.tips, u"");
}

TEST(ParseCalibrationTable, PageStartsAreTheLastRowsAtTheirAddresses) {
  std::string text;
  // Each page start is the last row index seen at its address. Address 128 appears at rows 1 and
  // 3, so controlStart is 3; 256 at rows 4 and 7 gives motorStart 7; and 384 at row 5 gives
  // comStart 5.
  for (const int address : {20, 128, 30, 128, 256, 384, 400, 256}) {
    text += RowText({address});
  }
  DescriptionTables tables;
  ASSERT_TRUE(ParseCalibrationTable(Bytes(text + "\\"), tables, {}).ok);
  EXPECT_EQ(tables.paramCount, 8);
  EXPECT_EQ(tables.controlStart, 3);
  EXPECT_EQ(tables.motorStart, 7);
  EXPECT_EQ(tables.comStart, 5);
}

TEST(ParseCalibrationTable, AppliesTheVoltageClassToRows25And27Only) {
  std::string text;
  for (const int address : {24, 25, 26, 27}) {
    TableRow row{address};
    row.rangeL = 18;
    row.rangeH = 180;
    text += RowText(row);
  }
  DescriptionTables tables;
  // Voltage class "24" narrows only the rows at addresses 25 and 27 to 8..30, and the rows at 24
  // and 26 keep 18..180.
  ASSERT_TRUE(ParseCalibrationTable(Bytes(text + "\\"), tables, {"24", 0}).ok);
  const int expectedL[] = {18, 8, 18, 8};
  const int expectedH[] = {180, 30, 180, 30};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tables.params[i].rangeL, expectedL[i]) << i;
    EXPECT_EQ(tables.params[i].rangeH, expectedH[i]) << i;
  }
}

TEST(ParseCalibrationTable, AppendsFromTheCurrentCount) {
  DescriptionTables tables;
  ASSERT_TRUE(ParseCalibrationTable(Bytes(RowText({1}) + "\\"), tables, {}).ok);
  // The second parse starts after the existing row, so its row at address 128 lands at index 2 and
  // controlStart records that overall index.
  ASSERT_TRUE(ParseCalibrationTable(Bytes(RowText({2}) + RowText({128}) + "\\"), tables, {}).ok);
  EXPECT_EQ(tables.paramCount, 3);
  EXPECT_EQ(tables.params[1].address, 2);
  EXPECT_EQ(tables.controlStart, 2);
}

TEST(ParseCalibrationTable, RefusesATextWithoutEndMark) {
  DescriptionTables tables;
  // Without the end mark the parse fails, the error mentions the end mark, and no row is stored.
  const ParseResult result = ParseCalibrationTable(Bytes(RowText({1})), tables, {});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("end mark"), std::string::npos) << result.error;
  EXPECT_EQ(tables.paramCount, 0);
}

TEST(ParseCalibrationTable, RefusesMoreRowsThanTheTableHolds) {
  std::string text;
  // 513 rows exceed the 512-row capacity. The error names row 512, whose address is 512 % 500 =
  // 12, and the refusal leaves the count and the page starts at zero even though a row at 128 was
  // already read.
  for (int i = 0; i < 513; ++i)
    text += RowText({i % 500});
  text += "\\";
  DescriptionTables tables;
  const ParseResult result = ParseCalibrationTable(Bytes(text), tables, {});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("row 512 ([012])"), std::string::npos) << result.error;
  EXPECT_EQ(tables.paramCount, 0);
  EXPECT_EQ(tables.controlStart, 0);

  // Exactly full is fine.
  text.erase(text.rfind('['));
  // Erasing from the last '[' drops row 512 together with the end mark, so the end mark is
  // appended again here.
  ASSERT_TRUE(ParseCalibrationTable(Bytes(text + "\\"), tables, {}).ok);
  EXPECT_EQ(tables.paramCount, 512);
}

// Builds one monitor row "[tag]#fields\r\n"; empty fields make a section header such as "[Dat]#".
std::string MonitorRow(const std::string& tag, const std::string& fields) {
  return "[" + tag + "]#" + fields + "\r\n";
}

TEST(ParseMonitorTable, FillsDataAndFaultSections) {
  // Rows before "[Dat]" are ignored. "[Dat]" opens the data section, and "[Err]" opens the fault
  // section even with trailing text after it. In the voltage row, show=257 is stored as 1 and rgb
  // reads "7F7F7F" as hexadecimal, 8355711. The last fault name is given as raw non-ASCII bytes,
  // which the parser converts to the UTF-16 text checked below.
  const std::string text =
      MonitorRow("000", "\tpro=1#\tname=Before Any Section#") + MonitorRow("Dat", "") +
      MonitorRow("003",
                 "\tpro=2#\tpos=1#\tsw=uo#\tname=Voltage#\tmin=0#\tmax=200#\tshow=257#"
                 "\trgb=7F7F7F#\ttips=Battery voltage#") +
      MonitorRow("dat", "\tpro=1#\tname=Lower Case#") + MonitorRow("Err", " trailing text") +
      MonitorRow("000", "\tname=Over Current#") + MonitorRow("001", "\tname=\xB9\xFD\xD1\xB9#") +
      "\\";
  DescriptionTables tables;
  const ParseResult result = ParseMonitorTable(Bytes(text), tables);
  ASSERT_TRUE(result.ok) << result.error;

  ASSERT_EQ(tables.monitorCount, 2);
  const MonitorItem& voltage = tables.monitor[0];
  EXPECT_EQ(voltage.address, 3);
  EXPECT_EQ(voltage.layout.pro(), 2);
  EXPECT_EQ(voltage.layout.pos(), 1);
  EXPECT_EQ(voltage.layout.sw(), u"uo");
  EXPECT_EQ(voltage.name, u"Voltage");
  EXPECT_EQ(voltage.max, 200);
  EXPECT_EQ(voltage.show, 1);
  EXPECT_EQ(voltage.rgb, 8355711);
  EXPECT_EQ(voltage.tips, u"Battery voltage");
  // Section names are case-sensitive: "dat" is a data row whose number reads 0.
  EXPECT_EQ(tables.monitor[1].address, 0);
  EXPECT_EQ(tables.monitor[1].name, u"Lower Case");

  ASSERT_EQ(tables.faultCount, 2);
  EXPECT_EQ(tables.faults[0].name, u"Over Current");
  // A fault row's bracket number becomes its bit, so "[001]" gives bit 1.
  EXPECT_EQ(tables.faults[1].bit, 1);
  EXPECT_EQ(tables.faults[1].name, u"过压");
}

TEST(ParseMonitorTable, RefusesOverfullSectionsAndAMissingEndMark) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // 129 data rows exceed the 128 data slots and 33 fault rows exceed the 32 fault slots. Each
  // error names the section and the first row that does not fit, and every refusal leaves both
  // counts at zero.
  std::string data = MonitorRow("Dat", "");
  for (int i = 0; i < 129; ++i)
    data += MonitorRow("001", "\tpro=1#");
  std::string faults = MonitorRow("Err", "");
  for (int i = 0; i < 33; ++i)
    faults += MonitorRow("005", "\tname=F#");
  const Case cases[] = {
      {"129 data rows", data + "\\", "[Dat] row 128 ([001])"},
      {"33 fault names", faults + "\\", "[Err] row 32 ([005])"},
      {"no end mark", MonitorRow("Dat", "") + MonitorRow("001", ""), "end mark"},
  };
  for (const Case& c : cases) {
    DescriptionTables tables;
    const ParseResult result = ParseMonitorTable(Bytes(c.text), tables);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
    EXPECT_EQ(tables.monitorCount, 0) << c.what;
    EXPECT_EQ(tables.faultCount, 0) << c.what;
  }
}

}  // namespace
}  // namespace qelvo::catalogue
