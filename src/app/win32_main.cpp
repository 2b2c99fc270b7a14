// qelvo-user-app.exe: the window program on Win32 dialogs. It has no console: what it has to
// say before its window exists is told in a message box.

#include "ui/win32/windows_api.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/window_program.h"
#include "cli/program_arguments.h"
#include "text/utf.h"
#include "ui/win32/win32_backend.h"

namespace {

// The program name is the message box title and is used in the help and error texts.
constexpr char kProgramName[] = "qelvo-user-app";
// Returned both for unparsable options and for options that fail at Start.
constexpr int kExitBadOptions = 2;

// Shows an ownerless box brought to the foreground; UTF-16 is passed as wchar_t, which has the
// same width on Windows.
void Tell(const std::string& text, UINT icon) {
  const std::u16string wide = qelvo::text::FromUtf8(text);
  const std::u16string title = qelvo::text::FromUtf8(kProgramName);
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(wide.c_str()),
              reinterpret_cast<const wchar_t*>(title.c_str()), MB_OK | icon | MB_SETFOREGROUND);
}

int BadOptions(const std::string& error) {
  Tell(std::string(kProgramName) + ": " + error + "\nTry '" + kProgramName + " --help'.",
       MB_ICONEXCLAMATION);
  return kExitBadOptions;
}

}  // namespace

// Options are parsed and the program started before any window exists. Help exits 0, and each
// failure exits 2 with a --help hint.
int main(int argc, char** argv) {
  using namespace qelvo;

  const std::vector<std::string> words = cli::ProgramArguments(argc, argv);
  const std::vector<std::string_view> args(words.begin(), words.end());
  const app::OptionsResult parsed = app::ParseOptions(args);
  if (!parsed.ok)
    return BadOptions(parsed.error);
  const app::Options& options = parsed.options;
  if (options.help) {
    Tell(app::HelpText(kProgramName), MB_ICONINFORMATION);
    return 0;
  }

  const app::WindowProgram::Started started = app::WindowProgram::Start(options);
  if (!started.program)
    return BadOptions(started.error);

  ui::Win32Backend backend;
  started.program->Run(backend);
  // The RunEnd from Run is dropped, so every completed run exits 0.
  return 0;
}
