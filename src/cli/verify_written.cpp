/*
 * Reads the controller's whole image back after a write and compares it with what was written.
 * Success is reported on out. Each differing row, plus a count of the other differing bytes, goes
 * to err. A failed read-back also counts as a failed verification.
 */
#include "cli/verify_written.h"

#include <ostream>

#include "files/image_difference.h"
#include "text/messages.h"

namespace qelvo::cli {

bool VerifyWritten(link::Link& link, const link::CalibrationImage& written,
                   const catalogue::DescriptionTables* tables, std::ostream& out,
                   std::ostream& err) {
  link::CalibrationImage held = link::FreshImage();
  if (!link::ReadImage(link, held)) {
    err << text::StatusUtf8(text::Status::kWriteFailure)
        << " The block could not be read back to verify it: "
        << text::MessageUtf8(text::MessageId::kReadError) << "\n";
    return false;
  }
  const files::ImageDifference difference = files::CompareImages(tables, written, held);
  if (difference.identical) {
    out << "Verified: the controller holds every byte written.\n";
    return true;
  }
  err << text::StatusUtf8(text::Status::kWriteFailure)
      << " The controller does not hold what was written:\n";
  for (const files::RowChange& row : difference.rows)
    err << "  " << row.page << " / " << row.caption << ": written " << row.before << ", holds "
        << row.after << "\n";
  // Bytes outside the listed rows are only counted, not shown one by one.
  if (difference.otherBytes != 0)
    err << "  Other bytes differing: " << difference.otherBytes << "\n";
  return false;
}

}  // namespace qelvo::cli
