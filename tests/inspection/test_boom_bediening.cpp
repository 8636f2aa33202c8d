#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "inspection/apparaten.h"
#include "inspection/bestand_openen.h"
#include "inspection/boom_bediening.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/toelichting.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/folders.h"

#include <map>
#include <set>

using namespace kleine_bestanden;
using Inspectie::Knoopsoort;

namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMidden = 4;

TEST(Knoopsoort, TheTagOfTheLineDecidesNotATagAnywhereInTheCell) {
  const std::string sleutel = Module1::regel_sleutel("/map/a.RIB", 12345);
  struct Geval {
    std::string cel;
    Knoopsoort soort;
  } gevallen[] = {
      {sleutel + "*RIOO|R1   |x|1", Knoopsoort::streng},
      {sleutel + "*PUT|P1   |x|2", Knoopsoort::put},
      {sleutel + "*WAAR|1.0  |1|", Knoopsoort::waarneming},
      {sleutel + "%WAAR|1.0  |1|", Knoopsoort::herstelde_waarneming},
      {sleutel + "$RIOO|R1   |x", Knoopsoort::anders},
      {sleutel + "$WAAR|1.0  |1|", Knoopsoort::anders},
      {"/map/a.RIB", Knoopsoort::anders},  // a cell without a line
      {"", Knoopsoort::anders},
      // remarks that hold other tags
      {sleutel + "*WAAR|1.0  |1|zie *RIOO en *PUT", Knoopsoort::waarneming},
      {sleutel + "%WAAR|1.0  |1|*RIOO", Knoopsoort::herstelde_waarneming},
      {sleutel + "*PUT|P1 *WAAR|2", Knoopsoort::put},
      // a path holding a tag is only a path
      {Module1::regel_sleutel("/map/*RIOO/a.RIB", 1) + "*WAAR|x", Knoopsoort::waarneming},
      {Module1::regel_sleutel("/map/*RIOO/a.RIB", 1), Knoopsoort::anders},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Inspectie::knoopsoort(g.cel), g.soort) << g.cel;
  // the file row is the top row
  platform::Boom boom;
  platform::Knoop* bestand = boom.ExtractNode(boom.Add("/map/a.RIB"));
  bestand->SetCell(1000, "/map/a.RIB");
  EXPECT_EQ(Inspectie::knoopsoort(*bestand), Knoopsoort::bestand);
  platform::Knoop* rij = boom.ExtractNode(bestand->Add("R1"));
  rij->SetCell(1000, sleutel + "*RIOO|R1");
  EXPECT_EQ(Inspectie::knoopsoort(*rij), Knoopsoort::streng);
}

// An opened file with its rows and the tree's handlers, the popups recorded by name.
struct Boom {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Boombediening bediening{boom, rijen};
  std::string pad;
  std::vector<std::pair<std::string, Inspectie::Popupplek>> popups;
  std::map<std::string, bool> menus;
  std::vector<std::pair<int, std::string>> blokken;  // item id and layout of every overlay block
  platform::Knoop* onder_pointer = nullptr;
  std::vector<int> riooleditor, puteditor;
  int focus = 0;

  explicit Boom(const std::string& functie = "inspecteren") {
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    pad = o.pad("map/a.RIB");
    testsupport::schrijf_bestand(
        pad, bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB", "A"),
                     waar("R1", "2", "BAC", "", "", "", "zie *RIOO R2"), met('%', waar("R1", "3", "BAF", "B")), put("P1"),
                     waar("P1", "1", "DAB", "A")));
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "a.RIB", {"a.RIB"}}).geopend);
    auto& v = bediening.venster;
    v.popup = [this](const std::string& m, Inspectie::Popupplek p) { popups.emplace_back(m, p); };
    v.menu_inschakelen = [this](const std::string& m, bool aan) { menus[m] = aan; };
    v.GetNodeAt = [this](float, float) { return onder_pointer; };
    v.riooleditor = [this](int id) { riooleditor.push_back(id); };
    v.puteditor = [this](int id) { puteditor.push_back(id); };
    v.focus = [this] { ++focus; };
    Module1::haken().gegevensblok_naar_de = [this](platform::Knoop* k, const std::string& layout) {
      blokken.emplace_back(k ? k->ItemId() : 0, layout);
      Module1::gegevensblok_eenvoudig(k, layout);
    };
    // the observations of the pipe and the manhole are read
    boom.SetSelected(pijp()->ItemId());
    boom.SetSelected(put_rij()->ItemId());
    popups.clear();
    blokken.clear();
    o.dialogs().getoond.clear();
  }
  platform::Knoop* bestandsrij() { return boom.Top(0); }
  platform::Knoop* pijp() { return boom.Top(0)->Item(0); }
  platform::Knoop* put_rij() { return boom.Top(0)->Item(1); }
  platform::Knoop* waarneming(int i) { return pijp()->Item(i); }
  std::vector<std::string> geopend() {
    std::vector<std::string> namen;
    for (const auto& p : popups) namen.push_back(p.first);
    popups.clear();
    return namen;
  }
  int toets(int keycode, int shift) {
    bediening.toets(keycode, shift);
    return keycode;
  }
  void rechts(platform::Knoop* k) {
    onder_pointer = k;
    bediening.TreeView1_MouseDown(Inspectie::kKnopRechts, 0, 1000, 1000);
  }
};

using Popups = std::vector<std::string>;
// The popups a row gets.
struct RijPopups {
  platform::Knoop* rij;
  Popups popup;
};

TEST(BoomToetsen, ARightArrowWithAModifierOpensTheRowsPopupAtTheTreesCentre) {
  Boom f;
  const RijPopups gevallen[] = {
      {f.pijp(), {"mnu_streng"}},
      {f.put_rij(), {"Mnu_put"}},
      {f.waarneming(0), {"mnu_waarneming"}},
      // a remark holding "*RIOO" leaves it an observation: one popup, the observation's
      {f.waarneming(1), {"mnu_waarneming"}},
      {f.waarneming(2), {}},  // a repaired observation
      {f.bestandsrij(), {"mnu_rapportnaam"}},
  };
  for (const auto& g : gevallen) {
    f.boom.SetSelected(g.rij->ItemId());
    f.popups.clear();
    for (int shift : {kShift, kCtrl, kAlt, kShift | kCtrl | kAlt}) {
      EXPECT_EQ(f.toets(Inspectie::kToetsRechts, shift), 0) << g.rij->Text;
      EXPECT_EQ(f.geopend(), g.popup) << g.rij->Text << " shift " << shift;
    }
    // Right alone is left to the tree
    EXPECT_EQ(f.toets(Inspectie::kToetsRechts, 0), Inspectie::kToetsRechts);
    EXPECT_TRUE(f.geopend().empty());
  }
  f.boom.SetSelected(f.pijp()->ItemId());
  f.toets(Inspectie::kToetsRechts, kShift);
  ASSERT_EQ(f.popups.size(), 1u);
  EXPECT_EQ(f.popups[0].second, Inspectie::Popupplek::boom_midden);
}

TEST(BoomToetsen, SpaceBeepsAndReachesTheTreeAndFunctionKeysWriteTheBlock) {
  Boom f;
  auto& s = Module1::state();
  f.boom.SetSelected(f.pijp()->ItemId());
  EXPECT_EQ(f.toets(Inspectie::kToetsSpatie, 0), Inspectie::kToetsSpatie);
  EXPECT_EQ(f.toets(Inspectie::kToetsSpatie, kShift), Inspectie::kToetsSpatie);
  EXPECT_EQ(f.o.dialogs().piepjes, 2);
  EXPECT_TRUE(f.geopend().empty());

  // F6 and F7 write the block even when it was the last one, and put the record back
  s.laatste_de_gegevens = f.pijp()->Cells(1000);
  f.blokken.clear();
  f.toets(Inspectie::kToetsF7, 0);
  f.toets(Inspectie::kToetsF6, kShift);
  EXPECT_EQ(f.blokken, (std::vector<std::pair<int, std::string>>{{f.pijp()->ItemId(), "layout_DE"},
                                                                  {f.pijp()->ItemId(), "layout_Z1"}}));
  EXPECT_EQ(s.laatste_de_gegevens, f.pijp()->Cells(1000));
  // on an observation the overlay writer records nothing
  f.boom.SetSelected(f.waarneming(0)->ItemId());
  s.laatste_de_gegevens = "vorige";
  f.toets(Inspectie::kToetsF7, 0);
  EXPECT_EQ(s.laatste_de_gegevens, "vorige");

  // the display time is read at every key
  Inspectie::geheel_opslaan("standtijd_waarneming", 1234);
  f.toets('A', 0);
  EXPECT_EQ(f.bediening.standtijd_waarneming, 1234);

  // Shift+F5 and Shift+F4 act as F5 and F4
  std::vector<std::string> sleutels;
  f.bediening.venster.start_toets = [&](platform::Knoop*) { sleutels.push_back("start"); return false; };
  f.bediening.venster.eind_toets = [&](platform::Knoop*) { sleutels.push_back("eind"); return true; };
  f.toets(Inspectie::kToetsF5, kShift);
  f.toets(Inspectie::kToetsF4, kShift);
  EXPECT_EQ(sleutels, (std::vector<std::string>{"start", "eind"}));
}

TEST(BoomToetsen, TheEntryLockAndNoSelectedRow) {
  Boom f;
  auto& s = Module1::state();
  // With the observation window open every key only selects the row being edited.
  std::vector<std::string> sleutels;
  f.bediening.venster.start_toets = [&](platform::Knoop*) { sleutels.push_back("start"); return false; };
  s.waarneming_invoer_bezig = true;
  s.geselecteerde_rij = f.waarneming(0)->ItemId();
  f.boom.SetSelected(f.pijp()->ItemId());
  for (int toets : {Inspectie::kToetsF5, Inspectie::kToetsF4, Inspectie::kToetsF7}) {
    f.boom.SetSelected(f.pijp()->ItemId());
    f.toets(toets, 0);
    EXPECT_EQ(f.boom.Selected(), f.waarneming(0)->ItemId());
  }
  EXPECT_EQ(f.toets(Inspectie::kToetsRechts, kShift), Inspectie::kToetsRechts);
  EXPECT_TRUE(sleutels.empty());
  EXPECT_TRUE(f.blokken.empty());
  EXPECT_TRUE(f.geopend().empty());
  s.waarneming_invoer_bezig = false;

  // No row selected: only Space acts.
  f.boom.SetSelected(0);
  f.o.dialogs().piepjes = 0;
  EXPECT_EQ(f.toets(Inspectie::kToetsRechts, kShift), Inspectie::kToetsRechts);
  f.toets(Inspectie::kToetsF7, 0);
  f.toets(Inspectie::kToetsF5, 0);
  f.toets(Inspectie::kToetsSpatie, 0);
  EXPECT_TRUE(f.geopend().empty());
  EXPECT_TRUE(f.blokken.empty());
  EXPECT_TRUE(sleutels.empty());
  EXPECT_EQ(f.o.dialogs().piepjes, 1);
}

TEST(BoomToetsen, KeyPreviewFollowsTheFocusAndTheWindowSeesKeysFirst) {
  Boom f;
  auto& b = f.bediening;
  std::vector<int> venster;
  b.venster.Form_KeyDown = [&](int& k, int) {
    venster.push_back(k);
    if (k == 'Q') k = 0;  // the window takes the key
  };
  f.boom.SetSelected(f.pijp()->ItemId());
  f.toets(Inspectie::kToetsRechts, kShift);  // preview off: the tree's handler alone
  EXPECT_TRUE(venster.empty());
  EXPECT_EQ(f.geopend(), Popups{"mnu_streng"});

  b.TreeView1_GotFocus();
  EXPECT_TRUE(b.KeyPreview);
  EXPECT_EQ(f.toets('Q', 0), 0);
  EXPECT_EQ(f.toets(Inspectie::kToetsRechts, kShift), 0);
  EXPECT_EQ(venster, (std::vector<int>{'Q', Inspectie::kToetsRechts}));
  EXPECT_EQ(f.geopend(), Popups{"mnu_streng"});

  b.paneel.zichtbaar = true;
  b.TreeView1_LostFocus();
  EXPECT_FALSE(b.KeyPreview);
  EXPECT_FALSE(b.paneel.zichtbaar);
  // an entry running: the focus leaves key preview off
  b.invoer_loopt = true;
  b.TreeView1_GotFocus();
  EXPECT_FALSE(b.KeyPreview);
  // the observation window open: the focus selects the row being edited
  Module1::state().waarneming_invoer_bezig = true;
  Module1::state().geselecteerde_rij = f.waarneming(0)->ItemId();
  b.TreeView1_GotFocus();
  EXPECT_EQ(f.boom.Selected(), f.waarneming(0)->ItemId());
}

TEST(BoomMuis, TheInspectingFunctionOpensThePopupOfTheRowsKind) {
  Boom f;
  const RijPopups gevallen[] = {
      {f.pijp(), {"mnu_streng"}},
      {f.put_rij(), {"Mnu_put"}},
      {f.waarneming(0), {"mnu_waarneming"}},
      {f.waarneming(1), {"mnu_waarneming"}},   // "*RIOO" in its remark
      {f.waarneming(2), {"mnu_rapportnaam"}},  // a repaired observation: its key holds the file's path
  };
  for (const auto& g : gevallen) {
    f.rechts(g.rij);
    EXPECT_EQ(f.geopend(), g.popup) << g.rij->Text;
  }
  // empty space: the row loaded last is selected again and its popup opens
  f.rechts(f.waarneming(0));
  f.geopend();
  f.rechts(nullptr);
  EXPECT_EQ(f.boom.Selected(), f.waarneming(0)->ItemId());
  EXPECT_EQ(f.geopend(), Popups{"mnu_waarneming"});
  // the file row is only remembered; with no row loaded it stays selected and gets its popup
  f.rijen.geladen_rij = 0;
  f.rechts(f.bestandsrij());
  EXPECT_EQ(f.geopend(), Popups{"mnu_rapportnaam"});
}

TEST(BoomMuis, TheViewerFunctionLoadsThenOffersItsOwnPopups) {
  Boom f("kavorint");
  f.rechts(f.put_rij());
  EXPECT_EQ(f.rijen.geladen_rij, f.put_rij()->ItemId());  // loaded, no popup
  EXPECT_TRUE(f.geopend().empty());
  f.rechts(f.pijp());
  EXPECT_EQ(f.geopend(), Popups{"mnu_streng_kavorint"});
  f.rechts(f.waarneming(0));
  EXPECT_EQ(f.geopend(), Popups{"mnu_waarneming_kavorint"});
  EXPECT_EQ(f.menus["mnu_rapportnaam_nieuwe_streng"], false);
  // empty space: the file row
  f.rechts(nullptr);
  EXPECT_EQ(f.boom.Selected(), f.bestandsrij()->ItemId());
  EXPECT_EQ(f.geopend(), Popups{"mnu_rapportnaam"});
  // back in the inspecting function a right press gives "Nieuwe streng" back
  Module1::state().programmafunctie = "inspecteren";
  f.rechts(f.pijp());
  EXPECT_EQ(f.menus["mnu_rapportnaam_nieuwe_streng"], true);
}

TEST(BoomMuis, ExamModeLeftAndMiddleButtonsAndAnEmptyTree) {
  Boom f;
  auto& s = Module1::state();
  auto& b = f.bediening;
  s.examenmodus = true;
  f.rijen.geladen_rij = 0;
  f.rechts(f.bestandsrij());
  EXPECT_TRUE(f.geopend().empty());
  for (const char* item : {"Mnu_streng_gegevensblok_naar_DE", "mnu_streng_klap_in", "mnu_waarneming_kavorint",
                           "mnu_waarneming_kavorint_maatregel_bepalen", "mnu_waarneming_Waarneming_op_scherm"})
    EXPECT_EQ(f.menus.count(item) ? f.menus[item] : true, false) << item;
  f.rechts(f.pijp());
  EXPECT_EQ(f.geopend(), Popups{"mnu_streng"});
  s.examenmodus = false;

  // middle button: key preview on, explanation free again, nothing else
  b.KeyPreview = false;
  b.toelichting_bezig = true;
  f.boom.SetSelected(f.put_rij()->ItemId());
  f.onder_pointer = f.pijp();
  b.TreeView1_MouseDown(kMidden, 0, 10, 10);
  EXPECT_TRUE(b.KeyPreview);
  EXPECT_FALSE(b.toelichting_bezig);
  EXPECT_EQ(f.boom.Selected(), f.put_rij()->ItemId());
  EXPECT_TRUE(f.geopend().empty());

  // left button: back to the row loaded last; none loaded: the file row; a stale one: nothing
  f.rijen.geladen_rij = f.pijp()->ItemId();
  b.TreeView1_MouseDown(Inspectie::kKnopLinks, 0, 10, 10);
  EXPECT_EQ(f.boom.Selected(), f.pijp()->ItemId());
  f.rijen.geladen_rij = 0;
  b.TreeView1_MouseDown(Inspectie::kKnopLinks, 0, 10, 10);
  EXPECT_EQ(f.boom.Selected(), f.bestandsrij()->ItemId());
  f.rijen.geladen_rij = 99999;
  b.TreeView1_MouseDown(Inspectie::kKnopLinks, 0, 10, 10);
  EXPECT_EQ(f.boom.Selected(), f.bestandsrij()->ItemId());

  // the observation window open: every button selects the row being edited
  s.waarneming_invoer_bezig = true;
  s.geselecteerde_rij = f.waarneming(0)->ItemId();
  f.rechts(f.pijp());
  EXPECT_EQ(f.boom.Selected(), f.waarneming(0)->ItemId());
  EXPECT_TRUE(f.geopend().empty());
  s.waarneming_invoer_bezig = false;

  // no file open: nothing is selected or opened
  f.boom.Clear();
  f.rijen.geladen_rij = 0;
  for (const char* functie : {"inspecteren", "kavorint"}) {
    s.programmafunctie = functie;
    f.rechts(nullptr);
    EXPECT_TRUE(f.geopend().empty());
    EXPECT_EQ(f.boom.Selected(), 0);
  }
}

// A photo card that records its preview and can fail.
struct Fotokaart : Inspectie::fotokaart_stuurprogramma {
  std::vector<bool> standen;
  bool falen = false;
  void Preview(bool& aan) override {
    standen.push_back(aan);
    if (falen) throw Inspectie::Apparaatfout("kaart weg");
  }
  void settings() override {}
};

TEST(BoomOpdrachten, TheEditCommandsRefuseInTheViewerAndActOnlyOnTheirKind) {
  Boom f("kavorint");
  auto& s = Module1::state();
  f.boom.SetSelected(f.pijp()->ItemId());
  f.bediening.mnu_streng_bewerken_Click();
  f.boom.SetSelected(f.put_rij()->ItemId());
  f.bediening.mnu_put_bewerk_putgegevens_Click();
  EXPECT_EQ(f.o.dialogs().teksten(), (std::vector<std::string>{Module1::melding(49), Module1::melding(49)}));
  EXPECT_TRUE(f.riooleditor.empty());
  EXPECT_TRUE(f.puteditor.empty());

  s.programmafunctie = "inspecteren";
  f.o.dialogs().getoond.clear();
  for (platform::Knoop* k : {f.waarneming(0), f.waarneming(1), f.bestandsrij(), f.put_rij()}) {
    f.boom.SetSelected(k->ItemId());
    f.bediening.mnu_streng_bewerken_Click();
  }
  for (platform::Knoop* k : {f.waarneming(0), f.bestandsrij(), f.pijp()}) {
    f.boom.SetSelected(k->ItemId());
    f.bediening.mnu_put_bewerk_putgegevens_Click();
  }
  f.boom.SetSelected(0);
  f.bediening.mnu_streng_bewerken_Click();
  f.bediening.mnu_put_bewerk_putgegevens_Click();
  EXPECT_TRUE(f.riooleditor.empty());
  EXPECT_TRUE(f.puteditor.empty());
  EXPECT_TRUE(f.o.dialogs().getoond.empty());
}

TEST(BoomOpdrachten, AfterTheEditorTheRowIsLoadedAndItsBlockWritten) {
  Boom f;
  auto& s = Module1::state();
  f.boom.SetSelected(f.pijp()->ItemId());
  f.blokken.clear();
  s.laatste_de_gegevens.clear();
  f.bediening.mnu_streng_bewerken_Click();
  EXPECT_EQ(f.riooleditor, std::vector<int>{f.pijp()->ItemId()});
  ASSERT_FALSE(f.blokken.empty());
  EXPECT_EQ(f.blokken.front(), std::make_pair(f.pijp()->ItemId(), std::string("layout_DE")));
  EXPECT_EQ(s.laatste_de_gegevens, f.pijp()->Cells(1000));
  EXPECT_EQ(f.rijen.geladen_rij, f.pijp()->ItemId());
  EXPECT_EQ(f.focus, 2);

  // with a photo card its preview goes off around the editor and on again; a failure is shown
  auto kaart = std::make_shared<Fotokaart>();
  Inspectie::apparaten().objfoto = kaart;
  s.fotokaart_aanwezig = true;
  f.boom.SetSelected(f.put_rij()->ItemId());
  kaart->falen = true;
  f.bediening.mnu_put_bewerk_putgegevens_Click();
  EXPECT_EQ(f.puteditor, std::vector<int>{f.put_rij()->ItemId()});
  EXPECT_EQ(kaart->standen, (std::vector<bool>{false, true}));
  EXPECT_EQ(f.o.dialogs().teksten(),
            (std::vector<std::string>{"objfoto.preview: kaart weg", "objfoto.preview: kaart weg"}));
  EXPECT_EQ(s.laatste_de_gegevens, f.put_rij()->Cells(1000));
  Inspectie::apparaten_reset();
}

TEST(BoomOpdrachten, KlapAllesInFoldsEveryPipeAndManholeAlsoInTheViewer) {
  Boom f("kavorint");
  f.pijp()->SetExpanded(true);
  f.put_rij()->SetExpanded(true);
  f.bestandsrij()->SetExpanded(true);
  f.bediening.mnu_streng_klap_in_Click();
  EXPECT_FALSE(f.pijp()->Expanded());
  EXPECT_FALSE(f.put_rij()->Expanded());
  EXPECT_TRUE(f.bestandsrij()->Expanded());
  f.boom.Clear();
  EXPECT_NO_THROW(f.bediening.mnu_streng_klap_in_Click());
}

// The hover with a tree of 4000 by 3000 twips under a container at 500, and a font of 200 twips
// a line and 100 a character.
struct Zweven : Boom {
  explicit Zweven(const std::string& functie = "inspecteren") : Boom(functie) {
    auto& v = bediening.venster;
    v.boom_hoogte = [] { return 4000.0; };
    v.boom_breedte = [] { return 3000.0; };
    v.container_boven = [] { return 500.0; };
    v.container_hoogte = [] { return 4600.0; };
    v.tekst_hoogte = [](const std::string& t) {
      double regels = 1;
      for (size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++regels;
      return 200 * regels;
    };
    v.tekst_breedte = [](const std::string& t) { return 100.0 * static_cast<double>(t.size()); };
    v.ToolTipText = [this](const std::string& t) { tooltip = t; };
  }
  void zweef(platform::Knoop* k, float x, float y) {
    onder_pointer = k;
    bediening.TreeView1_MouseMove(0, 0, x, y);
  }
  std::string tooltip = "onaangeroerd";
};

TEST(BoomToelichting, TheBandOfTheRowTextsAndTheTooltip) {
  Zweven f;
  auto& p = f.bediening.paneel;
  struct Geval {
    float x, y;
    bool zichtbaar;
  } gevallen[] = {{499, 1000, false}, {500, 1000, true},  {2500, 1000, true},  {2501, 1000, false},
                  {1000, 199, false}, {1000, 200, true},  {1000, 3800, true},  {1000, 3850, false}};
  for (const auto& g : gevallen) {
    p.zichtbaar = !g.zichtbaar;
    f.zweef(f.pijp(), g.x, g.y);
    EXPECT_EQ(p.zichtbaar, g.zichtbaar) << g.x << "," << g.y;
  }
  f.zweef(nullptr, 1000, 1000);
  EXPECT_FALSE(p.zichtbaar);
  // the file row has no line: the panel shows as it was
  p.tekst = "vorige";
  f.zweef(f.bestandsrij(), 1000, 1000);
  EXPECT_TRUE(p.zichtbaar);
  EXPECT_EQ(p.tekst, "vorige");

  Module1::state().inspecteren_actief = true;
  f.boom.SetSelected(f.put_rij()->ItemId());
  f.zweef(f.put_rij(), 1000, 1000);
  EXPECT_EQ(f.tooltip, Module1::melding(67));
  EXPECT_EQ(p.kleur, Inspectie::kKleurPut);
  f.zweef(f.pijp(), 1000, 1000);
  EXPECT_EQ(f.tooltip, "");
  EXPECT_EQ(p.kleur, Inspectie::kKleurStreng);
  f.tooltip = "x";
  f.zweef(f.put_rij()->Item(0), 1000, 1000);
  EXPECT_EQ(f.tooltip, "");
  EXPECT_EQ(p.kleur, Inspectie::kKleurWaarneming);
  // busy: nothing changes
  f.bediening.toelichting_bezig = true;
  f.zweef(f.pijp(), 100, 100);
  EXPECT_TRUE(p.zichtbaar);
}

TEST(BoomToelichting, ThePanelsPlaceBySizeAndRowKind) {
  Zweven f;
  auto& p = f.bediening.paneel;
  // a pipe's text has eight lines: 1600 high; the panel 1900 high and 2955 wide at the tree's right
  f.zweef(f.pijp(), 1000, 1000);
  EXPECT_EQ(p.label_hoogte, 1800);  // eight lines and the last line end's empty ninth
  EXPECT_EQ(p.label_links, 150);
  EXPECT_EQ(p.label_boven, 250);
  EXPECT_EQ(p.breedte, 2655 + 300);
  EXPECT_EQ(p.hoogte, 250 + 1800 + 50);
  EXPECT_EQ(p.links, 3000 - 2955);
  EXPECT_EQ(p.boven, 500 + 1000 + 150);
  // near the container's bottom the pipe's panel stands on it
  f.zweef(f.pijp(), 1000, 3500);
  EXPECT_EQ(p.boven, 4600 - p.hoogte);
  // a manhole with too little room below keeps the top it had
  f.zweef(f.put_rij(), 1000, 3000);
  EXPECT_EQ(p.boven, 4600 - 2100);
  f.zweef(f.put_rij(), 1000, 500);
  EXPECT_EQ(p.boven, 500 + 500 + 100);

  // exam mode: the video of the current record, not of the hovered row
  Module1::state().examenmodus = true;
  Module1::records().riool_waarden[23] = "geselecteerd.mpg";
  f.zweef(f.pijp(), 1000, 1000);
  EXPECT_EQ(Module1::state().opname_bestand, "geselecteerd.mpg");
}

TEST(BoomToelichting, ALongRemarkAddsTheLinesTheLabelWrapsItInto) {
  Zweven f;
  auto& p = f.bediening.paneel;
  // label 2655 wide, 100 a character: 26 characters stay on one line, 27 to 53 take two, 54 to 79
  // three; longer ones are not counted
  struct Geval {
    size_t tekens;
    double extra;
  } gevallen[] = {{26, 0}, {27, 200}, {53, 200}, {54, 400}, {79, 400}, {80, 0}};
  for (const auto& g : gevallen) {
    platform::Knoop* rij = f.waarneming(0);
    std::string cel = rij->Cells(1000);
    const std::string opmerking = std::string(g.tekens, 'x') + std::string(120 - g.tekens, ' ');
    auto velden = Module1::splitsen(cel.substr(Module1::kSleutelLengte), '|');
    velden[16] = opmerking;
    std::string regel = velden[0];
    for (size_t i = 1; i < velden.size(); ++i) regel += "|" + velden[i];
    rij->SetCell(1000, cel.substr(0, Module1::kSleutelLengte) + regel);
    f.zweef(rij, 1000, 1000);
    const double basis = f.bediening.venster.tekst_hoogte(p.tekst);
    EXPECT_EQ(p.label_hoogte, basis + g.extra) << g.tekens;
    EXPECT_EQ(p.hoogte, p.label_boven + p.label_hoogte + 50);
  }
}

}  // namespace
