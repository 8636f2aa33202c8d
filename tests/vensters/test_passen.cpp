// Every window of the program opened on a 1024 x 768 screen in Dutch and in French, as a user in
// the office meets it: the window lies within the screen and shows each of its controls whole,
// none under another and no caption cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "common/vensterpassing.h"
#include "core/forms/mdiform1.h"
#include "core/forms/frm_bestek.h"
#include "core/forms/frm_soort_put.h"
#include "core/module1.h"
#include "exchange/forms/sufxml.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/forms/frm_waarneming_repareer.h"
#include "inspection/waarnemingvenster.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "observation/forms/wielen_kavu.h"
#include "platform/forms/schermpassing.h"
#include "platform/printers.h"
#include "records/forms/frm_put_data.h"
#include "records/forms/frm_rapport_data.h"
#include "records/forms/frm_riool_data.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_maatregel_bepalen.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_schade_actie.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/forms/frmrs_comm.h"
#include "scanner/forms/frm_rpp_view.h"
#include "scanner/forms/rpp_vensters.h"
#include "search/forms/frm_indexeren.h"
#include "search/forms/frm_zoeken.h"
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/frm_helling.h"
#include "slope/forms/frm_helling_instant.h"
#include "slope/forms/hel_form3.h"

namespace {

using Opener = std::function<QWidget*(venstertest::Venster&)>;

struct Geval {
  const char* naam;
  Opener openen;
};

// A window the test owns; the opener hands it back shown.
template <class W, class... A>
QWidget* eigen(std::vector<std::unique_ptr<QWidget>>& bezit, A&&... a) {
  auto* w = new W(std::forward<A>(a)...);
  bezit.emplace_back(w);
  return w;
}

std::string taalnaam(int taal) { return taal == 1 ? "Dutch" : "French"; }

// The scanner's strips of pipe 2200242 beside the open file, more than the band holds, and the
// viewer opened for the pipe as the tree opens it.
Scanner::Frm_RPP_view* strookviewer(venstertest::Venster& v) {
  QApplication::processEvents();  // the inspection window has loaded before its tree is used
  const std::string map = v.map + "/224-4_DWA/2200242";
  std::filesystem::create_directories(map);
  for (int k = 0; k < 12; ++k) {
    QImage beeld(40, 20, QImage::Format_RGB32);
    beeld.fill(Qt::gray);
    beeld.save(QString::fromStdString(map + "/corr_bwwarp0" + (k < 10 ? "0" : "") + std::to_string(k) + ".bmp"), "BMP");
  }
  testsupport::schrijf_bestand(map + "/cdat.txt", "0.250\r\n0.50000 0.10000\r\n1.00000 2.00000\r\n");
  Scanner::rpp_viewer_koppelen(v.frm);
  Module1::state().rpp_online_view = 1;
  v.frm.TreeView1_NodeClick(v.rij("*RIOO|2200242"));
  return Scanner::rpp_viewer();
}

}  // namespace

class Passen : public ::testing::TestWithParam<int> {};

TEST_P(Passen, EveryWindowFitsTheScreenAndShowsItsControlsWhole) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  // as the program's start does: every window kept within its screen
  platform::vensters_binnen_scherm_houden();
  std::vector<std::unique_ptr<QWidget>> bezit;
  const std::vector<Geval> gevallen = {
      {"MDIForm1",
       [&](venstertest::Venster& v) -> QWidget* {
         v.o.env["XDG_DATA_HOME"] = v.o.pad("data");
         platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
         auto* w = new MDIForm1([] { return new Frm_inspectie; });
         bezit.emplace_back(w);
         return w->laden("") ? w : nullptr;
       }},
      {"frm_riool_data",
       [&](venstertest::Venster& v) {
         return eigen<frm_riool_data>(bezit, v.boom(), v.rij("*RIOO|2200231")->ItemId());
       }},
      {"frm_put_data",
       [&](venstertest::Venster& v) {
         platform::Knoop* put = v.rij("*PUT");
         return put ? eigen<frm_put_data>(bezit, v.boom(), put->ItemId()) : nullptr;
       }},
      {"Frm_rapport_data", [&](venstertest::Venster&) { return eigen<Frm_rapport_data>(bezit); }},
      {"frm_waar_data", [&](venstertest::Venster& v) -> QWidget* { return venstertest::nieuwe_waarneming(v); }},
      {"frm_bestek", [&](venstertest::Venster&) { return eigen<frm_bestek>(bezit); }},
      {"frm_soort_put", [&](venstertest::Venster&) { return eigen<frm_soort_put>(bezit); }},
      {"Frm_DE_algemeen",
       [&](venstertest::Venster&) {
         auto* w = new Frm_DE_algemeen;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"Frm_restlevensduur", [&](venstertest::Venster&) { return eigen<Frm_restlevensduur>(bezit); }},
      {"wielen_Kavu",
       [&](venstertest::Venster&) {
         auto* w = new wielen_Kavu;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_fotoblad",
       [&](venstertest::Venster&) {
         auto* w = new frm_fotoblad;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_rapportblad", [&](venstertest::Venster&) { return eigen<frm_rapportblad>(bezit); }},
      {"frm_schade_actie",
       [&](venstertest::Venster&) {
         auto* w = new frm_schade_actie;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_tekst",
       [&](venstertest::Venster& v) {
         auto* w = new frm_tekst(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_tekst_put",
       [&](venstertest::Venster& v) {
         auto* w = new frm_tekst_put(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frmRS_COMM", [&](venstertest::Venster&) { return eigen<frmRS_COMM>(bezit); }},
      {"frm_RPP_venster", [&](venstertest::Venster&) { return eigen<Scanner::frm_RPP_venster>(bezit); }},
      {"Frm_indexeren", [&](venstertest::Venster& v) { return eigen<Frm_indexeren>(bezit, &v.frm); }},
      {"frm_zoeken", [&](venstertest::Venster& v) { return eigen<frm_zoeken>(bezit, &v.frm); }},
      {"Form20_dumonw",
       [&](venstertest::Venster&) {
         auto* w = new Form20_dumonw;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_helling", [&](venstertest::Venster& v) { return eigen<frm_helling>(bezit, v.frm); }},
      {"frm_helling_instant",
       [&](venstertest::Venster& v) {
         auto* w = new frm_helling_instant(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"Hel_Form3", [&](venstertest::Venster&) { return eigen<Hel_Form3>(bezit); }},
      {"SUFXML", [&](venstertest::Venster&) { return eigen<SUFXML>(bezit); }},
      {"Frm_waarneming_repareer",
       [&](venstertest::Venster& v) { return eigen<Frm_waarneming_repareer>(bezit, v.boom(), Inspectie::Reparatievenster{}); }},
      {"frm_maatregel_bepalen", [&](venstertest::Venster&) { return eigen<frm_maatregel_bepalen>(bezit); }},
      {"frm_overzichten", [&](venstertest::Venster& v) { return eigen<frm_overzichten>(bezit, &v.frm); }},
      {"Frm_RPP_view", strookviewer},
      {"Frm_RPP_meten",
       [&](venstertest::Venster& v) -> QWidget* {
         Scanner::Frm_RPP_view* r = strookviewer(v);
         // a measuring pair in the band fills the read-out
         r->mnu_meten_x_Click(1);
         const double s = r->schaal();
         r->Picture1_MouseUp(1, 0.1 * s, 0.1 * s);
         r->Picture1_MouseUp(1, 123.45 * s, 0.4 * s);
         return r->meten;
       }},
  };
  const int taal = GetParam();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " in " + taalnaam(taal));
    venstertest::Venster v;
    Module1::state().taal = taal;
    Module1::state().taal_inspectie = taal;
    Module1::meldingen_laden();
    v.frm.show();
    QWidget* w = g.openen(v);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    for (const std::string& fout : testsupport::passing_controleren(w)) ADD_FAILURE() << fout;
    w->hide();
    QApplication::processEvents();
    bezit.clear();
    platform::printers_instellen(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Talen, Passen, ::testing::Values(1, 2), [](const auto& i) { return taalnaam(i.param); });
