// The virtual clock: timer ticks and their phase, blocked time, and the order of events within one advance.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Scene.h"

namespace numabe::scene::test {
namespace {

// Drives the scene's virtual clock through two tables and one direct test. The timer table plays
// enable, disable and skip steps against a 200 ms timer and compares the times its handler saw.
// The order table sets up a fresh Stage for each scenario, whose handlers write to one event log,
// then makes a single Advance and compares the log and the final time. The last test reads NextDue
// while the clock stands still. Time moves only through calls on the clock, so the expected times
// are exact.
enum class Op { Enable, Disable, Skip };
// Steps play in list order against one clock, so list them by ascending time; skipMs is read only
// for Skip.
struct TimerStep {
  int64_t at;  // absolute virtual time at which the program does this
  Op op;
  int64_t skipMs = 0;
};

struct TimerCase {
  const char* name;
  std::vector<TimerStep> steps;
  // The run goes on to this time after the last step, and a tick due exactly then still counts:
  // 600 includes the tick at 600, while 649 leaves out the one at 650.
  int64_t until;
  std::vector<int64_t> ticks;  // times the 200 ms timer's handler saw
};

// In the long block the clock jumps from 300 to 1350. The ticks due at 400, 600, 800, 1000 and
// 1200 become one at 1350, and the next come at 1400 and 1600, still multiples of 200 counted from
// the enabling at 0.
const TimerCase kTimerCases[] = {
    {"never enabled never ticks", {}, 2000, {}},
    {"ticks at multiples of the interval after enabling, not before", {{50, Op::Enable}}, 649, {250, 450}},
    {"disabling stops the ticks", {{0, Op::Enable}, {500, Op::Disable}}, 2000, {200, 400}},
    {"re-enabling restarts the phase", {{0, Op::Enable}, {500, Op::Disable}, {730, Op::Enable}}, 1200, {200, 400, 930, 1130}},
    {"enabling an enabled timer keeps its phase", {{0, Op::Enable}, {300, Op::Enable}}, 700, {200, 400, 600}},
    {"a tick that fell due while blocked comes late, then the phase goes on",
     {{0, Op::Enable}, {100, Op::Skip, 150}}, 600, {250, 400, 600}},
    {"ticks missed across a long block fold into one, then the phase goes on",
     {{0, Op::Enable}, {300, Op::Skip, 1050}}, 1700, {200, 1350, 1400, 1600}},
    {"disabled during the block: nothing folds", {{0, Op::Enable}, {300, Op::Skip, 1050}, {1350, Op::Disable}}, 2000, {200}},
};

TEST(Timer, TicksOnItsPhaseWhileEnabledAndFoldsTicksMissedWhileBlocked) {
  for (const TimerCase& tc : kTimerCases) {
    // The expected ticks are the same for every frame size, because the way time is cut into
    // frames must not show in what a handler sees.
    for (int64_t frame : kFrameSizes) {
      SCOPED_TRACE(std::string(tc.name) + ", frames of " + std::to_string(frame) + " ms");
      Scene scene(778, 580);
      Clock& clock = scene.TheClock();
      Timer& timer = scene.MakeTimer("Timer1");
      timer.SetInterval(200);
      std::vector<int64_t> ticks;
      timer.OnTimer = [&](Timer&) { ticks.push_back(clock.Now()); };

      for (const TimerStep& step : tc.steps) {
        AdvanceTo(clock, step.at, frame);
        switch (step.op) {
          case Op::Enable: timer.SetEnabled(true); break;
          case Op::Disable: timer.SetEnabled(false); break;
          case Op::Skip: {
            // Skip moves the time on but leaves overdue ticks to a later advance, which is why a
            // Disable at 1350, right after the block, can still cancel them.
            const size_t before = ticks.size();
            clock.Skip(step.skipMs);
            EXPECT_EQ(ticks.size(), before) << "nothing fires during the block itself";
            break;
          }
        }
      }
      AdvanceTo(clock, tc.until, frame);
      EXPECT_EQ(ticks, tc.ticks);
    }
  }
}

// A stage for order scenarios: a control, animations of it that log their finish, timers that log
// their ticks. Handlers capture the stage by pointer, so they stay valid for the whole scenario.
struct Stage {
  // The scene must stay first: members are initialised in declaration order, and those below are
  // taken from it or from its clock.
  Scene scene{778, 580};
  Clock& clock = scene.TheClock();
  Rectangle& rect = scene.Make<Rectangle>(scene.Root(), "Rect");
  EventLog log{clock};

  // X from 0 by one pixel per millisecond, finishing after durationS; started now.
  FloatAnimation& Flight(const std::string& name, float durationS, bool start = true) {
    auto& a = scene.MakeAnimation<FloatAnimation>(rect, name, FloatProperty::X);
    a.StartValue = 0;
    // With this stop value X equals the milliseconds since the start, so a handler that logs X
    // shows for which time the values were computed.
    a.StopValue = durationS * 1000;
    a.Duration = durationS;
    a.OnFinish = [this](Animation& self) { log.Add(self.Name()); };
    // Pass false to set Loop or Delay, or to choose the order of starting, before the animation
    // runs.
    if (start) a.Start();
    return a;
  }
  Timer& Ticker(const std::string& name, int intervalMs, bool enable = true) {
    Timer& t = scene.MakeTimer(name);
    t.SetInterval(intervalMs);
    t.OnTimer = [this](Timer& self) { log.Add(self.Name()); };
    t.SetEnabled(enable);
    return t;
  }
};

struct OrderCase {
  const char* name;
  std::function<void(Stage&)> setUp;
  int64_t advanceMs;  // one call to Advance
  std::vector<Event> events;
  // Differs from advanceMs when a handler itself moves the clock beyond the target.
  int64_t nowAfter;
};

const OrderCase kOrderCases[] = {
    {"events due in one advance fire in time order, each seeing values of its own time",
     [](Stage& s) {
       // The flight ends at 300 and leaves X at its stop value, so the tick at 400 still reads
       // 300. A clock that jumped straight to 450 before firing would show 300 at the first tick
       // too.
       s.Ticker("tick", 200).OnTimer = [st = &s](Timer&) {
         st->log.Add("tick x=" + std::to_string(static_cast<int>(st->rect.X())));
       };
       s.Flight("flight", 0.3f);
     },
     450,
     {{"tick x=200", 200}, {"flight", 300}, {"tick x=300", 400}},
     450},

    {"ties fire in creation order, whatever order they were started in",
     [](Stage& s) {
       // All three fall due at 300; they are started in the reverse of their creation order so
       // that the two orders cannot be confused.
       FloatAnimation& first = s.Flight("first", 0.3f, false);
       Timer& timer = s.Ticker("timer", 300, false);
       FloatAnimation& last = s.Flight("last", 0.3f, false);
       last.Start();
       timer.SetEnabled(true);
       first.Start();
     },
     300,
     {{"first", 300}, {"timer", 300}, {"last", 300}},
     300},

    {"an animation started by a handler fires later in the same advance",
     [](Stage& s) {
       s.Ticker("tick", 200);
       FloatAnimation& second = s.Flight("second", 0.2f, false);
       // The second flight starts at 300, the time of this finish, and not at the target of 550,
       // so its 200 ms end at 500.
       s.Flight("first", 0.3f).OnFinish = [st = &s, b = &second](Animation&) {
         st->log.Add("first");
         b->Start();
       };
     },
     550,
     {{"tick", 200}, {"first", 300}, {"tick", 400}, {"second", 500}},
     550},

    {"a handler that stops a running animation raises its finish inside the handler",
     [](Stage& s) {
       FloatAnimation& longer = s.Flight("longer", 1.0f);
       longer.OnFinish = [st = &s](Animation&) {
         st->log.Add("longer x=" + std::to_string(static_cast<int>(st->rect.X())));
       };
       s.Flight("first", 0.3f).OnFinish = [st = &s, b = &longer](Animation&) {
         st->log.Add("first");
         // Stop puts X at the stop value of 1000 although only 300 ms have run, and OnFinish
         // returns before Stop does. No second finish follows at 1000.
         b->Stop();
         st->log.Add("first done");
       };
     },
     2000,
     {{"first", 300}, {"longer x=1000", 300}, {"first done", 300}},
     2000},

    {"a handler that restarts its own animation runs it again in the same advance",
     [](Stage& s) {
       s.Flight("again", 0.3f).OnFinish = [st = &s](Animation& self) {
         st->log.Add("again");
         if (st->log.events.size() < 3) self.Start();
       };
     },
     1000,
     {{"again", 300}, {"again", 600}, {"again", 900}},
     1000},

    {"a nested advance in a tick fires what falls due inside it; the outer advance goes on",
     [](Stage& s) {
       s.Ticker("tick", 200).OnTimer = [st = &s, first = true](Timer&) mutable {
         st->log.Add("tick");
         if (!first) return;
         first = false;
         // This moves the time from 200 to 350, so the flight's finish at 300 lands between the
         // two log entries of the tick; the outer advance then resumes from 350.
         st->clock.Advance(150);  // an event pump inside the handler
         st->log.Add("tick pumped");
       };
       s.Flight("flight", 0.3f);
     },
     500,
     {{"tick", 200}, {"flight", 300}, {"tick pumped", 350}, {"tick", 400}},
     500},

    {"a nested advance past the outer target leaves the time where it got to",
     [](Stage& s) {
       s.Ticker("tick", 200).OnTimer = [st = &s](Timer&) {
         st->log.Add("tick");
         st->clock.Advance(150);
         st->log.Add("tick pumped");
       };
       s.Flight("flight", 0.3f);
     },
     250,
     {{"tick", 200}, {"flight", 300}, {"tick pumped", 350}},
     350},

    {"a tick that falls due inside its own handler's nested advance re-enters the handler",
     [](Stage& s) {
       s.Ticker("tick", 200).OnTimer = [st = &s, depth = 0](Timer&) mutable {
         st->log.Add("tick");
         // The count must go up before the nested advance, or the tick at 400 would start another
         // one. It never goes down, so the tick at 600 returns here too.
         if (depth++ > 0) return;
         st->clock.Advance(250);
         st->log.Add("tick pumped");
       };
     },
     700,
     {{"tick", 200}, {"tick", 400}, {"tick pumped", 450}, {"tick", 600}},
     700},

    {"a finish handler that blocks the thread makes later events late but in order",
     [](Stage& s) {
       s.Ticker("tick", 200);
       s.Flight("flight", 0.3f).OnFinish = [st = &s](Animation&) {
         st->log.Add("flight");
         // The time goes from 300 to 550: the tick due at 400 comes at 550, and the one at 600 is
         // on time.
         st->clock.Skip(250);  // speech
       };
     },
     700,
     {{"tick", 200}, {"flight", 300}, {"tick", 550}, {"tick", 600}},
     700},
};

TEST(ClockOrder, HandlersRunInTimeOrderAndReentryIsDeterministic) {
  for (const OrderCase& oc : kOrderCases) {
    SCOPED_TRACE(oc.name);
    Stage stage;
    oc.setUp(stage);
    stage.clock.Advance(oc.advanceMs);
    EXPECT_EQ(stage.log.events, oc.events);
    EXPECT_EQ(stage.clock.Now(), oc.nowAfter);
  }
}

TEST(ClockNextDue, IsTheEarliestFinishOrTickAndIgnoresLoopsAndDisabledTimers) {
  Stage s;
  EXPECT_EQ(s.clock.NextDue(), -1);
  EXPECT_FALSE(s.clock.AnyAnimationRunning());

  FloatAnimation& loop = s.Flight("loop", 0.1f, false);
  loop.Loop = true;
  loop.Start();
  Timer& off = s.Ticker("off", 50, false);
  // The clock is never advanced in this test, so each NextDue value is counted from time 0.
  EXPECT_EQ(s.clock.NextDue(), -1) << "a loop never finishes by itself";
  EXPECT_TRUE(s.clock.AnyAnimationRunning());

  s.Ticker("tick", 700);
  EXPECT_EQ(s.clock.NextDue(), 700);
  FloatAnimation& delayed = s.Flight("delayed", 0.3f, false);
  // The delay counts towards the finish: 200 ms of waiting and 300 ms of flight give 500, ahead of
  // the tick at 700.
  delayed.Delay = 0.2f;
  delayed.Start();
  EXPECT_EQ(s.clock.NextDue(), 500);
  off.SetEnabled(true);
  EXPECT_EQ(s.clock.NextDue(), 50);
}

}  // namespace
}  // namespace numabe::scene::test
