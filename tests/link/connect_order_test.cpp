// The connector's steps on scripted ports, in the order they happen.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "link/commands.h"
#include "link/connect.h"
#include "support/scripted_serial_ports.h"

namespace qelvo::link {
namespace {

using test_support::ScriptedSerialPorts;

// A device's handshake reply: payload byte 2 is its kind, 1 or 2 for a controller.
void AnswerHandshake(ScriptedSerialPorts::Port& port, std::uint8_t kind) {
  port.stream.QueueReply(command::kHandshake, {0x00, 0x07, kind, 0x00});
}

// The log up to and including the first handshake request.
std::vector<std::string> UpToHandshake(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const auto& line : log) {
    lines.push_back(line);
    if (line.ends_with(" write 11 00 11"))
      break;
  }
  return lines;
}

std::vector<std::string> OpensAndCloses(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const auto& line : log)
    if (line.ends_with(" open") || line.ends_with(" open failed") || line.ends_with(" close"))
      lines.push_back(line);
  return lines;
}

// The ports the log speaks of, one entry per run of lines about the same port.
std::vector<std::string> TurnsOfPorts(const std::vector<std::string>& log) {
  std::vector<std::string> turns;
  for (const auto& line : log) {
    const std::string path = line.substr(0, line.find(' '));
    if (turns.empty() || turns.back() != path)
      turns.push_back(path);
  }
  return turns;
}

TEST(ConnectorOrderTest, FirstPassItsPauseMessage147ReopenSecondPassThenHandshake) {
  const struct {
    const char* name;
    std::deque<bool> passes;  // the outcomes of the first and the second pass
  } kCases[] = {
      {"first pass fails", {false, true}},
      {"second pass fails", {true, false}},
      {"both fail", {false, false}},
      {"both pass", {true, true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScriptedSerialPorts ports;
    auto& port = ports.Add("/dev/ttyA");
    port.configureResults = c.passes;
    AnswerHandshake(port, 1);
    Link link;
    Connector connector(link, ports);
    connector.onSettingError = [&](const std::string& path) { ports.Note("147 " + path); };

    // Only the first pass is reported; whatever the passes came to, the handshake is tried.
    EXPECT_TRUE(connector.ConnectController());

    std::vector<std::string> expected = {
        "/dev/ttyA open",
        c.passes[0] ? "/dev/ttyA configure" : "/dev/ttyA configure failed",
        "/dev/ttyA pause 20ms",
    };
    if (!c.passes[0])
      expected.emplace_back("147 /dev/ttyA");
    expected.insert(
        expected.end(),
        {"/dev/ttyA reopen", c.passes[1] ? "/dev/ttyA configure" : "/dev/ttyA configure failed",
         "/dev/ttyA write 11 00 11"});
    EXPECT_EQ(UpToHandshake(ports.Log()), expected);
  }
}

TEST(ConnectorOrderTest, TriesThePortsOneAtATimeAndKeepsTheFirstThatAnswers) {
  ScriptedSerialPorts ports;
  ports.Add("/dev/ttyA").opens = false;  // absent, or held by another program
  ports.Add("/dev/ttyB");                // silent
  AnswerHandshake(ports.Add("/dev/ttyC"), 0);
  AnswerHandshake(ports.Add("/dev/ttyD"), 1);
  AnswerHandshake(ports.Add("/dev/ttyE"), 2);  // a controller too, listed later
  Link link;
  Connector connector(link, ports);

  ASSERT_TRUE(connector.ConnectController());

  ASSERT_NE(connector.port(), nullptr);
  EXPECT_EQ(connector.port()->path(), "/dev/ttyD");
  EXPECT_EQ(link.port, connector.port());
  EXPECT_EQ(ports.MostOpenAtOnce(), 1);
  EXPECT_EQ(OpensAndCloses(ports.Log()),
            (std::vector<std::string>{"/dev/ttyA open failed", "/dev/ttyB open", "/dev/ttyB close",
                                      "/dev/ttyC open", "/dev/ttyC close", "/dev/ttyD open"}));
  // Everything a port went through happened in its own turn.
  EXPECT_EQ(TurnsOfPorts(ports.Log()),
            (std::vector<std::string>{"/dev/ttyA", "/dev/ttyB", "/dev/ttyC", "/dev/ttyD"}));
}

}  // namespace
}  // namespace qelvo::link
