/*
 * Drives a capture card through a shell object: preparing it, recording film, showing the preview,
 * drawing text and taking stills. These operations run their work through uitvoerder(), and from
 * there calls on the windows go through op_vensterdraad. voorbereiden makes a fresh shell and
 * loads the configuration into it; StartKaart then marks the card open if the hardware answered,
 * and StopKaart saves the configuration and lets the shell go. In between, opnamestand_ decides
 * which recording commands reach the shell: 0 is idle, 1 recording, 2 paused. Without a shell,
 * work that needs one throws an Apparaatfout.
 */
#include "drivers/capture/DLL_Sorwen_VM2_2/clsVC2_2.h"

#include <QString>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "drivers/capture/DLL_Sorwen_VM2_2/cGdiPlus.h"
#include "platform/meldingen.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/uitvoerder.h"
#include "platform/apparaatfouten.h"

namespace sorwen {

using platform::Apparaatfout;
using platform::Waarde;

namespace {
constexpr const char* kConfiguratie = "VM2-2-C7.xml";
constexpr const char* kApp = "DLL_Sorwen_VM2_2";

std::string hoofdletters_vc(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// `ext` must be four characters in capitals, dot included: "film.mpg" matches ".MPG". A shorter
// name never matches.
bool eindigt_op(const std::string& naam, const char* ext) {
  return naam.size() >= 4 && hoofdletters_vc(naam.substr(naam.size() - 4)) == ext;
}
// The error_code form does not throw when the path cannot be examined; the answer is then false.
bool bestaat(const std::string& pad) {
  std::error_code f;
  return std::filesystem::exists(pad, f);
}
}  // namespace

// dladdr finds the binary that holds this very function, so a component loaded as a shared library
// gets its own folder, not that of the program. The program folder is the fallback.
std::string componentmap() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&componentmap), &info) && info.dli_fname)
    return std::filesystem::path(info.dli_fname).parent_path().string();
  return platform::programmamap();
}

std::string configuratie_schrijfpad() { return platform::pad_samenvoegen(platform::settings_map(), kConfiguratie); }

// The copy in the settings folder wins over the one beside the component. StopKaart saves to the
// settings folder, so after the first save that copy is the one read.
std::string configuratie_leespad() {
  const std::string eigen = configuratie_schrijfpad();
  if (platform::bestand_bestaat(eigen)) return eigen;
  return platform::bestaand_pad(componentmap(), kConfiguratie);
}

clsVC2_2::clsVC2_2(std::shared_ptr<Vensters> vensters, ShellMaker maak_shell)
    : vensters_(std::move(vensters)), maak_shell_(std::move(maak_shell)) {
  // Must come before voorbereiden, which calls maak_shell_ at once.
  if (!maak_shell_) maak_shell_ = [] { return std::make_shared<LiveWireShell>(); };
  osd_gestart_ = false;
  voorbereiden();
  kan_pauze_ = true;
}

clsVC2_2::~clsVC2_2() {
  // the film of a card that goes is closed whole
  uitvoerder().stoppen();
  // The executor is stopped first, because the work it runs uses shell_.
  shell_.reset();
}

// Turns a missing shell into an Apparaatfout instead of a null dereference; after StopKaart there
// is none until a new one is prepared or set.
LiveWireShell& clsVC2_2::shell() {
  if (!shell_) throw Apparaatfout(platform::fouttekst(platform::Fout::object_niet_gezet));
  return *shell_;
}

void clsVC2_2::voorbereiden() {
  opnamestand_ = 0;
  configuratiepad_ = configuratie_leespad();
  // the old shell goes unsaved; a film it still writes is closed whole as it goes
  shell_.reset();
  shell_ = maak_shell_();
  // The configuration names the source, so it is loaded before the hardware status is asked.
  shell_->LoadConfiguration(configuratiepad_);
  std::int32_t status = 0;
  shell_->GetParameter("VM2", "Hardware Status", status);
  // Only a message: preparation goes on, and hardware_ok_ carries the result to StartKaart.
  if (status != 1) platform::MsgBox(platform::schermmelding(1024, "FOUT: VM2-2 niet gevonden"));
  Videovenster* vak = nullptr;
  // `vak` is used on the next line, so this relies on op_vensterdraad returning only after the
  // lambda has run.
  if (vensters_) op_vensterdraad([&] { vak = vensters_->preview_beeldvak(); });
  shell_->SetVideoWindow("Video Preview", vak);
  hardware_ok_ = status == 1;
}

bool clsVC2_2::PreviewAan() {
  return uitvoerder().uitvoeren([&] { return preview_aan_; });
}
void clsVC2_2::PreviewAan(bool waarde) {
  uitvoerder().uitvoeren([&] { preview_aan_ = waarde; });
}
bool clsVC2_2::KanPauze() {
  return uitvoerder().uitvoeren([&] { return kan_pauze_; });
}
void clsVC2_2::KanPauze(bool waarde) {
  uitvoerder().uitvoeren([&] { kan_pauze_ = waarde; });
}
// The caller shares ownership: as long as it keeps this pointer, shell_.reset() here does not
// destroy the shell.
std::shared_ptr<LiveWireShell> clsVC2_2::DeviceHandle() {
  return uitvoerder().uitvoeren([&] { return shell_; });
}
// Swaps the shell only. No configuration is loaded, no video window set, and hardware_ok_ and
// opnamestand_ stay as they were.
void clsVC2_2::DeviceHandle(std::shared_ptr<LiveWireShell> shell) {
  uitvoerder().uitvoeren([&] { shell_ = std::move(shell); });
}

void clsVC2_2::settings() {
  uitvoerder().uitvoeren([&] {
    if (!kaart_open_) return;
    if (vensters_) op_vensterdraad([&] { vensters_->instellingen_tonen(); });
    std::int32_t resultaat = 0;
    shell().ShowSettingsDialog(nullptr, "VM2-2", resultaat);
  });
}

bool clsVC2_2::OpnameStarten(std::string& FilmNaam) {
  return uitvoerder().uitvoeren([&] {
    if (!eindigt_op(FilmNaam, ".MPG")) {
      platform::MsgBox(platform::schermmelding(1010, "Naam heeft geen .MPG extensie!"));
      return false;
    }
    if (bestaat(FilmNaam)) {
      platform::MsgBox(platform::schermmelding(1011, "Naam bestaat al! Geef andere naam!"));
      return false;
    }
    // A film that runs or is paused goes on: only the crew's stop ends it. A second start (the
    // profiler's, or the button's after its state was toggled by hand) sends nothing.
    if (opnamestand_ != 0) return true;
    // Set before the start, and put back to 0 if StartComponent throws; otherwise the next attempt
    // would return true at the check above without recording anything.
    opnamestand_ = 1;
    shell().SetFileName("Storage", FilmNaam);
    shell().SetFileName("Video Storage", FilmNaam);
    try {
      shell().StartComponent("Capture", 1, 0);
    } catch (...) {
      opnamestand_ = 0;
      throw;
    }
    return true;
  });
}

// Works only from 1; a pause while idle or already paused sends nothing. OpnameDoorgaan is its
// counterpart and works only from 2.
void clsVC2_2::OpnamePauze() {
  uitvoerder().uitvoeren([&] {
    if (opnamestand_ != 1) return;
    opnamestand_ = 2;
    shell().PauseComponent("Capture");
  });
}

void clsVC2_2::OpnameDoorgaan() {
  uitvoerder().uitvoeren([&] {
    if (opnamestand_ != 2) return;
    opnamestand_ = 1;
    shell().ResumeComponent("Capture");
  });
}

// Ends a recording from 1 as well as from 2, so a paused film needs no resume first.
void clsVC2_2::OpnameStoppen() {
  uitvoerder().uitvoeren([&] {
    if (opnamestand_ == 0) return;
    opnamestand_ = 0;
    shell().StopComponent("Capture");
  });
}

// Replaces the shell and sets opnamestand_ to 0, but leaves kaart_open_ alone; StartKaart is the
// call that also decides that flag.
void clsVC2_2::KaartKlaarzetten() {
  uitvoerder().uitvoeren([&] { voorbereiden(); });
}

// Reports the flag only; the card itself is not asked.
bool clsVC2_2::BenJeEr() {
  return uitvoerder().uitvoeren([&] { return kaart_open_; });
}

// Gives an empty text while the card is closed, and throws a Filmfout when the shell says the film
// cannot go on, so polling the size also brings that failure to light.
Waarde clsVC2_2::OpnameBytes() {
  return uitvoerder().uitvoeren([&] {
    if (!kaart_open_) return Waarde(std::string());
    if (const std::string fout = shell().opnamefout(); !fout.empty()) throw platform::Filmfout(fout);
    float som = 0;
    for (const char* c : {"Storage", "Video Storage", "MPEG4 Encoder"}) {
      std::int32_t g = 0;
      shell().GetDataSize(c, g);
      som += float(g);
    }
    const float mb = som / 1000.0f;
    // Seven significant digits, then the point becomes the locale's decimal sign: a sum of 12345
    // gives "12.345 Mb", or "12,345 Mb" where the comma is used.
    std::string t = QString::number(double(mb), 'g', 7).toStdString();
    const auto punt = t.find('.');
    if (punt != std::string::npos) t.replace(punt, 1, platform::locale_decimaalteken());
    return Waarde(t + " Mb");
  });
}

Waarde clsVC2_2::KaartOpen() {
  return uitvoerder().uitvoeren([&] { return Waarde(kaart_open_); });
}
// Sets the flag without opening or closing anything.
void clsVC2_2::KaartOpen(bool waarde) {
  uitvoerder().uitvoeren([&] { kaart_open_ = waarde; });
}

bool clsVC2_2::StartKaart(std::string& Dirr) {
  return uitvoerder().uitvoeren([&] {
    try {
      voorbereiden();
      // The caller's string is changed: "C:\film" becomes "C:\film\" and an empty one becomes "\".
      if (Dirr.empty() || Dirr.back() != '\\') Dirr += "\\";
    } catch (const std::exception& e) {
      kaart_open_ = false;
      platform::MsgBox(e.what());
      return false;
    }
    // without the card there is nothing to record on: its message came with the preparation
    kaart_open_ = hardware_ok_;
    return kaart_open_;
  });
}

Waarde clsVC2_2::TekstReset() {
  return uitvoerder().uitvoeren([&] {
    shell().SetParameter("OSD", "Reset OSD", 1);
    shell().SetParameter("OSD", "Update OSD", 1);
    return Waarde();
  });
}

Waarde clsVC2_2::TekstZetten(std::string& Tekst, int& X, int& Y) {
  return uitvoerder().uitvoeren([&] {
    // Keeps values within 16 bits, both the incoming number and the product. X = 1639 gives 32760
    // and passes; 1640 gives 32780 and throws.
    auto zestien = [](long v, const char* wat) {
      if (v < -32768 || v > 32767) throw Apparaatfout(std::string("Overflow: ") + wat);
      return int(v);
    };
    const int y = zestien((long(zestien(Y, "Y")) - 1) * 20, "Y");
    // Positions count from 1 in steps of 20, so Y = 3 becomes 40. The result is written back to
    // the caller, who must set X and Y afresh before a next call or they are converted twice.
    Y = y;
    const int x = zestien((long(zestien(X, "X")) - 1) * 20, "X");
    X = x;
    if (!osd_gestart_) {
      shell().StartComponent("OSD", 0, 0);
      osd_gestart_ = true;
    }
    auto& s = shell();
    // Style, place and text are set first; "Draw Text" and then "Update OSD" come last, once the
    // values are complete.
    s.SetParameter("OSD", "Text Style", 0);
    s.SetParameterText("OSD", "Font", "Arial");
    s.SetParameter("OSD", "Text Size", 16);
    s.SetParameter("OSD", "Text BgColor", 0);
    s.SetParameter("OSD", "Text Color", 16777215);
    s.SetParameter("OSD", "Text Alpha", 255);
    s.SetParameter("OSD", "Text Background Alpha", 50);
    s.SetParameter("OSD", "X", x);
    s.SetParameter("OSD", "Y", y);
    s.SetParameterText("OSD", "Text", Tekst);
    s.SetParameter("OSD", "Draw Text", 1);
    s.SetParameter("OSD", "Update OSD", 1);
    return Waarde();
  });
}

void clsVC2_2::StopKaart() {
  uitvoerder().uitvoeren([&] {
    // Stopping the film comes first, and saving needs the shell, so the reset comes after both.
    if (opnamestand_ != 0) {
      opnamestand_ = 0;
      shell().StopComponent("Capture");
    }
    if (preview_aan_) {
      shell().StopComponent("Preview");
      if (vensters_) op_vensterdraad([&] { vensters_->preview_tonen(false); });
    }
    shell().SaveConfiguration(configuratie_schrijfpad());
    shell_.reset();
    kaart_open_ = false;
  });
}

// Runs inside work already handed to uitvoerder(), as Preview and Foto do. Failures derived from
// std::exception end in a message here, so callers must look at preview_aan_ to learn what
// happened.
void clsVC2_2::preview_zetten(bool waarde) {
  try {
    if (!shell_ || !vensters_) return;
    bool zichtbaar = false;
    op_vensterdraad([&] { zichtbaar = vensters_->preview_zichtbaar(); });
    // The window's real state decides, not preview_aan_; when they already agree, nothing is sent
    // and preview_aan_ is not touched.
    if (zichtbaar == waarde) return;
    op_vensterdraad([&] { vensters_->preview_tonen(waarde); });
    preview_aan_ = waarde;
    if (waarde) shell_->StartComponent("Preview", 0, 0);
    op_vensterdraad([&] { vensters_->preview_bovenop(waarde); });
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbCritical, "Preview wissel");
  }
}

void clsVC2_2::Preview(bool& Waarde) {
  uitvoerder().uitvoeren([&] { preview_zetten(Waarde); });
}

void clsVC2_2::FormOnTop(bool& Waarde) {
  uitvoerder().uitvoeren([&] {
    if (vensters_) op_vensterdraad([&] { vensters_->preview_bovenop(Waarde); });
  });
}

// `naam` is the name of the JPEG, and the bitmap is expected at that name plus ".bmp". The Error
// callback is not set on these objects, so failures show up as message boxes.
void clsVC2_2::bmp_naar_jpeg(const std::string& naam) {
  std::optional<QImage> beeld;
  {
    cGdiPlus gdi;
    beeld = gdi.FilenameToIPicture(naam + ".bmp");
  }
  try {
    cGdiPlus gdi;
    // quality 90: the stills are the crew's record of a defect
    if (gdi.PictureBoxToFile(beeld.value_or(QImage()), naam, 90) != -1)
      throw Apparaatfout(naam + platform::schermmelding(619, ": foto niet geschreven"));
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbCritical, "SaveJPG");
  }
}

void clsVC2_2::FotoTest(std::string& Naam, int&) {
  uitvoerder().uitvoeren([&] { bmp_naar_jpeg(Naam); });
}

// Grabs a bitmap through the shell, waits for the file and converts it. The extension is added to
// the caller's string: "lek" becomes "lek.JPG", with "lek.JPG.bmp" as the bitmap in between.
void clsVC2_2::Foto(std::string& Naam, int& Status) {
  uitvoerder().uitvoeren([&] {
    if (!eindigt_op(Naam, ".JPG")) Naam += ".JPG";
    // A Status other than 0 overwrites without asking.
    if (bestaat(Naam) && Status == 0 &&
        platform::MsgBox(platform::schermmelding(1014, "Foto met de naam: %1 bestaat al! Overschrijven?", {Naam}), platform::vbYesNo) != platform::vbYes)
      return;
    const std::string bmp = Naam + ".bmp";
    // The wait below takes the existence of this file as the sign that the grab is done; a bitmap
    // left from before would end it at once with the old picture.
    if (bestaat(bmp) && std::remove(bmp.c_str()) != 0) throw Apparaatfout(bmp + platform::schermmelding(620, ": kan niet verwijderen"));
    const bool was_aan = preview_aan_;
    if (!was_aan) preview_zetten(true);
    // Puts the preview back as it was. It runs before each throw below and at the normal end, and
    // does nothing when the preview did not change.
    auto terug = [&] {
      if (preview_aan_ != was_aan) preview_zetten(was_aan);
    };
    try {
      shell().SetFileName("Still Image Storage", bmp);
      shell().GrabStill("Grab", 1, 1);
    } catch (...) {
      terug();
      throw;
    }
    // Waits at most one second, looking every 10 ms. A file that exists may still be growing; the
    // retries in FilenameToIPicture give it more time.
    const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!bestaat(bmp) && std::chrono::steady_clock::now() < einde)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!bestaat(bmp)) {
      platform::MsgBox(platform::schermmelding(1015, "BMP is niet gemaakt! %1", {bmp}));
      terug();
      throw Apparaatfout(platform::schermmelding(1016, "Foto %1 is niet gemaakt", {Naam}));
    }
    bmp_naar_jpeg(Naam);
    // Only the exact text "True", also the default, removes the bitmap; any other value keeps it
    // beside the JPEG.
    if (platform::GetSetting(kApp, "Instellingen", "BMP_Weg", "True") == "True" && std::remove(bmp.c_str()) != 0) {
      terug();
      throw Apparaatfout(bmp + platform::schermmelding(620, ": kan niet verwijderen"));
    }
    terug();
  });
}

// The path chosen at the last preparation, which may differ from where StopKaart saves.
std::string clsVC2_2::WaarZoekJeXML() {
  return uitvoerder().uitvoeren([&] { return configuratiepad_; });
}

}  // namespace sorwen
