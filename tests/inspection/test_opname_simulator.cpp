// A pipe's film recorded from the inspection window on copies of field files, through the Sorwen
// card component on its simulated source, as the program loads it. Frame counts allow for frames
// a loaded machine drops.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/apparaten.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "geopend_venster.h"
#include "core/haken.h"
#include "inspection/filmnamen.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "platform/componenten.h"
#include "platform/media/media.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "records/editorstaat.h"
#include "sim/film/film_lezen.h"

namespace {

using platform::vbNo;
using platform::vbYes;

void wachten(int ms) {
  QEventLoop lus;
  QTimer::singleShot(ms, &lus, &QEventLoop::quit);
  lus.exec();
}

// A card that refuses, or fails, every start.
class Weigerkaart : public platform::opname_stuurprogramma {
 public:
  std::string fout;
  bool OpnameStarten(std::string&) override {
    if (!fout.empty()) throw platform::Apparaatfout(fout);
    return false;
  }
};

struct Opnamevenster : GeopendVenster {
  std::shared_ptr<platform::Component> kaart;
  explicit Opnamevenster(const std::string& bestand, bool echte_kaart = true) : GeopendVenster("inspecteren", bestand) {
    auto& s = Module1::state();
    s.inspecteren_actief = true;
    s.digitale_videokaart_aanwezig = true;
    s.digvidkaart_type = 2;
    if (!echte_kaart) return;
    platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
    std::filesystem::create_directories(platform::settings_map());  // the card keeps its configuration there
    std::string waarom;
    kaart = platform::component_maken("DLL_Sorwen_VM2_2.clsVC2_2", &waarom);
    EXPECT_TRUE(kaart) << waarom;
    auto objdigvid = std::dynamic_pointer_cast<platform::opname_stuurprogramma>(kaart);
    Module1::apparaten().objdigvid = objdigvid;
    std::string map = "d:";
    EXPECT_TRUE(objdigvid->StartKaart(map));
  }
  ~Opnamevenster() {
    if (auto k = Module1::apparaten().objdigvid) {
      try {
        if (frm.digvid_icoon != Inspectie::kDigvidRust) k->OpnameStoppen();
        if (kaart) k->StopKaart();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
    Module1::apparaten().objdigvid.reset();
    kaart.reset();
  }
  // Selects the pipe; what the selection itself writes (the evaluation's marks) becomes the
  // bytes the recording is measured against.
  void kies(const std::string& id) {
    platform::Knoop* k = rij(id);
    ASSERT_TRUE(k) << id;
    boom().SetSelected(k->ItemId());
    voor = testsupport::lees_bestand(pad);
  }
  void klik(std::initializer_list<int> antwoorden) {
    o.dialogs().antwoorden = antwoorden;
    frm.Picture3_Click();
  }
  std::string videomap() const { return Module1::state().videomap; }
  // The end key's press of the button: while the start or end key is at work nothing is asked.
  void eindtoets() {
    auto& invoer = frm.waarnemingsinvoer();
    invoer.start_eind_bezig = true;
    Module1::haken().Picture3_Click();
    invoer.start_eind_bezig = false;
  }
};

TEST(OpnameSimulator, RecordsPausesAndRecordsAPartOfAFieldPipe) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname) << ::testing::PrintToString(v.o.dialogs().teksten());
  const std::string film = v.videomap() + "/2200231_0.mpg";
  wachten(1500);
  ASSERT_TRUE(std::filesystem::exists(film));
  const auto eerst = std::filesystem::file_size(film);
  wachten(1000);
  EXPECT_GT(std::filesystem::file_size(film), eerst);
  EXPECT_FALSE(v.frm.Label2->text().isEmpty());
  EXPECT_TRUE(v.frm.Label9->text().endsWith(" Mb")) << v.frm.Label9->text().toStdString();
  // the record named this film already
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);

  v.klik({vbYes});  // pause
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidPauze);
  wachten(1000);
  v.klik({vbYes});  // resume
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  wachten(2000);
  v.frm.opname().timer_digvid_Timer();
  const double tijd = double(v.frm.opname().verstreken_ms()) / 1000.0;
  EXPECT_EQ(records::staat().videotellerstand, Inspectie::seconden_naar_tijd(long(tijd)));
  v.klik({vbNo});  // no pause: stop
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  const auto beelden = sim::film_lezen(film);
  EXPECT_NEAR(double(beelden.size()) / 25.0, tijd, 1.0);

  // Again on the same pipe: one part line, and its film.
  v.o.dialogs().invoer = {"12.5"};
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  wachten(1000);
  v.eindtoets();  // the end key stops it
  EXPECT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.compare(0, v.voor.size(), v.voor), 0);
  const std::string erbij = na.substr(v.voor.size());
  EXPECT_EQ(std::count(erbij.begin(), erbij.end(), '\n'), 1);
  Module1::Waarrecord w;
  ASSERT_TRUE(Module1::waarregel_ontleden(w, erbij.substr(0, erbij.find('\r'))));
  EXPECT_EQ(w.waar_hoofdcode.getrimd(), "AEA");
  EXPECT_EQ(w.waar_digitale_video.getrimd(), "2200231_1.mpg");
  EXPECT_FALSE(sim::film_lezen(v.videomap() + "/2200231_1.mpg").empty());
}

// "Stop recording" closes the film before "De opname is gestopt." shows: while the crew reads the
// message the film does not grow, and it ends at the moment they answered.
TEST(OpnameSimulator, StoppingClosesTheFilmBeforeItsMessage) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  const auto begin = std::chrono::steady_clock::now();
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  const std::string film = v.videomap() + "/2200231_0.mpg";
  wachten(1500);
  // the dialogs of the stop: while message 37 stands, the film's size is taken and the crew
  // reads for a second
  struct Stopdialogen : platform::ScriptedDialogs {
    std::function<void(const std::string&)> bij_melding;
    int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
      if (bij_melding) bij_melding(tekst);
      return ScriptedDialogs::MsgBox(tekst, stijl, titel);
    }
  };
  auto eigen = std::make_unique<Stopdialogen>();
  Stopdialogen* d = eigen.get();
  double antwoord_s = 0;
  std::uintmax_t grootte_bij_melding = 0;
  d->bij_melding = [&](const std::string& tekst) {
    if (tekst != Module1::melding(37)) return;
    antwoord_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    grootte_bij_melding = std::filesystem::file_size(film);
    wachten(1000);
  };
  d->antwoorden = {vbNo};  // no pause: stop
  auto vorig = platform::dialogs_instellen(std::move(eigen));
  v.frm.Picture3_Click();
  const auto teksten = d->teksten();
  platform::dialogs_instellen(std::move(vorig));
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  ASSERT_GT(antwoord_s, 0) << ::testing::PrintToString(teksten);
  EXPECT_EQ(std::filesystem::file_size(film), grootte_bij_melding);
  const auto beelden = sim::film_lezen(film);
  ASSERT_FALSE(beelden.empty());
  // the frames carry the source's numbers, 25 a second: the film ends when the answer came
  const long duur = platform::media::beeldnummer_lezen(beelden.back()) - platform::media::beeldnummer_lezen(beelden[0]);
  EXPECT_LE(double(duur) / 25.0, antwoord_s + 0.2);
  EXPECT_NEAR(double(duur) / 25.0, antwoord_s, 1.0);
}

TEST(OpnameSimulator, ARefusedStartLeavesTheFieldFileAlone) {
  for (const std::string& fout : {std::string(), std::string("Kaart niet gereed")}) {
    Opnamevenster v("224-4_DWA.rib", false);
    auto kaart = std::make_shared<Weigerkaart>();
    kaart->fout = fout;
    Module1::apparaten().objdigvid = kaart;
    v.kies("2200231");
    v.klik({vbYes});
    EXPECT_EQ(v.o.dialogs().teksten().back(), "objdigvid.OpnameStarten: " + (fout.empty() ? "False" : fout));
    EXPECT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
    EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);
  }
}

// A node or abandonment entered while the film runs presses the button as the crew would: it asks
// whether to pause or stop, and a stop says so. Only the start and end keys stop without a word.
TEST(OpnameSimulator, AnObservationOffersTheStopAndEveryStopIsTold) {
  struct Geval {
    int antwoord;
    const char* icoon;
    bool gestopt_gemeld;
  } gevallen[] = {
      {vbNo, Inspectie::kDigvidRust, true},
      {vbYes, Inspectie::kDigvidPauze, false},
      {platform::vbCancel, Inspectie::kDigvidOpname, false},
  };
  for (const auto& g : gevallen) {
    Opnamevenster v("224-4_DWA.rib");
    v.kies("2200231");
    v.klik({vbYes});
    ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
    wachten(300);
    const auto eerder = v.o.dialogs().teksten().size();
    v.o.dialogs().antwoorden = {g.antwoord};
    Module1::haken().Picture3_Click();  // as the completion of a node line presses it
    EXPECT_EQ(v.frm.digvid_icoon, g.icoon) << g.antwoord;
    const auto alle = v.o.dialogs().teksten();
    const std::vector<std::string> teksten(alle.begin() + long(eerder), alle.end());
    std::vector<std::string> verwacht{Module1::melding(33)};
    if (g.gestopt_gemeld) verwacht.push_back(Module1::melding(37));
    EXPECT_EQ(teksten, verwacht) << g.antwoord;
  }
}

TEST(OpnameSimulator, ANameWithoutUnderscoreIsMadeOnceTheCardRecords) {
  Opnamevenster v("232-2_DWA.RIB");
  testsupport::programmameldingen_laden();
  v.kies("2700062");
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  const auto teksten = v.o.dialogs().teksten();
  EXPECT_NE(std::find(teksten.begin(), teksten.end(), "Geen underscore in naam digitale video. Naam digitale film wordt automatisch nu aangemaakt"), teksten.end());
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.size(), v.voor.size());
  const size_t p = v.voor.find("|        2700062|");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(na.substr(p, 17), "|2700062_0.mpg  |");
  EXPECT_EQ(na.substr(0, p) + na.substr(p + 17), v.voor.substr(0, p) + v.voor.substr(p + 17));
  v.eindtoets();
  EXPECT_TRUE(std::filesystem::exists(v.videomap() + "/2700062_0.mpg"));
}

}  // namespace
