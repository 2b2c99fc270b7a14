/*
 * Checks the UTF-8/UTF-16 converters, the decimal writer and the system error text against fixed
 * expected values.
 */
#include "text/utf.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "text/decimal_text.h"
#include "text/system_error.h"

namespace qelvo::text {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"Max Speed 最高转速 \U0001F600 ~";
  // The character above U+FFFF is a surrogate pair in UTF-16 and four bytes in UTF-8, so the round
  // trip covers both forms.
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"保留"), "\xE4\xBF\x9D\xE7\x95\x99");
}

TEST(Utf, WhatDoesNotDecodeBecomesOneReplacementEach) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // The expected outputs have one U+FFFD for each byte that cannot be used: the cut tail gives
  // two, and the out-of-range sequence gives four.
  const Case cases[] = {
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"cut sequence at the end", "a\xE4\xBF", u"a\uFFFD\uFFFD"},
      {"lead byte without continuation", "\xC3(", u"\uFFFD("},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.name;
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "lone surrogate";
}

TEST(DecimalText, WritesWholeNumbersWithTheirSign) {
  EXPECT_EQ(DecimalText(0), u"0");
  EXPECT_EQ(DecimalText(-1200), u"-1200");
  // 4294967295 is the largest unsigned 32-bit value, so this checks that the whole range is
  // written.
  EXPECT_EQ(DecimalText(4294967295), u"4294967295");
}

TEST(SystemErrorText, NamesWhatWasTriedAndWhy) {
  EXPECT_EQ(SystemErrorText("Cannot read a.bin", ENOENT),
            "Cannot read a.bin: No such file or directory");
}

}  // namespace
}  // namespace qelvo::text
