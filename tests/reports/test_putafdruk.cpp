// The manhole report on the field file: the window from the reports menu, stepping, and the
// report printed to PDF alone, for every manhole, and for a Belgian file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/kapties_controle.h"
#include "common/pdf_lezen.h"
#include "core/sufrib_regels.h"
#include "platform/settings.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/putrapport.h"
#include "../inspection/kleine_bestanden.h"
#include "strengafdruk.h"

namespace {

using Rapport::Waarnemingen;

struct Putafdruk : Afdrukken {
  explicit Putafdruk(const std::string& bestand = "224-4_DWA.rib") : Afdrukken(bestand) {
    Rapport::putrapport_koppelen(v.frm);
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> m;
    for (const auto& g : v.o.dialogs().getoond)
      if (g.soort == "msgbox") m.push_back(g.tekst);
    return m;
  }
  frm_tekst_put* put_openen(platform::Knoop* k) {
    EXPECT_NE(k, nullptr);
    if (!k) return nullptr;
    v.boom().SetSelected(k->ItemId());
    QAction* a = v.frm.menu("mnu_rapportage_inspectierapport_put");
    EXPECT_TRUE(a && a->isEnabled());
    if (a) a->trigger();
    return Rapport::geladen_putblad();
  }
  // The words at column 8.5 of a table (half a column left of the caption "Co-"), from the top.
  static std::vector<testsupport::PdfWoord> codes(const testsupport::PdfPagina& pg, const std::string& kop) {
    std::vector<testsupport::PdfWoord> c;
    const auto* k = pg.woord(kop);
    if (!k) return c;
    auto woorden = pg.woorden;
    std::stable_sort(woorden.begin(), woorden.end(), [](const auto& a, const auto& b) { return a.boven < b.boven; });
    for (const auto& w : woorden)
      if (std::abs(w.links - (k->links - 0.5 * 200)) < 40 && w.tekst.size() == 3 && w.boven > k->onder) c.push_back(w);
    return c;
  }
};

std::size_t tel(const std::string& tekst, const std::string& deel) {
  std::size_t n = 0;
  for (std::size_t p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1)) ++n;
  return n;
}

TEST(Putrapport, VensterUitHetMenuEnStappen) {
  Putafdruk t;
  frm_tekst_put* blad = t.put_openen(t.v.rij("22D0210"));
  ASSERT_NE(blad, nullptr);
  EXPECT_TRUE(blad->isVisible());
  EXPECT_EQ(Module1::records().put_waarden[0], "22D0210");
  EXPECT_TRUE(testsupport::kapties_controleren(blad, "Kavorint tekst put").zonder_rij.empty());
  // the drawing on Picture1: something drawn where the first section stands
  {
    const QImage& beeld = blad->Picture1->vlak().beeld();
    int donker = 0;
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width() / 3; ++x) donker += qGray(beeld.pixel(x, y)) < 100;
    EXPECT_GT(donker, 100);
  }
  // an observation stands for its manhole
  platform::Knoop* put = t.v.rij("22D0212");
  if (put->Count() == 0) t.v.frm.lees_waarnemingen_in(put);
  ASSERT_GT(put->Count(), 0);
  EXPECT_EQ(t.put_openen(put->Item(0)), blad);
  EXPECT_EQ(Module1::records().put_waarden[0], "22D0212");
  // a pipe is no manhole
  t.put_openen(t.v.rij("2200234"));
  ASSERT_EQ(t.meldingen().size(), 1u);
  EXPECT_EQ(t.meldingen()[0], Module1::melding(53));
  EXPECT_EQ(Module1::records().put_waarden[0], "22D0212");

  // stepping reaches the first and the last manhole, over the pipes between
  std::vector<std::string> putten;
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*PUT") != std::string::npos)
      putten.push_back(Module1::bijsnijden(Module1::splitsen(wortel->Item(i)->Cells(1000).substr(265), '|')[1]));
  ASSERT_GE(putten.size(), 2u);
  t.put_openen(t.v.rij(putten[1]));
  blad->Command6_Click(0);
  EXPECT_EQ(Module1::records().put_waarden[0], putten.front());
  EXPECT_FALSE(blad->Command6[0]->isVisibleTo(blad));
  t.put_openen(t.v.rij(putten[putten.size() - 2]));
  blad->Command6_Click(1);
  EXPECT_EQ(Module1::records().put_waarden[0], putten.back());
  EXPECT_FALSE(blad->Command6[1]->isVisibleTo(blad));
  EXPECT_EQ(t.meldingen().size(), 1u);

  // the preview: open, and closed by a click
  blad->Command4->click();
  EXPECT_TRUE(blad->Picture2->isVisibleTo(blad));
  EXPECT_EQ(Rapport::uitvoer().uitvoer_naar, "scherm");
  blad->Picture2_Click();
  EXPECT_FALSE(blad->Picture2->isVisibleTo(blad));
}

TEST(Putrapport, EenPutMetFotobladen) {
  Putafdruk t;
  frm_tekst_put* f = t.put_openen(t.v.rij("22D0210"));
  ASSERT_NE(f, nullptr);
  f->Check1[1]->setChecked(true);
  const auto paginas = t.printen(*f, "put_22D0210.pdf");
  ASSERT_GE(paginas.size(), 2u);
  for (std::size_t p = 0; p < paginas.size(); ++p)
    EXPECT_NE(paginas[p].tekst().find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p + 1;
  const auto& eerste = paginas[0];
  const std::string tekst = eerste.tekst();
  EXPECT_NE(tekst.find(Module1::melding(274)), std::string::npos);
  EXPECT_NE(tekst.find("22D0210"), std::string::npos);
  EXPECT_EQ(tel(tekst, Module1::melding(251)), 2u);
  EXPECT_EQ(tel(tekst, Module1::melding(264)), 2u);
  EXPECT_NE(tekst.find(Module1::melding(266)), std::string::npos);
  // the fourteen Dutch codes of the data block, top to bottom
  const std::vector<std::string> nen = {"CAA:", "CBC:", "CBF:", "CCA:", "CCB:", "CCC:", "CCD:",
                                        "CCM:", "CCO:", "CCP:", "CCQ:", "CCR:", "CDE:", "CCU:"};
  std::vector<double> boven;
  for (const auto& c : nen) {
    const auto* w = eerste.woord(c);
    ASSERT_NE(w, nullptr) << c;
    boven.push_back(w->boven);
  }
  EXPECT_TRUE(std::is_sorted(boven.begin(), boven.end()));
  // the first row 61.75 line heights below the top margin; the rows in the table's order
  std::vector<std::string> gelezen;
  for (std::size_t p = 0; p < paginas.size(); ++p)
    for (const auto& w : Putafdruk::codes(paginas[p], "Co-")) gelezen.push_back(w.tekst);
  EXPECT_EQ(gelezen, verwachte_hoofdcodes("22D0210", true));
  const auto rijen = Putafdruk::codes(eerste, "Co-");
  ASSERT_FALSE(rijen.empty());
  EXPECT_NEAR(rijen.front().boven, 0.025 * eerste.hoogte + 61.75 * 230, 0.35 * 230);
  // a photo sheet closes it with the captions of both photos
  const std::string laatste = paginas.back().tekst();
  EXPECT_NE(laatste.find("2012-01-31_006"), std::string::npos);
  EXPECT_NE(laatste.find("2012-01-31_007"), std::string::npos);
  EXPECT_EQ(paginas.back().woord("Co-"), nullptr);
  EXPECT_FALSE(Rapport::uitvoer().reeks_afdrukken);
}

TEST(Putrapport, AllePuttenLatenHetBestandOngemoeid) {
  Putafdruk t;
  frm_tekst_put* f = t.put_openen(t.v.rij("22D0210"));
  ASSERT_NE(f, nullptr);
  f->Check1[0]->setChecked(true);
  const auto paginas = t.printen(*f, "putten_224-4.pdf");
  EXPECT_EQ(testsupport::lees_bestand(t.v.pad), t.v.voor);
  std::vector<std::string> putten;
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*PUT") != std::string::npos)
      putten.push_back(Module1::bijsnijden(Module1::splitsen(wortel->Item(i)->Cells(1000).substr(265), '|')[1]));
  // each manhole starts a page with its ID, in file order; the pages numbered on
  std::vector<std::string> gezien;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const std::string tekst = paginas[p].tekst();
    EXPECT_NE(tekst.find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p + 1;
    const std::string kop = Module1::melding(274) + ": ";
    if (const auto k = tekst.find(kop); k != std::string::npos && paginas[p].woord(Module1::melding(266)))
      gezien.push_back(tekst.substr(k + kop.size(), tekst.find(' ', k + kop.size()) - k - kop.size()));
  }
  EXPECT_EQ(gezien, putten);
  // the first manhole's header and data block as a single manhole's: no word of them on the
  // frames' lines
  ASSERT_FALSE(paginas.empty());
  const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(testsupport::pdf_pad(t.v.o.map(), "putten_224-4.pdf"), 1);
  ASSERT_FALSE(ondergrond.isNull());
  const auto* gegevens = paginas[0].woord(Module1::melding(266));
  ASSERT_NE(gegevens, nullptr);
  const auto op_lijnen = testsupport::woorden_op_lijnen(
      paginas[0], ondergrond, [&](const testsupport::PdfWoord& w) { return w.boven <= gegevens->onder; });
  EXPECT_TRUE(op_lijnen.empty()) << testsupport::opsomming(op_lijnen);
}

// The sheet window's boxes that do nothing stay off the sheet.
TEST(Putrapport, GeenLosVakOpHetBlad) {
  Putafdruk t;
  frm_tekst_put* f = t.put_openen(t.v.rij("22D0210"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Text7->isHidden());
  EXPECT_TRUE(f->Label1->isHidden());
}

TEST(Putrapport, BelgischePutOpPapier) {
  Putafdruk t;
  // a small file under the Belgian standard: its header and one manhole with two observations
  using namespace kleine_bestanden;
  std::string kop = kop21();
  kop.replace(0, 5, "*ALGB");
  const std::string inhoud =
      bestand(kop, put("P1"), waar("P1", "0.50", "DAAA", "", "", "A"), waar("P1", "1.20", "DDF", "", "", "B"));
  testsupport::schrijf_bestand(t.v.map + "/belgisch.rib", inhoud);
  t.v.frm.bestandslijst_tonen(t.v.map);
  ASSERT_TRUE(t.v.frm.File1->kies("belgisch.rib"));
  t.v.frm.menu("Mnu_open_rapport")->trigger();
  ASSERT_EQ(Module1::state().inspectiesysteem, 1);
  frm_tekst_put* f = t.put_openen(t.v.rij("P1"));
  ASSERT_NE(f, nullptr);
  const auto paginas = t.printen(*f, "put_belgisch.pdf");
  ASSERT_GE(paginas.size(), 2u);
  // the Belgian block's forty lines in order, the standard after CAS and CCU last
  const std::vector<std::string> nbn = {"CAA", "CAB", "CAJ", "CAL", "CAO", "CAP", "CAQ", "CAR", "CAS", "CBA",
                                        "CBC", "CBD", "CBF", "CBG", "CBK", "CBL", "CBM", "CBN", "CBO", "CCA",
                                        "CCB", "CCC", "CCD", "CCG", "CCK", "CCL", "CCM", "CCN", "CCO", "CCP",
                                        "CCQ", "CCR", "CCS", "CCT", "CDA", "CDB", "CDC", "CDD", "CDE", "CCU"};
  // in a font of 10 points they go on on a second portrait page
  std::vector<std::string> codes;
  std::size_t p = 0;
  for (; p < paginas.size() && paginas[p].breedte < paginas[p].hoogte; ++p) {
    std::vector<std::pair<double, std::string>> gelezen;
    for (const auto& w : paginas[p].woorden)
      if (w.tekst.size() == 4 && w.tekst.back() == ':' && w.tekst[0] == 'C') gelezen.emplace_back(w.boven, w.tekst.substr(0, 3));
    std::stable_sort(gelezen.begin(), gelezen.end());
    for (const auto& [y, c] : gelezen) {
      codes.push_back(c);
      EXPECT_LT(y, paginas[p].hoogte - 2 * 0.025 * paginas[p].hoogte) << c;
    }
    EXPECT_NE(paginas[p].tekst().find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p + 1;
  }
  EXPECT_EQ(codes, nbn);
  // every page the manhole's report goes on on names its manhole, the data block's and the
  // table's
  for (std::size_t q = 1; q < paginas.size(); ++q)
    EXPECT_NE(paginas[q].tekst().find(Module1::melding(274) + ": P1"), std::string::npos) << "page " << q + 1 << ": " << paginas[q].tekst();
  ASSERT_LT(p, paginas.size());
  // the table on a landscape page with the manhole component's captions
  const auto& tabel = paginas[p];
  EXPECT_GT(tabel.breedte, tabel.hoogte);
  const auto* boven = tabel.woord(Module1::melding(315));
  const auto* onder = tabel.woord(Module1::melding(316));
  ASSERT_TRUE(boven && onder);
  EXPECT_NEAR(boven->links, onder->links, 20);
  EXPECT_LT(boven->boven, onder->boven);
}

// A manhole's observation with a real video and photo name: the photo name stays clear of the
// video name and on the sheet, its beginning shown as far as the room holds it.
TEST(Putrapport, FotonaamNaastVideonaam) {
  Putafdruk t;
  using namespace kleine_bestanden;
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = "0.50";
  w.waar_referentie = "P1";
  w.waar_hoofdcode = "DDA";
  w.waar_videotijd = "00:00:08";
  w.waar_digitale_video = "23D0277";
  w.waar_foto = "2009-02-11_057";
  testsupport::schrijf_bestand(t.v.map + "/foto.rib", bestand(kop21(), put("P1"), Module1::waarregel_samenstellen(w)));
  t.v.frm.bestandslijst_tonen(t.v.map);
  ASSERT_TRUE(t.v.frm.File1->kies("foto.rib"));
  t.v.frm.menu("Mnu_open_rapport")->trigger();
  frm_tekst_put* f = t.put_openen(t.v.rij("P1"));
  ASSERT_NE(f, nullptr);
  const auto paginas = t.printen(*f, "put_foto_video.pdf");
  const testsupport::PdfWoord* video = nullptr;
  const testsupport::PdfWoord* foto = nullptr;
  for (std::size_t p = 0; p < paginas.size() && !video; ++p) {
    video = paginas[p].woord("VS_23D0277");
    for (const auto& woord : paginas[p].woorden)
      if (woord.tekst.rfind("PS_", 0) == 0) foto = &woord;
  }
  ASSERT_TRUE(video && foto);
  // right of the video name on its line, or under it on the next
  EXPECT_TRUE(foto->links >= video->rechts || foto->boven >= video->boven + 0.75 * (video->onder - video->boven)) << foto->tekst;
  EXPECT_EQ(std::string("PS_2009-02-11_057").rfind(foto->tekst, 0), 0u) << foto->tekst;
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
}

}  // namespace

namespace {

// The longest video and photo names a line holds, in the printer fonts of the office and wider
// ones: the photo name is printed whole, clear of the video name, and inside the table's frame
// (the margins of 2.5 %), never past it.
TEST(Putrapport, FotonaamHeelBinnenHetKader) {
  struct Geval {
    const char* video;
    const char* foto;
    const char* font;
    double grootte;
  };
  const Geval gevallen[] = {
      {"23D0277", "2009-02-11_057", "Arial", 10},
      {"23D0277_ABCDEFG", "2009-02-11_057_ABCDE", "Arial", 10},
      {"23D0277_ABCDEFG", "2009-02-11_057_ABCDE", "Sans Serif", 10},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.font) + " " + g.foto);
    Putafdruk t;
    Module1::state().fontnaam_printer = g.font;
    Module1::state().fontgrootte_printer = g.grootte;
    using namespace kleine_bestanden;
    Module1::Waarrecord w;
    w.waar_regelsoort = "*WAAR";
    w.waar_afstand = "0.50";
    w.waar_referentie = "P1";
    w.waar_hoofdcode = "DDA";
    w.waar_videotijd = "00:00:08";
    w.waar_digitale_video = g.video;
    w.waar_foto = g.foto;
    testsupport::schrijf_bestand(t.v.map + "/foto.rib", bestand(kop21(), put("P1"), Module1::waarregel_samenstellen(w)));
    t.v.frm.bestandslijst_tonen(t.v.map);
    ASSERT_TRUE(t.v.frm.File1->kies("foto.rib"));
    t.v.frm.menu("Mnu_open_rapport")->trigger();
    frm_tekst_put* f = t.put_openen(t.v.rij("P1"));
    ASSERT_NE(f, nullptr);
    const auto paginas = t.printen(*f, "put_foto_kader.pdf");
    const std::string foto = std::string("PS_") + g.foto;
    const testsupport::PdfPagina* pg = nullptr;
    for (const auto& p : paginas)
      if (p.woord(std::string("VS_") + g.video)) pg = &p;
    ASSERT_NE(pg, nullptr) << (paginas.empty() ? std::string() : paginas.back().tekst());
    const auto* video = pg->woord(std::string("VS_") + g.video);
    const auto* gedrukt = pg->woord(foto);
    ASSERT_NE(gedrukt, nullptr) << pg->tekst();
    // right of the video name, or under it on the row's next line
    EXPECT_TRUE(gedrukt->links >= video->rechts || gedrukt->boven >= video->boven + 0.75 * (video->onder - video->boven));
    EXPECT_LE(gedrukt->rechts, 0.975 * pg->breedte);
    EXPECT_GE(gedrukt->onder - gedrukt->boven, 6 * 20 * 0.9) << "a readable size";
    EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  }
}

}  // namespace

namespace {

// A firm's name of 60 characters in the header of a manhole's report, printed in the office's
// Arial 10 and in "Sans Serif" of 12 and 14 points: the value goes on on as many lines as it needs
// in the header's own size, every word of it whole, inside the frame, on no line of the header's
// box or of the drawing below it and on no other word.
TEST(Putrapport, EenLangeKopwaardeOpZoveelRegelsAlsZeNodigHeeft) {
  const std::string firma = "Rioolinspectie- en Reinigingsbedrijf Van der Westerholt B.V.";
  ASSERT_EQ(firma.size(), 60u);
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    Putafdruk t;
    Module1::state().fontnaam_printer = naam;
    Module1::state().fontgrootte_printer = grootte;
    using namespace kleine_bestanden;
    std::string kop;
    {
      Versie21 versie;
      kop21();
      Module1::records().alg_waarden[5] = firma;
      kop = Module1::alge_regel_bouwen();
    }
    testsupport::schrijf_bestand(t.v.map + "/firma.rib", bestand(kop, put("P1"), waar("P1", "0.50", "DAA"), waar("P1", "1.20", "DDF")));
    t.v.frm.bestandslijst_tonen(t.v.map);
    ASSERT_TRUE(t.v.frm.File1->kies("firma.rib"));
    t.v.frm.menu("Mnu_open_rapport")->trigger();
    frm_tekst_put* f = t.put_openen(t.v.rij("P1"));
    ASSERT_NE(f, nullptr);
    const std::string pdf = "put_firma_" + std::to_string(static_cast<int>(grootte)) + ".pdf";
    const auto paginas = t.printen(*f, pdf);
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    std::vector<std::string> woorden;
    for (std::size_t b = 0, e; b < firma.size(); b = e + 1) {
      e = std::min(firma.find(' ', b), firma.size());
      woorden.push_back(firma.substr(b, e - b));
    }
    for (const auto& woord : woorden) {
      const auto* w = pg.woord(woord);
      if (!w) {
        ADD_FAILURE() << woord << " not printed in: " << pg.tekst();
        continue;
      }
      // a word's box is higher than its font's size
      EXPECT_GE(w->onder - w->boven, 20 * grootte) << woord;
      EXPECT_LE(w->rechts, 0.975 * pg.breedte) << woord;
    }
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(testsupport::pdf_pad(t.v.o.map(), pdf), 1);
    ASSERT_FALSE(ondergrond.isNull());
    const auto op_lijnen = testsupport::woorden_op_lijnen(pg, ondergrond, [&](const testsupport::PdfWoord& w) {
      return std::find(woorden.begin(), woorden.end(), w.tekst) != woorden.end();
    });
    EXPECT_TRUE(op_lijnen.empty()) << testsupport::opsomming(op_lijnen);
    EXPECT_TRUE(testsupport::plaatsfouten(pg).empty()) << testsupport::opsomming(testsupport::plaatsfouten(pg));
  }
}

}  // namespace

namespace {

// A manhole's general remark of the 120 characters its field holds, under both standards, in the
// office's Arial 10 and in "Sans Serif" of 12 and 14 points: the data block's value goes on on as
// many lines as it needs up to the frame, every word whole and inside the margins.
TEST(Putrapport, EenLangeOpmerkingInHetGegevensblok) {
  const std::string opmerking =
      "Deksel gescheurd en verzakt, trede drie ontbreekt; aansluiting van de kolk lekt bij hoge waterstand, zie ook foto's";
  ASSERT_LE(opmerking.size(), 120u);
  for (const int systeem : {0, 1})
    for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
      SCOPED_TRACE(std::to_string(systeem) + " " + naam + " " + std::to_string(grootte));
      Putafdruk t;
      Module1::state().fontnaam_printer = naam;
      Module1::state().fontgrootte_printer = grootte;
      using namespace kleine_bestanden;
      std::string kop = kop21(), putregel;
      if (systeem == 1) kop.replace(0, 5, "*ALGB");
      {
        Versie21 versie;
        put("P1");
        Module1::records().put_waarden[37] = opmerking;
        putregel = Module1::putregel_bouwen();
      }
      testsupport::schrijf_bestand(t.v.map + "/opmerking.rib", bestand(kop, putregel, waar("P1", "0.50", "DAA")));
      t.v.frm.bestandslijst_tonen(t.v.map);
      ASSERT_TRUE(t.v.frm.File1->kies("opmerking.rib"));
      t.v.frm.menu("Mnu_open_rapport")->trigger();
      frm_tekst_put* f = t.put_openen(t.v.rij("P1"));
      ASSERT_NE(f, nullptr);
      const auto paginas = t.printen(*f, "put_opmerking.pdf");
      ASSERT_FALSE(paginas.empty());
      std::string tekst;
      for (std::size_t p = 0; p < paginas.size(); ++p) {
        const auto& pg = paginas[p];
        tekst += pg.tekst() + " ";
        for (const auto& w : pg.woorden)
          if (w.links < 0.025 * pg.breedte - 1 || w.rechts > 0.975 * pg.breedte + 1)
            ADD_FAILURE() << "page " << p + 1 << ": \"" << w.tekst << "\" " << w.links << ".." << w.rechts << " outside the margins";
      }
      EXPECT_NE(tekst.find(opmerking), std::string::npos) << tekst;
      // the Belgian block goes on on a second page, clear of the header on the first
      const auto fouten = testsupport::plaatsfouten(paginas);
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    }
  Module1::state().inspectiesysteem = 0;
}

}  // namespace
