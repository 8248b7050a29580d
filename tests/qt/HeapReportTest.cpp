// The allocator report bench/memory_soak.sh reads: printed only when asked, in the form it parses.
#include "qt/HeapReport.h"

#include <gtest/gtest.h>

#include <QObject>
#include <cstdlib>
#include <regex>
#include <string>

namespace numabe::qt {
namespace {

std::string ReportWith(const char* value) {
  if (value) {
    setenv("NUMABE_REPORT_HEAP", value, 1);
  } else {
    unsetenv("NUMABE_REPORT_HEAP");
  }
  QObject owner;
  testing::internal::CaptureStderr();
  ReportHeap(owner);
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("NUMABE_REPORT_HEAP");
  return printed;
}

TEST(HeapReport, AskedForItPrintsInUseBeforeHeldInMebibytesAtOnce) {
  const std::string printed = ReportWith("1");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(printed, m, std::regex(R"(^heap: ([0-9]+\.[0-9]{3}) MiB in use, ([0-9]+\.[0-9]{3}) MiB held )")))
      << printed;
  // What the objects hold is part of what the allocator holds for them.
  EXPECT_GT(std::stod(m[1].str()), 0.0);
  EXPECT_LE(std::stod(m[1].str()), std::stod(m[2].str()));
}

TEST(HeapReport, NotAskedForOrAskedOtherwisePrintsNothing) {
  for (const char* value : {static_cast<const char*>(nullptr), "0", "yes", ""}) {
    EXPECT_EQ(ReportWith(value), "") << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace numabe::qt
