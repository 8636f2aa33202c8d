#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>
#include <vector>

#include "common/kapties_controle.h"
#include "common/testsupport.h"
#include "lifetime/tabelrij.h"
#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/settings.h"

namespace {

using Module1::Codetabelrij;

constexpr auto rij = testsupport::tabelrij;

// A BA group with a main row, a BAB with its extra row, and a BD group.
void tabel_vullen() {
  const std::vector<Codetabelrij> t = {
      rij("BA", 2, "Leidingen"), rij("BAA", 3, "Deformatie"), rij("BAA2", 4, "2=licht"), rij("BAA3", 4, "3=matig"),
      rij("BAB", 3, "Scheur"),   rij("BAB2", 4, "2=opp"),      rij("BAB2A", 5, "A=l"),   rij("BAB2C", 5, "C=c"),
      rij("BAB2B", 5, "B=o"),    rij("BD", 2, "Overig"),       rij("BDD", 3, "Water"),   rij("BDD5", 4, "5=v"),
      rij("C", 2, "Einde"),
  };
  auto& rijen = Module1::codetabel().rijen;
  for (size_t i = 0; i < t.size(); ++i) rijen[i] = t[i];
}

struct Venster {
  testsupport::Omgeving o;
  Venster() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
  }
};

TEST(FrmRestlevensduur, PanelsFromTheCodeTableWithDefaultWeightsAndOneWayCoupling) {
  Venster v;
  tabel_vullen();
  Frm_restlevensduur frm;
  EXPECT_EQ(frm.findChild<QPushButton*>("Command1_0")->text(), "Leidingen");
  EXPECT_EQ(frm.findChild<QLabel*>("Label1_100")->text(), "DeformatieBAA");
  EXPECT_EQ(frm.findChild<QLabel*>("Label1_102")->text(), "   BABB=o");
  EXPECT_EQ(frm.findChild<QLabel*>("Label13_100")->text(), "WaterBDD");
  // every cell of the extra row, at its class default, box and slider
  for (int c = 2; c <= 5; ++c) {
    auto* vak = frm.findChild<QLineEdit*>(QString("Text1_%1").arg(1020 + c));
    auto* schuif = frm.findChild<QScrollBar*>(QString("HScroll1_%1").arg(1020 + c));
    ASSERT_TRUE(vak && schuif) << c;
    EXPECT_EQ(schuif->value(), (c - 1) * 25);
    EXPECT_EQ(vak->text().toDouble(), (c - 1) * 0.25);
  }
  EXPECT_TRUE(frm.findChild<QLineEdit*>("Text13_1305"));
  EXPECT_FALSE(frm.gewichtvak(0, 1004));  // BAA lists no class 4

  // slider -> box, never the other way
  frm.schuif(0, 1002)->setValue(130);
  EXPECT_EQ(frm.gewichtvak(0, 1002)->text(), "1.3");
  frm.gewichtvak(0, 1002)->setText("0.4");
  EXPECT_EQ(frm.schuif(0, 1002)->value(), 130);

  // one panel at a time, its button bold
  frm.Command1_Click(3);
  EXPECT_TRUE(frm.findChild<QWidget*>("Frame1_3")->isVisibleTo(&frm));
  EXPECT_FALSE(frm.findChild<QWidget*>("Frame1_0")->isVisibleTo(&frm));
  EXPECT_TRUE(frm.findChild<QPushButton*>("Command1_3")->font().bold());

  // Reset puts every box and slider back and removes all four stored strings
  for (const char* k : {"BA", "BB", "BC", "BD"}) platform::SaveSetting("Kartodeel_EN", "frm_restlevensduur", k, "| 1002;.1");
  frm.menu("Mnu_model_reset_naar_default")->trigger();
  EXPECT_EQ(frm.schuif(0, 1002)->value(), 25);
  EXPECT_EQ(frm.gewichtvak(0, 1002)->text(), "0.25");
  for (const char* k : {"BA", "BB", "BC", "BD"}) EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_restlevensduur", k, "weg"), "weg") << k;

}

// The model travels through the settings from one opening to the next, and through .GEW files.
TEST(FrmRestlevensduur, WeightsKeptInTheSettingsAndInWeightFiles) {
  Venster v;
  tabel_vullen();
  const std::string gew = v.o.pad("model.GEW");
  {
    platform::SaveSetting("Kartodeel_EN", "frm_restlevensduur", "BA", "| 1002;0.4| 1003;x| 1999;1");
    Frm_restlevensduur frm;
    EXPECT_EQ(frm.gewichtvak(0, 1002)->text(), "0.4");
    EXPECT_EQ(frm.schuif(0, 1002)->value(), 40);
    EXPECT_EQ(frm.gewichtvak(0, 1003)->text(), "0");  // the slider moved to 0 and shows it
    frm.gewichtvak(0, 1002)->setText("0,3");
    frm.schuif(3, 1305)->setValue(200);
    v.o.dialogs().invoer = {gew};
    frm.menu("mnu_bestand_opslaan")->trigger();
    EXPECT_EQ(testsupport::lees_bestand(gew).substr(0, 20), "| 1002; .3| 1003; 0|");
    EXPECT_NE(testsupport::lees_bestand(gew).find("\r\n\r\n\r\n| 1305; 2\r\n"), std::string::npos);
    frm.close();
  }
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_restlevensduur", "BA", "").substr(0, 20), "| 1002;0.3| 1003;0| ");
  {
    Frm_restlevensduur frm;
    EXPECT_EQ(frm.schuif(3, 1305)->value(), 200);
    frm.menu("Mnu_model_reset_naar_default")->trigger();
    v.o.dialogs().invoer = {gew};
    frm.menu("Mnu_bestand_inlezen")->trigger();
    EXPECT_EQ(frm.schuif(0, 1002)->value(), 30);
    EXPECT_EQ(frm.gewichtvak(0, 1002)->text(), "0.3");  // the slider moved and shows its value
    EXPECT_EQ(frm.schuif(3, 1305)->value(), 200);
    EXPECT_DOUBLE_EQ(frm.gewichten()[0].at(1002), 0.3);

    // Replacing an existing file is asked; No leaves it.
    const std::string voor = testsupport::lees_bestand(gew);
    frm.schuif(0, 1002)->setValue(90);
    v.o.dialogs().invoer = {gew};
    v.o.dialogs().antwoorden = {platform::vbNo};
    frm.menu("mnu_bestand_opslaan")->trigger();
    EXPECT_EQ(testsupport::lees_bestand(gew), voor);
    EXPECT_EQ(v.o.dialogs().getoond.back().tekst, gew + "\r\n" + Module1::melding(429));

    // A file without any BA weight changes nothing and says so; a cancelled picker does nothing.
    testsupport::schrijf_bestand(gew, "MZ\r\n| 1305; 1\r\n");
    v.o.dialogs().invoer = {gew};
    frm.menu("Mnu_bestand_inlezen")->trigger();
    EXPECT_EQ(frm.schuif(3, 1305)->value(), 200);
    EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(428) + "\r\n" + gew);
    const size_t getoond = v.o.dialogs().getoond.size();
    frm.menu("Mnu_bestand_inlezen")->trigger();
    EXPECT_EQ(v.o.dialogs().getoond.size(), getoond + 1);  // the picker only
    frm.close();
  }
}

// A file of the layout before BA rows 102 and 107 existed, read on the shipped Dutch tree (64 BA
// cells): the box once, the seven cells it cannot fill at 0, and its later rows moved down.
TEST(FrmRestlevensduur, OldLayoutWeightFileOnTheShippedTree) {
  Venster v;
  Module1::state().inspectiesysteem = 0;
  Module1::state().taal = 1;
  Module1::codetabel_laden();
  Frm_restlevensduur frm;
  ASSERT_EQ(frm.panelen()[0].cellen.size(), 64u);
  std::string ba;
  std::vector<int> oud;
  for (const auto& c : frm.panelen()[0].cellen)
    if (c.rij != 102 && c.rij != 107 && oud.size() < 56) oud.push_back(c.index < 1020 ? c.index : c.index < 1070 ? c.index - 10 : c.index - 20);
  for (int i : oud) ba += "| " + std::to_string(i) + "; 1.5";
  const std::string gew = v.o.pad("oud.GEW");
  testsupport::schrijf_bestand(gew, ba + "\r\n\r\n\r\n\r\n");
  v.o.dialogs().invoer = {gew};
  frm.menu("Mnu_bestand_inlezen")->trigger();
  ASSERT_EQ(v.o.dialogs().getoond.size(), 2u);  // the picker and one box
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst.rfind("Dit is waarschijnlijk een bestand", 0), 0u);
  for (int cel : {1022, 1024, 1025, 1072, 1073, 1074, 1075}) EXPECT_EQ(frm.schuif(0, cel)->value(), 0) << cel;
  // An old row 101 (cells 1012..) stays, old 102 lands on 103, old 106 on 108.
  EXPECT_EQ(frm.schuif(0, 1012)->value(), 150);
  EXPECT_EQ(frm.schuif(0, 1032)->value(), 150);
  EXPECT_EQ(frm.schuif(0, 1083)->value(), 150);
  EXPECT_EQ(frm.schuif(0, 1023)->value(), 50);  // not touched: no old entry lands there
}

// Where a line edit writes its text: the style's contents area less the text margins and the two
// pixels the edit keeps free on either side.
int tekstbreedte(const QLineEdit* vak) {
  QStyleOptionFrame opt;
  opt.initFrom(vak);
  opt.rect = vak->rect();
  opt.lineWidth = vak->hasFrame() ? vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, vak) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect r = vak->style()->subElementRect(QStyle::SE_LineEditContents, &opt, vak).marginsRemoved(vak->textMargins());
  return r.width() - 2 * 2;
}

// Every weight box on the shipped tree shows the widest weight of its range whole, under a point
// and a comma locale: each value a slider gives (0 to 5 by hundredths) and each two-decimal text a
// stored string may hold, in the box's own font, with the window at the size it opens with.
TEST(FrmRestlevensduur, EveryWeightBoxShowsTheWidestWeightWhole) {
  for (const std::string teken : {".", ","}) {
    SCOPED_TRACE("decimal sign " + teken);
    Venster v;
    platform::locale_decimaalteken_instellen([teken] { return teken; });
    Module1::state().inspectiesysteem = 0;
    Module1::state().taal = 1;
    Module1::codetabel_laden();
    std::vector<QString> teksten;
    for (int w = 0; w <= 500; ++w) {
      teksten.push_back(QString::fromStdString(Module1::getal_naar_locale_tekst(w / 100.0)));
      for (const char* scheiding : {".", ","})
        teksten.push_back(QString::asprintf("%d%s%02d", w / 100, scheiding, w % 100));
    }
    Frm_restlevensduur frm;
    frm.show();
    for (int p = 0; p < 4; ++p) {
      frm.Command1_Click(p);
      QApplication::processEvents();
      if (p == 0) {
        ASSERT_FALSE(frm.panelen()[p].cellen.empty());
      }
      for (const auto& cel : frm.panelen()[p].cellen) {
        const QLineEdit* vak = frm.gewichtvak(p, cel.index);
        ASSERT_TRUE(vak && vak->isVisible()) << cel.index;
        const QFontMetrics fm(vak->font());
        int breedst = 0;
        QString welke;
        for (const QString& t : teksten)
          if (fm.horizontalAdvance(t) > breedst) breedst = fm.horizontalAdvance(t), welke = t;
        EXPECT_LE(breedst, tekstbreedte(vak)) << "panel " << p << " box " << cel.index << ": \"" << welke.toStdString()
                                              << "\" is " << breedst << " px, the box " << vak->width() << " px";
      }
    }
    frm.close();
    platform::locale_decimaalteken_instellen({});
  }
}

TEST(FrmRestlevensduur, WithoutBaGroupOpensEmptyAndHasEveryCaption) {
  Venster v;
  Frm_restlevensduur frm;
  EXPECT_TRUE(frm.panelen()[0].rijen.empty());
  EXPECT_TRUE(frm.panelen()[0].cellen.empty());
  const auto c = testsupport::kapties_controleren(&frm, "Restlevensduurt", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.sectie_gevonden);
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty()) << c.onvolledig.front();
  frm.menu("Mnu_uitgangspunten")->trigger();
  EXPECT_TRUE(frm.findChild<QLabel*>("Label10")->text().startsWith(QString::fromStdString(Module1::melding(144))));
}

// Closing or leaving the window gives back the standard and the language, whichever was switched;
// the observation window goes at every switch.
TEST(FrmRestlevensduur, StandardAndLanguageSwitchedWhileOpenAndGivenBack) {
  struct Geval {
    int systeem, taal;
  };
  for (const Geval g : {Geval{1, 5}, Geval{0, 2}}) {
    Venster v;
    auto& s = Module1::state();
    s.inspectiesysteem = g.systeem;
    s.taal = g.taal;
    int ontladen = 0;
    Module1::haken().waarneming_venster_ontladen = [&] { ++ontladen; };
    {
      Frm_restlevensduur frm;
      EXPECT_EQ(s.inspectiesysteem, 0);
      EXPECT_EQ(s.taal, 1);
      EXPECT_EQ(ontladen, 1);
      frm.close();
      EXPECT_EQ(s.inspectiesysteem, g.systeem);
      EXPECT_EQ(s.taal, g.taal);
      EXPECT_EQ(ontladen, 2);
    }
    EXPECT_EQ(s.taal, g.taal);
    Module1::haken_herstellen();
  }
}

// It opens with its panel buttons alone, but large enough for the panel or the calculation area
// that a click shows under them.
TEST(FrmRestlevensduur, OpensLargeEnoughForWhatItShowsUnderItsButtons) {
  Venster v;
  tabel_vullen();
  Frm_restlevensduur w;
  w.show();
  QApplication::processEvents();
  const QWidget* knoppen = w.findChild<QWidget*>("Picture1");
  ASSERT_TRUE(knoppen);
  std::vector<QWidget*> vlakken = {w.findChild<QWidget*>("Frame2")};
  for (QWidget* f : w.findChildren<QWidget*>(QRegularExpression("^Frame1"))) vlakken.push_back(f);
  ASSERT_GE(vlakken.size(), 5u);
  for (QWidget* f : vlakken) {
    ASSERT_TRUE(f);
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_GE(w.width(), f->sizeHint().width());
    EXPECT_GE(w.centralWidget()->height(), knoppen->height() + f->sizeHint().height());
  }
}

TEST(FrmRestlevensduur, InspectionMenuOpensTheWindowOnlyInTheViewerFunction) {
  Venster v;
  Frm_inspectie inspectie;
  Restlevensduur::menu_koppelen(inspectie);
  ASSERT_TRUE(inspectie.menu("Mnu_rld"));
  Module1::state().programmafunctie = "inspecteren";
  inspectie.menu("Mnu_rld")->trigger();
  EXPECT_FALSE(Restlevensduur::venster());
  ASSERT_FALSE(v.o.dialogs().getoond.empty());
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(147));

  Module1::state().programmafunctie = "kavorint";
  inspectie.menu("Mnu_rld")->trigger();
  ASSERT_TRUE(Restlevensduur::venster());
  EXPECT_TRUE(Restlevensduur::venster()->isVisible());
  auto* eerste = Restlevensduur::venster();
  inspectie.menu("Mnu_rld")->trigger();
  EXPECT_EQ(Restlevensduur::venster(), eerste);
  delete eerste;
}

}  // namespace
