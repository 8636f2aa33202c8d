/*
 * Finishes an observation: checks what was entered, fills the record, composes the observation
 * line and writes it over the selected row. klaar runs these steps in order, and the functions
 * before it are its separate checks and conversions. They share the screen state s, where
 * corrected values and the control to focus are left, and the records from which the line is
 * built. A failed check returns gestopt before the line is written, and index 1 returns foto
 * without storing anything.
 */
#include "observation/klaar.h"

#include <cmath>

#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/getal_invoer.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "observation/codeboom.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

namespace Module1 {

namespace {
bool begint_klaar(const std::string& code, const char* met) { return code.rfind(met, 0) == 0; }
}  // namespace

// Turns the clock picker into two field texts. The indexes count from 0, so two red hours at index
// 2 and 8 give "3" and "9"; one red hour leaves the second text empty, and the full circle gives
// "12" twice.
std::pair<std::string, std::string> klokvelden(bool picker_zichtbaar, const Klokkiezer& k) {
  if (!picker_zichtbaar) return {"", ""};
  if (k.klok_rondom) return {"12", "12"};
  const int n = k.aantal_rood();
  if (!k.klokken_actief || n == 0) return {"", ""};
  const std::string eerste = std::to_string(k.klok1_index + 1);
  if (n == 1) return {eerste, ""};
  return {eerste, std::to_string(k.klok2_index + 1)};
}

// Compares beginnings, so a longer code such as "DAFAB" counts as well.
bool twee_klokken_verplicht(const std::string& code) {
  static const char* const codes[] = {"DAMB", "DAMC", "DAFA", "DAFB", "DAFC", "DAFD", "DAFE", "DAFF"};
  for (const char* c : codes)
    if (begint_klaar(code, c)) return true;
  return false;
}

// Only codes beginning with AEC or AEF are checked, and both need a first value other than 0. For
// AEC the second value depends on kar1: "A" has it emptied, "C" wants two thirds of the first, and
// anything else wants it not to be 0.
Hoeveelheden hoeveelheden_controleren(const std::string& code, const std::string& kar1, const std::string& meet1,
                                      const std::string& meet2) {
  Hoeveelheden h;
  const bool aec = begint_klaar(code, "AEC");
  if (!aec && !begint_klaar(code, "AEF")) return h;
  const double q1 = waarde_van(meet1), q2 = waarde_van(meet2);
  if (q1 == 0) return {false, Focus::text1_4, false};
  if (!aec) return h;
  // Under "C" a first value of 500 gives 333.333: 333.33 passes within the margin of 0.01 and 333
  // is refused. The extra 1e-9 absorbs floating-point rounding at the edge.
  const std::string k = bijsnijden(kar1);
  if (k == "A") {
    h.meet2_legen = true;
  } else if (k == "C") {
    // Two thirds of the first value, as the derived value shows it to two decimals.
    if (std::fabs(q1 / 3 * 2 - q2) > 0.01 + 1e-9) return {false, Focus::text1_5, true};
  } else if (q2 == 0) {
    return {false, Focus::text1_5, false};
  }
  return h;
}

// Changes a comma into a point only when the text is otherwise a plain number: "12,5" becomes
// "12.5", while "1,2,3", "1.234,5" and "3,a" come back unchanged.
std::string decimale_punt(const std::string& tekst) {
  const std::string t = bijsnijden(tekst);
  const size_t komma = t.find(',');
  if (komma == std::string::npos || t.find(',', komma + 1) != std::string::npos || t.find('.') != std::string::npos)
    return tekst;
  const size_t begin = t[0] == '-' || t[0] == '+' ? 1 : 0;
  for (size_t i = begin; i < t.size(); ++i)
    if (i != komma && (t[i] < '0' || t[i] > '9')) return tekst;
  // The change is made in the untrimmed text, so blanks around the number stay.
  std::string uit = tekst;
  uit[uit.find(',')] = '.';
  return uit;
}

// A number field takes the form getal_veldtekst gives. Where that gives nothing, or the field is
// no number, just the comma is handled.
std::string meetwaarde_veldtekst(const std::string& code, int n, const std::string& tekst) {
  if (meetwaarde_is_getal(code, n))
    if (const auto getal = getal_veldtekst(tekst)) return *getal;
  return decimale_punt(tekst);
}

namespace {

// The width of measured value n's field in the observation line.
size_t meetwaarde_breedte(int n) {
  // 0 means that the layout has no such field; getallen_controleren then leaves out the width
  // check.
  const std::string_view naam = n == 0 ? "waar_kwan1" : "waar_kwan2";
  for (const Veld& v : waar_layout().velden)
    if (v.label == naam) return static_cast<size_t>(v.breedte);
  return 0;
}

}  // namespace

// For BAJA a second value of 5 is dropped and 6 stays; other codes keep theirs.
bool baja_kwan2_vervalt(const std::string& code, const std::string& kwan2) {
  return begint_klaar(code, "BAJA") && waarde_van(kwan2) < 6;
}

// Overwrites with spaces instead of removing, so the later columns keep their place. A line
// shorter than these columns is blanked as far as it goes.
std::string zonder_afstand(std::string regel) {
  auto blank = [&](size_t van, size_t tot) {  // 1-based, inclusive
    for (size_t i = van; i <= tot && i <= regel.size(); ++i) regel[i - 1] = ' ';
  };
  blank(7, 12);
  blank(16, 16);
  blank(18, 19);
  return regel;
}

// The first row with this key decides: a 1 in its field 5 puts "99" in the record, and any other
// value returns false without looking further.
bool meelopers_bepalen(const std::string& knoopsleutel) {
  const auto& b = codeboom();
  for (int r = 0; r <= b.codeboom_laatste && r < kCodeboomRijen; ++r) {
    const auto& rij = b.codeboom_knopen[static_cast<size_t>(r)];
    if (rij[1] != knoopsleutel) continue;
    if (knoopgetal(rij[5], 0) != 1) return false;
    records().waar_doorlopend_nummer = "99";
    return true;
  }
  return false;
}

// Checks the distance first, then both measured values. An empty distance passes only in a file
// whose alg_waarden[4] is "C". The first failure is reported, puts the focus on its field and ends
// the check.
bool getallen_controleren(const Klaarinvoer& invoer, const std::string& code, Waardatascherm& s) {
  const bool zonder_afstand_bestand = bijsnijden(records().alg_waarden[4]) == "C";
  const std::string& afstand = invoer.data[0];
  if (!is_getaltekst(afstand) && !(zonder_afstand_bestand && bijsnijden(afstand).empty())) {
    geen_getal_melden(invoer.namen[0], afstand);
    s.focus = Focus::text1_0;
    return false;
  }
  for (int n = 0; n < 2; ++n) {
    const auto i = static_cast<size_t>(n);
    const Focus focus = n == 0 ? Focus::text1_4 : Focus::text1_5;
    // what does not fit its field is refused, never cut to the field's width
    const size_t breedte = meetwaarde_breedte(n);
    // Measured on the converted text, because that is what klaar stores. The message shows what
    // was typed.
    if (breedte > 0 && bijsnijden(meetwaarde_veldtekst(code, n, s.meet[i])).size() > breedte) {
      std::string naam = bijsnijden(invoer.namen[i + 1]);
      while (!naam.empty() && (naam.back() == ':' || naam.back() == ' ')) naam.pop_back();
      platform::MsgBox(naam + ": \"" + bijsnijden(s.meet[i]) + "\" " + schermmelding(kMeldingTeLang) + " " + std::to_string(breedte) + ".",
                       platform::vbOKOnly | platform::vbExclamation);
      s.focus = focus;
      return false;
    }
    if (!meetwaarde_is_getal(code, n) || getal_of_leeg(s.meet[i])) continue;
    geen_getal_melden(invoer.namen[i + 1], s.meet[i]);
    s.focus = focus;
    return false;
  }
  return true;
}

namespace {

// The live picture of the photo card back on after the entry; a card that does not answer says so.
void preview_terug() {
  // A missing card object and an exception from Preview end in the same message, so a failing card
  // does not undo an entry already stored.
  auto& foto = apparaten().objfoto;
  bool gelukt = false;
  if (foto) {
    try {
      bool aan = true;
      foto->Preview(aan);
      gelukt = true;
    } catch (...) {
      gelukt = false;
    }
  }
  if (!gelukt) platform::MsgBox(schermmelding(401), platform::vbOKOnly);
}

}  // namespace

Klaaruitkomst klaar(const Klaarinvoer& invoer, Codewandeling& wandeling, Waardatascherm& s, const Klokkiezer& klok,
                    platform::Boom* boom) {
  auto& st = state();
  auto& rec = records();
  const std::string& code = st.waarnemingscode;
  const Focus knop = invoer.index == 1 ? Focus::klaar_foto : Focus::klaar;

  int ok = 1;
  wandeling.z1_controle(ok);
  if (ok == 0) return Klaaruitkomst::gestopt;
  const bool nbn = st.inspectiesysteem == 1;
  // Inspection system 1 has the measured values checked for each code. Other systems do so just
  // for BCA and DCG, and only while the setting is "0", which is also its default.
  if (nbn || ((begint_klaar(code, "BCA") || begint_klaar(code, "DCG")) &&
              platform::GetSetting("Kartodeel_EN", "frm_inspectie", "waarneming_inlaten_meten", "0") == "0")) {
    wandeling.meetwaarden_controleren(ok);
    if (ok == 0) return Klaaruitkomst::gestopt;
  }
  if (begint_klaar(code, "D") && rec.waar_putonderdeel.getrimd().empty()) {
    platform::MsgBox(schermmelding(182), platform::vbOKOnly);
    s.focus = knop;
    return Klaaruitkomst::gestopt;
  }
  // Before a photo is named: a number field that holds no number keeps the window open.
  if (!getallen_controleren(invoer, code, s)) return Klaaruitkomst::gestopt;
  // the measured values as their fields store them, read by the code they were checked for
  for (int n = 0; n < 2; ++n) s.meet[static_cast<size_t>(n)] = meetwaarde_veldtekst(code, n, s.meet[static_cast<size_t>(n)]);
  if (invoer.index == 1) {
    if (kijkfunctie())
      platform::MsgBox(schermmelding(562),
                       platform::vbOKOnly);
    return Klaaruitkomst::foto;
  }

  if (!boom) return Klaaruitkomst::gestopt;
  boom->SetSelected(st.geselecteerde_rij);
  platform::Knoop* knoop = boom->ExtractNode(st.geselecteerde_rij);
  if (!knoop) {
    platform::MsgBox(schermmelding(198), platform::vbOKOnly);
    return Klaaruitkomst::gestopt;
  }
  knoopsleutel_ontleden(s.geselecteerd);
  std::array<std::string, 2> meet{decimale_punt(s.meet[0]), decimale_punt(s.meet[1])};

  const Hoeveelheden h = hoeveelheden_controleren(code, rec.waar_kar1.str(), meet[0], meet[1]);
  // Emptied before h.verder is tested, so the screen state shows the emptied value even when the
  // check refuses.
  if (h.meet2_legen) meet[1].clear();
  s.meet[0] = meet[0];
  s.meet[1] = meet[1];
  if (!h.verder) {
    s.focus = h.focus;
    return Klaaruitkomst::gestopt;
  }

  const auto [klok1, klok2] = klokvelden(s.picker, klok);
  // Tested before the record's clock fields are set, so a refusal leaves them as they were. The
  // full circle needs no test, since it fills both fields.
  if (s.picker && !klok.klok_rondom && nbn && twee_klokken_verplicht(code) && klok2.empty()) {
    platform::MsgBox(schermmelding(563) + code.substr(0, 4), platform::vbOKOnly);
    return Klaaruitkomst::gestopt;
  }
  rec.waar_klok1 = klok1;
  rec.waar_klok2 = klok2;

  rec.waar_afstand = decimale_punt(invoer.data[0]);
  rec.waar_foto = invoer.data[1];
  rec.waar_digitale_video = invoer.data[2];
  rec.waar_videotijd = invoer.data[3];
  rec.waar_kwan1 = meet[0];
  rec.waar_kwan2 = meet[1];
  if (baja_kwan2_vervalt(code, rec.waar_kwan2.str())) rec.waar_kwan2 = "";
  rec.waar_opmerking = bijsnijden(s.opmerking);
  rec.waar_aan_de_voeg = s.positie == 1 ? "A" : "";

  haken().toestandsklasse_bepalen();

  std::string regel;
  waarregel_samenstellen(regel);
  if (rec.alg_waarden[4] == "C") regel = zonder_afstand(regel);
  // In the viewer function a stored line may carry the repair mark.
  if (kijkfunctie() && platform::MsgBox(schermmelding(298), platform::vbYesNo) == platform::vbYes) regel[0] = '%';

  // The node takes the line only once the file holds it.
  const SchrijfUitkomst u = knoop_regel_herschrijven(knoop->Cells(1000), regel);
  // On failure the tree node still holds the old line, as the file does, though the record already
  // has the new values.
  if (!u.gelukt()) {
    s.focus = knop;
    return Klaaruitkomst::gestopt;
  }
  // What the file reader keeps after the line ("|" and the row's id) stays.
  const std::string oud = knoop->Cells(1000);
  // The observation line starts after 265 characters of the cell. A line of 200 replaces positions
  // 265 to 464, and what follows is kept; this fits only while the new line is as long as the old
  // one.
  knoop->SetCell(1000, oud.substr(0, 265) + regel + (oud.size() > 265 + regel.size() ? oud.substr(265 + regel.size()) : ""));
  knoop->SetText(rec.waar_afstand.str() + ": " + code);

  meelopers_bepalen(s.geselecteerd);
  if (st.fotokaart_aanwezig) preview_terug();

  // The table is emptied and marked as not loaded, so that it does not go on showing the row as it
  // was before this entry.
  haken().waarnemingentabel_legen();
  st.waarnemingen_geladen = false;
  if (platform::Knoop* ouder = knoop->Parent()) boom->SetSelected(ouder->ItemId());
  return Klaaruitkomst::opgeslagen;
}

}  // namespace Module1
