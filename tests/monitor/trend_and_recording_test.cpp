// The trend window and the recording as the monitor's ticks reach them, without a controller:
// the test plays the page's part through the feed.
#include "monitor/trend_and_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monitor/table_fixture.h"
#include "monitor/tick_csv_log.h"
#include "monitor/tick_schedule.h"
#include "monitor/trend_window_controls.h"
#include "support/file_lines.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "text/decimal_text.h"
#include "text/utf.h"
#include "ui/headless/headless_backend.h"
#include "ui/test_templates.h"

namespace qelvo::monitor {
namespace {

namespace fs = std::filesystem;
using test_support::FileLines;
using testing::Item;
using testing::MonitorTables;

// Caption of the main dialog; a recording appends " - Recording to " and the path, and ending the
// recording restores this text exactly.
constexpr std::u16string_view kTitle = u"Qelvo User App";

class TrendAndRecordingTest : public ::testing::Test {
 protected:
  TrendAndRecordingTest() {
    mainTemplate_.caption = kTitle;
    main_ = backend_.CreateDialog(mainTemplate_, mainEvents_);
    main_->Show();
    // Counts the callbacks, so tests can check that each start and each end of a recording reports
    // once.
    tools_.SetRecordingChanged([this] { ++recordingChanges_; });
  }

  // A tick of the page, the k-th since the monitor started.
  void Tick(bool answered, std::uint8_t pedal = 0) {
    TickTexts texts;
    texts.answered = answered;
    texts.status = answered ? kAnsweredText : kNotAnsweredText;
    // tables_ holds three items, so itemCount is 3, as a real tick's would be.
    texts.itemCount = SlottedItemCount(*tables_);
    texts.items[0] = text::DecimalText(pedal);
    // Slot 0 gets the pedal reading and slot 2 gets the motor speed as 0; slot 1, the fault word,
    // gets no text.
    texts.items[2] = u"0";
    link::MonitorBuffer buffer{};
    buffer[0] = pedal;
    ++ticks_;
    // Elapsed time is ticks_ times kTickPeriod; the recorded rows show 200, 400 and 600 for the
    // first three ticks, so the k-th tick is stamped k × 200 ms.
    feed_.Shown({texts, buffer, {}, ticks_ * kTickPeriod});
  }

  // Null whenever no trend window exists, as before Started and after Stopped.
  ui::HeadlessDialog* TrendDialog() const { return backend_.FindDialog(kTrendWindowTemplateId); }
  const ui::TrendPlot& Plot() const { return *TrendDialog()->Trend(kTrendControlId); }
  std::u16string Title() const { return static_cast<ui::HeadlessDialog&>(*main_).Caption(); }

  std::unique_ptr<catalogue::DescriptionTables> tables_ =
      MonitorTables({Item(0, 1, 0, u"uo", u"TPS Pedal"), Item(16, 2, 1, u"h", u"Fault"),
                     Item(18, 2, 1, u"uo", u"Motor Speed")},
                    16);
  ui::HeadlessBackend backend_;
  ui::DialogTemplate mainTemplate_ = ui::testing::PageAreaParent();
  ui::DialogEvents mainEvents_;
  std::unique_ptr<ui::Dialog> main_;
  TickFeed feed_;
  // Declared after every member it is given; main_ is only made in the constructor body, so tools_
  // gets a function that reads main_ when called.
  TrendAndRecording tools_{backend_, *tables_, feed_, [this] { return main_.get(); }};
  int recordingChanges_ = 0;
  int ticks_ = 0;
  // Each test's files go here; the unwritable-path test checks that it stays empty.
  test_support::TempDir dir_;
};

TEST_F(TrendAndRecordingTest, TrendWindowOpensOnlyWhileTheMonitorRunsAndClosesWithIt) {
  // Before Started, the trend cannot open and no window is made.
  EXPECT_FALSE(tools_.OpenTrend());
  EXPECT_EQ(TrendDialog(), nullptr);

  feed_.Started();
  ASSERT_TRUE(tools_.OpenTrend());
  ui::HeadlessDialog* trend = TrendDialog();
  ASSERT_NE(trend, nullptr);
  EXPECT_TRUE(trend->IsShown());
  EXPECT_EQ(trend->Parent(), main_.get());
  EXPECT_EQ(trend->Place(), std::nullopt);  // a window of its own
  EXPECT_EQ(trend->Template().style, ui::WindowStyle::Popup);
  EXPECT_EQ(trend->Caption(), u"Trend");
  // A box for each number; the fault word has none.
  EXPECT_EQ(trend->Text(ItemBoxId(0)), u"TPS Pedal");
  EXPECT_EQ(trend->Text(ItemBoxId(1)), u"Motor Speed");
  EXPECT_FALSE(trend->ControlVisible(ItemBoxId(2)));
  // Only the first box starts checked, so the plot starts with one line.
  EXPECT_TRUE(trend->Checked(ItemBoxId(0)));
  EXPECT_FALSE(trend->Checked(ItemBoxId(1)));

  Tick(true, 10);
  Tick(false);
  ASSERT_EQ(Plot().lines.size(), 1u);
  // An unanswered tick still adds a sample, so two ticks give two.
  EXPECT_EQ(Plot().sampleCount, 2);
  EXPECT_EQ(Plot().lines[0].caption, u"TPS Pedal");

  // Checking the second box adds its line at once, without a new tick.
  ASSERT_TRUE(trend->Click(ItemBoxId(1)));
  EXPECT_EQ(Plot().lines.size(), 2u);
  // The close box hides it; Trend... brings it back as it was, with the ticks it missed.
  ASSERT_TRUE(trend->RequestClose());
  EXPECT_FALSE(trend->IsShown());
  Tick(true, 11);
  ASSERT_TRUE(tools_.OpenTrend());
  // The tick shown while the window was hidden was kept: there are three samples, and the two
  // chosen lines remain.
  EXPECT_EQ(Plot().sampleCount, 3);
  EXPECT_EQ(Plot().lines.size(), 2u);

  feed_.Stopped();
  // Stopped destroys the window rather than hiding it, and OpenTrend is refused again.
  EXPECT_EQ(TrendDialog(), nullptr);
  EXPECT_FALSE(tools_.OpenTrend());

  // The next start begins a new minute, with the first box chosen again.
  feed_.Started();
  ASSERT_TRUE(tools_.OpenTrend());
  EXPECT_EQ(Plot().sampleCount, 0);
  EXPECT_EQ(Plot().lines.size(), 1u);
}

TEST_F(TrendAndRecordingTest, RecordingHasARowPerTickAndIsWholeOnceTheMonitorStops) {
  const fs::path csv = dir_.path() / "ticks.csv";
  // Refused before Started, and no FILE.tmp is made.
  const RecordingOutcome refused = tools_.StartRecording(csv.string());
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, u"Recording needs the Monitor page.");
  EXPECT_FALSE(fs::exists(csv.string() + ".tmp"));

  feed_.Started();
  const RecordingOutcome started = tools_.StartRecording(csv.string());
  ASSERT_TRUE(started.ok) << text::ToUtf8(started.message);
  EXPECT_TRUE(tools_.IsRecording());
  EXPECT_EQ(tools_.RecordingPath(), csv.string());
  EXPECT_EQ(Title(), std::u16string(kTitle) + u" - Recording to " + text::FromUtf8(csv.string()));
  EXPECT_EQ(recordingChanges_, 1);

  Tick(true, 10);
  Tick(false, 10);
  Tick(true, 12);
  // Each row is on disk as its tick is shown, in FILE.tmp only.
  EXPECT_EQ(FileLines(csv.string() + ".tmp").size(), 4u);
  EXPECT_FALSE(fs::exists(csv));

  // Stopped finishes the recording: FILE.tmp becomes FILE, the title is restored and the change
  // callback runs a second time.
  feed_.Stopped();
  EXPECT_FALSE(tools_.IsRecording());
  EXPECT_EQ(Title(), kTitle);
  EXPECT_EQ(recordingChanges_, 2);
  EXPECT_FALSE(fs::exists(csv.string() + ".tmp"));
  const std::vector<std::string> rows = FileLines(csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "time,ms,status,TPS Pedal,Fault,Motor Speed,active faults");
  // The time column varies, so only the row ends are compared: elapsed ms, status, the three item
  // columns and an empty active-faults column. The unanswered second tick is recorded too, with
  // Failure!, and the Fault column reads 0x0000 although its slot got no text.
  const char* const kRowEnds[] = {",200,Success!,10,0x0000,0,", ",400,Failure!,10,0x0000,0,",
                                  ",600,Success!,12,0x0000,0,"};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(rows[i + 1].ends_with(kRowEnds[i])) << rows[i + 1];
  EXPECT_TRUE(backend_.Messages().empty());
}

TEST_F(TrendAndRecordingTest, StopRecordingAndANewRecordingEachFinishTheFileBefore) {
  const fs::path first = dir_.path() / "first.csv";
  const fs::path second = dir_.path() / "second.csv";
  feed_.Started();
  ASSERT_TRUE(tools_.StartRecording(first.string()).ok);
  Tick(true);
  // Starting a second recording first finishes the first one, which is already whole as FILE: a
  // header plus one row.
  ASSERT_TRUE(tools_.StartRecording(second.string()).ok);
  EXPECT_EQ(FileLines(first).size(), 2u);
  Tick(true);
  Tick(true);
  ASSERT_TRUE(tools_.StopRecording().ok);
  EXPECT_EQ(FileLines(second).size(), 3u);
  EXPECT_FALSE(tools_.IsRecording());
  EXPECT_EQ(Title(), kTitle);
  // Nothing to stop is no failure.
  EXPECT_TRUE(tools_.StopRecording().ok);
}

TEST_F(TrendAndRecordingTest, APlaceThatCannotBeWrittenStartsNothing) {
  feed_.Started();
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {(dir_.path() / "missing" / "ticks.csv").string(), "No such file or directory"},
      {dir_.path().string(), "Is a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    const RecordingOutcome outcome = tools_.StartRecording(c.path);
    EXPECT_FALSE(outcome.ok) << c.path;
    const std::string message = text::ToUtf8(outcome.message);
    EXPECT_TRUE(message.starts_with("Cannot write " + c.path)) << message;
    EXPECT_NE(message.find(c.error), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(". Nothing is being recorded.")) << message;
    EXPECT_FALSE(tools_.IsRecording());
    EXPECT_EQ(Title(), kTitle);
  }
  // No FILE.tmp or FILE is left behind for any of the three paths.
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  EXPECT_EQ(recordingChanges_, 0);
}

TEST_F(TrendAndRecordingTest, AFullDiskStopsTheRecordingWithAMessageAndNothingElse) {
  const fs::path csv = dir_.path() / "full.csv";
  const std::string temporary = csv.string() + ".tmp";
  feed_.Started();
  ASSERT_TRUE(tools_.OpenTrend());
  ASSERT_TRUE(tools_.StartRecording(csv.string()).ok);
  Tick(true);
  {
    // Allows only eight bytes beyond the file's present size, too few for another row, so this
    // tick's write fails.
    const test_support::FileSizeLimit limit(fs::file_size(temporary) + 8);
    Tick(true);
  }
  EXPECT_FALSE(tools_.IsRecording());
  EXPECT_EQ(Title(), kTitle);
  EXPECT_EQ(recordingChanges_, 2);
  ASSERT_EQ(backend_.Messages().size(), 1u);
  const ui::MessageRecord& box = backend_.Messages()[0];
  EXPECT_EQ(box.buttons, ui::Buttons::Ok);
  EXPECT_EQ(box.icon, ui::Icon::Exclamation);
  EXPECT_EQ(text::ToUtf8(box.text), "Cannot write " + temporary +
                                        ": File too large. Recording stopped. The ticks "
                                        "recorded so far are in " +
                                        temporary + ".");
  // The rows written before are kept where the message says; FILE was never made.
  EXPECT_GE(FileLines(temporary).size(), 2u);
  EXPECT_FALSE(fs::exists(csv));

  // The monitor and its trend go on.
  Tick(true);
  // The failed write did not stop the feed: the trend counts all three ticks.
  EXPECT_EQ(Plot().sampleCount, 3);
  feed_.Stopped();
  // Stopping after the failure shows no second message.
  EXPECT_EQ(backend_.Messages().size(), 1u);
}

TEST(MonitorCsvField, QuotesOnlyWhatWouldBreakTheColumns) {
  struct Case {
    std::string text;
    std::string field;
  };
  // Here a field is quoted only if it holds a comma, a quote or a newline, or is a single space,
  // and quotes inside are doubled.
  for (const Case& c : {Case{"Success!", "Success!"}, Case{"", ""}, Case{"a,b", "\"a,b\""},
                        Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{" ", "\" \""},
                        Case{"two\nlines", "\"two\nlines\""}})
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace qelvo::monitor
