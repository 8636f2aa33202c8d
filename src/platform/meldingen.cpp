#include "platform/meldingen.h"

#include "platform/herstel.h"

#include <mutex>

namespace platform {

namespace {

struct Bron {
  std::mutex slot;
  std::function<std::string(int)> opzoeken;
};

Bron& bron() {
  static Bron b;
  static const bool herstel = herstel_aanmelden([] {
    std::lock_guard vast(b.slot);
    b.opzoeken = nullptr;
  });
  (void)herstel;
  return b;
}

}  // namespace

void schermmeldingen_instellen(std::function<std::string(int nummer)> opzoeken) {
  auto& b = bron();
  std::lock_guard vast(b.slot);
  b.opzoeken = std::move(opzoeken);
}

std::string schermmelding(int nummer, std::string_view nederlands) {
  auto& b = bron();
  std::function<std::string(int)> opzoeken;
  {
    std::lock_guard vast(b.slot);
    opzoeken = b.opzoeken;
  }
  std::string tekst = opzoeken ? opzoeken(nummer) : std::string();
  return tekst.empty() ? std::string(nederlands) : tekst;
}

}  // namespace platform
