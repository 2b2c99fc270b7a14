// A user at the whole program for five minutes (QELVO_SOAK_SECONDS) against a controller at
// 19200 baud that misbehaves now and then: sitting on the Monitor page, switching pages,
// typing values (some out of range), reading and writing. Nothing may hang, every outcome must
// be one the program is meant to have, the controller must hold a whole image at all times,
// and the program must not grow. The figures are printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/messages.h"
#include "e2e/editable_rows.h"
#include "e2e/resident_memory.h"
#include "e2e/soak_faults.h"
#include "e2e/watchdog.h"
#include "e2e/whole_program.h"
#include "monitor/monitor_controls.h"
#include "pages/item_codec.h"
#include "support/simulated_port.h"

namespace qelvo::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using ui::Answer;

// Fixed seed for random_, printed in the summary so the choices a run made can be traced back to
// it.
constexpr std::uint32_t kSeed = 20261210;
// Used when QELVO_SOAK_SECONDS is unset, empty, or not a positive number.
constexpr int kDefaultSeconds = 300;
// The longest an operation may take: a Write that meets two unanswered requests and is
// retried twice takes about 6 s.
constexpr milliseconds kOperationBound{15000};
// Memory is first sampled after this warm-up, or after a tenth of the run if that is shorter. For
// example, a 60 s run samples at 6 s.
constexpr milliseconds kWarmUp{20000};
// At the end, resident memory may exceed the post-warm-up sample by at most 8192 kB.
constexpr long kMemorySlackKb = 8 * 1024;
// Upper bound on Retry answers per operation, so a Read or Write shows at most three boxes.
constexpr int kMaxRetries = 2;

// These are the exact status-line texts the main window shows after Read and Write. The last two
// are what the Monitor page's status box shows for each tick.
const std::u16string kReadSuccess = u"Read success!";
const std::u16string kReadFailure = u"Read failure!";
const std::u16string kWriteSuccess = u"Write success!";
const std::u16string kWriteFailure = u"Write failure!";
const std::u16string kTickSuccess = u"Success!";
const std::u16string kTickFailure = u"Failure!";

// Message ids, compared against the id that MessageIdOf extracts from a box's text.
constexpr unsigned k151 = static_cast<unsigned>(app::MessageId::kReadError);
constexpr unsigned k152 = static_cast<unsigned>(app::MessageId::kWriteError);
constexpr unsigned k153 = static_cast<unsigned>(app::MessageId::kWriteSuccess);
constexpr unsigned k161 = static_cast<unsigned>(app::MessageId::kModuleNameMismatch);
constexpr unsigned k163 = static_cast<unsigned>(app::MessageId::kModuleNameUnreadable);

// The pages SwitchPage and the editing operations choose among, kept only while their buttons are
// visible.
constexpr int kParameterPages[] = {app::kVehiclePage, app::kControlPage, app::kMotorPage,
                                   app::kComPage};

// atoi yields 0 for text that is not a number, so "abc" or "-5" fall back to 300 just like an
// unset variable.
int SoakSeconds() {
  const char* text = std::getenv("QELVO_SOAK_SECONDS");
  if (text == nullptr || *text == '\0')
    return kDefaultSeconds;
  const int seconds = std::atoi(text);
  return seconds > 0 ? seconds : kDefaultSeconds;
}

// to_string produces only ASCII digits and an optional '-', so widening each char to char16_t is
// exact.
std::u16string Decimal(std::int64_t value) {
  const std::string text = std::to_string(value);
  return {text.begin(), text.end()};
}

std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text)
    narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

// The message a page gives for a refused row.
std::u16string RangeMessage(const catalogue::ParamItem& item) {
  // For an item named X with range 0 to 100 this gives "Param:X\nThe range should be between
  // 0~100". EditOutOfRange compares the box text with it exactly.
  return u"Param:" + item.name + u"\nThe range should be between " + Decimal(item.rangeL) + u"~" +
         Decimal(item.rangeH);
}

// Counters that SoakUser fills and the test prints at the end. The longest-operation figure leaves
// out Monitor visits, because their length is chosen up front.
struct Figures {
  int ticks = 0;
  int monitorVisits = 0;
  int readsOk = 0;
  int readsFailed = 0;
  int writesOk = 0;
  int writesFailed = 0;
  int writesFailedButStored = 0;  // the Commit took, its answer was lost
  int modelCheckStops = 0;
  int pageSwitches = 0;
  int edits = 0;
  int rangeRefusals = 0;
  int faultsInjected = 0;
  int vanishes = 0;
  milliseconds longest{0};
  std::string longestWhat;
};

// Drives the main window through randomly chosen operations and answers every message box through
// a hook. committed_ tracks the block the controller must hold, and it changes only on a Write
// outcome.
class SoakUser {
 public:
  SoakUser(WholeProgram& program, test_support::SimulatedPort& port, ui::HeadlessDialog& window,
           Watchdog& watchdog)
      : program_(program), port_(port), window_(window), watchdog_(watchdog), random_(kSeed) {
    // Before any Write, the controller's current block is the one it must keep holding.
    committed_ = port_.controller().StoredBlock();
    // Every box the program raises is answered by AnswerBox, which queues the answer instead of
    // blocking.
    program_.backend.SetMessageHook(
        [this](std::u16string_view, ui::Buttons buttons) { AnswerBox(buttons); });
  }
  // Removes the hook so the backend cannot call back into a destroyed SoakUser.
  ~SoakUser() { program_.backend.SetMessageHook(nullptr); }

  // Works until `until`, stopping early at the first failure; reports what it did.
  void WorkUntil(Clock::time_point until, Figures& figures, std::optional<long>& rssAfterWarmUp) {
    figures_ = &figures;
    program_.headless.ClearMessages();  // the start-up's warning
    // The warm-up moment is fixed once from the time left at the start.
    const auto warmedUp =
        Clock::now() + std::min<Clock::duration>(kWarmUp, (until - Clock::now()) / 10);
    // Stops at the first gtest failure so one broken state does not produce a cascade of follow-on
    // failures.
    while (Clock::now() < until && !::testing::Test::HasFailure()) {
      if (!rssAfterWarmUp && Clock::now() >= warmedUp)
        rssAfterWarmUp = ResidentKilobytes();
      const auto started = Clock::now();
      // A failed Read leaves imageValid false. From then on every loop pokes a dead button and
      // retries Read until one succeeds.
      if (!program_.state->imageValid) {
        // What a user finds after a failed Read: only Read does anything.
        PokeWhileImageInvalid();
        Read();
      } else {
        // Dice run from 0 to 99 inclusive, and RunOne maps them to weighted operations.
        RunOne(Between(0, 99));
      }
      const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - started);
      // rfind with position 0 tests whether lastWhat_ begins with "Monitor", which excludes
      // Monitor sits whatever fault was attached.
      if (took > figures.longest && lastWhat_.rfind("Monitor", 0) != 0) {
        figures.longest = took;
        figures.longestWhat = lastWhat_;
      }
      // Checked after every operation, whatever fault was injected.
      ExpectTheControllerHoldsAWholeImage();
      // Runs whatever work the program posted during the operation, so it does not pile up.
      program_.headless.RunPosted();
    }
  }

  // A clean Read and Write at the end: the program is still sound after all of it.
  void FinishCleanly() {
    // Faults are switched off so the final Read and Write must succeed without any box but the
    // success one.
    port_.controller().SetFaults({});
    port_.server().WaitFor(false, 3s);
    program_.headless.ClearMessages();
    // With no retries left, AnswerBox never draws the coin and answers Cancel to any error box.
    retriesLeft_ = 0;
    window_.Click(app::kReadButtonId);
    EXPECT_EQ(window_.Text(app::kStatusLineId), kReadSuccess);
    EXPECT_EQ(program_.state->image, port_.controller().StoredBlock());
    window_.Click(app::kWriteButtonId);
    EXPECT_EQ(window_.Text(app::kStatusLineId), kWriteSuccess);
    // A clean Write shows exactly one box, the write-success message.
    EXPECT_EQ(MessageIds(program_.headless), std::vector<unsigned>{k153});
    EXPECT_EQ(port_.controller().StoredBlock(), program_.state->image);
  }

 private:
  // Weights: 20% Monitor, 20% page switch, 15% edit, 5% out-of-range edit, 20% Read, 20% Write.
  void RunOne(int dice) {
    if (dice < 20)
      SitOnMonitor();
    else if (dice < 40)
      SwitchPage();
    else if (dice < 55)
      Edit();
    else if (dice < 60)
      EditOutOfRange();
    else if (dice < 80)
      Read();
    else
      Write();
  }

  // uniform_int_distribution includes both ends, so Between(0, 4) gives five outcomes.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Coin() { return Between(0, 1) == 1; }

  // ---- The user's answers: Retry a few times at most, then Cancel ----
  void AnswerBox(ui::Buttons buttons) {
    // If answers are already queued, for example the Ok queued before the close request, nothing
    // more is added.
    if (program_.headless.PendingAnswers() > 0)
      return;
    Answer answer = Answer::Ok;
    switch (buttons) {
      case ui::Buttons::RetryCancel:
        // Because of short-circuiting, the coin is drawn only while retries remain. With
        // retriesLeft_ at 2, a run of boxes gets at most two Retries before a Cancel.
        answer = retriesLeft_ > 0 && Coin() ? Answer::Retry : Answer::Cancel;
        if (answer == Answer::Retry)
          --retriesLeft_;
        break;
      case ui::Buttons::OkCancel:  // only the close question: leave
      case ui::Buttons::Ok:
        answer = Answer::Ok;
        break;
      // Yes/No questions are always declined.
      case ui::Buttons::YesNo:
        answer = Answer::No;
        break;
    }
    program_.headless.QueueAnswers({answer});
  }

  // ---- Faults, switched on before an operation and off after it ----
  void InjectFaultMaybe(Exchanges exchanges) {
    // A coin decides whether this operation runs under a fault; on tails fault_ stays empty.
    fault_.clear();
    if (!Coin())
      return;
    const SoakFault fault = RandomFault(random_, exchanges);
    ++figures_->faultsInjected;
    fault_ = fault.what;
    port_.controller().SetFaults(fault.faults);
    // Both a vanish scheduled after write blocks and an immediate vanish count toward vanishes.
    // The immediate one is handed to the port server with its duration.
    if (fault.faults.vanishAfterWriteBlocks > 0)
      ++figures_->vanishes;
    if (fault.vanishNow > milliseconds::zero()) {
      ++figures_->vanishes;
      port_.server().Vanish(fault.vanishNow);
    }
  }
  void ClearFaults() {
    port_.controller().SetFaults({});
    fault_.clear();
  }

  // lastWhat_ labels the watchdog, the longest-operation figure and the whole-image check, for
  // example "Write with " followed by the fault's description.
  std::string Describe(const char* operation) {
    lastWhat_ = std::string(operation) + (fault_.empty() ? "" : " with " + fault_);
    return lastWhat_;
  }

  // ---- What the user sees ----
  int ShownPage() const {
    for (int page = app::kVehiclePage; page <= app::kComPage; ++page) {
      const ui::HeadlessDialog* dialog = program_.PageDialog(page);
      if (dialog != nullptr && dialog->IsShown())
        return page;
    }
    return app::kNoPage;
  }
  // Only pages whose button is currently visible in the main window count as reachable.
  std::vector<int> ReachableParameterPages() const {
    std::vector<int> pages;
    for (int page : kParameterPages)
      if (window_.ControlVisible(app::PageButtonId(page)))
        pages.push_back(page);
    return pages;
  }
  // Picks uniformly among the reachable parameter pages other than `than`.
  int AnotherParameterPage(int than) {
    std::vector<int> pages = ReachableParameterPages();
    std::erase(pages, than);
    return pages[Between(0, static_cast<int>(pages.size()) - 1)];
  }
  // Maps a page number to its table kind. Any page not listed falls back to Vehicle.
  std::vector<EditableRow> RowsOf(int page) const {
    pages::PageKind kind = pages::PageKind::Vehicle;
    switch (page) {
      case app::kControlPage:
        kind = pages::PageKind::Control;
        break;
      case app::kMotorPage:
        kind = pages::PageKind::Motor;
        break;
      case app::kComPage:
        kind = pages::PageKind::Com;
        break;
      default:
        break;
    }
    return EditableRows(program_.state->tables, kind);
  }
  // A shown parameter page shows the image.
  void ExpectThePageShowsTheImage(int page) {
    const ui::HeadlessDialog* dialog = program_.PageDialog(page);
    for (const EditableRow& row : RowsOf(page))
      EXPECT_EQ(dialog->Text(row.editId),
                pages::FormatItemValue(program_.state->image, row.item).value_or(u""))
          << Narrow(row.item.name);
  }
  static std::string TextsOf(const std::vector<ui::MessageRecord>& boxes) {
    std::string texts;
    for (const ui::MessageRecord& box : boxes)
      texts += " \"" + Narrow(box.text) + "\"";
    return texts;
  }
  // Fails when a box was shown; names them.
  void ExpectNoMessage(const char* why) {
    // Taking the messages clears them, so the next operation starts with no boxes.
    const std::vector<ui::MessageRecord> boxes = TakeMessages();
    EXPECT_TRUE(boxes.empty()) << why << ":" << TextsOf(boxes);
  }
  // Returns and clears the recorded boxes, so each operation judges only the boxes it caused.
  std::vector<ui::MessageRecord> TakeMessages() {
    std::vector<ui::MessageRecord> boxes = program_.headless.Messages();
    program_.headless.ClearMessages();
    return boxes;
  }
  // Only Retry was answered, except to the last box when the user gave up.
  static bool RetriedUntil(const std::vector<ui::MessageRecord>& boxes, unsigned id,
                           std::size_t count, Answer last) {
    if (boxes.size() < count)
      return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (MessageIdOf(boxes[i].text) != id)
        return false;
      if (boxes[i].answer != (i + 1 == count ? last : Answer::Retry))
        return false;
    }
    return true;
  }

  void ExpectTheControllerHoldsAWholeImage() {
    // committed_ moves only when a Write is known to have stored a block, so any other change to
    // the controller fails here.
    EXPECT_EQ(port_.controller().StoredBlock(), committed_) << "after " << lastWhat_;
  }

  // ---- Operations ----
  void Read() {
    // Saved so a failed Read can be shown to have left the program's image untouched.
    const link::CalibrationImage before = program_.state->image;
    // Each operation gets a fresh retry budget of 0 to 2.
    retriesLeft_ = Between(0, kMaxRetries);
    InjectFaultMaybe(Exchanges::kRead);
    SCOPED_TRACE(Describe("Read"));
    {
      Watched watched(watchdog_, lastWhat_);
      window_.Click(app::kReadButtonId);
    }
    // Faults go off as soon as the click returns, so the checks and the next operation talk to a
    // well-behaved controller.
    ClearFaults();
    const std::vector<ui::MessageRecord> boxes = TakeMessages();
    const std::u16string status = window_.Text(app::kStatusLineId);
    if (status == kReadSuccess) {
      ++figures_->readsOk;
      EXPECT_EQ(window_.TextColor(app::kStatusLineId), ui::kSuccessGreen);
      // A successful Read may follow error boxes, but only if every one of them was answered
      // Retry.
      EXPECT_TRUE(boxes.empty() || RetriedUntil(boxes, k151, boxes.size(), Answer::Retry))
          << TextsOf(boxes);
      EXPECT_EQ(program_.state->image, port_.controller().StoredBlock());
      EXPECT_EQ(ShownPage(), app::kVehiclePage);
    } else {
      ++figures_->readsFailed;
      EXPECT_EQ(status, kReadFailure);
      EXPECT_EQ(window_.TextColor(app::kStatusLineId), ui::kFailureRed);
      // A failed Read must have shown at least one box, every one answered Retry except the last,
      // which was Cancel.
      EXPECT_TRUE(!boxes.empty() && RetriedUntil(boxes, k151, boxes.size(), Answer::Cancel))
          << TextsOf(boxes);
      EXPECT_EQ(program_.state->image, before) << "a failed Read changed the image";
      EXPECT_EQ(ShownPage(), app::kNoPage);
    }
    EXPECT_LE(boxes.size(), static_cast<std::size_t>(kMaxRetries + 1));
  }

  void Write() {
    // The image and status are saved to check that a Write never alters the image and that a
    // model-check stop leaves the status alone.
    const link::CalibrationImage image = program_.state->image;
    const std::u16string statusBefore = window_.Text(app::kStatusLineId);
    retriesLeft_ = Between(0, kMaxRetries);
    InjectFaultMaybe(Exchanges::kWrite);
    SCOPED_TRACE(Describe("Write"));
    {
      Watched watched(watchdog_, lastWhat_);
      window_.Click(app::kWriteButtonId);
    }
    ClearFaults();
    const std::vector<ui::MessageRecord> boxes = TakeMessages();
    const std::u16string status = window_.Text(app::kStatusLineId);
    const link::CalibrationImage stored = port_.controller().StoredBlock();
    EXPECT_EQ(program_.state->image, image) << "a Write changed the program's image";
    EXPECT_EQ(ShownPage(), app::kNoPage);

    // A single model-name box means the Write stopped before sending anything. Then the status is
    // unchanged and the controller still holds committed_.
    if (boxes.size() == 1 &&
        (MessageIdOf(boxes[0].text) == k163 || MessageIdOf(boxes[0].text) == k161)) {
      ++figures_->modelCheckStops;
      EXPECT_EQ(status, statusBefore) << "the model check stopped the Write before it began";
      EXPECT_EQ(stored, committed_);
      return;
    }
    EXPECT_TRUE(window_.Enabled(app::kReadButtonId) && window_.Enabled(app::kWriteButtonId));
    if (status == kWriteSuccess) {
      ++figures_->writesOk;
      EXPECT_EQ(window_.TextColor(app::kStatusLineId), ui::kSuccessGreen);
      // ASSERT returns from Write here, because the checks below index boxes.back().
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(MessageIdOf(boxes.back().text), k153);
      // The last box is the success message; any boxes before it must all be write errors answered
      // Retry.
      EXPECT_TRUE(boxes.size() == 1 || RetriedUntil(boxes, k152, boxes.size() - 1, Answer::Retry))
          << TextsOf(boxes);
      EXPECT_EQ(stored, image) << "success told, but the controller lacks the new image";
      // The controller now holds the new image, and later checks expect it.
      committed_ = stored;
      return;
    }
    ++figures_->writesFailed;
    EXPECT_EQ(status, kWriteFailure);
    EXPECT_EQ(window_.TextColor(app::kStatusLineId), ui::kFailureRed);
    EXPECT_TRUE(!boxes.empty() && RetriedUntil(boxes, k152, boxes.size(), Answer::Cancel))
        << TextsOf(boxes);
    // A failed Write may still have stored the new image when the commit took but its answer was
    // lost. Anything other than the old or the new block fails.
    EXPECT_TRUE(stored == committed_ || stored == image) << "a mix of the old and new image";
    if (stored != committed_) {
      ++figures_->writesFailedButStored;
      committed_ = stored;
    }
  }

  void SwitchPage() {
    // from is used only in the failure message; the target may be the page already shown.
    const int from = ShownPage();
    std::vector<int> pages = ReachableParameterPages();
    const int to = pages[Between(0, static_cast<int>(pages.size()) - 1)];
    SCOPED_TRACE(Describe("page switch"));
    {
      Watched watched(watchdog_, lastWhat_);
      window_.Click(app::PageButtonId(to));
    }
    ++figures_->pageSwitches;
    ExpectNoMessage("no box expected");
    EXPECT_EQ(ShownPage(), to) << "from page " << from;
    EXPECT_TRUE(window_.Enabled(app::kReadButtonId) && window_.Enabled(app::kWriteButtonId));
    ExpectThePageShowsTheImage(to);
  }

  // On a parameter page with rows to type into; false when there is none to go to.
  bool OnAPageWithRows() {
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int page = ShownPage();
      if (page != app::kNoPage && page != app::kMonitorPage && !RowsOf(page).empty())
        return true;
      SwitchPage();
    }
    return false;
  }

  void Edit() {
    if (!OnAPageWithRows())
      return;
    const int page = ShownPage();
    const std::vector<EditableRow> rows = RowsOf(page);
    // Keyed by edit id, so typing into the same row twice keeps only the last value, which is the
    // one the page commits. The pointers point into rows, which outlives the map.
    std::map<int, std::pair<const EditableRow*, std::int32_t>> typed;
    for (int n = Between(1, 3); n > 0; --n) {
      const EditableRow& row = rows[Between(0, static_cast<int>(rows.size()) - 1)];
      // Values are drawn within each row's own low and high bounds, so the page must accept them.
      const std::int32_t value =
          std::uniform_int_distribution<std::int32_t>(row.low, row.high)(random_);
      ASSERT_TRUE(program_.PageDialog(page)->Type(row.editId, Decimal(value)));
      typed[row.editId] = {&row, value};
    }
    // Leaving the page is what makes it check the typed values and commit them to the image.
    const int to = AnotherParameterPage(page);
    SCOPED_TRACE(Describe("typing"));
    {
      Watched watched(watchdog_, lastWhat_);
      window_.Click(app::PageButtonId(to));
    }
    ++figures_->edits;
    ++figures_->pageSwitches;
    ExpectNoMessage("no box expected");
    EXPECT_EQ(ShownPage(), to);
    // Each typed value, read back from the image through the formatter, must equal the decimal
    // text that was typed.
    for (const auto& [id, entry] : typed)
      EXPECT_EQ(pages::FormatItemValue(program_.state->image, entry.first->item),
                Decimal(entry.second))
          << Narrow(entry.first->item.name);
  }

  void EditOutOfRange() {
    if (!OnAPageWithRows())
      return;
    const int page = ShownPage();
    const std::vector<EditableRow> rows = RowsOf(page);
    const EditableRow& row = rows[Between(0, static_cast<int>(rows.size()) - 1)];
    // The value just above rangeH, unless rangeH is INT32_MAX, in which case the value just below
    // rangeL. int64 keeps the ±1 from overflowing; a 0 to 100 range gives 101.
    const std::int64_t outside = row.item.rangeH < std::numeric_limits<std::int32_t>::max()
                                     ? std::int64_t{row.item.rangeH} + 1
                                     : std::int64_t{row.item.rangeL} - 1;
    ui::HeadlessDialog* dialog = program_.PageDialog(page);
    // Saved so the row can be restored to its valid text afterwards.
    const std::u16string shown = dialog->Text(row.editId);
    const link::CalibrationImage image = program_.state->image;
    const int to = AnotherParameterPage(page);
    SCOPED_TRACE(Describe("typing out of range"));
    ASSERT_TRUE(dialog->Type(row.editId, Decimal(outside)));
    {
      Watched watched(watchdog_, lastWhat_);
      window_.Click(app::PageButtonId(to));
    }
    ++figures_->rangeRefusals;
    const std::vector<ui::MessageRecord> boxes = TakeMessages();
    // A refused value gives exactly one box, the range message for that item.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, RangeMessage(row.item));
    EXPECT_EQ(ShownPage(), page) << "the page with the refused value stays";
    EXPECT_EQ(program_.state->image, image);

    // Put right, the page lets the user go.
    ASSERT_TRUE(dialog->Type(row.editId, shown));
    window_.Click(app::PageButtonId(to));
    ++figures_->pageSwitches;
    ExpectNoMessage("no box expected");
    EXPECT_EQ(ShownPage(), to);
    EXPECT_EQ(program_.state->image, image);
  }

  void SitOnMonitor() {
    const link::CalibrationImage image = program_.state->image;
    // How long the user stays on the Monitor page, between 0.3 and 4 s.
    const milliseconds sit{Between(300, 4000)};
    InjectFaultMaybe(Exchanges::kMonitor);
    SCOPED_TRACE(Describe("Monitor"));
    // Lives until the function returns, so the watchdog covers the whole visit. It receives the
    // sit time along with the label.
    Watched watched(watchdog_, lastWhat_, sit);
    ASSERT_TRUE(window_.Click(app::kMonitorButtonId));
    ++figures_->monitorVisits;
    ASSERT_EQ(ShownPage(), app::kMonitorPage);
    // While the Monitor page is shown, Read and Write are disabled and clicking Read reports that
    // nothing happened.
    EXPECT_FALSE(window_.Enabled(app::kReadButtonId) || window_.Enabled(app::kWriteButtonId));
    EXPECT_FALSE(window_.Click(app::kReadButtonId));
    const ui::HeadlessDialog& monitor = *program_.PageDialog(app::kMonitorPage);

    const auto leave = Clock::now() + sit;
    // Waits for posted work for the time remaining, at least 1 ms. Each batch of posted work adds
    // its count to ticks, and the status box must then read Success! in green or Failure! in red.
    while (Clock::now() < leave) {
      const auto left = std::chrono::duration_cast<milliseconds>(leave - Clock::now());
      if (!program_.headless.WaitForPosted(std::max(left, 1ms)))
        continue;
      figures_->ticks += static_cast<int>(program_.headless.RunPosted());
      const std::u16string status = monitor.Text(monitor::kStatusBoxId);
      const auto colour = monitor.TextColor(monitor::kStatusBoxId);
      if (status == kTickSuccess)
        EXPECT_EQ(colour, ui::kSuccessGreen);
      else if (status == kTickFailure)
        EXPECT_EQ(colour, ui::kFailureRed);
      else
        ADD_FAILURE() << "status box: " << Narrow(status);
    }

    // Leaves through a random reachable parameter page. Faults are cleared only afterwards, so
    // they apply for the whole visit.
    const std::vector<int> pages = ReachableParameterPages();
    const int to = pages[Between(0, static_cast<int>(pages.size()) - 1)];
    window_.Click(app::PageButtonId(to));
    ClearFaults();
    ++figures_->pageSwitches;
    EXPECT_EQ(ShownPage(), to);
    EXPECT_TRUE(window_.Enabled(app::kReadButtonId) && window_.Enabled(app::kWriteButtonId));
    ExpectNoMessage("the monitor never shows a message");
    EXPECT_EQ(program_.state->image, image);
  }

  // Without a valid image every button but Read does nothing.
  void PokeWhileImageInvalid() {
    // The Read button is left out, since it is the one that works without a valid image.
    const int buttons[] = {app::kVehicleButtonId, app::kControlButtonId, app::kMotorButtonId,
                           app::kMonitorButtonId, app::kWriteButtonId};
    // The request log is cleared first, so any request the click sends shows up in the check
    // below.
    port_.controller().ClearRequestLog();
    window_.Click(buttons[Between(0, 4)]);
    EXPECT_EQ(ShownPage(), app::kNoPage);
    ExpectNoMessage("no box expected");
    EXPECT_TRUE(port_.controller().RequestLog().empty()) << "nothing is sent";
  }

  WholeProgram& program_;
  test_support::SimulatedPort& port_;
  ui::HeadlessDialog& window_;
  Watchdog& watchdog_;
  std::mt19937 random_;
  // Set by WorkUntil and used by every operation to count what it did.
  Figures* figures_ = nullptr;
  // Retry answers still allowed for the current operation, consumed by AnswerBox.
  int retriesLeft_ = 0;
  // Description of the active fault, or empty when the operation runs clean.
  std::string fault_;
  // Label of the latest operation, set by Describe.
  std::string lastWhat_;
  link::CalibrationImage committed_{};  // what the controller must hold
};

// Runs the whole program against a simulated port, with a watchdog bounding each watched operation
// at 15 s.
TEST(Soak, AUserAtAMisbehavingControllerForMinutes) {
  const int seconds = SoakSeconds();
  test_support::SimulatedPort port(true);
  ASSERT_FALSE(port.path().empty());
  WholeProgram program(port.path());
  Watchdog watchdog(kOperationBound);
  Figures figures;
  std::optional<long> rssStart;
  std::optional<long> rssEnd;

  const auto started = Clock::now();
  // The callback receives the main window. After the work, it finishes cleanly, samples memory,
  // queues Ok for the close question and asks to close.
  const app::RunEnd end = program.Run({}, [&](ui::HeadlessDialog& window) {
    SoakUser user(program, port, window, watchdog);
    user.WorkUntil(started + std::chrono::seconds(seconds), figures, rssStart);
    // On failure the clean finish is skipped and rssEnd stays empty, which the summary prints as
    // -1.
    if (::testing::Test::HasFailure())
      return;
    user.FinishCleanly();
    rssEnd = ResidentKilobytes();
    program.headless.QueueAnswers({Answer::Ok});
    window.RequestClose();
  });
  const auto ran = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started);

  // Closing the main window must be how the run ended.
  EXPECT_EQ(end, app::RunEnd::kMainWindowClosed);
  std::printf(
      "soak: seed %u, %lld s (asked %d s)\n"
      "  monitor: %d visits, %d ticks shown\n"
      "  Reads: %d ok, %d failed\n"
      "  Writes: %d ok, %d failed (%d of them stored: the Commit took, its answer was lost), "
      "%d stopped by the model check\n"
      "  page switches: %d, edits: %d, out-of-range values refused: %d\n"
      "  faults injected: %d (port vanished %d times)\n"
      "  longest operation: %lld ms (%s)\n"
      "  resident memory: %ld kB after warm-up, %ld kB at the end\n",
      kSeed, static_cast<long long>(ran.count()), seconds, figures.monitorVisits, figures.ticks,
      figures.readsOk, figures.readsFailed, figures.writesOk, figures.writesFailed,
      figures.writesFailedButStored, figures.modelCheckStops, figures.pageSwitches, figures.edits,
      figures.rangeRefusals, figures.faultsInjected, figures.vanishes,
      static_cast<long long>(figures.longest.count()), figures.longestWhat.c_str(),
      rssStart.value_or(-1), rssEnd.value_or(-1));

  // Both memory samples must exist; a run that stopped early has no end sample.
  ASSERT_TRUE(rssStart && rssEnd);
  EXPECT_LE(*rssEnd, *rssStart + kMemorySlackKb) << "resident memory grew";
  // Each kind of work must have happened at least once for the run to count.
  EXPECT_GT(figures.ticks, 0);
  EXPECT_GT(figures.readsOk, 0);
  EXPECT_GT(figures.writesOk, 0);
}

}  // namespace
}  // namespace qelvo::e2e
