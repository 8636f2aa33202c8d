/*
 * Drives the capture card by turning the driver's calls into property writes and method calls on
 * the control in the video window. A call goes to the runner first and from there to the window's
 * thread when it touches a window, so the recording flag and film name are handled on the runner.
 * The control's own ReadyState decides whether a film can be stopped, while the flag remembers
 * that this object started one. Presets and stored values live here too, and the settings window
 * uses both.
 */
#include "drivers/capture/Mirocap/clsMirocap.h"

#include <cmath>

#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "platform/settings.h"
#include "platform/uitvoerder.h"
#include "platform/vensterdraad.h"

namespace mirocap {

using platform::op_vensterdraad;
using platform::Waarde;
namespace id = dazzle::id;

// The position in this table is what the settings store, so moving an entry changes what a stored
// number selects. The description and the four numbers are separate: size code 0 is 720x576 with
// format 69 but 352x288 with 68, and the text must follow that.
const std::array<Voorinstelling, 13> kVoorinstellingen{{
    {"DVD MPG2", {"MPEG 2", "Formaat: 720x576", "Bitratelevel: Normal", "Bitrate: 8000 K"}, 69, 0, 42, 8000000},
    {"MPG2 (1 min = 15 MB)", {"MPEG 2", "Formaat: 720x576", "Bitratelevel: Low", "Bitrate: 2000 K"}, 69, 0, 41, 2000000},
    {"MPG2 (1 min = 30 MB)", {"MPEG 2", "Formaat: 720x576", "Bitratelevel: Low", "Bitrate: 4000 K"}, 69, 0, 41, 4000000},
    {"MPG2 (1 min = 45 MB)", {"MPEG 2", "Formaat: 720x576", "Bitratelevel: Normal", "Bitrate: 6000 K"}, 69, 0, 42, 6000000},
    {"MPG2 (1 min = 60 MB)", {"MPEG 2", "Formaat: 720x576", "Bitratelevel: Normal", "Bitrate: 8000 K"}, 69, 0, 42, 8000000},
    {"SVCD", {"MPEG 2", "Formaat: 480x576", "Bitratelevel: Low", "Bitrate: 2400 K"}, 69, 4, 41, 2400000},
    {"DVD MPG1", {"MPEG 1", "Formaat: 352x288", "Bitratelevel: Low", "Bitrate: 1600 K"}, 68, 0, 41, 1600000},
    {"VideoCD", {"MPEG 1", "Formaat: 352x288", "Bitratelevel: Low", "Bitrate: 1150 K"}, 68, 0, 41, 1150000},
    {"MPG1 (1 min = 7.5 MB)", {"MPEG 1", "Formaat: 352x288", "Bitratelevel: Low", "Bitrate: 1000 K"}, 68, 0, 41, 1000000},
    {"MPG1 (1 min = 22 MB)", {"MPEG 1", "Formaat: 352x288", "Bitratelevel: Normal", "Bitrate: 3000 K"}, 68, 0, 42, 3000000},
    {"MPG1 (1 min = 36 MB)", {"MPEG 1", "Formaat: 352x288", "Bitratelevel: High", "Bitrate: 5000 K"}, 68, 0, 43, 5000000},
    {"Web Quarter Size", {"MPEG 1", "Formaat: 176x144", "Bitratelevel: Low", "Bitrate: 500 K"}, 68, 6, 41, 500000},
    {"Video Email", {"MPEG 1", "Formaat: 176x144", "Bitratelevel: Very Low", "Bitrate: 256 K"}, 68, 6, 40, 256000},
}};

std::string omschrijving(const Voorinstelling& v) {
  std::string t = v.omschrijving[0];
  for (std::size_t i = 1; i < v.omschrijving.size(); ++i) t += std::string("\n\r") + v.omschrijving[i];
  return t;
}

namespace {
// The default is handed over as text, so a missing key takes the same path as a stored one. With
// 14 positions, 13 is accepted, while 14 and -1 give the default.
int positie(const char* sleutel, int standaard, int aantal) {
  const auto d = platform::punt_of_komma_getal(platform::GetSetting(kApp, kSectie, sleutel, std::to_string(standaard)));
  if (!d || !std::isfinite(*d)) return standaard;
  const auto p = platform::afronden_even(*d);
  return p >= 0 && p < aantal ? int(p) : standaard;
}
}  // namespace

Opgeslagen opgeslagen_lezen() {
  Opgeslagen o;
  // One more than the number of presets, because the free format is a position of its own, 13.
  o.voorinstelling = positie("FennoluxSoortVideo", 0, kCustom + 1);
  o.formaat = positie("FennoluxSoortVideo2", 1, int(dazzle::kFormaatlijst.size()));
  o.niveau = positie("FennoluxSoortVideo3", 2, int(dazzle::kNiveaulijst.size()));
  // The bit rate stays text as typed; it is turned into a number when the settings window applies
  // it.
  o.bitrate = platform::GetSetting(kApp, kSectie, "FennoluxSoortVideo4", "2000000");
  o.preview = positie("Preview", 0, 2);
  o.bovenop = positie("OnTop", 1, 2);
  return o;
}

// A list without a choice is stored as -1. The next read finds that outside the list and falls
// back to the default.
void opgeslagen_schrijven(const Opgeslagen& o) {
  auto zet = [](const char* sleutel, const std::string& w) { platform::SaveSetting(kApp, kSectie, sleutel, w); };
  zet("FennoluxSoortVideo", std::to_string(o.voorinstelling));
  zet("FennoluxSoortVideo2", std::to_string(o.formaat));
  zet("FennoluxSoortVideo3", std::to_string(o.niveau));
  zet("FennoluxSoortVideo4", o.bitrate);
  zet("Preview", std::to_string(o.preview));
  zet("OnTop", std::to_string(o.bovenop));
}

void preview_zetten(Vensters& v, bool waarde) {
  std::string fout;
  // Each step catches its own failure, so a control that refuses still lets the window be shown or
  // hidden.
  auto stap = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      fout = e.what();
    }
  };
  stap([&] {
    auto& b = v.besturing();
    const double stand = b.lezen(id::ReadyState).getal();
    // A preview that already runs is not started again, and a running film is not disturbed.
    if (waarde && stand == dazzle::kKlaar) b.aanroepen(id::PreviewStart);
    // while a film is written the live picture is left running
    if (!waarde && stand != dazzle::kOpname) b.aanroepen(id::PreviewStop);
  });
  stap([&] { v.besturing().zetten(id::Beeld, Waarde(waarde)); });
  stap([&] { v.video_tonen(waarde); });
  if (!fout.empty()) platform::MsgBox(fout);
}

clsMirocap::clsMirocap(std::shared_ptr<Vensters> vensters) : vensters_(std::move(vensters)) {}

// The runner is stopped first, so the closing goes straight to the window's thread and not through
// the runner. An exception leaving a destructor would end the program, hence the catch of
// everything.
clsMirocap::~clsMirocap() {
  uitvoerder().stoppen();
  try {
    // the film of a card that goes is closed whole; the windows stay
    op_vensterdraad([&] { opname_afsluiten(); });
  } catch (...) {
  }
}

bool clsMirocap::KanPauze() {
  return uitvoerder().uitvoeren([&] { return kan_pauze_; });
}
void clsMirocap::KanPauze(bool waarde) {
  uitvoerder().uitvoeren([&] { kan_pauze_ = waarde; });
}

void clsMirocap::settings() {
  uitvoerder().uitvoeren([&] { op_vensterdraad([&] { vensters_->instellingen_tonen(); }); });
}

bool clsMirocap::OpnameStarten(std::string& FilmNaam) {
  return uitvoerder().uitvoeren([&] {
    opname_filmnaam_ = FilmNaam;
    // The check has already told the user why the name is refused, so false goes back without
    // another message.
    if (!dazzle::filmnaam_goed(FilmNaam)) return false;
    op_vensterdraad([&] {
      auto& b = vensters_->besturing();
      b.zetten(id::OpnameReserve, Waarde(999999));
      b.aanroepen(id::OpnameStart, {Waarde(FilmNaam)});
    });
    // Set after the control took the start: when the start throws, this line is not reached.
    opname_loopt_ = true;
    return true;
  });
}

void clsMirocap::OpnameStoppen() {
  uitvoerder().uitvoeren([&] {
    op_vensterdraad([&] {
      auto& b = vensters_->besturing();
      // The control is asked, not the flag, so a film that has already ended leads to the message.
      // The flag is cleared in both cases.
      if (b.lezen(id::ReadyState).getal() == dazzle::kOpname)
        b.aanroepen(id::OpnameStop);
      else
        platform::MsgBox(platform::schermmelding(1013, "Opname stoppen is niet gelukt!"));
    });
    opname_loopt_ = false;
  });
}

void clsMirocap::OpnamePauze() {}
void clsMirocap::OpnameDoorgaan() {}

Waarde clsMirocap::OpnameBytes() {
  return uitvoerder().uitvoeren([&] {
    // Without a recording the answer is an empty value, not zero.
    if (!opname_loopt_) return Waarde();
    std::string fout;
    // The error text is fetched on the window's thread and thrown outside that call, before the
    // size of a film that went wrong is reported.
    op_vensterdraad([&] { fout = vensters_->besturing().opnamefout(); });
    if (!fout.empty()) throw platform::Filmfout(fout);
    return dazzle::filmgrootte(opname_filmnaam_);
  });
}

// Pressing "Zetten" ends by switching the preview on, so the preview must be switched off after
// it, not before.
void clsMirocap::klaarzetten() {
  op_vensterdraad([&] {
    vensters_->zetten();
    preview_zetten(*vensters_, false);
  });
}

void clsMirocap::KaartKlaarzetten() {
  uitvoerder().uitvoeren([&] { klaarzetten(); });
}

Waarde clsMirocap::KaartOpen() { return Waarde(false); }

bool clsMirocap::StartKaart(std::string& Dirr) {
  return uitvoerder().uitvoeren([&] {
    try {
      klaarzetten();
      // The caller's own string is changed: "D:\film" becomes "D:\film\", and an empty one becomes
      // a single backslash. When the preparation above fails it stays as it was.
      if (Dirr.empty() || Dirr.back() != '\\') Dirr += "\\";
      op_vensterdraad([&] { preview_zetten(*vensters_, false); });
      return true;
    } catch (const std::exception& e) {
      platform::MsgBox(e.what());
      return false;
    }
  });
}

// Must run on the window's thread, as both callers arrange. The flag is cleared before the stop,
// so a stop that fails is not tried again by the destructor.
void clsMirocap::opname_afsluiten() {
  if (!opname_loopt_) return;
  opname_loopt_ = false;
  auto& b = vensters_->besturing();
  if (b.lezen(id::ReadyState).getal() == dazzle::kOpname) b.aanroepen(id::OpnameStop);
}

void clsMirocap::StopKaart() {
  // a film still running is closed whole: the card is put away after this
  uitvoerder().uitvoeren([&] { op_vensterdraad([&] { opname_afsluiten(); }); });
}

// Inside this method the parameter hides the type of the same name; it is a plain bool.
void clsMirocap::Preview(bool& Waarde) {
  uitvoerder().uitvoeren([&] { op_vensterdraad([&] { preview_zetten(*vensters_, Waarde); }); });
}

}  // namespace mirocap
