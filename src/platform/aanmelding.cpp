#include "platform/aanmelding.h"

#include "platform/herstel.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

std::function<std::string()>& bron() {
  static std::function<std::string()> b;
  static const bool herstel = platform::herstel_aanmelden([] { b = nullptr; });
  (void)herstel;
  return b;
}

}  // namespace

std::string accountnaam() {
  if (bron()) return bron()();
  const uid_t uid = geteuid();
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* gevonden = nullptr;
  if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &gevonden) == 0 && gevonden && gevonden->pw_name)
    return gevonden->pw_name;
  // An account without a name in the user database is known by its number.
  return std::to_string(uid);
}

void accountnaam_instellen(std::function<std::string()> b) { bron() = std::move(b); }

}  // namespace platform
