/*
 * Drives MonitorTick::RunTick directly, with a scripted controller attached to a scripted stream
 * that records every write and answers from a 48-byte live image. Each RunTick sends the three
 * monitor block requests and copies the answered blocks into the tick's buffer. It then formats
 * every slotted item from that buffer, giving the status text and an optional text for each item.
 * The parameterised cases pin the item formats by pro, pos and code, and the fixture tests cover
 * exchanges and failures. The fault tests follow the fault item's text, which is set only on tenth
 * ticks and rotates through the set fault bits.
 */
#include "monitor/monitor_tick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monitor/scripted_controller.h"
#include "monitor/table_fixture.h"
#include "support/make_frame.h"
#include "support/scripted_stream.h"

namespace qelvo::monitor {
namespace {

using testing::Item;
using testing::MonitorTables;

// Address of the fault word's first byte; SetFaultWord writes the high byte first, so 0x0088 puts
// 0x00 at 16 and 0x88 at 17.
constexpr int kFaultAddress = 16;

class MonitorTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link_.port = &stream_;
    controller_.Attach(stream_);
  }

  TickTexts Tick(const catalogue::DescriptionTables& tables) {
    return tick_.RunTick(link_, tables);
  }

  void SetFaultWord(std::uint16_t word) {
    controller_.live[kFaultAddress] = static_cast<std::uint8_t>(word >> 8);
    controller_.live[kFaultAddress + 1] = static_cast<std::uint8_t>(word);
  }

  test_support::ScriptedStream stream_;
  link::Link link_;
  testing::ScriptedController controller_;
  MonitorTick tick_;
};

// ---- Value formats ----

struct FormatCase {
  const char* what;
  catalogue::MonitorItem item;
  std::vector<std::uint8_t> bytes;  // at the item's address
  // std::nullopt means the tick gives this slot no text at all, which differs from the empty
  // string a character item with a negative pos gets.
  std::optional<std::u16string> text;
};

class ItemFormatTest : public MonitorTickTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ItemFormatTest, FormatsTheItemFromTheBuffer) {
  const FormatCase& c = GetParam();
  // Cases outside the buffer carry no bytes, so nothing is written at a negative address or at 48.
  for (std::size_t i = 0; i < c.bytes.size(); ++i)
    controller_.live[c.item.address + i] = c.bytes[i];
  const auto tables = MonitorTables({c.item});

  const TickTexts texts = Tick(*tables);

  ASSERT_EQ(texts.itemCount, 1);
  EXPECT_EQ(texts.items[0], c.text);
}

// Multi-byte items span pos + 1 bytes, read high byte first: pos 1 gives two bytes, so {0xFF,
// 0xFE} is 0xFFFE, which is 65534 unsigned or -2 signed, and pos 2 gives three, so {1, 2, 3} is
// 0x010203, which is 66051. With pro 1, pos is ignored and one byte is read. Three-byte spans
// format only as unsigned, five or more bytes give no text, and characters stop at a zero byte or
// after 19.
INSTANTIATE_TEST_SUITE_P(
    Formats, ItemFormatTest,
    ::testing::Values(
        FormatCase{"16-bit unsigned", Item(20, 2, 1, u"uo"), {0xFF, 0xFE}, u"65534"},
        FormatCase{"16-bit signed", Item(20, 2, 1, u"so"), {0xFF, 0xFE}, u"-2"},
        FormatCase{"byte unsigned", Item(3, 1, 0, u"uo"), {0xFF}, u"255"},
        FormatCase{"byte signed", Item(3, 1, 0, u"so"), {0xFF}, u"-1"},
        FormatCase{"byte hex", Item(3, 1, 0, u"h"), {0xFF}, u"ff"},
        FormatCase{"byte hex without leading zero", Item(3, 1, 0, u"h"), {0x0A}, u"a"},
        FormatCase{"byte as a character", Item(40, 1, 0, u"a"), {0x41}, u"A"},
        FormatCase{"byte code above 127 is the same code", Item(40, 1, 0, u"a"), {0xE9}, u"\u00e9"},
        FormatCase{"byte pos is not used", Item(5, 1, 7, u"uo"), {0x07}, u"7"},
        FormatCase{"byte pos is not used even negative", Item(5, 1, -2, u"so"), {0xFF}, u"-1"},
        FormatCase{"32-bit signed", Item(32, 2, 3, u"so"), {0xFF, 0xFF, 0xFF, 0xFE}, u"-2"},
        FormatCase{"32-bit unsigned stays positive",
                   Item(32, 2, 3, u"uo"),
                   {0xFF, 0xFF, 0xFF, 0xFF},
                   u"4294967295"},
        FormatCase{"24-bit unsigned, last byte of the buffer",
                   Item(45, 2, 2, u"uo"),
                   {0x01, 0x02, 0x03},
                   u"66051"},
        FormatCase{"negative pos unsigned", Item(8, 2, -1, u"uo"), {}, u"0"},
        FormatCase{"negative pos unsigned, far below -1", Item(8, 2, -9, u"uo"), {}, u"0"},
        FormatCase{"negative pos characters are none", Item(8, 2, -1, u"a"), {'x'}, u""},
        FormatCase{"negative pos signed has no format", Item(8, 2, -1, u"so"), {}, std::nullopt},
        FormatCase{"characters up to a zero byte",
                   Item(36, 2, 5, u"a"),
                   {'Q', 'v', 0, 'x', 'y', 'z'},
                   u"Qv"},
        FormatCase{"characters fill the span", Item(36, 2, 2, u"a"), {'Q', 'v', 'l'}, u"Qvl"},
        FormatCase{"at most 19 characters", Item(0, 2, 23, u"a"),
                   std::vector<std::uint8_t>(24, 'x'), std::u16string(19, u'x')},
        // No text of its own: the edit keeps what it showed.
        FormatCase{"24-bit signed", Item(32, 2, 2, u"so"), {0x80, 0, 0}, std::nullopt},
        FormatCase{"unknown byte code", Item(3, 1, 0, u"x"), {0x12}, std::nullopt},
        FormatCase{"codes are case-sensitive", Item(3, 1, 0, u"UO"), {0x12}, std::nullopt},
        FormatCase{"unknown multi-byte code", Item(20, 2, 1, u"d"), {1, 2}, std::nullopt},
        FormatCase{"unknown pro", Item(3, 3, 0, u"uo"), {0x12}, std::nullopt},
        FormatCase{"wider than four bytes", Item(20, 2, 4, u"uo"), {1, 2, 3, 4, 5}, std::nullopt},
        FormatCase{"reaching past the buffer", Item(47, 2, 1, u"uo"), {0x12}, std::nullopt},
        FormatCase{"address past the buffer", Item(48, 1, 0, u"uo"), {}, std::nullopt},
        FormatCase{"negative address", Item(-1, 1, 0, u"uo"), {}, std::nullopt}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
      // Test names may hold only letters, digits and underscores, so every other character of the
      // description becomes '_'.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

// ---- Exchanges and the status ----

TEST_F(MonitorTickTest, SendsTheThreeMonitorRequestsAndFillsTheBuffer) {
  // Values 100 to 147 fit in a byte and differ at each address, so a byte landing in the wrong
  // place would show.
  for (std::size_t i = 0; i < controller_.live.size(); ++i)
    controller_.live[i] = 100 + i;
  const auto tables = MonitorTables({Item(0, 1, 0, u"uo"), Item(47, 1, 0, u"uo")});

  const TickTexts texts = Tick(*tables);

  const std::vector<test_support::Bytes> sent = stream_.Writes();
  // One write per block request; the three frames differ only in their command byte: 3A, 3B and
  // 3C.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(test_support::Hex(sent[0]), "3A 00 3A");
  EXPECT_EQ(test_support::Hex(sent[1]), "3B 00 3B");
  EXPECT_EQ(test_support::Hex(sent[2]), "3C 00 3C");
  EXPECT_TRUE(texts.answered);
  EXPECT_EQ(texts.status, u"Success!");
  EXPECT_EQ(tick_.buffer(), controller_.live);
  EXPECT_EQ(texts.items[0], u"100");
  EXPECT_EQ(texts.items[1], u"147");
}

TEST_F(MonitorTickTest, SilentFirstBlockFailsTheTickWhileTheOthersStillUpdate) {
  const auto tables = MonitorTables({Item(0, 1, 0, u"uo"), Item(16, 1, 0, u"uo")});
  controller_.live.fill(1);
  // The first tick fills the whole buffer with 1s, so the second tick shows which bytes it
  // replaced.
  Tick(*tables);
  controller_.live.fill(2);
  controller_.silent[0] = true;

  const TickTexts texts = Tick(*tables);

  EXPECT_FALSE(texts.answered);
  EXPECT_FALSE(tick_.answered());
  EXPECT_EQ(texts.status, u"Failure!");
  // Bytes 0 to 15 belong to the silent first block and keep 1, while bytes 16 to 47, from the two
  // answered blocks, take 2.
  for (std::size_t i = 0; i < 16; ++i)
    EXPECT_EQ(tick_.buffer()[i], 1) << "byte " << i;
  for (std::size_t i = 16; i < 48; ++i)
    EXPECT_EQ(tick_.buffer()[i], 2) << "byte " << i;
  // The stale third is still drawn.
  EXPECT_EQ(texts.items[0], u"1");
  EXPECT_EQ(texts.items[1], u"2");
}

TEST_F(MonitorTickTest, FirstBlockAnsweredWithAnotherCommandIsAFailureAndNotUsed) {
  const auto tables = MonitorTables({Item(0, 1, 0, u"uo")});
  controller_.live.fill(9);
  controller_.block1ReplyCommand = link::command::kMonitorBlock2;

  const TickTexts texts = Tick(*tables);

  EXPECT_EQ(texts.status, u"Failure!");
  // A fresh MonitorTick's buffer is zero, so 0 at byte 0 shows the mismatched reply was dropped,
  // while the second block still landed at 16.
  EXPECT_EQ(tick_.buffer()[0], 0);
  EXPECT_EQ(tick_.buffer()[16], 9);
}

TEST_F(MonitorTickTest, SilentControllerKeepsTheLastReadings) {
  const auto tables = MonitorTables({Item(20, 2, 1, u"uo")});
  // Bytes 20 and 21, read high byte first, are 0x0100, which is 256; the all-silent second tick
  // still reports this from the kept buffer.
  controller_.live[20] = 0x01;
  Tick(*tables);
  controller_.silent = {true, true, true};

  const TickTexts texts = Tick(*tables);

  EXPECT_EQ(texts.status, u"Failure!");
  EXPECT_EQ(texts.items[0], u"256");
}

TEST_F(MonitorTickTest, EmptyTableStillRunsTheExchanges) {
  const auto tables = MonitorTables({});

  const TickTexts answered = Tick(*tables);
  controller_.silent[0] = true;
  const TickTexts failed = Tick(*tables);

  EXPECT_EQ(answered.itemCount, 0);
  EXPECT_EQ(answered.status, u"Success!");
  EXPECT_EQ(failed.status, u"Failure!");
  // Both ticks make three requests, so a silent first block does not stop the other two.
  EXPECT_EQ(stream_.Writes().size(), 6u);
}

TEST_F(MonitorTickTest, NoPortFailsWithoutExchanging) {
  link_.port = nullptr;
  const auto tables = MonitorTables({Item(0, 1, 0, u"uo")});

  const TickTexts texts = Tick(*tables);

  EXPECT_EQ(texts.status, u"Failure!");
  EXPECT_EQ(texts.items[0], u"0");
  EXPECT_TRUE(stream_.Writes().empty());
}

TEST_F(MonitorTickTest, ItemsBeyondTheSlotsGetNoText) {
  std::vector<catalogue::MonitorItem> items(kItemSlots + 3, Item(0, 1, 0, u"uo"));
  const auto tables = MonitorTables(items);

  const TickTexts texts = Tick(*tables);

  // The slot count caps itemCount, and the three extra items are dropped.
  EXPECT_EQ(texts.itemCount, kItemSlots);
}

// ---- The fault text ----

// What the fault edit shows after a tick (counted from 1 in the test).
struct FaultShowing {
  int tick;
  std::u16string text;
  friend bool operator==(const FaultShowing&, const FaultShowing&) = default;
};
// Lets gtest print a FaultShowing in failure messages, narrowing the text one code unit at a time.
void PrintTo(const FaultShowing& s, std::ostream* os) {
  *os << "tick " << s.tick << ": \"" << std::string(s.text.begin(), s.text.end()) << "\"";
}

class FaultTextTest : public MonitorTickTest {
 protected:
  // Runs `count` ticks, applying the fault item's texts to an edit, and samples the edit
  // every `every` ticks; with `every` 0, after each tick that gave the edit a text.
  std::vector<FaultShowing> RunTicks(int count, const catalogue::DescriptionTables& tables,
                                     int every = 10) {
    std::vector<FaultShowing> shown;
    // edit_ persists across calls, so a later run starts from what the previous run left in the
    // edit.
    for (int t = 1; t <= count; ++t) {
      const TickTexts texts = Tick(tables);
      if (texts.items[0])
        edit_ = *texts.items[0];
      // With every 0, only ticks that gave a text are sampled; otherwise every every-th tick is
      // sampled, whether or not it gave one.
      if (every == 0 ? texts.items[0].has_value() : t % every == 0)
        shown.push_back({t, edit_});
    }
    return shown;
  }

  std::u16string edit_ = u"before";
};

TEST_F(FaultTextTest, NoFaultShowsOneSpaceEveryTenthTick) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 16);

  // With every 0 only ticks 10 and 20 appear, so of twenty ticks only the tenth ones give the
  // fault item a text, here one space for no fault.
  EXPECT_EQ(RunTicks(20, *tables, 0), (std::vector<FaultShowing>{{10, u" "}, {20, u" "}}));
}

TEST_F(FaultTextTest, ActiveFaultsTakeTurnsInRisingBitOrder) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 16);
  SetFaultWord((1 << 3) | (1 << 7));

  // After bit 7 the scan runs off the end once, which keeps "Fault 7" ten ticks more.
  EXPECT_EQ(RunTicks(50, *tables), (std::vector<FaultShowing>{{10, u"Fault 3"},
                                                              {20, u"Fault 7"},
                                                              {30, u"Fault 7"},
                                                              {40, u"Fault 3"},
                                                              {50, u"Fault 7"}}));
}

TEST_F(FaultTextTest, LastNamedBitWrapsStraightBack) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 16);
  SetFaultWord((1 << 0) | (1 << 15));

  // Bit 15 is the last of the 16 names, so after it is shown the scan goes straight back to the
  // start and tick 30 shows Fault 0 with no empty step; the cursor then stands at 1, one past bit
  // 0.
  EXPECT_EQ(RunTicks(30, *tables),
            (std::vector<FaultShowing>{{10, u"Fault 0"}, {20, u"Fault 15"}, {30, u"Fault 0"}}));
  EXPECT_EQ(tick_.faultCursor(), 1);
}

TEST_F(FaultTextTest, BitsBeyondTheNamesLeaveTheTextUnchanged) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 4);
  SetFaultWord(1 << 9);

  // Only four names exist, so bit 9 is never named: the edit keeps "before" and the cursor stays
  // at 0.
  EXPECT_EQ(RunTicks(30, *tables),
            (std::vector<FaultShowing>{{10, u"before"}, {20, u"before"}, {30, u"before"}}));
  EXPECT_EQ(tick_.faultCursor(), 0);
}

TEST_F(FaultTextTest, CounterWrapGivesOneStepOfSixTicks) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 16);

  const std::vector<FaultShowing> shown = RunTicks(266, *tables, 0);

  std::vector<int> ticks;
  for (const auto& s : shown)
    ticks.push_back(s.tick);
  ASSERT_GE(ticks.size(), 3u);
  // The counter is a byte, and tick 256 brings it to 0, which is also a tenth-tick value, so the
  // gap from 250 is only six ticks; after 266 ticks the counter is 266 % 256 = 10.
  EXPECT_EQ(ticks[ticks.size() - 3], 250);
  EXPECT_EQ(ticks[ticks.size() - 2], 256);  // counter 0
  EXPECT_EQ(ticks[ticks.size() - 1], 266);
  EXPECT_EQ(tick_.counter(), 266 % 256);
}

TEST_F(FaultTextTest, ANegativePosMakesAFaultWordOfNoBytes) {
  const auto tables = MonitorTables({Item(kFaultAddress, 2, -1, u"h")}, 16);
  SetFaultWord(1 << 3);

  // pos -1 gives the word no bytes, so it reads as no fault and the tenth tick shows one space
  // although bit 3 is set.
  EXPECT_EQ(RunTicks(10, *tables, 0), (std::vector<FaultShowing>{{10, u" "}}));
}

TEST_F(FaultTextTest, OneByteHexItemIsNotTheFaultWord) {
  const auto tables = MonitorTables({Item(kFaultAddress, 1, 0, u"h")}, 16);
  SetFaultWord(0x0A00);

  const TickTexts texts = Tick(*tables);

  // live[16] is 0x0A, and on the first tick, which is not a tenth tick, the item still gets plain
  // hex text.
  EXPECT_EQ(texts.items[0], u"a");
}

TEST_F(FaultTextTest, ShorterReloadedNamesRestartTheCursor) {
  const auto sixteen = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 16);
  SetFaultWord(1 << 7);
  RunTicks(10, *sixteen);
  // Bit 7 was shown at tick 10, so the cursor stands one past it.
  ASSERT_EQ(tick_.faultCursor(), 8);
  SetFaultWord(1 << 1);
  const auto four = MonitorTables({Item(kFaultAddress, 2, 1, u"h")}, 4);

  const std::vector<FaultShowing> shown = RunTicks(20, *four);

  // Cursor 8 lies past the four names, so tick 10 of this run changes nothing and the edit, kept
  // from the first run, still shows Fault 7; the scan then restarts and tick 20 names bit 1.
  EXPECT_EQ(shown, (std::vector<FaultShowing>{{10, u"Fault 7"}, {20, u"Fault 1"}}));
}

}  // namespace
}  // namespace qelvo::monitor
