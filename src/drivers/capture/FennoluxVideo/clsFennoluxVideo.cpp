/*
 * Drives the capture control in the video window and keeps two facts about the film itself: its
 * name and whether it is running. Members that use the windows nest two calls, the runner outside
 * and the window's thread inside; plain fields need only the runner. StartKaart readies the
 * control and the preview, OpnameStarten sets the name and the flag, and OpnameBytes, StopKaart
 * and the destructor act on that flag.
 */
#include "drivers/capture/FennoluxVideo/clsFennoluxVideo.h"

#include "platform/meldingen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/uitvoerder.h"
#include "platform/vensterdraad.h"

namespace fennolux {

using platform::op_vensterdraad;
using platform::Waarde;
namespace id = dazzle::id;

void preview_zetten(Vensters& v, bool waarde) {
  try {
    auto& b = v.besturing();
    if (b.lezen(id::ReadyState).getal() == dazzle::kKlaar && waarde) {
      b.aanroepen(id::PreviewStart);
    } else {
      const double stand = b.lezen(id::ReadyState).getal();
      if (stand == dazzle::kPreview || stand == 60) b.aanroepen(id::PreviewStop);
    }
    // Beeld passes through false first, so a request for true reaches the control as a change even
    // when it already stood at true.
    b.zetten(id::Beeld, Waarde(false));
    b.zetten(id::Beeld, Waarde(waarde));
    v.video_tonen(false);
    b.container_zetten("Visible", Waarde(waarde));
    v.video_tonen(waarde);
    // Stored last, so a step that threw earlier leaves the old setting; a refused write lands in
    // this function's own catch.
    if (!platform::SaveSetting(kApp, kPreviewSectie, "Preview", waarde ? "True" : "False"))
      throw platform::Apparaatfout(platform::schermmelding(622, "Instellingen niet geschreven"));
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

clsFennoluxVideo::clsFennoluxVideo(std::shared_ptr<Vensters> vensters) : vensters_(std::move(vensters)) {}

// The inner catch lets the windows unload even when closing the film fails; the outer one keeps an
// exception from leaving the destructor, which would end the process.
clsFennoluxVideo::~clsFennoluxVideo() {
  uitvoerder().stoppen();
  try {
    op_vensterdraad([&] {
      // the film of a card that goes is closed whole before its windows go
      try {
        opname_afsluiten();
      } catch (...) {
      }
      vensters_->ontladen();
    });
  } catch (...) {
  }
}

bool clsFennoluxVideo::KanPauze() {
  return uitvoerder().uitvoeren([&] { return kan_pauze_; });
}
void clsFennoluxVideo::KanPauze(bool waarde) {
  uitvoerder().uitvoeren([&] { kan_pauze_ = waarde; });
}

void clsFennoluxVideo::Preview(bool& waarde) {
  uitvoerder().uitvoeren([&] { op_vensterdraad([&] { preview_zetten(*vensters_, waarde); }); });
}

bool clsFennoluxVideo::BenJeEr() {
  return true;
}

// A refused name returns false before the control is touched. The flag is set only after
// OpnameStart has returned, so a throw leaves it as it was.
bool clsFennoluxVideo::OpnameStarten(std::string& Naam) {
  return uitvoerder().uitvoeren([&] {
    opname_filmnaam_ = Naam;
    if (!dazzle::filmnaam_goed(Naam)) return false;
    op_vensterdraad([&] {
      auto& b = vensters_->besturing();
      b.zetten(id::OpnameReserve, Waarde(15000000));
      b.aanroepen(id::OpnameStart, {Waarde(Naam)});
    });
    opname_loopt_ = true;
    return true;
  });
}

void clsFennoluxVideo::OpnameStoppen() {
  uitvoerder().uitvoeren([&] {
    std::string fout;
    try {
      op_vensterdraad([&] { vensters_->besturing().aanroepen(id::OpnameStop); });
    } catch (const std::exception& e) {
      fout = e.what();
    }
    opname_loopt_ = false;
    if (!fout.empty()) platform::MsgBox(fout);
  });
}

void clsFennoluxVideo::OpnamePauze() {}
void clsFennoluxVideo::OpnameDoorgaan() {}

void clsFennoluxVideo::klaarzetten() {
  op_vensterdraad([&] {
    vensters_->besturing();
    vensters_->LaadInstellingen();
    vensters_->video_tonen(true);
    vensters_->besturing().aanroepen(id::PreviewStart);
  });
}

void clsFennoluxVideo::KaartKlaarzetten() {
  uitvoerder().uitvoeren([&] { klaarzetten(); });
}

void clsFennoluxVideo::settings() {
  uitvoerder().uitvoeren([&] { op_vensterdraad([&] { vensters_->instellingen_tonen(); }); });
}

bool clsFennoluxVideo::StartKaart(std::string& Dirr) {
  return uitvoerder().uitvoeren([&] {
    try {
      kaart_open_ = true;
      klaarzetten();
      // D:\Film gains a closing backslash, a path that has one is kept, and an empty one becomes a
      // single backslash.
      if (Dirr.empty() || Dirr.back() != '\\') Dirr += "\\";
      return true;
    } catch (const std::exception& e) {
      platform::MsgBox(e.what());
      return false;
    }
  });
}

// Call this on the window's thread. The flag drops before the control is called, so a stop that
// throws is not tried again by the destructor.
void clsFennoluxVideo::opname_afsluiten() {
  if (!opname_loopt_) return;
  opname_loopt_ = false;
  vensters_->besturing().aanroepen(id::OpnameStop);
}

void clsFennoluxVideo::StopKaart() {
  uitvoerder().uitvoeren([&] {
    op_vensterdraad([&] {
      // a film still running is closed whole: the card is put away after this
      opname_afsluiten();
      preview_zetten(*vensters_, false);
    });
  });
}

Waarde clsFennoluxVideo::KaartOpen() {
  return uitvoerder().uitvoeren([&] { return Waarde(kaart_open_); });
}

// Without a running film the value is empty; an error the control reports is thrown before the
// size is read.
Waarde clsFennoluxVideo::OpnameBytes() {
  return uitvoerder().uitvoeren([&] {
    if (!opname_loopt_) return Waarde();
    std::string fout;
    op_vensterdraad([&] { fout = vensters_->besturing().opnamefout(); });
    if (!fout.empty()) throw platform::Filmfout(fout);
    return dazzle::filmgrootte(opname_filmnaam_);
  });
}

}  // namespace fennolux
