/*
 * Holds the marks of a twelve-clock dial, turns clicks and typed digits into one clock, a
 * clockwise arc or the whole circumference, and computes where the dial's parts go. Typed clocks
 * and stored clock fields both pass through the click step, so an arc is filled in one place only.
 * Confirming settles whether the circumference counts as chosen and enables the Klaar buttons; the
 * value returned tells the caller where the focus goes next.
 */
#include "observation/klokkiezer.h"

#include <cmath>

#include "core/records.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "core/meldingen.h"

namespace Module1 {

namespace {

// The number of a clock field, 0 when it holds no whole number from 1 to 12.
int kloknummer(const std::string& veld) {
  const std::string t = bijsnijden(veld);
  // At most two characters, so "5" and "05" both give 5.
  if (t.empty() || t.size() > 2) return 0;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

bool begint_klok(const std::string& s, const char* kop) { return s.rfind(kop, 0) == 0; }

}  // namespace

int Klokkiezer::aantal_rood() const {
  int n = 0;
  for (bool r : rood) n += r ? 1 : 0;
  return n;
}

// The count of marks before the click decides: none starts a mark, one completes an arc or takes
// itself off, more than one clears the dial, the clicked label included.
void Klokkiezer::Label2_Click(int index) {
  if (index < 0 || index > 11) return;
  box_rood = false;
  const int n = aantal_rood();
  // With one mark set, p is its index; it must be read before the toggle below adds the clicked
  // label.
  int p = 0;
  for (int i = 0; i < 12; ++i)
    if (rood[static_cast<size_t>(i)]) p = i;
  auto& label = rood[static_cast<size_t>(index)];
  label = !label;
  if (n == 0 && label) {
    klok1_index = index;
    return;
  }
  if (n > 1) {
    rood.fill(false);
    klaar_aan = false;
    return;
  }
  if (n != 1) return;
  klok1_index = p;
  klok2_index = index;
  // The arc runs past clock 12: a mark at index 10 and a click on index 1 mark 10, 11, 0 and 1,
  // clocks 11 to 2.
  if (p > index) {
    for (int i = p; i <= 11; ++i) rood[static_cast<size_t>(i)] = true;
    for (int i = 0; i <= index; ++i) rood[static_cast<size_t>(i)] = true;
  } else if (p < index) {
    for (int i = p; i <= index; ++i) rood[static_cast<size_t>(i)] = true;
  }
  if (aantal_rood() == 0) klaar_aan = false;
}

void Klokkiezer::Label2_DblClick() {
  platform::Beep();
  if (aantal_rood() == 0) klaar_aan = false;
}

void Klokkiezer::leegmaken() {
  rood.fill(false);
  box_rood = false;
}

void Klokkiezer::klokstanden_zetten(const std::string& klok1, const std::string& klok2) {
  leegmaken();
  if (klok1 == "12" && klok2 == "12") {
    box_rood = true;
    return;
  }
  const int k1 = kloknummer(klok1);
  const int k2 = kloknummer(klok2);
  if (k1) Label2_Click(k1 - 1);
  // The same clock twice is that one clock: a second click would take the mark off again.
  if (k2 && k2 != k1) Label2_Click(k2 - 1);
}

Klokkiezer::Vervolg Klokkiezer::bevestigen(const std::string& waarnemingscode) {
  if (box_rood) {
    klok_rondom = true;
  } else {
    klok_rondom = false;
    if (aantal_rood() == 0) {
      // "No" is the default button, and it leaves the marks and the Klaar buttons as they were.
      if (platform::MsgBox(Module1::schermmelding(564), platform::vbYesNo + platform::vbDefaultButton2) != platform::vbYes)
        return Vervolg::niets;
      klok_rondom = true;
      box_rood = true;
    }
  }
  klaar_aan = true;
  return begint_klok(waarnemingscode, "BDD") && !begint_klok(waarnemingscode, "BDD1") ? Vervolg::klaar_foto_focus
                                                                             : Vervolg::klaar_focus;
}

Klokkiezer::Vervolg Klokkiezer::Command2_KeyPress(int k, const std::string& waarnemingscode) {
  if (k == 27) {
    klok_rondom = false;
    leegmaken();
    records().waar_klok1 = "";
    records().waar_klok2 = "";
    return Vervolg::boom_focus;
  }
  if (k == 32) {
    klok_rondom = false;
    return Vervolg::opnieuw;
  }
  if (k >= '0' && k <= '9') {
    klok_rondom = false;
    box_rood = false;
    // A 0 or 1 may start a two-digit clock and waits; 2 to 9 standing alone is complete at once.
    // "5" becomes "05" and clicks index 4, "1" then "2" clicks index 11, and "1" then "5" is
    // dropped as 15.
    if (k <= '1') {
      klok_cijfers += static_cast<char>(k);
    } else if (klok_cijfers.empty()) {
      klok_cijfers = std::string("0") + static_cast<char>(k);
    } else if (klok_cijfers.size() == 1) {
      klok_cijfers += static_cast<char>(k);
    }
    if (klok_cijfers.size() == 2) {
      const int nummer = (klok_cijfers[0] - '0') * 10 + (klok_cijfers[1] - '0');
      if (nummer >= 1 && nummer <= 12) Label2_Click(nummer - 1);
      klok_cijfers.clear();
    }
    return Vervolg::ok_focus;
  }
  if (k == 13) return bevestigen(waarnemingscode);
  if ((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z')) return Vervolg::letter;
  return Vervolg::ok_focus;
}

std::map<std::string, Rechthoek> klok_opmaken(const Rechthoek& box) {
  std::map<std::string, Rechthoek> uit;
  const double W = box.wijdte;
  const double w = W / 6.5, h = w;
  Rechthoek ok;
  ok.wijdte = 3 * w;
  ok.hoogte = 2 * w;
  // Radius for the labels' top-left corners, so the ring just fits: width 6500 gives labels of
  // 1000 and r 2750, and clock 3 ends at about 6500.
  const double r = (W - w) / 2;
  ok.boven = r - ok.hoogte / 2 + h / 2;
  ok.links = r - ok.wijdte / 4;
  uit["Command2"] = ok;
  const double stap = 6.28 / 12;
  for (int i = 0; i < 12; ++i) {
    const double a = stap * (i + 1);
    uit["Label2_" + std::to_string(i)] = {r * std::sin(a) + r, r - r * std::cos(a), w, h};
  }
  // The two buttons meet under the middle of the box.
  Rechthoek klaar{box.links + W / 2 - ok.wijdte, box.boven + box.hoogte, ok.wijdte, ok.hoogte};
  uit["Command1_0"] = klaar;
  klaar.links += klaar.wijdte;
  uit["Command1_1"] = klaar;
  return uit;
}

}  // namespace Module1
