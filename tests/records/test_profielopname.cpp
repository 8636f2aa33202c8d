// The profiler film of the pipe editor: its buttons on a copy of a field file, with a scripted
// capture card and data unit.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>

#include <filesystem>

#include "core/meldingen.h"
#include "common/nep_apparaten.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "platform/dialogs.h"
#include "records/forms/frm_riool_data.h"
#include "records/profielopname.h"
#include "veldbestand.h"

namespace {

using platform::vbNo;
using platform::vbYes;

class Kaart : public platform::opname_stuurprogramma {
 public:
  std::vector<std::string> log;
  bool OpnameStarten(std::string& naam) override {
    log.push_back("OpnameStarten " + naam);
    return true;
  }
  void OpnamePauze() override { log.push_back("OpnamePauze"); }
  void OpnameDoorgaan() override { log.push_back("OpnameDoorgaan"); }
  void OpnameStoppen() override { log.push_back("OpnameStoppen"); }
};

// A unit that has only some of the overlay switches.
class Eenheid : public nep::Apparaat {
 public:
  void foto_uit() override { log.push_back("foto_uit"); }
  void datum_aan() override { log.push_back("datum_aan"); }
};

struct Profiel : Veldbestand {
  std::shared_ptr<Kaart> kaart = std::make_shared<Kaart>();
  std::shared_ptr<Eenheid> de = std::make_shared<Eenheid>();
  std::vector<std::string> plaatjes;
  std::string map = o.pad("video");
  Profiel() {
    auto& s = Module1::state();
    s.de_poort_open = true;
    s.videomap = map;
    std::filesystem::create_directories(map);
    Module1::apparaten().objdigvid = kaart;
    Module1::apparaten().objde = de;
    Module1::haken().opname_plaatje = [this](const std::string& p, bool) { plaatjes.push_back(p); };
  }
};

TEST(Profielopname, ButtonsRecordThePipesFilmWithTheOverlayOff) {
  Profiel f;
  frm_riool_data w(f.boom, f.knoop("2200231"));
  ASSERT_TRUE(w.geopend());
  w.combo(0)->setEditText("P12   ");
  f.o.dialogs().antwoorden = {vbYes};
  w.findChild<QPushButton*>("Command2_0")->click();
  EXPECT_EQ(f.kaart->log, std::vector<std::string>{"OpnameStarten " + f.map + "/P12_prof.mpg"});
  EXPECT_EQ(f.de->log, (std::vector<std::string>{"schermwissen", "foto_uit"}));
  for (int i = 0; i < 3; ++i) w.findChild<QPushButton*>(QString("Command3_%1").arg(i))->click();
  EXPECT_EQ(f.kaart->log.back(), "OpnameStoppen");
  EXPECT_EQ(f.plaatjes, (std::vector<std::string>{"dcrood", "dcgeel", "dcrood", "dcwit"}));
  EXPECT_EQ(f.de->log, (std::vector<std::string>{"schermwissen", "foto_uit", "datum_aan"}));
  EXPECT_EQ(f.o.dialogs().teksten(), std::vector<std::string>{Module1::schermmelding(records::kProfielVraag)});
}

TEST(Profielopname, RefusalsAndTheOldFilm) {
  Profiel f;
  testsupport::schrijf_bestand(f.map + "/P12_prof.mpg", "oud");
  // No to deleting keeps the old film and starts nothing.
  f.o.dialogs().antwoorden = {vbYes, vbNo};
  EXPECT_FALSE(records::profielopname_starten(0, "P12"));
  EXPECT_TRUE(std::filesystem::exists(f.map + "/P12_prof.mpg"));
  // A name that would leave the folder.
  EXPECT_FALSE(records::profielopname_starten(0, "../x"));
  EXPECT_TRUE(f.kaart->log.empty());
  EXPECT_EQ(f.o.dialogs().teksten(), (std::vector<std::string>{Module1::schermmelding(records::kProfielVraag), "P12_prof.mpg bestaat en wordt verwijderd.",
                                                              "Geen geldige filmnaam: ../x_prof.mpg"}));
  // Without the data unit's port nothing happens.
  Module1::state().de_poort_open = false;
  EXPECT_FALSE(records::profielopname_starten(1, "P12"));
  EXPECT_EQ(f.o.dialogs().teksten().size(), 3u);
}

TEST(Profielopname, AnOverlayCommandTheUnitDoesNotTakeIsShownAndEndsTheSeries) {
  Profiel f;
  // the unit takes the first command, not the second: the rest is not sent, the crew sees the
  // failure with the question whether to switch the unit off (No keeps it), the film starts
  struct Weigerend : Eenheid {
    void foto_uit() override { throw platform::Schrijffout("DE not responding"); }
  };
  auto de = std::make_shared<Weigerend>();
  Module1::apparaten().objde = de;
  f.o.dialogs().antwoorden = {vbYes, platform::vbOK, vbNo};
  EXPECT_TRUE(records::profielopname_starten(0, "P12"));
  EXPECT_EQ(de->log, std::vector<std::string>{"schermwissen"});
  EXPECT_EQ(f.o.dialogs().teksten(), (std::vector<std::string>{Module1::schermmelding(records::kProfielVraag),
                                                               "objde: DE not responding", Module1::schermmelding(869)}));
  EXPECT_TRUE(Module1::state().de_poort_open);
  EXPECT_EQ(f.kaart->log, std::vector<std::string>{"OpnameStarten " + f.map + "/P12_prof.mpg"});
}

TEST(Profielopname, TheVehicleOneProfileNeedsACardAndVehicleOne) {
  auto& s = Module1::state();
  struct Geval {
    std::string profiel, bus;
    bool kaart, aan;
  };
  for (const auto& g : std::vector<Geval>{{"", "2", false, true}, {"profiel_5", "2", true, false},
                                          {"profiel_5", "1", false, false}, {"profiel_5", "1", true, true}}) {
    s.klantprofiel = g.profiel;
    s.bus_nummer = g.bus;
    s.digitale_videokaart_aanwezig = g.kaart;
    EXPECT_EQ(records::profielknoppen_aan(), g.aan) << g.profiel << g.bus << g.kaart;
  }
}

}  // namespace
