// A stop from outside reaches the event loop through a pipe, not through polling.
#include "qt/StopSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>

#include "QtTestSupport.h"

namespace numabe::qt {
namespace {

TEST(StopSignals, SigtermAndSigintRunTheStopFromTheEventLoopAndTheOldHandlersComeBack) {
  struct sigaction before {};
  ::sigaction(SIGTERM, nullptr, &before);
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    int stops = 0;
    {
      StopSignals stop([&] { ++stops; });
      ASSERT_TRUE(stop.Active());
      ::raise(signal);
      ::raise(signal);  // twice in a row asks for one stop
      EXPECT_EQ(stops, 0);  // nothing runs inside the signal handler
      EXPECT_TRUE(testing::WaitFor([&] { return stops > 0; }));
      QCoreApplication::processEvents();
      EXPECT_EQ(stops, 1);
    }
  }
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(StopSignals, AStopClosesTheWindowWithNoTimerRunning) {
  QWidget window;
  window.show();
  StopSignals stop([&] { window.close(); });
  // Nothing wakes the program at rest for it: no timer of its own.
  EXPECT_TRUE(stop.findChildren<QTimer*>().isEmpty());
  ::raise(SIGTERM);
  EXPECT_TRUE(testing::WaitFor([&] { return !window.isVisible(); }));
}

TEST(StopSignals, OnlyOneAtATime) {
  StopSignals first([] {});
  StopSignals second([] {});
  EXPECT_TRUE(first.Active());
  EXPECT_FALSE(second.Active());
}

}  // namespace
}  // namespace numabe::qt
