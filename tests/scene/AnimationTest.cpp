// Animations on the virtual clock: property values at exact times, delays, restarts, stops and finish events.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Scene.h"

namespace numabe::scene::test {
namespace {

// Get and Set map a FloatProperty to the control's accessors, so a single table can drive X, Y and
// opacity through the same test body.
float Get(const Control& c, FloatProperty p) {
  switch (p) {
    case FloatProperty::X: return c.X();
    case FloatProperty::Y: return c.Y();
    case FloatProperty::Opacity: return c.Opacity();
  }
  return 0;
}

void Set(Control& c, FloatProperty p, float v) {
  switch (p) {
    case FloatProperty::X: c.SetX(v); break;
    case FloatProperty::Y: c.SetY(v); break;
    case FloatProperty::Opacity: c.SetOpacity(v); break;
  }
}

// Probes in a list have to be in ascending time order, because the test moves a single clock
// forward from one to the next.
struct FloatProbe {
  int64_t ms;  // absolute virtual time
  float value;
};

struct FloatCase {
  const char* name;
  FloatProperty property;
  float initial;  // where the program left the property before Start
  float startValue, stopValue;
  float delay, duration;  // seconds
  bool startFromCurrent;
  int64_t finishAt;  // the one and only finish event
  std::vector<FloatProbe> probes;
};

// Values are start + (stop - start) * (t - delay) / duration. In the delayed case, 800 ms is 500
// ms into the flight, so X is 10 + 100 * 0.5 = 60. The start value 999 is far off the path, so
// using it by mistake would show at once.
const FloatCase kFloatCases[] = {
    {"linear in x", FloatProperty::X, 7, 10, 110, 0, 1.0f, false, 1000,
     {{0, 10}, {250, 35}, {500, 60}, {999, 109.9f}, {1000, 110}, {1500, 110}}},
    {"backwards in y past zero", FloatProperty::Y, 7, 100, -50, 0, 0.5f, false, 500,
     {{0, 100}, {250, 25}, {499, -49.7f}, {500, -50}}},
    {"opacity fade-in", FloatProperty::Opacity, 1, 0, 1, 0, 4.0f, false, 4000,
     {{0, 0}, {1000, 0.25f}, {3999, 0.99975f}, {4000, 1}}},
    {"delay leaves the property alone, then moves", FloatProperty::X, 7, 10, 110, 0.3f, 1.0f, false, 1300,
     {{0, 7}, {299, 7}, {300, 10}, {800, 60}, {1299, 109.9f}, {1300, 110}}},
    {"start from current ignores the start value", FloatProperty::X, 40, 999, 140, 0, 1.0f, true, 1000,
     {{0, 40}, {500, 90}, {1000, 140}}},
    {"start from current with a delay", FloatProperty::X, 40, 999, 140, 1.5f, 1.0f, true, 2500,
     {{0, 40}, {1499, 40}, {1500, 40}, {2000, 90}, {2499, 139.9f}, {2500, 140}}},
    {"zero duration finishes at start", FloatProperty::X, 7, 10, 110, 0, 0, false, 0, {{0, 110}, {100, 110}}},
};

TEST(FloatAnimation, MovesItsPropertyAtExactTimesAndFinishesOnceAtDelayPlusDuration) {
  for (const FloatCase& fc : kFloatCases) {
    // The same expectations hold for each frame size: position and finish time depend on the
    // virtual time, not on how the clock was stepped to it.
    for (int64_t frame : kFrameSizes) {
      SCOPED_TRACE(std::string(fc.name) + ", frames of " + std::to_string(frame) + " ms");
      Scene scene(778, 580);
      auto& rect = scene.Make<Rectangle>(scene.Root(), "Rect");
      Set(rect, fc.property, fc.initial);
      auto& ani = scene.MakeAnimation<FloatAnimation>(rect, "Ani", fc.property);
      ani.StartValue = fc.startValue;
      ani.StopValue = fc.stopValue;
      ani.Delay = fc.delay;
      ani.Duration = fc.duration;
      ani.StartFromCurrent = fc.startFromCurrent;
      EventLog log(scene.TheClock());
      ani.OnFinish = [&log](Animation& a) { log.Add(a.Name()); };

      ani.Start();
      for (const FloatProbe& p : fc.probes) {
        AdvanceTo(scene.TheClock(), p.ms, frame);
        EXPECT_FLOAT_EQ(Get(rect, fc.property), p.value) << "at " << p.ms << " ms";
        std::vector<Event> finishes;
        // The event must carry the finish time itself, not the time of the probe that finds it. A
        // probe at 1500 ms still expects the stamp 1000.
        if (p.ms >= fc.finishAt) finishes.push_back({"Ani", fc.finishAt});
        EXPECT_EQ(log.events, finishes) << "at " << p.ms << " ms";
        // Running ends exactly at the finish time, not after it. With zero delay and duration that
        // is time 0, so the animation is already over at the first probe.
        EXPECT_EQ(ani.Running(), p.ms < fc.finishAt) << "at " << p.ms << " ms";
      }
    }
  }
}

// X from 10 to 110 in one second over a control the program left at 7.
struct Flight {
  // Members are initialised in declaration order, and the others are built from the scene or its
  // clock, so the scene has to stay first.
  Scene scene{778, 580};
  Clock& clock = scene.TheClock();
  Rectangle& rect = scene.Make<Rectangle>(scene.Root(), "Rect");
  FloatAnimation& ani = scene.MakeAnimation<FloatAnimation>(rect, "Ani", FloatProperty::X);
  EventLog log{clock};

  Flight() {
    rect.SetX(7);
    ani.StartValue = 10;
    ani.StopValue = 110;
    ani.Duration = 1.0f;
    // The handler captures this, so a Flight must stay at the address where it was constructed.
    ani.OnFinish = [this](Animation& a) { log.Add(a.Name()); };
  }
};

// Gives each TEST_F a fresh Flight whose members can be used by name. The stop test builds a plain
// Flight for each case instead.
class FloatAnimationFlight : public ::testing::Test, public Flight {};

TEST_F(FloatAnimationFlight, StartWhileRunningRestartsFromTheBeginningWithoutAFinishEvent) {
  ani.Start();
  clock.Advance(600);
  EXPECT_FLOAT_EQ(rect.X(), 70);

  ani.Start();
  // The restart takes effect inside Start: X is back at 10 before the clock moves.
  EXPECT_FLOAT_EQ(rect.X(), 10);
  // This reaches 1000 ms, when the first run would have ended. The second run is only 400 ms in,
  // so X is 10 + 40 = 50.
  clock.Advance(400);
  EXPECT_FLOAT_EQ(rect.X(), 50);
  EXPECT_TRUE(log.events.empty()) << "the first run's end passed without an event";
  clock.Advance(599);
  EXPECT_TRUE(log.events.empty());
  clock.Advance(1);
  // The finish is counted from the restart: 600 + 1000 = 1600 ms.
  EXPECT_EQ(log.events, (std::vector<Event>{{"Ani", 1600}}));
  EXPECT_FLOAT_EQ(rect.X(), 110);
}

TEST_F(FloatAnimationFlight, StartFromCurrentFliesFromWhereverTheControlIsAtEachStart) {
  ani.StartFromCurrent = true;
  rect.SetX(40);
  ani.Start();
  clock.Advance(500);
  // Halfway from 40 to 110 is 75; StartValue, still 10 from the constructor, plays no part.
  EXPECT_FLOAT_EQ(rect.X(), 75);

  // Restarted mid-flight: the new flight begins where the control is now, not where the first began.
  ani.Start();
  EXPECT_FLOAT_EQ(rect.X(), 75);
  clock.Advance(500);
  // The second flight covers the remaining 35 in a full second, so after half of it X is 75 + 17.5
  // = 92.5.
  EXPECT_FLOAT_EQ(rect.X(), 92.5f);
  clock.Advance(500);
  EXPECT_FLOAT_EQ(rect.X(), 110);
  EXPECT_EQ(log.events, (std::vector<Event>{{"Ani", 1500}}));

  // The program puts the control somewhere else; the next flight starts there.
  rect.SetX(-30);
  ani.Start();
  EXPECT_FLOAT_EQ(rect.X(), -30);
  clock.Advance(250);
  // A quarter of the way from -30 to 110: -30 + 140 * 0.25 = 5.
  EXPECT_FLOAT_EQ(rect.X(), 5);
}

TEST_F(FloatAnimationFlight, LoopingAnimationRepeatsAndNeverFinishesByItself) {
  ani.Loop = true;
  ani.Start();
  // Position depends on the time modulo the one-second duration: 10250 ms is 250 ms into a round,
  // giving 35. At an exact multiple the new round has begun, so 1000 ms shows 10 rather than 110.
  const std::vector<FloatProbe> probes = {{0, 10}, {999, 109.9f}, {1000, 10}, {1250, 35}, {10250, 35}, {60000, 10}};
  for (const FloatProbe& p : probes) {
    AdvanceTo(clock, p.ms, 16);
    EXPECT_FLOAT_EQ(rect.X(), p.value) << "at " << p.ms << " ms";
  }
  EXPECT_TRUE(ani.Running());
  EXPECT_TRUE(log.events.empty());
}

struct StopCase {
  const char* name;
  bool loop;
  float delay;
  bool started;  // Start at time 0
  int64_t stopAt;
  bool programMovesFirst;  // the program puts the control at -3 just before Stop
  float xAfterStop;
  std::vector<Event> finishes;  // everything raised up to 5 s after the stop
};

// Stopping during the delay still jumps to 110, though the flight has not begun. The two cases
// that expect nothing differ in where the control stays: at 7, where Flight put it, or at -3,
// where the program moved it after the finish at 1000 ms.
const StopCase kStopCases[] = {
    {"running mid-flight: stop value at once, finish now", false, 0, true, 400, false, 110, {{"Ani", 400}}},
    {"waiting out its delay: stop value at once, finish now", false, 0.5f, true, 200, false, 110, {{"Ani", 200}}},
    {"looping: stop value at once, finish now", true, 0, true, 2600, false, 110, {{"Ani", 2600}}},
    {"never started: nothing", false, 0, false, 400, false, 7, {}},
    {"already finished: nothing", false, 0, true, 1500, true, -3, {{"Ani", 1000}}},
};

TEST(AnimationStop, SetsTheStopValueAndRaisesFinishOnlyWhenRunning) {
  for (const StopCase& sc : kStopCases) {
    SCOPED_TRACE(sc.name);
    Flight f;
    f.ani.Loop = sc.loop;
    f.ani.Delay = sc.delay;
    if (sc.started) f.ani.Start();
    f.clock.Advance(sc.stopAt);
    if (sc.programMovesFirst) f.rect.SetX(-3);

    f.ani.Stop();
    EXPECT_FLOAT_EQ(f.rect.X(), sc.xAfterStop);
    EXPECT_FALSE(f.ani.Running());
    // Five seconds go well past the time each run would have ended, so a finish event or movement
    // left pending by Stop would show up here.
    f.clock.Advance(5000);
    EXPECT_FLOAT_EQ(f.rect.X(), sc.xAfterStop) << "nothing moves the control after the stop";
    EXPECT_EQ(f.log.events, sc.finishes);
  }
}

struct ColorProbe {
  int64_t ms;
  Argb color;
};

struct ColorCase {
  const char* name;
  ControlKind target;  // Text, Label or Rectangle
  Argb start, stop;
  bool loop;
  std::vector<ColorProbe> probes;  // one-second animation; Stop follows the last probe
};

// Each channel, alpha included, is interpolated on its own and rounded to the nearest integer.
// Halfway from 0x45 to 0xF8 is 158.5, giving 0x9F. Colours change in 50 ms steps, so 999 ms still
// shows the colour of 950 ms: alpha 255 * 0.95 = 242.25, which is 0xF2.
const ColorCase kColorCases[] = {
    {"kana flash on a text, looping", ControlKind::Text, 0xFFFF4500, 0xFFFFF8DC, true,
     {{0, 0xFFFF4500}, {500, 0xFFFF9F6E}, {1000, 0xFFFF4500}, {1500, 0xFFFF9F6E}}},
    {"warning flash on a label, looping", ControlKind::Label, 0xFFF0FFFF, 0xFFFF0000, true,
     {{0, 0xFFF0FFFF}, {250, 0xFFF4BFBF}, {2250, 0xFFF4BFBF}}},
    {"rectangle fill, alpha included", ControlKind::Rectangle, 0x00000000, 0xFF204080, false,
     {{0, 0x00000000}, {250, 0x40081020}, {999, 0xF21E3D7A}, {1000, 0xFF204080}}},
    {"rectangle fill, every channel falling", ControlKind::Rectangle, 0xFFFFFFFF, 0x80000000, false,
     {{500, 0xC0808080}, {1000, 0x80000000}}},
    // Between steps the colour of the last step holds: 520 ms shows the colour of 500 ms.
    {"a fade holds each step", ControlKind::Text, 0xFFFF4500, 0xFFFFF8DC, true,
     {{20, 0xFFFF4500}, {49, 0xFFFF4500}, {50, 0xFFFF4E0B}, {520, 0xFFFF9F6E}, {1049, 0xFFFF4500}}},
};

TEST(ColorAnimation, InterpolatesEachChannelOfTextColourOrFillAndStopsOnTheStopColour) {
  for (const ColorCase& cc : kColorCases) {
    SCOPED_TRACE(cc.name);
    Scene scene(778, 580);
    Control* target = nullptr;
    if (cc.target == ControlKind::Rectangle) {
      target = &scene.Make<Rectangle>(scene.Root(), "Target");
    } else {
      // Text and Label are both made as the Text class and differ only in the kind passed here.
      target = &scene.Make<Text>(scene.Root(), "Target", cc.target);
    }
    // The cast tells the two target classes apart. The static_cast is valid because a target that
    // is not a Text was made as a Rectangle above.
    auto color = [target] {
      if (auto* text = dynamic_cast<Text*>(target)) return text->Color();
      return static_cast<Rectangle*>(target)->FillColor();
    };
    auto& ani = scene.MakeAnimation<ColorAnimation>(*target, "Flash");
    ani.StartValue = cc.start;
    ani.StopValue = cc.stop;
    ani.Duration = 1.0f;
    ani.Loop = cc.loop;

    ani.Start();
    for (const ColorProbe& p : cc.probes) {
      AdvanceTo(scene.TheClock(), p.ms, 16);
      EXPECT_EQ(color(), p.color) << std::hex << "at " << std::dec << p.ms << " ms";
    }
    // A looping flash is still running here and has to jump to the stop colour; a single run has
    // already ended on it, and Stop must leave it there.
    ani.Stop();
    EXPECT_EQ(color(), cc.stop);
  }
}

TEST(BitmapListAnimation, StepsTheFrameIndexThroughTheStripAndLoops) {
  Scene scene(778, 580);
  auto& snail = scene.Make<Rectangle>(scene.Root(), "Snail");
  // Eight frames over two seconds last 250 ms each, and the index is the number of whole frames
  // elapsed in the current round. At 4875 ms the round is 875 ms old, so the index is 3; at 2000
  // ms it wraps from 7 to 0.
  snail.SetFrameCount(8);
  auto& ani = scene.MakeAnimation<BitmapListAnimation>(snail, "Crawl");
  ani.Duration = 2.0f;
  ani.Loop = true;
  ani.Start();

  const std::vector<std::pair<int64_t, int>> frames = {{0, 0},    {249, 0},  {250, 1},  {1000, 4},
                                                       {1999, 7}, {2000, 0}, {2250, 1}, {4875, 3}};
  for (const auto& [ms, frame] : frames) {
    AdvanceTo(scene.TheClock(), ms, 16);
    EXPECT_EQ(snail.FrameIndex(), frame) << "at " << ms << " ms";
  }
  EXPECT_TRUE(ani.Running());
}

}  // namespace
}  // namespace numabe::scene::test
