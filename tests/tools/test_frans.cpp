// The two converters in French: their windows, boxes and refusals in the user's language, and
// the drawing converter's own start reading that language from the settings.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>

#include <filesystem>
#include <set>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/componenten.h"
#include "platform/cp1252.h"
#include "platform/settings.h"
#include "tools/kb_naar_acad/forms/frm_main.h"
#include "tools/kb_naar_acad/tekening.h"
#include "tools/slope_import/forms/frm_main.h"
#include "tools/slope_import/slope_import.h"

using testsupport::schrijf_bestand;

namespace {

// Words of the converters' Dutch texts that French never uses.
const std::set<QString> kNederlands = {
    "conversiesoftware", "conversie", "klik", "meer", "informatie", "uitvoeren", "bestanden", "bestand",
    "geen", "gevonden", "zet", "alle", "klaar", "verwerkt", "werkmap", "maak", "tekening", "selecteer",
    "bronbestanden", "lokatie", "bestaat", "overschrijven", "gemaakt", "kan", "niet", "worden", "gelezen",
    "strengenbestand", "puttenbestand", "legendabestand", "regel", "overgeslagen", "naam", "te", "kort",
    "eerste", "heeft", "kleur", "geopend", "map", "van"};

// The Dutch words in `t` (text in the program's bytes), paths left out.
std::vector<std::string> nederlandse_woorden(const std::string& t) {
  QString tekst = platform::cp1252_naar_unicode(t);
  tekst.remove(QRegularExpression("/\\S+"));
  // and the command's own options
  tekst.remove(QRegularExpression("--\\w+"));
  std::vector<std::string> uit;
  for (const QString& w : tekst.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
    if (kNederlands.count(w)) uit.push_back(w.toStdString() + " in \"" + t + "\"");
  return uit;
}

// The window's title, its labels' and buttons' texts and tooltips.
std::vector<std::string> teksten_van(QWidget* w) {
  std::vector<std::string> uit{platform::unicode_naar_cp1252(w->windowTitle())};
  for (auto* l : w->findChildren<QLabel*>()) {
    uit.push_back(platform::unicode_naar_cp1252(l->text()));
    uit.push_back(platform::unicode_naar_cp1252(l->toolTip()));
  }
  for (auto* b : w->findChildren<QPushButton*>()) uit.push_back(platform::unicode_naar_cp1252(b->text()));
  return uit;
}

void frans_instellen(testsupport::Omgeving& o) {
  for (const char* naam : {"meldingen.txt", "kaptions.txt"})
    schrijf_bestand(o.pad(std::string("prog/") + naam), testsupport::lees_bestand(std::string(KV_DATA_DIR "/") + naam));
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "0");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal_inspectie", "1");
  Module1::talen_laden();
}

}  // namespace

TEST(Frans, TheConvertersWindowsAndBoxesShowNoDutch) {
  testsupport::Omgeving o;
  frans_instellen(o);
  ASSERT_EQ(Module1::state().taal_inspectie, 2);
  std::vector<std::string> teksten;
  {
    const std::string werk = o.pad("werk"), leeg = o.pad("leeg");
    std::filesystem::create_directories(werk);
    std::filesystem::create_directories(leeg);
    const std::string E(1, slope_import::kScheiding);
    std::string haltung = "HALTUNG" + E + "P";
    for (int i = 2; i < 30; ++i) haltung += E + "x";
    schrijf_bestand(werk + "/p.i32", haltung + E + "2" + E + "rest\r\nNEIGEDAT" + E + "P" + E + "0" + E + "100\r\n");
    schrijf_bestand(werk + "/i32", "");
    platform::componentenmap_instellen(werk);
    slope_import::frmMain v;
    for (auto& t : teksten_van(&v)) teksten.push_back(t);
    // the messages are the program's bytes; the window shows them as the letters they are
    EXPECT_EQ(v.Command1->text(), QString::fromUtf8("Ex\u00e9cuter"));
    EXPECT_EQ(v.Label1[0]->text(), QString::fromUtf8("R\u00e9pertoire :"));
    std::string map = werk;
    v.VoerUit(map);
    map = leeg;
    v.VoerUit(map);
    v.Label4_Click();
  }
  {
    platform::componentenmap_instellen(o.pad("leeg"));
    kb_naar_acad::frmMain v;
    for (auto& t : teksten_van(&v)) teksten.push_back(t);
    EXPECT_EQ(v.Label2->text(), QString::fromUtf8("S\u00e9lectionnez le dossier des fichiers sources :"));
    v.Command1_Click();
    kb_naar_acad::clsKBnaarDXF dxf;
    std::string doel = o.pad("t.dxf"), putten = o.pad("geen_putten.txt"), strengen = o.pad("geen_strengen.txt"), l, m;
    teksten.push_back(testsupport::foutmelding([&] { dxf.SchrijfTekening(doel, putten, strengen, l, m); }));
    // a legend without its place, a line without its colour, a drawing into a folder that is not there
    schrijf_bestand(o.pad("s.txt"), "0\t0\t30\t40\t3\tR\t300\t1\tPVC\t7\tL\t1\t\t2\tO\t2\t\t4\tT\t1\t\t\t\t\tA\tB\r\n");
    schrijf_bestand(o.pad("p.txt"), "0\t0\t5\tPut\t2\t7\tA\t1\tN\t1\t\t2\tB\t1\tV\t1\t2\r\n");
    for (const std::string legenda : {"5\r\n", "5\t5\r\nx\r\n"}) {
      schrijf_bestand(o.pad("l.txt"), legenda);
      kb_naar_acad::clsKBnaarDXF d;
      std::string dl = o.pad("l.dxf"), pl = o.pad("p.txt"), sl = o.pad("s.txt"), ll = o.pad("l.txt"), ml;
      teksten.push_back(testsupport::foutmelding([&] { d.SchrijfTekening(dl, pl, sl, ll, ml); }));
    }
    kb_naar_acad::clsKBnaarDXF d;
    std::string dg = o.pad("geen_map/t.dxf"), pg = o.pad("p.txt"), sg = o.pad("s.txt"), lg, mg;
    teksten.push_back(testsupport::foutmelding([&] { d.SchrijfTekening(dg, pg, sg, lg, mg); }));
  }
  for (const auto& g : o.dialogs().getoond) {
    teksten.push_back(g.titel);
    teksten.push_back(g.tekst);
  }
  EXPECT_GE(o.dialogs().getoond.size(), 4u);
  EXPECT_EQ(o.dialogs().getoond[0].titel, "Termin\xE9 !");
  std::vector<std::string> nederlands;
  for (const auto& t : teksten)
    for (auto& w : nederlandse_woorden(t)) nederlands.push_back(w);
  for (const auto& w : nederlands) ADD_FAILURE() << w;
  Module1::state().taal = Module1::state().taal_inspectie = 1;
}

// The drawing converter started on its own reads the user's language: its refusal, written to
// standard error by --stil, is French.
TEST(Frans, TheDrawingConverterStartedOnItsOwnSpeaksTheUsersLanguage) {
  testsupport::Omgeving o;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "0");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal_inspectie", "1");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(o.map()));
  env.insert("HOME", QString::fromStdString(o.pad("home")));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  // the settings the child reads lie where its XDG_CONFIG_HOME points
  std::filesystem::create_directories(o.pad("Kavorint"));
  for (const auto& e : std::filesystem::directory_iterator(o.pad("settings")))
    std::filesystem::copy_file(e.path(), o.pad("Kavorint/") + e.path().filename().string());
  p.start(KV_BIN_DIR "/kb_naar_acad", {"--stil", "--tekening", QString::fromStdString(o.pad("t.dxf")),
                                      QString::fromStdString(o.pad("geen_putten.txt")),
                                      QString::fromStdString(o.pad("geen_strengen.txt"))});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string fout = p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitCode(), 1) << fout;
  EXPECT_NE(fout.find(" ne peut pas "), std::string::npos) << fout;
  EXPECT_TRUE(nederlandse_woorden(platform::unicode_naar_cp1252(QString::fromLocal8Bit(fout))).empty()) << fout;

  // a command it does not know: how it is used, in the user's language
  p.start(KV_BIN_DIR "/kb_naar_acad", {"--tekening", QString::fromStdString(o.pad("t.dxf"))});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string gebruik = QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
  EXPECT_EQ(p.exitCode(), 2) << gebruik;
  EXPECT_NE(gebruik.find("utilisation : kb_naar_acad [--stil] [--tekening CIBLE "), std::string::npos) << gebruik;
  EXPECT_TRUE(nederlandse_woorden(platform::unicode_naar_cp1252(QString::fromStdString(gebruik))).empty()) << gebruik;
}
