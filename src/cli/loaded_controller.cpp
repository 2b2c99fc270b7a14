/*
 * Gets a calibration image from a file or from the controller and picks the description tables for
 * it. LoadImage reads through ReadImageOrBackup or OpenAndRead, then calls LoadTablesFor; a
 * failure at any stage prints to err and yields nothing. When the image came from the controller,
 * the open session stays in the result for a later write.
 */
#include "cli/loaded_controller.h"

#include <ostream>

#include "files/image_or_backup.h"
#include "text/messages.h"

namespace qelvo::cli {

void AddImageSourceOptions(command_line::OptionParser& parser, ImageSource& source) {
  constexpr std::string_view kImage = "--image";
  parser.Add({command_line::TextOption(kImage, "a FILE", source.imagePath)});
  AddConnectionOptions(parser, source.connection);
  // --image and the connection options name different sources, so they cannot be given together.
  parser.Exclude(kImage, "--port").Exclude(kImage, "--simulate");
}

std::unique_ptr<ControllerSession> OpenAndRead(const ConnectionOptions& options,
                                               link::CalibrationImage& image, std::ostream& err) {
  std::string error;
  std::unique_ptr<ControllerSession> session = ControllerSession::Open(options, err, error);
  if (!session) {
    err << error << "\n";
    return nullptr;
  }
  // The read starts from FreshImage's contents, not from whatever the caller passed in.
  image = link::FreshImage();
  if (!link::ReadImage(session->link(), image)) {
    err << text::MessageUtf8(text::MessageId::kReadError) << "\n";
    return nullptr;
  }
  return session;
}

TablesForImage LoadTablesFor(const link::CalibrationImage& image) {
  TablesForImage loaded;
  auto tables = std::make_unique<catalogue::DescriptionTables>();
  const catalogue::LoadResult result = catalogue::LoadDescriptionTables(
      image, *tables, [&](bool visible) { loaded.comPageVisible = visible; });
  // Only Loaded hands over the tables; every other outcome leaves them empty and sets the error,
  // and callers test for that empty pointer.
  switch (result.outcome) {
    case catalogue::LoadOutcome::Loaded:
      loaded.tables = std::move(tables);
      break;
    case catalogue::LoadOutcome::VersionNotSupported:
      loaded.error = text::MessageUtf8(text::MessageId::kVersionNotSupported);
      break;
    case catalogue::LoadOutcome::ModelNotSupported:
      loaded.error = text::MessageUtf8(text::MessageId::kModelNotSupported);
      break;
    case catalogue::LoadOutcome::BadTable:
      loaded.error = result.error;
      break;
  }
  return loaded;
}

std::optional<LoadedImage> LoadImage(const ImageSource& source, std::ostream& err) {
  LoadedImage loaded;
  if (!source.imagePath.empty()) {
    files::ImageOrBackup file = files::ReadImageOrBackup(source.imagePath);
    if (!file.image) {
      err << file.error << "\n";
      return std::nullopt;
    }
    loaded.image = *file.image;
  } else {
    loaded.session = OpenAndRead(source.connection, loaded.image, err);
    if (!loaded.session)
      return std::nullopt;
  }
  // Unlike write's optional verification, an image with no tables is a failure here.
  TablesForImage tables = LoadTablesFor(loaded.image);
  if (!tables.tables) {
    err << tables.error << "\n";
    return std::nullopt;
  }
  loaded.tables = std::move(tables.tables);
  loaded.comPageVisible = tables.comPageVisible;
  return loaded;
}

}  // namespace qelvo::cli
