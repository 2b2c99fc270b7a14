/*
 * Takes zero-point readings from the controller and prints each channel's reading history with the
 * lowest value kept. With --store it first loads the controller's image and its description
 * tables, takes the readings over that same session, puts the kept values into the image and
 * writes it back, optionally verified. Without --store only a bare session is opened and nothing
 * is written.
 */
#include <algorithm>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/connection.h"
#include "cli/controller_write.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "text/utf.h"
#include "zero/zero_readings.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kNoReadingCounted =
    "No zero-point reading counted: the controller did not answer.";

void PrintReadings(const zero::ZeroHistories& histories, const zero::KeptZeroValues& kept,
                   std::ostream& out) {
  // Every channel name is padded to the length of the longest one, so the "readings" columns start
  // at the same place.
  std::size_t width = 0;
  for (const zero::ZeroChannel& channel : zero::kZeroChannels)
    width = std::max(width, channel.name.size());
  for (std::size_t k = 0; k < zero::kZeroChannels.size(); ++k) {
    std::string name = text::ToUtf8(zero::kZeroChannels[k].name);
    name.resize(width, ' ');
    out << name << "  readings " << text::ToUtf8(histories[k]) << "  lowest " << kept.values[k]
        << "\n";
  }
}

}  // namespace

int RunZero(CommandContext& context) {
  ImageSource source;
  bool store = false;
  bool verify = false;
  command_line::OptionParser parser(
      {command_line::FlagOption("--store", store), command_line::FlagOption("--verify", verify)});
  AddConnectionOptions(parser, source.connection);
  if (!ReadCommandLine(context, parser))
    return kExitUsage;
  // --verify only checks a write, and only --store writes, so the pair is refused as a usage
  // error.
  if (verify && !store)
    return UsageError(context, "--verify goes with --store");

  // Storing needs the controller's image first: the zero points go into it and it is
  // written back whole.
  std::optional<LoadedImage> loaded;
  std::unique_ptr<ControllerSession> session;
  if (store) {
    loaded = LoadImage(source, context.err);
    if (!loaded)
      return kExitFailure;
  } else {
    std::string error;
    session = ControllerSession::Open(source.connection, context.err, error);
    if (!session) {
      context.err << error << "\n";
      return kExitFailure;
    }
  }
  // This parser never sets imagePath, so LoadImage always reads from the controller and leaves its
  // session in the result; the readings and the write-back then share that one link.
  link::Link& link = store ? loaded->session->link() : session->link();

  zero::KeptZeroValues kept;
  zero::ZeroHistories histories;
  const int counted = zero::TakeZeroReadings(link, kept, histories);
  // No reading at all means nothing is printed, and with --store the image is not written.
  if (counted == 0) {
    context.err << kNoReadingCounted << (store ? " Nothing was stored." : "") << "\n";
    return kExitFailure;
  }
  PrintReadings(histories, kept, context.out);
  // A partial count is still printed and stored, with a warning such as "3 of N readings counted."
  if (counted < zero::kReadingsPerRead)
    context.err << counted << " of " << zero::kReadingsPerRead << " readings counted.\n";
  if (!store)
    return kExitSuccess;

  // The kept values go into the loaded image, which is then written whole through the model check,
  // the write and the optional verification.
  zero::StoreZeroValues(kept, loaded->image);
  return WriteToController(link, loaded->image, context.out, context.err,
                           {verify, loaded->tables.get()})
             ? kExitSuccess
             : kExitFailure;
}

}  // namespace qelvo::cli
