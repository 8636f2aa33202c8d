/*
 * Weighs the observations of a pipe against a decision matrix and builds the rows and fields the
 * measure window shows. The caller reads the matrix first and hands it to maatregel_bepalen, which
 * looks up the pipe's management row and then advises on the selected observation or on the
 * children of the pipe. Each observation line is parsed, matched to a matrix row and completed
 * with damage data from the evaluation table. The management network and folder are shared module
 * state, so they must be loaded before the pipe lookup can find anything.
 */
#include "reports/maatregeladvies.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/bestand_lezen.h"
#include "core/tabellen_lezen.h"
#include "core/beheer.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/waarde.h"

namespace Rapport {

namespace {

// The first character of the trimmed cell; a blank for an empty one.
char eerste_teken(const std::vector<std::string>& rij, int kolom) {
  // A column past the end of a short row reads as blank, which the matching treats as a wildcard.
  if (kolom >= static_cast<int>(rij.size())) return ' ';
  const std::string_view t = Module1::bijsnijden_view(rij[static_cast<size_t>(kolom)]);
  return t.empty() ? ' ' : t.front();
}

bool joker(char c) { return c == '-' || c == '*' || c == ' '; }

// Works on its own copy, because the comma is replaced in place: "12,5" is read as 12.5.
double getal(std::string t) {
  Module1::alles_vervangen(t, ",", ".");
  return platform::leidend_getal(t);
}

}  // namespace

// The titles share their index with the cells of an Adviesrij, so both must change together. The
// advice fills cells 0-12; those from "Maatregel" onwards stay empty here.
const std::array<const char*, 20> kAdviestitels = {
    "Hoofdcode", "Kar1",         "Kar2",     "Kar3",          "Kwan1",           "Kwan2",  "Klok1",
    "Klok2",     "Opmerking",    "Afstand",  "Lengte schade", "klasse",          "Gemeten uit", "Maatregel",
    "Planjaar aut.", "Jaar uitgevoerd", "Kosten", "Toelichting", "Mutatiedatum", "PROJECT"};

std::string beslismatrix_pad() {
  const std::string& map = Module1::state().beheermap;
  if (map.empty()) return {};
  return platform::bestaand_pad(map, "beslismatrix.txt");
}

std::optional<Beslismatrix> beslismatrix_lezen(const std::string& pad, std::string* melding) {
  // An empty path returns without touching melding, so a caller cannot count on a reason being
  // given.
  if (pad.empty()) return std::nullopt;
  // Only the rows and cells the advice consults are read and kept: a matrix with thousands of rows
  // more takes no more memory or time than one of 151.
  Module1::Regelstroom stroom(pad, 0, Module1::kLeesbuffer, kLangsteMatrixregel);
  Beslismatrix m;
  int64_t positie = 0;
  std::string_view regel;
  // the stream ends a line at CR (CR LF); a line feed alone ends a row too
  while (m.size() < static_cast<size_t>(kMatrixRijen) && stroom.volgende(positie, regel)) {
    // One stream line can hold several rows: "a", line feed, "b" gives two. An empty line still
    // gives a row, which keeps the row numbers in step with the file.
    for (size_t begin = 0; m.size() < static_cast<size_t>(kMatrixRijen);) {
      const size_t lf = regel.find('\n', begin);
      const size_t eind = lf == std::string_view::npos ? regel.size() : lf;
      std::vector<std::string> cellen;
      for (std::string_view cel : Module1::splitsen_views(regel.substr(begin, eind - begin), '\t')) {
        if (cellen.size() == static_cast<size_t>(kMatrixKolommen)) break;
        cellen.emplace_back(cel);
      }
      m.push_back(std::move(cellen));
      // A line feed at the very end closes the last row; without the second test it would add an
      // empty one.
      if (lf == std::string_view::npos || lf + 1 == regel.size()) break;
      begin = lf + 1;
    }
  }
  // The loop does not tell why it stopped, so the stream is asked afterwards; on an error the rows
  // already read are dropped.
  if (!stroom.open() || stroom.fout()) {
    if (melding) *melding = Module1::leesfout_melding(pad, stroom);
    return std::nullopt;
  }
  return m;
}

// The first fitting row wins, so the order of the matrix decides between a specific row and a
// general one. Code, characterisations and class are tested first, then the presence of a measure.
int beslismatrix_zoeken(const Beslismatrix& matrix, const std::string& hoofdcode, const std::string& kar1,
                        const std::string& kar2, const std::string& kar3, const std::string& klasse) {
  const std::array<std::string, 3> kars = {Module1::bijsnijden(kar1), Module1::bijsnijden(kar2), Module1::bijsnijden(kar3)};
  const double klasse_getal = platform::leidend_getal(klasse);
  const int rijen = std::min(static_cast<int>(matrix.size()), kMatrixRijen);
  for (int r = 0; r < rijen; ++r) {
    const auto& rij = matrix[static_cast<size_t>(r)];
    // The main code is spread over three columns, one character in each: "B", "A", "B" forms
    // "BAB". It is compared with hoofdcode as it stands, untrimmed.
    const std::string code = {eerste_teken(rij, 0), eerste_teken(rij, 1), eerste_teken(rij, 2)};
    if (code != hoofdcode) continue;
    bool past = true;
    for (int k = 0; k < 3 && past; ++k) {
      const char c = eerste_teken(rij, 3 + k);
      // A characterisation that is empty or longer than one character fits a wildcard cell alone,
      // because the cell is compared as a single character.
      past = joker(c) || kars[static_cast<size_t>(k)] == std::string(1, c);
    }
    if (!past) continue;
    const char c = eerste_teken(rij, 6);
    // The cell gives the lowest class that fits: with 3 in the matrix, classes 3 and 4 pass and 2
    // does not. An empty class counts as 0.
    if (!joker(c) && klasse_getal < platform::leidend_getal(std::string(1, c))) continue;
    // The mark must be a lower-case "x" without blanks. A fitting row without one is passed over
    // and the search goes on.
    for (size_t k = kEersteMaatregelkolom; k < rij.size(); ++k)
      if (rij[k] == "x") return r;
  }
  return -1;
}

std::string adviesklasse(const std::string& kaptie, const std::string& hoofdcode) {
  // BAJ carries one more letter before its class: "BAJA3" and "BAB3" both give "3".
  const size_t p = hoofdcode == "BAJ" ? 4 : 3;
  if (p >= kaptie.size()) return {};
  const auto c = static_cast<unsigned char>(kaptie[p]);
  // Code 65 is "A", so "BABA" gives no class. The test lets through digits, but blanks and signs
  // as well.
  return c < 65 ? std::string(1, static_cast<char>(c)) : std::string();
}

int beheerrij_zoeken(const std::string& knoop1, const std::string& knoop2) {
  const auto& net = Beheer_Module1::beheernet();
  const std::string a = Module1::bijsnijden(knoop1), b = Module1::bijsnijden(knoop2);
  // beheer_aantal is used as the last row index, hence the <=; the size test bounds the index if
  // the vector is shorter.
  for (int j = 0; j <= net.beheer_aantal && j < static_cast<int>(net.beheer_strengen.size()); ++j) {
    const auto& s = net.beheer_strengen[static_cast<size_t>(j)];
    if (s[0] == Beheer_Module1::kGeenKnoop || s[1] == Beheer_Module1::kGeenKnoop) continue;
    const std::string begin = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[0]));
    const std::string eind = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[1]));
    // Both directions count as the same pipe, since the caller's node order need not be that of
    // the management row.
    if ((begin == a && eind == b) || (begin == b && eind == a)) return j;
  }
  return -1;
}

// Without a valid management row the recorded length comes back with its comma turned into a
// point. The result is text in either case.
std::string advies_strenglengte(int beheerrij, const std::string& vastgelegd) {
  std::string lengte = vastgelegd;
  Module1::alles_vervangen(lengte, ",", ".");
  const auto& net = Beheer_Module1::beheernet();
  if (beheerrij < 0 || beheerrij >= static_cast<int>(net.beheer_strengen.size())) return lengte;
  const auto& s = net.beheer_strengen[static_cast<size_t>(beheerrij)];
  const auto punt = [&](int knoop) -> std::array<double, 2> {
    if (knoop < 0 || knoop >= static_cast<int>(net.beheer_putten.size())) return {0, 0};
    const auto& p = net.beheer_putten[static_cast<size_t>(knoop)];
    return {getal(p[1]), getal(p[2])};
  };
  const auto pa = punt(s[0]), pb = punt(s[1]);
  // Nodes at (0, 0) and (30, 40) lie 50 apart: a recorded "45,20" gives way to 50, while a
  // recorded "52,00" stays as "52.00".
  const double afstand = std::hypot(pb[0] - pa[0], pb[1] - pa[1]);
  if (afstand > platform::leidend_getal(lengte)) return platform::getal_tekst(afstand);
  return lengte;
}

std::optional<Schaderij> schaderij_zoeken(const Module1::Evaluatiestaat& tabel, int knoop_id, const std::string& kaptie) {
  // The evaluation names each row's own node; a defect measured from the end node runs the other
  // way along the pipe, so its start is no row's first column and only the node finds it.
  for (const auto& rij : tabel.waarnemingentabel) {
    // The empty test comes first, so a row without a node is not compared as if it held a number.
    // Node and caption must both match.
    if (rij[8].soort() == platform::Waarde::Soort::leeg || rij[8].getal() != knoop_id || rij[2].tekst() != kaptie)
      continue;
    // The small addition catches binary rounding: a difference that works out at 234.9999999999
    // hundredths counts as 235 and gives 2.35. A true 234.9 is still cut to 234.
    const long lengte = std::lround(std::floor((rij[1].getal() - rij[0].getal()) * 100 + 1e-6));
    return Schaderij{platform::getal_tekst(static_cast<double>(lengte) / 100), rij[13].tekst()};
  }
  return std::nullopt;
}

Waarnemingsadvies waarneming_adviseren(const Beslismatrix& matrix, int knoop_id, const std::string& kaptie,
                                       const std::string& regel, const std::array<std::string, 48>& riool,
                                       const Module1::Evaluatiestaat& tabel, bool altijd) {
  const size_t dubbelepunt = kaptie.find(':');
  // This trimmed text after the first colon supplies the class and is also the caption sought in
  // the observation table.
  const std::string tekst = dubbelepunt == std::string::npos ? std::string() : Module1::bijsnijden(std::string_view(kaptie).substr(dubbelepunt + 1));
  Module1::Waarrecord w;
  // A child that holds no observation line is no observation to advise on.
  if (!Module1::waarregel_ontleden(w, regel)) return {};
  const auto delen = Module1::splitsen(regel, '|');
  const std::string afstand = delen.size() > 1 ? delen[1] : std::string();
  const std::string& hoofdcode = w.waar_hoofdcode.str();
  const std::string klasse = adviesklasse(tekst, hoofdcode);

  Waarnemingsadvies a;
  a.gevonden = beslismatrix_zoeken(matrix, hoofdcode, w.waar_kar1.str(), w.waar_kar2.str(), w.waar_kar3.str(), klasse) >= 0;
  // Stops before the table lookup when there is no measure and the row is not wanted in any case.
  if (!a.gevonden && !altijd) return a;
  const auto schade = schaderij_zoeken(tabel, knoop_id, tekst);
  // Cells without a source stay empty, among them the damage length and measuring node when the
  // table has no row for this observation.
  Adviesrij r{};
  r[0] = hoofdcode;
  r[1] = w.waar_kar1.str();
  r[2] = w.waar_kar2.str();
  r[3] = w.waar_kar3.str();
  r[4] = w.waar_kwan1.str();
  r[5] = w.waar_kwan2.str();
  r[6] = w.waar_klok1.str();
  r[7] = w.waar_klok2.str();
  r[8] = w.waar_opmerking.str();
  r[9] = afstand;
  r[11] = klasse;
  if (schade) {
    r[10] = schade->lengte;
    // The indicator chooses which of the pipe's two node names is shown; another value leaves the
    // cell empty.
    if (schade->indicator == "1") r[12] = riool[3];
    if (schade->indicator == "2") r[12] = riool[5];
  }
  a.rij = r;
  return a;
}

Maatregeluitkomst maatregel_bepalen(const platform::Knoop& geselecteerd, const Beslismatrix& matrix,
                                    const std::array<std::string, 48>& riool, const Module1::Evaluatiestaat& tabel,
                                    const std::string& inspectiebestand, const std::string& vandaag) {
  Maatregeluitkomst u;
  // The key in this cell tells an observation from a pipe; a node without "*WAAR" is handled as a
  // pipe.
  const bool waarneming = geselecteerd.Cells(1000).find("*WAAR") != std::string::npos;
  u.soort = waarneming ? "Waarneming" : "Streng";
  u.text1[1] = riool[9];
  u.text1[2] = riool[0];
  u.text1[3] = riool[3];
  u.text1[4] = riool[5];
  u.text1[5] = riool[41];
  u.text1[6] = inspectiebestand;
  u.text1[7] = vandaag;
  u.text5 = riool[17].substr(0, 4);

  // The pipe's management row, found once by its node names, serves its record and its length.
  const int rij = beheerrij_zoeken(riool[3], riool[5]);
  const std::string& map = Module1::state().beheermap;
  if (rij >= 0) {
    // The parsed record is not returned into u; the fields below come from the second file.
    if (const auto r = Beheer_Module1::beheerrecord_lezen(platform::bestaand_pad(map, "RIOO.txt"), Beheer_Module1::kRiooRecord, rij))
      Beheer_Module1::rioo_regel_ontleden(*r);
    const auto r2 = Beheer_Module1::beheerrecord_lezen(platform::bestaand_pad(map, "rio2.txt"), Beheer_Module1::kRio2Record, rij);
    if (r2) {
      // Characters 5-14 and 15-18 of the record are taken. The size tests are needed because
      // substr throws when it starts past the end.
      u.text3 = Module1::bijsnijden(r2->size() > 5 ? r2->substr(5, 10) : std::string());
      u.text4 = Module1::bijsnijden(r2->size() > 15 ? r2->substr(15, 4) : std::string());
    }
    u.text6 = advies_strenglengte(rij, riool[24]);
  } else {
    // Here the recorded length keeps its comma, whereas advies_strenglengte turns it into a point.
    u.text6 = riool[24];
    u.bouwjaar_onbekend = true;
  }

  // With altijd, a node whose line cannot be parsed sets geen_maatregel too, but adds no row.
  const auto adviseer = [&](const platform::Knoop& n, bool altijd) {
    const std::string& cel = n.Cells(1000);
    // A cell no longer than the key gives an empty line instead of a start past its end.
    const std::string regel = cel.size() > Module1::kSleutelLengte ? cel.substr(Module1::kSleutelLengte) : std::string();
    auto a = waarneming_adviseren(matrix, n.ItemId(), n.Text, regel, riool, tabel, altijd);
    if (altijd && !a.gevonden) u.geen_maatregel = true;
    if (a.rij) u.rijen.push_back(std::move(*a.rij));
  };
  if (waarneming) {
    adviseer(geselecteerd, true);
  } else {
    for (int i = 0; i < geselecteerd.Count(); ++i)
      if (const auto* kind = geselecteerd.Item(i)) adviseer(*kind, false);
  }
  return u;
}

}  // namespace Rapport
