/*
 * Tests OptionParser on small option tables. Parse builds a four-option parser whose callbacks
 * fill a Parsed record. Words are taken left to right, and the first refusal ends the parse. Only
 * after that do the whole-line checks run, the exclusions and AddCheck. The cases check the value
 * forms, the exact error texts and this order.
 */
#include "command_line/option_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelvo::command_line {
namespace {

// What one parse of a small table gave.
struct Parsed {
  bool ok = false;
  std::string error;
  std::vector<std::string> ports;
  std::string output;
  bool verify = false;
  // "(none)" tells "not given" apart from the empty value that a bare --simulate gives.
  std::string simulate = "(none)";
  std::vector<std::string> operands;
};

// The callbacks capture `parsed` by reference, which is why the parser lives only inside this
// call.
Parsed Parse(std::vector<std::string_view> words) {
  Parsed parsed;
  OptionParser parser({
      {.name = "--port",
       .takes = Takes::Value,
       .needs = "a device path",
       .repeatable = true,
       .set =
           [&parsed](std::string_view path, std::string&) {
             parsed.ports.emplace_back(path);
             return true;
           }},
      TextOption("--output", "a FILE", parsed.output),
      FlagOption("--verify", parsed.verify, "-v"),
      {.name = "--simulate",
       .takes = Takes::EqualsValue,
       .needs = "FAMILY:VERSION",
       .set =
           [&parsed](std::string_view familyVersion, std::string&) {
             parsed.simulate = familyVersion;
             return true;
           }},
  });
  // The reason is printed after "cannot be used together:".
  parser.Exclude("--port", "--simulate", "the simulated controller is the only port");
  parsed.ok = parser.Parse(words, parsed.operands, parsed.error);
  return parsed;
}

TEST(OptionParser, TakesValuesAfterTheOptionOrItsEqualsSign) {
  // A lone "-" and "-5" are operands or values, not options, while "-v" is the short name of
  // --verify.
  const Parsed parsed =
      Parse({"A", "--port", "/dev/ttyS0", "--port=/dev/ttyUSB0", "-v", "--output=-", "-", "-5"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.ports, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}));
  EXPECT_TRUE(parsed.verify);
  EXPECT_EQ(parsed.output, "-");
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"A", "-", "-5"}));

  EXPECT_EQ(Parse({"--output", "-"}).output, "-") << "standard output is a value";
  EXPECT_EQ(Parse({"--port", "-5"}).ports, std::vector<std::string>{"-5"}) << "so is a number";
  EXPECT_EQ(Parse({"--simulate"}).simulate, "");
  EXPECT_EQ(Parse({"--simulate=RN:0x0102"}).simulate, "RN:0x0102");
  // With Takes::EqualsValue, a following word is never the value, so "RN" stays an operand.
  EXPECT_EQ(Parse({"--simulate", "RN"}).operands, std::vector<std::string>{"RN"})
      << "only '=' gives --simulate a value";
}

TEST(OptionParser, RefusesWithTheSameWordsForEveryProgram) {
  struct Case {
    const char* name;
    std::vector<std::string_view> words;
    const char* error;
  };
  // "-v" then "--verify" counts as the same option given twice. A bare --simulate followed by
  // --port is refused by the exclusion, not by either option alone.
  const Case cases[] = {
      {"missing value", {"--port"}, "--port needs a device path"},
      {"another option as the value", {"--port", "--output", "x"}, "--port needs a device path"},
      {"a short option as the value", {"--output", "-v"}, "--output needs a FILE"},
      {"empty text", {"--output="}, "--output needs a FILE"},
      {"empty value after '='", {"--simulate="}, "--simulate= needs FAMILY:VERSION"},
      {"flag with a value", {"--verify=yes"}, "--verify takes no value"},
      {"given twice", {"--output", "a", "--output", "b"}, "--output is given twice"},
      {"given twice by its short name", {"-v", "--verify"}, "--verify is given twice"},
      {"exclusive options",
       {"--simulate", "--port", "x"},
       "--port and --simulate cannot be used together: the simulated controller is the only port"},
      {"unknown option", {"--baud", "9600"}, "unknown option '--baud'"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.words);
    EXPECT_FALSE(parsed.ok) << c.name;
    EXPECT_EQ(parsed.error, c.error) << c.name;
  }
}

TEST(OptionParser, TakesTheWordsInOrderThenChecksTheWholeLine) {
  struct Case {
    std::vector<std::string_view> words;
    const char* error;  // empty when accepted
  };
  const Case cases[] = {
      {{"--count", "0", "--stor"}, "--count needs a positive whole number"},
      {{"--stor", "--count", "0"}, "unexpected '--stor'"},
      {{"--verify"}, "--verify goes with --store"},
      {{"--verify", "--store", "--count", "3"}, ""},
  };
  for (const Case& c : cases) {
    bool store = false;
    bool verify = false;
    OptionParser parser({
        {.name = "--count",
         .takes = Takes::Value,
         .set =
             [](std::string_view value, std::string& error) {
               // The error text is set before the value is judged; it is shown only when the
               // callback returns false.
               error = NeedsValue("--count", "a positive whole number");
               return value != "0";
             }},
        FlagOption("--store", store),
        FlagOption("--verify", verify),
    });
    parser
        .TellUnknownAs(
            [](std::string_view word) { return "unexpected '" + std::string(word) + "'"; })
        .AddCheck([&](const OptionParser&, std::string& error) {
          error = "--verify goes with --store";
          // Runs after all the words, so "--verify" alone is refused even though every word was
          // accepted.
          return !verify || store;
        });
    std::vector<std::string> operands;
    std::string error;
    // An empty expected error marks an accepted line.
    const bool accepted = *c.error == '\0';
    EXPECT_EQ(parser.Parse(c.words, operands, error), accepted) << c.words[0];
    if (!accepted) {
      EXPECT_EQ(error, c.error) << c.words[0];
    }
  }
}

}  // namespace
}  // namespace qelvo::command_line
