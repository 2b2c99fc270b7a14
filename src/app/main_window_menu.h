#pragma once

#include <span>
#include <vector>

#include "ui/menu.h"

namespace qelvo::app {

// The main window's menu commands. Their ids stay clear of every control id, with which they
// share the window's command numbers on some platforms.
inline constexpr int kOpenSettingsCommand = 40001;
inline constexpr int kSaveSettingsCommand = 40002;
inline constexpr int kCompareWithFileCommand = 40003;
inline constexpr int kCompareWithControllerCommand = 40004;
inline constexpr int kQuitCommand = 40005;
inline constexpr int kTrendCommand = 40011;
inline constexpr int kRecordToFileCommand = 40012;
inline constexpr int kStopRecordingCommand = 40013;
inline constexpr int kAboutCommand = 40021;

// The main window's menu bar: File, Monitor and Help.
const std::vector<ui::MenuTemplate>& MainMenuBar();

// What the items' enabled states follow.
struct MenuSituation {
  bool settingsRead = false;  // a Read has succeeded and the pages show its settings
  bool monitorRuns = false;   // the Monitor page is shown
  bool recording = false;     // the monitor's ticks are being written to a file
};

// Whether the item with this id can act in this situation: nothing but Quit and About before
// a Read has succeeded; nothing that exchanges with the controller while the monitor does.
bool MenuItemEnabledIn(int commandId, const MenuSituation& situation);

// Every command id of the menu bar, in menu order.
std::span<const int> MenuCommandIds();

}  // namespace qelvo::app
