/*
 * Keeps a mutex-guarded list of callbacks and runs them in order on request.
 */
#include "platform/herstel.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {
struct Register {
  std::mutex slot;
  std::vector<std::function<void()>> herstellers;
};
Register& reg() {
  static Register r;
  return r;
}
}  // namespace

bool herstel_aanmelden(std::function<void()> herstel) {
  std::lock_guard lock(reg().slot);
  reg().herstellers.push_back(std::move(herstel));
  return true;
}

void alles_herstellen() {
  std::vector<std::function<void()>> kopie;
  {
    std::lock_guard lock(reg().slot);
    // The callbacks run from a copy, outside the lock, so one may call herstel_aanmelden without
    // deadlock.
    kopie = reg().herstellers;
  }
  for (auto& h : kopie) h();
}

}  // namespace platform
