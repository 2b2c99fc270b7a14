/*
 * Rebuilds the arguments from the process's UTF-16 command line, splitting it with
 * CommandLineToArgvW and converting each word to UTF-8; argc and argv are ignored.
 */
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "cli/program_arguments.h"
#include "text/utf.h"

namespace qelvo::cli {
namespace {

// CommandLineToArgvW's array has to be released with LocalFree, and this deleter lets unique_ptr
// do that.
struct LocalFreeDeleter {
  void operator()(LPWSTR* words) const { ::LocalFree(words); }
};

}  // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreeDeleter> words(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  // Starting at 1 skips the program name; a failed split leaves words null and gives no arguments.
  for (int i = 1; words && i < count; ++i) {
    const std::wstring_view word(words.get()[i]);
    arguments.push_back(text::ToUtf8(std::u16string(word.begin(), word.end())));
  }
  return arguments;
}

}  // namespace qelvo::cli
