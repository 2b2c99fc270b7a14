#include "link/serial_port.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "text/utf.h"

namespace qelvo::link {

namespace {

using std::chrono::milliseconds;

// The driver's queues, as the controller's software has always asked for them.
constexpr DWORD kQueueSize = 512;
constexpr DWORD kBaudRate = CBR_19200;
constexpr BYTE kDataBits = 8;

// Read and write time-outs of the line: a read ends 20 ms after a byte once one has come, or
// 50 ms + 5 ms per byte asked for after the call; a write gives up after 50 ms + 20 ms a byte.
constexpr DWORD kReadIntervalTimeout = 20;
constexpr DWORD kReadTotalPerByte = 5;
constexpr DWORD kReadTotalConstant = 50;
constexpr DWORD kWriteTotalPerByte = 20;
constexpr DWORD kWriteTotalConstant = 50;

// "COM5" names a port, "\\.\COM12" is already its device path (ports from COM10 on can only
// be opened by it).
std::wstring DevicePath(const std::string& name) {
  constexpr std::string_view kDevicePrefix = R"(\\.\)";
  const std::u16string path =
      text::FromUtf8(name.starts_with(kDevicePrefix) ? name : std::string(kDevicePrefix) + name);
  return {path.begin(), path.end()};
}

// Owns one kernel handle and closes it when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr; }
  void reset() {
    if (handle_ != nullptr)
      ::CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

Handle ManualResetEvent() {
  return Handle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

// Raw whatever the driver reported, besides the four line settings: the handshake command
// 0x11 is XON and 0x13 is XOFF, so software flow control would swallow them and stop the
// output, and a driver that drops NUL bytes would cut frames. Hardware flow control and the
// modem lines keep the driver's setting.
void SetLine(DCB& dcb) {
  dcb.BaudRate = kBaudRate;
  dcb.ByteSize = kDataBits;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fNull = FALSE;
}

}  // namespace

struct SerialPort::State {
  std::wstring device;
  Handle port;              // invalid while the device is gone
  Handle cancel;            // set by Cancel(), cleared by Resume()
  Handle io;                // signalled when the overlapped call under way ends
  bool configured = false;  // a reopened device gets the same settings again
  // The time-outs belong to the handle, and a handle without them lets a read wait for its
  // last byte for ever; no read or write starts before they are set.
  bool timeoutsSet = false;

  // No sharing: Windows refuses the open while another program holds the port. Overlapped,
  // because a waiting ReadFile cannot be ended reliably otherwise.
  bool OpenDevice() {
    port = Handle(::CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    timeoutsSet = false;
    return port.valid();
  }

  bool SetLineSettings() {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (::GetCommState(port.get(), &dcb) == FALSE)
      return false;
    SetLine(dcb);
    return ::SetCommState(port.get(), &dcb) != FALSE;
  }

  bool SetTimeouts() {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = kReadIntervalTimeout;
    timeouts.ReadTotalTimeoutMultiplier = kReadTotalPerByte;
    timeouts.ReadTotalTimeoutConstant = kReadTotalConstant;
    timeouts.WriteTotalTimeoutMultiplier = kWriteTotalPerByte;
    timeouts.WriteTotalTimeoutConstant = kWriteTotalConstant;
    timeoutsSet = ::SetCommTimeouts(port.get(), &timeouts) != FALSE;
    return timeoutsSet;
  }

  bool Purge() { return ::PurgeComm(port.get(), PURGE_RXCLEAR | PURGE_TXCLEAR) != FALSE; }

  // Every step is tried, also after one failed.
  bool Apply() {
    const bool queues = ::SetupComm(port.get(), kQueueSize, kQueueSize) != FALSE;
    const bool lineSettings = SetLineSettings();
    const bool timeouts = SetTimeouts();
    const bool purged = Purge();
    return queues && lineSettings && timeouts && purged;
  }

  // A device that vanished is opened again, with the same settings, before it is used.
  bool EnsureOpen() {
    if (port.valid())
      return true;
    if (!OpenDevice())
      return false;
    if (configured && !Apply()) {
      port.reset();
      return false;
    }
    return true;
  }

  // After a call failed: a pulled adapter fails every call on its handle, with whatever error
  // its driver picks, and ClearCommError too; the handle is closed so that the next call opens
  // the device anew. A device that is still there only had a line error, which a driver set
  // to abort on errors holds against every call until ClearCommError clears it.
  void AfterFailure() {
    DWORD errors = 0;
    if (::ClearCommError(port.get(), &errors, nullptr) == FALSE)
      port.reset();
  }

  bool Cancelled() const { return ::WaitForSingleObject(cancel.get(), 0) == WAIT_OBJECT_0; }

  // Starts an overlapped ReadFile or WriteFile and waits for its end or for Cancel(): the
  // number of bytes moved, or -1 when the port failed or the wait was cancelled.
  template <typename Start>
  int Transfer(Start start) {
    if (!timeoutsSet && !SetTimeouts()) {
      AfterFailure();
      return -1;
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = io.get();
    if (start(&overlapped) == FALSE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_TIMEOUT)
        return 0;
      if (error != ERROR_IO_PENDING) {
        AfterFailure();
        return -1;
      }
    }
    const std::array<HANDLE, 2> events{io.get(), cancel.get()};
    // The I/O event comes first, so a call that ended before Cancel() keeps its result.
    if (::WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE,
                                 INFINITE) != WAIT_OBJECT_0) {
      ::CancelIoEx(port.get(), &overlapped);
      DWORD ignored = 0;
      ::GetOverlappedResult(port.get(), &overlapped, &ignored, TRUE);
      return -1;
    }
    DWORD moved = 0;
    // A read or write that ran out of time ends with ERROR_TIMEOUT under wine and as a success
    // on Windows; either way it moved what it counts.
    if (::GetOverlappedResult(port.get(), &overlapped, &moved, FALSE) != FALSE ||
        ::GetLastError() == ERROR_TIMEOUT) {
      return static_cast<int>(moved);
    }
    AfterFailure();
    return -1;
  }
};

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& path) {
  auto state = std::make_unique<State>();
  state->device = DevicePath(path);
  state->cancel = ManualResetEvent();
  state->io = ManualResetEvent();
  if (!state->cancel.valid() || !state->io.valid() || !state->OpenDevice())
    return nullptr;
  return std::unique_ptr<SerialPort>(new SerialPort(std::move(state), path));
}

SerialPort::SerialPort(std::unique_ptr<State> state, std::string path)
    : state_(std::move(state)), path_(std::move(path)) {}

SerialPort::~SerialPort() = default;

bool SerialPort::Configure() {
  if (!state_->port.valid() && !state_->OpenDevice())
    return false;
  state_->configured = true;
  return state_->Apply();
}

bool SerialPort::Reopen() {
  state_->port.reset();
  return state_->OpenDevice();
}

bool SerialPort::IsOpen() const {
  return state_->port.valid();
}

int SerialPort::Read(std::span<std::uint8_t> dst) {
  if (state_->Cancelled() || !state_->EnsureOpen())
    return -1;
  const HANDLE port = state_->port.get();
  return state_->Transfer([&](OVERLAPPED* overlapped) {
    return ::ReadFile(port, dst.data(), static_cast<DWORD>(dst.size()), nullptr, overlapped);
  });
}

bool SerialPort::Write(std::span<const std::uint8_t> src) {
  if (state_->Cancelled() || !state_->EnsureOpen())
    return false;
  const HANDLE port = state_->port.get();
  const int sent = state_->Transfer([&](OVERLAPPED* overlapped) {
    return ::WriteFile(port, src.data(), static_cast<DWORD>(src.size()), nullptr, overlapped);
  });
  return sent == static_cast<int>(src.size());
}

bool SerialPort::Purge() {
  if (!state_->EnsureOpen())
    return false;
  if (state_->Purge())
    return true;
  state_->AfterFailure();
  return false;
}

bool SerialPort::Pause(milliseconds duration) {
  const auto wait = static_cast<DWORD>(std::max<milliseconds::rep>(duration.count(), 0));
  return ::WaitForSingleObject(state_->cancel.get(), wait) == WAIT_TIMEOUT;
}

void SerialPort::Cancel() {
  ::SetEvent(state_->cancel.get());
}

void SerialPort::Resume() {
  ::ResetEvent(state_->cancel.get());
}

}  // namespace qelvo::link
