// qelvo-user-app: the window program.

#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/window_program.h"
#include "ui/qt/qt_backend.h"

namespace {

constexpr char kProgramName[] = "qelvo-user-app";
// Status 2 marks a bad command line, whether from parsing or from starting the program.
constexpr int kExitBadOptions = 2;

int BadOptions(const std::string& error) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName, error.c_str(), kProgramName);
  return kExitBadOptions;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qelvo;

  // The program name is left out; only the user's arguments are parsed.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::OptionsResult parsed = app::ParseOptions(args);
  if (!parsed.ok)
    return BadOptions(parsed.error);
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::HelpText(kProgramName).c_str(), stdout);
    return 0;
  }

  // The program starts before any Qt object exists, and its failures are reported like option
  // errors.
  const app::WindowProgram::Started started = app::WindowProgram::Start(options);
  if (!started.program)
    return BadOptions(started.error);

  // Qt gets no arguments of its own: the command line is ours alone.
  int qtArgc = 1;
  // qtArgc lives until main returns, as QApplication requires. A count of 1 gives Qt only the
  // program name, so it parses no options of its own.
  QApplication application(qtArgc, argv);
  ui::QtBackend backend;
  started.program->Run(backend);
  // The exit status is 0 whatever Run does.
  return 0;
}
