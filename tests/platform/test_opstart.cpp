// What a program finds at its start: every variable of the environment it was started with, and
// its own name. The kernel keeps both as the program was started (/proc/self), outside anything
// the program or the libraries it loads do at their start.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> nul_gescheiden(const char* pad) {
  std::ifstream in(pad, std::ios::binary);
  const std::string alles((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> delen;
  for (size_t begin = 0; begin < alles.size();) {
    const size_t eind = alles.find('\0', begin);
    delen.push_back(alles.substr(begin, eind - begin));
    if (eind == std::string::npos) break;
    begin = eind + 1;
  }
  return delen;
}

}  // namespace

TEST(Opstart, TheProgramSeesTheEnvironmentAndTheNameItWasStartedWith) {
  const auto omgeving = nul_gescheiden("/proc/self/environ");
  ASSERT_FALSE(omgeving.empty());
  for (const auto& v : omgeving) {
    const size_t is = v.find('=');
    if (is == std::string::npos || is == 0) continue;
    const std::string naam = v.substr(0, is);
    const char* waarde = std::getenv(naam.c_str());
    ASSERT_NE(waarde, nullptr) << naam;
    EXPECT_EQ(waarde, v.substr(is + 1)) << naam;
  }
  const auto opdracht = nul_gescheiden("/proc/self/cmdline");
  ASSERT_FALSE(opdracht.empty());
  const std::string& naam = opdracht.front();
  EXPECT_STREQ(program_invocation_name, naam.c_str());
  EXPECT_STREQ(program_invocation_short_name, naam.substr(naam.rfind('/') + 1).c_str());
}
