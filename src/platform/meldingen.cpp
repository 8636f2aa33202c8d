/*
 * Keeps two replaceable lookups, one for message texts and one for caption rows, behind a single
 * mutex. An install call swaps the stored function; a query copies it under the lock, calls the
 * copy and falls back to the caller's own text or an empty list. The other functions pick a
 * caption from rows already fetched or put values into a text.
 */
#include "platform/meldingen.h"

#include "platform/herstel.h"

#include <mutex>

namespace platform {

namespace {

struct Bron {
  std::mutex slot;
  std::function<std::string(int)> opzoeken;
  std::function<std::vector<Schermkaptie>(const std::string&)> kapties;
};

Bron& meldingbron() {
  static Bron b;
  // Runs once, at the first use of the lookups; b is static, so the lambda reaches it without a
  // capture.
  static const bool herstel = herstel_aanmelden([] {
    std::lock_guard vast(b.slot);
    b.opzoeken = nullptr;
    b.kapties = nullptr;
  });
  (void)herstel;
  return b;
}

}  // namespace

void schermmeldingen_instellen(std::function<std::string(int nummer)> opzoeken) {
  auto& b = meldingbron();
  std::lock_guard vast(b.slot);
  b.opzoeken = std::move(opzoeken);
}

std::string schermmelding(int nummer, std::string_view nederlands) {
  auto& b = meldingbron();
  std::function<std::string(int)> opzoeken;
  {
    std::lock_guard vast(b.slot);
    // The copy runs with the lock released, so a lookup that calls back into these functions does
    // not deadlock, and replacing it meanwhile leaves this call's function alive.
    opzoeken = b.opzoeken;
  }
  std::string tekst = opzoeken ? opzoeken(nummer) : std::string();
  return tekst.empty() ? std::string(nederlands) : tekst;
}

void schermkapties_instellen(std::function<std::vector<Schermkaptie>(const std::string& sectie)> opzoeken) {
  auto& b = meldingbron();
  std::lock_guard vast(b.slot);
  b.kapties = std::move(opzoeken);
}

std::vector<Schermkaptie> schermkapties(const std::string& sectie) {
  auto& b = meldingbron();
  std::function<std::vector<Schermkaptie>(const std::string&)> opzoeken;
  {
    std::lock_guard vast(b.slot);
    opzoeken = b.kapties;
  }
  return opzoeken ? opzoeken(sectie) : std::vector<Schermkaptie>();
}

std::string schermkaptie(const std::vector<Schermkaptie>& rijen, std::string_view naam, std::string_view nederlands) {
  // A matching row with an empty text is passed over, so a later duplicate can still supply the
  // caption.
  for (const auto& k : rijen)
    if (k.naam == naam && k.index == "999" && !k.tekst.empty()) return k.tekst;
  return std::string(nederlands);
}

std::string invullen(std::string_view tekst, std::initializer_list<std::string_view> waarden) {
  std::string uit;
  uit.reserve(tekst.size());
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '%' && i + 1 < tekst.size() && tekst[i + 1] >= '1' && tekst[i + 1] <= '9') {
      // "%2" gives n = 1, the second value. With two values "%3" gives n = 2 and is copied
      // unchanged; "%10" is mark 1 followed by a plain 0.
      const size_t n = static_cast<size_t>(tekst[i + 1] - '1');
      if (n < waarden.size()) {
        uit.append(*(waarden.begin() + n));
        ++i;
        continue;
      }
    }
    uit.push_back(c);
  }
  return uit;
}

std::string schermmelding(int nummer, std::string_view nederlands, std::initializer_list<std::string_view> waarden) {
  return invullen(schermmelding(nummer, nederlands), waarden);
}

}  // namespace platform
