/*
 * Tests the simulator's command-line handling from outside. ParseSimOptions turns a list of words
 * into a SimOptionsResult, whose ok() and error report a refusal. SimOptionsRows supplies the
 * option rows that a command_line::OptionParser consumes one option at a time. ParseFamilyVersion
 * fills an Identity from "FAMILY[:VERSION]" text, MakeController builds a controller from parsed
 * options, and SimOptionsHelp must name every option. Most tests are tables: each case is run
 * through the parser and checked by a predicate or by an expected piece of the error message.
 */
#include "sim/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qelvo::sim {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

// With no words the defaults are paced, family QV, version 0x0109 and no silent fault; vanishFor
// is only required to be above zero, not a particular length.
TEST(SimOptionsTest, DefaultsArePacedAndFaultless) {
  const SimOptionsResult result = ParseSimOptions(Words{});
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.options.paced);
  EXPECT_EQ(result.options.identity.family, "QV");
  EXPECT_EQ(result.options.identity.softwareVersion, 0x0109);
  EXPECT_FALSE(result.options.faults.silent);
  EXPECT_GT(result.options.faults.vanishFor, 0ms);
}

TEST(SimOptionsTest, ReadsEveryOption) {
  struct Case {
    Words words;
    // A check on the parsed options; the case's first word names it in any failure message.
    std::function<bool(const SimOptions&)> holds;
  };
  const Case cases[] = {
      {{"--family", "RN"}, [](const SimOptions& o) { return o.identity.family == "RN"; }},
      {{"--version", "0x0102"},
       [](const SimOptions& o) { return o.identity.softwareVersion == 0x0102; }},
      {{"--version=265"}, [](const SimOptions& o) { return o.identity.softwareVersion == 265; }},
      {{"--voltage", "72"},
       [](const SimOptions& o) {
         // --voltage alone sets both fields: the two-character class text "72" and the number 72.
         return o.identity.voltageClass == "72" && o.identity.controllerVoltage == 72;
       }},
      {{"--controller-voltage", "96", "--voltage", "80"},
       [](const SimOptions& o) {
         // An explicit --controller-voltage is not overwritten by a later --voltage, which still
         // sets the class; the next case shows the other order also keeps 96.
         return o.identity.voltageClass == "80" && o.identity.controllerVoltage == 96;
       }},
      {{"--voltage", "80", "--controller-voltage", "96"},
       [](const SimOptions& o) { return o.identity.controllerVoltage == 96; }},
      {{"--com-marker", "2Q"}, [](const SimOptions& o) { return o.identity.comMarker == "2Q"; }},
      {{"--module-name", "AQV48X99"},
       [](const SimOptions& o) { return o.identity.moduleName == "AQV48X99"; }},
      {{"--unpaced"}, [](const SimOptions& o) { return !o.paced; }},
      {{"--unpaced", "--paced"}, [](const SimOptions& o) { return o.paced; }},
      {{"--silent"}, [](const SimOptions& o) { return o.faults.silent; }},
      {{"--bad-checksum"}, [](const SimOptions& o) { return o.faults.badChecksum; }},
      {{"--wrong-command"}, [](const SimOptions& o) { return o.faults.wrongCommand; }},
      {{"--split"}, [](const SimOptions& o) { return o.faults.split; }},
      {{"--short"}, [](const SimOptions& o) { return o.faults.shortReply; }},
      {{"--delay", "30"}, [](const SimOptions& o) { return o.faults.delay == 30ms; }},
      {{"--other-module"},
       [](const SimOptions& o) {
         // --other-module without a count waits one read before the fault.
         return o.faults.otherModule && o.faults.otherModuleAfterReads == 1;
       }},
      {{"--other-module-after", "0"},
       [](const SimOptions& o) {
         // --other-module-after turns the fault on by itself, and 0 is accepted as a count.
         return o.faults.otherModule && o.faults.otherModuleAfterReads == 0;
       }},
      {{"--vanish-after-blocks", "5", "--vanish-for", "250"},
       [](const SimOptions& o) {
         return o.faults.vanishAfterWriteBlocks == 5 && o.faults.vanishFor == 250ms;
       }},
      {{"--drop-write-block", "3"},
       [](const SimOptions& o) { return o.faults.dropWriteBlock == 3; }},
      {{"--fault-command", "0xF3", "--fault-after", "4", "--fault-count", "1"},
       [](const SimOptions& o) {
         // Each of the three fault options is read by itself; the command code accepts
         // hexadecimal.
         return o.faults.onlyCommand == 0xF3 && o.faults.afterRequests == 4 &&
                o.faults.requestCount == 1;
       }},
      {{"--fault-word", "0x0088"}, [](const SimOptions& o) { return o.faultWord == 0x0088; }},
      {{"--seed", "99"}, [](const SimOptions& o) { return o.seed == 99u; }},
      {{"--link", "/tmp/qelvo-sim"},
       [](const SimOptions& o) { return o.linkPath == "/tmp/qelvo-sim"; }},
  };
  for (const Case& c : cases) {
    const SimOptionsResult result = ParseSimOptions(c.words);
    // ASSERT stops the whole test at the first case that fails to parse, so later cases are not
    // run.
    ASSERT_TRUE(result.ok()) << c.words[0] << ": " << result.error;
    EXPECT_TRUE(c.holds(result.options)) << c.words[0];
  }
}

// Only a part of each message is matched, so a message may carry more text. The version cases
// check just the quoted tail: 0x10000 is one above the largest 16-bit value, -1 is negative, and
// 12ab has trailing junk.
TEST(SimOptionsTest, RefusesBadWordsWithAMessageNamingThem) {
  struct Case {
    Words words;
    const char* message;
  };
  const Case cases[] = {
      {{"--family", "qv"}, "--family takes QV or RN, not \"qv\""},
      {{"--version", "0x10000"}, "not \"0x10000\""},
      {{"--version", "-1"}, "not \"-1\""},
      {{"--version", "12ab"}, "not \"12ab\""},
      {{"--voltage", "480"}, "--voltage takes a voltage class of two characters"},
      {{"--com-marker", "Q"}, "--com-marker takes two characters"},
      {{"--module-name", "TOOLONGNAME"}, "--module-name takes 1 to 8 printable characters"},
      {{"--delay"}, "--delay needs a value"},
      {{"--delay", "--silent"}, "--delay needs a value"},
      {{"--delay", "soon"}, "--delay takes a number from 0 to 60000, not \"soon\""},
      {{"--fault-command", "0x100"}, "--fault-command takes a command code"},
      {{"--silent=yes"}, "--silent takes no value"},
      {{"--link="}, "--link takes a path"},
      {{"--frobnicate"}, "unknown simulator option \"--frobnicate\""},
      {{"RN"}, "unknown simulator option \"RN\""},
  };
  for (const Case& c : cases) {
    const SimOptionsResult result = ParseSimOptions(c.words);
    // A failure message names the case by its first word, and the error check prints the full
    // message.
    EXPECT_FALSE(result.ok()) << c.words[0];
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
}

// ParseOne returns how many words it took from the given index. "read" at 0 and "--port" at 3 are
// not simulator options, so they give 0 and leave error empty. "--delay 5" at 1 gives 2,
// "--silent" at 4 gives 1, and index 5, past the end, gives 0.
TEST(SimOptionsTest, OneOptionAtATimeLeavesOtherWordsToTheCaller) {
  const std::vector<std::string_view> words{"read", "--delay", "5", "--port", "--silent"};
  SimOptions options;
  command_line::OptionParser parser(SimOptionRows(options));
  std::string error;
  EXPECT_EQ(parser.ParseOne(words, 0, error), 0);
  EXPECT_EQ(parser.ParseOne(words, 1, error), 2);
  EXPECT_EQ(parser.ParseOne(words, 3, error), 0);
  EXPECT_EQ(parser.ParseOne(words, 4, error), 1);
  EXPECT_EQ(parser.ParseOne(words, 5, error), 0);
  EXPECT_EQ(options.faults.delay, 5ms);
  EXPECT_TRUE(options.faults.silent);
  EXPECT_TRUE(error.empty());
}

// On failure the Identity keeps its defaults QV and 0x0109, so "XX:0x0102" does not write its
// version. Error is empty exactly when parsing succeeds. "RN" without a version keeps 0x0109.
TEST(SimOptionsTest, ReadsFamilyAndVersionTogether) {
  struct Case {
    const char* text;
    bool ok;
    const char* family;
    std::uint16_t version;
  };
  const Case cases[] = {
      {"RN:0x0102", true, "RN", 0x0102}, {"QV:265", true, "QV", 265},
      {"RN", true, "RN", 0x0109},        {"XX:0x0102", false, "QV", 0x0109},
      {"QV:abc", false, "QV", 0x0109},   {"", false, "QV", 0x0109},
  };
  for (const Case& c : cases) {
    Identity identity;
    std::string error;
    EXPECT_EQ(ParseFamilyVersion(c.text, identity, error), c.ok) << c.text;
    EXPECT_EQ(identity.family, c.family) << c.text;
    EXPECT_EQ(identity.softwareVersion, c.version) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

// --fault-word 4 shows up in the live monitor buffer as two bytes, 0 at index 16 and 4 at index
// 17. Byte 17 of the stored block is checked against 0x01 for this identity.
TEST(SimOptionsTest, MakesAControllerAsTold) {
  const SimOptionsResult result = ParseSimOptions(
      Words{"--family", "RN", "--version", "0x0101", "--unpaced", "--short", "--fault-word", "4"});
  ASSERT_TRUE(result.ok()) << result.error;
  const auto controller = MakeController(result.options);
  EXPECT_FALSE(controller->paced());
  EXPECT_TRUE(controller->faults().shortReply);
  EXPECT_EQ(controller->identity().family, "RN");
  const link::MonitorBuffer live = controller->MonitorAt(Clock::now());
  EXPECT_EQ(live[16], 0);
  EXPECT_EQ(live[17], 4);
  EXPECT_EQ(controller->StoredBlock()[17], 0x01);
}

// Names are matched as substrings of the help text, so each option added to the parser must also
// be added to this list.
TEST(SimOptionsTest, HelpNamesEveryOption) {
  for (const char* option : {"--family",        "--version",
                             "--voltage",       "--controller-voltage",
                             "--com-marker",    "--module-name",
                             "--paced",         "--unpaced",
                             "--silent",        "--bad-checksum",
                             "--wrong-command", "--split",
                             "--short",         "--delay",
                             "--other-module",  "--vanish-after-blocks",
                             "--vanish-for",    "--drop-write-block",
                             "--fault-command", "--fault-after",
                             "--fault-count",   "--fault-word",
                             "--seed",          "--link"}) {
    EXPECT_NE(SimOptionsHelp().find(option), std::string_view::npos) << option;
  }
}

}  // namespace
}  // namespace qelvo::sim
