// The same cases run on every system: iconv (POSIX) and MultiByteToWideChar (Windows) must
// give the same characters, and the same replacements for what does not decode.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "catalogue/builtin_tables.h"
#include "catalogue/parser.h"
#include "text/utf.h"

namespace qelvo::catalogue {
namespace {

std::u16string WithoutCarriageReturns(std::u16string text) {
  std::erase(text, u'\r');
  return text;
}

TEST(GbkToUtf16, ConvertsAndReplacesWhatDoesNotDecode) {
  struct Case {
    const char* gbk;
    std::u16string text;
  };
  const Case cases[] = {
      {"Battry Limit", u"Battry Limit"},
      {"\xB1\xA3\xC1\xF4", u"保留"},
      {"PCB\xC7\xD0\xB6\xCF \xA1\xE6", u"PCB切断 ℃"},
      // The first and last codes of the double-byte range, and the one single byte above
      // ASCII that GBK assigns.
      {"\x81\x40\xFE\x4F\x80", u"丂\uFA29€"},
      {"A\xFF"
       "B",
       u"A\uFFFD"
       "B"},
      // A lead byte before ASCII, 0x7F or 0xFF: the lead alone is replaced.
      {"\x81 x", u"\uFFFD x"},
      {"\x81\x7F", u"\uFFFD\x7F"},
      {"\xB1\xFF\xB1\xA3", u"\uFFFD\uFFFD\u4FDD"},
      // A user-defined code (Windows would give a private-use character; iconv knows none):
      // its lead is replaced and its second byte read afresh, here as a lead itself.
      {"\xAA\xA1\xB1\xA3", u"\uFFFD\u201D\uFFFD"},
      {"\xA1\x40!", u"\uFFFD@!"},
      // Cut off at the end.
      {"end\xC4", u"end\uFFFD"},
      {"\xC4", u"\uFFFD"},
      {"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf16(c.gbk), c.text) << c.gbk;
  }
}

// The tables are written in UTF-8 and carried in GBK; read back, every character must be the
// one written, Chinese captions included.
TEST(GbkToUtf16, GivesBackEveryBuiltInTableAsWritten) {
  for (const BuiltinTable& table : BuiltinTables()) {
    const std::string name = (table.kind == TableKind::Monitor ? "monitor_" : "calibration_") +
                             std::to_string(table.id) + ".txt";
    std::ifstream file(std::string(QELVO_TABLE_SOURCE_DIR) + "/" + name, std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    const std::string_view gbk(reinterpret_cast<const char*>(table.text.data()), table.text.size());
    EXPECT_EQ(WithoutCarriageReturns(GbkToUtf16(gbk)),
              WithoutCarriageReturns(text::FromUtf8(written)))
        << name;
  }
}

}  // namespace
}  // namespace qelvo::catalogue
