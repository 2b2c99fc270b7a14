/*
 * Writes a byte buffer as a path's whole content: in-place and standard-output targets are written
 * directly, and any other target goes through a temporary file that is synced, closed and moved
 * over it.
 */
#include "files/whole_file.h"

#include "files/output_target.h"

namespace qelvo::files {

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string& error) {
  OutputTarget target;
  if (!FindOutputTarget(path, target, error))
    return false;
  if (target.kind == TargetKind::InPlace || target.kind == TargetKind::StandardOutput) {
    OutputFile file = OpenInPlace(target, error);
    return file.isOpen() && file.Write(bytes, error) && file.Close(error);
  }

  std::string temporaryPath;
  OutputFile file = CreateTemporary(target, temporaryPath, error);
  if (!file.isOpen())
    return false;
  if (file.Write(bytes, error) && file.SyncAndClose(error) &&
      MoveIntoPlace(temporaryPath, target, error))
    return true;
  file = OutputFile();  // closed before it goes
  // Reached when writing, syncing or moving failed; the && chain stopped at that step and ran none
  // after it.
  RemoveTemporary(temporaryPath);
  return false;
}

}  // namespace qelvo::files
