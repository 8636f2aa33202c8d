#include "reports/putrapport.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "core/klantprofiel.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "platform/tekstomslag.h"
#include "reports/lijst.h"
#include "reports/putgegevens.h"
#include "reports/putrij.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

using namespace motor;
using platform::Tekenvlak;

constexpr platform::Kleur kWit = platform::RGB(255, 255, 255);
constexpr int kGeenEntries = 58;
constexpr int kPutgegevens = 266;
constexpr int kInspectierapport = 270;
constexpr int kPut = 274;
constexpr int kRapport = 276;
// The lines of the header's frame, the title's and its rows', before a value takes more.
constexpr int kKopregels = 9;

Tekenvlak& vlak() { return *uitvoer().uitvoer_object; }
std::string T(int n) { return Module1::melding(n); }
std::string rapportlabel(int veld) { return veldlabel("@labels_rapport", veld); }
bool heeft(const platform::Knoop* k, const char* soort) { return k && k->Cells(1000).find(soort) != std::string::npos; }

// Moves by a point in white and prints without ending the line.
void zet_en_print(Tekenvlak& v, double x, double y, const std::string& tekst) {
  v.PSet(x, y, kWit);
  v.Print(tekst, false);
}

// A page's footer and its count, as every printed page of the report has them.
void paginavoet(Strengblad& sb) {
  auto& u = uitvoer();
  Tekenvlak& v = vlak();
  rapportblad().paginanummer(u.pagina_teller, 2 * sb.rand_boven - 1.1 * v.TextHeight("6"), sb.rand_boven);
  v.ScaleMode = 1;
  if (u.pagina_teller != 0) ++u.pagina_teller;
}

// The block of both standards: a bold title, then one line per field at a line height apart.
void gegevensblok(Strengblad& sb, bool nbn) {
  auto& s = Module1::state();
  Tekenvlak& v = vlak();
  const bool printer = uitvoer().uitvoer_naar == "printer";
  // measured in the font the block is entered with
  const double e = v.Width() / 1800;
  const double xc = sb.vak_links;
  const double xv = sb.vak_links + v.TextWidth(std::string(31, 'D'));
  double y = 20 * e + (printer ? sb.gegevens_boven : 0);
  v.FontSize(printer ? s.fontgrootte_printer : s.fontgrootte_scherm);
  const auto& rec = Module1::records();
  const auto regels = putgegevens_regels(rec.put_waarden, rec.alg_waarden, nbn);
  // The labels start a blank past the widest code with its ":" (a code of wide capitals, "CCM",
  // is wider than the column's measure), in the font they are printed in.
  double xl = sb.vak_links + v.TextWidth(nbn ? "OOO: " : "DDD:");
  for (const auto& r : regels) xl = std::max(xl, sb.vak_links + v.TextWidth(r.code + ": "));
  if (!nbn) {
    s.fontnaam_actief = printer ? s.fontnaam_printer : s.fontnaam_scherm;
    s.fontgrootte_actief = printer ? s.fontgrootte_printer : s.fontgrootte_scherm;
  }
  double rh = (vaste_indeling() ? 25 : 23) * s.fontgrootte_actief;
  sb.regelhoogte = rh;
  v.FontBold(true);
  v.PSet(xc, y, kWit);
  v.Print(T(kPutgegevens));
  v.FontBold(false);
  y = v.CurrentY + (nbn ? 900 : printer ? 850 : 480) * e;
  // The Belgian block is longer than what is left of the first page in a larger font: it goes on
  // on a page of its own instead of running past the footer.
  auto ruimte_voor_regel = [&] {
    if (!printer || y + rh <= std::min(v.ScaleHeight() - 2 * sb.rand_boven, onderrand(sb))) return;
    v.NewPage();
    box(v, sb.rand_lr, sb.rand_boven, sb.blad_breedte - sb.rand_lr, v.Height() - sb.rand_boven);
    paginavoet(sb);
    y = sb.rand_boven + rh;
    zet_en_print(v, xc, y, objectregel(sb));
    y += rh;
  };
  for (const auto& r : regels) {
    ruimte_voor_regel();
    zet_en_print(v, xc, y, r.code + ": ");
    zet_en_print(v, xl, y, r.label);
    // on paper a value wider than the room up to the frame goes on on as many lines as it needs
    const auto delen = printer ? platform::regels_in_ruimte(v, r.waarde, sb.blad_breedte - sb.rand_lr - v.TextWidth(" ") - xv)
                               : std::vector<std::string>{r.waarde};
    for (std::size_t i = 0; i < delen.size(); ++i) {
      if (i > 0) ruimte_voor_regel();
      zet_en_print(v, xv, y, delen[i]);
      y += rh;
    }
  }
  v.CurrentX = 0;
  v.CurrentY = y;
  if (nbn) sb.regelhoogte = rh / 1.25;
}

}  // namespace

Strengblad& putblad() {
  static Strengblad sb = [] {
    Strengblad b;
    b.put = true;
    return b;
  }();
  static const bool herstel = platform::herstel_aanmelden([] {
    sb = Strengblad{};
    sb.put = true;
  });
  (void)herstel;
  return sb;
}

void tekstrapport_put_belgie(Strengblad& sb) { gegevensblok(sb, true); }
void tekstrapport_NL(Strengblad& sb) { gegevensblok(sb, false); }

void tekstrapport_put(Strengblad& sb) {
  const auto& s = Module1::state();
  Tekenvlak& v = vlak();
  if (uitvoer().uitvoer_naar == "printer") {
    v.ScaleMode = 1;
    if (!s.fontnaam_printer.empty()) v.FontName(s.fontnaam_printer);
    v.FontBold(false);
    v.FontItalic(false);
    v.FontSize(s.fontgrootte_printer + sb.extra_punten - 2);
    rapportblad().venster().gebeurtenissen();
  }
  v.FontSize(v.FontSize() + 2);
  sb.regelhoogte = (vaste_indeling() ? 26 : 22) * v.FontSize();
  if (s.inspectiesysteem == 1) tekstrapport_put_belgie(sb);
  else tekstrapport_NL(sb);
}

Strengkeuze putrapport_laden(platform::Knoop* geselecteerd) {
  Rapportrij gekozen;
  const Strengkeuze keuze = rapportrij_kiezen(geselecteerd, Inspectie::Knoopsoort::put, gekozen);
  if (keuze != Strengkeuze::geladen) return keuze;
  const Module1::SleutelDelen& sleutel = gekozen.sleutel;
  std::string regel = sleutel.rest;
  auto& rec = Module1::records();
  const Module1::Records vorige = rec;
  if (!Module1::putregel_splitsen(regel)) {
    rec = vorige;
    return Strengkeuze::geen_streng;
  }
  // Every field of this manhole, trimmed, so a code finds its list entry under either standard;
  // a field its line lacks is empty, never the previous manhole's.
  const std::size_t n = Module1::put_veldaantal();
  const std::size_t stukken = Module1::splitsen(Module1::regel_uit_tekst(sleutel.rest), '|').size();
  for (std::size_t i = 0; i < rec.put_waarden.size(); ++i) {
    rec.put_waarden[i] = i + 1 < stukken && i < n ? Module1::bijsnijden(rec.put_waarden[i]) : std::string();
    rec.put_gelezen.uitgegeven[i] = rec.put_waarden[i];
  }
  rec.put_gelezen.velden = rec.put_waarden.size();
  rec.put_positie = sleutel.positie;
  Module1::state().huidig_inspectiebestand = sleutel.pad;
  kopregel_zetten(gekozen.kop);
  return Strengkeuze::geladen;
}

Strengstap putstap(platform::Boom& boom, bool vooruit) { return objectstap(boom, vooruit, "*PUT"); }

std::string puttitel() {
  return (codeprofiel_ab() ? "CAN: " : "") + Module1::bijsnijden(Module1::records().alg_waarden[2]);
}

std::vector<Kopregel> putkopregels() {
  const auto& s = Module1::state();
  const auto& rec = Module1::records();
  const auto& alg = rec.alg_waarden;
  const auto& put = rec.put_waarden;
  const bool ab = codeprofiel_ab();
  const bool klantmodus = s.dreskampbestand_aanwezig;
  const std::array<std::string, 8> bestek = bestekvelden();
  auto prefix = [&](const char* code) { return ab ? std::string(code) : std::string(); };
  std::string methode, doel;
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 4, alg[4], methode);
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, alg[8], doel);
  std::string opmerking = alg[9];
  std::replace(opmerking.begin(), opmerking.end(), '@', ' ');
  return {
      {"", "", prefix("CAA: ") + T(kPut) + ": " + Module1::bijsnijden(put[0])},
      {klantmodus ? "Besteksnummer: " : prefix("CBJ: ") + rapportlabel(7) + ": ",
       klantmodus ? Module1::bijsnijden(bestek[7]) : alg[7], prefix("CAJ: ") + Module1::bijsnijden(put[2])},
      {prefix("CBH/CBI: ") + rapportlabel(5), klantmodus ? alg[6] : alg[5], ""},
      {prefix("CAM: ") + rapportlabel(1), Module1::bijsnijden(klantmodus ? bestek[1] : alg[1]), ""},
      {prefix("CBE: ") + rapportlabel(4), methode, ""},
      {prefix("CBP: ") + rapportlabel(8), Module1::bijsnijden(doel), ""},
      {prefix("CDF: ") + rapportlabel(9), opmerking, ""},
      {klantmodus ? "Rapport: " : T(kRapport) + ": ", rapportnaam(s.huidig_inspectiebestand, s.sufrib21), ""},
  };
}

namespace {

// The font size, from `grootte` down by half points to 6 at the least, in which the text takes no
// more than the width; the surface is left in it.
void passend_zetten(Tekenvlak& v, const std::string& tekst, double breedte, double grootte) {
  for (double f = grootte;; f -= 0.5) {
    v.FontSize(std::max(f, 6.0));
    if (f <= 6 || v.TextWidth(tekst) <= breedte) return;
  }
}

// The observation rows: a block of lines per row, new printed pages with the column captions.
void putrijen(Strengblad& sb, Strengvenster& venster, Waarnemingen& tabel) {
  auto& s = Module1::state();
  auto& u = uitvoer();
  Tekenvlak& v = vlak();
  const bool nbn = s.inspectiesysteem == 1;
  const std::string veld9 = Module1::records().put_waarden[9];
  const double f = s.fontgrootte_actief;
  double keer_lengte = 0;
  bool afgedrukt = false;
  for (auto& rij : tabel) {
    if (putrij_overslaan(rij)) continue;
    v.FontSize(f);
    // The table's end first: a full last page is not followed by one without rows.
    if (rij[0].tekst().empty()) break;
    const double rh = sb.regelhoogte;
    const Putregel p = putregel(rij, veld9, nbn, nbn ? std::string() : putten_en(), keer_lengte);
    // The class line and line 4 in the second line's font, from their columns to a blank inside
    // the frame; the row whole on its page, four lines of room at the least.
    std::vector<std::pair<double, std::string>> regels34;
    v.FontSize(f - 2);
    auto ombreken = [&](double c, const std::string& t) {
      for (auto& r : platform::regels_in_ruimte(v, t, sb.blad_breedte - sb.rand_lr - v.TextWidth(" ") - kolom_x(sb, c)))
        regels34.emplace_back(c, std::move(r));
    };
    if (p.klasseregel) ombreken(12, *p.klasseregel);
    if (!p.regel4.empty()) ombreken(12.5, p.regel4);
    v.FontSize(f);
    const double rijhoogte = static_cast<double>(std::max<std::size_t>(4, 2 + regels34.size())) * rh;
    if (u.uitvoer_naar != "S2" && sb.tabel_y >= onderrand(sb) - rijhoogte) vervolgpagina(sb, venster, nbn);
    afgedrukt = true;

    // Line 1: the arrow at its column, or a blank after a distance that reaches it.
    op_kolom(v, sb, 0, p.afstand.begin);
    if (!p.pijl.empty()) {
      plaats(v, std::max(kolom_x(sb, 3.5), kolom_x(sb, 0) + v.TextWidth(p.afstand.begin + " ")), sb.tabel_y);
      v.Print(p.pijl);
    }
    plaats(v, kolom_x(sb, 5), sb.tabel_y);
    if (p.afstand.eind) v.Print(*p.afstand.eind);
    op_kolom(v, sb, 8.5, p.hoofdcode);
    plaats(v, kolom_x(sb, 11), sb.tabel_y);
    if (!p.omschrijving.empty()) v.Print(p.omschrijving);
    if (p.sub) {
      if (p.sub->onder) sb.tabel_y += rh;
      v.FontSize(f - 2);
      // The class under "Putten_en" 0 is placed only when there is one; the quantification's
      // column always.
      if (!p.sub->tekst.empty() || p.sub->kolom == 42) plaats(v, kolom_x(sb, p.sub->kolom), sb.tabel_y);
      if (!p.sub->tekst.empty()) v.Print(p.sub->tekst);
      v.FontSize(f);
      if (p.sub->onder) sb.tabel_y -= rh;
    }
    op_kolom(v, sb, nbn ? 47 : 36, p.putdeel);
    op_kolom(v, sb, nbn ? 57 : 38.5, p.klok);
    if (!p.video.empty()) op_kolom(v, sb, nbn ? 65 : 44.5, p.video);
    // The photo name is a value: printed whole, clear of the video name and inside the frame. It
    // stands on the row's first line where it fits there, else under the video name on the
    // second line, in a smaller font where it must.
    const double kader_rechts = sb.blad_breedte - sb.rand_lr - v.TextWidth(" ");
    const double videokolom = kolom_x(sb, nbn ? 65 : 44.5);
    bool foto_onder = false;
    if (!p.fototekst.empty()) {
      double x = nbn ? kolom_x(sb, 74) : kolom_x(sb, 51.5) - v.TextWidth(p.foto);
      if (!p.video.empty()) x = std::max(x, videokolom + v.TextWidth(p.video + " "));
      if (x + v.TextWidth(p.fototekst) <= kader_rechts) {
        plaats(v, x, sb.tabel_y);
        v.Print(p.fototekst);
      } else {
        foto_onder = true;
      }
    }
    plaats(v, kolom_x(sb, nbn ? 62 : 41.5), sb.tabel_y);
    if (p.voeg) {
      v.FontBold(true);
      v.Print("A");
      v.FontBold(false);
    }
    if (nbn) {
      plaats(v, kolom_x(sb, 53), sb.tabel_y);
      if (!p.doorlopend.empty()) v.Print(p.doorlopend);
    }
    sb.tabel_y += rh;

    // Line 2.
    v.FontSize(f - 2);
    op_kolom(v, sb, 1, p.tijd);
    if (nbn) {
      plaats(v, kolom_x(sb, 42), sb.tabel_y);
      if (!p.kwantificering2.empty()) v.Print(p.kwantificering2);
    }
    if (p.karakterisering) op_kolom(v, sb, 11.5, *p.karakterisering);
    if (foto_onder) {
      passend_zetten(v, p.fototekst, kader_rechts - videokolom, f - 2);
      plaats(v, videokolom, sb.tabel_y);
      v.Print(p.fototekst);
      v.FontSize(f - 2);
    }
    sb.tabel_y += rh;
    // Lines 3 and 4, each broken where it reaches the frame.
    for (const auto& [c, regel] : regels34) {
      op_kolom(v, sb, c, regel);
      sb.tabel_y += rh;
    }
  }
  if (afgedrukt) v.FontSize(f - 2);
}

}  // namespace

namespace {

// The lines the header of the manhole on paper took beyond its rows, when its first page's head
// printed it before the drawing and the data block.
std::optional<int>& gedrukte_kop() {
  static std::optional<int> extra;
  static const bool herstel = platform::herstel_aanmelden([] { extra.reset(); });
  (void)herstel;
  return extra;
}

// Steps 2 to 6: the header's frame, title and rows from the top margin of the current page, the
// output laid out by step 1. Returns the lines its values took beyond their rows.
int putkop_tekenen(Strengblad& sb, bool printer) {
  Tekenvlak& v = vlak();
  const double rh = sb.regelhoogte;
  v.FontBold(false);
  const double top = sb.rand_boven;

  // Step 2: the header frame, a line higher for each line a printed value goes on on.
  printergoed(sb);
  const std::vector<Kopregel> regels = putkopregels();
  const double waarde_x = sb.vak_links + 25 * sb.teken_breedte;
  const int extra = printer ? kopregels_omslag(sb, regels, waarde_x) : 0;
  sb.tabel_links = sb.rand_lr;
  sb.tabel_y = top;
  box(v, sb.rand_lr, top, sb.blad_breedte - sb.rand_lr, top + (kKopregels + extra) * rh);
  printergoed(sb);

  // Step 3: the town centred on the first line, the report's title at the left.
  v.FontBold(true);
  const std::string titel = puttitel();
  v.PSet((v.Width() - sb.vak_links - v.TextWidth(titel)) / 2, top + 0.1 * rh, kWit);
  v.Print(titel, false);
  v.PSet(sb.vak_links, top + 0.1 * rh, v.ForeColor);
  v.Print(T(kInspectierapport));
  v.FontBold(false);

  // Step 4.
  pauze();

  // Step 6: the header rows.
  sb.tabel_links = sb.vak_links;
  sb.tabel_y = top + 0.75 * rh;
  plaats(v, sb.tabel_links, sb.tabel_y, v.ForeColor);
  kopregels_drukken(sb, regels, waarde_x, v.ForeColor, extra);
  return extra;
}

}  // namespace

Waarnemingen putrapport_tekenen(Strengblad& sb, Strengvenster& venster) {
  auto& u = uitvoer();
  const bool nbn = Module1::state().inspectiesysteem == 1;

  // The report's own order, on a copy: the table stays as the evaluation wrote it.
  Waarnemingen tabel = Module1::evaluatie().waarnemingentabel;

  // Step 1: the output; the head always starts at the top margin.
  const bool printer = uitvoer_voorbereiden(sb, venster, tabel, false);
  Tekenvlak& v = vlak();
  const double top = sb.rand_boven;

  // Steps 2 to 6, unless the head of the manhole's first page printed them.
  const std::optional<int> gedrukt = std::exchange(gedrukte_kop(), std::nullopt);
  const int extra = printer && gedrukt ? *gedrukt : putkop_tekenen(sb, printer);
  v.FontBold(false);
  double rh = sb.regelhoogte = regelhoogte_regel();

  // Step 7: the table start; on a printed Dutch page below the drawing and the data.
  if (!nbn) {
    double y0 = printer ? sb.rand_boven + (kKopregels + extra + 47.5) * rh : top + kKopregels * rh;
    tabel_passend_maken(sb);
    rh = sb.regelhoogte;
    // Under the drawing and data of a large printer font the page may hold no more than the table's
    // title and captions, or not even them: the table then starts at the top of the next page.
    if (printer && y0 + 5.25 * rh >= onderrand(sb) - 4 * rh) {
      nieuwe_pagina(sb, venster, 1, true, true);
      y0 = sb.tabel_y - 0.5 * rh;
    } else {
      box(v, sb.rand_lr, y0, sb.blad_breedte - sb.rand_lr, sb.blad_hoogte - sb.rand_onder);
    }
    sb.tabel_links = sb.rand_lr;
    sb.tabel_y = y0;
    printergoed(sb);
    sb.tabel_links = sb.vak_links;
    sb.tabel_y += 0.5 * rh;
    tabeltitel_en_kop(sb);
    if (!printer) box(venster.voorbeeld(), sb.rand_lr, top + kKopregels * rh, sb.blad_breedte - sb.rand_lr,
                      venster.voorbeeld().Height() - sb.rand_onder);
  } else if (printer) {
    tabel_passend_maken(sb);
    nieuwe_pagina(sb, venster, 2, true, true);
    tabeltitel_en_kop(sb);
  } else {
    sb.tabel_links = sb.rand_lr;
    sb.tabel_y = top + kKopregels * rh;
    box(v, sb.rand_lr, sb.tabel_y, sb.blad_breedte - sb.rand_lr, sb.blad_hoogte - sb.rand_onder);
  }

  // Step 8: the rows.
  kavorint_sorteren(tabel);
  putrijen(sb, venster, tabel);

  // Step 10: a series goes on on a new page, whose orientation the run sets.
  if (u.uitvoer_naar == "printer") {
    if (u.reeks_afdrukken) v.NewPage();
    else v.EndDoc();
    v.PaperSize(9);
  }
  u.uitvoer_object = &venster.blad();
  u.uitvoer_naar = "scherm";
  venster.zandloper(false);
  return tabel;
}

namespace {

// The head of a manhole's first page: the header, then layout, footer, drawing and data block
// below the header's frame, which grows by a line for each line a value goes on on.
void kop_van_put(Strengblad& sb, Strengvenster& venster) {
  // The header first, at the top of the first page: a Belgian data block goes on on the next.
  uitvoer_voorbereiden(sb, venster, Module1::evaluatie().waarnemingentabel, false);
  const int extra = putkop_tekenen(sb, true);
  gedrukte_kop() = extra;
  sb.bladfactor = 0.3;
  vasten(sb);
  sb.regelhoogte = (vaste_indeling() ? 25 : 23) * Module1::state().fontgrootte_printer;
  sb.gegevens_boven = sb.rand_boven + (kKopregels + extra) * sb.regelhoogte;
  paginavoet(sb);
  teken_putten(sb);
  venster.gebeurtenissen();
  tekstrapport_put(sb);
  venster.gebeurtenissen();
  sb.bladfactor = 1;
}

}  // namespace

bool putrapport_afdrukken(Strengblad& sb, Strengvenster& venster, bool alle, bool fotobladen, const Strengboom& boom) {
  auto& s = Module1::state();
  auto& u = uitvoer();
  auto& pr = platform::printer();
  const bool batch = s.overzicht_keuze == 99;
  auto& samensteller = lijstsamensteller();
  auto& haken = strengrapporthaken();
  sb.extra_punten = extra_punten_uit(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Lijst_lettergrootte6", "0"));

  platform::Knoop* wortel = boom.boom ? boom.boom->GetNodeAtRow(0) : nullptr;
  if (alle && (!wortel || wortel->Count() == 0)) {
    platform::MsgBox(T(kGeenEntries), platform::vbOKOnly);
    return false;
  }
  return afdrukrun(sb, venster, [&] {
    printer_klaarzetten(false);
    s.fontnaam_actief = s.fontnaam_printer;
    s.fontgrootte_actief = s.fontgrootte_printer;
    sb.regelhoogte = regelhoogte_regel();
    if (!alle) {
      // The first page's footer before the drawing, as in the run of all manholes: page 1 is
      // numbered and every later page counts on from it.
      kop_van_put(sb, venster);
      u.reeks_afdrukken = true;
      const Waarnemingen volgorde = putrapport_tekenen(sb, venster);
      sb.bladfactor = 1;
      u.uitvoer_object = &venster.blad();
      venster.knoppen(true);
      if (fotobladen && haken.fotobladen_afdrukken) haken.fotobladen_afdrukken(volgorde);
    } else {
      s.overzicht_bezig = true;
      u.reeks_afdrukken = true;
      std::vector<platform::Knoop*> putten;
      for (int i = 0; i < wortel->Count(); ++i) {
        platform::Knoop* k = wortel->Item(i);
        if ((!batch || samensteller.geselecteerd(k->ItemId())) && heeft(k, "*PUT")) putten.push_back(k);
      }
      int gedaan = 0;
      for (platform::Knoop* k : putten) {
        if (venster.stoppen()) {
          venster.gestopt_na(gedaan, static_cast<int>(putten.size()));
          break;
        }
        ++gedaan;
        if (k->Count() == 0 && boom.lees_waarnemingen_in) boom.lees_waarnemingen_in(k);
        putrapport_laden(k);
        evalueren_zonder_schrijven(k);
        if (batch) {
          samensteller.voortgang("1 op 1 :\r" + k->Text);
          if (samensteller.inhoudsopgave()) inhoudspagina(",Inspectieverslag: " + k->Text + ",,", u.pagina_teller);
        }
        venster.gebeurtenissen();
        u.uitvoer_object = &pr;
        u.uitvoer_naar = "printer";
        u.uitvoer_soort = "P";
        pr.Orientation(1);
        pauze();
        pr.PaperSize(9);
        kop_van_put(sb, venster);
        const Waarnemingen volgorde = putrapport_tekenen(sb, venster);
        selectie_zetten(*boom.boom, k);
        u.uitvoer_object = &pr;
        u.uitvoer_naar = "printer";
        sb.bladfactor = 1;
        if (fotobladen && haken.fotobladen_afdrukken) {
          haken.fotobladen_afdrukken(volgorde);
          selectie_zetten(*boom.boom, k);
        }
      }
    }
  });
}

}  // namespace Rapport
