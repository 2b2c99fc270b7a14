/*
 * Builds the About box text in UTF-8 and converts it to UTF-16. Without a valid image and loaded
 * tables it stops after the port line. Otherwise it adds the module name, family, software version
 * in hex and table number, taken from the run state's image and tables.
 */
#include "app/about_text.h"

#include "catalogue/loader.h"
#include "files/module_name.h"
#include "text/hex_text.h"
#include "text/utf.h"

namespace qelvo::app {

std::u16string AboutText(const RunState& state, std::string_view portPath) {
  // QELVO_VERSION must expand to a string literal, since it is joined to the neighbouring literals
  // at compile time.
  std::string about = "Qelvo User App " QELVO_VERSION "\n\n";
  about += "Port: " + (portPath.empty() ? std::string("none") : std::string(portPath)) + "\n";
  if (!state.imageValid || !state.tablesLoaded) {
    about += "Controller: not read";
    return text::FromUtf8(about);
  }
  const catalogue::ControllerIdentity identity = catalogue::IdentifyController(state.image);
  about += "Module Name: " + files::ModuleNameText(state.image) + "\n";
  about += "Family: " + identity.familyCode + "\n";
  about += "Software Version: " + text::HexWordText(identity.softwareVersion) + "\n";
  // The last line has no trailing newline, unlike the lines before it.
  about += "Table: " + std::to_string(state.tables.calibrationTableId);
  return text::FromUtf8(about);
}

}  // namespace qelvo::app
