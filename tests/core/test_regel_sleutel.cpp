/*
 * Checks that a line key, built from path, position and line text at fixed offsets, can be taken
 * apart again.
 */
#include <gtest/gtest.h>

#include "core/regel_sleutel.h"

using namespace Module1;

TEST(LineKey, RoundTripAndFixedOffsets) {
  const std::string regel = "*WAAR|  12.5";
  const std::string k = regel_sleutel("/data/Straat.RIB", 1234, regel);
  ASSERT_EQ(k.size(), 265 + regel.size());
  EXPECT_EQ(k.substr(255 - 16, 16), "/data/Straat.RIB");
  EXPECT_EQ(k.substr(255, 10), "      1234");
  EXPECT_EQ(k.substr(265, 5), "*WAAR");
  // The reader cuts by offset and not at bars, so a suffix added later simply stays in rest.
  const auto d = regel_sleutel_lezen(k + "|17");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->pad, "/data/Straat.RIB");
  EXPECT_EQ(d->positie, 1234);
  EXPECT_EQ(d->rest, regel + "|17");

  const std::string lang(300, 'a');
  EXPECT_EQ(regel_sleutel(lang, 1).substr(0, 255), std::string(255, 'a'));  // keeps the last 255
  EXPECT_FALSE(regel_sleutel_lezen("/data/Straat.RIB"));                   // the file node: a bare path
}
