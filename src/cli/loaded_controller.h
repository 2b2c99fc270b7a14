#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/loader.h"
#include "catalogue/tables.h"
#include "cli/connection.h"
#include "link/commands.h"

namespace qelvo::cli {

// An image (from the controller or a file) with the description tables chosen for it.
struct LoadedImage {
  link::CalibrationImage image{};
  std::unique_ptr<catalogue::DescriptionTables> tables;
  bool comPageVisible = true;
  std::unique_ptr<ControllerSession> session;  // set when the image came from the controller
};

// Opens a session as the options say and reads the controller's block into `image`; empty
// once it has told `err` why not.
std::unique_ptr<ControllerSession> OpenAndRead(const ConnectionOptions& options,
                                               link::CalibrationImage& image, std::ostream& err);

// The description tables an image chooses.
struct TablesForImage {
  std::unique_ptr<catalogue::DescriptionTables> tables;  // empty when it chooses none
  bool comPageVisible = true;
  std::string error;  // why not: the window's words for an unsupported controller
};
TablesForImage LoadTablesFor(const link::CalibrationImage& image);

// Where an image comes from: --image FILE (an image or a backup), or the controller the connection
// options name.
struct ImageSource {
  std::string imagePath;
  ConnectionOptions connection;
};

// Adds the rows of --image FILE and of the connection options to a command's parser; --image
// excludes --port and --simulate.
void AddImageSourceOptions(command_line::OptionParser& parser, ImageSource& source);

// Reads the image and loads its tables; prints what went wrong (the window's words for an
// unsupported controller) and returns nothing on failure.
std::optional<LoadedImage> LoadImage(const ImageSource& source, std::ostream& err);

}  // namespace qelvo::cli
