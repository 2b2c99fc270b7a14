/*
 * Tests TrendHistory, which stores one monitor buffer per tick and turns chosen items into plot
 * lines and fault-word marks, and TrendItems, which picks the items that can be plotted. FakeTick
 * writes its values at the buffer offsets the fixture's items use and adds them as one tick. Each
 * test adds ticks and then reads Plot. Marks fall on answered ticks whose fault word differs from
 * the last answered one. Only the newest kTrendTicks ticks are kept.
 */
#include "monitor/trend_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "monitor/table_fixture.h"

namespace qelvo::monitor {
namespace {

using testing::Item;
using testing::MonitorTables;
using Samples = std::vector<std::optional<double>>;

// Positions in the fixture's item list: pedal is the "uo" item at offset 0, speed the "uo" item at
// 18, and signed the "so" item at 21.
constexpr int kPedal = 0;  // item indices of the table below
constexpr int kSpeed = 2;
constexpr int kSigned = 4;

// One tick as the page shows it: its buffer holds these values.
struct FakeTick {
  bool answered = true;
  std::uint8_t pedal = 0;
  std::uint16_t faultWord = 0;
  std::uint16_t speed = 0;

  void AddTo(TrendHistory& history) const {
    TickTexts texts;
    texts.answered = answered;
    link::MonitorBuffer buffer{};
    buffer[0] = pedal;
    // The fault word is stored high byte first at offsets 16 and 17, where the fixture's two-byte
    // "h" item sits; 0x800 becomes 0x08, 0x00.
    buffer[16] = static_cast<std::uint8_t>(faultWord >> 8);
    buffer[17] = static_cast<std::uint8_t>(faultWord);
    buffer[18] = static_cast<std::uint8_t>(speed >> 8);
    buffer[19] = static_cast<std::uint8_t>(speed);
    // The "so" item reads this 0xFF as -1, which is why every answered sample of the third line is
    // -1.
    buffer[21] = 0xFF;
    history.Add({texts, buffer, {}, {}});
  }
};

class TrendHistoryTest : public ::testing::Test {
 protected:
  // Each item's first number is the buffer offset that FakeTick writes to.
  std::unique_ptr<catalogue::DescriptionTables> tables_ =
      MonitorTables({Item(0, 1, 0, u"uo", u"TPS Pedal"), Item(16, 2, 1, u"h", u"Fault"),
                     Item(18, 2, 1, u"uo", u"Motor Speed"), Item(20, 1, 0, u"a", u"Gear"),
                     Item(21, 1, 0, u"so", u"Slope")},
                    16);
  // history_ is declared after tables_, so the tables exist when the history is built over them.
  TrendHistory history_{*tables_};
};

TEST_F(TrendHistoryTest, OffersTheItemsWhoseValueIsANumber) {
  // The "h" fault word and the "a" gear item are left out.
  EXPECT_EQ(TrendItems(*tables_), (std::vector<int>{kPedal, kSpeed, kSigned}));
}

TEST_F(TrendHistoryTest, OneSamplePerTickWithAGapWhereTheTickWasNotAnswered) {
  for (const FakeTick& tick : {FakeTick{.pedal = 10, .speed = 1000}, FakeTick{.answered = false},
                               FakeTick{.pedal = 12, .speed = 1500}})
    tick.AddTo(history_);
  const std::vector<int> chosen = {kSpeed, kPedal, kSigned};
  // Lines come back in the order of chosen, not table order, so speed comes first.
  const ui::TrendPlot plot = history_.Plot(chosen);

  // places stays kTrendTicks however few ticks were added; sampleCount counts every added tick,
  // the unanswered one included.
  EXPECT_EQ(plot.places, kTrendTicks);
  EXPECT_EQ(plot.sampleCount, 3);
  ASSERT_EQ(plot.lines.size(), 3u);
  EXPECT_EQ(plot.lines[0].caption, u"Motor Speed");
  EXPECT_EQ(plot.lines[0].samples, (Samples{1000, std::nullopt, 1500}));
  EXPECT_EQ(plot.lines[1].samples, (Samples{10, std::nullopt, 12}));
  EXPECT_EQ(plot.lines[2].samples, (Samples{-1, std::nullopt, -1}));
  EXPECT_TRUE(plot.marks.empty());
}

TEST_F(TrendHistoryTest, MarksTheAnsweredTickThatBringsAnotherFaultWord) {
  // A change seen first after unanswered ticks is marked at the answered tick that shows it.
  for (const FakeTick& tick :
       {FakeTick{.faultWord = 0}, FakeTick{.faultWord = 0}, FakeTick{.faultWord = 0x12},
        FakeTick{.answered = false, .faultWord = 0x800}, FakeTick{.faultWord = 0x800},
        FakeTick{.faultWord = 0x800}, FakeTick{.faultWord = 0}})
    tick.AddTo(history_);
  // Traced: ticks 0 and 1 hold 0, tick 2 brings 0x12 (mark 2), tick 3 is unanswered so its 0x800
  // is ignored, tick 4 shows 0x800 against 0x12 (mark 4), tick 5 repeats it, and tick 6 returns to
  // 0 (mark 6). Plot with no items still gives marks.
  EXPECT_EQ(history_.Plot({}).marks, (std::vector<int>{2, 4, 6}));

  // A fresh start has nothing to compare its first tick with.
  history_.Clear();
  FakeTick{.faultWord = 0x12}.AddTo(history_);
  FakeTick{.faultWord = 0x12}.AddTo(history_);
  EXPECT_EQ(history_.size(), 2);
  EXPECT_TRUE(history_.Plot({}).marks.empty());
}

TEST_F(TrendHistoryTest, KeepsTheLastMinuteAndMovesItsMarksAlong) {
  // Five ticks more than fit, so ticks 0 to 4 are dropped.
  const int ticks = kTrendTicks + 5;
  for (int i = 0; i < ticks; ++i) {
    // The word changes at tick 3 (0 to 1) and at tick 303 (1 to 0); with kTrendTicks at 300, ticks
    // runs 0..304.
    const std::uint16_t faultWord = i < 3 || i > 302 ? 0 : 1;
    FakeTick{.pedal = static_cast<std::uint8_t>(i), .faultWord = faultWord}.AddTo(history_);
  }
  const std::vector<int> chosen = {kPedal};
  const ui::TrendPlot plot = history_.Plot(chosen);
  EXPECT_EQ(plot.sampleCount, kTrendTicks);
  // The oldest kept tick is 5, whose pedal is 5.
  EXPECT_EQ(plot.lines.at(0).samples.front(), 5);
  // The pedal byte wraps: tick 304 stores 304 - 256 = 48.
  EXPECT_EQ(plot.lines.at(0).samples.back(), static_cast<std::uint8_t>(ticks - 1));
  // Tick 3 fell out of the minute with its mark; tick 303 is the 298th of the last 300.
  EXPECT_EQ(plot.marks, std::vector<int>{298});
}

}  // namespace
}  // namespace qelvo::monitor
