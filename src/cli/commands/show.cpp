/*
 * Implements `qelvo show`, which prints the identity of a controller or image file and then each
 * shown setting grouped under its page. The identity lines come from IdentifyController and the
 * loaded tables, and the settings come from ListShownRows, in the order it gives them.
 */
#include <ostream>

#include "catalogue/loader.h"
#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "files/module_name.h"
#include "pages/page_listing.h"
#include "text/hex_text.h"

namespace qelvo::cli {
int RunShow(CommandContext& context) {
  ImageSource source;
  command_line::OptionParser parser;
  AddImageSourceOptions(parser, source);
  if (!ReadCommandLine(context, parser))
    return kExitUsage;

  std::optional<LoadedImage> loaded = LoadImage(source, context.err);
  if (!loaded)
    return kExitFailure;

  const catalogue::ControllerIdentity identity = catalogue::IdentifyController(loaded->image);
  std::ostream& out = context.out;
  out << "Module Name:      " << files::ModuleNameText(loaded->image) << "\n"
      << "Family:           " << identity.familyCode << "\n"
      << "Software Version: " << text::HexWordText(identity.softwareVersion) << "\n"
      << "Voltage class:    " << identity.voltageClass << "\n"
      << "Controller Volt:  " << identity.controllerVoltage << "\n"
      << "Table:            " << loaded->tables->calibrationTableId << "\n"
      << "COM page:         " << (loaded->comPageVisible ? "shown" : "hidden") << "\n";

  std::string page;
  for (const pages::ListedRow& row : pages::ListShownRows(*loaded->tables, loaded->image)) {
    // A heading is printed each time the page changes, so rows of one page must arrive together;
    // because `page` starts empty, a first row on a named page opens a heading.
    if (row.page != page) {
      page = row.page;
      out << "\n[" << page << "]\n";
    }
    out << "  " << row.caption << " = " << row.value;
    // Flag rows print no range, and rows that are not editable are marked read-only.
    if (!row.flag)
      out << "  (" << row.rangeL << ".." << row.rangeH << ")";
    out << (row.editable ? "" : "  read-only") << "\n";
  }
  return kExitSuccess;
}

}  // namespace qelvo::cli
