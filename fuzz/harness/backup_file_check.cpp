/*
 * Fuzz check for backup files. It parses the input as backup text: a refusal must carry a message,
 * and an accepted backup must start like one and survive being written and read back with the same
 * image bytes. Whatever the parse gave, it then builds a second backup from the input's bytes laid
 * over a fresh image and checks that this one round-trips too. The first violation found is
 * returned, or nullopt when none is.
 */
#include "harness/backup_file_check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "files/backup_file.h"
#include "link/commands.h"

namespace qelvo::fuzz {

namespace {

// Writes with default format options and parses the result again; only the image bytes are
// compared, not the header.
Violation CheckWrittenReadsBack(const files::Backup& backup, const std::string& what) {
  const std::string text = files::FormatBackup(backup, {});
  const files::BackupParseResult again = files::ParseBackup(text);
  if (!again.backup)
    return what + " was written and then refused: " + again.error;
  if (again.backup->image != backup.image)
    return what + " was written and read back with other bytes";
  return std::nullopt;
}

}  // namespace

Violation CheckBackupFile(std::span<const std::uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const files::BackupParseResult parsed = files::ParseBackup(text);
  if (!parsed.backup && parsed.error.empty())
    return std::string("a refused backup came without a message");
  if (parsed.backup) {
    if (!files::StartsLikeBackup(text))
      return std::string("a text that does not start like a backup was read as one");
    if (Violation v = CheckWrittenReadsBack(*parsed.backup, "an accepted backup"))
      return v;
  }

  files::Backup made;
  made.image = link::FreshImage();
  // At most the image's size is copied; a shorter input leaves the rest of the fresh image as it
  // was.
  std::copy_n(data.begin(), std::min(data.size(), made.image.size()), made.image.begin());
  // The header text is the input's first 40 characters; substr takes fewer when the input is
  // shorter.
  made.header = files::DescribeImage(made.image, 165, std::string(text.substr(0, 40)));
  return CheckWrittenReadsBack(made, "a backup of any 512 bytes");
}

}  // namespace qelvo::fuzz
