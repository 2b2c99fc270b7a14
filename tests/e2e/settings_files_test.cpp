// The window's settings files and comparisons, on the real pages against the simulated
// controller: save and open, the files refused, and the lists of what differs from a file and
// from the controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/main_window_menu.h"
#include "e2e/editable_rows.h"
#include "e2e/whole_program.h"
#include "files/backup_file.h"
#include "files/image_or_backup.h"
#include "link/commands.h"
#include "pages/item_codec.h"
#include "sim/default_image.h"
#include "support/file_size_limit.h"
#include "support/simulated_port.h"
#include "support/temp_dir.h"
#include "text/utf.h"

namespace qelvo::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ListRow = std::vector<std::u16string>;

std::u16string Wide(const std::string& text) {
  return text::FromUtf8(text);
}

std::string U8(std::u16string_view text) {
  return text::ToUtf8(text);
}

// A row of a page, and the texts it shows for a value other than the controller's.
struct Edit {
  EditableRow row;
  std::int32_t number = 0;  // the value typed
  std::u16string before;    // as read from the controller
  std::u16string after;

  // The image with this edit collected into it.
  link::CalibrationImage Into(link::CalibrationImage image) const {
    // The image is taken by value, so the caller's copy stays as it was and only the returned
    // image holds the edit.
    pages::StoreItemNumber(image, row.item, number);
    return image;
  }
};

Edit EditOf(const EditableRow& row, const link::CalibrationImage& image) {
  const std::int32_t now = pages::ReadItemNumber(image, row.item);
  // The typed number is chosen so that it always differs from the current one when low and high
  // differ. For example, with low 0 and high 100, a current 0 gives 100 and a current 42 gives 0.
  Edit edit{row, now == row.low ? row.high : row.low, {}, {}};
  // An item that cannot be formatted gives empty text here, and the expectations that compare
  // texts then see that empty string.
  edit.before = pages::FormatItemValue(image, row.item).value_or(u"");
  // The after text is how the page formats the new number. Typing that text therefore stores
  // exactly `number` when the page collects it.
  edit.after = pages::FormatItemValue(edit.Into(image), row.item).value_or(u"");
  return edit;
}

class SettingsFilesTest : public ::testing::Test {
 protected:
  // Tests that loop call SetUp again for each case, which gives every case a fresh program. The
  // temporary folder and the simulated port are members, so they and the controller's stored block
  // carry over between cases.
  void SetUp() override {
    ASSERT_FALSE(port_.path().empty());
    // Assigning replaces the previous program, which is destroyed before the next one runs.
    program_ = std::make_unique<WholeProgram>(port_.path());
  }

  // Runs the program; `user` acts at the main window, with the Vehicle page shown and the
  // records of boxes, dialogs and requests cleared.
  void Run(const std::function<void(ui::HeadlessDialog&)>& user) {
    bool ran = false;
    // The callback runs at the main window once the program is up. Clearing the records there
    // drops the boxes, dialogs and requests of the start-up Read, so `user` sees only what it
    // causes.
    program_->Run({}, [&](ui::HeadlessDialog& window) {
      ran = true;
      headless().ClearMessages();
      headless().ClearDialogRecords();
      port_.controller().ClearRequestLog();
      user(window);
    });
    // A fatal assertion inside `user` or here returns only from this helper, not from the test
    // body that called it.
    ASSERT_TRUE(ran);
  }

  ui::HeadlessBackend& headless() { return program_->headless; }
  app::RunState& state() { return *program_->state; }
  std::string PathOf(const std::string& name) const { return (dir_.path() / name).string(); }

  // Chooses the menu item; its file dialog chooses `path` (nothing: gives up).
  bool Choose(ui::HeadlessDialog& window, int command, std::optional<std::string> path) {
    // Exactly one file-dialog answer is queued. An empty optional makes the dialog give up, as a
    // user pressing Cancel would.
    headless().QueueFilePaths({path ? std::optional(Wide(*path)) : std::nullopt});
    return window.ChooseMenuItem(command);
  }

  // An edit of the first editable row of a page, typed into the page shown.
  Edit TypeEdit(ui::HeadlessDialog& window, int button, pages::PageKind kind, std::size_t nth = 0) {
    // Clicking the page's button shows that page, so the row typed into below is on the page
    // shown.
    window.Click(button);
    const auto rows = EditableRows(state().tables, kind);
    // This is only EXPECT. With too few rows, `at` then throws std::out_of_range, and the test
    // fails on that exception.
    EXPECT_GT(rows.size(), nth);
    const Edit edit = EditOf(rows.at(nth), state().image);
    ui::HeadlessDialog* page = program_->PageDialog(app::PageIndexOfButton(button));
    // The edit is only typed here. It reaches state().image once the page collects it, which
    // happens on a page switch or when a command runs.
    EXPECT_TRUE(page->Type(edit.row.editId, edit.after));
    return edit;
  }

  // Texts come in the order the boxes were shown, so ElementsAre checks that order as well.
  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> texts;
    for (const ui::MessageRecord& box : program_->headless.Messages())
      texts.push_back(box.text);
    return texts;
  }

  // Only the command byte of each logged request is kept, in the order the controller received
  // them.
  std::vector<std::uint8_t> Requests() const {
    std::vector<std::uint8_t> commands;
    for (const auto& request : port_.controller().RequestLog())
      commands.push_back(request.command());
    return commands;
  }

  // Members are destroyed in reverse order, so program_ goes before the port and the temporary
  // folder it uses.
  test_support::TempDir dir_;
  test_support::SimulatedPort port_{/*paced=*/false};
  std::unique_ptr<WholeProgram> program_;
};

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode writes the bytes unchanged. No error is reported when the path cannot be opened.
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A backup of the block, as any program of this family writes one (without the row comments).
std::string BackupOf(const link::CalibrationImage& image) {
  // The fixed time text means the same image gives the same backup text each time.
  return files::FormatBackup({files::DescribeImage(image, 0, "2026-12-10 11:45:00 +0100"), image},
                             {});
}

TEST_F(SettingsFilesTest, SaveThenOpenGivesTheSameImage) {
  const std::string path = PathOf("saved.qbk");
  Run([&](ui::HeadlessDialog& w) {
    const Edit saved = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    // Saving runs while the Control page still holds the typed edit. The checks below show that
    // the page was collected first.
    ASSERT_TRUE(Choose(w, app::kSaveSettingsCommand, path));

    // The page collected the edit first and stays shown.
    const link::CalibrationImage atSave = state().image;
    EXPECT_EQ(pages::FormatItemValue(atSave, saved.row.item), saved.after);
    EXPECT_TRUE(program_->PageDialog(app::kControlPage)->IsShown());
    ASSERT_EQ(headless().FileDialogs().size(), 1u);
    const ui::FileDialogRequest& asked = headless().FileDialogs()[0].request;
    EXPECT_EQ(asked.kind, ui::FileDialogKind::Save);
    // The proposed file name starts with the controller's model text.
    EXPECT_THAT(text::ToUtf8(asked.fileName), StartsWith("AQV48S01-"));
    EXPECT_EQ(asked.filters.at(0).patterns, std::vector<std::u16string>{u"*.qbk"});
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The settings were saved to " + Wide(path) + u"."));
    const files::ImageOrBackup file = files::ReadImageOrBackup(path);
    ASSERT_TRUE(file.backup.has_value()) << file.error;
    // The image is dereferenced only after the backup was found, since the expectation relies on a
    // backup read having also set the image.
    EXPECT_EQ(*file.image, atSave);
    EXPECT_EQ(file.backup->table, "165");
    EXPECT_THAT(ReadText(path), HasSubstr("# Control / " + text::ToUtf8(saved.row.item.name) +
                                          " = " + text::ToUtf8(saved.after)));
    // Compared with the second file dialog below, this shows that the folder is remembered from
    // the last file chosen.
    EXPECT_EQ(asked.folder, u"") << "the first dialog opens where the program runs";

    // Another edit, then the file again: its list names exactly that edit, and OK loads it.
    const Edit later = TypeEdit(w, app::kMotorButtonId, pages::PageKind::Motor);
    headless().ClearMessages();
    headless().QueueListAnswers({ui::Answer::Ok});
    ASSERT_TRUE(Choose(w, app::kOpenSettingsCommand, path));
    // The open's file dialog starts in the folder of the file saved before.
    EXPECT_EQ(headless().FileDialogs().back().request.folder, Wide(dir_.path().string()));
    ASSERT_EQ(headless().Lists().size(), 1u);
    const ui::ListDialogRequest& list = headless().Lists()[0].request;
    EXPECT_TRUE(list.offerCancel);
    EXPECT_EQ(list.columns, (ListRow{u"Page", u"Setting", u"Now", u"In the file"}));
    // Now is the typed value and In the file is the value read from the controller. The Control
    // edit is missing from the list because the file already holds it.
    EXPECT_THAT(list.rows,
                ElementsAre(ListRow{u"Motor", later.row.item.name, later.after, later.before}));
    EXPECT_THAT(U8(list.message), HasSubstr("Nothing reaches the controller until Write"));
    // Answering OK loads the file. The program's image goes back to the saved one and drops the
    // Motor edit.
    EXPECT_EQ(state().image, atSave);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_THAT(U8(MessageTexts()[0]), HasSubstr("Nothing has reached the controller yet"));
    ui::HeadlessDialog* motor = program_->PageDialog(app::kMotorPage);
    EXPECT_TRUE(motor->IsShown());
    EXPECT_EQ(motor->Text(later.row.editId), later.before) << "the page refilled from the file";
    EXPECT_THAT(Requests(), ::testing::IsEmpty()) << "nothing went to the controller";
    // This checks that each queued answer was used by a box or list and none went unanswered.
    EXPECT_FALSE(headless().DialogScriptRanDry());
  });
}

// What a technician does: keep the settings, change and write some, see them listed, put the
// kept ones back and write them.
TEST_F(SettingsFilesTest, ASavedFileBringsTheControllerBackAfterWrittenEdits) {
  const std::string path = PathOf("known-good.qbk");
  const link::CalibrationImage original = port_.controller().StoredBlock();
  Run([&](ui::HeadlessDialog& w) {
    // The file is saved before any edit, so it holds the controller's original block.
    ASSERT_TRUE(Choose(w, app::kSaveSettingsCommand, path));
    const Edit edit = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    // One OK is queued for the box that the Write shows.
    headless().QueueAnswers({ui::Answer::Ok});
    w.Click(app::kWriteButtonId);
    ASSERT_EQ(port_.controller().StoredBlock(), edit.Into(original));

    headless().QueueListAnswers({ui::Answer::Ok});
    // The compare lists the written edit with the program's value first and the file's value
    // second.
    ASSERT_TRUE(Choose(w, app::kCompareWithFileCommand, path));
    ASSERT_EQ(headless().Lists().size(), 1u);
    EXPECT_THAT(headless().Lists()[0].request.rows,
                ElementsAre(ListRow{u"Control", edit.row.item.name, edit.after, edit.before}));

    headless().ClearDialogRecords();
    headless().QueueListAnswers({ui::Answer::Ok});
    ASSERT_TRUE(Choose(w, app::kOpenSettingsCommand, path));
    ASSERT_EQ(headless().Lists().size(), 1u);
    EXPECT_THAT(headless().Lists()[0].request.rows,
                ElementsAre(ListRow{u"Control", edit.row.item.name, edit.after, edit.before}));
    // The Write left no page shown; the page shows the file's value when it comes back.
    w.Click(app::kControlButtonId);
    EXPECT_EQ(program_->PageDialog(app::kControlPage)->Text(edit.row.editId), edit.before);
    headless().QueueAnswers({ui::Answer::Ok});
    w.Click(app::kWriteButtonId);
  });
  // This is checked after Run returns. The second Write put the file's values back, so the
  // controller holds its original block again.
  EXPECT_EQ(port_.controller().StoredBlock(), original);
}

TEST_F(SettingsFilesTest, CancelOnTheListOfAnOpenLoadsNothing) {
  const std::string path = PathOf("before.qbk");
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(Choose(w, app::kSaveSettingsCommand, path));
    const Edit edit = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    // Cancel on the list must leave both the program's image and the typed page as they were.
    headless().QueueListAnswers({ui::Answer::Cancel});
    ASSERT_TRUE(Choose(w, app::kOpenSettingsCommand, path));
    ASSERT_EQ(headless().Lists().size(), 1u);
    EXPECT_EQ(pages::FormatItemValue(state().image, edit.row.item), edit.after);
    EXPECT_EQ(program_->PageDialog(app::kControlPage)->Text(edit.row.editId), edit.after);
  });
}

TEST_F(SettingsFilesTest, ARefusedValueKeepsThePageAndDoesNothingElse) {
  for (const int command : {app::kSaveSettingsCommand, app::kOpenSettingsCommand,
                            app::kCompareWithFileCommand, app::kCompareWithControllerCommand}) {
    SCOPED_TRACE(command);
    // Each command gets a fresh program, so the refused value of one case cannot affect the next.
    SetUp();
    Run([&](ui::HeadlessDialog& w) {
      w.Click(app::kControlButtonId);
      const auto rows = EditableRows(state().tables, pages::PageKind::Control);
      ASSERT_FALSE(rows.empty());
      const link::CalibrationImage before = state().image;
      ui::HeadlessDialog* page = program_->PageDialog(app::kControlPage);
      // The first Control row is expected to refuse this number. Only the message check below
      // confirms that.
      ASSERT_TRUE(page->Type(rows[0].editId, u"99999999"));
      // A path is queued so that a file dialog, if one opened wrongly, would create a file. The
      // check at the end of the case looks for that file.
      headless().QueueFilePaths({Wide(PathOf("never.qbk"))});
      ASSERT_TRUE(w.ChooseMenuItem(command));
      ASSERT_EQ(MessageTexts().size(), 1u);
      // The message must open with the range message's start for the row typed into.
      EXPECT_THAT(U8(MessageTexts()[0]), StartsWith(U8(u"Param:" + rows[0].item.name)));
      EXPECT_TRUE(headless().FileDialogs().empty());
      EXPECT_TRUE(headless().Lists().empty());
      EXPECT_TRUE(page->IsShown());
      EXPECT_EQ(state().image, before);
      EXPECT_THAT(Requests(), ::testing::IsEmpty());
      // The file's absence shows that no save happened.
      EXPECT_FALSE(std::filesystem::exists(PathOf("never.qbk")));
    });
  }
}

TEST_F(SettingsFilesTest, FilesThatCannotBeOpenedAreRefusedWithTheirReason) {
  const link::CalibrationImage controller = port_.controller().StoredBlock();
  // Each identity differs from the default controller in one field, so each backup below fails on
  // a single check.
  sim::Identity otherModel;
  otherModel.voltageClass = "72";
  sim::Identity otherTable;
  otherTable.softwareVersion = 0x0106;
  sim::Identity unknownFamily;
  unknownFamily.family = "XX";
  std::string damaged = BackupOf(controller);
  // One hex pair in the line labelled 0010 changes while its checksum stays, so reading reports a
  // CRC-32 mismatch. If the text were not found, replace would throw std::out_of_range.
  damaged.replace(damaged.find("0010: 01 09"), 11, "0010: 01 08");
  std::string binary;
  // Since 37 and 256 share no factor, each run of 256 steps hits every byte value. 700 bytes
  // therefore contain all byte values, including ones that are not text.
  for (int i = 0; i < 700; ++i)
    binary.push_back(static_cast<char>(i * 37));

  const struct {
    const char* name;
    std::string contents;  // no file at all when empty and `missing`
    bool missing;
    std::vector<std::u16string> said;  // pieces of the message, in order
  } kCases[] = {
      {"a raw image",
       std::string(controller.begin(), controller.end()),
       false,
       {u"raw.qbk is a raw image, not a settings file"}},
      {"an empty file", "", false, {u"empty.qbk is not a settings file", u"QELVO-BACKUP 1"}},
      {"a binary file", binary, false, {u"binary.qbk is not a settings file"}},
      {"another model",
       BackupOf(sim::DefaultImage(otherModel)),
       false,
       {u"another controller", u"the file is of AQV72S01, the controller is AQV48S01"}},
      {"another table",
       BackupOf(sim::DefaultImage(otherTable)),
       false,
       {u"the settings of table 162", u"uses table 165"}},
      {"a family no table covers",
       BackupOf(sim::DefaultImage(unknownFamily)),
       false,
       {u"another controller"}},
      {"a damaged checksum", damaged, false, {u"line 46: CRC-32 mismatch"}},
      {"a missing folder", "", true, {u"Cannot read", u"No such file or directory"}},
  };
  // The names pair with kCases by index, so both lists must keep the same order. The last name
  // lies in a folder that is never created.
  const std::vector<std::string> names = {"raw.qbk",   "empty.qbk",  "binary.qbk",  "model.qbk",
                                          "table.qbk", "family.qbk", "damaged.qbk", "gone/x.qbk"};
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    const std::string path = PathOf(names[i]);
    // The missing case writes nothing, which leaves its folder absent.
    if (!c.missing)
      WriteText(path, c.contents);
    // Each bad file is tried through both Open and Compare with File.
    for (const int command : {app::kOpenSettingsCommand, app::kCompareWithFileCommand}) {
      SCOPED_TRACE(std::string(c.name) +
                   (command == app::kOpenSettingsCommand ? " / Open" : " / Compare"));
      SetUp();
      Run([&](ui::HeadlessDialog& w) {
        const Edit edit = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
        // Collected by a page switch, so that the image holds what the command sees.
        w.Click(app::kMotorButtonId);
        w.Click(app::kControlButtonId);
        headless().ClearMessages();
        const link::CalibrationImage before = state().image;
        ASSERT_TRUE(Choose(w, command, path));
        ASSERT_EQ(MessageTexts().size(), 1u);
        // The pieces must appear in order. Each search starts where the previous piece was found,
        // and a missing piece keeps the old start so later pieces are still checked.
        std::size_t from = 0;
        for (const std::u16string& piece : c.said) {
          const std::size_t at = MessageTexts()[0].find(piece, from);
          EXPECT_NE(at, std::u16string::npos) << U8(piece) << " in " << U8(MessageTexts()[0]);
          from = at == std::u16string::npos ? from : at;
        }
        // Only Open ends its refusal with this sentence. Compare ends some other way.
        EXPECT_EQ(MessageTexts()[0].ends_with(u"Nothing was loaded."),
                  command == app::kOpenSettingsCommand);
        EXPECT_TRUE(headless().Lists().empty());
        EXPECT_EQ(state().image, before);
        // After a refusal the page still shows the typed value.
        EXPECT_EQ(program_->PageDialog(app::kControlPage)->Text(edit.row.editId), edit.after);
      });
    }
  }
}

TEST_F(SettingsFilesTest, ASaveThatCannotWriteSaysWhyAndLeavesTheFileAlone) {
  const std::string blocker = PathOf("blocker");
  // A plain file named like a folder makes any path beneath it fail.
  WriteText(blocker, "a file where a folder should be");
  const std::string earlier = PathOf("earlier.qbk");
  // This earlier save must survive a save over it that fails partway.
  WriteText(earlier, "an earlier save");
  const struct {
    const char* name;
    std::string path;
    std::string reason;
    bool diskFills = false;  // no file grows past a few bytes while the file is written
  } kCases[] = {
      {"a missing folder", PathOf("gone/x.qbk"), "No such file or directory"},
      {"a folder that is a file", blocker + "/x.qbk", "Not a directory"},
      {"a full device", "/dev/full", "No space left on device"},
      {"a disk that fills over an earlier save", earlier, "File too large", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Run([&](ui::HeadlessDialog& w) {
      const link::CalibrationImage before = state().image;
      {
        // The limit lives only inside this block, so it is lifted before the checks and before the
        // next case. 64 bytes is too small for a whole backup.
        std::optional<test_support::FileSizeLimit> limit;
        if (c.diskFills)
          limit.emplace(64);
        ASSERT_TRUE(Choose(w, app::kSaveSettingsCommand, c.path));
      }
      ASSERT_EQ(MessageTexts().size(), 1u);
      EXPECT_THAT(U8(MessageTexts()[0]),
                  StartsWith("The settings were not saved.\nCannot write " + c.path));
      EXPECT_THAT(U8(MessageTexts()[0]), HasSubstr(c.reason));
      // No page switch happened, so the Vehicle page shown at start is still shown.
      EXPECT_TRUE(program_->PageDialog(app::kVehiclePage)->IsShown());
      EXPECT_EQ(state().image, before);
    });
  }
  // The failed saves left the blocker and the earlier save byte for byte as written.
  EXPECT_EQ(ReadText(blocker), "a file where a folder should be");
  EXPECT_EQ(ReadText(earlier), "an earlier save");
  // The folder must hold only the two files written above. A failed save leaves neither a partial
  // file nor a temporary one.
  const auto files = std::distance(std::filesystem::directory_iterator(dir_.path()),
                                   std::filesystem::directory_iterator());
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

TEST_F(SettingsFilesTest, CompareWithFileListsExactlyTheChangedRows) {
  const std::string path = PathOf("before.qbk");
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(Choose(w, app::kSaveSettingsCommand, path));
    headless().ClearMessages();
    // With nothing edited, the compare reports sameness in a box and shows no list.
    ASSERT_TRUE(Choose(w, app::kCompareWithFileCommand, path));
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"The program's settings and " + Wide(path) + u" are the same."));
    EXPECT_TRUE(headless().Lists().empty());

    const Edit control = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    // The second editable Motor row is used. Switching to Motor has already collected the Control
    // edit.
    const Edit motor = TypeEdit(w, app::kMotorButtonId, pages::PageKind::Motor, 1);
    // At this point the Motor edit is only typed. The compare is expected to collect it, so the
    // image should then equal this one.
    const link::CalibrationImage collected = motor.Into(state().image);
    headless().ClearMessages();
    headless().QueueListAnswers({ui::Answer::Ok});
    ASSERT_TRUE(Choose(w, app::kCompareWithFileCommand, path));
    ASSERT_EQ(headless().Lists().size(), 1u);
    const ui::ListDialogRequest& list = headless().Lists()[0].request;
    // Compare offers no Cancel, unlike Open.
    EXPECT_FALSE(list.offerCancel);
    EXPECT_EQ(list.title, u"Compare with File");
    EXPECT_EQ(list.message, u"2 settings differ between the program and " + Wide(path) + u".");
    EXPECT_THAT(
        list.rows,
        ElementsAre(ListRow{u"Control", control.row.item.name, control.after, control.before},
                    ListRow{u"Motor", motor.row.item.name, motor.after, motor.before}));
    EXPECT_TRUE(MessageTexts().empty());
    // The image differs from before only by the Motor page's collected edit.
    EXPECT_EQ(state().image, collected) << "comparing changes nothing but collecting the page";
    EXPECT_EQ(program_->PageDialog(app::kMotorPage)->Text(motor.row.editId), motor.after);
    EXPECT_THAT(Requests(), ::testing::IsEmpty());
  });
}

TEST_F(SettingsFilesTest, CompareWithControllerListsExactlyTheUnwrittenEdits) {
  const std::vector<std::uint8_t> kReadCommands = [] {
    // A compare reads the controller's whole block in the same request sequence each time: two
    // prepare requests, then 32 block reads.
    std::vector<std::uint8_t> commands = {link::command::kPrepare, link::command::kPrepare};
    commands.insert(commands.end(), 32, link::command::kReadBlock);
    return commands;
  }();
  Run([&](ui::HeadlessDialog& w) {
    const Edit vehicle = TypeEdit(w, app::kVehicleButtonId, pages::PageKind::Vehicle);
    const Edit control = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    const link::CalibrationImage collected = control.Into(state().image);
    // The status line is kept to show that a compare leaves it unchanged, unlike a Read.
    const std::u16string status = w.Text(app::kStatusLineId);
    port_.controller().ClearRequestLog();
    headless().QueueListAnswers({ui::Answer::Ok});
    ASSERT_TRUE(w.ChooseMenuItem(app::kCompareWithControllerCommand));
    EXPECT_EQ(Requests(), kReadCommands);
    ASSERT_EQ(headless().Lists().size(), 1u);
    const ui::ListDialogRequest& list = headless().Lists()[0].request;
    EXPECT_EQ(list.columns,
              (ListRow{u"Page", u"Setting", u"In the program", u"In the controller"}));
    EXPECT_THAT(
        list.rows,
        ElementsAre(ListRow{u"Vehicle", vehicle.row.item.name, vehicle.after, vehicle.before},
                    ListRow{u"Control", control.row.item.name, control.after, control.before}));
    EXPECT_EQ(state().image, collected);
    EXPECT_EQ(w.Text(app::kStatusLineId), status);
    // Comparing leaves the Control page shown, because it switches no page.
    EXPECT_TRUE(program_->PageDialog(app::kControlPage)->IsShown());

    // Written, nothing is left to list.
    headless().QueueAnswers({ui::Answer::Ok});
    // The Write sends both edits, so the next compare finds nothing to list.
    w.Click(app::kWriteButtonId);
    headless().ClearMessages();
    port_.controller().ClearRequestLog();
    ASSERT_TRUE(w.ChooseMenuItem(app::kCompareWithControllerCommand));
    EXPECT_EQ(Requests(), kReadCommands);
    EXPECT_THAT(MessageTexts(), ElementsAre(u"The controller holds every setting of the program: "
                                            u"nothing waits to be written."));
    // The list count is still one because only messages were cleared. That one list is the first
    // compare's, so the second compare showed none.
    EXPECT_EQ(headless().Lists().size(), 1u);
  });
}

TEST_F(SettingsFilesTest, CompareWithControllerOffersTheReadsRetry) {
  Run([&](ui::HeadlessDialog& w) {
    const Edit edit = TypeEdit(w, app::kControlButtonId, pages::PageKind::Control);
    sim::Faults faults;
    faults.badChecksum = true;
    // Only block reads get a bad checksum, so the prepare requests still succeed.
    faults.onlyCommand = link::command::kReadBlock;
    port_.controller().SetFaults(faults);
    // The first failure is retried once the line is good again; the second is given up.
    program_->backend.SetMessageHook(
        [&](std::u16string_view, ui::Buttons) { port_.controller().SetFaults({}); });
    headless().QueueAnswers({ui::Answer::Retry});
    headless().QueueListAnswers({ui::Answer::Ok});
    ASSERT_TRUE(w.ChooseMenuItem(app::kCompareWithControllerCommand));
    program_->backend.SetMessageHook(nullptr);
    // Exactly one error box appears, the one answered with Retry.
    EXPECT_EQ(MessageIds(headless()), std::vector<unsigned>{151});
    ASSERT_EQ(headless().Lists().size(), 1u);
    // The single row is the Control edit, since the retried read gave the unchanged block.
    EXPECT_EQ(headless().Lists()[0].request.rows.size(), 1u);

    // The faults come back without a hook this time, so the read fails again and Cancel gives it
    // up.
    port_.controller().SetFaults(faults);
    headless().ClearMessages();
    headless().ClearDialogRecords();
    headless().QueueAnswers({ui::Answer::Cancel});
    ASSERT_TRUE(w.ChooseMenuItem(app::kCompareWithControllerCommand));
    EXPECT_EQ(MessageIds(headless()), std::vector<unsigned>{151});
    EXPECT_TRUE(headless().Lists().empty());
    // A failed compare leaves the status line of the start-up Read in place.
    EXPECT_EQ(w.Text(app::kStatusLineId), u"Read success!") << "the program's Read stands";
    EXPECT_EQ(program_->PageDialog(app::kControlPage)->Text(edit.row.editId), edit.after);
  });
}

TEST_F(SettingsFilesTest, CompareWithControllerNamesAnotherController) {
  Run([&](ui::HeadlessDialog& w) {
    sim::Identity otherModel;
    otherModel.voltageClass = "72";
    // The block changes after the start-up Read, so the compare meets a model other than the one
    // the image came from.
    port_.controller().SetStoredBlock(sim::DefaultImage(otherModel));
    ASSERT_TRUE(w.ChooseMenuItem(app::kCompareWithControllerCommand));
    EXPECT_THAT(MessageTexts(),
                ElementsAre(u"The controller answering now is not the one the program's "
                            u"settings came from: it is AQV72S01, the program's settings are of "
                            u"AQV48S01. Read loads its settings."));
    EXPECT_TRUE(headless().Lists().empty());
  });
}

TEST_F(SettingsFilesTest, TheMenuWaitsForTheFirstRead) {
  sim::Faults faults;
  faults.badChecksum = true;
  faults.onlyCommand = link::command::kReadBlock;
  // The fault is limited by requestCount, and the Retry answer given to Run lets the start-up Read
  // complete afterwards.
  faults.requestCount = 1;
  port_.controller().SetFaults(faults);
  std::vector<int> enabledAtTheReadError;
  // When the read error box appears, the hook records which menu commands are enabled at that
  // moment. Other boxes are ignored.
  program_->backend.SetMessageHook([&](std::u16string_view text, ui::Buttons) {
    if (MessageIdOf(text) != 151)
      return;
    const ui::HeadlessDialog* window = headless().FindDialog(app::kMainWindowTemplateId);
    // The window may not be found yet, and then nothing is recorded for that box.
    for (const int id : app::MenuCommandIds())
      if (window != nullptr && window->MenuItemEnabled(id))
        enabledAtTheReadError.push_back(id);
  });
  bool shown = false;
  program_->Run({ui::Answer::Retry}, [&](ui::HeadlessDialog& w) {
    shown = true;
    // Once the first Read has succeeded, Save is enabled.
    EXPECT_TRUE(w.MenuItemEnabled(app::kSaveSettingsCommand));
  });
  EXPECT_TRUE(shown);
  // While the first Read is still failing, only Quit and About are enabled.
  EXPECT_EQ(enabledAtTheReadError, (std::vector<int>{app::kQuitCommand, app::kAboutCommand}));
}

}  // namespace
}  // namespace qelvo::e2e
