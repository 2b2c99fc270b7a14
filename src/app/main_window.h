#pragma once

#include <memory>
#include <vector>

#include "app/controller_connection.h"
#include "app/page_factory.h"
#include "app/path_chooser.h"
#include "app/run_state.h"
#include "app/settings_files.h"
#include "app/status_line.h"
#include "catalogue/loader.h"
#include "monitor/trend_and_recording.h"
#include "ui/dialog.h"
#include "ui/page_window.h"

namespace qelvo::app {

// The main window (template 102): page area, command buttons, status line and the five
// child pages. Its initialisation connects, reads the image, loads the tables and shows the
// Vehicle page; any failure there ends it before it is ever shown. Its menu bar works with
// settings files, compares, opens the monitor's tools and tells about the program.
class CQelvoUserAppDlg final : public ui::DialogEvents {
 public:
  CQelvoUserAppDlg(ui::Backend& backend, RunState& state, ControllerConnection& connection,
                   PageFactory& factory);
  ~CQelvoUserAppDlg() override;
  CQelvoUserAppDlg(const CQelvoUserAppDlg&) = delete;
  CQelvoUserAppDlg& operator=(const CQelvoUserAppDlg&) = delete;

  // Creates the window and runs it modally; the pages are destroyed when it has ended.
  int DoModal();

  void OnInit() override;
  void OnClicked(int id) override;
  void OnCloseRequested() override;
  void OnCancelKey() override;
  void OnOkKey() override;
  void OnMenuCommand(int commandId) override;

  // The one handler of buttons 1002..1008: page switches, Read and Write.
  void OnCommandButton(int id);

  // Creates the page's window hidden over the page area and gives it the next page index.
  void AddPage(std::unique_ptr<ui::PageWindow> page);
  // Shows every page with this index; the current page index is left as it is.
  void ShowPage(int pageIndex);
  // Hides every page in list order; no page is current afterwards.
  void HideAllPages();

  int currentPage() const { return currentPage_; }
  int pageCount() const { return pageCount_; }
  ui::Rect pageRect() const { return pageRect_; }
  ui::Dialog* window() const { return dialog_.get(); }
  // The page with this index; nullptr when there is none.
  ui::PageWindow* page(int pageIndex) const;
  // The Monitor menu's Trend and recording, over this window while the monitor runs.
  monitor::TrendAndRecording& trendAndRecording() { return trendAndRecording_; }

 private:
  struct PageNode {
    int index = 0;
    std::unique_ptr<ui::PageWindow> page;
  };

  // Start-up.
  void SetCaptions();
  bool ConnectWithRetry();
  void CreatePages();

  // Commands.
  void RunCommandButton(int id);
  void Read();
  void WriteChecked();
  bool LoadTables();
  bool TablesFitImage() const;

  // Menu commands.
  // Enables the menu items that can act now.
  void UpdateMenu();
  void RunSettingsCommand(int commandId);
  // A shown parameter page collects its edits and is hidden, as before a page switch; false
  // when it refused a value, which keeps it shown (it has told the user why).
  bool SetVisiblePageAside();
  // Shows the page set aside again, filled from the image.
  void BringBackPage(int pageIndex);
  void ShowAbout();

  // The Monitor menu: the monitor's trend window and its recording of ticks join here.
  void OnTrend();
  void OnRecordToFile();
  void OnStopRecording();
  bool RecordingRuns() const;

  void SetStatus(Status status);
  void SetReadWriteEnabled(bool enabled);
  void SetComButtonVisible(bool visible);
  void DestroyPages();

  ui::Backend& backend_;
  RunState& state_;
  ControllerConnection& connection_;
  PageFactory& factory_;

  ui::Rect pageRect_{};
  int pageCount_ = 0;
  int currentPage_ = 0;
  std::vector<PageNode> pages_;
  std::unique_ptr<ui::Dialog> dialog_;
  SettingsFiles settingsFiles_;
  PathChooser recordingPaths_;
  // After the dialog: it goes first, while the dialog that owns the trend window is whole.
  monitor::TrendAndRecording trendAndRecording_;

  // True until the start-up has loaded the tables; the first Read leaves them to it.
  bool starting_ = true;
  // The controller the loaded tables were chosen for.
  catalogue::ControllerIdentity loadedFor_;
};

}  // namespace qelvo::app
