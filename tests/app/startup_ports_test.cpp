// Start-up against the ports of the machine as the tests make them: scripted devices, and a
// fake sysfs tree that gains a port while message 149 is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/main_window_controls.h"
#include "app/messages.h"
#include "e2e/hooked_backend.h"
#include "link/commands.h"
#include "link/serial_ports_posix.h"
#include "sim/pty_server.h"
#include "support/fake_sysfs.h"
#include "support/make_frame.h"
#include "support/scripted_serial_ports.h"

namespace qelvo::app::testing {
namespace {

using test_support::Hex;
using test_support::MakeFrame;
using test_support::ScriptedSerialPorts;
using ui::Answer;

// Compares a box's text with the text of MessageId::kNoController; the hooks below use this to
// plug a port in at the moment that box is up.
bool IsNoControllerBox(std::u16string_view text) {
  return text == MessageOf(MessageId::kNoController).text;
}

// The main window run over these ports, with a look at each message box before its answer.
struct StartupOverPorts {
  // The connection is built over the caller's ports and the harness's link state. Members are
  // built in declaration order, so harness exists before the backend, connection and window that
  // refer to it.
  explicit StartupOverPorts(link::SerialPorts& ports) : connection(harness.state->link, ports) {}

  // True when the window was shown; it is closed at once.
  bool Run() {
    bool shown = false;
    // The hook on the main window's modal run records that the window showed and which page was
    // current then. If DoModal returns without running it, start-up ended before the window
    // appeared.
    harness.backend.OnModal(kMainWindowTemplateId, [&](ui::HeadlessDialog&) {
      shown = true;
      currentPageWhenShown = window.currentPage();
    });
    window.DoModal();
    // Clearing the hook matters because the lambda holds a reference to the local `shown`, which
    // goes out of scope when Run returns.
    harness.backend.OnModal(kMainWindowTemplateId, nullptr);
    return shown;
  }

  AppHarness harness;
  // Wraps the harness backend so a test can look at each message box before its queued answer is
  // given. The window runs over this wrapper, not the bare backend.
  e2e::HookedBackend backend{harness.backend};
  SerialConnection connection;
  CQelvoUserAppDlg window{backend, *harness.state, connection, harness.pages};
  // Stays 0 unless Run saw the window shown.
  int currentPageWhenShown = 0;
};

// Returns the index of the first entry equal to line at or after from, or -1 if there is none;
// from must lie within the log. For example, log {a, b, a} with line a and from 1 gives 2.
std::ptrdiff_t IndexOf(const std::vector<std::string>& log, const std::string& line,
                       std::ptrdiff_t from = 0) {
  const auto found = std::find(log.begin() + from, log.end(), line);
  return found == log.end() ? -1 : found - log.begin();
}

TEST(StartupPorts, TheControllerGetsItsPauseAfterTheHandshakeBeforeTheFirstRead) {
  const std::string port = "/dev/ttyA";
  const std::string handshake = port + " write " + Hex(MakeFrame(link::command::kHandshake));
  const std::string handshakeReply = port + " read 7";
  const std::string pause = port + " pause 100ms";
  const std::string prepare = port + " write " + Hex(MakeFrame(link::command::kPrepare));

  // Each pass builds fresh ports and a fresh start-up, so one pass's scripted log cannot leak into
  // the other.
  for (const bool onRetry : {false, true}) {
    SCOPED_TRACE(onRetry ? "answered on a Retry" : "answered at once");
    ScriptedSerialPorts ports;
    StartupOverPorts startup(ports);
    // Plugging in adds the port and queues only the handshake reply. Nothing is queued for the
    // Read, so the Read that follows fails.
    const auto plugIn = [&] {
      ports.Add(port).stream.QueueReply(link::command::kHandshake, {0x00, 0x07, 0x01, 0x00});
    };
    if (onRetry) {
      // On the retry pass the port appears only while the no-controller box is up, and only once,
      // since the port list is no longer empty afterwards. The Retry answer then makes start-up
      // look for ports again.
      startup.backend.SetMessageHook([&](std::u16string_view text, ui::Buttons) {
        if (IsNoControllerBox(text) && ports.List().empty())
          plugIn();
      });
      startup.harness.backend.QueueAnswers({Answer::Retry});
    } else {
      plugIn();
    }
    // Nothing answers the Read: message 151, given up.
    startup.harness.backend.QueueAnswers({Answer::Cancel});

    // The window never shows, because the Read failed and Cancel gave up.
    EXPECT_FALSE(startup.Run());

    // With the retry the boxes are 149 then 151; without it only 151 appears, since a handshake
    // answered on the first try needs no no-controller box.
    const std::vector<unsigned> expectedBoxes =
        onRetry ? std::vector<unsigned>{149, 151} : std::vector<unsigned>{151};
    std::vector<unsigned> boxes;
    // Keeps only the two message kinds of interest, in order, so any other box does not affect the
    // comparison.
    for (const auto& box : startup.harness.backend.Messages())
      for (MessageId id : {MessageId::kNoController, MessageId::kReadError})
        if (box.text == MessageOf(id).text)
          boxes.push_back(static_cast<unsigned>(id));
    EXPECT_EQ(boxes, expectedBoxes);

    const auto log = ports.Log();
    const auto handshakeAt = IndexOf(log, handshake);
    // The reply is searched for from the handshake on. Clamping to 0 keeps the start position
    // valid when the handshake is missing; the assert below then reports that case.
    const auto replyAt = IndexOf(log, handshakeReply, std::max<std::ptrdiff_t>(handshakeAt, 0));
    const auto pauseAt = IndexOf(log, pause);
    const auto prepareAt = IndexOf(log, prepare);
    ASSERT_GE(handshakeAt, 0);
    ASSERT_GE(prepareAt, 0) << "the first Read began";
    EXPECT_LT(handshakeAt, replyAt);
    EXPECT_LT(replyAt, pauseAt) << "the pause follows the handshake's reply";
    EXPECT_LT(pauseAt, prepareAt) << "and comes before the first Read's first request";
    // Exactly one pause in the whole log, on both passes.
    EXPECT_EQ(std::count(log.begin(), log.end(), pause), 1);
  }
}

TEST(StartupPorts, ARetryListsThePortsAgain) {
  test_support::FakeSysfs sysfs;
  sim::SimulatedController controller;
  controller.SetPaced(false);
  // The adapter's device node is there, but the tree does not list it until it is plugged in.
  const auto started = sim::PtyServer::Start(controller, (sysfs.devices() / "ttyUSB7").string());
  // When Start fails it returns a null server and an error text, which the assert prints.
  ASSERT_NE(started.server, nullptr) << started.error;
  // The POSIX port lister reads the fake tree's roots, so it lists whatever the tree holds at the
  // moment it is asked.
  link::PosixSerialPorts ports(sysfs.roots());
  StartupOverPorts startup(ports);
  bool pluggedIn = false;
  // The first no-controller box adds ttyUSB7 to the tree with the driver name ftdi_sio. pluggedIn
  // keeps any later box from adding it twice.
  startup.backend.SetMessageHook([&](std::u16string_view text, ui::Buttons) {
    if (IsNoControllerBox(text) && !pluggedIn) {
      sysfs.AddPort("ttyUSB7", {"ftdi_sio"});
      pluggedIn = true;
    }
  });
  startup.harness.backend.QueueAnswers({Answer::Retry});

  // This time the window shows: after the Retry the lister finds ttyUSB7, and the simulator
  // answers both the handshake and the Read.
  EXPECT_TRUE(startup.Run());

  ASSERT_EQ(startup.harness.backend.Messages().size(), 1u);
  EXPECT_TRUE(IsNoControllerBox(startup.harness.backend.Messages()[0].text));
  EXPECT_EQ(startup.currentPageWhenShown, kVehiclePage);
  // Requiring more than one request shows that both the handshake and at least one Read request
  // reached the controller.
  EXPECT_GT(controller.RequestLog().size(), 1u) << "the handshake and the Read reached it";
}

}  // namespace
}  // namespace qelvo::app::testing
