#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "observation/codepaneel.h"
#include "platform/folders.h"

namespace {

using Module1::Paneelbesluit;
using Module1::Paneelinvoer;
using Module1::Stilstaand;
using Module1::Voegpaneel;

// The decisions as one line, so that a table row states all of them at once.
std::string samenvatting(const Paneelbesluit& b) {
  if (b.niets) return "niets";
  std::string s;
  auto deel = [&s](const std::string& t) { s += (s.empty() ? "" : " ") + t; };
  const char* panelen[] = {"", "dicht", "standaard", "standaard-f10", "standaard+rijen", "laser", "laser-f3", "laser+hoek"};
  if (b.paneel != Voegpaneel::ongewijzigd) deel(panelen[static_cast<int>(b.paneel)]);
  if (b.foto == Stilstaand::elke_schrijfwijze) deel("foto");
  if (b.foto == Stilstaand::exact) deel("foto=exact");
  if (b.voegwijdte_initialiseren) deel("init");
  if (b.list2_verbergen) deel("list2-");
  if (b.frame5_tonen) deel("frame5");
  if (b.q1) deel("q1=" + *b.q1);
  if (b.q2) deel("q2=" + *b.q2);
  if (b.meet1) deel("m1=" + *b.meet1);
  if (b.meet2) deel("m2=" + *b.meet2);
  if (b.kwan_overnemen) deel("kwan");
  if (!b.code_vervangen.empty()) deel("code=" + b.code_vervangen);
  if (!b.label4.empty()) deel("label4=" + b.label4);
  if (b.piep) deel("piep");
  if (!b.instructie.empty()) deel("rood");
  if (b.putonderdeel) deel(std::string("deel=") + b.putonderdeel);
  if (!b.lijst.empty()) deel("lijst=" + b.lijst);
  if (b.knoopreferentie) deel("ref=" + *b.knoopreferentie);
  // Hiding and sizing the characterisation list are the end of every handler that runs through.
  if (b.list1_verbergen != b.list1_maten) deel("list1?");
  if (!b.list1_verbergen) deel("eind");
  return s;
}

struct Geval {
  std::string code;
  int systeem;
  int methode_voeg;  // joint-width method
  std::string materiaal;
  std::string verwacht;
  std::string inspectiemethode = "";
};

Paneelinvoer invoer(const Geval& g) {
  Paneelinvoer in;
  in.code = g.code;
  in.systeem = g.systeem;
  in.voegwijdte_systeem = g.methode_voeg;
  in.methode = g.inspectiemethode;
  in.knoop1 = "22D0201   ";
  in.knoop2 = "  22D0202";
  in.materiaal = g.materiaal;
  in.laatste_kwan1 = "160";
  in.laatste_kwan2 = "45";
  in.box_materiaal = g.materiaal;
  in.box_diameter = "300";
  in.box_verbinding = "B";
  return in;
}

TEST(Codepaneel, EveryRowOfTheTables) {
  // the hints come from the message table
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  const std::vector<Geval> gevallen = {
      // Stationary camera under the Belgian standard: open joints change nothing at all.
      {"BAJA3", 1, 0, "AX", "niets", "C"},
      {"BAJC", 1, 0, "AX", "niets", "C"},
      {"BAJB2", 1, 0, "AX", "niets", "C"},
      {"BAJB2", 0, 0, "AX", "dicht lijst=BAJB", "C"},
      // Preset Q1 of a deformation under the Belgian standard only; "." whatever the locale.
      {"BABAA", 0, 0, "", ""},
      {"BABAD", 1, 0, "", "q1=0.1"},
      {"BABBC", 1, 0, "", "q1=1"},
      {"BABCA", 1, 0, "", "q1="},
      {"BABCA", 0, 0, "", ""},
      // Group J: the still, the panel, Q1/Q2 of the last connection.
      {"BAJA", 0, 0, "AX", "standaard foto init list2- frame5"},
      {"DAJA", 1, 1, "", "laser foto init frame5"},
      {"BCAAB", 1, 0, "", "standaard foto init list2- frame5 q1=160 q2=45"},
      {"BCAAA", 0, 2, "", "foto init frame5 q1=160 q2=45 lijst=BCA"},
      {"DCAA", 1, 0, "", "standaard foto init list2- frame5 q1=160 q2=45 deel=H"},
      {"DCAB", 0, 1, "", "laser foto init frame5 q1=160 q2=45 deel=I"},
      {"DCAC", 0, 0, "", "standaard foto init list2- frame5 q1=160 q2=45"},
      {"DCAc", 0, 0, "", "dicht"},
      {"DCGZC", 1, 1, "", "laser foto init frame5 q1=160 q2=45"},
      {"BAJA", 2, 0, "", "foto init"},  // a standard of its own: only the still
      // Open joint of class 1 or 5.
      {"BAJA1", 0, 0, "AX", "standaard m1=0 m2=10"},
      {"BAJA5", 1, 1, "AG", "laser m1=70 m2=1000 lijst=BAJA"},
      {"BAJA1", 0, 0, "AE", "m1=0 m2=5 code=BAJA1 piep eind"},
      {"BAJA5", 0, 1, "", "m1=0 m2=90 code=BAJA5 piep eind"},
      // Open joint of class 2 to 4.
      {"BAJA2", 0, 0, "AX", "standaard-f10 m1=10 m2=30 kwan lijst=BAJA"},
      {"BAJA4", 1, 1, "AH", "laser-f3 m1=50 m2=70 kwan lijst=BAJA"},
      {"BAJA3", 0, 0, "AE", "code=BAJA5 label4=BAJA5 piep eind"},
      // Displaced or moved joints: the panel with its rows.
      {"BAJC", 0, 0, "", "foto=exact init"},
      {"BAJC", 1, 0, "", "standaard+rijen foto=exact init list2-"},
      {"BAJC5", 0, 1, "", "laser+hoek foto=exact init"},
      {"DAJC", 1, 0, "", "standaard+rijen foto=exact init list2-"},
      // The hints of shape and length changes.
      {"AECA", 0, 0, "", "dicht rood"},
      {"AEFB", 1, 0, "", "dicht rood"},
      // Manhole parts.
      {"DCHA", 1, 0, "", "dicht deel=H"},
      {"DCI", 1, 0, "", "dicht deel=I"},
      {"DCNB", 1, 0, "", "dicht deel=J"},
      {"DCMA", 1, 0, "", "dicht deel=A"},
      {"DARH2", 1, 0, "", "dicht deel=A"},
      {"DBEC", 1, 0, "", "dicht deel=J"},
      // Characterisation lists.
      {"BDBA", 0, 0, "", "dicht lijst=BDB"},
      {"BDBA", 1, 0, "", "dicht"},
      {"BCA", 1, 0, "", "dicht"},
      {"BBD2", 1, 0, "", "dicht lijst=BBD"},
      {"BBF5", 0, 0, "", "dicht lijst=BBF"},
      {"BBA3", 0, 0, "", "dicht lijst=BBA"},
      {"BBA1", 0, 0, "", "dicht"},
      {"BDD4", 1, 0, "", "dicht lijst=BDD"},
      {"BAH5", 0, 0, "", "dicht lijst=BAH5"},
      {"BAH4", 0, 0, "", "dicht"},
      {"BAJB3", 1, 0, "", "dicht lijst=BAJB"},
      {"BAIZ2", 0, 0, "", "dicht lijst=BAIZ"},
      {"BAIZ1", 0, 0, "", "dicht"},
      // Node references of the start and end nodes, without their blanks.
      {"BCD", 1, 0, "", "dicht ref=22D0201"},
      {"BCEA", 0, 0, "", "dicht ref=22D0202"},
      // Too short or empty: only the panels close.
      {"", 0, 0, "", "dicht"},
      {"B", 1, 0, "", "dicht"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(samenvatting(Module1::paneel_bepalen(invoer(g))), g.verwacht) << g.code << " standard " << g.systeem;
  // a French crew reads them in French
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  EXPECT_EQ(Module1::paneel_bepalen(invoer({"AECA", 0, 0, "", ""})).instructie,
            "Indiquez en bas la hauteur \xE0 la valeur mesur\xE9" "e 1 et la largeur \xE0 la valeur mesur\xE9" "e 2");
}

TEST(Codepaneel, ClassLimitsFollowTheBoxesAndWaitForAMeasurement) {
  Paneelinvoer in = invoer({"BAJA2", 0, 0, "AX", ""});
  // A PVC pipe of 500 mm: the table of its diameter.
  in.box_diameter = "500";
  auto b = Module1::paneel_bepalen(in);
  EXPECT_EQ(*b.meet1, "10");
  EXPECT_EQ(*b.meet2, "40");
  // The boxes decide the table, the pipe's material whether there is one.
  in.box_materiaal = "AG";
  in.box_verbinding = "A";
  b = Module1::paneel_bepalen(in);
  EXPECT_EQ(*b.meet1, "5");
  EXPECT_EQ(*b.meet2, "10");
  // While a click on the still is being worked out the limits are not looked up again.
  in.meting_bezig = true;
  b = Module1::paneel_bepalen(in);
  EXPECT_FALSE(b.meet1);
  EXPECT_TRUE(b.kwan_overnemen);
}

TEST(Codepaneel, LimitsOfEveryClass) {
  struct G {
    std::string materiaal, diameter, verbinding, code;
    std::optional<std::pair<std::string, std::string>> verwacht;
  };
  using P = std::pair<std::string, std::string>;
  const std::vector<G> gevallen = {
      {"AX", "250", "", "BAJA1", P{"0", "10"}},   {"AX", "251", "", "BAJA3", P{"30", "40"}},
      {"AX", "600", "", "BAJA5", P{"90", "1000"}}, {"AH", "450", "A", "BAJA4", P{"15", "20"}},
      {"AG", "1000", "B", "BAJA2", P{"20", "40"}}, {" AX ", "400", "", "BAJA4", P{"50", "70"}},
      {"AE", "300", "", "BAJA2", std::nullopt},   {"AX", "300", "", "BAJA", std::nullopt},
      {"AX", "300", "", "BAJA6", std::nullopt},   {"AX", "300", "", "", std::nullopt},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(Module1::BAJA_grenzen_zoeken(g.materiaal, g.diameter, g.verbinding, g.code), g.verwacht)
        << g.materiaal << " " << g.diameter << " " << g.code;
}

TEST(Codepaneel, ListHeightsAndCharacterisationPicks) {
  EXPECT_DOUBLE_EQ(Module1::list1_hoogte(7, 195), 7 * 1.4 * 195);
  EXPECT_DOUBLE_EQ(Module1::list1_hoogte(0, 195), 0);
  EXPECT_DOUBLE_EQ(Module1::list3_hoogte(6000, 4500), 1500);
  EXPECT_DOUBLE_EQ(Module1::list3_hoogte(3000, 4500), 0);

  struct G {
    std::string regel;
    int rij;
    std::string code, kar3;
    bool voeg;
  };
  const std::vector<G> gevallen = {
      {"A=Via voegen tussen buizen", 1, "BBD2", "A", true},
      {"B=Via scheuren/barsten/breuken", 2, "BBD2", "B", false},
      {"A=Par joints entre tuyaux", 1, "BBA3", "A", true},
      {"A=Via voegen tussen buizen", 1, "BBF4", "A", true},
      {"A=Camera niet verder", 1, "BDB", "A", false},
      {" ", 0, "BBD2", " ", false},
      {"1 = PVC niet waarneembaar", 1, "BCA", "1", false},
      {"C = Beton naar rechts", 11, "BCA", "C", false},
  };
  for (const auto& g : gevallen) {
    const auto k = Module1::kenmerk_kiezen(g.regel, g.rij, g.code);
    EXPECT_EQ(k.kar3, g.kar3) << g.regel;
    EXPECT_EQ(k.aan_de_voeg, g.voeg) << g.regel;
  }
}

}  // namespace
