/*
 * Passes when the version string holds exactly two dots, as "1.2.3" does.
 */
#include "kelvraversion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Version, IsMajorMinorPatch) {
  const char* v = kelvra::Version();
  int dots = 0;
  for (const char* p = v; *p; ++p) dots += *p == '.';
  EXPECT_EQ(dots, 2) << v;
}
