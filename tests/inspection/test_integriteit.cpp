/*
 * Checks the counting of irregularities in an inspection file and the way they are reported. Small
 * files are put together line by line, integriteit_tellen counts what is wrong in them,
 * integriteit_meldingen turns the counts into texts in a fixed order, and controle_snel does both
 * for the file named in the state and shows the texts as boxes. The last test swaps the scripted
 * dialogs for real Qt ones to see how the boxes appear.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/meldingen_scherm.h"
#include "core/module1.h"
#include "inspection/integriteit.h"
#include "kleine_bestanden.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

using namespace kleine_bestanden;
using Inspectie::integriteit_meldingen;
using Inspectie::integriteit_tellen;

namespace {

TEST(Integriteit, CleanFileSaysNothing) {
  testsupport::Omgeving o;
  const std::string b = bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1.00", "BAB"), put("P1"), waar("P1", "0.5", "DAB"));
  const auto t = integriteit_tellen(b, true);
  EXPECT_TRUE(integriteit_meldingen(t).empty());
  EXPECT_EQ(t.strengen, 1);
  EXPECT_EQ(t.putten, 1);
  EXPECT_EQ(t.waarnemingen, 2);
}

TEST(Integriteit, EachFindingWithItsMessageInOrder) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  auto& m = Module1::schermtabel();
  // Set after the program texts are loaded, as loading could overwrite them. The expected messages
  // below begin with these texts.
  m[134] = "Foute lengte RIOO";
  m[135] = "Foute lengte PUT";
  m[136] = "Foute lengte WAAR";
  m[137] = "Dubbele RIOO";
  m[151] = "Dubbele PUT";
  const std::string kop = kop21();
  const std::string r1 = streng("R1", "P1", "P2");
  // a 2.0 pipe line in a 2.1 file: 561 characters
  const std::string kort = r1.substr(0, 561);
  // One line can count twice: kort is too short and also repeats R1, and the cut manhole line
  // likewise repeats P1. The loose observations are those of R9 and R2; the two of R77 are marked
  // with $ and % and do not count. The lines cut to 300 and 120 characters are the two wrong
  // observation lengths.
  const std::string b = bestand(kop, waar("R9", "0", "BAB"),  // observation before any pipe, of no pipe
                                r1, kort, put("P1"), put("P1").substr(0, 400), "", "    ", waar("R1", "1", "BAB").substr(0, 300),
                                met('$', streng("R2", "P1", "P2")), waar("R2", "1", "BAC"),  // its pipe was deleted
                                met('$', waar("R77", "1", "BAC")), met('%', waar("R77", "1", "BAC")),
                                waar("R1", "2", "BAB").substr(0, 120));
  const auto t = integriteit_tellen(b, true);
  EXPECT_EQ(t.foute_strenglengtes, 1);
  EXPECT_EQ(t.foute_putlengtes, 1);
  EXPECT_EQ(t.foute_waarnemingslengtes, 2);
  EXPECT_EQ(t.dubbele_strengen, 1);
  EXPECT_EQ(t.dubbele_putten, 1);
  EXPECT_EQ(t.lege_regels, 2);
  EXPECT_EQ(t.losse_waarnemingen, 2);
  EXPECT_EQ(integriteit_meldingen(t),
            (std::vector<std::string>{"Foute lengte RIOO  1 x", "Foute lengte PUT  1 x", "Foute lengte WAAR  2 x",
                                      "Dubbele RIOO  1 x", "Dubbele PUT  1 x", "Vreemde lege regels in bestand",
                                      "Aantal *WAAR-regels zonder *RIOO of *PUT:   2 x",
                                      "Gebruik: <Converteren><Statistiek bestand>"}));
}

// Read at ten characters, both would be "PUT-000000" and give one duplicate.
TEST(Integriteit, ManholeIdsAreReadAtTheWidthOfTheirVersion) {
  testsupport::Omgeving o;
  // Two 2.1 manholes equal in their first ten characters: different IDs, and the observation of
  // the second one belongs to it.
  const std::string b = bestand(kop21(), put("PUT-0000001-A"), put("PUT-0000001-B"), waar("PUT-0000001-B", "0", "DAB"));
  const auto t = integriteit_tellen(b, true);
  EXPECT_EQ(t.dubbele_putten, 0);
  EXPECT_EQ(t.losse_waarnemingen, 0);
}

// The switch works the other way round: 1 keeps the boxes away and 0 shows them. The result tells
// whether the file could be checked, not whether it was in order: findings still give true, a file
// that does not exist gives false.
TEST(Integriteit, QuickCheckShowsBoxesOnlyWhenSwitchedOn) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  const std::string pad = o.pad("a.RIB");
  testsupport::schrijf_bestand(pad, bestand(kop21(), "", streng("R1", "P1", "P2")));
  Module1::state().huidig_inspectiebestand = pad;
  Module1::state().sufrib21 = true;
  Module1::state().integriteit = 1;
  EXPECT_TRUE(Inspectie::controle_snel());
  EXPECT_TRUE(o.dialogs().getoond.empty());
  Module1::state().integriteit = 0;
  EXPECT_TRUE(Inspectie::controle_snel());
  ASSERT_EQ(o.dialogs().getoond.size(), 2u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Vreemde lege regels in bestand");
  EXPECT_EQ(o.dialogs().getoond[1].tekst, "Gebruik: <Converteren><Statistiek bestand>");
  Module1::state().huidig_inspectiebestand = o.pad("weg.RIB");
  EXPECT_FALSE(Inspectie::controle_snel());
}

// The findings of an opening come one box after another in their order, each answered before the
// next: in one box whose text changes, not a box made anew for each.
TEST(Integriteit, TheFindingsComeOneAfterAnotherInOneBox) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  const std::string pad = o.pad("a.RIB");
  const std::string r1 = streng("R1", "P1", "P2");
  testsupport::schrijf_bestand(pad, bestand(kop21(), "", r1, r1.substr(0, 561), put("P1"), put("P1"), waar("R9", "0", "BAB")));
  Module1::state().huidig_inspectiebestand = pad;
  Module1::state().sufrib21 = true;
  Module1::state().integriteit = 0;
  // The expected texts come from the same counting, so this test is about how they are shown and
  // not about their wording. At least four are wanted, or one box would prove little.
  const auto verwacht = integriteit_meldingen(Inspectie::integriteit_tellen(testsupport::lees_bestand(pad), true));
  ASSERT_GE(verwacht.size(), 4u);

  // Watches the message boxes of the whole application. A box shown again gives a new Show but no
  // new Polish, so teksten grows with each finding while dozen stays at 1.
  struct Kijker : QObject {
    std::vector<std::string> teksten;
    int dozen = 0;  // the boxes made (each is polished once, as it is first shown)
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Polish && qobject_cast<QMessageBox*>(o)) ++dozen;
      // The click is queued, so it comes after the Show event has been handled and the box is
      // waiting for its answer. The QPointer turns null if the box has gone by then.
      if (auto* doos = qobject_cast<QMessageBox*>(o); doos && e->type() == QEvent::Show) {
        teksten.push_back(platform::unicode_naar_cp1252(doos->text()));
        // answered as the crew answers it, once it stands
        QMetaObject::invokeMethod(
            doos, [d = QPointer<QMessageBox>(doos)] {
              if (d && d->isVisible()) d->button(QMessageBox::Ok)->click();
            },
            Qt::QueuedConnection);
      }
      // False lets the event go on to its receiver; true would swallow it.
      return false;
    }
  } kijker;
  qApp->installEventFilter(&kijker);
  // The scripted dialogs are kept and put back afterwards, because the environment o still uses
  // them. The filter is taken off before kijker goes out of scope.
  auto vorige = platform::dialogs_instellen(std::make_unique<platform::QtDialogs>());
  EXPECT_TRUE(Inspectie::controle_snel());
  platform::dialogs_instellen(std::move(vorige));
  qApp->removeEventFilter(&kijker);
  EXPECT_EQ(kijker.teksten, verwacht);
  EXPECT_EQ(kijker.dozen, 1);
}

}  // namespace
