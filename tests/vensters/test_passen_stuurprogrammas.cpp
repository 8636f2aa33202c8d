// The windows of the capture cards' and data units' components, opened on a 1024 x 768 screen
// in Dutch and in French as a crew meets them in the field: each within the screen and showing
// its controls whole. The components load at run time; their windows are built here from the
// same form libraries they are linked with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "common/vensterpassing.h"
#include "vensters/componentvensters.h"
#include "core/module1.h"
#include "drivers/capture/DLL_Quarnet_EN/RteAx.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/cls_Quarnet.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/LiveWireShell.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/forms/vensters.h"
#include "drivers/capture/FennoluxVideo/forms/vensters.h"
#include "drivers/capture/FennoluxVideo/instellingen.h"
#include "drivers/capture/dazzle/dazzle.h"
#include "drivers/capture/Mirocap/forms/vensters.h"
#include "drivers/dataunit/Kavu/forms/frm_kavu.h"
#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"
#include "drivers/dataunit/Vokarel/forms/frm_vokarel.h"
#include "drivers/dataunit/Vokarel_ZOR10/forms/frm_vokarelZOR10.h"
#include "drivers/dataunit/Vyn1214/forms/frm_Vyn.h"
#include "drivers/dataunit/Zandrift/forms/frm_Zandrift.h"
#include "drivers/dataunit/dumo_nieuw/forms/frm_dumo_nieuw.h"
#include "drivers/dataunit/dumo_nieuwer/forms/frm_dumo_nieuwer.h"
#include "drivers/dataunit/kader/forms/testvenster.h"
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"
#include "platform/componenten.h"
#include "core/apparaten.h"
#include "platform/dialogs.h"
#include "platform/forms/schermpassing.h"
#include "platform/media/media.h"
#include "platform/settings.h"
#include "platform/tcp_socket.h"
#include "tools/kb_naar_acad/forms/frm_main.h"
#include "tools/slope_import/forms/frm_main.h"

namespace {

using Stuurgeval = venstertest::Componentvenster;

// Returns a factory, not a window: W is constructed only when the returned function is called, so
// the language set just before that call is in force in its constructor. The arguments are copied
// into the closure and reach W as const values, because the lambda is not mutable. Each call makes
// a new window that the caller owns.
template <class W, class... A>
std::function<QWidget*()> maak(A... a) {
  return [=] { return static_cast<QWidget*>(new W(a...)); };
}

// Any number but 1 reads as French. A third language needs its own name here, because these names
// are also the test suffixes and GoogleTest requires those to be unique.
std::string taalnaam_stuur(int taal) { return taal == 1 ? "Dutch" : "French"; }

}  // namespace

// The parameter is the language number that goes into Module1's state: 1 or 2.
class PassenStuurprogrammas : public ::testing::TestWithParam<int> {};

TEST_P(PassenStuurprogrammas, EveryComponentWindowFitsTheScreenAndShowsItsControlsWhole) {
  // An assertion rather than an expectation: on a screen of another size the measurements below
  // would say nothing about 1024 x 768, so the test ends here.
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  platform::vensters_binnen_scherm_houden();
  const std::vector<Stuurgeval> gevallen = venstertest::componentvensters();
  const int taal = GetParam();
  // Both fields are set before the loop, since the windows are built inside it. They are not put
  // back afterwards, so later tests in the same process find the last language used.
  Module1::state().taal = taal;
  Module1::state().taal_inspectie = taal;
  for (const Stuurgeval& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " in " + taalnaam_stuur(taal));
    // Owns the window for one pass of the loop, so it is deleted before the next one is built.
    std::unique_ptr<QWidget> w(g.openen());
    w->show();
    // Showing a window leaves layout and paint events queued. They have to be handled before the
    // controls are measured, or the sizes may not be final.
    QApplication::processEvents();
    // ADD_FAILURE does not stop the test, so one run reports the misfits of all the windows; the
    // trace above adds the window's name and language to each.
    for (const std::string& fout : testsupport::passing_controleren(w.get())) ADD_FAILURE() << fout;
    w->hide();
    QApplication::processEvents();
  }
}

// Runs the suite twice, with names ending in /Dutch and /French.
INSTANTIATE_TEST_SUITE_P(Talen, PassenStuurprogrammas, ::testing::Values(1, 2),
                         [](const auto& i) { return taalnaam_stuur(i.param); });

// A window is tested only if it has an entry here. The text is just the label in the failure
// trace. Building the list opens nothing; Kaartinstellingen alone needs an argument, a default
// Configuratie kept inside its factory.
std::vector<venstertest::Componentvenster> venstertest::componentvensters() {
  return {
      {"quarnet DEMOAPP", maak<quarnet::DEMOAPP>()},
      {"quarnet frmSettings", maak<quarnet::frmSettings>()},
      {"quarnet frmDLL_Quarnet", maak<quarnet::frmDLL_Quarnet>()},
      {"sorwen frmPreview", maak<sorwen::frmPreview>()},
      {"sorwen frmSettings", maak<sorwen::frmSettings>()},
      {"sorwen Kaartinstellingen", maak<sorwen::Kaartinstellingen>(sorwen::Configuratie{})},
      {"sorwen frmTest", maak<sorwen::frmTest>()},
      {"sorwen AppDlg", maak<sorwen::AppDlg>()},
      {"fennolux frmFennoluxVideo", maak<fennolux::frmFennoluxVideo>()},
      {"fennolux frmInstellingen", maak<fennolux::frmInstellingen>()},
      {"mirocap frmMirocap", maak<mirocap::frmMirocap>()},
      {"mirocap frmInstellingen", maak<mirocap::frmInstellingen>()},
      {"Testvenster", maak<kader::Testvenster>()},
      {"frm_tolm_SV", maak<tolm::frm_tolm_SV>()},
      {"frm_tolm", maak<tolm::frm_tolm>()},
      {"frm_brelix", maak<tolm::frm_brelix>()},
      {"frm_kavu", maak<kavu::frm_kavu>()},
      {"frm_ede7", maak<kavu7::frm_ede7>()},
      {"frm_vokarel", maak<vokarel::frm_vokarel>()},
      {"frm_vokarelZOR10", maak<vokarel::frm_vokarelZOR10>()},
      {"frm_Vyn", maak<vyn::frm_Vyn>()},
      {"frm_Zandrift", maak<zandrift::frm_Zandrift>()},
      {"frm_dumo_nieuw", maak<dumo::frm_dumo_nieuw>()},
      {"frm_dumo_nieuwer", maak<dumo::frm_dumo_nieuwer>()},
      {"slope_import frmMain", maak<slope_import::frmMain>()},
      {"kb_naar_acad frmMain", maak<kb_naar_acad::frmMain>()},
  };
}

namespace {

// Runs `stap` and adds the text of the error it ends with.
void fout_van(std::vector<std::string>& teksten, const std::function<void()>& stap) {
  // Adds one text per call, whether or not the step throws, so the position in the list tells
  // which step it belongs to. Anything not derived from std::exception passes through to the
  // caller.
  try {
    stap();
    teksten.push_back("(no error)");
  } catch (const std::exception& e) {
    teksten.push_back(e.what());
  }
}

}  // namespace

// Pairs a description with a function that provokes the errors and returns their texts. Nothing
// runs until that function is called, and each one sets up what it needs itself, so they do not
// depend on each other's order.
std::vector<venstertest::Componentpad> venstertest::componentpaden() {
  return {
      {"Quarnet encoder: its status texts",
       [] {
         std::vector<std::string> uit;
         auto encoder = quarnet::rte_media_maken();
         // Gives eight texts in the order of the numbers, the last for 99, well outside the run 0
         // to 6.
         for (int status : {0, 1, 2, 3, 4, 5, 6, 99})
           uit.push_back(encoder->aanroepen(quarnet::ErrorText, {quarnet::RteWaarde::i16(status)}).tekst);
         return uit;
       }},
      {"Quarnet encoder window: a choice the list lacks",
       [] {
         std::vector<std::string> uit;
         // The list holds a single entry, "Full", so neither the text "2 FPS" nor position 7 can
         // be found in it.
         quarnet::Lijst lijst;
         lijst.setObjectName("IDC_COMBO_FR_SAMPLING");
         lijst.toevoegen("Full", 0);
         fout_van(uit, [&] { lijst.tekst_kiezen("2 FPS"); });
         fout_van(uit, [&] { lijst.positie_kiezen(7); });
         return uit;
       }},
      {"Quarnet card: a stop while nothing records",
       [] {
         // Lives until the lambda returns and then deletes the folder with whatever was written
         // there.
         QTemporaryDir map;
         platform::settings_map_instellen(map.path().toStdString());
         std::vector<std::string> uit;
         {
           // The inner block destroys the card while the settings folder still points at the
           // temporary one.
           quarnet::cls_Quarnet kaart;
           fout_van(uit, [&] { kaart.OpnameStoppen(); });
         }
         platform::settings_map_instellen("");
         return uit;
       }},
      {"Sorwen card: a film and a still without a name, a configuration that cannot be written",
       [] {
         std::vector<std::string> uit;
         sorwen::LiveWireShell kaart;
         fout_van(uit, [&] { kaart.StartComponent("Capture", 1, 0); });
         // Under Linux /proc is a virtual file system in which no ordinary folder or file can be
         // made, so the write fails even for root.
         fout_van(uit, [&] { kaart.SaveConfiguration("/proc/kavorint/VM2-2-C7.xml"); });
         return uit;
       }},
      {"Stream-capture control: refused values and names",
       [] {
         std::vector<std::string> uit;
         // The braces matter: with Bron() this line would declare a function instead of an object.
         dazzle::DazzleBesturing besturing(dazzle::Bron{});
         fout_van(uit, [&] { besturing.zetten(dazzle::id::Mpeg, platform::Waarde(70)); });
         // 1e12 lies far above the largest 32-bit integer, 2147483647.
         fout_van(uit, [&] { besturing.zetten(dazzle::id::Bitrate, platform::Waarde(1e12)); });
         fout_van(uit, [&] { besturing.lezen(9999); });
         fout_van(uit, [&] { besturing.container_zetten("Xq9", platform::Waarde(1)); });
         return uit;
       }},
      {"Fennolux settings sets: a name that is no name, a set saved twice",
       [] {
         QTemporaryDir map;
         platform::settings_map_instellen(map.path().toStdString());
         platform::ScriptedDialogsScope dialogen;
         // Three names for the three calls below: one that would lead out of the folder, then
         // "avond" twice, so that the second finds the set already there. The one answer, vbNo, is
         // for a question put along the way.
         dialogen->invoer = {"../elders", "avond", "avond"};
         dialogen->antwoorden = {platform::vbNo};
         for (int i = 0; i < 3; ++i) fennolux::set_opslaan("1\r\n");
         platform::settings_map_instellen("");
         // the question for the name is the window's own
         std::vector<std::string> uit;
         // Keeps only the message boxes, so the number of texts depends on how many were shown,
         // not on the three calls.
         for (const auto& d : dialogen->getoond)
           if (d.soort == "msgbox") uit.push_back(d.tekst);
         return uit;
       }},
      {"Film writer: a film over one that exists",
       [] {
         QTemporaryDir map;
         const std::string pad = map.filePath("P1.mpg").toStdString();
         // The file has to exist before the writer opens the same path, as that clash is what is
         // being provoked.
         testsupport::schrijf_bestand(pad, "oud");
         std::vector<std::string> uit;
         platform::media::Mpegschrijver schrijver;
         fout_van(uit, [&] { schrijver.openen(pad, platform::media::Filmkeuze{}); });
         return uit;
       }},
      {"A data unit without its driver, the photo card's preview without a card",
       [] {
         // Starts with one empty text so that &uit[0] is a valid place for the call to write its
         // error. The later push_back may move the elements, so that address must not be kept.
         std::vector<std::string> uit(1);
         Module1::data_unit_maken(12, &uit[0]);
         // Opened after the data unit's call, so it records only what the preview shows; here
         // dialogs of all kinds are taken.
         platform::ScriptedDialogsScope dialogen;
         Module1::fotokaart_voorbeeld(true);
         for (const auto& d : dialogen->getoond) uit.push_back(d.tekst);
         return uit;
       }},
      {"A component whose library is missing, a link that is not open",
       [] {
         std::vector<std::string> uit(1);
         platform::component_maken("Xq9.clsXq9", &uit[0]);
         // Never connected, so SendData is tried on a closed link. Its text follows the library's
         // in the result.
         platform::TcpSocket verbinding;
         fout_van(uit, [&] { verbinding.SendData("S"); });
         return uit;
       }},
  };
}
