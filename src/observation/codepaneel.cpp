/*
 * Turns an observation code, the standard, the pipe material and the chosen joint-width method
 * into one decision for the observation window, handed back as a value. The decision is built in
 * two passes: the full code first picks the panel, the still and the prefilled quantities or
 * limits, then its first three, four or five characters add hints, a manhole part, a node
 * reference or a list. The helpers write into the same result, and a few codes return before the
 * second pass. Class limits come from the tables behind grenzen_voor_limieten.
 */
#include "observation/codepaneel.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "observation/beeldmeting.h"
#include "observation/toestandsklasse.h"

namespace Module1 {

namespace {

bool een_van(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string_view kop(std::string_view code, size_t n) { return code.substr(0, std::min(n, code.size())); }

// The codes of a connection, a manhole connection or an open joint, whose panels open with the
// still. The code files write the manhole connections "DCAC" and "DCAD" in capitals, as every
// other code, so they are held here so.
bool groep_j(std::string_view c) {
  // These are whole codes, not prefixes: "BAJA" belongs here, while "BAJA3" is left to the later
  // branches of paneel_bepalen.
  static const std::initializer_list<std::string_view> groep = {
      "BAJA",  "DAJA",  "BCAAA", "BCAAB", "BCABA", "BCABB", "BCACA", "BCACB", "BCADA", "BCADB", "BCAEA", "BCAEB",
      "BCAFA", "BCAFB", "BCAGA", "BCAGB", "BCAZA", "BCAZB", "DCAA",  "DCAB",  "DCAC",  "DCAD",  "DCAE",  "DCAF",
      "DCAZ",  "DCGAA", "DCGAB", "DCGAC", "DCGBA", "DCGBB", "DCGBC", "DCGCA", "DCGCB", "DCGCC", "DCGDA", "DCGDB",
      "DCGDC", "DCGEA", "DCGEB", "DCGEC", "DCGFA", "DCGFB", "DCGFC", "DCGXA", "DCGXB", "DCGXC", "DCGZA", "DCGZB",
      "DCGZC"};
  return een_van(c, groep);
}

// The panel of the joint-width method: 0 the standard panel, 1 the laser dots, any other none.
Voegpaneel paneel_voor(int methode, Voegpaneel standaard, Voegpaneel laser) {
  return methode == 0 ? standaard : methode == 1 ? laser : Voegpaneel::ongewijzigd;
}

bool met_klassetabel(const std::string& materiaal) { return een_van(materiaal, {"AG", "AH", "AX"}); }

// While a measurement is running the limits stay unset. The lookup uses the window's box texts,
// not the `materiaal` and other fields that choose the branch.
void klassegrenzen(const Paneelinvoer& in, Paneelbesluit& b) {
  if (in.meting_bezig) return;
  if (const auto g = BAJA_grenzen_zoeken(in.box_materiaal, in.box_diameter, in.box_verbinding, in.code)) {
    b.meet1 = g->first;
    b.meet2 = g->second;
  }
}

// The still and the joint-width set-up are requested under every standard; the panel and the
// quantities only under standards 0 and 1.
void routine_j(const Paneelinvoer& in, Paneelbesluit& b) {
  b.foto = Stilstaand::elke_schrijfwijze;
  b.voegwijdte_initialiseren = true;
  if (in.systeem != 0 && in.systeem != 1) return;
  if (in.voegwijdte_systeem == 0) {
    b.paneel = Voegpaneel::standaard;
    b.list2_verbergen = true;
  } else if (in.voegwijdte_systeem == 1) {
    b.paneel = Voegpaneel::laser;
  }
  // Connection codes take over the last quantities entered; "BAJA" and "DAJA" share this routine
  // but do not.
  const auto k = kop(in.code, 3);
  if (k == "BCA" || k == "DCA" || k == "DCG") {
    b.q1 = in.laatste_kwan1;
    b.q2 = in.laatste_kwan2;
  }
  b.frame5_tonen = true;
}

// With `panelen` false only the still and the joint-width set-up are requested, and the panel
// keeps its initial value.
void routine_c(const Paneelinvoer& in, Paneelbesluit& b, bool panelen) {
  b.foto = Stilstaand::exact;
  b.voegwijdte_initialiseren = true;
  if (!panelen) return;
  if (in.voegwijdte_systeem == 0) {
    b.list2_verbergen = true;
    b.paneel = Voegpaneel::standaard_rijen;
  } else if (in.voegwijdte_systeem == 1) {
    b.paneel = Voegpaneel::laser_hoek;
  }
}

}  // namespace

// The lower and upper limit of the class in the code's last digit, as box texts. "BAJA3" gives the
// table's entries 2 and 3. Nothing when the material has no table or the code does not end in 1 to
// 5.
std::optional<std::pair<std::string, std::string>> BAJA_grenzen_zoeken(const std::string& materiaal,
                                                                       const std::string& diameter,
                                                                       const std::string& verbinding,
                                                                       const std::string& code) {
  const auto t = grenzen_voor_limieten(bijsnijden(materiaal), bijsnijden(verbinding), vak_getal(diameter));
  if (!t || code.empty() || code.back() < '1' || code.back() > '5') return std::nullopt;
  const size_t klasse = static_cast<size_t>(code.back() - '0');
  // Class 5 starts at the table's last entry, index 4, so there is no next entry to serve as its
  // upper limit; "1000" closes the range instead.
  if (klasse == 5) return std::pair{getal_naar_tekst((*t)[4]), std::string("1000")};
  return std::pair{getal_naar_tekst((*t)[klasse - 1]), getal_naar_tekst((*t)[klasse])};
}

Paneelbesluit paneel_bepalen(const Paneelinvoer& in) {
  Paneelbesluit b;
  const std::string& c = in.code;
  // A stationary camera cannot see an open joint under the Belgian standard.
  if (in.systeem == 1 && bijsnijden(in.methode) == "C" && kop(c, 3) == "BAJ") {
    b.niets = true;
    return b;
  }

  const std::string materiaal = bijsnijden(in.materiaal);
  // The BAB codes have branches of their own even where the standard changes nothing, because
  // otherwise they would reach the last branch and close the panel.
  if (een_van(c, {"BABAA", "BABAB", "BABAC", "BABAD"})) {
    // Q1 goes into the line as typed, and the line's numbers are written with "."
    if (in.systeem == 1) b.q1 = "0.1";
  } else if (een_van(c, {"BABBA", "BABBB", "BABBC", "BABBD"})) {
    if (in.systeem == 1) b.q1 = "1";
  } else if (een_van(c, {"BABCA", "BABCB", "BABCC", "BABCD"})) {
    if (in.systeem == 1) b.q1 = "";
  } else if (groep_j(c)) {
    routine_j(in, b);
  } else if (c == "BAJA1" || c == "BAJA5") {
    // The early return also skips the second pass, so no list or hint is set for a material
    // without a table.
    if (!met_klassetabel(materiaal)) {
      // No class table: any width is the open joint of its class.
      b.code_vervangen = c;
      b.meet1 = "0";
      b.meet2 = c == "BAJA1" ? "5" : "90";
      b.piep = true;
      return b;
    }
    b.paneel = paneel_voor(in.voegwijdte_systeem, Voegpaneel::standaard, Voegpaneel::laser);
    klassegrenzen(in, b);
  } else if (een_van(c, {"BAJA2", "BAJA3", "BAJA4"})) {
    // Without a table classes 2 to 4 all become BAJA5, in the code and in the label alike, and no
    // limits are set here.
    if (!met_klassetabel(materiaal)) {
      b.code_vervangen = "BAJA5";
      b.label4 = "BAJA5";
      b.piep = true;
      return b;
    }
    b.paneel = paneel_voor(in.voegwijdte_systeem, Voegpaneel::standaard_frame10_uit, Voegpaneel::laser_frame3);
    klassegrenzen(in, b);
    b.kwan_overnemen = true;
  } else if (c == "BAJC") {
    // Under standard 0 plain "BAJC" gets the still but no panel, whereas "BAJC5" and "DAJC" get
    // one under both standards.
    routine_c(in, b, in.systeem == 1);
  } else if (c == "BAJC5" || c == "DAJC") {
    routine_c(in, b, in.systeem == 0 || in.systeem == 1);
  } else {
    b.paneel = Voegpaneel::dicht;
  }

  const auto k3 = kop(c, 3), k4 = kop(c, 4);
  // the hints of the codes that take a quantity, in the user's language
  if (k3 == "AEC") b.instructie = schermmelding(1004);
  if (k3 == "AEF") b.instructie = schermmelding(1005);
  b.list1_verbergen = true;

  // This chain and the two tests after it look at different code groups, so a later one does not
  // overwrite a part or list chosen earlier.
  if (k3 == "DCH") b.putonderdeel = 'H';
  else if (k3 == "DCI") b.putonderdeel = 'I';
  else if (k3 == "DCN") b.putonderdeel = 'J';
  else if (k3 == "DCM") b.putonderdeel = 'A';
  else if ((k3 == "BDB" || k3 == "BCA") && in.systeem == 0) b.lijst = std::string(k3);
  else if (k3 == "BCD") b.knoopreferentie = bijsnijden(in.knoop1);
  else if (k3 == "BCE") b.knoopreferentie = bijsnijden(in.knoop2);

  // The class digit is the fourth character here: "BBD3" opens list "BBD", "BBD1" opens none. The
  // length is tested first because shorter codes reach this point too.
  const bool klasse_2_5 = c.size() >= 4 && c[3] >= '2' && c[3] <= '5';
  if (een_van(k4, {"DARA", "DARB", "DARC", "DARD", "DARE", "DARF", "DARG", "DARH"})) b.putonderdeel = 'A';
  else if (k4 == "DCAA") b.putonderdeel = 'H';
  else if (k4 == "DCAB") b.putonderdeel = 'I';
  else if (een_van(k4, {"DBEA", "DBEB", "DBEC"})) b.putonderdeel = 'J';
  else if (klasse_2_5 && een_van(k3, {"BBD", "BBF", "BBA", "BDD"})) b.lijst = std::string(k3);
  else if (k4 == "BAH5") b.lijst = "BAH5";

  // For these codes the class digit is the fifth character, so "BAJB2" opens list "BAJB" and
  // "BAJB1" none.
  const bool klasse5_2_5 = c.size() >= 5 && c[4] >= '2' && c[4] <= '5';
  if (klasse5_2_5 && een_van(k4, {"BAJA", "BAJB", "BAIZ"})) b.lijst = std::string(k4);

  b.list1_maten = true;
  return b;
}

double list1_hoogte(int regels, double tekst_hoogte_W) { return regels * 1.4 * tekst_hoogte_W; }

// Never negative: a frame top of 500 under an image 620 high gives 0, not -120.
double list3_hoogte(double frame2_boven, double image1_hoogte) { return std::max(0.0, frame2_boven - image1_hoogte); }

Kenmerkkeuze kenmerk_kiezen(const std::string& regel, int rij, const std::string& waarnemingscode) {
  Kenmerkkeuze k;
  // An empty line gives an empty characterisation, since substr at position 0 is valid on an empty
  // string.
  k.kar3 = regel.substr(0, 1);
  const auto k3 = kop(waarnemingscode, 3);
  k.aan_de_voeg = rij == 1 && (k3 == "BBF" || k3 == "BBA" || k3 == "BBD");
  return k;
}

}  // namespace Module1
