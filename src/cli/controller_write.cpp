/*
 * Writes a calibration image to a connected controller. It checks the controller's model against
 * the image first and refuses on no reply or a mismatch, then writes, then verifies when asked.
 * Success is printed only after every step passes; each failure prints its own message to err and
 * returns false.
 */
#include "cli/controller_write.h"

#include <ostream>

#include "cli/verify_written.h"
#include "text/messages.h"

namespace qelvo::cli {

bool WriteToController(link::Link& link, const link::CalibrationImage& image, std::ostream& out,
                       std::ostream& err, const WriteVerification& verification) {
  switch (link::CheckModel(link, image)) {
    case link::ModelCheck::NoReply:
      err << text::MessageUtf8(text::MessageId::kModuleNameUnreadable) << "\n";
      return false;
    case link::ModelCheck::Mismatch:
      err << text::MessageUtf8(text::MessageId::kModuleNameMismatch) << "\n";
      return false;
    case link::ModelCheck::Match:
      break;
  }
  if (!link::WriteImage(link, image)) {
    err << text::MessageUtf8(text::MessageId::kWriteError) << "\n";
    return false;
  }
  if (verification.enabled && !VerifyWritten(link, image, verification.tables, out, err))
    return false;
  out << text::MessageUtf8(text::MessageId::kWriteSuccess) << "\n";
  return true;
}

}  // namespace qelvo::cli
