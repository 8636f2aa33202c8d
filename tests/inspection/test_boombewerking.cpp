/*
 * Drives the commands that add and delete pipes, manholes and observations in an inspection file
 * shown as a tree, and the reading and converting of pipe templates. A command test opens a
 * temporary file into a tree, keeps its original bytes, selects a row, queues dialog answers and
 * then runs the command. It afterwards compares the file on disk, the rows, the ID registers and
 * the messages shown. New records are appended, while a delete overwrites the first byte of a
 * line, so the other lines keep their positions. Version, records and registers live in Module1's
 * shared state, so a test sets them before the step that reads them.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/meldingen_scherm.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/registers.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/boombewerking.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/strengsjabloon.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"
#include "platform/settings.h"
#include "records/editormodel.h"
#include "records/editorstaat.h"
#include "records/puteditor.h"
#include "records/riooleditor.h"
#include "kleine_bestanden.h"

using testsupport::lees_bestand;

namespace {

// Field 0 is the one after the record marker, hence the i + 1. The result is trimmed, so padded
// fixed-width fields compare with plain text; a line with too few fields makes at() throw.
std::string boom_veld(const std::string& regel, size_t i) { return Module1::bijsnijden(Module1::splitsen(regel, '|').at(i + 1)); }

// An opened inspection file with its tree, rows and commands, as the window holds them.
struct Open {
  // The order of these members matters: rijen is built on boom, and bewerking on both, so boom has
  // to be constructed first and destroyed after them.
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Boombewerking bewerking{boom, rijen};
  // oud holds the file's bytes as they were before opening. Commands do not refresh it; a test
  // that appends twice and checks both lines has to read it again in between.
  std::string pad, oud;
  std::vector<int> bewerkt;  // rows the edit commands were asked for

  // A copy of a field file.
  explicit Open(const std::string& veldbestand) {
    testsupport::programmameldingen_laden();
    pad = testsupport::kopieer_veldbestand(veldbestand, o.pad("map"));
    openen(veldbestand, true);
  }
  // A file of the given content, opened under the given version.
  Open(const std::string& naam, const std::string& inhoud, bool sufrib21) {
    testsupport::programmameldingen_laden();
    pad = o.pad("map/" + naam);
    testsupport::schrijf_bestand(pad, inhoud);
    openen(naam, sufrib21);
  }
  // The function and the version go into the shared state before the file is opened, and the
  // selection handler is connected first too, so that a selection made during opening already
  // reaches rijen.
  void openen(const std::string& naam, bool sufrib21) {
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = sufrib21;
    // Read before the open, so a change made by the opening itself would also show up in the later
    // comparisons.
    oud = lees_bestand(pad);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), naam, {naam}}).geopend);
    // Both edit commands are replaced by recorders, so no editor starts. They share one list: a
    // test sees which row was asked for and how often, but not which of the two commands asked.
    bewerking.venster.streng_bewerken = [this](int id) { bewerkt.push_back(id); };
    bewerking.venster.put_bewerken = [this](int id) { bewerkt.push_back(id); };
  }
  platform::Knoop* wortel() { return boom.GetNodeAtRow(0); }
  // Compares field 0 of the rows directly under the file row and returns the first match, or null
  // when there is none. Passing that null on to kies would dereference it, so the ID must be
  // present there.
  platform::Knoop* rij(const std::string& id) {
    for (int i = 0; i < wortel()->Count(); ++i)
      if (boom_veld(records::regel_van_knoop(*wortel()->Item(i)), 0) == id) return wortel()->Item(i);
    return nullptr;
  }
  void kies(platform::Knoop* k) { boom.SetSelected(k->ItemId()); }
  std::vector<std::string> teksten() { return o.dialogs().teksten(); }
  // The line appended by the last command, checked to stand after every old byte.
  std::string toegevoegd(size_t lengte) {
    // The expected growth is the line plus 2 bytes for the CR LF. The checks do not stop the test,
    // and a file shorter than oud makes substr throw.
    const std::string nu = lees_bestand(pad);
    EXPECT_EQ(nu.size(), oud.size() + lengte + 2);
    EXPECT_EQ(nu.substr(0, oud.size()), oud);
    EXPECT_EQ(nu.substr(nu.size() - 2), "\r\n");
    return nu.substr(oud.size(), lengte);
  }
};

// The old file with the first byte of every line of `id` (its pipe and observation lines)
// turned into `teken`.
std::string gemarkeerd(const std::string& oud, const std::string& id, char teken = '$') {
  // Works on a copy and replaces single bytes, so the length stays the same. A pipe line carries
  // its ID in field 0 and an observation line names its pipe in field 4; positie counts from 1,
  // hence the subtraction.
  std::string s = oud;
  for (const auto& r : Module1::regels_met_posities(oud))
    if ((r.tekst.starts_with("*RIOO") || r.tekst.starts_with("*WAAR")) && boom_veld(r.tekst, r.tekst[1] == 'R' ? 0 : 4) == id)
      s[static_cast<size_t>(r.positie - 1)] = teken;
  return s;
}

TEST(NieuweStreng, OnTheFileRowAppendsOneLineSelectsItAndOpensTheEditor) {
  Open f("224-4_DWA.rib");
  f.kies(f.rij("2200231"));  // the current pipe: the new one counts on from it past 2200232..2200244
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  // 635 is the length of a 2.1 pipe line without its line end. The 2.0 form of the same record is
  // 561 long.
  const std::string regel = f.toegevoegd(635);
  EXPECT_EQ(boom_veld(regel, 0), "2200245");
  EXPECT_EQ(boom_veld(regel, 1), "");
  EXPECT_EQ(boom_veld(regel, 17), records::vandaag());
  EXPECT_EQ(boom_veld(regel, 23), "");  // "2200245_0.mpg" fits its field
  platform::Knoop* nieuw = f.wortel()->Item(f.wortel()->Count() - 1);
  EXPECT_EQ(nieuw->Text, "van - naar...2200245");
  EXPECT_EQ(f.boom.Selected(), nieuw->ItemId());
  // Comparing with a list of one also proves that the editor was asked for just once.
  EXPECT_EQ(f.bewerkt, std::vector<int>{nieuw->ItemId()});
  EXPECT_EQ(records::regel_van_knoop(*nieuw), regel);
  // zoek gives an index, so 0 or higher means the ID is registered and a negative value means it
  // is not.
  EXPECT_GE(Module1::registers().riool_ids.zoek("2200245"), 0);
  // The current record holds the ID right-aligned in 30 characters: 30 - 7 = 23 blanks come before
  // the 7 digits.
  EXPECT_EQ(Module1::records().riool_waarden[0].substr(23), "2200245");

  // The pipe row's item selects the file row first; the new ID is free again.
  f.kies(nieuw);
  f.bewerking.mnu_streng_nieuw_Click();
  EXPECT_EQ(boom_veld(records::regel_van_knoop(*f.wortel()->Item(f.wortel()->Count() - 1)), 0), "2200246");
}

TEST(NieuweStreng, GuardsStopBeforeAnythingIsWritten) {
  Open f("224-4_DWA.rib");
  // A recognisable text in the message table lets the test tell this message from the others
  // without relying on its loaded wording.
  Module1::schermtabel()[49] = "kijkfunctie";
  // A template is left pending here to show that a command stopped by a guard does not use it up.
  f.bewerking.streng_sjabloon = records::ingebouwde_default(true);
  f.kies(f.rij("2200231"));
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  // With this function in force the file row is no longer enough: the pipe and the manhole command
  // both stop with message 49.
  Module1::state().programmafunctie = "kavorint";
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  EXPECT_EQ(f.teksten(), (std::vector<std::string>{"SVP rapport selecteren", "kijkfunctie", "kijkfunctie"}));
  EXPECT_EQ(lees_bestand(f.pad), f.oud);
  EXPECT_FALSE(f.bewerking.streng_sjabloon.empty());  // still pending
  EXPECT_TRUE(f.bewerkt.empty());
}

TEST(NieuwePut, CountsOnFromTheCurrentManhole) {
  Open f("224-4_DWA.rib");  // its last manhole, 224/4, is the current one
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  // 498 is the length of a 2.1 manhole line without its line end; the 2.0 manhole line further on
  // has 471.
  const std::string regel = f.toegevoegd(498);
  EXPECT_EQ(boom_veld(regel, 0), "224/4a");
  EXPECT_EQ(boom_veld(regel, 2), "Grotestraat");
  EXPECT_EQ(boom_veld(regel, 11), records::vandaag());
  EXPECT_EQ(boom_veld(regel, 17), "");
  platform::Knoop* nieuw = f.wortel()->Item(f.wortel()->Count() - 1);
  EXPECT_EQ(nieuw->Text, "224/4a");
  EXPECT_EQ(f.boom.Selected(), nieuw->ItemId());
  EXPECT_EQ(f.bewerkt, std::vector<int>{nieuw->ItemId()});
  EXPECT_GE(Module1::registers().put_ids.zoek("224/4a"), 0);
  EXPECT_TRUE(f.teksten().empty());
  // The new one is the current manhole now.
  f.kies(f.wortel());
  // The suffix goes behind the whole current ID: 224/4 gave 224/4a, and 224/4a now gives 224/4aa.
  // No number is raised as long as that candidate is free.
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  EXPECT_EQ(boom_veld(records::regel_van_knoop(*f.wortel()->Item(f.wortel()->Count() - 1)), 0), "224/4aa");
}

TEST(NieuwePut, InAFileWithoutManholesAsksFirst) {
  Open f("a.RIB", kleine_bestanden::bestand(kleine_bestanden::kop21(), kleine_bestanden::streng("R1", "P1", "P2")), true);
  Module1::schermtabel()[160] = "geen putten";
  // Without a current manhole the candidate is the bare suffix "a", which is free here and is
  // therefore used as it stands.
  Module1::records().put_waarden[0].clear();
  f.kies(f.wortel());
  f.o.dialogs().antwoorden.push_back(platform::vbNo);
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  EXPECT_EQ(lees_bestand(f.pad), f.oud);
  // After No the flag stays false, so the next attempt asks the same question again. Yes sets it
  // and lets the command go on.
  EXPECT_FALSE(Module1::state().bestand_heeft_putten);
  f.o.dialogs().antwoorden.push_back(platform::vbYes);
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  EXPECT_EQ(boom_veld(f.toegevoegd(498), 0), "a");  // no current manhole
  EXPECT_EQ(f.teksten(), (std::vector<std::string>{"geen putten", "geen putten"}));
  EXPECT_TRUE(Module1::state().bestand_heeft_putten);
  EXPECT_FALSE(Module1::state().putnummer_teller.empty());
}

TEST(NieuweStreng, TemplateChoiceVideoCounterAndMethod) {
  // The field file with the stationary camera as its inspection method (header field 4).
  std::string inhoud = testsupport::lees_bestand(testsupport::veldmap() + "/224-4_DWA.rib");
  // Field 4 starts behind the fifth pipe character, because the record marker comes before field
  // 0. The check on "B|" makes sure that exactly one character is replaced and the header keeps
  // its layout.
  size_t p = 0;
  for (int i = 0; i < 5; ++i) p = inhoud.find('|', p) + 1;
  ASSERT_EQ(inhoud.substr(p, 2), "B|");
  inhoud[p] = 'C';
  Open f("224-4_DWA.rib", inhoud, true);
  // The video counter is stored under a key that contains the path, so it is kept per file.
  const std::string sleutel = "teller_videos_" + f.pad;
  // A saved 2.0 pipe default while 2.1 is in force: the built-in 2.1 template.
  Module1::state().sufrib21 = false;
  std::string oud20 = records::ingebouwde_default(false);
  Module1::state().sufrib21 = true;
  // The replacement is as long as "test", so the line keeps its fixed width. If the saved 2.0
  // default were used after all, field 9 of the new pipe would read "oud2".
  oud20.replace(oud20.find("test"), 4, "oud2");
  platform::SaveSetting(records::kApp, "frm_RIOOL_data", "default", oud20);
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  std::string regel = f.toegevoegd(635);
  EXPECT_EQ(boom_veld(regel, 9), "test");

  // A pending template wins, once; its own ID when free. Under NEN 3399 an ID of 10 characters
  // takes the next video counter; 9 leave the counter alone. Method "C": expected length 0.
  struct Geval {
    std::string id;
    std::string film;
    std::string teller;
  };
  ASSERT_EQ(Module1::records().alg_waarden[4], "C");
  // The film name is the ID plus "_0.mpg". Nine characters make 15, the width in which a film name
  // is read from an observation line below; ten make 16, so the counter supplies a short name
  // instead: first 1_0.mpg, then 2_0.mpg.
  for (const Geval& g : {Geval{"123456789", "", ""}, Geval{"1234567890", "1_0.mpg", "1"}, Geval{"1234567891", "2_0.mpg", "2"}}) {
    // Each pass appends a line of its own, so the bytes to compare with are read again.
    f.oud = lees_bestand(f.pad);
    std::string sjabloon = records::ingebouwde_default(true);
    // The ID field starts behind the 6 characters of "*RIOO|" and is 30 wide. Right-aligning the
    // new ID in the same width leaves the later fields in place.
    sjabloon.replace(6, 30, records::rechts_uitgelijnd(g.id, 30));
    f.bewerking.streng_sjabloon = sjabloon;
    f.kies(f.wortel());
    f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
    regel = f.toegevoegd(635);
    EXPECT_EQ(boom_veld(regel, 0), g.id);
    EXPECT_EQ(boom_veld(regel, 23), g.film) << g.id;
    EXPECT_EQ(boom_veld(regel, 24), "0");
    EXPECT_EQ(platform::GetSetting(records::kApp, "frm_inspectie", sleutel), g.teller) << g.id;
    // Once the pipe has been added the template is cleared, so the next new pipe does not start
    // from it again.
    EXPECT_TRUE(f.bewerking.streng_sjabloon.empty());
  }
}

TEST(NieuwePut, ASavedDefaultOfTheOtherVersionGivesTheBuiltInTemplate) {
  // A SUF-RIB 2.0 file with a header only, and a saved 2.1 manhole default.
  Module1::state().sufrib21 = false;
  auto& r = Module1::records();
  r.alg_waarden.fill("");
  r.alg_waarden[0] = "SUFRIB2.0";
  // The header is built while 2.0 is in force, before the switch to 2.1 for the saved default.
  // Open then sets the version back to 2.0.
  const std::string kop = Module1::alge_regel_bouwen();
  Module1::state().sufrib21 = true;
  const std::string put21 = records::ingebouwde_put_default(true);
  Open f("oud.SUF", kop + "\r\n", false);
  platform::SaveSetting(records::kApp, "frm_put_data", "default", put21);
  // With this flag set the command does not first ask about a file without manholes.
  Module1::state().bestand_heeft_putten = true;
  // The current manhole has an ID of 10 characters: its "a" would be cut to a taken ID.
  Module1::registers().put_ids.toevoegen("BCDEFGHIJa");
  Module1::records().put_waarden[0] = "ABCDEFGHIJ";
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_put_Click();
  const std::string regel = f.toegevoegd(471);
  EXPECT_EQ(boom_veld(regel, 4), "Wijk");
  // ABCDEFGHIJ plus "a" has 11 characters, of which a 10-wide field keeps the last ten:
  // BCDEFGHIJa, which is taken. It has no leading number to raise, so the ID becomes 1.
  EXPECT_EQ(boom_veld(regel, 0), "1");
}

TEST(Boombewerking, FreeIdRules) {
  struct Geval {
    std::string kandidaat;
    size_t breedte;
    std::vector<std::string> bezet;
    std::string id;
  };
  // A free candidate is kept unchanged. A taken one falls back to its leading number plus one,
  // repeated until free: 13 tries 14, then gives 15; 12a gives 13; 2.5x gives 3.5. K7a starts with
  // a letter, counts as 0 and gives 1.
  const Geval gevallen[] = {
      {"1", 30, {}, "1"},          {"1", 30, {"1"}, "2"},     {"13", 30, {"13", "14"}, "15"},
      {"12a", 30, {}, "12a"},      {"12a", 30, {"12a"}, "13"}, {"K7a", 30, {"K7a"}, "1"},
      {"2.5x", 30, {"2.5x"}, "3.5"}, {"a", 30, {}, "a"},
      {"ABCDEFGHIJKa", 10, {"CDEFGHIJKa"}, "1"},  // the ID as it stands in a 2.0 manhole field
  };
  for (const Geval& g : gevallen) {
    const auto bezet = [&g](const std::string& id) { return std::find(g.bezet.begin(), g.bezet.end(), id) != g.bezet.end(); };
    EXPECT_EQ(records::vrije_id(g.kandidaat, g.breedte, bezet), g.id) << g.kandidaat;
  }
}

// Pipes and manholes share one set of IDs when a free one is sought. The template asks for 7, a
// manhole already has it, and so the pipe gets 8.
TEST(Boombewerking, APipeIdTakenByAManholeIsTaken) {
  Open f("224-4_DWA.rib");
  Module1::registers().put_ids.toevoegen("7");
  std::string sjabloon = records::ingebouwde_default(true);
  sjabloon.replace(6, 30, records::rechts_uitgelijnd("7", 30));
  f.bewerking.streng_sjabloon = sjabloon;
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  EXPECT_EQ(boom_veld(f.toegevoegd(635), 0), "8");
}

TEST(VerwijderStreng, MarksItsLineAndObservationsFreesTheIdAndAsksForItsVideo) {
  Open f("224-4_DWA.rib");
  auto& s = Module1::state();
  s.videomap = f.o.pad("video");
  std::filesystem::create_directories(s.videomap);
  testsupport::schrijf_bestand(s.videomap + "/2200231_0.mpg", "film");
  platform::Knoop* k = f.rij("2200231");
  f.kies(k);
  // Without observations the delete would mark a single line and the test would not show that the
  // lines belonging to the pipe go with it.
  ASSERT_GT(k->Count(), 0);
  const size_t rijen = static_cast<size_t>(f.wortel()->Count());

  // No to "ZEKER WETEN ???": not a byte changes.
  f.o.dialogs().antwoorden = {platform::vbYes, platform::vbNo};
  f.bewerking.Mnu_streng_verwijder_Click();
  EXPECT_EQ(lees_bestand(f.pad), f.oud);
  const std::vector<std::string> vragen = f.teksten();
  ASSERT_EQ(vragen.size(), 2u);
  EXPECT_TRUE(vragen[0].starts_with("Wilt u de volgende leiding verwijderen:\rID:2200231 ")) << vragen[0];
  EXPECT_EQ(vragen[1], "ZEKER WETEN ???");

  // No to the video: the film stays; Yes, Yes: the lines are marked, nothing else changes.
  f.o.dialogs().getoond.clear();
  f.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbNo};
  f.bewerking.Mnu_streng_verwijder_Click();
  EXPECT_EQ(lees_bestand(f.pad), gemarkeerd(f.oud, "2200231"));
  // The question shows the name with an upper-case extension while the file on disk has a
  // lower-case one, so the lookup has to ignore letter case.
  EXPECT_EQ(f.teksten().back(), "2200231_0.MPG verwijderen?");
  EXPECT_EQ(f.teksten().size(), 3u);  // one question for the one film name
  EXPECT_TRUE(std::filesystem::exists(s.videomap + "/2200231_0.mpg"));
  EXPECT_EQ(static_cast<size_t>(f.wortel()->Count()), rijen - 1);
  EXPECT_EQ(f.rij("2200231"), nullptr);
  EXPECT_LT(Module1::registers().riool_ids.zoek("2200231"), 0);
  // Removing the first ID moves the following ones up by one place, without a gap or a change of
  // order.
  EXPECT_EQ(Module1::registers().riool_ids[0], "2200242");  // the rest closed up in order

  // The next pipe: Yes to its video deletes the film, in any letter case.
  const std::string na_eerste = lees_bestand(f.pad);
  f.oud = na_eerste;
  platform::Knoop* tweede = f.rij("2200242");
  f.kies(tweede);
  std::string film;
  // Cells(1000) holds the row's key followed by the text of its line. The film name is read at
  // offset 258 behind the key; observations with a blank name are passed over until one has a
  // film.
  for (int i = 0; i < tweede->Count() && film.empty(); ++i)
    film = Module1::bijsnijden(tweede->Item(i)->Cells(1000).substr(Module1::kSleutelLengte + 258, 15));
  ASSERT_FALSE(film.empty());
  testsupport::schrijf_bestand(s.videomap + "/" + film, "film");
  f.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbYes};
  f.bewerking.Mnu_streng_verwijder_Click();
  EXPECT_EQ(lees_bestand(f.pad), gemarkeerd(na_eerste, "2200242"));
  EXPECT_FALSE(std::filesystem::exists(s.videomap + "/" + film));
}

TEST(VerwijderStreng, AStaleKeyRefusesTheWholeDelete) {
  Open f("224-4_DWA.rib");
  platform::Knoop* k = f.rij("2200231");
  f.kies(k);
  // The file changed behind the tree: one observation line of the pipe reads otherwise.
  const auto sleutel = Module1::regel_sleutel_lezen(k->Item(3)->Cells(1000));
  std::string anders = f.oud;
  // positie counts from 1, so this hits the character at offset 40 of the line. The length does
  // not change, and only the comparison of the contents can notice it.
  anders[static_cast<size_t>(sleutel->positie - 1 + 40)] = 'X';
  platform::bestandsmodus_instellen(f.pad, 0644);
  testsupport::schrijf_bestand(f.pad, anders);
  f.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
  f.bewerking.Mnu_streng_verwijder_Click();
  // Not one line is marked, not even those that still match their keys. The row and the registered
  // ID stay as well, so tree and file do not drift apart.
  EXPECT_EQ(lees_bestand(f.pad), anders);
  EXPECT_EQ(f.rij("2200231"), k);
  EXPECT_GE(Module1::registers().riool_ids.zoek("2200231"), 0);
  EXPECT_EQ(f.teksten().size(), 3u);  // the two questions and the refusal
}

TEST(VerwijderStreng, KilledInsideTheDeleteLeavesNoMarkOrAll) {
  Open f("224-4_DWA.rib");
  f.kies(f.rij("2200231"));
  const std::string alles = gemarkeerd(f.oud, "2200231");
  // The names are steps that the writing code reports to the hook. The process is killed at a
  // different one in each pass.
  for (const char* punt : {"opgeheven", "journaal", "half", "geschreven", "gesynchroniseerd", "klaar"}) {
    // Each pass starts from the original bytes; the mode is set first so that a read-only file
    // cannot block the rewrite.
    platform::bestandsmodus_instellen(f.pad, 0644);
    testsupport::schrijf_bestand(f.pad, f.oud);
    // The delete runs in a child process. The parent's tree, selection and registers stay
    // untouched, so they serve again for the next pass.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // A child that is not killed leaves through _exit, without running destructors that could
    // clean up the directory it shares with the parent. The parent then sees a normal exit and
    // reports the step as not reached.
    if (kind == 0) {
      Module1::schrijfstap_instellen([punt](std::string_view s) {
        if (s == punt) ::raise(SIGKILL);
      });
      f.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
      f.bewerking.Mnu_streng_verwijder_Click();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << punt << " not reached";
    // Recovery runs before the comparison. Afterwards the file must hold either no marks at all or
    // all of them, whichever step was interrupted.
    Module1::onderbroken_schrijven_afronden(f.pad);
    const std::string na = lees_bestand(f.pad);
    EXPECT_TRUE(na == f.oud || na == alles) << punt;
  }
}

TEST(VerwijderWaarneming, ACancelledEntryGoesWithoutAQuestion) {
  Open f("224-4_DWA.rib");
  platform::Knoop* k = f.rij("2200231");
  f.kies(k);
  const int aantal = k->Count();
  platform::Knoop* w = k->Item(1);
  // The key is read while the node still exists, because the command removes the row and the
  // position is needed afterwards.
  const auto sleutel = Module1::regel_sleutel_lezen(w->Cells(1000));
  std::vector<int> getekend;
  Module1::haken().kavorintje = [&](platform::Knoop* n) { getekend.push_back(n->ItemId()); };
  f.kies(w);
  // Only the text of the row is changed, not the line in the file. The delete is therefore
  // recognised as one of a cancelled entry by what the row shows.
  w->SetText("4.22  : B");
  f.bewerking.Mnu_waarneming_verwijderen_Click();
  std::string verwacht = f.oud;
  verwacht[static_cast<size_t>(sleutel->positie - 1)] = '$';
  EXPECT_EQ(lees_bestand(f.pad), verwacht);
  EXPECT_TRUE(f.teksten().empty());
  EXPECT_EQ(k->Count(), aantal - 1);
  // The deleted row was the selected one; the selection moves to its pipe, which is also the last
  // node passed to the hook.
  EXPECT_EQ(f.boom.Selected(), k->ItemId());
  EXPECT_EQ(getekend.back(), k->ItemId());

  // Any other observation is asked about, naming its pipe; No changes nothing.
  f.kies(k->Item(0));
  f.o.dialogs().antwoorden = {platform::vbNo};
  f.bewerking.Mnu_waarneming_verwijderen_Click();
  ASSERT_EQ(f.teksten().size(), 1u);
  EXPECT_TRUE(f.teksten()[0].starts_with("Wilt u de volgende waarneming verwijderen:\rID:2200231 "));
  EXPECT_EQ(lees_bestand(f.pad), verwacht);
}

TEST(Strengsjabloon, WideningAndNarrowing) {
  // A 2.0 pipe whose node references are P1, P1 and P2 left-aligned, with depths in 32 and 33.
  auto& s = Module1::state();
  auto& r = Module1::records();
  r.riool_waarden.fill("");
  r.riool_gelezen = {};
  r.riool_waarden[0] = "S1";
  // In 2.0 a node reference is 10 characters wide. The trailing blanks are deliberate: they show
  // whether widening keeps the alignment that was there.
  r.riool_waarden[1] = r.riool_waarden[3] = "P1        ";
  r.riool_waarden[5] = "P2        ";
  r.riool_waarden[9] = "Lindelaan";
  r.riool_waarden[32] = "  1.25";
  r.riool_waarden[33] = "  2.50";
  s.sufrib21 = false;
  std::string regel20 = Module1::rioolregel_bouwen();
  ASSERT_EQ(regel20.size(), 561u);
  const std::string breed = Inspectie::rioolregel_verbreden(regel20);
  ASSERT_EQ(breed.size(), 635u);
  // The marker and its separator take 6 characters, the ID 30 and the next separator 1, so the
  // first reference starts at 37. Widening puts 20 blanks in front of the 10 old characters and
  // does not realign them.
  EXPECT_EQ(breed.substr(37, 30), std::string(20, ' ') + "P1        ");
  // Splitting follows the version in force, so the flag is switched before a line of the other
  // layout is taken apart.
  s.sufrib21 = true;
  std::string kopie = breed;
  ASSERT_TRUE(Module1::rioolregel_splitsen(kopie));
  EXPECT_EQ(r.riool_waarden[5], std::string(20, ' ') + "P2        ");
  EXPECT_EQ(r.riool_waarden[9].substr(0, 9), "Lindelaan");
  // The depths move with the layout: fields 32 and 33 of 2.0 become 46 and 47 of 2.1, and the 2.1
  // field 32 stays blank.
  EXPECT_EQ(r.riool_waarden[46], "  1.25");
  EXPECT_EQ(r.riool_waarden[47], "  2.50");
  EXPECT_EQ(Module1::bijsnijden(r.riool_waarden[32]), "");

  // Back to 2.0: the 1.25 of field 46 in field 32, the references right-aligned in 10.
  const std::string smal = Inspectie::rioolregel_versmallen(breed);
  ASSERT_EQ(smal.size(), 561u);
  s.sufrib21 = false;
  kopie = smal;
  ASSERT_TRUE(Module1::rioolregel_splitsen(kopie));
  EXPECT_EQ(r.riool_waarden[32], "  1.25");
  EXPECT_EQ(r.riool_waarden[1], "        P1");
  EXPECT_EQ(r.riool_waarden[9].substr(0, 9), "Lindelaan");
}

TEST(Strengsjabloon, TemplateFileFaultsAddNothing) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  Module1::state().sufrib21 = true;
  const std::string pad = o.pad("KavorintTulpo.rib");
  const std::string riool21 = records::ingebouwde_default(true);
  std::string kop21 = "*ALGE|SUFRIB2.1";
  struct Geval {
    std::string inhoud;
    std::string melding;  // the start of the message; empty: the line is taken
  };
  // The pipe line may come first or directly after an *ALGE header. The header's version decides
  // which layout is expected, and without a header that is 2.0, so a 2.1 line standing alone is
  // refused.
  const Geval gevallen[] = {
      {"", "Geen rioo-regel als eerste of tweede regel in bestand gevonden"},
      {"*ALGB|NBN\r\n" + riool21 + "\r\n", "Geen rioo-regel als eerste of tweede regel in bestand gevonden"},
      {"*WAAR|1\r\n" + riool21 + "\r\n", "Geen rioo-regel als eerste of tweede regel in bestand gevonden"},
      {riool21 + "\r\n", pad + ": "},                                  // no header: a 2.0 line, and this one is not
      {kop21 + "|x\r\n" + riool21 + "\r\n", ""},
      {kop21 + "|x\r\n" + riool21.substr(0, 600) + "\r\n", pad + ": "},  // too short
      {"*ALGE|SUFRIB3.0|x\r\n" + riool21 + "\r\n", pad + ": "},
      // a first line longer than any line of an inspection file is not taken whole
      {std::string(Module1::kLangsteRegel + 1, 'x') + "\r\n" + riool21 + "\r\n", pad + Module1::schermmelding(Module1::kRegelMelding) + "1"},
  };
  for (const Geval& g : gevallen) {
    testsupport::schrijf_bestand(pad, g.inhoud);
    // Messages of the previous case are cleared, so the count below shows that a fault gives
    // exactly one message.
    o.dialogs().getoond.clear();
    const auto regel = Inspectie::sjabloon_lezen(pad, true);
    if (g.melding.empty()) {
      EXPECT_EQ(regel, riool21);
      EXPECT_TRUE(o.dialogs().getoond.empty());
    } else {
      EXPECT_FALSE(regel.has_value()) << g.inhoud.substr(0, 20);
      ASSERT_EQ(o.dialogs().teksten().size(), 1u);
      EXPECT_TRUE(o.dialogs().teksten()[0].starts_with(g.melding)) << o.dialogs().teksten()[0];
    }
  }
  // A "|" out of place in a line of the right length.
  std::string verschoven = riool21;
  // Positions 35 and 36 are the last character of the ID and the separator behind it. Swapping
  // them keeps the length right, so the refusal has to come from checking where the separators
  // stand.
  std::swap(verschoven[36], verschoven[35]);
  testsupport::schrijf_bestand(pad, kop21 + "|x\r\n" + verschoven + "\r\n");
  EXPECT_FALSE(Inspectie::sjabloon_lezen(pad, true).has_value());
  std::filesystem::remove(pad);
  o.dialogs().getoond.clear();
  EXPECT_FALSE(Inspectie::sjabloon_lezen(pad, true).has_value());
  EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{pad + " niet gevonden."});
}

TEST(Strengsjabloon, TheTemplatePipeIsAddedWithItsOwnId) {
  Open f("224-4_DWA.rib");
  std::string map;
  Module1::tijdelijke_map_bepalen(map);
  std::string sjabloon = records::ingebouwde_default(true);
  sjabloon.replace(6, 30, records::rechts_uitgelijnd("T7", 30));
  // The header is needed here: without it the 2.1 template line would be read as a 2.0 line and
  // refused.
  testsupport::schrijf_bestand(map + Inspectie::kSjabloonBestand, "*ALGE|SUFRIB2.1|x\r\n" + sjabloon + "\r\n");
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_streng_tulpo_Click();
  EXPECT_EQ(boom_veld(f.toegevoegd(635), 0), "T7");
  EXPECT_EQ(f.wortel()->Item(f.wortel()->Count() - 1)->Text, "van - naar...T7");
}

}  // namespace

namespace {

TEST(NieuweStreng, AFileThatCannotBeWrittenGetsNoRowAndKeepsTheTemplate) {
  Open f("224-4_DWA.rib");
  testsupport::programmameldingen_laden();
  // Makes every path count as compressed, so that the write is refused. The setting is global and
  // is taken back right after the command, before any check can fail.
  platform::gecomprimeerd_instellen([](const std::string&) { return true; });
  const std::string sjabloon = records::ingebouwde_default(true);
  f.bewerking.streng_sjabloon = sjabloon;
  const int rijen = f.wortel()->Count();
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  platform::gecomprimeerd_instellen(nullptr);
  EXPECT_EQ(f.teksten(), std::vector<std::string>{"Niet toegestaan op gecomprimeerde bestanden"});
  EXPECT_EQ(lees_bestand(f.pad), f.oud);
  EXPECT_EQ(f.wortel()->Count(), rijen);
  EXPECT_LT(Module1::registers().riool_ids.zoek("1"), 0);
  // A refused write leaves the template pending, so a later attempt can still use it.
  EXPECT_EQ(f.bewerking.streng_sjabloon, sjabloon);
  EXPECT_TRUE(f.bewerkt.empty());
}

TEST(Boombewerking, TheViewInForceIsAppliedAgainAfterANewAndADeletedPipe) {
  Open f("224-4_DWA.rib");
  // Collects the row numbers anew at each call, so it follows rows that were added, removed or
  // hidden in the meantime.
  auto zichtbaar = [&f] {
    std::vector<int> v;
    for (int i = 0; i < f.wortel()->Count(); ++i)
      if (!f.wortel()->Item(i)->Hidden()) v.push_back(i);
    return v;
  };
  // After a street search only the new pipe shows.
  Inspectie::zoek_straat(f.boom, f.bewerking.weergave, "transistor");
  // More than one row has to be visible at this point, otherwise the single row checked next would
  // prove nothing.
  EXPECT_GT(zichtbaar().size(), 1u);
  f.kies(f.wortel());
  f.bewerking.mnu_rapportnaam_nieuwe_streng_Click();
  const int laatste = f.wortel()->Count() - 1;
  EXPECT_EQ(zichtbaar(), std::vector<int>{laatste});
  // Deleting it while only the last pipe shows: the row that is last now shows.
  f.kies(f.wortel()->Item(laatste));
  f.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
  f.bewerking.Mnu_streng_verwijder_Click();
  // One row is gone, so the last index is now laatste - 1. The view is worked out again rather
  // than left with no visible row.
  EXPECT_EQ(zichtbaar(), std::vector<int>{laatste - 1});
}

}  // namespace
