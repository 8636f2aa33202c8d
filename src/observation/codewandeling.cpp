/*
 * Turns keys and clicks in the code tree into an observation code, then checks the measured values
 * that go with it. A key or click finds a row of the node table and stores its index in
 * waardata().codetabel_rij; later steps read that row again through huidige_rij(), so a search
 * must come before them. The row's columns decide what follows: the code and key (0 and 1), the
 * clock kind (2), completeness (3), the position (6) and the two measured values (9 and 10).
 * Results go into the screen state, the clock picker and the shared records. Under the Belgian
 * system the Q1/Q2 frame can hold the walk before the clocks, and Command6_Click resumes it after
 * the checks.
 */
#include "observation/codewandeling.h"

#include <cmath>
#include <map>

#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/getal_invoer.h"
#include "core/kapties.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sneltoetsen.h"
#include "core/tekst.h"
#include "observation/waardata.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"

namespace Module1 {

namespace {

bool begint(const std::string& s, const char* kop) { return s.rfind(kop, 0) == 0; }

// A function-local static, so that huidige_rij() can hand out a reference that stays valid when
// the index lies outside the table. Its blank cells read as "not complete" and "no measured value"
// through kolom().
const Codeboomrij& leeg() {
  static const Codeboomrij r{};
  return r;
}

}  // namespace

// Blank cells are caught before parsing, and text that is no whole number takes the same way out,
// so a caller can't tell the two apart from the result.
int knoopgetal(const std::string& cel, int anders) {
  int waarde = 0;
  if (bijsnijden_view(cel).empty() || !heel_getal(cel, waarde)) return anders;
  return waarde;
}

// The comma becomes a point before reading, so "3,5" and "3.5" give the same value.
double waarde_van(const std::string& tekst) {
  std::string t = tekst;
  for (auto& c : t)
    if (c == ',') c = '.';
  return getal_lezen(t);
}

// Rounding happens on hundredths: "100" gives 66.666..., times 100 rounds to 6667, and the result
// is 66.67.
std::string aecc_tweede_waarde(const std::string& eerste) {
  const double v = std::round(waarde_van(eerste) / 3 * 2 * 100) / 100;
  return getal_naar_tekst(v);
}

// Works from the unit labels instead of a list of its own, so a new unit in eenheden_zetten
// changes which boxes demand a number. The pair starts empty, which matters because that function
// may leave the second label untouched: BAB sets just "mm" for value 1, so value 2 counts as free
// text. "Ref.leiding" and "Ref. knoop" of DCA are excluded by their first letters.
bool meetwaarde_is_getal(const std::string& code, int n) {
  if (n < 0 || n > 1) return false;
  if (begint(code, "AEC") || (n == 0 && begint(code, "AEF"))) return true;
  std::array<std::string, 2> eenheid;
  eenheden_zetten(code, false, eenheid);
  const std::string& e = eenheid[static_cast<size_t>(n)];
  return !e.empty() && !begint(e, "Ref");
}

bool getal_of_leeg(const std::string& tekst) { return bijsnijden(tekst).empty() || getal_ingetypt(tekst).has_value(); }

void geen_getal_melden(const std::string& veld, const std::string& tekst) {
  // Trailing colons and spaces go in one loop, so a caption such as "Meetwaarde 1 : " also loses
  // both.
  std::string naam = bijsnijden(veld);
  while (!naam.empty() && (naam.back() == ':' || naam.back() == ' ')) naam.pop_back();
  platform::MsgBox(naam + ": \"" + bijsnijden(tekst) + "\" " + schermmelding(kMeldingGeenGetal),
                   platform::vbOKOnly | platform::vbExclamation);
}

// Both containers are emptied first, so a tree built anew leaves no nodes of the former one
// behind. A node with an empty parent is a root and marks nobody as having children.
void Codeboomvorm::vullen(const Codeboomopbouw& boom) {
  ouder.clear();
  met_kinderen.clear();
  for (const auto& k : boom.knopen) {
    ouder[k.sleutel] = k.ouder;
    if (!k.ouder.empty()) met_kinderen.insert(k.ouder);
  }
}

namespace {

// The row the walk found last; past the node table's rows it is an empty row.
const Codeboomrij& huidige_rij() {
  const int r = waardata().codetabel_rij;
  const auto& kn = codeboom();
  if (r < 0 || r >= kCodeboomRijen) return leeg();
  return kn.codeboom_knopen[static_cast<size_t>(r)];
}

// Columns 9 and 10 fall back to -1 because there 0 and -1 differ: q_frame() and frame_openen()
// hide a box at -1 but leave its visibility alone at 0. In the other columns a blank cell simply
// counts as 0.
int kolom(const Codeboomrij& r, size_t c) { return knoopgetal(r[c], c == 9 || c == 10 ? -1 : 0); }

}  // namespace

// Maps a key code to the character that extends the code; a negative result tells the caller to
// stop. Codes 97 to 105 become 'A' to 'I', so 99 walks as 'C', and 96 walks as '1'. Zero passes
// through because it asks for the present code to be shown again.
int Codewandeling::toets_filteren(int k, const std::string& code, bool& esc) {
  esc = false;
  if (k == 0 || (k >= '0' && k <= '9')) return k;
  if (k == 96) return '1';
  if (k >= 97 && k <= 105) return 'A' + (k - 97);
  if (k >= 'A' && k <= 'Z') return k;
  // Enter and Space are ignored while the code is just "B" or "D"; elsewhere they go through for
  // the handlers to finish or restart.
  if (k == 13 || k == 32) return code == "B" || code == "D" ? -1 : k;
  if (k == 27) esc = true;
  return -1;
}

Focus klaar_focus_voor(const std::string& code) {
  return begint(code, "BDD") && !begint(code, "BDD1") ? Focus::klaar_foto : Focus::klaar;
}

Focus Codewandeling::klaar_focus() const { return klaar_focus_voor(state().waarnemingscode); }

// The code label's panel runs when its caption changes, not when the same code is shown again.
void Codewandeling::label4_zetten(const std::string& code) {
  if (s_.label4 == code) return;
  s_.label4 = code;
  if (label4_gewijzigd) label4_gewijzigd();
}

void Codewandeling::sneltoets_spelen(int& keycode) {
  auto& s = state();
  const std::string toets(1, static_cast<char>(keycode));
  for (const auto& slot : sneltoetsen()) {
    if (slot.toets != toets) continue;
    const std::string code = slot.code;
    s.waarnemingscode.clear();
    s_.geselecteerd = kWortelsleutel;
    for (char c : code) {
      // A fresh variable for each character, since the handler takes the key by reference and sets
      // it to 0 when a code is complete. Shift is passed as 0, otherwise the replay would come
      // straight back into this function.
      int k = static_cast<unsigned char>(c);
      TreeView2_KeyUp(k, 0);
    }
    if (gebeurtenissen) gebeurtenissen();
    keycode = 0;
    break;
  }
  if (s_.picker) s_.focus = Focus::ok;
}

void Codewandeling::selecteren(const std::string& sleutel) {
  // A key the tree doesn't know leaves the present selection standing.
  if (vorm_.bestaat(sleutel)) s_.geselecteerd = sleutel;
}

void Codewandeling::inklappen(bool wortel) {
  // Every node of the tree closes; the walk opens the ones on its way again.
  s_.uitgeklapt.clear();
  (void)wortel;
}

// Clears the stored clock positions before handing them to the picker, so that no positions of an
// earlier code remain in either place. With knoppen_uit the finishing button and list2 go off too;
// callers that pass false set klaar_aan themselves afterwards.
void Codewandeling::geen_klokken(bool knoppen_uit) {
  if (knoppen_uit) {
    klok_.klaar_aan = false;
    s_.list2 = false;
  }
  s_.picker = false;
  records().waar_klok1 = "";
  records().waar_klok2 = "";
  klok_.klokstanden_zetten(records().waar_klok1, records().waar_klok2);
  klok_.klokken_actief = false;
}

// One key of the walk: the code grows by it (0 folds the tree back) and its node is looked up. A
// code without a node puts code and selection back as they were; false then.
bool Codewandeling::code_verlengen(int keycode, const std::string& oude_code, const std::string& oude_knoop) {
  // For example, "BA" and the key 'A' look up "BAA"; if no row carries that code, the code is "BA"
  // again and the caller must stop.
  auto& s = state();
  if (keycode == 0) inklappen(false);
  else s.waarnemingscode += static_cast<char>(keycode);
  if (!zoek_code(s.waarnemingscode)) {
    s.waarnemingscode = oude_code;
    s_.geselecteerd = oude_knoop;
    s_.focus = Focus::boom;
    return false;
  }
  rij_tonen();
  return true;
}

// After a step onto a row: a complete node opens the clock picker (kind 1 or 2) or goes to Klaar;
// an intermediate node shows no clocks.
void Codewandeling::klokken_na_stap(const Codeboomrij& r, bool compleet, Focus klaar) {
  if (kolom(r, 3) != 1) return geen_klokken(true);
  // Both kinds open the picker, but kind 1 keeps the finishing button off while kind 2 leaves it
  // on, so an observation of kind 2 can be finished without going through the clocks.
  switch (kolom(r, 2)) {
    case 1:
    case 2:
      s_.picker = true;
      klok_.klokstanden_zetten(records().waar_klok1, records().waar_klok2);
      klok_.klokken_actief = true;
      klok_.klaar_aan = kolom(r, 2) == 2;
      if (kolom(r, 2) == 1) s_.list2 = false;
      // The focus moves just for a step that completed the code; showing an existing code again
      // leaves it on the tree, where rij_tonen() put it.
      if (compleet) s_.focus = Focus::ok;
      selecteren(r[1]);
      return;
    default:
      geen_klokken(false);
      klok_.klaar_aan = true;
      if (compleet) s_.focus = klaar;
  }
}

void Codewandeling::positie_zetten() { s_.positie = kolom(huidige_rij(), 6) == 1 ? 1 : 0; }

void Codewandeling::afbreken() {
  auto& s = state();
  s.waarnemingscode += "q";
  s_.verborgen = true;
  s.waarneming_invoer_bezig = false;
}

void Codewandeling::opnieuw() {
  // The code is emptied before the label changes, because the label's callback runs at once and
  // should find the new state. The Q1/Q2 texts are not touched here; the Belgian callers empty
  // them first.
  state().waarnemingscode.clear();
  inklappen(true);
  label4_zetten("");
  klok_.klaar_aan = false;
  s_.list2 = false;
  s_.picker = false;
  auto& r = records();
  r.waar_klok1 = "";
  r.waar_klok2 = "";
  r.waar_kar3 = "";
  klok_.klokstanden_zetten(r.waar_klok1, r.waar_klok2);
  klok_.klokken_actief = false;
  s_.positie = 0;
  s_.focus = Focus::boom;
}

bool Codewandeling::zoek_code(const std::string& code) {
  const auto& kn = codeboom();
  // A reference to the shared row index, so the search itself moves the current row. After a miss
  // the index stands one past the last filled row.
  auto& rij = waardata().codetabel_rij;
  for (rij = 0; rij <= kn.codeboom_laatste; ++rij)
    if (kn.codeboom_knopen[static_cast<size_t>(rij)][0] == code) return true;
  return false;
}

void Codewandeling::rij_tonen() {
  const auto& r = huidige_rij();
  // The caption must be set before meet_box_updaten(), which under system 0 cuts the presets out
  // of it.
  s_.titel = r[0] + ": " + r[1];
  meet_box_updaten();
  label4_zetten(state().waarnemingscode);
  selecteren(r[1]);
  s_.focus = Focus::boom;
  if (vorm_.met_kinderen.count(r[1])) {
    // Its path stays open: expanding a node shows it inside its open parents.
    for (std::string k = r[1]; !k.empty();) {
      s_.uitgeklapt.insert(k);
      const auto ouder = vorm_.ouder.find(k);
      k = ouder == vorm_.ouder.end() ? std::string() : ouder->second;
    }
  }
}

// Under system 0 the presets are the text after "kwan1" and after "kwan2" in the caption: "kwan1
// 10 kwan2 20" gives " 10 " and " 20", blanks included. Without "kwan2" both boxes are emptied,
// even if "kwan1" is present. Under system 1 the first box takes a pipe value for BCD or BCE and
// is otherwise empty.
void Codewandeling::meet_box_updaten() {
  const std::string& code = state().waarnemingscode;
  if (state().inspectiesysteem == 0) {
    const size_t p2 = s_.titel.find("kwan2");
    if (p2 == std::string::npos) {
      s_.meet = {"", ""};
      return;
    }
    const size_t p1 = s_.titel.find("kwan1");
    const size_t van = p1 == std::string::npos ? 0 : p1 + 5;
    s_.meet[0] = p2 > van ? s_.titel.substr(van, p2 - van) : std::string();
    // BAJA gets no second preset, whatever the caption holds.
    s_.meet[1] = begint(code, "BAJA") ? std::string() : s_.titel.substr(p2 + 5);
  } else if (state().inspectiesysteem == 1) {
    const auto& rw = records().riool_waarden;
    s_.meet = {begint(code, "BCD") ? rw[3] : begint(code, "BCE") ? rw[5] : std::string(), ""};
  }
}

void Codewandeling::TreeView2_KeyUp(int& keycode, int shift) {
  if (state().inspectiesysteem == 0) TreeView2_KeyUp_NL(keycode, shift);
  else if (state().inspectiesysteem == 1) TreeView2_KeyUp_BE(keycode, shift);
}

void Codewandeling::TreeView2_NodeClick(const std::string& sleutel) {
  if (state().inspectiesysteem == 0) TreeView2_NodeClick_NL(sleutel);
  else if (state().inspectiesysteem == 1) TreeView2_NodeClick_NBN(sleutel);
}

// The key is an in/out value: it comes back as the filtered character, or as 0 once a code is
// complete. Early returns for a rejected key leave it as it came.
void Codewandeling::TreeView2_KeyUp_NL(int& keycode, int shift) {
  auto& s = state();
  if (shift == 2) return sneltoets_spelen(keycode);
  bool esc = false;
  const int k = toets_filteren(keycode, s.waarnemingscode, esc);
  if (esc) return afbreken();
  if (k < 0) return;
  keycode = k;
  const std::string oude_code = s.waarnemingscode;
  const std::string oude_knoop = s_.geselecteerd;
  if (keycode == 13) {
    // While an observation is being edited, the first Enter is used up by clearing the flag; the
    // next one finishes the code as usual.
    if (s.waarneming_bewerken) {
      s.waarneming_bewerken = false;
      return;
    }
    positie_zetten();
    const auto& r = huidige_rij();
    if (kolom(r, 3) != 1) return geen_klokken(true);
    // On Enter, kind 1 still requires the picker, whereas kind 2 is treated like a code without
    // clocks and goes straight to Klaar with its positions cleared.
    if (kolom(r, 2) == 1) {
      s_.picker = true;
      klok_.klokken_actief = true;
      klok_.klokstanden_zetten(records().waar_klok1, records().waar_klok2);
      klok_.klaar_aan = false;
      s_.list2 = false;
      s_.focus = Focus::ok;
      return;
    }
    geen_klokken(false);
    klok_.klaar_aan = true;
    s_.focus = Focus::klaar;
    return;
  }
  if (keycode == 32) return opnieuw();
  if (!code_verlengen(keycode, oude_code, oude_knoop)) return;
  const auto& r = huidige_rij();
  // Must be worked out before the key is set to 0, because from then on a completed step looks the
  // same as a request to show the code again, and klokken_na_stap() needs the difference for the
  // focus.
  const bool compleet = keycode != 0 && kolom(r, 3) == 1;
  if (compleet) keycode = 0;
  positie_zetten();
  // A step to an intermediate node ends here, so clocks and buttons keep their state until a code
  // is complete or is shown again.
  if (keycode != 0) return;
  klokken_na_stap(r, compleet, Focus::klaar);
}

void Codewandeling::TreeView2_NodeClick_NL(const std::string& sleutel) {
  const auto& kn = codeboom();
  // Clicks are matched on the node's key in column 1, not on the code. The loop stops at the first
  // match, and an unknown key changes nothing.
  int gevonden = -1;
  for (int i = 0; i <= kn.codeboom_laatste && gevonden < 0; ++i)
    if (kn.codeboom_knopen[static_cast<size_t>(i)][1] == sleutel) gevonden = i;
  if (gevonden < 0) return;
  waardata().codetabel_rij = gevonden;
  const auto& r = huidige_rij();
  s_.titel = r[0] + ": " + r[1];
  meet_box_updaten();
  state().waarnemingscode = r[0];
  label4_zetten(r[0]);
  records().waar_kar3 = "";
  positie_zetten();
  if (kolom(r, 3) != 1) return geen_klokken(true);
  switch (kolom(r, 2)) {
    case 1:
    case 2:
      s_.picker = true;
      klok_.klokken_actief = true;
      klok_.klokstanden_zetten(records().waar_klok1, records().waar_klok2);
      klok_.klaar_aan = kolom(r, 2) == 2;
      if (kolom(r, 2) == 1) s_.list2 = false;
      selecteren(r[1]);
      return;
    case 0:
      geen_klokken(false);
      klok_.klaar_aan = true;
      return;
    default:
      return;
  }
}

// The first three characters choose the units; BAJ and DAJ also look at the fourth. For a code
// without units the key handler blanks both labels, while a click leaves them as they were. A code
// shorter than four characters gives '\0' as the fourth and so matches none of those cases.
void eenheden_zetten(const std::string& c, bool klik, std::array<std::string, 2>& eenheid) {
  const std::string h = c.substr(0, 3);
  const char vierde = c.size() > 3 ? c[3] : '\0';
  auto in = [&](std::initializer_list<const char*> codes) {
    for (const char* x : codes)
      if (h == x) return true;
    return false;
  };
  // With one argument the second label keeps its earlier text, so a caller that needs a certain
  // answer about value 2 must pass in an empty pair.
  auto zet = [&](const char* a, const char* b = nullptr) {
    eenheid[0] = a;
    if (b) eenheid[1] = b;
  };
  const char* kleiner = "\xBA";  // the masculine ordinal indicator, as the labels write degrees
  if (in({"BAA", "BAG", "BBC", "BDD", "BDE", "BBA"})) zet("% H");
  else if (in({"BAB", "BAC", "BAD", "BAE"})) zet("mm");
  else if (in({"BAI", "BAK", "BBB", "BBD", "BBE"})) zet("% A");
  else if (h == "BAJ") {
    if (vierde == 'A' || vierde == 'B') zet("mm");
    else if (vierde == 'C') zet(kleiner);
  } else if (h == "BBH") zet("");
  else if (h == "BCA") zet("H in mm", "B in mm");
  else if (h == "BCC") zet(kleiner);
  else if (h == "BDF") zet("%", "ppm");
  else if (h == "DAA") zet("% B");
  else if (h == "DDE") zet("% H");
  else if (h == "DBA") zet(klik ? "% H" : "% A");
  else if (in({"DAB", "DAC", "DAE", "DAG", "DAK", "DAR", "DBB", "DBC", "DBE"})) zet("mm");
  else if (h == "DAI") zet("% A");
  else if (h == "DAJ") {
    if (vierde == 'A' || vierde == 'B' || vierde == 'C') zet("mm");
  } else if (in({"DAQ", "DBH"})) zet("st.");
  else if (h == "DCA") zet(klik ? "Ref. leiding" : "Ref.leiding", "Ref. knoop");
  else if (h == "DCG") zet("H in mm", "B in mm");
  else if (h == "DCI") zet("B in mm", "H in mm");
  else if (h == "DDF") zet("%", "ppm");
  else if (!klik) zet("", "");
}

std::string eenheid_op_scherm(const std::string& eenheid, int taal) {
  // The captions are read once per language and then kept. The static below registers a single
  // reset action that empties this cache, so the captions are read anew after it runs.
  static std::map<int, std::map<std::string, std::string>> per_taal;
  static const bool herstel = platform::herstel_aanmelden([] { per_taal.clear(); });
  (void)herstel;
  auto gevonden = per_taal.find(taal);
  if (gevonden == per_taal.end()) {
    std::map<std::string, std::string> woorden;
    try {
      for (const auto& rij : kaptiesectie_lezen("Waardata").rijen)
        if (rij.size() > 2 && rij[0] == "Eenheid") woorden.emplace(rij[2], kaptietekst(rij, Kaptiesoort::opschrift, taal));
    } catch (const Kaptiefout&) {
    }
    gevonden = per_taal.emplace(taal, std::move(woorden)).first;
  }
  const auto w = gevonden->second.find(eenheid);
  return w == gevonden->second.end() ? eenheid : w->second;
}

// In columns 9 and 10, 1 means a required value, 2 an optional one and -1 none. The frame opens as
// soon as one of the columns is not negative, but the result decides whether the caller stops
// before the clocks.
bool Codewandeling::q_frame(bool klik) {
  const auto& r = huidige_rij();
  const int k9 = kolom(r, 9), k10 = kolom(r, 10);
  if (k9 < 0 && k10 < 0) {
    s_.frame5 = false;
    return false;
  }
  if (!klik) s_.q = {"", ""};
  if (k9 == 1 || k9 == 2) s_.box[0] = true;
  else if (k9 == -1) s_.box[0] = false;
  if (k10 == 1 || k10 == 2) s_.box[1] = true;
  else if (k10 == -1) s_.box[1] = false;
  eenheden_zetten(state().waarnemingscode, klik, s_.eenheid);
  s_.frame5 = true;
  // Box 1 hidden: the first box shown, else "Ok".
  s_.focus = s_.box[0] ? Focus::text11_0 : s_.box[1] ? Focus::text11_1 : Focus::command6;
  const bool leeg0 = bijsnijden(s_.q[0]).empty(), leeg1 = bijsnijden(s_.q[1]).empty();
  const std::string c9 = bijsnijden(r[9]), c10 = bijsnijden(r[10]);
  // By keys, just an empty required value holds the walk, and not while an observation is being
  // edited.
  if (!klik) return ((leeg0 && c9 == "1") || (leeg1 && c10 == "1")) && !state().waarneming_bewerken;
  // After a click an empty optional value holds it too, as does BAB with a first value of at most
  // 1: "0,5" holds, "2" does not.
  return (leeg0 && c9 == "1") || (leeg1 && c10 == "1") || (leeg0 && c9 == "2") || (leeg1 && c10 == "2") ||
         (waarde_van(s_.q[0]) <= 1 && begint(state().waarnemingscode, "BAB"));
}

void Codewandeling::TreeView2_KeyUp_BE(int& keycode, int shift) {
  auto& s = state();
  // Frame and picker close before the key is even judged, so an ignored key or a Ctrl combination
  // also closes them.
  s_.frame5 = false;
  s_.picker = false;
  if (shift == 2) return;
  if (begint(s.waarnemingscode, "D")) s_.list2 = true;
  bool esc = false;
  const int k = toets_filteren(keycode, s.waarnemingscode, esc);
  if (esc) return afbreken();
  if (k < 0) return;
  keycode = k;
  // The selection is read as it stands: no other key or timer runs inside this handler.
  const std::string oude_code = s.waarnemingscode;
  const std::string oude_knoop = s_.geselecteerd;
  if (keycode == 13) {
    if (s.waarneming_bewerken) {
      s.waarneming_bewerken = false;
      return;
    }
    positie_zetten();
    const auto& r = huidige_rij();
    if (kolom(r, 3) == 1 && kolom(r, 2) == 1) {
      s_.picker = true;
      klok_.klokken_actief = true;
      klok_.klokstanden_zetten(records().waar_klok1, records().waar_klok2);
      klok_.klaar_aan = false;
      s_.list2 = false;
      s_.focus = Focus::ok;
    } else if (kolom(r, 3) == 1) {
      geen_klokken(false);
      klok_.klaar_aan = true;
      s_.focus = klaar_focus();
    } else {
      geen_klokken(true);
    }
    return;
  }
  if (keycode == 32) {
    s_.q = {"", ""};
    return opnieuw();
  }
  if (!code_verlengen(keycode, oude_code, oude_knoop)) return;
  const auto& r = huidige_rij();
  const bool compleet = keycode != 0 && kolom(r, 3) == 1;
  if (compleet) keycode = 0;
  positie_zetten();
  if (keycode != 0) return;
  // The measured values come before the clocks. When the frame holds the walk, the clock step is
  // taken later by meetwaarden_controleren().
  if (q_frame(false)) return;
  klokken_na_stap(r, compleet, klaar_focus());
}

namespace {
// Drops the presets from a node key, so "X kwan1 10 kwan2 20" and "X" compare equal. A click
// therefore lands on the first row with the same base text.
std::string knip(const std::string& sleutel) {
  const size_t p = sleutel.find("kwan1");
  return p == std::string::npos ? sleutel : bijsnijden(sleutel.substr(0, p));
}
}  // namespace

void Codewandeling::TreeView2_NodeClick_NBN(const std::string& sleutel) {
  auto& s = state();
  const std::string match = knip(sleutel);
  s_.frame5 = false;
  s_.picker = false;
  s_.q = {"", ""};
  auto& rec = records();
  rec.waar_klok1 = "";
  rec.waar_klok2 = "";
  if (begint(s.waarnemingscode, "BCD")) s_.q[0] = rec.riool_waarden[3];
  else if (begint(s.waarnemingscode, "BCE")) s_.q[0] = rec.riool_waarden[5];
  klok_.klokstanden_zetten(rec.waar_klok1, rec.waar_klok2);
  const auto& kn = codeboom();
  int gevonden = -1;
  for (int i = 0; i <= kn.codeboom_laatste && gevonden < 0; ++i)
    if (knip(kn.codeboom_knopen[static_cast<size_t>(i)][1]) == match) gevonden = i;
  // An unknown key stops here, with the frame, picker, Q texts and clocks already reset.
  if (gevonden < 0) return;
  waardata().codetabel_rij = gevonden;
  const auto& r = huidige_rij();
  s_.titel = r[0] + ": " + r[1];
  meet_box_updaten();
  s.waarnemingscode = r[0];
  label4_zetten(r[0]);
  rec.waar_kar3 = "";
  positie_zetten();
  // While the frame holds the walk, the clock columns are not looked at and list2 keeps its state.
  if (q_frame(true)) return;
  if (kolom(r, 3) == 1) {
    switch (kolom(r, 2)) {
      case 1:
      case 2:
        s_.picker = true;
        klok_.klokken_actief = true;
        klok_.klokstanden_zetten(rec.waar_klok1, rec.waar_klok2);
        klok_.klaar_aan = kolom(r, 2) == 2;
        if (kolom(r, 2) == 1) s_.list2 = false;
        selecteren(r[1]);
        return;
      case 0:
        geen_klokken(false);
        klok_.klaar_aan = true;
        return;
      default:
        break;
    }
  } else {
    geen_klokken(true);
  }
  if (begint(s.waarnemingscode, "D")) s_.list2 = true;
}

// Index 4 is the first value. For AECC the second follows it, so "300" gives 200; for AECA the
// second is emptied at each change.
void Codewandeling::Text1_Change(int index) {
  if (index != 4) return;
  if (begint(s_.label4, "AECC")) s_.meet[1] = aecc_tweede_waarde(s_.meet[0]);
  else if (begint(s_.label4, "AECA")) s_.meet[1].clear();
}

void Codewandeling::Text11_KeyUp(int index, int keycode) {
  // Space restarts the entry just when the box is blank, so a space typed after a value stays
  // ordinary text.
  if (keycode == 32 && bijsnijden(s_.q[static_cast<size_t>(index)]).empty()) {
    s_.q = {"", ""};
    return opnieuw();
  }
  if (keycode == 27) return afbreken();
  if (keycode != 9 && keycode != 13) return;
  if (index == 1) {
    if (!bijsnijden(s_.q[1]).empty()) s_.focus = Focus::command6;
    return;
  }
  // Tab or Enter moves on to the second box if the row uses one and the first is filled. An empty
  // first box goes to "Ok" instead, where the check deals with it.
  if (kolom(huidige_rij(), 10) > 0 && !bijsnijden(s_.q[0]).empty()) {
    s_.box[1] = true;
    if (begint(state().waarnemingscode, "BCA")) {
      // For BCA the width starts as a copy of the height: "300" becomes 300 by 300, and the focus
      // skips to "Ok".
      s_.q[1] = s_.q[0];
      s_.focus = Focus::command6;
    } else {
      s_.focus = Focus::text11_1;
    }
    return;
  }
  s_.focus = Focus::command6;
}

void Codewandeling::Command6_Click() {
  // Starts at 0 because the check leaves it untouched for a generated line, in which case the
  // focus stays put.
  int resultaat = 0;
  meetwaarden_controleren(resultaat);
  if (resultaat == 1) s_.focus = Focus::klaar;
  else if (resultaat == 2) s_.focus = Focus::ok;
  auto& w = waardata();
  // Stored after the check, which may have emptied, shortened or replaced the texts, and stored
  // whatever the outcome was.
  w.laatste_kwan1 = s_.q[0];
  w.laatste_kwan2 = s_.q[1];
}

// Asks for a remark when one of the listed codes has 'Z' as its fourth character and both the
// remark and the characterisation are blank: "BAFZ" asks, "BAFA" does not. OK stops the storing
// and moves to the remark; Cancel, the default button, goes on without one.
void Codewandeling::z1_controle(int& resultaat) {
  resultaat = 1;
  const std::string& c = state().waarnemingscode;
  if (c.size() < 4) return;
  static const char* const hoofd[] = {"BAF", "BAH", "BAI", "BAK", "BAL", "BBB", "BBC", "BBD", "BBE",
                                      "BCA", "BCB", "BCD", "BCE", "BDC", "BDF", "BDG"};
  bool gevonden = false;
  for (const char* h : hoofd) gevonden = gevonden || c.compare(0, 3, h) == 0;
  if (!gevonden || c[3] != 'Z' || !bijsnijden(s_.opmerking).empty()) return;
  if (!records().waar_kar3.getrimd().empty()) return;
  if (platform::MsgBox(schermmelding(155), platform::vbOKCancel + platform::vbDefaultButton2) != platform::vbOK) {
    s_.frame5 = false;
    return;
  }
  s_.frame5 = true;
  s_.focus = Focus::text2;
  resultaat = 0;
}

void Codewandeling::frame_openen(int n) {
  const auto& r = huidige_rij();
  s_.frame5 = true;
  const int k9 = kolom(r, 9), k10 = kolom(r, 10);
  if (k9 == 1 || k9 == 2) s_.box[0] = true;
  else if (k9 == -1) s_.box[0] = false;
  if (k10 == 1 || k10 == 2) s_.box[1] = true;
  else if (k10 == -1) s_.box[1] = false;
  // As after a click, except that DBA keeps both units.
  if (state().waarnemingscode.compare(0, 3, "DBA") != 0) eenheden_zetten(state().waarnemingscode, true, s_.eenheid);
  s_.focus = n == 1 ? Focus::text11_0 : Focus::text11_1;
}

// The order matters: missing values first, then number format, then limits, and after that the
// values are copied to the data boxes and the next step is chosen. Each failing check returns at
// once, so the data boxes keep their former contents until everything has passed.
void Codewandeling::meetwaarden_controleren(int& resultaat) {
  auto& rec = records();
  if (rec.waar_opmerking.getrimd() == "Generated by programm") return;
  resultaat = 1;
  const auto& r = huidige_rij();
  const std::string c9 = bijsnijden(r[9]), c10 = bijsnijden(r[10]);
  const bool leeg1 = bijsnijden(s_.q[0]).empty(), leeg2 = bijsnijden(s_.q[1]).empty();
  auto vraag = [] { return platform::MsgBox(schermmelding(157), platform::vbOKCancel) == platform::vbOK; };
  int open = 0;
  if (leeg1 && c9 == "1") open = 1;
  else if (leeg2 && c10 == "1") open = 2;
  else {
    bool gedaan = false;
    // OK on the question opens the box for the empty optional value; Cancel lets it go and the
    // second value gets its turn.
    if (leeg1 && c9 == "2") {
      if (vraag()) open = 1, gedaan = true;
    }
    if (!gedaan && leeg2 && c10 == "2") {
      if (vraag()) open = 2, gedaan = true;
    }
    // Reached when both optional values are empty and both questions were declined. A row with two
    // optional values needs at least one of them, so the frame opens at the first anyway.
    if (!gedaan && leeg1 && leeg2 && c9 == "2" && c10 == "2") {
      platform::MsgBox(schermmelding(158));
      open = 1;
    }
  }
  if (open) {
    frame_openen(open);
    resultaat = 0;
    return;
  }
  const std::string& code = state().waarnemingscode;
  // A value the file holds as a number takes only a number, whatever its range: the frame waits
  // at the box, with the text as it was typed.
  for (int n = 0; n < 2; ++n) {
    const auto i = static_cast<size_t>(n);
    if (!meetwaarde_is_getal(code, n) || getal_of_leeg(s_.q[i])) continue;
    geen_getal_melden(s_.naam[i], s_.q[i]);
    frame_openen(n + 1);
    resultaat = 0;
    return;
  }
  const std::string h = code.substr(0, 3);
  static const char* const procent[] = {"BAA", "BAG", "BAI", "BAK", "BBA", "BBB", "BBC", "BBD",
                                        "BBE", "BDD", "BDE", "BDF", "DAA", "DDE", "DDF"};
  // Negative means no upper limit. Percentages stop at 100, the angles of BAJC and BCC at 90; the
  // limit itself is accepted, so 90 passes and "90,5" empties the box.
  double grens = -1;
  for (const char* p : procent)
    if (h == p) grens = 100;
  if (grens < 0 && ((h == "BAJ" && code.size() > 3 && code[3] == 'C') || h == "BCC")) grens = 90;
  if (grens >= 0) {
    if (waarde_van(s_.q[0]) > grens) {
      s_.q[0].clear();
      resultaat = 0;
      return;
    }
  } else if (h == "BCA" || h == "DCG") {
    // Height and width must both be above zero. A blank second value reads as 0 and so fails here
    // as well.
    if (!(waarde_van(s_.q[0]) > 0 && waarde_van(s_.q[1]) > 0)) {
      platform::Beep();
      resultaat = 0;
      return;
    }
  } else if (h != "BAJ" && s_.q[0].size() > 15) {
    s_.q[0] = s_.q[0].substr(0, 15);
  }
  // For these two codes the pipe's own value replaces whatever was typed.
  if (begint(code, "BCD")) s_.q[0] = rec.riool_waarden[3];
  else if (begint(code, "BCE")) s_.q[0] = rec.riool_waarden[5];
  s_.meet = s_.q;
  if (klok_.klaar_aan) {
    s_.frame5 = false;
    resultaat = 1;
    return;
  }
  // The finishing button is still off, so the clocks come next; result 2 makes Command6_Click()
  // put the focus on the picker's "OK".
  if (kolom(r, 3) == 1 && (kolom(r, 2) == 1 || kolom(r, 2) == 2)) {
    s_.picker = true;
    klok_.klokken_actief = true;
    klok_.klaar_aan = kolom(r, 2) == 2;
    if (kolom(r, 2) == 1) s_.list2 = false;
    s_.focus = Focus::ok;
    selecteren(r[1]);
    resultaat = 2;
    return;
  }
  if (kolom(r, 3) == 1) {
    geen_klokken(false);
    klok_.klaar_aan = true;
    s_.focus = klaar_focus();
    resultaat = 1;
    return;
  }
  klok_.klaar_aan = true;
  s_.picker = false;
  rec.waar_klok1 = "";
  rec.waar_klok2 = "";
  klok_.klokken_actief = false;
  s_.frame5 = false;
  resultaat = 1;
}

}  // namespace Module1
