/*
 * Runs qelvo against the simulated controller on a pty to check read, write, show and --trace end
 * to end. Each test drives the command line through Qelvo with the fixture's port. It then checks
 * the files written, the printed text, and the controller's stored block or request log.
 * WriteBlocksSeen counts Write block requests, so a test can tell whether a write reached the line
 * at all.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "link/commands.h"
#include "sim/controller.h"
#include "sim/default_image.h"
#include "sim/pty_server.h"
#include "support/captured_output.h"
#include "support/fifo_reader.h"

namespace qelvo::cli {
namespace {

using test::Outcome;
using test::Qelvo;
using test::ReadFile;
using test::WriteFile;

class CliAgainstController : public test::CliWithController {
 protected:
  std::size_t WriteBlocksSeen() const { return RequestsSeen(link::command::kWriteBlock); }
};

TEST_F(CliAgainstController, ReadGivesTheStoredBlock) {
  const auto file = File("image.bin");
  const Outcome run = Qelvo({"read", "--port", port(), "-o", file.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto stored = controller_.StoredBlock();
  EXPECT_EQ(ReadFile(file), std::vector<std::uint8_t>(stored.begin(), stored.end()));
}

// The block goes into a FIFO as into a pipe, through a link into its file, and to standard
// output for "-"; the FIFO and the link stay what they were, and no file "-" appears.
TEST_F(CliAgainstController, ReadWritesIntoAFifoThroughALinkAndToStandardOutput) {
  namespace fs = std::filesystem;
  const auto stored = controller_.StoredBlock();
  const std::string block(stored.begin(), stored.end());

  // The FIFO's reader is set up before the run, so the command has a reader to write the block to.
  test_support::FifoReader fifo(File("fifo"));
  ASSERT_TRUE(fifo.ok());
  Outcome run = Qelvo({"read", "--port", port(), "-o", File("fifo").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fifo.Take(), block);
  // symlink_status looks at the path itself, so a regular file put in the FIFO's place would fail
  // this check.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(File("fifo"))));

  // The link's target starts empty; after the run it must hold the whole block, which proves the
  // write went through the link.
  WriteFile(File("image.bin"), {});
  fs::create_symlink("image.bin", File("link"));
  run = Qelvo({"read", "--port", port(), "-o", File("link").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // A write that replaced the path, rather than writing through it, would have turned the link
  // into a plain file.
  EXPECT_TRUE(fs::is_symlink(File("link")));
  EXPECT_EQ(ReadFile(File("image.bin")), std::vector<std::uint8_t>(stored.begin(), stored.end()));

  // Standard output is captured around the run. With "-" the block goes to the process's own
  // standard output, not into run.out, which must stay empty.
  test_support::CapturedStandardOutput captured;
  ASSERT_TRUE(captured.ok());
  run = Qelvo({"read", "--port", port(), "-o", "-"});
  const std::string written = captured.Take();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(written, block);
  EXPECT_EQ(run.out, "");
  // No stray file called "-" may appear in the working directory.
  EXPECT_FALSE(fs::exists(fs::symlink_status("-")));
}

TEST_F(CliAgainstController, WriteStoresTheFile) {
  auto image = controller_.StoredBlock();
  image[37] = 77;  // Current Percent
  const auto file = File("changed.bin");
  WriteFile(file, image);
  const Outcome run = Qelvo({"write", file.string(), "--port", port()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Written to success.\n");
  EXPECT_EQ(controller_.StoredBlock(), image);
  // The whole image goes out as 40 Write block requests.
  EXPECT_EQ(WriteBlocksSeen(), 40u);
}

TEST_F(CliAgainstController, WriteOfAnotherModelSendsNoBlock) {
  auto image = controller_.StoredBlock();
  // With byte 1 changed, the file's model no longer matches the controller's, and the refusal must
  // come before any Write block is sent.
  image[1] = 'R';
  const auto before = controller_.StoredBlock();
  const auto file = File("other.bin");
  WriteFile(file, image);
  const Outcome run = Qelvo({"write", file.string(), "--port", port()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "the control's Module Name is not match with the writing data.\n");
  EXPECT_EQ(WriteBlocksSeen(), 0u);
  EXPECT_EQ(controller_.StoredBlock(), before);
}

TEST_F(CliAgainstController, ShowListsEveryPage) {
  const Outcome run = Qelvo({"show", "--port", port()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Table:            165"), std::string::npos);
  for (const char* page : {"[Vehicle]", "[Control]", "[Motor]", "[COM]"})
    EXPECT_NE(run.out.find(page), std::string::npos) << page;
  // A full row as show prints it: the name, the value and the allowed range.
  EXPECT_NE(run.out.find("  Low Volt = 42  (18..60)\n"), std::string::npos);
}

TEST_F(CliAgainstController, TraceRecordsEveryFrame) {
  const auto trace = File("trace.txt");
  ASSERT_EQ(Qelvo({"read", "--port", port(), "--trace", trace.string()}).status, 0);
  std::ifstream file(trace);
  std::string line;
  int sent = 0, received = 0;
  while (std::getline(file, line)) {
    // Each frame takes one line, " > " marking a frame sent and " < " a frame received.
    if (line.find(" > ") != std::string::npos)
      ++sent;
    if (line.find(" < ") != std::string::npos)
      ++received;
  }
  // Handshake, two Prepares and 32 Read blocks, each answered.
  EXPECT_EQ(sent, 35);
  EXPECT_EQ(received, 35);
  // No .tmp file may be left beside the trace once the run ends.
  EXPECT_FALSE(std::filesystem::exists(trace.string() + ".tmp"));
}

}  // namespace
}  // namespace qelvo::cli
