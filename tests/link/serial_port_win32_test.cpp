#include "link/serial_port.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "link/com_port_peer_win32.h"
#include "support/make_frame.h"

namespace qelvo::link {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using test_support::Bytes;
using test_support::ComPeer;
using test_support::Hex;

// The line as Configure() leaves it, whatever it was before: 19200 8N1, raw, hardware flow
// control as it was (on after "mess", off on a fresh terminal). A pseudo-terminal is always 8
// bits without parity, so only the other settings show what Configure() did.
constexpr const char* kConfiguredLine =
    "19200 cs8 -parenb -cstopb crtscts -ixon -ixoff -icrnl -opost -echo -icanon";
constexpr const char* kConfiguredFreshLine =
    "19200 cs8 -parenb -cstopb -crtscts -ixon -ixoff -icrnl -opost -echo -icanon";

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double MillisecondsSince(Clock::time_point from) {
  return MillisecondsBetween(from, Clock::now());
}

// The measured figures go to the output, for the record; the tests hold them only to bands
// no working port misses.
void Report(const char* what, double ms) {
  std::printf("[ figure   ] %s: %.1f ms\n", what, ms);
}

struct SerialPortWin32Test : ::testing::Test {
  void SetUp() override {
    peer = ComPeer::Connect();
    ASSERT_NE(peer, nullptr) << "no device on " << ComPeer::kControlPort
                             << ": CTest starts tests/link/com_port_peer.py before this test";
    ASSERT_TRUE(peer->Do("fresh"));
    // As another program might have left the line: slow, XON/XOFF, echo, CR/LF mapping.
    ASSERT_TRUE(peer->Do("mess"));
    port = SerialPort::Open(ComPeer::kPort);
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->Configure());
  }

  Bytes ReadFromPort(std::size_t size = kReadSize) {
    Bytes buffer(size);
    const int n = port->Read(buffer);
    buffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return buffer;
  }

  static constexpr std::size_t kReadSize = 19;
  std::unique_ptr<ComPeer> peer;
  std::unique_ptr<SerialPort> port;
};

TEST_F(SerialPortWin32Test, OpensAPortByNameOrByDevicePathAndNotOneThatIsNotThere) {
  port.reset();
  const std::string name = ComPeer::kPort;
  for (const std::string& path : {name, R"(\\.\)" + name}) {
    auto opened = SerialPort::Open(path);
    ASSERT_NE(opened, nullptr) << path;
    EXPECT_EQ(opened->path(), path);
  }
  for (const std::string path : {"COM-qelvo-none", R"(\\.\COM-qelvo-none)"})
    EXPECT_EQ(SerialPort::Open(path), nullptr) << path;
}

TEST_F(SerialPortWin32Test, ConfigureSets19200RawAndKeepsHardwareFlowControl) {
  EXPECT_EQ(peer->Command("line"), kConfiguredLine);
}

TEST_F(SerialPortWin32Test, ControlCharactersPassUnchangedBothWays) {
  // XON, XOFF, CR, LF, ^C, ^Z, DEL, NUL: each would be swallowed or changed by a cooked line.
  const Bytes control = {0x11, 0x13, 0x0D, 0x0A, 0x03, 0x1A, 0x7F, 0x00, 0xFF};
  ASSERT_TRUE(peer->Send(control));
  EXPECT_EQ(Hex(ReadFromPort()), Hex(control));
  EXPECT_EQ(Hex(peer->Received(control.size(), milliseconds(100))), "") << "no echo";

  ASSERT_TRUE(port->Write(control));
  EXPECT_EQ(Hex(peer->Received(control.size(), milliseconds(2000))), Hex(control));
}

TEST_F(SerialPortWin32Test, ReadOfASilentLineReturnsNothingAfter145Milliseconds) {
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    EXPECT_EQ(ReadFromPort().size(), 0u);
    const double elapsed = MillisecondsSince(start);
    Report("silent read of 19 bytes", elapsed);
    EXPECT_GE(elapsed, 130.0);
    EXPECT_LT(elapsed, 1000.0);
  }
}

TEST_F(SerialPortWin32Test, CancelEndsAWaitingReadAtOnceUntilResumed) {
  std::atomic<Clock::time_point> cancelledAt{};
  std::thread canceller([&] {
    std::this_thread::sleep_for(milliseconds(30));
    cancelledAt = Clock::now();
    port->Cancel();
  });
  Bytes buffer(kReadSize);
  const int got = port->Read(buffer);
  const auto returnedAt = Clock::now();
  canceller.join();
  EXPECT_EQ(got, -1);
  const double lag = MillisecondsBetween(cancelledAt.load(), returnedAt);
  Report("read returned after Cancel()", lag);
  EXPECT_LT(lag, 500.0);

  auto start = Clock::now();
  EXPECT_FALSE(port->Pause(milliseconds(500)));
  EXPECT_FALSE(port->Write(Bytes{1}));
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_LT(MillisecondsSince(start), 100.0) << "every wait fails at once until resumed";
  EXPECT_TRUE(port->IsOpen()) << "cancelling does not close the port";

  port->Resume();
  EXPECT_TRUE(port->Pause(milliseconds(1)));
  ASSERT_TRUE(peer->Send(Bytes{7}));
  EXPECT_EQ(Hex(ReadFromPort()), "07");
}

TEST_F(SerialPortWin32Test, AWriteThatCannotGoOutGivesUpAfter20MillisecondsPerBytePlus50) {
  ASSERT_TRUE(peer->Do("fill"));
  const auto start = Clock::now();
  EXPECT_FALSE(port->Write(Bytes(19, 0x01)));
  const double elapsed = MillisecondsSince(start);
  Report("write of 19 bytes that cannot go out", elapsed);
  EXPECT_GE(elapsed, 400.0);
  EXPECT_LT(elapsed, 3000.0);
  EXPECT_TRUE(port->IsOpen());

  std::atomic<Clock::time_point> cancelledAt{};
  std::thread canceller([&] {
    std::this_thread::sleep_for(milliseconds(30));
    cancelledAt = Clock::now();
    port->Cancel();
  });
  const bool written = port->Write(Bytes(19, 0x01));
  const auto returnedAt = Clock::now();
  canceller.join();
  EXPECT_FALSE(written);
  const double lag = MillisecondsBetween(cancelledAt.load(), returnedAt);
  Report("write returned after Cancel()", lag);
  EXPECT_LT(lag, 500.0);
  EXPECT_TRUE(port->IsOpen());
}

TEST_F(SerialPortWin32Test, AVanishedDeviceFailsAtOnceAndIsReopenedWhenItComesBack) {
  Bytes buffer(kReadSize);
  int got = 0;
  Clock::time_point returnedAt{};
  std::thread reader([&] {
    got = port->Read(buffer);
    returnedAt = Clock::now();
  });
  std::this_thread::sleep_for(milliseconds(30));  // the read is waiting, or soon will be
  const auto vanishing = Clock::now();
  const bool vanished = peer->Do("vanish");
  reader.join();
  ASSERT_TRUE(vanished);
  EXPECT_EQ(got, -1) << "failed, not timed out";
  Report("read failed after the device began to vanish",
         MillisecondsBetween(vanishing, returnedAt));
  EXPECT_FALSE(port->IsOpen());

  const auto start = Clock::now();
  EXPECT_FALSE(port->Write(Bytes{1, 2, 3}));
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_FALSE(port->Purge()) << "the name cannot be opened while the device is gone";
  EXPECT_FALSE(port->IsOpen());
  EXPECT_LT(MillisecondsSince(start), 500.0);

  // The same name comes back, as a replugged adapter does, with a fresh cooked terminal.
  ASSERT_TRUE(peer->Do("back"));
  EXPECT_TRUE(port->Purge()) << "the next operation reopens the name";
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(peer->Command("line"), kConfiguredFreshLine) << "with the same settings";
  ASSERT_TRUE(peer->Send(Bytes{0x11, 0x0D, 0x13}));
  EXPECT_EQ(Hex(ReadFromPort()), "11 0D 13");
}

// Reopen() leaves the settings to Configure(), but a read never waits without its time-outs.
TEST_F(SerialPortWin32Test, AReopenedPortReadsWithItsTimeOutsBeforeItIsConfiguredAgain) {
  EXPECT_TRUE(port->Reopen());
  EXPECT_TRUE(port->IsOpen());
  const auto start = Clock::now();
  EXPECT_EQ(ReadFromPort().size(), 0u);
  EXPECT_LT(MillisecondsSince(start), 1000.0);
  ASSERT_TRUE(peer->Send(Bytes{0x42}));
  EXPECT_EQ(Hex(ReadFromPort()), "42");
}

}  // namespace
}  // namespace qelvo::link
