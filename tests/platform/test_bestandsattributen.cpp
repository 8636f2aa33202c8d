/*
 * Checks on real files that the read-only mark is nothing but the absence of write bits, and that
 * the compressed state can be answered by an injected function. Both tests touch process-wide
 * state, the creation mask and that function, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/testsupport.h"
#include "platform/bestandsattributen.h"

using namespace platform;

namespace {

TEST(Bestandsattributen, ReadOnlyMarkIsTheWriteBits) {
  testsupport::Omgeving omgeving;
  const std::string pad = omgeving.pad("a.RIB");
  testsupport::schrijf_bestand(pad, "x");
  ASSERT_TRUE(bestandsmodus_instellen(pad, 0664));
  EXPECT_FALSE(alleen_lezen(pad));
  ASSERT_TRUE(alleen_lezen_maken(pad));
  // 0664 without its write bits 0222 leaves 0444.
  EXPECT_EQ(*bestandsmodus(pad), 0444u);
  EXPECT_TRUE(alleen_lezen(pad));
  ASSERT_TRUE(schrijfbaar_maken(pad));
  EXPECT_FALSE(alleen_lezen(pad));

  // Lifting gives the write bits a new file would get under the creation mask.
  const mode_t oud = ::umask(022);
  EXPECT_EQ(modus_zonder_markering(0444), 0644u);
  // Mask 022 leaves only the owner's write bit, so 0400 gains 0200.
  EXPECT_EQ(modus_zonder_markering(0400), 0600u);
  ::umask(002);
  EXPECT_EQ(modus_zonder_markering(0444), 0666u & ~0002u);
  ::umask(0777);
  EXPECT_EQ(modus_zonder_markering(0444), 0644u);  // the owner always may write again
  ::umask(oud);

  EXPECT_FALSE(bestandsmodus(pad + "x"));
  EXPECT_FALSE(alleen_lezen_maken(pad + "x"));
}

TEST(Bestandsattributen, CompressedComesFromTheInodeOrAnInjectedProvider) {
  testsupport::Omgeving omgeving;
  const std::string pad = omgeving.pad("a.RIB");
  testsupport::schrijf_bestand(pad, "x");
  EXPECT_FALSE(gecomprimeerd(pad));  // a plain file
  EXPECT_FALSE(gecomprimeerd(pad + "x"));
  gecomprimeerd_instellen([&](const std::string& p) { return p == pad; });
  EXPECT_TRUE(gecomprimeerd(pad));
  // The injected function refers to the local pad, so it must be gone before the test returns.
  gecomprimeerd_instellen(nullptr);
  EXPECT_FALSE(gecomprimeerd(pad));
}

}  // namespace
