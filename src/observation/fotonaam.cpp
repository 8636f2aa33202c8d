/*
 * Names photos under five numbering schemes and checks names and overlay layouts. fotonaam_bepalen
 * takes the next number from the shared state, has fotonaam_maken build a candidate and tries
 * again until the name is free, by raising the number or, in scheme 4, by waiting. The accepted
 * name and number then go back into the shared state, and the number is written out through
 * haken().
 */
#include "observation/fotonaam.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

namespace Module1 {

namespace {
constexpr size_t kFotoLijst = 10001;

// The width is a minimum: 7 in width 3 gives "007", but 1234 stays "1234". That is why
// fotonaam_maken first takes n % 1000.
std::string cijfers(int n, int breedte) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", breedte, n);
  return b;
}
}  // namespace

Fotodiensten fotodiensten() {
  Fotodiensten d;
  d.nu = [] {
    const QDateTime t = QDateTime::currentDateTime();
    return Tijdstip{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
  };
  d.bestaat = [](const std::string& naam) {
    return platform::bestand_bestaat(platform::bestaand_pad(state().fotomap, naam));
  };
  d.wachten = [] { QThread::msleep(20); };
  return d;
}

// For n 1007 on 5 March 2024, scheme 1 gives "40305007" and scheme 2 with bus "12" gives
// "030500712".
std::string fotonaam_maken(int soort, int n, const std::string& bus, const Tijdstip& t) {
  const std::string nnn = cijfers(n % 1000, 3);
  const std::string y = std::to_string(t.jaar % 10), mm = cijfers(t.maand, 2), dd = cijfers(t.dag, 2);
  switch (soort) {
    case 0: return (n < 0 ? "" : " ") + std::to_string(n);
    case 1: return y + mm + dd + nnn;
    case 2: return mm + dd + nnn + bijsnijden(bus);
    case 3: {
      const int b = std::atoi(bijsnijden(bus).c_str());
      // 65 is "A", so bus 0 gives "A" and bus 2 gives "C". Text without a leading number counts as
      // 0.
      return std::string(1, static_cast<char>(65 + b)) + y + mm + dd + nnn;
    }
    case 4:
      return cijfers(t.jaar, 4) + mm + dd + "_" + cijfers(t.uur, 2) + cijfers(t.minuut, 2) + cijfers(t.seconde, 2);
    default: return {};
  }
}

bool fotonaam_bepalen(std::string& naam, const Fotodiensten& d) {
  auto& s = state();
  naam.clear();
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(schermmelding(kCdDvdMelding), platform::vbOKOnly);
    return false;
  }
  auto& lijst = s.foto_lijst;
  // Names are compared without surrounding blanks, so the leading space of scheme 0 makes no
  // difference. The search ends at the first empty entry.
  auto genomen = [&](const std::string& kandidaat) {
    const std::string k = bijsnijden(kandidaat);
    for (const auto& e : lijst) {
      if (bijsnijden(e).empty()) break;
      if (bijsnijden(e) == k) return true;
    }
    // A full list holds no new name: the folder then says whether the name is in use.
    return lijst.size() >= kFotoLijst && d.bestaat(k + ".jpg");
  };
  // The name of this naming follows the scheme it began under, also when scheme 3 runs out.
  const int soort = s.fotonummering_soort;
  int n = s.foto_laatste_nummer + 1;
  for (;;) {
    // Three digits run out at 999. For n 1000 the state is set to go on under scheme 1, while this
    // name is still built with soort 3 and number 1.
    if (soort == 3 && n > 999) {
      platform::MsgBox(schermmelding(59), platform::vbOKOnly);
      haken().fotonummering_zetten(1);
      n = 1;
      s.foto_laatste_nummer = 1;
    }
    std::string kandidaat = fotonaam_maken(soort, n, s.bus_nummer, d.nu());
    if (soort == 4) {
      // The name holds no number: a name of this second waits for the next one.
      const Tijdstip begin = d.nu();
      while (genomen(kandidaat)) {
        d.wachten();
        const Tijdstip t = d.nu();
        if (t.seconde != begin.seconde || t.minuut != begin.minuut || t.uur != begin.uur)
          kandidaat = fotonaam_maken(4, n, s.bus_nummer, t);
      }
    } else if (genomen(kandidaat)) {
      ++n;
      continue;
    }
    naam = kandidaat;
    break;
  }
  // The list keeps its first empty entry as its end.
  auto leeg = std::find_if(lijst.begin(), lijst.end(), [](const std::string& e) { return bijsnijden(e).empty(); });
  if (leeg != lijst.end()) *leeg = naam;
  else if (lijst.size() < kFotoLijst) lijst.push_back(naam);
  s.foto_laatste_nummer = n;
  // Writes the scheme from the state, not soort, so that a switch made in the loop is what the
  // next photo finds.
  haken().fotonummering_schrijven(s.fotonummering_soort, n);
  return true;
}

bool fotonaam_veilig(const std::string& naam) {
  const std::string n = bijsnijden(naam);
  return !n.empty() && n.find_first_of("/\\:") == std::string::npos && n.find("..") == std::string::npos;
}

// At least 64 items are needed, so item 62 counts only when another separator follows it. Text
// that is no number gives 0, not 1.
int fotonummer_op_overlay(const std::string& layout) {
  const auto items = splitsen(layout, '|');
  if (items.size() < 64) return 1;
  const auto velden = splitsen(items[62], '\t');
  if (velden.size() < 4) return 1;
  return std::atoi(bijsnijden(velden[3]).c_str());
}

}  // namespace Module1
