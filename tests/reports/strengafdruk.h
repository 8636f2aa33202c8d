#pragma once
// A copy of a field file opened in the inspection window with its pipe report connected, the
// office's report set-up (Arial 10, a comma locale), and the pipe report printed to a PDF and
// read back: the main codes of its observation table and its page geometry.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../inspection/geopend_venster.h"
#include "common/pdf_lezen.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "platform/printer.h"
#include "rapport_instellingen.h"
#include "reports/forms/frm_tekst.h"
#include "reports/uitvoer.h"

struct Afdrukken {
  GeopendVenster v;
  explicit Afdrukken(const std::string& bestand = "224-4_DWA.rib") : v("inspecteren", bestand) {
    rapport_instellen();
    Module1::state().decimaalteken = ",";
    Rapport::strengrapport_koppelen(v.frm);
  }
  // A file of the first pipe line of the opened file with `n` observation lines of its own,
  // opened in the window in its place; `zetten` fills observation `w` (tag "%WAAR" by
  // `waar_regelsoort`). Returns the pipe's ID.
  // `kop` changes the header's values, `streng` the pipe's.
  std::string eigen_streng(const std::string& naam, int n, const std::function<void(Module1::Records&, int)>& zetten,
                           const std::function<void(Module1::Records&)>& kop = {},
                           const std::function<void(Module1::Records&)>& streng = {}) {
    const std::string& inhoud = v.voor;
    const auto riool = inhoud.find("\r\n*RIOO") + 2;
    std::string rioolregel = inhoud.substr(riool, inhoud.find("\r\n", riool) - riool);
    if (streng) {
      std::string gelezen = rioolregel;
      EXPECT_TRUE(Module1::rioolregel_splitsen(gelezen));
      streng(Module1::records());
      rioolregel = Module1::rioolregel_bouwen();
    }
    std::string algregel = inhoud.substr(0, inhoud.find("\r\n"));
    if (kop) {
      EXPECT_TRUE(Module1::alge_regel_splitsen(algregel));
      kop(Module1::records());
      algregel = Module1::alge_regel_bouwen();
    }
    std::string bestand = algregel + "\r\n" + rioolregel + "\r\n";
    std::string regel = rioolregel;
    EXPECT_TRUE(Module1::rioolregel_splitsen(regel));
    auto& r = Module1::records();
    const std::string id = Module1::bijsnijden(r.riool_waarden[0]);
    for (int w = 0; w < n; ++w) {
      r.wissen();
      r.waar_referentie = id;
      zetten(r, w);
      const bool hersteld = r.waar_regelsoort == "%WAAR";
      std::string lijn = Module1::waarregel_samenstellen(r);
      if (hersteld) lijn[0] = '%';
      bestand += lijn + "\r\n";
    }
    testsupport::schrijf_bestand(v.map + "/" + naam, bestand);
    v.frm.bestandslijst_tonen(v.map);
    EXPECT_TRUE(v.frm.File1->kies(naam));
    v.frm.menu("Mnu_open_rapport")->trigger();
    return id;
  }
  frm_tekst* openen(const std::string& id) {
    v.boom().SetSelected(v.rij(id)->ItemId());
    v.frm.menu("mnu_rapportage_inspectierapport")->trigger();
    return Rapport::geladen_strengblad();
  }
  // A pipe of its own as `eigen_streng` makes it, its sheet printed at the printer font `font`
  // `grootte` into the PDF `naam`; its pages read back.
  std::vector<testsupport::PdfPagina> eigen_streng_printen(const std::string& naam, const std::string& font, double grootte, int n,
                                                           const std::function<void(Module1::Records&, int)>& zetten,
                                                           const std::function<void(Module1::Records&)>& kop = {}) {
    const std::string id = eigen_streng(naam + ".RIB", n, zetten, kop);
    auto& s = Module1::state();
    s.fontnaam_printer = font;
    s.fontgrootte_printer = grootte;
    frm_tekst* f = openen(id);
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    return printen(*f, naam + ".pdf");
  }
  // "Printen" of a sheet window into the PDF `naam`, pages numbered from 1; its pages read back.
  template <class Venster>
  std::vector<testsupport::PdfPagina> printen(Venster& f, const std::string& naam) {
    const std::string pdf = testsupport::pdf_pad(v.o.map(), naam);
    platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
    Rapport::uitvoer().pagina_teller = 1;
    f.Command2->click();
    EXPECT_FALSE(platform::printer().job_open());
    return testsupport::pdf_lezen(pdf);
  }
  // The words at column 8.5 of an observation table's page (half a column of 10 points left of
  // the caption of column 9), from the top.
  static std::vector<testsupport::PdfWoord> codewoorden(const testsupport::PdfPagina& pagina) {
    std::vector<testsupport::PdfWoord> codes;
    const auto* kop = pagina.woord(Module1::melding(281));
    if (!kop) return codes;
    const double x = kop->links - 0.5 * 200;
    auto woorden = pagina.woorden;
    std::stable_sort(woorden.begin(), woorden.end(), [](const auto& a, const auto& b) { return a.boven < b.boven; });
    for (const auto& w : woorden)
      if (std::abs(w.links - x) < 40 && w.tekst.size() == 3) codes.push_back(w);
    return codes;
  }
  static std::vector<std::string> hoofdcodes(const std::vector<testsupport::PdfPagina>& paginas, std::size_t vanaf, std::size_t tot) {
    std::vector<std::string> codes;
    for (std::size_t p = vanaf; p < tot && p < paginas.size(); ++p)
      for (const auto& w : codewoorden(paginas[p])) codes.push_back(w.tekst);
    return codes;
  }
  // The page geometry of the Dutch observation table at Arial 10 (rh 230 twips) and margins of
  // 2.5 %: page k shows "- k -"; no row starts at or below the bottom limit (4 rh above the
  // bottom margin); a page the table goes on from is filled to that limit, and the continued
  // page's first row stands 5.25 rh below the top margin, under the line naming its pipe; no
  // table page is without rows.
  // `begin` marks the pages on which a pipe's report starts.
  // Returns whether a table went on on a later page.
  static bool geometrie_nagaan(const std::vector<testsupport::PdfPagina>& paginas, const std::vector<bool>& begin) {
    const double rh = 230;
    double verschuiving = 0;  // from a printed row's place to the top of its word box
    bool gemeten = false;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
      const auto& pg = paginas[p];
      const std::string nummer = std::to_string(p + 1);
      EXPECT_NE(pg.tekst().find("- " + nummer + " -"), std::string::npos) << "page " << nummer;
      const auto codes = codewoorden(pg);
      const bool vervolg = p < begin.size() && !begin[p] && pg.woord(Module1::melding(281));
      if (!vervolg) continue;
      EXPECT_FALSE(codes.empty()) << "a page of column headers without rows: " << nummer;
      if (codes.empty()) continue;
      const double eerste = 0.025 * pg.hoogte + 5.25 * rh;
      if (!gemeten) {
        verschuiving = codes.front().boven - eerste;
        gemeten = true;
        EXPECT_LT(std::abs(verschuiving), 0.35 * rh);
      }
      EXPECT_NEAR(codes.front().boven - verschuiving, eerste, 20) << "page " << nummer;
      // the page before is filled to the limit
      const auto vorige = codewoorden(paginas[p - 1]);
      if (!vorige.empty()) {
        EXPECT_GE(vorige.back().boven - verschuiving + 4 * rh, 0.975 * pg.hoogte - 4 * rh) << "page " << p;
      }
    }
    for (const auto& pg : paginas) {
      const double grens = 0.975 * pg.hoogte - 4 * rh;
      for (const auto& w : codewoorden(pg)) EXPECT_LT(w.boven - verschuiving, grens);
    }
    return gemeten;
  }
};

// The main codes of a pipe or manhole of the field file in the report's order: the evaluation's
// rows of the fixture without generated rows (and, for a pipe, repaired ones), the block of side
// 2 reversed.
inline std::vector<std::string> verwachte_hoofdcodes(const std::string& id, bool herstelde_mee = false) {
  std::ifstream in(std::string(KV_FIXTURES_DIR) + "/waarnemingentabel/224-4_DWA.tsv");
  Rapport::Waarnemingen t{};
  std::size_t n = 0;
  for (std::string regel; std::getline(in, regel);) {
    std::vector<std::string> c;
    std::stringstream ss(regel);
    for (std::string cel; std::getline(ss, cel, '\t');) c.push_back(cel);
    if (c.empty() || c[0] != id) continue;
    c.resize(26);
    for (int k = 0; k < 24; ++k) t[n][static_cast<std::size_t>(k)] = platform::Waarde(c[static_cast<std::size_t>(k) + 2]);
    ++n;
  }
  Rapport::kavorint_sorteren(t);
  std::vector<std::string> codes;
  for (const auto& r : t) {
    if (r[15].tekst().find("Generated by programm") != std::string::npos || (!herstelde_mee && r[23].tekst() == "%")) continue;
    if (r[0].tekst().empty()) break;
    codes.push_back(r[2].tekst().substr(0, 3));
  }
  return codes;
}
