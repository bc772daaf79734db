// SPDX-License-Identifier: MIT
// The wait for input that the terminal's and the window's hosts share: a
// host that pumps a scripted source by a clock of its own, so that the
// deadlines, the queue, the break and the pause are seen without a device.
#include "platform/pumped_host.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cell_canvas.h"

namespace {

using namespace platform;

InputEvent Key(uint8_t ch) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  event.key = Ordinary(ch);
  return event;
}

InputEvent Press(int col) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse = MouseReport{MouseReport::Action::Press, 0, col, 1};
  return event;
}

// Events (or a break, as a key of 3) arrive at their times; a pump of up to
// t milliseconds moves the clock to the next arrival or by t, whichever
// comes first, and gives what arrived by then.
class ClockedHost : public PumpedHost {
 public:
  std::multimap<int64_t, InputEvent> arrivals;
  int64_t now = 0;
  std::vector<int> pumps;  // each pump's timeout
  int shown = 0;
  std::string output;

  DisplayFacts StartupDisplayFacts() override { return {}; }
  bool HasMouse() override { return true; }
  void PlayTone(int, int) override {}
  void WriteStandardOutput(std::string_view bytes) override { output.append(bytes); }

 protected:
  void Pump(int timeout_ms) override {
    pumps.push_back(timeout_ms);
    if (timeout_ms != 0 && (arrivals.empty() || arrivals.begin()->first > now)) {
      const int64_t next = arrivals.empty() ? INT64_MAX : arrivals.begin()->first;
      if (timeout_ms < 0 && arrivals.empty()) throw std::logic_error("a wait for ever");
      now = timeout_ms < 0 ? next : std::min(next, now + timeout_ms);
    }
    while (!arrivals.empty() && arrivals.begin()->first <= now) {
      const InputEvent event = arrivals.begin()->second;
      arrivals.erase(arrivals.begin());
      if (event.kind == InputEvent::Kind::Key && event.key.Character == 3) {
        GiveBreak();
      } else {
        Give(event);
      }
    }
  }
  int64_t NowMs() override { return now; }
  void ShowDisplay() override { ++shown; }
  [[noreturn]] void EndProgramOnHost(int exit_code) override { throw ProgramEnded{exit_code}; }
};

TEST(PumpedHost, WaitsUntilAnEventOrTheDeadline) {
  ClockedHost host;
  host.arrivals.emplace(500, Key('a'));
  // Nothing by the deadline: nothing, at the deadline, the display shown once.
  EXPECT_EQ(host.WaitForInput(200).kind, InputEvent::Kind::None);
  EXPECT_EQ(host.now, 200);
  EXPECT_EQ(host.shown, 1);
  // A wait without a limit ends with the event, when it comes.
  EXPECT_EQ(host.WaitForInput(-1), Key('a'));
  EXPECT_EQ(host.now, 500);
  // A look that does not wait neither waits nor shows the display.
  EXPECT_EQ(host.WaitForInput(0).kind, InputEvent::Kind::None);
  EXPECT_EQ(host.now, 500);
  EXPECT_EQ(host.shown, 2);
}

TEST(PumpedHost, KeysTypedAheadComeInOrderWithoutShowingTheDisplayOrPumpingAgain) {
  ClockedHost host;
  host.arrivals.emplace(0, Key('a'));
  host.arrivals.emplace(0, Key('b'));
  EXPECT_EQ(host.WaitForInput(-1), Key('a'));
  EXPECT_EQ(host.WaitForInput(-1), Key('b'));
  EXPECT_EQ(host.shown, 0);
  // Events already taken are given before the source is pumped again, so
  // that a flood of input does not pile up.
  EXPECT_EQ(host.pumps, std::vector<int>{0});
}

TEST(PumpedHost, APendingBreakEndsTheProgramAtTheNextWaitOrLook) {
  for (const bool attend : {false, true}) {
    ClockedHost host;
    host.arrivals.emplace(0, Key('a'));
    host.arrivals.emplace(0, Key(3));
    try {
      if (attend) {
        host.AttendToInput();
      } else {
        host.WaitForInput(-1);  // the break goes before the key typed ahead
      }
      ADD_FAILURE() << "the break did not end the program";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exit_code, 255);
    }
    EXPECT_EQ(host.output, "^C\n");
  }
}

TEST(PumpedHost, WithEventsWaitingTheSourceIsLookedAtNowAndThenForABreak) {
  ClockedHost host;
  host.arrivals.emplace(0, Key('a'));
  host.arrivals.emplace(0, Key('b'));
  host.arrivals.emplace(5, Key(3));
  EXPECT_EQ(host.WaitForInput(-1), Key('a'));
  host.now = 10;  // time went by while the program worked on the key
  EXPECT_THROW(host.WaitForInput(-1), ProgramEnded);
  EXPECT_EQ(host.pumps, (std::vector<int>{0, 0}));
}

TEST(PumpedHost, APauseWaitsItsTimeAndGivesTheMouseEventsAlone) {
  ClockedHost host;
  host.arrivals.emplace(10, Press(5));
  host.arrivals.emplace(20, Key('k'));
  host.arrivals.emplace(30, Press(6));
  host.arrivals.emplace(90, Press(7));  // after the pause
  const std::vector<InputEvent> during = host.Pause(50);
  EXPECT_EQ(host.now, 50);
  EXPECT_EQ(host.shown, 1);
  EXPECT_EQ(during, (std::vector<InputEvent>{Press(5), Press(6)}));
  EXPECT_EQ(host.WaitForInput(0), Key('k'));  // the key stays for a read
  EXPECT_EQ(host.WaitForInput(-1), Press(7));
}

}  // namespace
