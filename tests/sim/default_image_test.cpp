/*
 * Tests cover DefaultImage, which builds a 512-byte calibration image from an Identity, and
 * CalibrationTableFor, which picks a description table id from family and software version. Fixed
 * offsets carry the identity texts and the version and voltage words, and settings that only some
 * tables describe take their values from the chosen table. The parameterised suite loads the
 * description tables back out of each default image and checks that every shown numeric row's
 * bytes lie inside that row's range.
 */
#include "sim/default_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/loader.h"
#include "catalogue/table_choice.h"
#include "sim/default_blocks.h"

namespace qelvo::sim {
namespace {

// The raw bytes from..from+size as a string, zero bytes included.
std::string Text(const link::CalibrationImage& image, std::size_t from, std::size_t size) {
  return std::string(image.begin() + static_cast<long>(from),
                     image.begin() + static_cast<long>(from + size));
}

// Two bytes, read high byte first.
unsigned Word(const link::CalibrationImage& image, std::size_t address) {
  return image[address] << 8 | image[address + 1];
}

// An Identity with the given family and version; class and controller voltage default to "48" and
// 48.
Identity Make(std::string family, std::uint16_t version, std::string voltageClass = "48",
              std::uint16_t controllerVoltage = 48) {
  Identity identity;
  identity.family = std::move(family);
  identity.softwareVersion = version;
  identity.voltageClass = std::move(voltageClass);
  identity.controllerVoltage = controllerVoltage;
  return identity;
}

TEST(DefaultImageTest, CarriesTheIdentity) {
  Identity identity = Make("RN", 0x0102, "72", 72);
  identity.comMarker = "2Q";
  const link::CalibrationImage image = DefaultImage(identity);
  // The family and voltage class appear in the eight-byte name field, and the version and
  // controller voltage are words at 16 and 23.
  EXPECT_EQ(Text(image, 0, 8), "ARN72S01");
  EXPECT_EQ(Text(image, 8, 4), "DEMO");
  EXPECT_EQ(Word(image, 16), 0x0102u);
  EXPECT_EQ(Word(image, 23), 72u);
  EXPECT_EQ(Text(image, 84, 2), "2Q");
  // Without a marker, bytes 84..85 stay zero.
  EXPECT_EQ(Text(DefaultImage(Identity{}), 84, 2), std::string(2, '\0'));
}

TEST(DefaultImageTest, AGivenModuleNameReplacesTheNameOnly) {
  Identity identity;
  identity.moduleName = "XYZ";
  const link::CalibrationImage image = DefaultImage(identity);
  // A module name is padded with spaces to eight bytes, and the version word still defaults to
  // 0x0109.
  EXPECT_EQ(Text(image, 0, 8), "XYZ     ");
  EXPECT_EQ(Word(image, 16), 0x0109u);
}

TEST(DefaultImageTest, VoltageLimitsFitTheVoltageClass) {
  struct Case {
    std::string voltageClass;
    std::uint16_t controllerVoltage;
    unsigned low, over;
  };
  // Words 25 and 27 hold the low and over limits; for 48 V they are 42 and 58. The trailing
  // comments give the class limit that applies.
  const Case cases[] = {
      {"48", 48, 42, 58},    {"24", 24, 21, 29},  {"36", 36, 31, 43},
      {"72", 72, 63, 86},    {"80", 96, 84, 115},  // limit 120
      {"80", 40, 35, 48},                          // limit 50
      {"12", 120, 105, 136}, {"99", 48, 42, 58},  // a class the program does not know keeps 18..180
  };
  for (const Case& c : cases) {
    const link::CalibrationImage image =
        DefaultImage(Make("QV", 0x0109, c.voltageClass, c.controllerVoltage));
    EXPECT_EQ(Word(image, 25), c.low) << c.voltageClass << " " << c.controllerVoltage;
    EXPECT_EQ(Word(image, 27), c.over) << c.voltageClass << " " << c.controllerVoltage;
  }
}

TEST(DefaultImageTest, ChoosesTheTableOfFamilyAndVersion) {
  struct Case {
    std::string family;
    std::uint16_t version;
    int table;
  };
  // The cases sit on the version boundaries, and a family the program does not know gets 165, like
  // QV at 0x0109.
  const Case cases[] = {
      {"QV", 0x0103, 140}, {"QV", 0x0104, 140}, {"QV", 0x0105, 153}, {"QV", 0x0106, 162},
      {"QV", 0x0108, 162}, {"QV", 0x0109, 165}, {"QV", 0x0200, 165}, {"RN", 0x0100, 158},
      {"RN", 0x0101, 158}, {"RN", 0x0102, 159}, {"RN", 0x0300, 159}, {"XX", 0x0109, 165},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalibrationTableFor(Make(c.family, c.version)), c.table)
        << c.family << " " << c.version;
  }
}

TEST(DefaultImageTest, SettingsStayInsideTheBlock) {
  for (const DefaultSetting& s : SettingsWhereDescribed()) {
    // Each setting must end within the 512-byte block.
    EXPECT_LE(s.address + s.width, 512) << "address " << s.address;
  }
  for (const DefaultSetting& s : CommonDefaultSettings()) {
    EXPECT_LE(s.address + s.width, 512);
    EXPECT_LE(s.width, 4);
    // A value must stay below 2 to the power 8*width; width 4 is exempt because 1u << 32 is
    // undefined and every 32-bit value fits.
    EXPECT_TRUE(s.width == 4 || s.value < (1u << (8 * s.width))) << "address " << s.address;
  }
}

TEST(DefaultImageTest, TakesTheSettingsOnlySomeTablesDescribeFromTheTable) {
  struct Case {
    std::string family;
    std::uint16_t version;
    unsigned brakeDeadHigh;  // byte 102
    unsigned holdKp;         // bytes 170..171, a word only the second family describes
    unsigned encoderDivision;
  };
  // Byte 102 is 80 only for tables 162 and 165, and the hold word of 1000 and byte 273 set to 1
  // appear only for the RN tables.
  const Case cases[] = {
      {"QV", 0x0109, 80, 0, 0},  {"QV", 0x0106, 80, 0, 0},     {"QV", 0x0105, 150, 0, 0},
      {"QV", 0x0104, 150, 0, 0}, {"RN", 0x0102, 150, 1000, 1}, {"RN", 0x0101, 150, 1000, 1},
      {"QV", 0x0103, 150, 0, 0},
  };
  for (const Case& c : cases) {
    const link::CalibrationImage image = DefaultImage(Make(c.family, c.version));
    EXPECT_EQ(image[102], c.brakeDeadHigh) << c.family << " " << c.version;
    EXPECT_EQ(Word(image, 170), c.holdKp) << c.family << " " << c.version;
    EXPECT_EQ(image[273], c.encoderDivision) << c.family << " " << c.version;
  }
}

struct TableCase {
  int table;
  Identity identity;
  // PrintTo gives gtest a readable label for each parameter in failure output.
  friend void PrintTo(const TableCase& c, std::ostream* out) {
    *out << "table " << c.table << " " << c.identity.family << " " << c.identity.softwareVersion
         << " class " << c.identity.voltageClass;
  }
};

class DefaultImageTableTest : public ::testing::TestWithParam<TableCase> {};

// What the program's range check sees in a row's bytes.
bool InRange(const catalogue::ParamItem& item, const link::CalibrationImage& image) {
  // A one-byte row is compared as its plain byte, whatever its code.
  if (item.layout.pro() == 1) {
    const int value = image[static_cast<std::size_t>(item.address)];
    return value >= item.rangeL && value <= item.rangeH;
  }
  std::uint32_t value = 0;
  // Wider rows gather pos+1 bytes, high byte first.
  for (int k = 0; k <= item.layout.pos(); ++k) {
    value = value << 8 | image[static_cast<std::size_t>(item.address + k)];
  }
  if (item.layout.sw() == u"so") {
    const int bits = 8 * (item.layout.pos() + 1);
    // Sign-extends from the row's width: the two bytes 0xFFFB shift up to 0xFFFB0000, and the
    // arithmetic shift back gives -5. A 32-bit row needs no shift.
    const auto signedValue = bits == 32
                                 ? static_cast<std::int32_t>(value)
                                 : static_cast<std::int32_t>(value << (32 - bits)) >> (32 - bits);
    return signedValue >= item.rangeL && signedValue <= item.rangeH;
  }
  // Other codes compare unsigned, so a negative bound turns large: rangeH -1 becomes 0xFFFFFFFF.
  return value >= static_cast<std::uint32_t>(item.rangeL) &&
         value <= static_cast<std::uint32_t>(item.rangeH);
}

TEST_P(DefaultImageTableTest, EveryShownSettingLiesInsideItsRange) {
  const TableCase& c = GetParam();
  const link::CalibrationImage image = DefaultImage(c.identity);
  auto tables = std::make_unique<catalogue::DescriptionTables>();
  const catalogue::LoadResult loaded =
      catalogue::LoadDescriptionTables(image, *tables, [](bool) {});
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // The loader must read back the table id the case expects.
  ASSERT_EQ(tables->calibrationTableId, c.table);
  int checked = 0;
  for (int row = 0; row < tables->paramCount; ++row) {
    const catalogue::ParamItem& item = tables->params[static_cast<std::size_t>(row)];
    // Only rows read as numbers are checked: one-byte rows except codes a and h, and kind-2 rows
    // with uo or so.
    const bool numeric =
        (item.layout.pro() == 1 && item.layout.sw() != u"a" && item.layout.sw() != u"h") ||
        (item.layout.pro() == 2 && (item.layout.sw() == u"uo" || item.layout.sw() == u"so"));
    if (item.show != 1 || !numeric) {
      continue;
    }
    ++checked;
    EXPECT_TRUE(InRange(item, image))
        << "table " << c.table << " row " << row << " address " << item.address << " range "
        << item.rangeL << ".." << item.rangeH;
  }
  // At least eleven rows must be checked, so a table that loads almost empty cannot pass.
  EXPECT_GT(checked, 10);
}

Identity WithVoltage(Identity identity, std::string voltageClass, std::uint16_t volts) {
  identity.voltageClass = std::move(voltageClass);
  identity.controllerVoltage = volts;
  return identity;
}

// Every table the program chooses, at the lowest version it serves.
std::vector<TableCase> SelectionRows() {
  std::vector<TableCase> cases;
  for (const catalogue::TableForVersions& row : catalogue::CalibrationTableRows()) {
    cases.push_back({row.tableId, Make(std::string(row.family), row.lowestVersion)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySelectionRow, DefaultImageTableTest,
                         ::testing::ValuesIn(SelectionRows()));

// Fixed cases add other voltage classes to the per-version tables, among them the class "14" at
// 144 V.
INSTANTIATE_TEST_SUITE_P(
    AllTables, DefaultImageTableTest,
    ::testing::Values(TableCase{140, Make("QV", 0x0104)}, TableCase{153, Make("QV", 0x0105)},
                      TableCase{162, Make("QV", 0x0107)}, TableCase{165, Make("QV", 0x0109)},
                      TableCase{158, Make("RN", 0x0101)}, TableCase{159, Make("RN", 0x0102)},
                      TableCase{165, WithVoltage(Make("QV", 0x0109), "24", 24)},
                      TableCase{159, WithVoltage(Make("RN", 0x0102), "80", 96)},
                      TableCase{165, WithVoltage(Make("QV", 0x0109), "14", 144)}));

}  // namespace
}  // namespace qelvo::sim
