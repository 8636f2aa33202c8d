// The windows of the capture cards' and data units' components, opened on a 1024 x 768 screen
// in Dutch and in French as a crew meets them in the field: each within the screen and showing
// its controls whole. The components load at run time; their windows are built here from the
// same form libraries they are linked with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/vensterpassing.h"
#include "vensters/componentvensters.h"
#include "core/module1.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/forms/vensters.h"
#include "drivers/capture/FennoluxVideo/forms/vensters.h"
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
#include "platform/forms/schermpassing.h"

namespace {

using Geval = venstertest::Componentvenster;

template <class W, class... A>
std::function<QWidget*()> maak(A... a) {
  return [=] { return static_cast<QWidget*>(new W(a...)); };
}

std::string taalnaam(int taal) { return taal == 1 ? "Dutch" : "French"; }

}  // namespace

class PassenStuurprogrammas : public ::testing::TestWithParam<int> {};

TEST_P(PassenStuurprogrammas, EveryComponentWindowFitsTheScreenAndShowsItsControlsWhole) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  platform::vensters_binnen_scherm_houden();
  const std::vector<Geval> gevallen = venstertest::componentvensters();
  const int taal = GetParam();
  Module1::state().taal = taal;
  Module1::state().taal_inspectie = taal;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " in " + taalnaam(taal));
    std::unique_ptr<QWidget> w(g.openen());
    w->show();
    QApplication::processEvents();
    for (const std::string& fout : testsupport::passing_controleren(w.get())) ADD_FAILURE() << fout;
    w->hide();
    QApplication::processEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(Talen, PassenStuurprogrammas, ::testing::Values(1, 2),
                         [](const auto& i) { return taalnaam(i.param); });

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
  };
}
