#include "inspection/werkfunctie.h"

#include "inspection/programmaversie.h"

#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/klantprofiel.h"
#include "records/editorstaat.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "core/tabellen.h"
#include "inspection/apparaten.h"
#include "inspection/hardware_instellingen.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "platform/herstel.h"

#include <QCoreApplication>
#include <QMetaObject>


namespace Inspectie {
namespace {

std::function<void()>& einde_hook() {
  static std::function<void()> f;
  static const bool herstel = platform::herstel_aanmelden([] { f = nullptr; });
  (void)herstel;
  return f;
}

std::function<void()>& herstart_hook() {
  static std::function<void()> f;
  static const bool herstel = platform::herstel_aanmelden([] { f = nullptr; });
  (void)herstel;
  return f;
}


// The start's questions and notices, read on the screen alone: in the user's language.
constexpr int kSufrib21Vraag = 461;       // "Programma instellen op SUFRIB2.1 ?"
constexpr int kResetVraag = 462;          // "Reset registry"
constexpr int kZekerWeten = 463;          // the second confirmation, two lines
constexpr int kAlleenHelpdesk = 464;
constexpr int kEerstKopie = 465;          // the copy of the settings comes first
constexpr int kKopieMislukt = 466;        // followed by the copy's path
constexpr int kNietGewist = 467;
constexpr int kDecimaalPunt = 468;        // the decimal sign notice, three lines
constexpr int kDecimaalKomma = 469;
constexpr int kVerderAlsKavorint = 470;

constexpr int kVideokaart = 497;     // the capture card for video, its type and kKaartMislukt
constexpr int kFotokaart = 498;      // the photo card, likewise
constexpr int kKaartMislukt = 499;

// A registry file escapes "\" and the double quote inside names and values.
std::string reg_tekst(const std::string& s) {
  std::string uit;
  for (char c : s) {
    if (c == '\\' || c == '"') uit.push_back('\\');
    uit.push_back(c);
  }
  return uit;
}

// A member call at start-up whose failure is ignored, as for a unit that lacks the member.
void stil_aanroepen(const std::function<void()>& aanroep) {
  try {
    aanroep();
  } catch (const std::exception&) {
  }
}

// A new port object for a driver, with its number; a failure shows its description.
std::shared_ptr<platform::Poort> poort_geven(platform::stuurprogramma_basis& object, int nummer) {
  auto poort = Module1::poortobject_maken();
  apparaat_aanroepen("", [&] {
    object.ComObject(poort);
    object.Poort_nummer(nummer);
  });
  return poort;
}

// Step 12 from its second point: the data unit's port, the first distance, the unit's options.
void de_poort_opstarten() {
  auto& s = Module1::state();
  auto& a = apparaten();
  if (s.de_type != 11 && s.de_poort == 0) {
    s.de_poort_open = false;
    return;
  }
  if (s.de_poort_open && a.objde) {
    // the units of types 11 and 13 take no serial port (the network unit's sockets come with the
    // network layer)
    if (s.de_type != 11 && s.de_type != 13) a.de_poortobject = poort_geven(*a.objde, s.de_poort);
    Module1::de_poort_openen();
  }
  const auto de = a.objde;
  if (de && s.de_type == 14 && Module1::klantprofiel::opstart_type14()) {
    Module1::afstand_gezet();
    stil_aanroepen([&] { de->herstart_DE(); });
    stil_aanroepen([&] { de->tijd_wissel(); });
    stil_aanroepen([&] { de->datum_wissel(); });
    for (int i = 0; i < 3; ++i) stil_aanroepen([&] { de->afstand_wissel(); });
  }
  apparaat_aanroepen("objde.afstand: ", [&] { Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand); });
  if (Module1::evaluatie().huidige_afstand.getal() == -999) Module1::datamenging_uitzetten();
  if (de && s.de_type == 3) stil_aanroepen([&] { de->Achtergrond_tekst_aan(); });
  if (de && (s.de_type == 4 || s.de_type == 10) && Module1::klantprofiel::overlay_wit_zwart_bij_start())
    stil_aanroepen([&] {
      platform::Waarde kleur(1);
      de->overlay_wit_zwart_wissel(kleur);
    });
}

// Step 14: the recorder's port and its first counter.
void videopoort_opstarten() {
  auto& s = Module1::state();
  auto& a = apparaten();
  if (s.video_poort == 0) {
    s.video_poort_open = false;
    return;
  }
  if (!s.video_poort_open || !a.objvid) return;
  if (s.video_type != 6) {
    a.video_poortobject = poort_geven(*a.objvid, s.video_poort);
    Module1::videopoort_openen();
  } else if (!s.de_poort_open) {
    platform::MsgBox(Module1::schermmelding(71), platform::vbCritical);
    s.video_poort_open = false;
    return;
  }
  // a recorder the operator stopped using is not driven
  if (!s.video_poort_open) return;
  const auto vid = a.objvid;
  if (s.video_type == 3)
    stil_aanroepen([&] {
      platform::Waarde leeg = std::string();
      vid->Video_CTLMode(leeg);
    });
  stil_aanroepen([&] {
    platform::Waarde leeg = std::string();
    vid->video_stop(leeg);
  });
  stil_aanroepen([&] {
    const platform::Waarde stand = vid->Video_Tellerstand();
    records::staat().videotellerstand = stand.tekst();
    if (stand.tekst() == "error" || stand.getal() == -999) Module1::videopoort_uitzetten();
  });
}

}  // namespace

std::string reset_zeker_weten() { return Module1::schermmelding(kZekerWeten) + "\n" + Module1::schermmelding(kAlleenHelpdesk); }

namespace {

// Steps 4 and 5: the start dialog and its answer. Returns false when the program ends.
bool startdialoog(bool kijkfunctie) {
  auto& s = Module1::state();
  std::string tekst;
  if (!kijkfunctie) {
    std::string standaard = s.inspectiesysteem == 0 ? "NEN3399 EN13508-2"
                            : s.inspectiesysteem == 1 ? "NBN EN13508-2:2003"
                                                      : "";
    if (s.inspectiesysteem == 0) {
      if (platform::MsgBox(Module1::schermmelding(kSufrib21Vraag), platform::vbYesNo + platform::vbDefaultButton2) ==
          platform::vbYes) {
        s.sufrib21 = true;
        standaard += " SUFRIB2.1";
        Module1::recordtabellen_laden();  // the 2.1 widths and lists
      } else {
        s.sufrib21 = false;
        standaard += " SUFRIB2.0";
      }
    }
    tekst = Module1::schermmelding(126) + "\n" + Module1::schermmelding(127) + programmaversie() + "\r\n" + standaard;
  } else {
    tekst = Module1::schermmelding(130) + "\n" + Module1::schermmelding(127) + programmaversie();
  }

  bool ok = platform::MsgBox(tekst, platform::vbOKCancel) == platform::vbOK;
  if (!ok) {
    if (platform::MsgBox(Module1::schermmelding(kResetVraag), platform::vbYesNo + platform::vbDefaultButton2) != platform::vbYes) {
      programma_beeindigen();
      return false;
    }
    if (platform::MsgBox(reset_zeker_weten(), platform::vbYesNo + platform::vbDefaultButton2) == platform::vbYes) {
      platform::MsgBox(Module1::schermmelding(kEerstKopie));
      const std::string kopie = platform::pad_samenvoegen(platform::programmamap(), "Kavorint_EN.reg");
      // The settings are only wiped once their copy is safely on disk.
      if (register_exporteren("Kartodeel_EN", kopie)) {
        platform::DeleteSetting("Kartodeel_EN");
      } else {
        platform::MsgBox(Module1::schermmelding(kKopieMislukt) + platform::pad_als_tekst(kopie) + "\n" + Module1::schermmelding(kNietGewist));
      }
      programma_beeindigen();
      return false;
    }
    ok = true;  // the second confirmation declined: go on as after OK
  }

  if (!kijkfunctie) {
    s.inspecteren_actief = true;
    if (s.de_type == 0) {
      if (!s.examenmodus) platform::MsgBox(Module1::schermmelding(128) + "\n" + Module1::schermmelding(129));
      s.de_poort_open = false;
    }
  } else {
    s.inspecteren_actief = false;
  }
  return true;
}

}  // namespace

void programma_beeindigen_instellen(std::function<void()> einde) { einde_hook() = std::move(einde); }

void programma_beeindigen() {
  auto& s = Module1::state();
  s.opgestart = false;  // the main window lays out and saves nothing more
  s.afsluiten_bezig = true;
  if (einde_hook()) {
    einde_hook()();
    return;
  }
  if (auto* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

void programma_herstarten_instellen(std::function<void()> start) { herstart_hook() = std::move(start); }

void programma_herstarten() {
  if (herstart_hook()) {
    herstart_hook()();
    return;
  }
  std::vector<std::string> argumenten;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) argumenten.push_back(args[i].toStdString());
  if (!platform::programma_starten(QCoreApplication::applicationFilePath().toStdString(), argumenten))
    platform::MsgBox(Module1::schermmelding(421));
}

bool register_exporteren(const std::string& app, const std::string& bestand) {
  const std::string wortel = "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\" + app;
  std::string tekst = "REGEDIT4\r\n\r\n[" + wortel + "]\r\n";
  for (const auto& sectie : platform::GetAllSections(app)) {
    tekst += "\r\n[" + wortel + "\\" + sectie + "]\r\n";
    for (const auto& [sleutel, waarde] : platform::GetAllSettings(app, sectie))
      tekst += '"' + reg_tekst(sleutel) + "\"=\"" + reg_tekst(waarde) + "\"\r\n";
  }
  tekst += "\r\n";
  return Module1::bestand_aanmaken_of_vervangen(bestand, tekst).gelukt();
}

WerkfunctieUitkomst vanallesladen(const WerkfunctieVenster& venster) {
  auto& s = Module1::state();
  auto& a = apparaten();
  auto& f = fabrieken();
  WerkfunctieUitkomst u;

  // 1. with Qt's own texts in the same language
  Module1::meldingen_laden();
  // Qt's buttons are read on screen only, so they take the crew's language, not the reports'
  platform::qt_vertalingen_laden(s.taal_inspectie);

  // 2. data unit; a type without its driver gives no object, so no port is used; a stored type
  // outside the list counts as none rather than leaving the last run's device in use
  // the ports of an earlier run go with its drivers
  a.de_poortobject = nullptr;
  a.video_poortobject = nullptr;
  if (s.de_type >= 1 && s.de_type <= 14) {
    a.objde = nullptr;  // the earlier driver lets its port go before the new one takes it
    a.objde = f.data_unit ? f.data_unit(s.de_type) : nullptr;
    s.de_poort_open = a.objde != nullptr;
    if (!a.objde) platform::MsgBox(apparaat_ontbreekt(Apparaatsoort::data_unit, s.de_type));
  } else {
    a.objde = nullptr;
    s.de_poort_open = false;
  }

  // 3. alternative distance counter
  if (s.de_poort_open && s.alt_teller_type == 1) afstandteller_starten();

  // 4, 5. working function and start dialog
  const bool kijkfunctie = s.programmafunctie == "kavorint";
  if (!kijkfunctie) s.programmafunctie = "inspecteren";
  if (!startdialoog(kijkfunctie)) {
    u.programma_beeindigd = true;
    return u;
  }

  // 6. inspecting needs "." as decimal sign; otherwise the viewer function takes over
  if (s.programmafunctie == "inspecteren" && s.decimaalteken != ".") {
    platform::MsgBox(Module1::schermmelding(kDecimaalPunt) + "\r" + Module1::schermmelding(kDecimaalKomma) + "\r" +
                     Module1::schermmelding(kVerderAlsKavorint));
    s.de_poort_open = false;
    s.programmafunctie = "kavorint";
    const auto binnen = vanallesladen(venster);
    if (binnen.programma_beeindigd) return binnen;
  }

  // 7. recorder
  if ((s.video_type >= 1 && s.video_type <= 5) || s.video_type == 7 || s.video_type == 8) {
    a.objvid = nullptr;
    a.objvid = f.recorder ? f.recorder(s.video_type) : nullptr;
    s.video_poort_open = a.objvid != nullptr;
    if (!a.objvid) platform::MsgBox(apparaat_ontbreekt(Apparaatsoort::recorder, s.video_type));
  } else if (s.video_type == 6) {
    if (s.de_type != 1) {
      platform::MsgBox(Module1::schermmelding(70), platform::vbCritical);
      u.afgebroken = true;
      return u;
    }
    // the recorder is driven through the data unit of type 1
    a.objvid = std::dynamic_pointer_cast<videorecorder_stuurprogramma>(a.objde);
    s.video_poort_open = a.objvid != nullptr;
  } else {
    s.video_poort_open = false;
  }

  // 8. capture card
  if (s.digvidkaart_type == 1 || s.digvidkaart_type == 2) {
    a.objdigvid = f.opnamekaart ? f.opnamekaart(s.digvidkaart_type) : nullptr;
    s.digitale_videokaart_aanwezig = a.objdigvid != nullptr;
    if (!a.objdigvid)
      platform::MsgBox(Module1::schermmelding(kVideokaart) + std::to_string(s.digvidkaart_type) + Module1::schermmelding(kKaartMislukt));
  } else {
    s.digitale_videokaart_aanwezig = false;
  }

  // 9. photo card; one object serves both when both are the same card
  if (s.fotkaart_type == 1 || s.fotkaart_type == 2) {
    if (s.fotkaart_type == 2 && s.digvidkaart_type == 2 && a.objdigvid)
      a.objfoto = std::dynamic_pointer_cast<fotokaart_stuurprogramma>(a.objdigvid);
    else
      a.objfoto = f.fotokaart ? f.fotokaart(s.fotkaart_type) : nullptr;
    s.fotokaart_aanwezig = a.objfoto != nullptr;
    if (!a.objfoto) platform::MsgBox(Module1::schermmelding(kFotokaart) + std::to_string(s.fotkaart_type) +
                                     Module1::schermmelding(kKaartMislukt));
  } else {
    s.fotokaart_aanwezig = false;
  }

  // 10.
  if (s.programmafunctie == "kavorint") {
    s.digitale_videokaart_aanwezig = false;
    s.fotokaart_aanwezig = false;
    if (venster.bestandspatroon) venster.bestandspatroon("*.SUF;*.RIB");
  }

  // 11. start the capture card
  if (s.digitale_videokaart_aanwezig) {
    bool gestart = false;
    apparaat_aanroepen("objdigvid.StartKaart: ", [&] {
      std::string map = "d:\\";
      gestart = a.objdigvid->StartKaart(map);
    });
    // Message 32 follows whether the card reported an error or only did not start.
    if (!gestart) {
      s.digitale_videokaart_aanwezig = false;
      platform::MsgBox(Module1::schermmelding(32));
    }
  }

  // 12, 13. the data unit's port
  if (s.inspecteren_actief) {
    if (venster.bestandspatroon) venster.bestandspatroon("*.SUF;*.XML;*.RIB");
    de_poort_opstarten();
  } else {
    s.de_poort_open = false;
    s.video_poort_open = false;
  }

  // 14. the recorder's port
  if (s.inspecteren_actief) videopoort_opstarten();

  // 15. printer
  s.printer_aanwezig = !Module1::standaard_printer_bepalen().empty();
  if (!s.printer_aanwezig)
    platform::MsgBox(Module1::schermmelding(55));
  else
    Module1::printer_instellen();

  // 16.
  if (venster.afwerken) venster.afwerken();
  return u;
}

}  // namespace Inspectie
