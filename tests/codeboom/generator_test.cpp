// The committed code-tree files are exactly what the master table generates, and they keep
// every rule the readers rely on.
#include <gtest/gtest.h>

#include "codeboom.h"
#include "codetabel_data.h"

namespace {

const std::string kMaster = std::string(KV_SOURCE_DIR) + "/devtools/codeboom/master";

TEST(CodeboomGenerator, CommittedFilesAreTheGeneratedOnes) {
  auto gegenereerd = codeboom::genereer(kMaster);
  for (const auto& b : codeboom::bestanden()) ASSERT_TRUE(gegenereerd.count(b.naam)) << b.naam;
  for (const auto& [naam, inhoud] : gegenereerd) {
    const std::string vastgelegd = codeboom_test::lees_bytes(std::string(KV_DATA_DIR) + "/" + naam);
    EXPECT_TRUE(vastgelegd == inhoud) << naam << " differs from the master; run codeboom genereer";
  }
}

TEST(CodeboomGenerator, CommittedFilesKeepEveryRule) {
  for (const auto& f : codeboom::controleer_map(KV_DATA_DIR)) ADD_FAILURE() << codeboom::beschrijf(f);
}

TEST(CodeboomGenerator, TextsBecomeWindows1252) {
  EXPECT_EQ(codeboom::utf8_naar_cp1252("Nœud déplacé €"), "N\x9C" "ud d\xE9plac\xE9 \x80");
  EXPECT_THROW(codeboom::utf8_naar_cp1252("\xE2\x86\x92"), std::runtime_error);  // an arrow
}

}  // namespace
