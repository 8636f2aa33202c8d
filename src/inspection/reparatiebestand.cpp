/*
 * Turns the pipes of the open inspection tree into lines of text and writes them out in one go at
 * the end. The command first loads the saved classes into the shared search criteria, then takes
 * the pipe rows one by one: it splits the pipe's line, has the pipe evaluated, and filters the
 * resulting observation table through those criteria. Each observation that passes is turned into
 * seven fields and appended to its pipe's line. The order matters because the split record, the
 * observation table and the criteria are all shared state that the next pipe or another command
 * overwrites.
 */
#include "inspection/reparatiebestand.h"

#include <algorithm>

#include "core/beheer.h"
#include "core/bestand_schrijven.h"
#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/evaluatie.h"
#include "inspection/kaartexport.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/waarde.h"

namespace Inspectie {

namespace {

constexpr const char* kZoekbestand = "overdracht_zoek.zuk";
constexpr const char* kUitvoer = "overdracht_maatregelen.txt";
constexpr int kPutRecord = 307;        // put.txt: 305 characters and CR LF
constexpr size_t kMaaiveldBegin = 55;  // characters 56-65
constexpr size_t kMaaiveldBreedte = 10;
constexpr int kGeenKriteria = 440;
constexpr int kStationair5 = 166;
constexpr int kStationair1 = 167;
// Also a signal inside aspectteksten: an explanation equal to this text triggers the second
// lookup, with five characters.
const std::string kOnbekend = "??????";

std::string links(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

// The first code-table row whose full code equals `code`, or with `begin` begins with it.
const Module1::Codetabelrij* coderij(const std::string& code, bool begin) {
  // The first match wins, so with `begin` the order of the table decides which row supplies the
  // text. Column 11 holds the full code.
  for (const auto& rij : Module1::codetabel().rijen) {
    const std::string& c = rij[11];
    if (begin ? c.compare(0, code.size(), code) == 0 : c == code) return &rij;
  }
  return nullptr;
}

// The lines of a text without their line ends.
std::vector<std::string> regels(std::string_view tekst) {
  // Empty lines are not dropped here, because selectie_inlezen finds its lines by their position.
  std::vector<std::string> uit;
  for (auto& r : Module1::splitsen(tekst, '\n')) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    uit.push_back(std::move(r));
  }
  return uit;
}

// The ground level of a manhole of the drawing: characters 56-65 of its put.txt record, trimmed;
// "-" when the drawing has no such manhole or its record is not there (said once per run).
struct Maaivelden {
  // The path is worked out at the first manhole found and then kept, so one object has to serve
  // the whole run; the same holds for `gemeld`, which silences the notice after the first failed
  // read.
  std::string pad;
  bool gemeld = false;
  std::string maaiveld(const std::string& put) {
    const auto& net = Beheer_Module1::beheernet();
    if (net.beheer_regels == 0 || Module1::state().beheermap.empty()) return "-";
    // The loop includes index beheer_regels itself; the cap keeps it inside beheer_putten, and an
    // empty list gives -1, so the loop does not run.
    const int laatste = std::min<int>(net.beheer_regels, static_cast<int>(net.beheer_putten.size()) - 1);
    for (int m = 0; m <= laatste; ++m) {
      if (net.beheer_putten[static_cast<size_t>(m)][0] != put) continue;
      if (pad.empty()) pad = Beheer_Module1::beheerbestand("put.txt");
      // The index in beheer_putten doubles as the record number in put.txt, so both must keep the
      // same order.
      const auto record = Beheer_Module1::beheerrecord_lezen(pad, kPutRecord, m, !gemeld);
      if (!record) {
        gemeld = true;
        return "-";
      }
      // A record of 55 characters or fewer gives an empty field, not "-"; without the size test
      // substr would throw on a record shorter than 55.
      return Module1::bijsnijden(record->size() > kMaaiveldBegin ? record->substr(kMaaiveldBegin, kMaaiveldBreedte)
                                                                  : std::string());
    }
    return "-";
  }
};

std::string codetekst_reparatie(int veld, const std::string& waarde) {
  std::string code = waarde, tekst;
  Module1::rioolcode_vertalen(veld, code, tekst);
  return tekst;
}

}  // namespace

void selectie_inlezen(std::string_view zuk, Zoekkriteria& kriteria) {
  const auto r = regels(zuk);
  auto lezen = [&](size_t regel, int groepen, auto rij_van) {
    const auto waarden = regel < r.size() ? Module1::splitsen(r[regel], '|') : std::vector<std::string>{};
    for (int g = 0; g < groepen; ++g) {
      // Compared as text, "99" is above every single digit, so a row without a tick rejects each
      // aspect whose class is a digit.
      std::string klasse = "99";
      for (int j = 0; j < 4; ++j) {
        const auto i = static_cast<size_t>(4 * g + j);
        // The first tick from the left is the lowest class, so the search stops there:
        // "False|True|True|False" gives j = 1 and class "3". Only the exact text "True" counts.
        if (i < waarden.size() && waarden[i] == "True") {
          klasse = std::to_string(j + 2);
          break;
        }
      }
      kriteria[static_cast<size_t>(rij_van(g))][1] = klasse;
    }
  };
  // Maps the groups of a line to criterion rows: groups 0-7 go to rows 1-8, 8-12 to rows 11-15 and
  // 13-18 to rows 27-32. The two calls below fill rows 36-43 and row 49.
  lezen(0, 19, [](int g) { return g <= 7 ? g + 1 : g <= 12 ? g + 3 : g + 14; });
  lezen(2, 8, [](int g) { return g + 36; });
  lezen(6, 1, [](int) { return 49; });
}

bool aspect_geselecteerd(const std::string& code, const Zoekkriteria& kriteria) {
  for (const auto& k : kriteria) {
    const std::string c = Module1::bijsnijden(k[2]);
    if ((c.size() != 3 && c.size() != 4) || code.compare(0, c.size(), c) != 0 || code.size() < c.size()) continue;
    // The class is the one character after the criterion's own code: for "BAJA3" under "BAJA" it
    // is "3", which passes a lowest class of "2" or "3" but not "4". Without such a character the
    // class is empty, and any lowest class that is filled in rejects the aspect.
    const std::string klasse = code.size() > c.size() ? code.substr(c.size(), 1) : std::string();
    // A rejection here is final: later rows that also fit the code are not tried.
    return !(k[1] > klasse);
  }
  return false;
}

// Looks at column 2 alone, since selectie_inlezen fills only the classes in column 1 and never
// supplies a code.
bool kriteria_geladen(const Zoekkriteria& kriteria) {
  return std::any_of(kriteria.begin(), kriteria.end(), [](const auto& k) { return !Module1::bijsnijden(k[2]).empty(); });
}

int64_t centimeters(const std::string& afstand) {
  std::string t = afstand;
  std::replace(t.begin(), t.end(), ',', '.');
  // Rounding to whole centimetres removes the small binary error that the multiplication by 100
  // can leave.
  return platform::afronden_even(Module1::getal_lezen(t) * 100);
}

std::string meters_tekst(int64_t cm) { return Module1::getal_naar_tekst(static_cast<double>(cm) / 100); }

Aspectteksten aspectteksten(const std::string& code, const std::string& kwant1, const std::string& kwant2,
                            bool stationair) {
  Aspectteksten t;
  const std::string hoofd = links(code, 3);
  const auto* rij = coderij(hoofd, true);
  t.hoofdcode = rij ? (*rij)[3] : kOnbekend;
  if ((hoofd == "BCA" || hoofd == "DCA") && !Module1::bijsnijden(kwant1).empty())
    t.hoofdcode += "  " + Module1::bijsnijden(kwant1) + " / " + Module1::bijsnijden(kwant2) + " mm";

  // The four-character code is tried first; for AEA without such a row the recorded value itself
  // is the explanation.
  if (const auto* r4 = coderij(links(code, 4), false)) t.toelichting = (*r4)[4];
  else t.toelichting = hoofd == "AEA" ? kwant1 : kOnbekend;
  if (t.toelichting == kOnbekend) {
    const auto* r5 = coderij(links(code, 5), false);
    t.toelichting = r5 ? (*r5)[4] : kOnbekend;
  }

  t.klasse = kOnbekend;
  if (const auto* rk = coderij(code, false)) {
    t.klasse = (*rk)[5];
    if (stationair) {
      if (code == "BAJA5") t.klasse = "5=" + Module1::melding(kStationair5);
      else if (code == "BAJB3") t.klasse = "3= <=10 mm";
      else if (code == "BAJB5") t.klasse = "5= >10 mm";
      else if (code == "BAJA1") t.klasse = "1=" + Module1::melding(kStationair1);
    }
  }
  // The measured value is added after whatever class text was found, the unknown marker included.
  // BAJA shows it only when it is not zero, BAJC always and without a unit.
  const std::string vier = links(code, 4);
  if (vier == "BAJA" && Module1::getal_lezen(kwant1) != 0)
    t.klasse += " Meetwaarde: " + Module1::bijsnijden(kwant1) + " mm";
  else if (vier == "BAJC")
    t.klasse += " Meetwaarde: " + Module1::bijsnijden(kwant1);
  return t;
}

std::array<std::string, 7> aspectvelden(const std::string& code, const std::string& begin, const std::string& eind,
                                        const std::string& kant, const std::string& kwant1, const std::string& kwant2,
                                        const std::string& van, const std::string& naar, const std::string& lengte,
                                        bool stationair) {
  const Aspectteksten t = aspectteksten(code, kwant1, kwant2, stationair);
  int64_t b = centimeters(begin), e = centimeters(eind);
  std::string vanaf;
  if (kant == "1") {
    vanaf = van;
  } else if (kant == "2") {
    // Measured from the end manhole: counted back from the pipe's expected length.
    const double l = Module1::getal_lezen(lengte) * 100;
    vanaf = naar;
    // In a pipe of 50 m an observation at 12.30 becomes 5000 - 1230 = 3770, written as "37.7".
    // Begin and end are not swapped: a stretch from 10 to 20 comes out as 40 to 30.
    b = platform::afronden_even(l - static_cast<double>(b));
    e = platform::afronden_even(l - static_cast<double>(e));
  }
  // This order must match the last seven headings of reparatiekop.
  return {vanaf, code, t.hoofdcode, t.toelichting, t.klasse, meters_tekst(b), meters_tekst(e)};
}

// Thirteen headings for the pipe and seven for one aspect; the fields of a pipe's second and later
// aspects run on to the right without a heading.
std::string reparatiekop() {
  static const char* const koppen[] = {"ID",
                                       "Beginknoop",
                                       "Eindknoop",
                                       "Straat",
                                       "Datum",
                                       "Verwachte inspectielengte",
                                       "Hoogte",
                                       "Materiaal",
                                       "Verharding",
                                       "Maaiveld begin",
                                       "Maaiveld eind",
                                       "BOB1 suf20/21",
                                       "BOB2 suf20/21",
                                       "Gemeten uit knoop",
                                       "Aspect",
                                       "Omschrijving hoofdcode",
                                       "Extra toelichting",
                                       "Omschrijving klasse",
                                       "Aspect begin",
                                       "Aspect eind"};
  std::string kop;
  for (const char* k : koppen) kop += std::string(kop.empty() ? "" : "\t") + k;
  return kop + "\r\n";
}

ReparatieUitkomst reparatiebestand_maken(platform::Boom& boom, Boomrijen& rijen, const Opschoonvenster& venster,
                                         const std::string& map) {
  ReparatieUitkomst u;
  // read on the screen alone: in the user's language, a line each
  const auto uitlegregel = [](int n) { return Module1::schermmelding(n) + "\r\n"; };
  std::string uitleg = uitlegregel(783) + Module1::schermmelding(784) + map + "\r\n";
  for (int n : {785, 786, 787, 788, 789, 790, 791}) uitleg += uitlegregel(n);
  if (platform::MsgBox(uitleg, platform::vbYesNo) != platform::vbYes)
    return u;
  platform::Knoop* bestand = boom.GetNodeAtRow(0);
  // Row 0 is the file row; its children are the candidates for a line.
  if (!bestand || bestand->Count() == 0) return u;
  auto& s = Module1::state();
  // Without the search window's codes no aspect could be selected: a file of bare pipes would
  // pass for a repair file.
  if (!kriteria_geladen(s.zoekkriteria)) {
    platform::MsgBox(Module1::schermmelding(kGeenKriteria), platform::vbOKOnly + platform::vbExclamation);
    return u;
  }
  auto& h = Module1::haken();
  if (h.zandloper) h.zandloper(true);
  if (venster.strook_tonen) venster.strook_tonen(false);
  // Shared by both ways out after the header is made: it writes the collected lines, then brings
  // the strip back and ends the hourglass.
  auto afsluiten = [&] {
    std::string t;
    for (const auto& r : u.regels) t += r;
    u.geschreven = Module1::bestand_aanmaken_of_vervangen(map + kUitvoer, t).gelukt();
    if (venster.strook_tonen) venster.strook_tonen(true);
    if (h.zandloper) h.zandloper(false);
  };
  u.regels.push_back(reparatiekop());

  std::string zuk;
  if (!platform::bestand_bestaat(map + kZoekbestand) || !Module1::bestand_lezen(map + kZoekbestand, zuk, platform::Leessoort::lijst)) {
    if (h.zandloper) h.zandloper(false);
    platform::MsgBox(Module1::schermmelding(792) + platform::pad_als_tekst(map + kZoekbestand), platform::vbOKOnly);
    // Without a readable selection the file is still written, with the header alone, so
    // `geschreven` can be true here.
    afsluiten();
    return u;
  }
  // Changes the shared criteria themselves, so the loaded classes remain after the command ends.
  selectie_inlezen(zuk, s.zoekkriteria);

  const bool stationair = Module1::bijsnijden(Module1::records().alg_waarden[4]) == "C";
  Maaivelden maaivelden;
  for (int k = 0; k < bestand->Count(); ++k) {
    if (h.gebeurtenissen) h.gebeurtenissen();
    platform::Knoop* rij = bestand->Item(k);
    // Fills riool_waarden for this row; a row that cannot be split as a pipe gets no line.
    if (!strengregel_splitsen(*rij)) continue;
    // A copy: the evaluation below splits the pipe's line again.
    const auto w = Module1::records().riool_waarden;
    std::vector<std::string> velden = {w[0], w[3], w[5], w[9], w[17], w[24], w[26], codetekst_reparatie(28, w[28]),
                                       codetekst_reparatie(41, w[41]), maaivelden.maaiveld(w[3]), maaivelden.maaiveld(w[5])};
    // Both versions add exactly two fields, which keeps the aspect columns in the same place.
    if (s.sufrib21) velden.insert(velden.end(), {w[46], links(w[47], 6)});
    else velden.insert(velden.end(), {w[32], w[33]});

    // Puts this pipe's observations in the shared table, so it must run before the loop below
    // reads them.
    streng_evalueren(boom, rijen, rij, venster);
    for (const auto& r : Module1::evaluatie().waarnemingentabel) {
      // The first row without a begin distance marks the end of the filled part of the table.
      if (Module1::bijsnijden(r[0].tekst()).empty()) break;
      const std::string code = r[2].tekst();
      if (!aspect_geselecteerd(code, s.zoekkriteria)) continue;
      const auto a = aspectvelden(code, r[0].tekst(), r[1].tekst(), Module1::bijsnijden(r[13].tekst()), r[17].tekst(), r[18].tekst(), w[3],
                                  w[5], w[24], stationair);
      velden.insert(velden.end(), a.begin(), a.end());
    }
    // A pipe without a selected aspect still gets its line, with the thirteen pipe fields only.
    u.regels.push_back(excel_regel(velden));
    if (venster.kaptie) venster.kaptie(rij->Text);
  }
  // The table now holds the last evaluated pipe and is emptied below, so it may no longer count as
  // loaded.
  s.waarnemingen_geladen = false;
  afsluiten();
  Module1::waarnemingentabel_legen();
  return u;
}

}  // namespace Inspectie
