#include "files/image_or_backup.h"

#include "files/image_file.h"
#include "files/read_file.h"

namespace qelvo::files {
namespace {

// Far more than a backup with comments for every row takes; a larger file is neither, and
// reading stops there rather than filling memory from a device or a huge file.
constexpr std::size_t kLargestFile = 1 << 20;

}  // namespace

ImageOrBackup ReadImageOrBackup(const std::string& path) {
  ImageOrBackup result;
  std::string text;
  if (!ReadFileStart(path, kLargestFile + 1, text, result.error))
    return result;

  if (StartsLikeBackup(text)) {
    if (text.size() > kLargestFile) {
      result.error = path + " is too large to be a backup.";
      return result;
    }
    BackupParseResult parsed = ParseBackup(text);
    if (!parsed.backup) {
      result.error = path + ", " + parsed.error + ".";
      return result;
    }
    result.image = parsed.backup->image;
    result.backup = std::move(parsed.backup->header);
    return result;
  }
  ImageFileResult raw = ImageFromFileBytes(path, text);
  result.image = raw.image;
  result.neither = !raw.image;
  result.error = std::move(raw.error);
  return result;
}

}  // namespace qelvo::files
