/*
 * Carries out the capture commands by operating the encoder window as a user would, filling its
 * fields and calling its button handlers. Commands go through uitvoerder(), and inside them the
 * window work goes through venster to the window's thread. StartKaart opens the card and readies
 * it, OpnameStarten records under a fixed base name, and OpnameStoppen moves the film to the name
 * asked for and readies the encoder again. The flags for an open card and a running recording, and
 * the requested name, are shared by these commands.
 */
#include "drivers/capture/DLL_Quarnet_EN/forms/cls_Quarnet.h"

#include <QApplication>

#include <chrono>
#include <thread>

#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"
#include "drivers/capture/DLL_Quarnet_EN/opname.h"
#include "platform/meldingen.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/beeldvenster.h"
#include "platform/herstel.h"
#include "platform/uitvoerder.h"
#include "platform/vensterdraad.h"

namespace quarnet {

using platform::Apparaatfout;
using platform::Waarde;

namespace {

// Window work on the window's thread, with its result.
template <class F>
auto venster(F&& f) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  // A void result cannot be stored, hence the two branches. The other one uses an optional, so the
  // result type needs no default constructor; the work must have finished when op_vensterdraad
  // returns, because it writes to a local variable.
  if constexpr (std::is_void_v<R>) {
    platform::op_vensterdraad([&] { f(); });
  } else {
    std::optional<R> uit;
    platform::op_vensterdraad([&] { uit.emplace(f()); });
    return std::move(*uit);
  }
}

// Tells whether an earlier call was made and marks the start as done, so only the first object
// lists the configurations. The registered reset makes the next object count as the first again.
bool component_gestart() {
  static bool gestart = false;
  static const bool herstel = platform::herstel_aanmelden([] { gestart = false; });
  (void)herstel;
  const bool was = gestart;
  gestart = true;
  return was;
}

std::string hoofdletters(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The array order is start, pause, continue, stop; the other methods index Command4 by the same
// positions.
void testknoppen(bool start, bool pauze, bool vervolg, bool stop) {
  frmDLL_Quarnet& t = testvenster();
  t.Command4[0]->setEnabled(start);
  t.Command4[1]->setEnabled(pauze);
  t.Command4[2]->setEnabled(vervolg);
  t.Command4[3]->setEnabled(stop);
}

}  // namespace

cls_Quarnet::cls_Quarnet() {
  // the component's start lists the encoder's configurations
  if (!component_gestart()) venster([] { demoapp().LoadConfigurations(); });
  kan_pauze_ = true;
}

// Work given to the executor captures this object, so the executor is stopped before the members
// disappear.
cls_Quarnet::~cls_Quarnet() { uitvoerder().stoppen(); }

// Read and changed through the executor, like the other state that the commands share.
bool cls_Quarnet::KanPauze() {
  return uitvoerder().uitvoeren([&] { return kan_pauze_; });
}
void cls_Quarnet::KanPauze(bool waarde) {
  uitvoerder().uitvoeren([&] { kan_pauze_ = waarde; });
}

void cls_Quarnet::settings() {
  uitvoerder().uitvoeren([&] {
    // The sliders are filled from the stored values each time, before the window shows.
    venster([] {
      frmSettings& s = instellingenvenster();
      s.IDC_BRIGHTNESS->setValue(beeldwaarde("IDC_BRIGHTNESS"));
      s.IDC_CONTRAST->setValue(beeldwaarde("IDC_CONTRAST"));
      s.IDC_HUE->setValue(beeldwaarde("IDC_HUE"));
      s.IDC_SATURATION->setValue(beeldwaarde("IDC_SATURATION"));
      s.show();
    });
  });
}

// The card counts as present when the encoder window lists at least one configuration. This form
// does not enter the executor, as StartKaart calls it from inside its own task; BenJeEr is the
// entry from outside.
bool cls_Quarnet::ben_je_er() {
  return venster([] { return demoapp().IDC_COMBO_CONFIG->count() != 0; });
}

bool cls_Quarnet::BenJeEr() {
  return uitvoerder().uitvoeren([&] { return ben_je_er(); });
}

void cls_Quarnet::dwe_venster_plaatsen() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The window is recognised by its title alone, compared in upper case, so the constant must be
    // in upper case too.
    if (w->windowTitle().toUpper() != kDweTitel) continue;
    auto plek = [](const char* sleutel, const char* standaard) {
      return int(platform::leidend_getal(instelling(sleutel, standaard)));
    };
    // The settings hold edges, not sizes. The defaults 0, 320, 50 and 290 give a window of 320 x
    // 240.
    const int links = plek("QuarnetLeft", "0"), rechts = plek("QuarnetRight", "320");
    const int boven = plek("QuarnetTop", "50"), onder = plek("QuarnetBottom", "290");
    // in front of the program's windows, under its questions
    platform::beeldvenster_stapelen(w);
    // Stored edges that coincide or are reversed still give a window of at least one pixel each
    // way.
    w->setGeometry(links, boven, std::max(1, rechts - links), std::max(1, onder - boven));
    w->show();
    platform::beeldvenster_bovenop(w, true);
  }
}

void cls_Quarnet::dwe_venster_bewaren() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle().toUpper() != kDweTitel) continue;
    const QRect r = w->geometry();
    instelling_opslaan("QuarnetLeft", std::to_string(r.x()));
    instelling_opslaan("QuarnetTop", std::to_string(r.y()));
    // The edge is stored as position plus width, which the subtraction in dwe_venster_plaatsen
    // turns back into the same width. QRect::right() is one less and would shrink the window at
    // every round.
    instelling_opslaan("QuarnetRight", std::to_string(r.x() + r.width()));
    instelling_opslaan("QuarnetBottom", std::to_string(r.y() + r.height()));
  }
}

bool cls_Quarnet::OpnameStarten(std::string& Naam) {
  return uitvoerder().uitvoeren([&] {
    // Kept before the checks, so a later stop can name this film even when the start was refused.
    opname_naam_ = Naam;
    opname_loopt_ = false;
    // The length is tested first, since the subtraction would wrap around for a shorter name.
    // "Film.mpg" passes, as its last four characters become ".MPG".
    if (Naam.size() < 4 || hoofdletters(Naam.substr(Naam.size() - 4)) != ".MPG") {
      platform::MsgBox(platform::schermmelding(1010, "Naam heeft geen .MPG extensie!"));
      return false;
    }
    // The encoder writes to the base name, so this check concerns the later move: a taken name is
    // refused before anything is recorded.
    if (platform::bestand_bestaat(Naam) || platform::map_bestaat(Naam)) {
      platform::MsgBox(platform::schermmelding(1011, "Naam bestaat al! Geef andere naam!"));
      return false;
    }
    // only a start that the encoder took counts: a refused one records nothing
    const bool gestart = venster([] {
      DEMOAPP& d = demoapp();
      d.IDC_START_Click();
      return d.neemt_op();
    });
    if (!gestart) return false;
    opname_loopt_ = true;
    venster([] { testknoppen(false, true, false, true); });
    // the decode-while-encode window shows up some moments after the start
    for (int i = 0; i < 5; ++i) {
      // Five rounds of half a second each, so a successful start returns after about 2.5 seconds.
      // The time spent on placing counts within the round, because the wait runs to a moment fixed
      // at its beginning.
      const auto begin = std::chrono::steady_clock::now();
      venster([] { dwe_venster_plaatsen(); });
      std::this_thread::sleep_until(begin + std::chrono::milliseconds(500));
    }
    return true;
  });
}

void cls_Quarnet::OpnameStoppen() {
  uitvoerder().uitvoeren([&] {
    // The position is saved before the stop, because stopping the encoder closes this window.
    venster([] { dwe_venster_bewaren(); });
    venster([] { demoapp().IDC_STOP_Click(); });
    // Shared ending of both outcomes: all recording buttons go off, and klaarzetten then switches
    // start on again.
    auto afronden = [&] {
      venster([] {
        testknoppen(false, false, false, false);
        testvenster().Command3->setEnabled(true);
      });
      klaarzetten();
    };
    if (!opname_loopt_) {
      // Readying comes before the throw, so the card can be used again although the caller gets an
      // error.
      afronden();
      throw Apparaatfout(platform::schermmelding(603, "Er liep geen opname: niets opgeslagen als ") + opname_naam_);
    }
    // Cleared before the film is looked for, so an error below does not leave a recording marked
    // as running.
    opname_loopt_ = false;
    // The encoder adds ".mpg" to the base name that klaarzetten put in its file field; the same
    // name is built here.
    const std::string basis = opnamebasis();
    const std::string film = basis + ".mpg";
    if (!platform::bestand_bestaat(film)) throw Apparaatfout(platform::schermmelding(604, "Geen opname gevonden: ") + film);
    if (!film_verplaatsen(film, opname_naam_)) {
      // the name asked for appeared meanwhile or cannot take the film: the film is kept beside
      // the base, where no later recording writes
      const std::string opzij = film_opzij_zetten(film, basis);
      if (opzij.empty()) throw Apparaatfout(platform::schermmelding(600, "Film niet bewaard als ") + opname_naam_ + platform::schermmelding(602, ": staat nog als ") + film);
      platform::MsgBox(platform::schermmelding(600, "Film niet bewaard als ") + opname_naam_ +
                       platform::schermmelding(601, " (bestaat al of niet te schrijven); bewaard als ") + opzij);
    }
    // Readying waits until the film has left the base name, since the encoder does not write over
    // an existing file.
    afronden();
  });
}

void cls_Quarnet::OpnamePauze() {
  uitvoerder().uitvoeren([&] {
    venster([] {
      demoapp().IDC_PAUSE_Click();
      // Pause and continue exclude each other: one button is enabled as the other goes off, and
      // OpnameDoorgaan swaps them back.
      testvenster().Command4[1]->setEnabled(false);
      testvenster().Command4[2]->setEnabled(true);
    });
  });
}

void cls_Quarnet::OpnameDoorgaan() {
  uitvoerder().uitvoeren([&] {
    venster([] {
      demoapp().IDC_CONT_Click();
      testvenster().Command4[1]->setEnabled(true);
      testvenster().Command4[2]->setEnabled(false);
    });
  });
}

// Works in two parts: first the fields of the encoder window are brought in line, where an error
// reaches the caller, then Init and the picture values follow in separate steps. It runs inside a
// task of the executor; KaartKlaarzetten wraps it for callers outside.
void cls_Quarnet::klaarzetten() {
  // what the encoder window shows; only a difference is written
  venster([] {
    DEMOAPP& d = demoapp();
    if (d.IDC_COMBO_COLORSYSTEM->currentIndex() != 1) d.IDC_COMBO_COLORSYSTEM->positie_kiezen(1);
    // This text belongs to microcode 3, for which the encoder records MPEG-1 at 352 wide.
    if (platform::keuzewaarde(d.IDC_COMBO_VMCODE) != "DVX_MPEG1") d.IDC_COMBO_VMCODE->tekst_kiezen("DVX_MPEG1");
    if (d.IDC_COMBO_OUTPUTMODE->currentIndex() != 1) d.IDC_COMBO_OUTPUTMODE->positie_kiezen(1);
    const QString bron = QString::fromStdString(instelling("VideoSource", "Composite"));
    if (platform::keuzewaarde(d.IDC_COMBO_VSOURCE) != bron) d.IDC_COMBO_VSOURCE->tekst_kiezen(bron);
    // The field gets the fixed base, not the requested name, which is only used when the film is
    // moved after the stop.
    const QString basis = QString::fromStdString(opnamebasis());
    if (d.IDC_EDIT_FILE->text() != basis) d.IDC_EDIT_FILE->setText(basis);
    // Compared as numbers, so another spelling of the same rate is not rewritten.
    const double rate = platform::leidend_getal(instelling("VideoBitrate", "3000000"));
    if (rate != platform::leidend_getal(d.IDC_EDIT_VBITRATE->text().toStdString()))
      d.IDC_EDIT_VBITRATE->setText(QString::fromStdString(platform::getal_tekst(rate)));
    const int dwe = int(instellingenvenster().Check1->checkState());
    if (d.IDC_DWE->currentIndex() != dwe) d.IDC_DWE->positie_kiezen(dwe);
  });
  // from here a failing step is passed over
  auto stap = [](auto&& f) {
    // Each step has its own guard, so one that fails does not keep the following ones from
    // running.
    try {
      venster(f);
    } catch (...) {
    }
  };
  stap([] {
    testvenster().Command3->setEnabled(false);
    testvenster().Text1->setText(demoapp().IDC_EDIT_FILE->text());
  });
  // Init follows the fields above, so that it works with the values just filled in.
  stap([] { demoapp().IDC_INIT_Click(); });
  stap([] { testvenster().Command4[0]->setEnabled(true); });
  for (const char* sleutel : {"IDC_BRIGHTNESS", "IDC_CONTRAST", "IDC_HUE", "IDC_SATURATION"})
    stap([sleutel] { demoapp().findChild<QScrollBar*>(sleutel)->setValue(beeldwaarde(sleutel)); });
  // A Qt slider reports nothing when it is set to the value it already has; calling the handlers
  // directly applies the picture values in that case too.
  stap([] { demoapp().IDC_BRIGHTNESS_change(); });
  stap([] { demoapp().IDC_SATURATION_change(); });
}

void cls_Quarnet::KaartKlaarzetten() {
  uitvoerder().uitvoeren([&] { klaarzetten(); });
}

bool cls_Quarnet::StartKaart(std::string& Dirr) {
  (void)Dirr;
  return uitvoerder().uitvoeren([&] {
    try {
      // The list is loaded before opening, because the encoder refuses to open without a chosen
      // configuration.
      venster([] { demoapp().LoadConfigurations(); });
      venster([] { demoapp().IDC_OPEN_Click(); });
      kaart_open_ = true;
      venster([] {
        testvenster().Command1->setText(testvenster().kaptie("Command1_sluiten", "Sluit Kaart"));
        testvenster().Frame1->show();
      });
      if (!ben_je_er()) {
        platform::MsgBox(platform::schermmelding(1012, "Kaart niet aanwezig"));
        return false;
      }
      klaarzetten();
      return true;
    } catch (const std::exception& e) {
      // Errors from loading, opening or readying end here: the user sees the message and the
      // caller gets false.
      platform::MsgBox(e.what());
      return false;
    }
  });
}

void cls_Quarnet::StopKaart() {
  uitvoerder().uitvoeren([&] {
    venster([] {
      // Recording stops before the card closes, and the window is unloaded last, as the steps
      // before it still use it.
      demoapp().IDC_STOP_Click();
      demoapp().IDC_CLOSE_Click();
    });
    kaart_open_ = false;
    opname_loopt_ = false;
    venster([] {
      testvenster().Command1->setText(testvenster().kaptie("Command1_openen", "Open Kaart"));
      testvenster().Frame1->hide();
    });
    venster([] { demoapp_ontladen(); });
  });
}

Waarde cls_Quarnet::KaartOpen() {
  return uitvoerder().uitvoeren([&] { return Waarde(kaart_open_); });
}

void cls_Quarnet::Preview(bool& Waarde) { (void)Waarde; }

Waarde cls_Quarnet::OpnameBytes() {
  return uitvoerder().uitvoeren([&] {
    // The recording fault is asked first and thrown, so a caller that polls the size learns that
    // the film cannot go on. After a stop the count is that of the last film.
    const std::string fout = venster([] { return demoapp().RteAx1->opnamefout(); });
    if (!fout.empty()) throw platform::Filmfout(fout);
    return Waarde(double(venster([] { return static_cast<std::int32_t>(demoapp().RteAx1->lezen(ByteCount).geheel()); })));
  });
}

}  // namespace quarnet
