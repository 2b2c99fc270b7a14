#include "app/path_chooser.h"

#include <filesystem>

#include "files/output_target.h"
#include "text/utf.h"

namespace qelvo::app {

std::optional<std::string> PathChooser::Ask(ui::FileDialogRequest request) {
  request.folder = folder_;
  const std::optional<std::u16string> chosen = backend_.AskFilePath(request);
  if (!chosen || chosen->empty())
    return std::nullopt;
  std::string path = text::ToUtf8(*chosen);
  // A file named "-" is a file here, never the standard output the files library takes it for.
  if (path == files::kStandardOutputPath)
    path = "./" + path;
  folder_ = text::FromUtf8(std::filesystem::path(path).parent_path().string());
  return path;
}

}  // namespace qelvo::app
