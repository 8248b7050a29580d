// libzip loaded on first use: a complete table from the installed library, none from a missing one
// or from a library that lacks its functions.
#include "qt/ZipLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace numabe::qt {
namespace {

TEST(ZipLibrary, TheInstalledLibraryGivesEveryFunctionAndAnyOtherGivesNone) {
  struct Case {
    const char* what;
    std::string library;
    bool loaded;
  };
  const Case cases[] = {
      {"the installed library", kZipLibrary, true},
      {"no such library", "libnumabe-no-such-zip.so.4", false},
      {"a library without libzip's functions", "libz.so.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ZipFunctions& zip = LoadZip(c.library);
    EXPECT_EQ(zip.IsLoaded(), c.loaded) << zip.failure;
    EXPECT_EQ(&LoadZip(c.library), &zip) << "loaded once";
    if (c.loaded) {
      EXPECT_NE(zip.zip_open_from_source, nullptr);
      EXPECT_NE(zip.zip_stat_init, nullptr);
    } else {
      EXPECT_FALSE(zip.failure.empty());
      EXPECT_EQ(zip.zip_close, nullptr) << "a table that misses anything keeps none of it";
    }
  }
  EXPECT_NO_THROW(Zip());
}

}  // namespace
}  // namespace numabe::qt
