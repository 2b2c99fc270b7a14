/*
 * Drives the far-end device over its control line, where every command is one text line answered
 * by one line. Connect opens the control port with read and write timeouts, so a silent device
 * ends a command instead of hanging it. Send and Answer encode their bytes as hex words and expect
 * "ok", while Received decodes the hex word that comes back.
 */
#include "link/com_port_peer_win32.h"

#include <array>
#include <cstdio>
#include <string>

namespace qelvo::test_support {

namespace {

// A device that has not answered by then never will; the test fails instead of hanging.
constexpr DWORD kAnswerTimeoutMs = 10000;

// Two upper-case hex digits per byte, e.g. {0x11, 0x00} gives "1100"; no bytes give "-", so every
// argument stays one word.
std::string HexWord(std::span<const std::uint8_t> bytes) {
  std::string word;
  for (const std::uint8_t byte : bytes) {
    std::array<char, 3> digits{};
    std::snprintf(digits.data(), digits.size(), "%02X", byte);
    word += digits.data();
  }
  return word.empty() ? "-" : word;
}

// The reverse of HexWord: "-" gives no bytes, an odd last digit is dropped, and a non-hex pair
// makes std::stoi throw.
Bytes BytesOf(const std::string& word) {
  Bytes bytes;
  for (std::size_t i = 0; word != "-" && i + 1 < word.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(word.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace

std::unique_ptr<ComPeer> ComPeer::Connect() {
  const std::string path = std::string(R"(\\.\)") + kControlPort;
  const HANDLE control = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
  if (control == INVALID_HANDLE_VALUE)
    return nullptr;
  // With the interval and multipliers left at zero, each read or write waits at most the constant:
  // 10 s.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadTotalTimeoutConstant = kAnswerTimeoutMs;
  timeouts.WriteTotalTimeoutConstant = kAnswerTimeoutMs;
  ::SetCommTimeouts(control, &timeouts);
  return std::unique_ptr<ComPeer>(new ComPeer(control));
}

ComPeer::~ComPeer() {
  ::CloseHandle(control_);
}

// Any failure or timeout returns whatever arrived so far, "" when nothing did.
std::string ComPeer::Command(const std::string& line) {
  const std::string sent = line + "\n";
  DWORD moved = 0;
  if (::WriteFile(control_, sent.data(), static_cast<DWORD>(sent.size()), &moved, nullptr) ==
      FALSE) {
    return {};
  }
  std::string answer;
  char c = 0;
  // Reads a byte at a time up to the newline; a timed-out read succeeds with zero bytes and ends
  // the loop.
  while (::ReadFile(control_, &c, 1, &moved, nullptr) != FALSE && moved == 1 && c != '\n') {
    // Carriage returns are dropped, so "ok\r\n" compares equal to "ok".
    if (c != '\r')
      answer += c;
  }
  return answer;
}

bool ComPeer::Send(std::span<const std::uint8_t> bytes) {
  return Do("write " + HexWord(bytes));
}

bool ComPeer::Answer(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
  return Do("answer " + HexWord(request) + " " + HexWord(reply));
}

Bytes ComPeer::Received(std::size_t count, std::chrono::milliseconds timeout) {
  return BytesOf(Command("read " + std::to_string(count) + " " + std::to_string(timeout.count())));
}

}  // namespace qelvo::test_support
