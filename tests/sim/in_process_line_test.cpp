#include "sim/in_process_line.h"

#include <gtest/gtest.h>

#include <thread>

#include "link/commands.h"
#include "link/connect.h"
#include "sim/default_image.h"
#include "support/make_frame.h"

namespace qelvo::sim {
namespace {

using std::chrono::milliseconds;
using test_support::Bytes;
using test_support::Hex;
using test_support::MakeFrame;

constexpr std::size_t kFrameSize = 19;
constexpr std::uint8_t kHandshake = link::command::kHandshake;

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// One port of a line to an unpaced controller, open and configured.
struct InProcessLineTest : ::testing::Test {
  void SetUp() override {
    controller.SetPaced(false);
    port = line.ports().Open(std::string(InProcessLine::kPortName));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->Configure());
  }

  // The reply to one request, as one read of `size` bytes returns it.
  Bytes Exchange(const Bytes& request, std::size_t size = kFrameSize) {
    EXPECT_TRUE(port->Write(request));
    Bytes reply(size);
    const int n = port->Read(reply);
    reply.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return reply;
  }

  SimulatedController controller;
  InProcessLine line{controller};
  std::unique_ptr<link::SerialDevice> port;
};

TEST_F(InProcessLineTest, ListsOnePortAndOpensItOnceAtATime) {
  EXPECT_EQ(line.ports().List(), std::vector<std::string>{std::string(InProcessLine::kPortName)});
  EXPECT_EQ(port->path(), InProcessLine::kPortName);
  EXPECT_EQ(line.ports().Open("COM1"), nullptr);
  EXPECT_EQ(line.ports().Open(port->path()), nullptr) << "held by the first";
  port.reset();
  EXPECT_NE(line.ports().Open(std::string(InProcessLine::kPortName)), nullptr);
}

TEST_F(InProcessLineTest, ReadReturnsAsSoonAsItsBytesAreThere) {
  EXPECT_EQ(Hex(Exchange(MakeFrame(kHandshake), 6)), Hex(MakeFrame(kHandshake, {0, 0, 1})));
}

TEST_F(InProcessLineTest, ReadOfASilentLineReturnsNothingAfter145Milliseconds) {
  Faults faults;
  faults.silent = true;
  controller.SetFaults(faults);
  const auto start = Clock::now();
  EXPECT_EQ(Exchange(MakeFrame(kHandshake)).size(), 0u);
  EXPECT_GE(Since(start), milliseconds(145));
}

// A reply shorter than asked for: the read ends 20 ms after its last byte, long before the
// 145 ms of a silent line.
TEST_F(InProcessLineTest, ReadReturns20MillisecondsAfterTheLastByte) {
  const auto start = Clock::now();
  EXPECT_EQ(Exchange(MakeFrame(kHandshake)).size(), 6u);
  const auto elapsed = Since(start);
  EXPECT_GE(elapsed, milliseconds(20));
  EXPECT_LT(elapsed, milliseconds(140));
}

TEST_F(InProcessLineTest, AReplyInPiecesIsReadAsOne) {
  Faults faults;
  faults.split = true;
  controller.SetFaults(faults);
  controller.SetPaced(true);
  EXPECT_EQ(Hex(Exchange(MakeFrame(kHandshake), 6)), Hex(MakeFrame(kHandshake, {0, 0, 1})));
}

TEST_F(InProcessLineTest, AReplyLaterThanTheReadsTimeIsNotWaitedFor) {
  Faults faults;
  faults.delay = milliseconds(300);
  controller.SetFaults(faults);
  EXPECT_EQ(Exchange(MakeFrame(kHandshake), 6).size(), 0u);
}

TEST_F(InProcessLineTest, CancelEndsAWaitingReadAtOnceUntilResumed) {
  Faults faults;
  faults.silent = true;
  controller.SetFaults(faults);
  // Long enough that only the cancel can end it with -1: the time-out would give 0.
  Bytes buffer(1000);
  std::thread canceller([&] {
    std::this_thread::sleep_for(milliseconds(30));
    port->Cancel();
  });
  EXPECT_EQ(port->Read(buffer), -1);
  canceller.join();
  EXPECT_FALSE(port->Pause(milliseconds(500)));
  EXPECT_FALSE(port->Write(MakeFrame(kHandshake)));
  EXPECT_EQ(port->Read(buffer), -1);

  port->Resume();
  controller.SetFaults({});
  EXPECT_TRUE(port->Pause(milliseconds(1)));
  EXPECT_EQ(Exchange(MakeFrame(kHandshake), 6).size(), 6u);
}

TEST_F(InProcessLineTest, PurgeDiscardsWhatHasArrived) {
  ASSERT_TRUE(port->Write(MakeFrame(kHandshake)));
  std::this_thread::sleep_for(milliseconds(5));
  EXPECT_TRUE(port->Purge());
  Bytes buffer(6);
  EXPECT_EQ(port->Read(buffer), 0);
}

TEST_F(InProcessLineTest, AVanishedPortFailsAtOnceAndReopensWhenItComesBack) {
  line.Vanish();
  EXPECT_TRUE(line.vanished());
  Bytes buffer(6);
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_FALSE(port->Write(MakeFrame(kHandshake)));
  EXPECT_FALSE(port->Reopen());
  EXPECT_EQ(line.ports().Open(port->path()), nullptr);

  line.ComeBack();
  EXPECT_TRUE(port->Purge()) << "the next operation opens the port again";
  EXPECT_EQ(Exchange(MakeFrame(kHandshake), 6).size(), 6u);
}

TEST_F(InProcessLineTest, TheVanishFaultTakesThePortAwayForItsTime) {
  Faults faults;
  faults.vanishAfterWriteBlocks = 1;
  faults.vanishFor = milliseconds(50);
  controller.SetFaults(faults);
  Bytes writeBlock{0, 13, 0};  // address low, count, address high, then the bytes
  writeBlock.resize(link::kMaxPayload);
  EXPECT_EQ(Hex(Exchange(MakeFrame(link::command::kWriteBlock, writeBlock))),
            Hex(MakeFrame(link::command::kWriteBlock)));
  EXPECT_FALSE(line.vanished());
  // The next request is where the port goes: it is never answered.
  EXPECT_TRUE(port->Write(MakeFrame(kHandshake)));
  EXPECT_TRUE(line.vanished());
  Bytes buffer(6);
  EXPECT_EQ(port->Read(buffer), -1);
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_FALSE(line.vanished());
  EXPECT_EQ(Exchange(MakeFrame(kHandshake), 6).size(), 6u);
}

// The connector and the controller commands cannot tell the line from a port: the whole
// block is read, written and committed through it, paced as at 19200 baud.
TEST(InProcessLine, CarriesTheWholeBlockBothWays) {
  SimulatedController controller;
  controller.SetPaced(true);
  InProcessLine line(controller);
  link::Link link;
  link::Connector connector(link, line.ports());
  ASSERT_TRUE(connector.ConnectController());

  link::CalibrationImage image{};
  ASSERT_TRUE(link::ReadImage(link, image));
  EXPECT_EQ(image, controller.StoredBlock());

  image[37] = 77;
  ASSERT_EQ(link::CheckModel(link, image), link::ModelCheck::Match);
  ASSERT_TRUE(link::WriteImage(link, image));
  EXPECT_EQ(controller.StoredBlock(), image);
}

}  // namespace
}  // namespace qelvo::sim
