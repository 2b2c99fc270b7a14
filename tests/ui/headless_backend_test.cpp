// Scripted message boxes, modal runs and posted tasks of the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/headless/headless_backend.h"
#include "ui/recording_events.h"
#include "ui/test_templates.h"

namespace qelvo::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingEvents;
using namespace testing;  // the template's ids
using namespace std::chrono_literals;

// ---- Message boxes ----

TEST(HeadlessMessagesTest, AnswersFromTheScriptAndRecordsEveryBox) {
  // Queued answers are used one per box, in order. Every box, scripted or not, is recorded with
  // its text, buttons, icon and answer.
  HeadlessBackend backend;
  backend.QueueAnswers({Answer::Retry, Answer::Cancel});
  EXPECT_EQ(backend.ShowMessage(u"Read data error.", Buttons::RetryCancel, Icon::None),
            Answer::Retry);
  EXPECT_EQ(backend.ShowMessage(u"line one\r\nline two", Buttons::RetryCancel, Icon::None),
            Answer::Cancel);
  ASSERT_EQ(backend.Messages().size(), 2u);
  const MessageRecord& second = backend.Messages()[1];
  EXPECT_EQ(second.text, u"line one\r\nline two");
  EXPECT_EQ(second.buttons, Buttons::RetryCancel);
  EXPECT_EQ(second.icon, Icon::None);
  EXPECT_EQ(second.answer, Answer::Cancel);
  EXPECT_TRUE(second.scripted);
  // The queue was used up exactly, so the script never ran dry and no answers are left.
  EXPECT_FALSE(backend.ScriptRanDry());
  EXPECT_EQ(backend.PendingAnswers(), 0u);
}

TEST(HeadlessMessagesTest, AnEmptyScriptGivesUpAndSaysSo) {
  // With nothing queued, each box gets the answer that backs out: Cancel or No, or Ok when it is
  // the only button. The backend also flags that the script ran dry.
  const struct {
    Buttons buttons;
    Answer givingUp;
  } cases[] = {
      {Buttons::Ok, Answer::Ok},
      {Buttons::OkCancel, Answer::Cancel},
      {Buttons::YesNo, Answer::No},
      {Buttons::RetryCancel, Answer::Cancel},
  };
  for (const auto& c : cases) {
    HeadlessBackend backend;
    EXPECT_EQ(backend.ShowMessage(u"?", c.buttons, Icon::Question), c.givingUp);
    EXPECT_TRUE(backend.ScriptRanDry());
    ASSERT_EQ(backend.Messages().size(), 1u);
    // An answer given when the script was empty is recorded as not scripted, which tells it apart
    // from a queued one.
    EXPECT_FALSE(backend.Messages()[0].scripted);
    EXPECT_EQ(backend.Messages()[0].answer, c.givingUp);
  }
}

TEST(HeadlessMessagesTest, AnAnswerTheBoxDoesNotOfferIsAFaultInTheScript) {
  HeadlessBackend backend;
  backend.QueueAnswers({Answer::Retry, Answer::Yes});
  // Retry is no button of a Yes/No box: the user could only have said Yes or No.
  EXPECT_EQ(backend.ShowMessage(u"Warning", Buttons::YesNo, Icon::Question), Answer::No);
  // The misfit is flagged, and the box answers as an empty script would while using up the bad
  // answer. ScriptRanDry stays false because an answer was queued.
  EXPECT_TRUE(backend.ScriptMisfit());
  EXPECT_FALSE(backend.ScriptRanDry());
  EXPECT_EQ(backend.ShowMessage(u"Warning", Buttons::YesNo, Icon::Question), Answer::Yes)
      << "the misfit answer was used up";
}

TEST(HeadlessMessagesTest, ClearingTheRecordKeepsTheQueuedAnswers) {
  HeadlessBackend backend;
  backend.ShowMessage(u"a", Buttons::Ok, Icon::Exclamation);
  backend.QueueAnswers({Answer::Cancel});
  // The first box found the script empty, yet ScriptRanDry is false afterwards: clearing the
  // record also resets that flag, while the queued Cancel survives.
  backend.ClearMessages();
  EXPECT_THAT(backend.Messages(), IsEmpty());
  EXPECT_FALSE(backend.ScriptRanDry());
  EXPECT_EQ(backend.ShowMessage(u"b", Buttons::OkCancel, Icon::Question), Answer::Cancel);
}

// ---- Modal runs ----

class HeadlessModalTest : public ::testing::Test {
 protected:
  // SmallWindow() has template id 200, the id the OnModal handlers below are keyed by.
  HeadlessBackend backend_;
  RecordingEvents events_;
};

TEST_F(HeadlessModalTest, EndedDuringInitItIsNeverShown) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  // EndModal during init ends the run before the dialog is shown, so the handler for 200 never
  // runs and the run is recorded as not shown.
  events_.onInit = [&] { dialog->EndModal(kResultCancel); };
  bool handlerRan = false;
  backend_.OnModal(200, [&](HeadlessDialog&) { handlerRan = true; });
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  EXPECT_FALSE(handlerRan);
  EXPECT_THAT(events_.log, ElementsAre("init"));
  ASSERT_EQ(backend_.ModalRuns().size(), 1u);
  EXPECT_FALSE(backend_.ModalRuns()[0].shown);
}

TEST_F(HeadlessModalTest, TheHandlerActsWhileTheDialogIsShown) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  events_.onClicked = [&](int id) {
    if (id == kButton)
      dialog->EndModal(kResultOk);
  };
  // The handler runs after Show while the run is active, and the test drives the dialog in it as a
  // user would; typing logs the edit's focus.
  backend_.OnModal(200, [&](HeadlessDialog& d) {
    EXPECT_TRUE(d.IsShown());
    EXPECT_TRUE(d.InModalRun());
    d.Type(kEdit, u"7");
    EXPECT_TRUE(d.Click(kButton));
    EXPECT_FALSE(d.IsShown()) << "EndModal hides at once";
    EXPECT_FALSE(d.Click(kButton)) << "an ended dialog is out of reach";
  });
  EXPECT_EQ(dialog->RunModal(), kResultOk);
  EXPECT_EQ(dialog->Text(kEdit), u"7");
  EXPECT_THAT(events_.log, ElementsAre("init", "shown", "focus 1011", "click 10", "hidden"));
  ASSERT_EQ(backend_.ModalRuns().size(), 1u);
  EXPECT_TRUE(backend_.ModalRuns()[0].shown);
  EXPECT_EQ(backend_.ModalRuns()[0].result, kResultOk);
}

TEST_F(HeadlessModalTest, EndsWithCancelWhenNobodyEndsIt) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  // With no handler, the run ends with Cancel right after Show. With a handler that only presses
  // Escape, the owner hears the cancel key but nothing ends the run, so it again falls back to
  // Cancel.
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  backend_.OnModal(200, [](HeadlessDialog& d) { d.PressEscape(); });
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  EXPECT_THAT(events_.log,
              ElementsAre("init", "shown", "hidden", "init", "shown", "cancel key", "hidden"));
}

TEST_F(HeadlessModalTest, RunsNestedAndRefusesToRunInsideItself) {
  RecordingEvents innerEvents;
  auto outer = backend_.CreateDialog(SmallWindow(), events_);
  std::unique_ptr<Dialog> inner;
  int innerResult = 0;
  // The outer handler's click runs a nested modal popup, template 166, owned by the outer dialog.
  events_.onClicked = [&](int) {
    inner = backend_.CreateDialog(SmallWindow(WindowStyle::Popup, 166), innerEvents, outer.get());
    innerResult = inner->RunModal();
    inner.reset();
  };
  // While the inner run lasts the outer one is still active, so a second RunModal on it is refused
  // with Cancel. The inner run then ends with Ok.
  backend_.OnModal(166, [&](HeadlessDialog& d) {
    EXPECT_EQ(outer->RunModal(), kResultCancel) << "already running";
    d.EndModal(kResultOk);
  });
  backend_.OnModal(200, [&](HeadlessDialog& d) {
    d.Click(kButton);
    d.EndModal(kResultOk);
  });
  EXPECT_EQ(outer->RunModal(), kResultOk);
  EXPECT_EQ(innerResult, kResultOk);
  ASSERT_EQ(backend_.ModalRuns().size(), 2u);
  EXPECT_EQ(backend_.ModalRuns()[0].templateId, 166) << "the inner run ends first";
  EXPECT_EQ(backend_.ModalRuns()[1].templateId, 200);
}

TEST_F(HeadlessModalTest, EndModalOutsideARunDoesNothing) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  dialog->Show();
  dialog->EndModal(kResultOk);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(backend_.ModalRuns().empty());
}

TEST_F(HeadlessModalTest, AHandlerCanReplaceItselfWhileRunning) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  int runs = 0;
  backend_.OnModal(200, [&](HeadlessDialog& d) {
    ++runs;
    // Clearing the handler from inside it applies to the next run. The current run still ends with
    // Ok, and the second run, with no handler, ends with Cancel.
    backend_.OnModal(200, nullptr);
    d.EndModal(kResultOk);
  });
  EXPECT_EQ(dialog->RunModal(), kResultOk);
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  EXPECT_EQ(runs, 1);
}

TEST_F(HeadlessModalTest, ADialogDestroyedByItsHandlerEndsItsRunSafely) {
  auto dialog = backend_.CreateDialog(SmallWindow(), events_);
  // The handler destroys the dialog mid-run. RunModal still returns Cancel, the hide is logged and
  // the run is recorded.
  backend_.OnModal(200, [&](HeadlessDialog&) { dialog.reset(); });
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_THAT(events_.log, ElementsAre("init", "shown", "hidden"));
  ASSERT_EQ(backend_.ModalRuns().size(), 1u);
}

TEST(HeadlessLifetimeTest, DialogsMayOutliveTheBackend) {
  RecordingEvents events;
  std::unique_ptr<Dialog> dialog;
  {
    HeadlessBackend backend;
    dialog = backend.CreateDialog(SmallWindow(), events);
    dialog->Show();
  }
  // After the backend is gone, RunModal still runs init and ends with Cancel. The dialog was
  // already shown, and no further "shown" is logged.
  EXPECT_EQ(dialog->RunModal(), kResultCancel);
  dialog.reset();
  EXPECT_THAT(events.log, ElementsAre("shown", "init", "hidden"));
}

// ---- Posted tasks ----

// ---- File and list dialogs ----

TEST(HeadlessFileDialogTest, ChoosesFromTheScriptAndRecordsEveryDialog) {
  HeadlessBackend backend;
  // A queued nullopt is used up like a path but gives no path, so the script is not yet dry. The
  // third request finds the queue empty and also gives none.
  backend.QueueFilePaths({u"/tmp/a.qbk", std::nullopt});
  FileDialogRequest save;
  save.kind = FileDialogKind::Save;
  save.title = u"Save";
  save.fileName = u"a.qbk";
  EXPECT_EQ(backend.AskFilePath(save), u"/tmp/a.qbk");
  EXPECT_EQ(backend.AskFilePath(FileDialogRequest{}), std::nullopt) << "the user gave up";
  EXPECT_FALSE(backend.DialogScriptRanDry());
  EXPECT_EQ(backend.AskFilePath(FileDialogRequest{}), std::nullopt);
  EXPECT_TRUE(backend.DialogScriptRanDry());

  ASSERT_EQ(backend.FileDialogs().size(), 3u);
  EXPECT_EQ(backend.FileDialogs()[0].request.kind, FileDialogKind::Save);
  EXPECT_EQ(backend.FileDialogs()[0].request.fileName, u"a.qbk");
  EXPECT_TRUE(backend.FileDialogs()[1].scripted);
  EXPECT_FALSE(backend.FileDialogs()[2].scripted);
  // Clearing the records also resets the ran-dry flag.
  backend.ClearDialogRecords();
  EXPECT_TRUE(backend.FileDialogs().empty());
  EXPECT_FALSE(backend.DialogScriptRanDry());
}

TEST(HeadlessListDialogTest, AnswersOnlyWithTheButtonsTheListHas) {
  HeadlessBackend backend;
  ListDialogRequest okOnly;
  okOnly.rows = {{u"Control", u"Max Speed", u"6000", u"5000"}};
  ListDialogRequest okCancel = okOnly;
  okCancel.offerCancel = true;

  // Three answers for four lists. The first fits. The second (Cancel for an OK-only list) and the
  // third (Yes) are misfits and get the backing-out answer, and the fourth finds the queue empty.
  backend.QueueListAnswers({Answer::Cancel, Answer::Cancel, Answer::Yes});
  EXPECT_EQ(backend.ShowList(okCancel), Answer::Cancel);
  EXPECT_EQ(backend.ShowList(okOnly), Answer::Ok) << "a list without Cancel can only be left by OK";
  EXPECT_TRUE(backend.DialogScriptMisfit());
  EXPECT_EQ(backend.ShowList(okCancel), Answer::Cancel) << "Yes is no button of a list";
  EXPECT_EQ(backend.ShowList(okCancel), Answer::Cancel) << "an empty script gives up";
  EXPECT_TRUE(backend.DialogScriptRanDry());
  ASSERT_EQ(backend.Lists().size(), 4u);
  EXPECT_EQ(backend.Lists()[1].request.rows, okOnly.rows);
  EXPECT_EQ(backend.Lists()[1].reply, Answer::Ok);
  // A misfit reply is recorded as not scripted, like a reply given when the script is empty.
  EXPECT_FALSE(backend.Lists()[1].scripted);
}

TEST(HeadlessPostTest, TasksFromAnotherThreadRunOnTheTestThread) {
  HeadlessBackend backend;
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      backend.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // Post only queues; the wait succeeds once the worker's three tasks are waiting, within the 5 s
  // limit.
  ASSERT_TRUE(backend.WaitForPosted(5s, 3));
  worker.join();
  // ranOn is written only by the tasks, and the tasks run only inside RunPosted on this thread.
  EXPECT_TRUE(ranOn.empty()) << "nothing runs until the test says";
  EXPECT_EQ(backend.RunPosted(), 3u);
  EXPECT_THAT(ranOn, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id(),
                                 std::this_thread::get_id()));
  EXPECT_EQ(backend.RunPosted(), 0u);
}

TEST(HeadlessPostTest, ATaskPostedByATaskWaitsForTheNextRun) {
  HeadlessBackend backend;
  std::vector<int> order;
  backend.Post([&] {
    order.push_back(1);
    backend.Post([&] { order.push_back(3); });
  });
  backend.Post([&] { order.push_back(2); });
  // A run takes only the tasks queued when it began. Task 1 posts task 3, which stays pending
  // until the second call.
  EXPECT_EQ(backend.RunPosted(), 2u);
  EXPECT_EQ(backend.PendingPosted(), 1u);
  EXPECT_EQ(backend.RunPosted(), 1u);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST(HeadlessPostTest, WaitingGivesUpAtTheTimeout) {
  HeadlessBackend backend;
  EXPECT_FALSE(backend.WaitForPosted(20ms));
  EXPECT_FALSE(backend.RunPostedUntil([] { return false; }, 20ms));
}

TEST(HeadlessPostTest, RunsTasksAsTheyArriveUntilTheConditionHolds) {
  HeadlessBackend backend;
  std::atomic<bool> stop{false};
  int ticks = 0;
  std::thread worker([&] {
    while (!stop) {
      backend.Post([&] { ++ticks; });
      std::this_thread::sleep_for(2ms);
    }
  });
  // Tasks are run as they arrive, and the condition is checked until five ticks have run. ticks is
  // touched only by those tasks on this thread; the worker reads only the atomic stop flag.
  EXPECT_TRUE(backend.RunPostedUntil([&] { return ticks >= 5; }, 5s));
  stop = true;
  worker.join();
  EXPECT_GE(ticks, 5);
}

}  // namespace
}  // namespace qelvo::ui
