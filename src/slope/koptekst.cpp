// The printed slope page: the header above the graph with the inspection's and the pipe's data,
// the legend of the water classes below it and the end of the page.
#include <algorithm>

#include "core/beeldtekst.h"
#include "core/klantprofiel.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/tekenvlak.h"
#include "platform/tekstomslag.h"
#include "slope/helling.h"

namespace slope {

namespace {

std::string bijgesneden(const std::string& t) { return Module1::bijsnijden(t); }

}  // namespace

// The place of a row in this list carries meaning: lijntekstenboven picks its bold rows by index
// (0, 1, 2 and 4 here) and knows the remark's second half as row 11. A row put in before these
// shifts both, so those indexes have to move along with it.
std::vector<std::pair<std::string, std::string>> Helling::kopregels_links() const {
  const auto& s = Module1::state();
  std::vector<std::string> r;
  for (auto f : velden(rioolregel, '|')) r.emplace_back(f);
  // Field 0 goes, so r[n] is field n + 1 of the pipe's line: r[0] is the pipe id that stands in
  // field 1. velden gives at least one field even for an empty line, so there is something to
  // erase.
  r.erase(r.begin());
  // The indexes below run up to 47 and are not checked. The line of 45 bars that hellalg sets when
  // it finds no pipe splits into 46 fields, 45 after the erase, while r[45] is read for the
  // remark.
  r.resize(std::max<std::size_t>(r.size(), 48));
  auto alg = Module1::records().alg_waarden;
  std::string soort = bijgesneden(alg[4]), soort_tekst;
  Module1::rapportcode_vertalen(4, soort, soort_tekst);
  const std::string reiniging = r[37] == "A" ? "Ja" : r[37] == "B" ? "Nee" : "?? ";
  const std::string& pad = s.huidig_inspectiebestand;
  const auto p = pad.find_last_of("\\/");
  std::string opmerking = bijgesneden(r[45]);
  // Filling up to 120 characters keeps substr(60, 60) from throwing on a remark shorter than 60; a
  // longer remark is cut at 120. The trimming of both halves takes the added blanks off again.
  opmerking.resize(120, ' ');
  std::vector<std::pair<std::string, std::string>> uit = {
      {"Opdracht", bijgesneden(alg[7])},
      {"Beh. instantie", bijgesneden(alg[1])},
      {"Plaats", bijgesneden(alg[2])},
      {"Wijk/kern", bijgesneden(r[12])},
      {"Straat", bijgesneden(r[9])},
      {"Soort inspectie", soort_tekst},
      {"Inspecteur", bijgesneden(alg[5])},
      {"Reiniging", reiniging},
      {"", ""},
      {"Bestandsnaam", p == std::string::npos ? pad : pad.substr(p + 1)},
      {"Commentaar", bijgesneden(opmerking.substr(0, 60))},
      {"", bijgesneden(opmerking.substr(60, 60))},
  };
  // The two levels stand side by side, in another place of the line when sufrib21 is set: r[46]
  // and r[47] instead of r[32] and r[33].
  const std::size_t a = s.sufrib21 ? 46 : 32;
  const std::string& begin = r[a];
  const std::string& eind = r[a + 1];
  // The fields are compared untrimmed and both have to match: with "000.00" at one end and
  // "001.25" at the other, the values are printed as NAP levels.
  if (begin == "      " && eind == "      ") {
    uit.push_back({"Meting t.o.v.", "niet bekend"});
  } else if (begin == "000.00" && eind == "000.00") {
    uit.push_back({"Meting t.o.v.", "0-lijn"});
  } else {
    uit.push_back({"Meting t.o.v.", "NAP-waarden BOB-putten"});
    uit.push_back({"NAP beginput", bijgesneden(begin) + " m"});
    uit.push_back({"NAP eindput", bijgesneden(eind) + " m"});
  }
  return uit;
}

std::vector<std::pair<std::string, std::string>> Helling::kopregels_rechts() const {
  std::vector<std::string> r;
  for (auto f : velden(rioolregel, '|')) r.emplace_back(f);
  r.erase(r.begin());
  r.resize(std::max<std::size_t>(r.size(), 48));
  const std::string& d = r[17];
  // substr throws when it starts past the end, so a part that a short date lacks becomes empty.
  // "2004-03-17" is turned round to "17-03-2004"; an empty field gives "--".
  auto deel = [&](std::size_t b, std::size_t n) { return d.size() > b ? d.substr(b, n) : std::string{}; };
  // `veld` is both the index in r and the field number handed to rioolcode_vertalen, so the two
  // numberings have to stay equal.
  auto tekst = [&](int veld) {
    std::string code = r[static_cast<std::size_t>(veld)], t;
    Module1::rioolcode_vertalen(veld, code, t);
    return t;
  };
  return {
      {"RIOOL_ID", bijgesneden(r[0])},
      {"Datum", deel(8, 2) + "-" + deel(5, 2) + "-" + deel(0, 4)},
      {"Beginput", bijgesneden(r[3])},
      {"Eindput", bijgesneden(r[5])},
      {"Lengte leiding", bijgesneden(r[24]) + " m"},
      {"Buismateriaal", tekst(28)},
      {"Buisprofiel", tekst(25)},
      {"Hoogte", bijgesneden(r[26]) + " mm"},
      {"Breedte", bijgesneden(r[27]) + " mm"},
  };
}

std::string Helling::kop_titel() const {
  std::string t = Module1::state().dreskampbestand_aanwezig ? "Grafische rapportage lengteprofiel" : "R A P P O R T A G E   D I E P T E M E T I N G";
  // met_richting writes this character: 'E' when field 1 of the pipe's first child row is "2",
  // otherwise 'B'.
  if (rioolregel.size() > 4 && rioolregel[4] == 'E') t += " (Tegeninspectie !!)";
  return t;
}

void Helling::lijntekstenboven() {
  auto* vlak = uitvoer_object;
  // A line of only bars and blanks is what hellalg leaves when no pipe was found; it gets no
  // header.
  if (!vlak || rioolregel.find_first_not_of("| ") == std::string::npos) return;
  if (uitvoer_doel == "scherm1") {
    vlak->FontSize(5);
    return;
  }
  const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
  // Columns are given on a sheet 209 wide and scaled to the real width: with W = 10450 each unit
  // is 50, so A = 2450, B = 3750, C = 6600 and D = 7700.
  const double A = 49 * W / 209, B = 75 * W / 209, C = 132 * W / 209, D = 154 * W / 209;
  regelafstand = 80;
  const auto& s = Module1::state();
  vlak->CurrentX = A;
  vlak->CurrentY = 10 * H / 297;
  if (!Module1::klantprofiel::helling_zonder_bedrijf()) vlak->Print(Module1::bedrijf());
  if (s.dreskampbestand_aanwezig) {
    vlak->FontBold(true);
    const double grootte = vlak->FontSize();
    vlak->FontSize(grootte + 2);
    vlak->CurrentX = 0.05 * vlak->Width();
    vlak->CurrentY = 0.05 * vlak->Height();
    vlak->Print(kop_titel());
    vlak->FontSize(grootte);
    vlak->CurrentX = 0.05 * vlak->Width();
    vlak->CurrentY = 0.05 * vlak->Height() + 1.2 * vlak->TextHeight("FFF");
    vlak->Print("Geregistreerd lengteprofiel t.o.v. de rechte lijn verbinding");
  } else {
    vlak->CurrentX = A;
    vlak->CurrentY = 15 * H / 297;
    vlak->Print(kop_titel());
  }
  // Each block: the label, ": " and the value at its value column; the rows named bold. A value
  // column stands a blank past the widest label of its block; a value goes on on as many lines as
  // it needs before the right block's labels (the left block) or the sheet's frame (the right
  // block), the rows below it moving down. The header ends above the graph's box and its names'
  // band: what does not fit takes a smaller font, down to 6 points.
  const auto links = kopregels_links(), rechts = kopregels_rechts();
  const std::initializer_list<std::size_t> vet_links = {0, 1, 2, 4}, vet_rechts = {0, 2, 3};
  const double boven = 29 * H / 297;
  const double grens = grafiek_boven > boven ? grafiek_boven + 10 - naamband : H;
  auto vet = [](std::initializer_list<std::size_t> rijen, std::size_t i) {
    return std::find(rijen.begin(), rijen.end(), i) != rijen.end();
  };
  // Each label is measured in the weight it is printed in, since bold text can be wider. Bold is
  // off again afterwards, which also ends the bold of the title above.
  auto breedste_label = [&](const std::vector<std::pair<std::string, std::string>>& rijen,
                            std::initializer_list<std::size_t> vetten) {
    double b = 0;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
      vlak->FontBold(vet(vetten, i));
      b = std::max(b, vlak->TextWidth(rijen[i].first));
    }
    vlak->FontBold(false);
    return b;
  };
  // the lines of each row's value between its column and `einde`, in the current font
  using Rijen = std::vector<std::pair<std::string, std::string>>;
  auto waarden = [&](const Rijen& rijen, std::initializer_list<std::size_t> vetten, double waarde_x, double einde) {
    std::vector<std::vector<std::string>> uit;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
      // the blank row has no ": ", the remark's second half has no label
      const std::string tekst = rijen[i].first.empty() && i != 11 ? std::string{} : ": " + rijen[i].second;
      vlak->FontBold(vet(vetten, i));
      // A blank row still yields one empty line, so that it keeps its height both in the count and
      // in print.
      uit.push_back(tekst.empty() ? std::vector<std::string>{std::string{}} : platform::regels_in_ruimte(*vlak, tekst, einde - waarde_x));
    }
    vlak->FontBold(false);
    return uit;
  };
  auto aantal = [](const std::vector<std::vector<std::string>>& w) {
    std::size_t n = 0;
    for (const auto& r : w) n += r.size();
    return n;
  };
  const double grootte = vlak->FontSize();
  double waarde_links = B, waarde_rechts = D;
  std::vector<std::vector<std::string>> waarden_links, waarden_rechts;
  // Columns and line breaks are worked out anew for each size, as both depend on the font. From 8
  // points the sizes tried are 8, 7.5, 7, 6.5 and 6; from 6.25 they are 6.25 and then 6, because
  // 5.75 is raised. At 6 the loop ends whether the header fits or not.
  for (double f = grootte;; f -= 0.5) {
    vlak->FontSize(std::max(f, 6.0));
    const double blanco = vlak->TextWidth(" ");
    waarde_links = std::max(B, A + breedste_label(links, vet_links) + blanco);
    waarde_rechts = std::max(D, C + breedste_label(rechts, vet_rechts) + blanco);
    waarden_links = waarden(links, vet_links, waarde_links, C - blanco);
    waarden_rechts = waarden(rechts, vet_rechts, waarde_rechts, 0.975 * W - blanco);
    const double regels = static_cast<double>(std::max(aantal(waarden_links), aantal(waarden_rechts)));
    // The last line has no gap below it: 14 lines of height 200 with a gap of 80 take 14 * 280 -
    // 80 = 3840.
    const bool past = boven + regels * (vlak->TextHeight() + regelafstand) - regelafstand <= grens;
    if (past || f <= 6) break;
  }
  auto blok = [&](double label_x, double waarde_x, const Rijen& rijen, const std::vector<std::vector<std::string>>& w,
                  std::initializer_list<std::size_t> vetten) {
    vlak->CurrentY = boven;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
      vlak->FontBold(vet(vetten, i));
      vlak->CurrentX = label_x;
      vlak->Print(rijen[i].first, false);
      for (const auto& regel : w[i]) {
        vlak->CurrentX = waarde_x;
        vlak->Print(regel);
        // This gap has to stay the one used in the fitting sum above, or the header would no
        // longer end where that sum says.
        vlak->CurrentY += regelafstand;
      }
    }
    vlak->FontBold(false);
  };
  blok(A, waarde_links, links, waarden_links, vet_links);
  blok(C, waarde_rechts, rechts, waarden_rechts, vet_rechts);
  // The smaller size is for the header alone; what is drawn next finds the font size as it was.
  vlak->FontSize(grootte);
}

void Helling::legenda_en_pagina_einde() {
  auto* vlak = uitvoer_object;
  if (!vlak || uitvoer_doel != "printer") return;
  if (Check9) {
    // The start is kept apart because printing moves CurrentY; every row is placed from y0.
    const double y0 = vlak->CurrentY, h = vlak->TextHeight("T"), SW = vlak->ScaleWidth();
    vlak->DrawWidth = 25;
    const std::pair<platform::Kleur, const char*> rijen[] = {{platform::RGB(128, 255, 255), "Opschot 0 - 5% buishoogte"},
                                                              {platform::RGB(0, 0, 255), "Opschot 5 - 10% buishoogte"},
                                                              {platform::RGB(255, 128, 128), "Opschot 10 - 20% buishoogte"},
                                                              {platform::RGB(255, 0, 0), "Opschot >20% buishoogte"}};
    for (int r = 1; r <= 4; ++r) {
      const auto& [kleur, tekst] = rijen[r - 1];
      vlak->Line(linker_marge, y0 + r * h, linker_marge + 0.08 * SW, y0 + r * h, kleur);
      vlak->CurrentX = linker_marge + 0.1 * SW;
      // The text starts half a line above its bar, which centres it on the bar: with y0 = 1000 and
      // h = 200 the first bar lies at 1200 and its text runs from 1100 to 1300.
      vlak->CurrentY = y0 + (r - 0.5) * h;
      vlak->Print(tekst);
    }
  }
  // The page end is printed with or without the legend.
  pagina_voet(",,Lengteprofiel,");
}

}  // namespace slope
