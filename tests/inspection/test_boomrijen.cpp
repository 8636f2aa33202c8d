/*
 * Drives the selection handling of a tree of pipes and observations against small RIB files
 * written for each test. BoomrijOpen writes a file, opens it into the tree and routes the tree's
 * selection callback to the row handler, so SetSelected sets off loading, guarding or film
 * positioning. The results are read back from the tree, from the shared Module1 state and records,
 * and from the file on disk. The program function is put in that shared state before the file is
 * opened, because inspecting and viewing give different rows.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "core/haken.h"
#include "inspection/knoop_selecteren.h"
#include "kleine_bestanden.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"

using namespace kleine_bestanden;

namespace {

// An opened file with its tree and rows, as the window holds them.
struct BoomrijOpen {
  // The order of the members matters: rijen is built on boom, so boom has to exist first and is
  // destroyed after it.
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  std::string pad;

  // The function and version flags are set before the file is opened, so that opening and later
  // selections run under the same mode. The callback captures this, so an instance must stay where
  // it was built.
  explicit BoomrijOpen(const std::string& inhoud, const std::string& functie = "inspecteren") {
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    pad = o.pad("map/a.RIB");
    testsupport::schrijf_bestand(pad, inhoud);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "a.RIB", {"a.RIB"}}).geopend);
  }
  // Pipes are children of the file row, the only top row used here; an index counts pipes in file
  // order, so rij(0) is the first pipe.
  platform::Knoop* rij(int i) { return boom.Top(0)->Item(i); }
  std::vector<std::string> kapties(platform::Knoop* k) {
    std::vector<std::string> v;
    for (int i = 0; i < k->Count(); ++i) v.push_back(k->Item(i)->Text);
    return v;
  }
};

// Of the six R1 observations and others in the file only two may appear: the one ahead of the
// pipe's line, the one marked '$' and the one that refers to R2 drop out. The R1 line that stands
// after R2's pipe is still found, because rows are matched by reference and not by neighbourhood.
TEST(Boomrijen, APipeLoadsItsObservationsByReferenceFromItsOwnLineOn) {
  BoomrijOpen f(bestand(kop21(), waar("R1", "9", "BAA"),  // before its pipe: not shown
                 streng("R1", "P1", "P2"), waar("R1", "1.5", "BAB", "A"), streng("R2", "P2", "P3"), waar("R2", "2", "BAC"),
                 met('$', waar("R1", "3", "BAC")), waar("R1", "4", "BDA")));
  f.boom.SetSelected(f.rij(0)->ItemId());
  // The distance is padded to six characters before the colon, so "1.5" gets three blanks and "4"
  // gets five.
  EXPECT_EQ(f.kapties(f.rij(0)), (std::vector<std::string>{"1.5   : BABA", "4     : BDA"}));
  EXPECT_EQ(f.rijen.vorige_knoop_id, f.rij(0)->ItemId());
  EXPECT_EQ(Module1::records().riool_waarden[0].substr(0, 2), "R1");
  EXPECT_EQ(Module1::state().laatste_de_gegevens, f.rij(0)->Cells(1000));
  // each row keyed to its own line
  const std::string inhoud = testsupport::lees_bestand(f.pad);
  // The position in the key counts bytes from 1, hence the minus one for substr. A line has 399
  // characters without its line end, and the key's rest must equal those bytes of the file.
  const auto sl = Module1::regel_sleutel_lezen(f.rij(0)->Item(1)->Cells(1000));
  EXPECT_EQ(inhoud.substr(static_cast<size_t>(sl->positie - 1), 399), sl->rest);
  // selected again: read once
  f.boom.SetSelected(f.rij(1)->ItemId());
  // Going back to R1 must reuse the rows already loaded; a second read would append them again and
  // give 4 instead of 2.
  f.boom.SetSelected(f.rij(0)->ItemId());
  EXPECT_EQ(f.rij(0)->Count(), 2);
}

// R2's observation is selected while R1 is the current pipe. The pipe data must switch to R2
// before the observation is handled, or the observation would be shown with R1's data, while the
// selection itself stays on the observation.
TEST(Boomrijen, AnObservationOfAnotherPipeLoadsThatPipeFirst) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB"), streng("R2", "P2", "P3"), waar("R2", "2", "BAC", "", "", "2")));
  f.boom.SetSelected(f.rij(0)->ItemId());
  f.boom.SetSelected(f.rij(1)->ItemId());
  f.boom.SetSelected(f.rij(0)->ItemId());
  platform::Knoop* w = f.rij(1)->Item(0);
  f.boom.SetSelected(w->ItemId());
  EXPECT_EQ(Module1::state().laatste_de_gegevens, f.rij(1)->Cells(1000));
  EXPECT_EQ(f.boom.Selected(), w->ItemId());
  EXPECT_EQ(f.rijen.vorige_knoop_id, w->ItemId());
  EXPECT_EQ(Module1::records().waar_referentie.getrimd(), "R2");
  EXPECT_EQ(Module1::records().waar_putonderdeel.str(), "2");
}

TEST(Boomrijen, GuardsWhileRecordingOrEntering) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB"), streng("R2", "P2", "P3")));
  Module1::meldingentabel()[51] = "Opname loopt";
  bool opname = false;
  // The handler asks through this callback at the time of a selection, so changing the local flag
  // switches recording on and off without rebuilding anything.
  f.rijen.venster.opname_loopt = [&] { return opname; };
  f.boom.SetSelected(f.rij(0)->ItemId());
  opname = true;
  f.boom.SetSelected(f.rij(1)->ItemId());
  // The refused selection is put back to R1 and the last pipe data stays R1's, so the tree and the
  // shared state keep agreeing.
  EXPECT_EQ(f.boom.Selected(), f.rij(0)->ItemId());
  EXPECT_EQ(Module1::state().laatste_de_gegevens, f.rij(0)->Cells(1000));
  ASSERT_EQ(f.o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(f.o.dialogs().getoond[0].tekst, "Opname loopt");
  // its own observation may be selected while recording
  f.boom.SetSelected(f.rij(0)->Item(0)->ItemId());
  EXPECT_EQ(f.boom.Selected(), f.rij(0)->Item(0)->ItemId());
  opname = false;
  // while an observation is entered the selection stays on its row, with a beep
  auto& s = Module1::state();
  s.waarneming_invoer_bezig = true;
  // The row being entered is taken from the shared state and not from the tree, so the test sets
  // it by hand along with the busy flag.
  s.geselecteerde_rij = f.rij(0)->Item(0)->ItemId();
  f.boom.SetSelected(f.rij(1)->ItemId());
  EXPECT_EQ(f.boom.Selected(), s.geselecteerde_rij);
  EXPECT_EQ(f.o.dialogs().piepjes, 1);
  // The flag must be down again once the selection has been put back, since the handler is used
  // again for the next click.
  EXPECT_FALSE(f.rijen.selectie_negeren);
}

TEST(Boomrijen, RepairedLinesAreListedOnceDeclined) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), met('%', waar("R1", "1", "BAB")), streng("R2", "P2", "P3"),
                 met('%', waar("R2", "2", "BAC"))));
  // The texts are loaded before the first selection because the message is compared in full,
  // including its closing line about Yes and No.
  testsupport::programmameldingen_laden();
  // The queued No answers the message for R1. R2 has a repaired line too, yet its selection must
  // leave the message count at 1.
  f.o.dialogs().antwoorden.push_back(platform::vbNo);
  f.boom.SetSelected(f.rij(0)->ItemId());
  ASSERT_EQ(f.o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(f.o.dialogs().getoond[0].tekst,
            "Reparaties in object met ID: R1 (P1->P2)\r\n1     : BAB\r\nJa=Elke keer tonen; Nee=Niet meer tonen");
  EXPECT_EQ(f.rij(0)->Count(), 1);
  f.boom.SetSelected(f.rij(1)->ItemId());
  EXPECT_EQ(f.o.dialogs().getoond.size(), 1u);
}

// A closing row stands half a metre after its opening row and is sorted in by distance: 1.2 gives
// 1.7 ahead of the row at 2, and 3 gives 3.5. The row at 2 gets none.
TEST(Boomrijen, TheViewerAddsClosingRowsOfContinuousDefects) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1.2", "BAB", "A", "A"), waar("R1", "2", "BAB", "A", "B"),
                 waar("R1", "3", "BAF", "B", "C")),
         "kavorint");
  const std::string voor = testsupport::lees_bestand(f.pad);
  f.boom.SetSelected(f.rij(0)->ItemId());
  EXPECT_EQ(f.kapties(f.rij(0)),
            (std::vector<std::string>{"1.2   : BABAA", "1.7   : BABAA", "2     : BABAB", "3     : BAFBC", "3.5   : BAFBC"}));
  const std::string sluit = std::string(Module1::regel_uit_tekst(f.rij(0)->Item(1)->Cells(1000)));
  const std::string open = std::string(Module1::regel_uit_tekst(f.rij(0)->Item(0)->Cells(1000)));
  // Characters 6 to 11 of the line hold the distance, right-aligned; from 12 on the closing line
  // copies its opening line.
  EXPECT_EQ(sluit.substr(6, 6), "   1.7");
  EXPECT_EQ(sluit.substr(12), open.substr(12));
  // The leading 265 characters of the cell are equal although the distances differ, so the added
  // row carries the same leading key part as its opening row. The next check shows that the added
  // rows exist in the tree alone and not in the file.
  EXPECT_EQ(f.rij(0)->Item(1)->Cells(1000).substr(0, 265), f.rij(0)->Item(0)->Cells(1000).substr(0, 265));
  EXPECT_EQ(testsupport::lees_bestand(f.pad), voor);
  // the file row is only remembered
  f.boom.SetSelected(f.boom.Top(0)->ItemId());
  EXPECT_EQ(f.rijen.vorige_knoop_id, f.boom.Top(0)->ItemId());
}

TEST(Boomrijen, AppendedLinesGetTheirPositionRowAndSelection) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB")));
  auto& s = Module1::state();
  s.inspecteren_actief = true;
  f.boom.SetSelected(f.rij(0)->ItemId());
  // The size before writing fixes the expected positions: the first new line starts at size + 1,
  // as positions count from 1.
  const size_t lengte = testsupport::lees_bestand(f.pad).size();
  std::string eerste = waar("R1", "5", "BBA", "", "", "2"), tweede = waar("R1", "6", "BAC", "", "", " ");
  (void)Module1::waarregel_ontleden(eerste);
  int id1 = 0, id2 = 0;
  ASSERT_TRUE(f.rijen.regel_in_boom_invoegen(f.rij(0), eerste, id1).gelukt());
  platform::Knoop* nieuw = f.boom.ExtractNode(id1);
  EXPECT_EQ(nieuw->Text, "5     : BBA");
  EXPECT_EQ(nieuw->ImageIndex, 1);
  EXPECT_EQ(Module1::regel_sleutel_lezen(nieuw->Cells(1000))->positie, static_cast<int64_t>(lengte) + 1);
  EXPECT_EQ(f.boom.Selected(), id1);
  EXPECT_EQ(f.rijen.vorige_knoop_id, id1);
  EXPECT_TRUE(f.rijen.waarneming_naar_scherm);
  (void)Module1::waarregel_ontleden(tweede);
  ASSERT_TRUE(f.rijen.regel_in_boom_invoegen(f.rij(0), tweede, id2).gelukt());
  // The second line starts 401 bytes after the first: 399 characters and the two of the line end.
  EXPECT_EQ(Module1::regel_sleutel_lezen(f.boom.ExtractNode(id2)->Cells(1000))->positie, static_cast<int64_t>(lengte) + 1 + 401);
  EXPECT_EQ(f.boom.ExtractNode(id2)->ImageIndex, -1);
  EXPECT_EQ(f.rij(0)->Item(f.rij(0)->Count() - 1)->ItemId(), id2);
  EXPECT_EQ(testsupport::lees_bestand(f.pad).substr(lengte), eerste + "\r\n" + tweede + "\r\n");
  // the open file keeps its read-only mark after the writes
  EXPECT_TRUE(platform::alleen_lezen(f.pad));
}

TEST(Boomrijen, AViewerClickOnAnObservationWithAFilmSetsTheFilmAtItsTime) {
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = "3";
  w.waar_referentie = "R1";
  w.waar_hoofdcode = "BAB";
  w.waar_digitale_video = "film01.mpg";
  w.waar_videotijd = " 1:02:05 ";
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), Module1::waarregel_samenstellen(w)), "kavorint");
  std::vector<std::string> posities;
  auto& b = Module1::haken();
  // The hook is shared by the whole program and the replacement refers to the local vector, so the
  // old hook is put back before the vector goes out of scope.
  const auto vorige = b.zet_film_positie;
  b.zet_film_positie = [&](const std::string& seconden, const std::string& afstand) { posities.push_back(seconden + "@" + Module1::bijsnijden(afstand)); };
  f.boom.SetSelected(f.rij(0)->ItemId());
  f.boom.SetSelected(f.rij(0)->Item(0)->ItemId());
  b.zet_film_positie = vorige;
  // The time is trimmed and turned into seconds: 1 × 3600 + 2 × 60 + 5 = 3725. One entry after two
  // selections shows that selecting the pipe itself does not move the film.
  EXPECT_EQ(posities, std::vector<std::string>{"3725@3"});
}

TEST(Boomrijen, LargestDistancesFromEitherEnd) {
  BoomrijOpen f(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "12.5", "BAB", "", "", "1"), waar("R1", "30", "BAB", "", "", "2"),
                 waar("R1", "20", "BAC", "", "", " "), waar("R1", "8", "AEC")));
  // Starting at -1 shows that zero is really written for a pipe whose observations have not been
  // loaded yet.
  float b = -1, e = -1;
  f.rijen.laatste_waarneming_bepalen(f.rij(0), b, e);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e, 0);
  f.boom.SetSelected(f.rij(0)->ItemId());
  f.rijen.laatste_waarneming_bepalen(f.rij(0), b, e);
  // A blank in the last field counts from the start like "1", so 20 beats 12.5 there; "2" counts
  // from the other end, where 30 is the only one.
  EXPECT_FLOAT_EQ(b, 20);
  EXPECT_FLOAT_EQ(e, 30);
}

}  // namespace
