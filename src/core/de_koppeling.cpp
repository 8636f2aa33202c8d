#include "core/de_koppeling.h"

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/poort.h"
#include "platform/uitvoerder.h"
#include "platform/schrijffout.h"

#include <QTime>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Module1 {
namespace {

using platform::Waarde;

std::string komma_naar_punt(std::string t) {
  std::replace(t.begin(), t.end(), ',', '.');
  return t;
}

// The data unit's failure value, compared as a number ("-999.0" is it, "abc" is not).
bool is_faalwaarde(const std::string& t) { return !t.empty() && getal_lezen(t) == -999; }

// The reads of one call: again at once after an empty answer and after the failure value, each at
// most once more. The repeated reads go to the main counter.
Waarde lees_herhaald(de_stuurprogramma& de, bool tweede_teller) {
  int leeg = 0, mislukt = 0;
  Waarde w = tweede_teller ? de.afstand2() : de.afstand();
  for (;;) {
    const std::string t = bijsnijden(w.tekst());
    if (t.empty()) {
      if (++leeg < 2) {
        w = de.afstand();
        continue;
      }
    } else if (is_faalwaarde(t)) {
      if (++mislukt < 2) {
        w = de.afstand();
        continue;
      }
    }
    return w;
  }
}

// The crew said No to switching the failing unit off; reset by the program's reset.
bool& uitzetten_afgewezen() {
  static bool nee = false;
  static const bool herstel = platform::herstel_aanmelden([] { nee = false; });
  (void)herstel;
  return nee;
}

// The crew said No to switching off a unit that did not take a write; reset by a write the unit
// takes (not by a read: a unit whose counter reads well may still take no text) and by the
// program's reset.
bool& schrijven_uitzetten_afgewezen() {
  static bool nee = false;
  static const bool herstel = platform::herstel_aanmelden([] { nee = false; });
  (void)herstel;
  return nee;
}

de_stuurprogramma& data_unit() {
  auto& de = apparaten().objde;
  if (!de) throw platform::Apparaatfout("Object variable or With block variable not set: objde");
  return *de;
}

std::string rechts_uitgelijnd(const std::string& t, std::size_t breedte) {
  if (t.size() >= breedte) return t.substr(t.size() - breedte);
  return std::string(breedte - t.size(), ' ') + t;
}

// The six measured values of the customer's own unit onto the overlay, at their layout places.
void metingen_schrijven(de_stuurprogramma& de, const std::string& afstand) {
  for (const auto& post : metingen_voor_afstand()) {
    if (!post.getoond()) continue;
    std::string tekst;
    switch (post.item) {
      case 0: {
        std::string a = bijsnijden(afstand);
        a.resize(7, ' ');
        tekst = a + " m  ";
        break;
      }
      case 1: tekst = hellingtekst("I:", bijsnijden(de.helling_instant().tekst())); break;
      case 2: tekst = kanteltekst("T:", de.cam_tilt().tekst()); break;
      case 3: tekst = kanteltekst("P:", de.cam_pan().tekst()); break;
      case 4: tekst = hellingtekst("R:", de.helling_dwars().tekst()); break;
      case 5: tekst = rechts_uitgelijnd(QTime::currentTime().toString("HH:mm:ss").toStdString(), 10); break;
      default: continue;
    }
    Waarde x(post.kolom), y(post.rij), t(tekst);
    de.zettekst_x_y(x, y, t);
  }
}

// The port and the device of a failed open, for the operator.
std::string poort_beschrijving(int nummer, const std::string& apparaat) {
  return "COM" + std::to_string(nummer) + " (" + platform::poortpad(nummer) + schermmelding(872) + apparaat;
}

std::string data_unit_naam() {
  const int t = state().de_type;
  const std::string klasse = data_unit_klasse(t);
  return schermmelding(809) + schermmelding(814) + std::to_string(t) + (klasse.empty() ? "" : " (" + klasse.substr(0, klasse.find('.')) + ")");
}

}  // namespace

bool is_getaltekst(const std::string& tekst) {
  const std::string t = bijsnijden(komma_naar_punt(tekst));
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool cijfer = false, punt = false;
  for (; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (std::isdigit(c)) cijfer = true;
    else if (c == '.' && !punt) punt = true;
    else return false;
  }
  return cijfer;
}

std::string afstandtekst_normaal(const std::string& tekst) {
  const std::string t = komma_naar_punt(tekst);
  const auto delen = splitsen(t, '.');
  if (delen.size() == 1) return t + ".00";
  return delen[0] + "." + (delen[1] + "00").substr(0, 2);
}

void afstandtekst_omzetten(Waarde& afstand) { afstand = Waarde(getal_lezen(afstandtekst_normaal(afstand.tekst()))); }

double pulsen_naar_afstand(double telling, int pulsen_meter) {
  if (pulsen_meter == 0) throw platform::Apparaatfout("Division by zero");
  return std::floor(telling * 100.0 / pulsen_meter) / 100.0;
}

std::string hellingtekst(const std::string& voor, const std::string& waarde) {
  const std::string v = komma_naar_punt(waarde);
  const auto punt = v.find('.');
  const int p = punt == std::string::npos ? static_cast<int>(v.size()) + 1 : static_cast<int>(punt) + 1;
  return voor + std::string(static_cast<std::size_t>(std::max(0, 6 - p)), ' ') + v + " \xB0    ";
}

std::string kanteltekst(const std::string& voor, const std::string& waarde) {
  std::string t = rechts_uitgelijnd(waarde, 5);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return voor + t + "   ";
}

std::string afstandlabel(double afstand, double correctie) {
  return "Ltot:" + afstand_op_scherm(afstand + correctie) + " /L:" + afstand_op_scherm(afstand);
}

std::string afstand_handmatig(const std::string& standaard) {
  for (;;) {
    const std::string antwoord = platform::InputBox(schermmelding(864), schermmelding(865), standaard);
    if (antwoord.empty() || is_getaltekst(antwoord)) return antwoord;
  }
}

namespace {
unsigned long& zettingen() {
  static unsigned long n = 0;
  return n;
}
}  // namespace

void afstand_gezet() { ++zettingen(); }

unsigned long afstandszettingen() { return zettingen(); }

bool lees_afstand_uit_de(Waarde& afstand, bool met_de_hand) {
  // the reads, the overlay and the questions after them use the unit as one call: nothing the
  // crew clicks in their waits replaces it before the call returned
  const platform::Apparaatgebruik gebruik;
  auto& s = state();
  Waarde vorige = afstand;
  bool gegeven = true;
  auto vragen = [&](const std::string& standaard) {
    if (!met_de_hand) {
      afstand = vorige;
      return;
    }
    const std::string antwoord = afstand_handmatig(standaard);
    gegeven = !bijsnijden(antwoord).empty();
    afstand = Waarde(antwoord);
  };
  if (!s.de_poort_open) {
    if (!haken().terugrijden_loopt() && !s.examenmodus) vragen(vorige.tekst());
  } else {
    std::string fout;
    bool gelezen = false;  // a read of the main counter, for the measurement overlay
    try {
      // A command of the crew that changed the distance while this read waited (F9, a preset, a
      // reset: handled in the wait) makes its reading one of the distance before it: dropped, and
      // the unit read again. A crew that keeps changing it keeps what its last command left.
      for (int keer = 0;; ++keer) {
        const auto zettingen_voor = afstandszettingen();
        Waarde w = afstand;
        gelezen = false;
        switch (s.alt_teller_type) {
          case 0:
            w = lees_herhaald(data_unit(), false);
            gelezen = true;
            // this unit counts no distance: its 0 is no reading, the operator gives it
            if (s.de_type == kDeZonderAfstand) w = Waarde(std::string());
            break;
          case 1: {
            auto& teller = apparaten().alt_teller;
            if (!teller) throw platform::Apparaatfout("Object variable or With block variable not set: alt_teller");
            Waarde telling;
            teller->teller_lezen(telling);
            w = Waarde(pulsen_naar_afstand(telling.getal(), s.pulsen_meter));
            break;
          }
          case 2:
            if (s.de_type == 9) w = lees_herhaald(data_unit(), true);
            else platform::MsgBox(schermmelding(866) + std::to_string(s.de_type));
            break;
          default: break;
        }
        if (zettingen_voor == afstandszettingen()) {
          afstand = w;
          break;
        }
        // what the command left is the distance a failed read keeps
        vorige = afstand;
        if (keer == 2) {
          gelezen = false;
          break;
        }
      }
      // An answer that is no number is no distance: the operator gives it.
      const std::string t = bijsnijden(afstand.tekst());
      if (!t.empty() && !is_faalwaarde(t) && !is_getaltekst(t))
        throw platform::Apparaatfout(schermmelding(867) + t);
    } catch (const platform::Wachten_beeindigd&) {
      // the program ends: no box, no question, no distance
      return false;
    } catch (const std::exception& e) {
      platform::MsgBox(schermmelding(868) + e.what());
      afstand = Waarde(-999);
      gelezen = false;
    }

    bool niet_genomen = false;  // the unit did not take the overlay's write
    if (gelezen && s.de_type == 12) {
      try {
        metingen_schrijven(data_unit(), afstand.tekst());
        schrijven_uitzetten_afgewezen() = false;
      } catch (const platform::Schrijffout& e) {
        fout = e.what();
        niet_genomen = true;
      } catch (const std::exception& e) {
        fout = e.what();
      }
    }
    if (!fout.empty()) schrijffout_tonen(schermmelding(868), fout, niet_genomen, met_de_hand);

    const std::string t = bijsnijden(afstand.tekst());
    bool& nee = uitzetten_afgewezen();
    if (is_faalwaarde(t)) {
      // The crew is asked once per failure: a timer's read does not ask again after No, nor over
      // another box; a read the crew starts asks again.
      if (met_de_hand || (!nee && platform::open_vakken() == 0)) nee = !datamenging_uitzetten();
      vragen("-999");
    } else if (t.empty()) {
      // a unit that keeps silent gives no distance of 0: the operator gives it
      vragen(vorige.tekst());
    } else {
      nee = false;
    }
  }
  afstandtekst_omzetten(afstand);
  haken().Label7_zetten(afstandlabel(afstand.getal(), s.afstand_correctie));
  return gegeven;
}

bool naar_de_schrijven(const std::string& label, const std::function<void()>& schrijven, bool met_de_hand) {
  // nothing the crew clicks during the write's waits replaces the unit it uses
  const platform::Apparaatgebruik gebruik;
  try {
    schrijven();
    schrijven_uitzetten_afgewezen() = false;
    return true;
  } catch (const platform::Wachten_beeindigd&) {
    // the program ends: the write is not done, and nothing is shown
  } catch (const platform::Schrijffout& e) {
    schrijffout_tonen(label, e.what(), true, met_de_hand);
  } catch (const std::exception& e) {
    schrijffout_tonen(label, e.what(), false, met_de_hand);
  }
  return false;
}

void schrijffout_tonen(const std::string& label, const std::string& fout, bool niet_genomen, bool met_de_hand) {
  if (!niet_genomen) {
    platform::MsgBox(label + fout);
    return;
  }
  // as after a failed read: a timer's write asks once per failure
  bool& nee = schrijven_uitzetten_afgewezen();
  if (!met_de_hand && (nee || platform::open_vakken() > 0)) return;
  platform::MsgBox(label + fout);
  nee = !datamenging_uitzetten();
}

bool datamenging_uitzetten() {
  auto& s = state();
  // No is the default: a Return meant for the entry keeps a working unit on
  if (platform::MsgBox(schermmelding(869), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
    return false;
  platform::MsgBox(schermmelding(870));
  if (auto de = apparaten().objde)
    apparaat_aanroepen("openclose: ", [&] {
      bool dicht = false;
      de->OpenClose(dicht);
    });
  s.de_poort_open = false;
  return true;
}

bool de_poort_openen() {
  auto& s = state();
  auto& a = apparaten();
  s.de_poort_open = true;
  try {
    de_stuurprogramma& de = data_unit();
    if (s.de_type != 11 && s.de_type != 13) {
      for (int i = 0; i < 2; ++i) {
        bool dicht = false;
        de.OpenClose(dicht);
      }
    }
    bool open = true;
    de.OpenClose(open);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("openclose: ") + e.what() + " (" + poort_beschrijving(s.de_poort, data_unit_naam()) + ")");
    s.de_poort_open = false;
    return false;
  }
  // The units of types 11 and 13 have no serial port of ours: the call's success counts.
  if (a.de_poortobject && !a.de_poortobject->PortOpen()) {
    platform::MsgBox("openclose: " + poort_beschrijving(s.de_poort, data_unit_naam()) + schermmelding(871));
    s.de_poort_open = false;
    return false;
  }
  return true;
}

void videopoort_uitzetten() {
  if (platform::MsgBox(schermmelding(40), platform::vbYesNo) != platform::vbYes) return;
  platform::MsgBox(schermmelding(41));
  state().video_poort_open = false;
}

void videopoort_openen() {
  auto& s = state();
  auto& a = apparaten();
  const std::string kop = schermmelding(873);
  s.video_poort_open = true;
  try {
    if (!a.objvid) throw platform::Apparaatfout("Object variable or With block variable not set: objvid");
    bool dicht = false;
    a.objvid->OpenClose(dicht);
    a.objvid->meldingen();
    bool open = true;
    a.objvid->OpenClose(open);
    a.objvid->meldingen();
  } catch (const std::exception& e) {
    platform::MsgBox(kop + e.what());
    videopoort_uitzetten();
    return;
  }
  if (a.video_poortobject && !a.video_poortobject->PortOpen()) {
    platform::MsgBox(kop + " " +
                     poort_beschrijving(s.video_poort, schermmelding(874) + std::to_string(s.video_type)));
    videopoort_uitzetten();
  }
}

}  // namespace Module1
