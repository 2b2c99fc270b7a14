/*
 * Tests SerialPort against a pseudo-terminal pair whose path lies in the test's own temporary
 * directory. Each fixture opens the pair, opens the port at its path and configures it. The tests
 * then write on the master side and read through the port, or the other way round. The timing
 * tests pin down how a 19-byte read ends: it ends when the 19 bytes have arrived, 20 ms after the
 * last byte, or after 145 ms in all. Other tests cover Cancel/Resume, Purge, writes that cannot go
 * out, and a device that vanishes and comes back at the same path.
 */
#include "link/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "support/make_frame.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace qelvo::link {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using test_support::Bytes;
using test_support::Hex;
using test_support::PtyPair;
using test_support::TempDir;

milliseconds Since(Clock::time_point start) {
  // The result is truncated to whole milliseconds, so the bounds below compare against whole
  // numbers.
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

struct SerialPortTest : ::testing::Test {
  void SetUp() override {
    pty = PtyPair::Open((dir.path() / "ttyQELVO0").string());
    ASSERT_NE(pty, nullptr);
    port = SerialPort::Open(pty->path());
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->Configure());
  }

  // A negative result becomes an empty buffer, so a failed read and a timed-out read both come
  // back with size 0. Tests that must tell them apart call port->Read directly.
  Bytes ReadFromPort(std::size_t size = kReadSize) {
    Bytes buffer(size);
    const int n = port->Read(buffer);
    buffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return buffer;
  }

  Bytes ReadFromMaster(std::size_t size) {
    Bytes buffer(size);
    // Each master read waits up to 500 ms, so a "no echo" check costs that long when nothing
    // comes.
    const int n = pty->ReadMaster(buffer, milliseconds(500));
    buffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return buffer;
  }

  static constexpr std::size_t kReadSize = 19;
  TempDir dir;
  std::unique_ptr<PtyPair> pty;
  std::unique_ptr<SerialPort> port;
};

TEST_F(SerialPortTest, IsHeldExclusivelyUntilClosed) {
  EXPECT_EQ(SerialPort::Open(pty->path()), nullptr);
  // Opening by the slave's own name also fails, so the port is held by device and not by path
  // string.
  EXPECT_EQ(SerialPort::Open(pty->slaveName()), nullptr) << "the same device by another name";
  port.reset();
  EXPECT_NE(SerialPort::Open(pty->path()), nullptr);
}

TEST(SerialPortOpenTest, AMissingDeviceDoesNotOpen) {
  TempDir dir;
  EXPECT_EQ(SerialPort::Open((dir.path() / "ttyNONE").string()), nullptr);
}

TEST(SerialPortOpenTest, AFileThatIsNoTerminalFailsTheLineSettings) {
  TempDir dir;
  const auto file = dir.path() / "not-a-port";
  std::ofstream(file) << "x";
  auto port = SerialPort::Open(file.string());
  ASSERT_NE(port, nullptr);
  // Opening a plain file succeeds, but setting terminal attributes on it does not.
  EXPECT_FALSE(port->Configure());
}

TEST_F(SerialPortTest, ControlCharactersPassUnchangedBothWays) {
  // XON, XOFF, CR, LF, ^C, ^Z, DEL: each would be swallowed or changed by a cooked terminal.
  const Bytes control = {0x11, 0x13, 0x0D, 0x0A, 0x03, 0x1A, 0x7F, 0x00, 0xFF};
  ASSERT_TRUE(pty->WriteMaster(control));
  EXPECT_EQ(Hex(ReadFromPort()), Hex(control));
  // This runs after the port has read, so anything the terminal echoed back would be waiting here
  // by now.
  EXPECT_EQ(Hex(ReadFromMaster(control.size())), "") << "no echo";

  ASSERT_TRUE(port->Write(control));
  EXPECT_EQ(Hex(ReadFromMaster(control.size())), Hex(control));
}

TEST_F(SerialPortTest, ConfigureSets19200And8N1AndKeepsHardwareFlowControl) {
  termios t{};
  ASSERT_EQ(::tcgetattr(pty->masterFd(), &t), 0);
  // The line is altered through the master first, so Configure must clear parity and two stop bits
  // while leaving RTS/CTS as it found it.
  t.c_cflag |= CRTSCTS | PARENB | CSTOPB;
  ASSERT_EQ(::tcsetattr(pty->masterFd(), TCSANOW, &t), 0);
  ASSERT_TRUE(port->Configure());

  ASSERT_EQ(::tcgetattr(pty->masterFd(), &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), B19200);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
}

TEST_F(SerialPortTest, ReadReturnsAsSoonAs19BytesHaveArrived) {
  // The line never falls quiet, so only the byte count can end the read before 145 ms.
  std::atomic<bool> stop{false};
  std::thread device([&] {
    // Nineteen bytes come at once, then one byte every 5 ms, so the 20 ms gap never occurs.
    pty->WriteMaster(Bytes(19, 0x19));
    while (!stop) {
      std::this_thread::sleep_for(milliseconds(5));
      pty->WriteMaster(Bytes{0x01});
    }
  });
  const auto start = Clock::now();
  const Bytes got = ReadFromPort();
  const auto elapsed = Since(start);
  stop = true;
  device.join();
  EXPECT_EQ(Hex(got), Hex(Bytes(19, 0x19)));
  // Well under the 145 ms overall limit, so the byte count is what ended the read.
  EXPECT_LT(elapsed, milliseconds(100));
}

TEST_F(SerialPortTest, ReadReturns20MillisecondsAfterTheLastByte) {
  std::thread device([&] {
    const std::uint8_t first[] = {1, 2};
    const std::uint8_t second[] = {3, 4, 5};
    std::this_thread::sleep_for(milliseconds(10));
    pty->WriteMaster(first);
    std::this_thread::sleep_for(milliseconds(10));
    pty->WriteMaster(second);
  });
  const auto start = Clock::now();
  const Bytes got = ReadFromPort();
  const auto elapsed = Since(start);
  device.join();
  // The bytes arrive at about 10 and 20 ms. With a 20 ms quiet gap the read ends near 40 ms: at
  // least 35 ms, and below 140 ms, which shows the gap ended it rather than the overall limit.
  EXPECT_EQ(Hex(got), "01 02 03 04 05") << "a gap shorter than 20 ms does not end the read";
  EXPECT_GE(elapsed, milliseconds(35));
  EXPECT_LT(elapsed, milliseconds(140));
}

TEST_F(SerialPortTest, ReadOfASilentLineReturnsNothingAfter145Milliseconds) {
  const auto start = Clock::now();
  // With no bytes arriving, neither the count nor the gap can end the read. Only the overall limit
  // can.
  EXPECT_EQ(ReadFromPort().size(), 0u);
  const auto elapsed = Since(start);
  EXPECT_GE(elapsed, milliseconds(140));
  EXPECT_LT(elapsed, milliseconds(400));
}

// A byte every 10 ms never leaves the 20 ms between bytes, so only the 145 ms for the whole
// read ends it. A loaded machine may hold the sending thread back past 20 ms, and then the
// read rightly ends early: such a try proves nothing and is made again.
TEST_F(SerialPortTest, ATricklingLineStillEndsTheReadAfter145Milliseconds) {
  constexpr milliseconds kTrickle{10};
  // A gap of 18 ms or more is too close to the 20 ms quiet limit, so such a try is discarded.
  constexpr milliseconds kSteadyGap{18};
  constexpr int kTries = 50;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::atomic<bool> stop{false};
    milliseconds longestGap{0};
    std::thread device([&] {
      const std::uint8_t one[] = {0x55};
      auto last = Clock::now();
      while (!stop) {
        pty->WriteMaster(one);
        const auto now = Clock::now();
        // The sender writes longestGap while it runs, and the main thread reads it only after
        // join(), which orders the two.
        longestGap = std::max(longestGap, std::chrono::duration_cast<milliseconds>(now - last));
        last = now;
        std::this_thread::sleep_for(kTrickle);
      }
    });
    const auto start = Clock::now();
    const Bytes got = ReadFromPort();
    const auto elapsed = Since(start);
    stop = true;
    device.join();
    ASSERT_TRUE(port->Purge());  // the bytes the read left behind
    // The purge above runs before this skip, so a retried read starts with nothing left over.
    if (longestGap >= kSteadyGap)
      continue;
    // At one byte per 10 ms, about 14 bytes come in 145 ms, short of 19. So the count cannot have
    // ended the read.
    EXPECT_LT(got.size(), 19u);
    EXPECT_GE(elapsed, milliseconds(140));
    EXPECT_LT(elapsed, milliseconds(400));
    return;
  }
  FAIL() << "the sending thread never kept a steady trickle in " << kTries << " tries";
}

TEST_F(SerialPortTest, CancelEndsAWaitingReadAtOnceUntilResumed) {
  std::thread canceller([&] {
    std::this_thread::sleep_for(milliseconds(30));
    port->Cancel();
  });
  auto start = Clock::now();
  Bytes buffer(19);
  // Cancel arrives about 30 ms into the read and ends it with -1, long before the 145 ms limit.
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_LT(Since(start), milliseconds(100));
  canceller.join();

  start = Clock::now();
  // After Cancel, every wait fails at once: a 500 ms pause returns false without waiting.
  EXPECT_FALSE(port->Pause(milliseconds(500)));
  EXPECT_FALSE(port->Write(Bytes{1}));
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_LT(Since(start), milliseconds(100));
  EXPECT_TRUE(port->IsOpen()) << "cancelling does not close the port";

  port->Resume();
  // Resume clears the cancelled state, so pausing and reading work again.
  EXPECT_TRUE(port->Pause(milliseconds(1)));
  ASSERT_TRUE(pty->WriteMaster(Bytes{7}));
  EXPECT_EQ(Hex(ReadFromPort()), "07");
}

TEST_F(SerialPortTest, PauseWaitsItsTime) {
  const auto start = Clock::now();
  EXPECT_TRUE(port->Pause(milliseconds(50)));
  EXPECT_GE(Since(start), milliseconds(50));
}

TEST_F(SerialPortTest, PurgeDiscardsWhatIsWaiting) {
  ASSERT_TRUE(pty->WriteMaster(Bytes{1, 2, 3}));
  std::this_thread::sleep_for(milliseconds(10));
  EXPECT_TRUE(port->Purge());
  EXPECT_EQ(ReadFromPort().size(), 0u);
}

TEST_F(SerialPortTest, AWriteThatCannotGoOutGivesUpAfter20MillisecondsPerBytePlus50) {
  // Nobody reads the master side: fill the line's buffer until it takes no more.
  const int filler = ::open(pty->slaveName().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  ASSERT_GE(filler, 0);
  const Bytes block(4096, 0x55);
  // The driver moves bytes on to the master's side in the background, so keep filling until
  // a whole round takes nothing.
  for (bool tookSome = true; tookSome;) {
    tookSome = false;
    while (::write(filler, block.data(), block.size()) > 0) {
      tookSome = true;
    }
    // The pause lets the driver move more bytes to the master side. The outer loop stops only
    // after a whole round in which no write took anything.
    std::this_thread::sleep_for(milliseconds(50));
  }
  ::close(filler);

  const auto start = Clock::now();
  EXPECT_FALSE(port->Write(Bytes(19, 0x01)));
  const auto elapsed = Since(start);
  // 19 bytes times 20 ms plus 50 ms gives the 430 ms lower bound.
  EXPECT_GE(elapsed, milliseconds(430));
  EXPECT_LT(elapsed, milliseconds(1500));
  // A write that times out leaves the port open, unlike a vanished device.
  EXPECT_TRUE(port->IsOpen());
}

TEST_F(SerialPortTest, AVanishedDeviceFailsAtOnceAndIsReopenedWhenItComesBack) {
  pty->CloseMaster();
  auto start = Clock::now();
  // Once the master is closed the read returns at once, with nothing.
  EXPECT_EQ(ReadFromPort().size(), 0u);
  Bytes buffer(19);
  // The read fails with -1 rather than timing out, and the port closes itself.
  EXPECT_EQ(port->Read(buffer), -1);
  EXPECT_FALSE(port->IsOpen());
  EXPECT_FALSE(port->Write(Bytes{1, 2, 3}));
  EXPECT_FALSE(port->Purge());
  EXPECT_LT(Since(start), milliseconds(100));

  // The same path comes back, as a replugged adapter does, with a cooked terminal behind it.
  auto back = PtyPair::Open(pty->path());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(port->Purge()) << "the next operation reopens the path";
  EXPECT_TRUE(port->IsOpen());
  ASSERT_TRUE(back->WriteMaster(Bytes{0x11, 0x0D, 0x13}));
  // XON, CR and XOFF arrive unchanged, so the reopened line got the raw settings again without
  // another Configure call.
  EXPECT_EQ(Hex(ReadFromPort()), "11 0D 13") << "with the same raw settings";
  EXPECT_EQ(SerialPort::Open(back->path()), nullptr) << "and exclusively again";
}

TEST_F(SerialPortTest, AWriteToAVanishedDeviceFails) {
  pty->CloseMaster();
  const auto start = Clock::now();
  EXPECT_FALSE(port->Write(Bytes{1, 2, 3}));
  EXPECT_FALSE(port->IsOpen());
  EXPECT_LT(Since(start), milliseconds(100));
}

TEST_F(SerialPortTest, ReopenOpensTheSamePathAgain) {
  // Reopening a port that is already open keeps it exclusive and readable.
  EXPECT_TRUE(port->Reopen());
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(SerialPort::Open(pty->path()), nullptr);
  ASSERT_TRUE(pty->WriteMaster(Bytes{0x42}));
  EXPECT_EQ(Hex(ReadFromPort()), "42");
}

}  // namespace
}  // namespace qelvo::link
