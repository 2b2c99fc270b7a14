/*
 * Describes the main window's menu bar once, as a table of rows, and derives from it the menu
 * templates, the list of command ids and each item's enabled state. Build turns the rows into one
 * template per menu title, in row order. MenuItemEnabledIn finds a command's row and tests its
 * rule against a MenuSituation through Holds. The window walks MenuCommandIds and asks
 * MenuItemEnabledIn for each id to refresh the whole bar.
 */
#include "app/main_window_menu.h"

#include <array>
#include <optional>
#include <string_view>

namespace qelvo::app {

namespace {

// The enumerator order must match kMenuTitles, because Build indexes the menus by the enumerator's
// value: kFile is menu 0, "File".
enum class Menu { kFile, kMonitor, kHelp };

// When an item can act.
enum class Rule {
  kAlways,
  kSettingsRead,         // works on the program's settings and files only
  kExchangesSettings,    // reads the controller: never while the monitor exchanges
  kMonitorRuns,          // feeds on the monitor's ticks
  kMonitorNotRecording,  // starts a recording
  kRecording,
};

struct Row {
  Menu menu;
  int id;  // 0: a separator
  std::u16string_view text;
  std::optional<ui::Shortcut> shortcut;
  Rule rule;
};

// Each menu's items appear in the order of its rows. The row with id 0 becomes the separator
// between Compare with Controller and Quit.
constexpr auto kRows = std::to_array<Row>({
    {Menu::kFile, kOpenSettingsCommand, u"Open Settings File...", ui::Shortcut{'O'},
     Rule::kSettingsRead},
    {Menu::kFile, kSaveSettingsCommand, u"Save Settings to File...", ui::Shortcut{'S'},
     Rule::kSettingsRead},
    {Menu::kFile, kCompareWithFileCommand, u"Compare with File...", std::nullopt,
     Rule::kSettingsRead},
    {Menu::kFile, kCompareWithControllerCommand, u"Compare with Controller", std::nullopt,
     Rule::kExchangesSettings},
    {Menu::kFile, 0, u"", std::nullopt, Rule::kAlways},
    {Menu::kFile, kQuitCommand, u"Quit", std::nullopt, Rule::kAlways},
    {Menu::kMonitor, kTrendCommand, u"Trend...", std::nullopt, Rule::kMonitorRuns},
    {Menu::kMonitor, kRecordToFileCommand, u"Record to File...", std::nullopt,
     Rule::kMonitorNotRecording},
    {Menu::kMonitor, kStopRecordingCommand, u"Stop Recording", std::nullopt, Rule::kRecording},
    {Menu::kHelp, kAboutCommand, u"About Qelvo User App", std::nullopt, Rule::kAlways},
});

constexpr auto kMenuTitles = std::to_array<std::u16string_view>({u"File", u"Monitor", u"Help"});

constexpr std::size_t CommandCount() {
  std::size_t count = 0;
  for (const Row& row : kRows)
    count += row.id != 0 ? 1 : 0;
  return count;
}

// Computed at compile time. CommandCount skips separators, so the array holds exactly the 9
// command ids, in row order, with no zero entries.
constexpr auto kCommandIds = [] {
  std::array<int, CommandCount()> ids{};
  std::size_t next = 0;
  for (const Row& row : kRows)
    if (row.id != 0)
      ids[next++] = row.id;
  return ids;
}();

// Every rule except kAlways and kRecording also needs settings read. kRecording depends on nothing
// else, so Stop Recording stays enabled while a recording runs, whatever the other flags say.
bool Holds(Rule rule, const MenuSituation& s) {
  switch (rule) {
    case Rule::kAlways:
      return true;
    case Rule::kSettingsRead:
      return s.settingsRead;
    case Rule::kExchangesSettings:
      return s.settingsRead && !s.monitorRuns;
    case Rule::kMonitorRuns:
      return s.settingsRead && s.monitorRuns;
    case Rule::kMonitorNotRecording:
      return s.settingsRead && s.monitorRuns && !s.recording;
    case Rule::kRecording:
      return s.recording;
  }
  return false;
}

std::vector<ui::MenuTemplate> Build() {
  std::vector<ui::MenuTemplate> menus;
  menus.reserve(kMenuTitles.size());
  for (std::u16string_view title : kMenuTitles)
    menus.push_back({std::u16string(title), {}});
  for (const Row& row : kRows) {
    auto& items = menus[static_cast<std::size_t>(row.menu)].items;
    if (row.id == 0)
      items.push_back(ui::MenuSeparator());
    else
      items.push_back(ui::MenuCommand(row.id, std::u16string(row.text), row.shortcut));
  }
  return menus;
}

}  // namespace

const std::vector<ui::MenuTemplate>& MainMenuBar() {
  static const std::vector<ui::MenuTemplate> kMenuBar = Build();
  return kMenuBar;
}

// A command id with no row, including 0, gives false.
bool MenuItemEnabledIn(int commandId, const MenuSituation& situation) {
  for (const Row& row : kRows)
    if (row.id != 0 && row.id == commandId)
      return Holds(row.rule, situation);
  return false;
}

std::span<const int> MenuCommandIds() {
  return kCommandIds;
}

}  // namespace qelvo::app
