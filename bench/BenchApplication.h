// The one Qt application of the benchmark program, shared by every benchmark that paints.
#pragma once
#include <QApplication>
#include <memory>

namespace numabe::bench {

// Made on first use, offscreen unless the environment asks for a platform. A widgets application,
// since the window benchmarks show the real game window; Qt allows one per process.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "numabe_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
}

}  // namespace numabe::bench
