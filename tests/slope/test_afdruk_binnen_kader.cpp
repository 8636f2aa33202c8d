#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <deque>
#include <future>
#include <thread>
#include <utility>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/menu_opbouw.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"
#include "platform/printer.h"
#include "reports/fotoblad.h"
#include "reports/forms/dagrapport_opdracht.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_schade_actie.h"
#include "reports/forms/schade_actie.h"
#include "reports/forms/schadeadvies.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/rapportblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "slope/forms/frm_helling.h"
#include "slope/kantoor.h"
#include "../reports/rapport_instellingen.h"

namespace {

struct Font {
  const char* naam;
  double grootte;
};

// A real field file with its slope file, opened in the inspection window, the pipe report's sheet
// shown with "Alle rapporten printen" and "Ook hellinggrafiek printen", wired as the program does.
struct VeldAfdruk {
  proef::Kantoor kantoor;
  Frm_inspectie inspectie;
  frm_tekst* blad = nullptr;
  // `streng`: the pipe the sheet shows (the file's first when empty).
  VeldAfdruk(const std::string& rib, const std::string& rmb, const std::string& streng = {}) {
    rapport_instellen();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.decimaalteken = ",";
    Module1::recordtabellen_laden();
    const std::string map = kantoor.omg.pad("veld");
    testsupport::kopieer_veldbestand(rib, map);
    testsupport::kopieer_veldbestand(rmb, map);
    inspectie.bestandslijst_tonen(map);
    EXPECT_TRUE(inspectie.File1->kies(rib));
    inspectie.menu("Mnu_open_rapport")->trigger();
    auto& boom = inspectie.TreeView1->boom();
    platform::Knoop* wortel = boom.Top(0);
    for (int i = wortel->Count() - 1; i >= 0; --i)
      if (i == 0 || (!streng.empty() && wortel->Item(i)->Text.find(streng) != std::string::npos)) {
        boom.SetSelected(wortel->Item(i)->ItemId());
        break;
      }
    Rapport::strengrapport_koppelen(inspectie);
    Rapport::paginahaken_installeren();
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
    haken.hellinggrafiek_afdrukken = [this](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
      slope::hellinggrafiek_afdrukken(inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
    };
    inspectie.menu("mnu_rapportage_inspectierapport")->trigger();
    blad = Rapport::geladen_strengblad();
  }
  ~VeldAfdruk() {
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = nullptr;
    haken.hellinggrafiek_afdrukken = nullptr;
    if (frm_helling* v = slope::venster()) v->close();
  }
  // Every pipe report and slope page of the file in one job at the printer font `font`.
  std::string printen(const Font& font, const std::string& naam) {
    auto& s = Module1::state();
    s.fontnaam_printer = font.naam;
    s.fontgrootte_printer = font.grootte;
    platform::printer().FontName(font.naam);
    platform::printer().FontSize(static_cast<float>(font.grootte));
    blad->Check1[0]->setChecked(true);
    blad->Check1[2]->setChecked(true);
    const std::string pdf = testsupport::pdf_pad(kantoor.omg.map(), naam + "_" + font.naam + std::to_string(static_cast<int>(font.grootte)) + ".pdf");
    platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
    Rapport::uitvoer().pagina_teller = 1;
    blad->Command2->click();
    EXPECT_FALSE(platform::printer().job_open());
    return pdf;
  }
};

// Where a report's frame stands on a sheet of `breedte` by `hoogte` twips.
using Kaderregel = std::function<testsupport::Kader(double breedte, double hoogte)>;
// The reports' and sheets' frame: 2.5 % of the sheet from each of its four sides.
testsupport::Kader bladkader(double breedte, double hoogte) {
  return {0.025 * breedte, 0.025 * hoogte, 0.975 * breedte, 0.975 * hoogte};
}

// What is wrong on the pages of a printed report: a word or a drawn line off the sheet or outside
// its frame (by `kader`), two words whose boxes meet or overlap by any amount, a word on a drawn
// line. `aantal` takes the number of pages.
std::vector<std::string> kaderfouten(const std::string& pdf, std::size_t& aantal, const Kaderregel& kader = bladkader) {
  const auto paginas = testsupport::pdf_lezen(pdf);
  aantal = paginas.size();
  const auto beelden = testsupport::pdf_beelden_zonder_tekst(pdf, 72);
  std::vector<std::string> fouten;
  if (beelden.size() != paginas.size())
    fouten.push_back(std::to_string(paginas.size()) + " pages, " + std::to_string(beelden.size()) + " drawn");
  auto getal = [](double twips) { return std::to_string(std::lround(twips / 20)); };
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    const std::string bij = "page " + std::to_string(p + 1) + ": ";
    for (const auto& f : testsupport::plaatsfouten(pg, 0)) fouten.push_back(bij + f);
    // the frame, a twentieth of a point of rounding on each side; the page's number stands above
    // its top, wholly
    const testsupport::Kader k = kader(pg.breedte, pg.hoogte);
    const double links = k.links - 1, rechts = k.rechts + 1;
    const double boven = k.boven - 1, onder = k.onder + 1;
    for (const auto& w : pg.woorden)
      if (w.links < links || w.rechts > rechts || (w.boven < boven && w.onder > boven) || w.onder > onder)
        fouten.push_back(bij + "\"" + w.tekst + "\" (" + getal(w.links) + ".." + getal(w.rechts) + ", " + getal(w.boven) + ".." +
                         getal(w.onder) + " pt) outside the frame");
    // two words of one row that meet or overlap by any amount; two lines whose boxes overlap
    // less (the boxes hold the font's room above and below the letters) where their letters touch
    std::vector<std::pair<std::size_t, std::size_t>> naast_elkaar;
    for (std::size_t i = 0; i < pg.woorden.size(); ++i)
      for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
        const auto& a = pg.woorden[i];
        const auto& b = pg.woorden[j];
        const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
        const double breed = std::min(a.rechts, b.rechts) - std::max(a.links, b.links);
        if (breed < 0 || hoog <= 0) continue;
        if (hoog > 0.25 * std::min(a.onder - a.boven, b.onder - b.boven))
          fouten.push_back(bij + "\"" + a.tekst + "\" and \"" + b.tekst + "\" meet");
        else
          naast_elkaar.emplace_back(i, j);
      }
    if (!naast_elkaar.empty()) {
      const QImage tekst = testsupport::pdf_beeld_alleen_tekst(pdf, static_cast<int>(p + 1));
      if (tekst.isNull()) fouten.push_back(bij + "its texts not drawn");
      for (const auto& [i, j] : naast_elkaar)
        if (testsupport::letters_raken(pg, tekst, pg.woorden[i], pg.woorden[j]))
          fouten.push_back(bij + "the letters of \"" + pg.woorden[i].tekst + "\" and \"" + pg.woorden[j].tekst + "\" touch");
    }
    if (p >= beelden.size()) continue;
    const QImage& beeld = beelden[p];
    for (const auto& f : testsupport::woorden_op_lijnen(pg, beeld)) fouten.push_back(bij + f);
    // ink outside the frame: a line that leaves its box, a frame that runs off the sheet
    const double px = pg.breedte / beeld.width(), py = pg.hoogte / beeld.height();
    int buiten = 0;
    std::string eerste;
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x) {
        const double xt = (x + 0.5) * px, yt = (y + 0.5) * py;
        if (xt >= links - px && xt <= rechts + px && yt >= boven - py && yt <= onder + py) continue;
        if (qGray(beeld.pixel(x, y)) > 160) continue;
        if (buiten++ == 0) eerste = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    if (buiten > 0) fouten.push_back(bij + std::to_string(buiten) + " dots drawn outside the frame, the first at " + eerste + " pt");
  }
  return fouten;
}

const Font kFonts[] = {{"Arial", 10}, {"Sans Serif", 12}, {"DejaVu Sans", 14}};

// A crew's file with its measurement file beside it (same name, .RMB in any letter case), opened
// in the inspection window as the office opens it, its reports wired as the program wires them.
struct Ploegafdruk {
  proef::Kantoor kantoor;
  Frm_inspectie inspectie;
  std::string naam;
  bool helling = false;
  // where the printed jobs go: a folder that outlives this file's office, for the checks that
  // read them after it is gone (the office's own folder when it is empty)
  std::string uitmap;
  explicit Ploegafdruk(const std::string& pad, std::string uit = {}) : uitmap(std::move(uit)) {
    namespace fs = std::filesystem;
    lijsten_instellen();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.decimaalteken = ",";
    s.sufrib21 = testsupport::sufrib21_voor(testsupport::lees_bestand(pad));
    Module1::recordtabellen_laden();
    const std::string map = kantoor.omg.pad("veld");
    naam = fs::path(pad).filename().string();
    testsupport::kopieer_veldbestand(pad, map);
    std::error_code fout;
    for (const auto& e : fs::directory_iterator(fs::path(pad).parent_path(), fout)) {
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (e.path().stem() == fs::path(pad).stem() && ext == ".RMB") {
        testsupport::kopieer_veldbestand(e.path().string(), map);
        helling = true;
      }
    }
    inspectie.bestandslijst_tonen(map);
    EXPECT_TRUE(inspectie.File1->kies(naam));
    inspectie.menu("Mnu_open_rapport")->trigger();
    // every report command wired as the program wires it at its start
    Rapport::strengrapport_koppelen(inspectie);
    Rapport::putrapport_koppelen(inspectie);
    Rapport::overzichten_koppelen(inspectie);
    Rapport::dagrapport_koppelen(inspectie);
    Rapport::schade_actie_koppelen(inspectie);
    Frm_inspectie* venster = &inspectie;
    Rapport::schadeadvies_koppelen(inspectie, [venster] { Rapport::mnu_streng_kavorint_raparatie_advies_Click(*venster); });
    slope::menu_koppelen(inspectie);
    Rapport::paginahaken_installeren();
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
    haken.hellinggrafiek_afdrukken = [this](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
      slope::hellinggrafiek_afdrukken(inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
    };
  }
  ~Ploegafdruk() {
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = nullptr;
    haken.hellinggrafiek_afdrukken = nullptr;
    if (frm_helling* v = slope::venster()) v->close();
    if (auto* w = Rapport::geladen_overzichten()) delete w;
    if (auto* w = Rapport::geladen_schade_actie()) delete w;
    Rapport::fotoblad_ontladen();
    Rapport::rapportvenster_sluiten();
  }
  // A command of the menus as the user gives it, once the inspection tab has enabled it.
  bool opdracht(const char* naam) {
    inspectie.menu_inschakelen(naam, true);
    QAction* a = inspectie.menu(naam);
    EXPECT_TRUE(a && a->isEnabled()) << naam;
    if (!a) return false;
    a->trigger();
    return true;
  }
  // A job a window opens through the print dialog, which answers `uit`; `uit` when it was written.
  std::string door_de_dialoog(const std::string& uit, const std::function<void()>& drukken) {
    auto& doelen = kantoor.omg.dialogs().afdrukdoelen;
    doelen = {uit};
    Rapport::uitvoer().pagina_teller = 1;
    drukken();
    EXPECT_FALSE(platform::printer().job_open());
    const bool gevraagd = doelen.empty();
    doelen.clear();
    return gevraagd && std::filesystem::exists(uit) ? uit : std::string();
  }
  // The first pipe or manhole of the file (`soort` "*RIOO" or "*PUT"), chosen in the tree.
  bool kiezen(const std::string& soort) {
    auto& boom = inspectie.TreeView1->boom();
    platform::Knoop* wortel = boom.Top(0);
    if (!wortel) return false;
    for (int i = 0; i < wortel->Count(); ++i) {
      const std::string cel = wortel->Item(i)->Cells(1000);
      if (cel.size() > 265 && cel.compare(265, soort.size() + 1, soort + "|") == 0) {
        boom.SetSelected(wortel->Item(i)->ItemId());
        return true;
      }
    }
    return false;
  }
  void font_zetten(const Font& font) {
    auto& s = Module1::state();
    s.fontnaam_printer = font.naam;
    s.fontgrootte_printer = font.grootte;
    platform::printer().FontName(font.naam);
    platform::printer().FontSize(static_cast<float>(font.grootte));
  }
  std::string pdf(const std::string& soort, const Font& font) {
    // the PDF's name from the file's in plain letters: a crew's name in Windows-1252 bytes is no
    // name the tools that read it back take
    std::string bestand = naam;
    for (char& c : bestand)
      if (static_cast<unsigned char>(c) >= 0x80) c = '_';
    std::string f = font.naam;
    std::replace(f.begin(), f.end(), ' ', '_');
    return testsupport::pdf_pad(uitmap.empty() ? kantoor.omg.map() : uitmap, bestand + "_" + soort + "_" + f + std::to_string(static_cast<int>(font.grootte)) + ".pdf");
  }
  // "Printen" of a report window with its boxes ticked, into `uit`.
  template <class Blad>
  void printen(Blad& blad, const std::string& uit) {
    platform::printer().job_openen(platform::Afdrukdoel{{}, uit});
    Rapport::uitvoer().pagina_teller = 1;
    blad.Command2->click();
    EXPECT_FALSE(platform::printer().job_open());
  }
  // Every pipe report of the file with its photo list, photo sheets and slope pages in one job;
  // empty when the file has no pipe.
  std::string strengen(const Font& font) {
    if (!kiezen("*RIOO")) return {};
    inspectie.menu("mnu_rapportage_inspectierapport")->trigger();
    frm_tekst* blad = Rapport::geladen_strengblad();
    EXPECT_NE(blad, nullptr);
    if (!blad) return {};
    font_zetten(font);
    blad->Check1[0]->setChecked(true);
    blad->Check1[1]->setChecked(true);
    blad->Check1[2]->setChecked(helling);
    const std::string uit = pdf("strengen", font);
    printen(*blad, uit);
    return uit;
  }
  // Every manhole report of the file with its photo sheets in one job; empty without a manhole.
  std::string putten(const Font& font) {
    if (!kiezen("*PUT")) return {};
    inspectie.menu("mnu_rapportage_inspectierapport_put")->trigger();
    frm_tekst_put* blad = Rapport::geladen_putblad();
    EXPECT_NE(blad, nullptr);
    if (!blad) return {};
    font_zetten(font);
    blad->Check1[0]->setChecked(true);
    blad->Check1[1]->setChecked(true);
    const std::string uit = pdf("putten", font);
    printen(*blad, uit);
    return uit;
  }
  // The photo sheets of the first pipe, from the pipe report window's "Fotobladen"; empty when
  // they name no photo.
  std::string fotobladen(const Font& font) {
    if (!kiezen("*RIOO") || !opdracht("mnu_rapportage_inspectierapport")) return {};
    frm_tekst* blad = Rapport::geladen_strengblad();
    EXPECT_NE(blad, nullptr);
    if (!blad) return {};
    font_zetten(font);
    blad->Fotobladen->click();
    frm_fotoblad* b = Rapport::geladen_fotoblad();
    EXPECT_NE(b, nullptr);
    if (!b) return {};
    return door_de_dialoog(pdf("fotobladen", font), [b] { b->Command1->click(); });
  }
  // "Overzichten": every list of the composer in one batch with its contents page (list 6 prints
  // the pipe and manhole reports, which sweep as their own kinds).
  std::string overzichten(const Font& font) {
    if (!opdracht("mnu_rapportage_overzichten")) return {};
    frm_overzichten* w = Rapport::geladen_overzichten();
    if (!w) return {};
    font_zetten(font);
    w->Check2->setChecked(true);
    int nummer = 0;
    for (std::size_t i = 0; i < Rapport::kLijstrijen; ++i) {
      const bool mee = i != 6;
      w->Check1[i]->setChecked(mee);
      w->Text5[i]->setText(mee ? QString::number(++nummer) : QString());
      w->Text4[i]->setText("0");
    }
    w->Check1_100->setChecked(true);
    const std::string uit = door_de_dialoog(pdf("overzichten", font), [w] { w->Command7->click(); });
    delete w;
    return uit;
  }
  // The day report of every day, printed from the report window.
  std::string dagrapport(const Font& font) {
    font_zetten(font);
    QTimer::singleShot(0, &inspectie, [this] {
      if (inspectie.List4->count() > 0) inspectie.List4->item(0)->setCheckState(Qt::Checked);
      inspectie.Command4->click();
    });
    if (!opdracht("mnu_rapportage_dagrapport")) return {};
    frm_rapportblad* r = Rapport::geladen_rapportvenster();
    if (!r) return {};
    const std::string uit = door_de_dialoog(pdf("dagrapport", font), [r] { r->mnu_printer_Click(); });
    Rapport::rapportvenster_sluiten();
    return uit;
  }
  // Every graph of the slope viewer ("Alle grafieken", "Alles printen"); empty without a
  // measurement file.
  std::string hellinggrafiek(const Font& font) {
    if (!helling || !kiezen("*RIOO")) return {};
    font_zetten(font);
    if (!opdracht("mnu_rapportage_hellinggrafiek_alle")) return {};
    frm_helling* v = slope::venster();
    if (!v) return {};
    const std::string uit = door_de_dialoog(pdf("helling", font), [v] { v->Command5->click(); });
    v->close();
    return uit;
  }
  // The damage report of the first pipe with damages ("Advies m.b.t. schade", "Alles naar
  // printer"); empty when no pipe has one.
  std::string schadeverslag(const Font& font) {
    auto& boom = inspectie.TreeView1->boom();
    platform::Knoop* wortel = boom.Top(0);
    if (!wortel) return {};
    font_zetten(font);
    auto& s = Module1::state();
    const int systeem = s.inspectiesysteem;
    s.inspectiesysteem = 1;
    std::string uit;
    for (int i = 0; i < wortel->Count() && uit.empty(); ++i) {
      const std::string cel = wortel->Item(i)->Cells(1000);
      if (cel.size() <= 265 || cel.compare(265, 6, "*RIOO|") != 0) continue;
      boom.SetSelected(wortel->Item(i)->ItemId());
      if (!opdracht("mnu_rapportage_schadeadvies")) break;
      frm_schade_actie* w = Rapport::geladen_schade_actie();
      if (!w || w->lijst().empty()) continue;
      uit = door_de_dialoog(pdf("schade", font), [w] { w->Command1[2]->click(); });
    }
    s.inspectiesysteem = systeem;
    return uit;
  }
  // The jobs of one kind of report at `font`, each with its frame.
  std::vector<std::pair<std::string, Kaderregel>> afdrukken(Inspectie::Afdruk soort, const Font& font) {
    using A = Inspectie::Afdruk;
    // the lists' border stands half the composer's margin (2.5 % of the width) from each side
    const Kaderregel lijstrand = [](double b, double h) {
      const double r = 0.0125 * b;
      return testsupport::Kader{r, r, b - r, h - r};
    };
    // the damage report's frame: a margin of 1.25 % of the sheet's height at the left and top,
    // three and a half at the right and bottom
    const Kaderregel schaderand = [](double b, double h) {
      const double m = 0.0125 * h;
      return testsupport::Kader{m, m, b - 3.5 * m, h - 3.5 * m};
    };
    std::string uit;
    Kaderregel kader = bladkader;
    switch (soort) {
      case A::strengrapport: uit = strengen(font); break;
      case A::putrapport: uit = putten(font); break;
      case A::fotobladen: uit = fotobladen(font); break;
      case A::overzichten: uit = overzichten(font), kader = lijstrand; break;
      case A::dagrapport: uit = dagrapport(font), kader = lijstrand; break;
      case A::hellinggrafiek: uit = hellinggrafiek(font); break;
      case A::schadeverslag: uit = schadeverslag(font), kader = schaderand; break;
    }
    if (uit.empty()) return {};
    return {{uit, kader}};
  }
};

// Every file of the field folders (the repository's real files and crews' files, and the folder
// KV_FIELD_DIR names): its pipe reports with their photo lists, photo sheets and slope pages, and
// its manhole reports with theirs, under the standard its header names (NEN or Belgian), printed
// at the office's Arial 10, at Sans Serif 12 and at DejaVu Sans 14. Every word and every drawn line
// stays on the sheet and inside its frame, no word meets another, none stands on a line.
TEST(AfdrukBinnenKader, EveryReportOfEveryFieldFileInsideItsFrameAtEveryFont) {
  std::vector<std::string> bestanden = testsupport::veldbestanden();
  for (const auto& p : testsupport::ploegbestanden()) bestanden.push_back(p);
  const auto begin = std::chrono::steady_clock::now();
  // The jobs print one after the other on the window's thread; the jobs printed are read back and
  // checked beside the printing, by the reading tools of their own, a few at a time. Their PDFs
  // stay in a folder of the sweep's own while the next file's office takes over.
  QTemporaryDir uit;
  ASSERT_TRUE(uit.isValid());
  const std::size_t tegelijk = std::max(2u, std::thread::hardware_concurrency() / 2);
  std::deque<std::pair<std::string, std::future<std::pair<std::vector<std::string>, std::size_t>>>> lopend;
  std::size_t jobs = 0, paginas = 0;
  std::map<Inspectie::Afdruk, int> per_soort;
  auto afronden = [&] {
    auto& [pdf, uitslag] = lopend.front();
    SCOPED_TRACE(pdf);
    const auto [fouten, aantal] = uitslag.get();
    paginas += aantal;
    EXPECT_GT(aantal, 0u);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    lopend.pop_front();
  };
  for (std::size_t nummer = 0; nummer < bestanden.size(); ++nummer) {
    // a folder for each file: one name may stand in more than one field folder
    const std::string map = uit.path().toStdString() + "/" + std::to_string(nummer);
    std::filesystem::create_directories(map);
    Ploegafdruk t(bestanden[nummer], map);
    for (const Font& font : kFonts)
      for (const Inspectie::Afdruk soort : Inspectie::afdruksoorten())
        for (auto& [pdf, kader] : t.afdrukken(soort, font)) {
          ++jobs;
          ++per_soort[soort];
          if (lopend.size() >= tegelijk) afronden();
          lopend.emplace_back(pdf, std::async(std::launch::async, [pdf = pdf, kader = kader] {
                                std::size_t aantal = 0;
                                auto f = kaderfouten(pdf, aantal, kader);
                                return std::pair{std::move(f), aantal};
                              }));
        }
  }
  // every kind of report printed from some file
  for (const Inspectie::Afdruk soort : Inspectie::afdruksoorten())
    EXPECT_GT(per_soort[soort], 0) << "no job of report kind " << static_cast<int>(soort);
  while (!lopend.empty()) afronden();
  std::cout << jobs << " jobs, " << paginas << " pages in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() << " s\n";
}

// One page with one fault of each kind that the sweep's checker looks for, and a clean page: each
// fault is found, and the clean page has none.
TEST(AfdrukBinnenKader, TheCheckerFindsEachPlantedFault) {
  QTemporaryDir map;
  ASSERT_TRUE(map.isValid());
  struct Geval {
    const char* naam;
    std::function<void(QPainter&, const QFontMetricsF&)> tekenen;
    const char* fout;  // a piece of the one fault expected; empty: none
  };
  // points on an A4 sheet; the frame stands at 14.9..580.1 and 21.1..821
  const Geval gevallen[] = {
      {"schoon", [](QPainter& p, const QFontMetricsF&) { p.drawText(QPointF(100, 300), "Schoon"); p.drawLine(QPointF(100, 400), QPointF(300, 400)); }, ""},
      {"rechts", [](QPainter& p, const QFontMetricsF&) { p.drawText(QPointF(545, 300), "Buiten"); }, "\"Buiten\""},
      {"onder", [](QPainter& p, const QFontMetricsF&) { p.drawText(QPointF(100, 826), "Laag"); }, "\"Laag\""},
      // the second line's letters reach into the first's
      {"overlap", [](QPainter& p, const QFontMetricsF& f) {
         p.drawText(QPointF(100, 300), "Boven");
         p.drawText(QPointF(120, 300 + 0.6 * f.height()), "Onder");
       }, "meet"},
      // two lines whose boxes overlap less than a quarter: the letters touch, or stand apart
      {"letters raken", [](QPainter& p, const QFontMetricsF& f) {
         const double onder = f.tightBoundingRect("gggg").bottom(), boven = -f.tightBoundingRect("TTTT").top();
         p.drawText(QPointF(100, 300), "gggg");
         p.drawText(QPointF(100, 300 + onder + boven - 1), "TTTT");
       }, "touch"},
      {"letters los", [](QPainter& p, const QFontMetricsF& f) {
         const double onder = f.tightBoundingRect("gggg").bottom(), boven = -f.tightBoundingRect("TTTT").top();
         p.drawText(QPointF(100, 300), "gggg");
         p.drawText(QPointF(100, 300 + onder + boven + 1.5), "TTTT");
       }, ""},
      {"lijn door woord", [](QPainter& p, const QFontMetricsF& f) {
         p.drawText(QPointF(100, 300), "Doorstreept");
         p.drawLine(QPointF(90, 300 - f.xHeight() / 2), QPointF(250, 300 - f.xHeight() / 2));
       }, "stands on"},
      {"inkt buiten", [](QPainter& p, const QFontMetricsF&) { p.drawLine(QPointF(5, 100), QPointF(5, 700)); }, "outside the frame"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const QString pdf = QString::fromStdString(testsupport::pdf_pad(map.path().toStdString(), QString::fromUtf8(g.naam).replace(' ', '_').toStdString() + ".pdf"));
    {
      QPdfWriter schrijver(pdf);
      schrijver.setPageSize(QPageSize(QPageSize::A4));
      schrijver.setPageMargins(QMarginsF());
      schrijver.setResolution(72);
      QPainter p(&schrijver);
      QFont font("DejaVu Sans");
      font.setPixelSize(12);
      p.setFont(font);
      p.setPen(QPen(Qt::black, 1));
      g.tekenen(p, QFontMetricsF(font, &schrijver));
    }
    std::size_t aantal = 0;
    const auto fouten = kaderfouten(pdf.toStdString(), aantal);
    EXPECT_EQ(aantal, 1u);
    if (std::string(g.fout).empty()) {
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
      continue;
    }
    EXPECT_EQ(fouten.size(), 1u) << testsupport::opsomming(fouten);
    for (const auto& f : fouten) EXPECT_NE(f.find(g.fout), std::string::npos) << f;
  }
}

// The sweep takes its kinds of report from the menus: every item of the reports menu names the
// reports it leads to (an empty list where it writes a file), so a report added there is swept.
TEST(AfdrukBinnenKader, EveryItemOfTheReportsMenuNamesWhatItPrints) {
  std::vector<std::string> onder = {"mnu_rapportage"};
  int items = 0;
  for (const auto& r : Inspectie::menu_opbouw()) {
    if (std::find(onder.begin(), onder.end(), r.ouder) == onder.end()) continue;
    if (r.soort == Inspectie::Menusoort::menu) {
      onder.push_back(r.naam);
      continue;
    }
    ++items;
    EXPECT_TRUE(r.afdrukken.has_value()) << r.naam;
  }
  EXPECT_GT(items, 0);
  EXPECT_FALSE(Inspectie::afdruksoorten().empty());
}

// The crews' file of long texts, Dutch and Belgian, at DejaVu Sans 14: the firm's name of 60
// characters and the order code of 50 in the head of the pipe and the manhole report keep the
// size of the head's other values (the report's name), on more lines.
TEST(AfdrukBinnenKader, LongHeaderValuesKeepTheHeadsSize) {
  for (const std::string naam : {"lange_teksten.rib", "lange_teksten_be.rib"}) {
    Ploegafdruk t(std::string(KV_FIXTURES_DIR) + "/ploegen/" + naam);
    const Font font{"DejaVu Sans", 14};
    for (const std::string& pdf : {t.strengen(font), t.putten(font)}) {
      SCOPED_TRACE(pdf);
      const auto paginas = testsupport::pdf_lezen(pdf);
      ASSERT_FALSE(paginas.empty());
      const auto& pg = paginas[0];
      std::string stam = std::filesystem::path(naam).stem().string();
      for (char& c : stam) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const auto* titel = pg.woord("Inspectierapport");
      const auto* rapport = pg.woord(stam);
      ASSERT_TRUE(titel && rapport) << pg.tekst();
      const double hoogte = rapport->onder - rapport->boven;
      // the words of both values above the report's name, pieces of a word broken inside included
      const std::string firma = "Rioolinspectie en Reinigingsbedrijf Westerkwartier-Oost B.V.";
      const std::string opdracht = "OPDR-2026/Westerkwartier/Herinspectie-DWA-riool-07";
      int gezien = 0;
      for (const auto& w : pg.woorden) {
        if (w.boven < titel->boven || w.boven > rapport->boven || w.tekst.size() < 4) continue;
        if (firma.find(w.tekst) == std::string::npos && opdracht.find(w.tekst) == std::string::npos) continue;
        ++gezien;
        EXPECT_GE(w.onder - w.boven, 0.95 * hoogte) << w.tekst;
      }
      EXPECT_GE(gezien, 2) << pg.tekst();
    }
  }
}

// The pages of `pdf`: whether each is portrait (taller than wide).
std::vector<bool> staand(const std::string& pdf) {
  std::vector<bool> s;
  for (const auto& pg : testsupport::pdf_lezen(pdf)) s.push_back(pg.hoogte > pg.breedte);
  return s;
}

// A landscape list in a job of its own, then the slope viewer's "Naar printer" and the photo
// sheets' "Afdrukken", each in a job of its own: these print portrait pages, whatever the job
// before them set.
TEST(AfdrukStand, EachJobAfterALandscapeListPrintsPortrait) {
  VeldAfdruk t("224-4_DWA.rib", "224-4_DWA.RMB", "2200234");
  ASSERT_NE(t.blad, nullptr);
  auto& omg = t.kantoor.omg;
  std::string lijst = testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/rapport/beschrijving.tmp");
  lijst.replace(lijst.find("1,8,0,139"), 9, "2,8,0,139");
  auto liggend = [&](const std::string& naam) {
    beschrijving_schrijven(lijst);
    const std::string pdf = testsupport::pdf_pad(omg.map(), naam);
    omg.dialogs().afdrukdoelen.push_back(pdf);
    Rapport::rapportblad().mnu_printer_Click();
    const auto s = staand(pdf);
    ASSERT_FALSE(s.empty());
    EXPECT_FALSE(s[0]) << naam;
  };
  liggend("lijst1.pdf");
  slope::menu_koppelen(t.inspectie);
  t.inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  frm_helling* v = slope::venster();
  ASSERT_NE(v, nullptr);
  const std::string helling = testsupport::pdf_pad(omg.map(), "helling_na_lijst.pdf");
  omg.dialogs().afdrukdoelen.push_back(helling);
  Rapport::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_EQ(staand(helling), std::vector<bool>{true});

  liggend("lijst2.pdf");
  t.blad->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  const std::string fotos = testsupport::pdf_pad(omg.map(), "fotobladen_na_lijst.pdf");
  omg.dialogs().afdrukdoelen.push_back(fotos);
  b->Command1->click();
  const auto s = staand(fotos);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s, std::vector<bool>(s.size(), true));
}

// Inside a job whose page before is landscape, the slope page and the photo sheets print portrait.
TEST(AfdrukStand, SlopeAndPhotoPagesArePortraitInALandscapeJob) {
  VeldAfdruk t("232-2_DWA.RIB", "232-2_DWA.RMB");
  auto& pr = platform::printer();
  auto& u = Rapport::uitvoer();
  const std::string pdf = testsupport::pdf_pad(t.kantoor.omg.map(), "liggende_opdracht.pdf");
  pr.job_openen(platform::Afdrukdoel{{}, pdf});
  u.pagina_teller = 1;
  auto liggende_pagina = [&] {
    pr.Orientation(2);
    pr.CurrentX = 1000;
    pr.CurrentY = 1000;
    pr.Print("Liggend");
    pr.NewPage();
  };
  liggende_pagina();
  slope::hellinggrafiek_afdrukken(t.inspectie, false, false, true, false);
  liggende_pagina();
  Rapport::Waarnemingen tabel{};
  tabel[0][0] = platform::Waarde("1");
  tabel[0][2] = platform::Waarde("BAB");
  tabel[0][11] = platform::Waarde("F1");
  u.uitvoer_object = &pr;
  u.uitvoer_naar = "printer";
  u.reeks_afdrukken = true;
  Rapport::Geen_fotobladvenster venster;
  Rapport::fotobladen_afdrukken(tabel, 3, venster);
  u.reeks_afdrukken = false;
  pr.EndDoc();
  EXPECT_EQ(staand(pdf), (std::vector<bool>{false, true, false, true}));
}

}  // namespace
