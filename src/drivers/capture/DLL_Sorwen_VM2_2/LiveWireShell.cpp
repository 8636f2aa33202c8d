/*
 * Drives one video source for preview, recording and stills, with the parts addressed by component
 * names in text. The source opens when first needed and is then shared; changed settings drop it
 * unless a film is running. No timer ends a segment: the length is checked when a caller asks for
 * size, frame count or state, so long recordings depend on that polling. Overlay drawings are
 * queued first, become current on "Update OSD" and are handed to the source from there, and again
 * whenever a source opens.
 */
#include "drivers/capture/DLL_Sorwen_VM2_2/LiveWireShell.h"

#include <QByteArray>
#include <QColor>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "platform/deur_beeld.h"
#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "platform/cp1252.h"
#include "platform/schermtekst.h"
#include "platform/stuurprogrammas.h"

namespace sorwen {

using platform::Apparaatfout;
namespace media = platform::media;

// Works on a copy of the defaults. One unusable value leaves just that field at its default, while
// a wrong root element or broken XML discards everything read.
Configuratie configuratie_lezen(const std::string& pad) {
  Configuratie c;
  // through the door: a pipe, a device or a file of gigabytes under the name keeps the defaults, told
  platform::Weigering w = platform::Weigering::geen;
  const auto bytes = platform::bytes_lezen(pad, platform::Leessoort::instellingen, &w);
  if (!bytes) {
    // A file that cannot be opened gives the defaults without a message; the other refusals are
    // shown to the user first.
    if (w != platform::Weigering::niet_te_openen) platform::MsgBox(platform::weigering_melding(pad, w), platform::vbOKOnly | platform::vbExclamation);
    return c;
  }
  // `fromRawData` does not copy, so `bytes` has to stay alive as long as the reader is used.
  QXmlStreamReader x(QByteArray::fromRawData(bytes->inhoud.data(), static_cast<qsizetype>(bytes->inhoud.size())));
  Configuratie gelezen = c;
  // Reading the text also consumes the element up to its end tag, which the loop below relies on.
  // A value outside the range, such as 300 for `ingang`, leaves `doel` untouched.
  auto getal = [&](int& doel, int min, int max) {
    bool goed = false;
    const int v = x.readElementText().trimmed().toInt(&goed);
    if (goed && v >= min && v <= max) doel = v;
  };
  if (!x.readNextStartElement() || x.name() != QLatin1String("configuratie")) return c;
  while (x.readNextStartElement()) {
    const auto naam = x.name();
    if (naam == QLatin1String("bron")) {
      const std::string b = x.readElementText().trimmed().toStdString();
      if (b == "simulatie" || b.rfind("/dev/", 0) == 0) gelezen.bron = b;
    } else if (naam == QLatin1String("ingang")) {
      getal(gelezen.ingang, 0, 255);
    } else if (naam == QLatin1String("formaat")) {
      const QString t = x.readElementText().trimmed();
      if (t == "720x480") gelezen.ntsc = true;
      if (t == "720x576") gelezen.ntsc = false;
    } else if (naam == QLatin1String("bitrate")) {
      getal(gelezen.bitrate, 100000, 50000000);
    } else if (naam == QLatin1String("mpeg")) {
      // Goes through a number so that the range check applies: "3" leaves `m` as it was and
      // thereby the present choice.
      int m = gelezen.mpeg1 ? 1 : 2;
      getal(m, 1, 2);
      gelezen.mpeg1 = m == 1;
    } else {
      // "beeldsnelheid" ends up here too: it is written for the reader of the file, but the frame
      // rate follows from "formaat".
      x.skipCurrentElement();
    }
  }
  // a file that breaks off keeps the defaults whole
  return x.hasError() ? c : gelezen;
}

void configuratie_schrijven(const std::string& pad, const Configuratie& c) {
  QByteArray bytes;
  QXmlStreamWriter x(&bytes);
  x.setAutoFormatting(true);
  x.writeStartDocument();
  x.writeStartElement("configuratie");
  x.writeTextElement("bron", QString::fromStdString(c.bron));
  x.writeTextElement("ingang", QString::number(c.ingang));
  x.writeTextElement("formaat", c.ntsc ? "720x480" : "720x576");
  x.writeTextElement("beeldsnelheid", c.ntsc ? "29.97" : "25");
  x.writeTextElement("bitrate", QString::number(c.bitrate));
  x.writeTextElement("mpeg", c.mpeg1 ? "1" : "2");
  x.writeEndElement();
  x.writeEndDocument();
  // The document is complete in memory before the file is touched. `SaveConfiguration` turns this
  // exception into an `Apparaatfout`.
  if (platform::klein_bestand_schrijven(pad, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) != 0) throw std::runtime_error(platform::pad_als_tekst(pad) + platform::schermmelding(616, ": kan niet schrijven"));
}

// The overlay as the card keeps it: what is drawn at a place replaces what was drawn there, the
// drawing shows from "Update OSD" on, and only while "OSD" runs.
struct LiveWireShell::Osd {
  // The keys are the parameter names callers pass to `SetParameter` and `GetParameter`, so
  // renaming one here breaks the link with the drawing code below.
  std::map<std::string, std::int32_t> getallen{{"X", 0},          {"Y", 0},           {"Text Size", 16},
                                               {"Text Style", 0}, {"Text Color", 0xFFFFFF}, {"Text BgColor", 0},
                                               {"Text Alpha", 255}, {"Text Background Alpha", 255}, {"BMP Alpha", 255}};
  std::string font = "Arial";
  std::string tekst;
  std::string bestand;
  bool loopt = false;
  bool wissen = false;
  std::vector<media::Overlay::Tekst> wachtend, getoond;
  std::vector<media::Overlay::Plaatje> wachtend_p, getoond_p;

  static QColor kleur(std::int32_t rgb) {
    if (rgb < 0) return Qt::black;
    // Red sits in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  }
  // Takes a snapshot of the current values. A later change of place, font or colour affects the
  // next drawing, not the ones already queued.
  void tekst_tekenen() {
    media::Overlay::Tekst t;
    t.tekst = platform::cp1252_naar_unicode(tekst);
    t.plek = QPoint(getallen["X"], getallen["Y"]);
    t.font = QString::fromStdString(font);
    t.grootte = getallen["Text Size"];
    // The style is a set of bits: 1 is bold, 2 is italic, 3 is both.
    t.vet = getallen["Text Style"] & 1;
    t.cursief = getallen["Text Style"] & 2;
    t.kleur = kleur(getallen["Text Color"]);
    t.achtergrond = kleur(getallen["Text BgColor"]);
    t.alfa = getallen["Text Alpha"];
    t.achtergrond_alfa = getallen["Text Background Alpha"];
    wachtend.push_back(t);
  }
  void plaatje_tekenen() {
    // The picture is loaded at the moment of drawing, so another file name set afterwards does not
    // change it.
    const QImage b = platform::beeld_lezen(bestand);
    if (b.isNull()) throw Apparaatfout("OSD: " + platform::pad_als_tekst(bestand) + platform::schermmelding(615, " is geen plaatje"));
    wachtend_p.push_back({b, QPoint(getallen["X"], getallen["Y"]), getallen["BMP Alpha"]});
  }
  void bijwerken() {
    // Clearing comes before the queue is added, so a drawing made after "Reset OSD" survives the
    // same update.
    if (wissen) {
      getoond.clear();
      getoond_p.clear();
      wissen = false;
    }
    for (auto& t : wachtend) {
      // Only an equal position replaces, and texts and pictures have separate lists: a text at 0,0
      // leaves a picture at 0,0 alone. Of two queued texts at one place the last remains.
      std::erase_if(getoond, [&](const auto& o) { return o.plek == t.plek; });
      getoond.push_back(t);
    }
    for (auto& p : wachtend_p) {
      std::erase_if(getoond_p, [&](const auto& o) { return o.plek == p.plek; });
      getoond_p.push_back(p);
    }
    wachtend.clear();
    wachtend_p.clear();
  }
  void tonen(media::Bron* bron) const {
    // Nothing is lost without a source, because `bron_openen` calls this again once there is one.
    if (!bron) return;
    if (loopt)
      bron->overlay().zetten(getoond, getoond_p);
    else
      bron->overlay().zetten({}, {});
  }
};

LiveWireShell::LiveWireShell() : osd_(std::make_unique<Osd>()) {}

LiveWireShell::~LiveWireShell() {
  // a running film is closed whole when the shell goes
  opname_stoppen();
  // A thread of `GrabStill` may keep the source alive after the shell, so the listener with its
  // plain window pointer has to be taken off here.
  if (bron_ && preview_luisteraar_) bron_->luisteraar_verwijderen(preview_luisteraar_);
}

// One hook shared by all shells, returned by reference so that it can be assigned. While it is
// empty, `ShowSettingsDialog` reports 1, the same as a cancelled dialog.
std::function<bool(Configuratie&)>& LiveWireShell::instellingendialoog() {
  static std::function<bool(Configuratie&)> d;
  return d;
}

void LiveWireShell::configuratie_zetten(const Configuratie& c) {
  // Equal settings stop here, which spares an open source a needless restart.
  if (c == config_) return;
  config_ = c;
  // the source opens anew with the new settings when it is next needed; a film goes on as it is
  if (!opname_) {
    if (bron_ && preview_luisteraar_) bron_->luisteraar_verwijderen(preview_luisteraar_);
    preview_luisteraar_ = 0;
    bron_.reset();
    if (preview_) preview_koppelen();
  }
}

void LiveWireShell::LoadConfiguration(const std::string& pad) { configuratie_zetten(configuratie_lezen(pad)); }

void LiveWireShell::SaveConfiguration(const std::string& pad) {
  try {
    configuratie_schrijven(pad, config_);
  } catch (const std::exception& e) {
    throw Apparaatfout(e.what());
  }
}

void LiveWireShell::ShowSettingsDialog(void*, const std::string&, std::int32_t& resultaat) {
  resultaat = 1;
  // The dialog edits a copy, so cancelling leaves the current settings as they are.
  Configuratie c = config_;
  if (instellingendialoog() && instellingendialoog()(c)) {
    configuratie_zetten(c);
    resultaat = 0;
  }
}

bool LiveWireShell::bron_openen() {
  if (bron_) return true;
  media::Bronkeuze k;
  k.gesimuleerd = config_.bron == "simulatie";
  k.apparaat = config_.bron;
  k.ingang = config_.ingang;
  k.norm.ntsc = config_.ntsc;
  auto b = std::make_shared<media::Bron>(k);
  bronfout_.clear();
  if (!b->openen(&bronfout_)) return false;
  // Stored only after a successful opening. A failure leaves `bron_` empty with the reason in
  // `bronfout_`, and the next call tries again.
  bron_ = std::move(b);
  osd_->tonen(bron_.get());
  return true;
}

// Also serves to switch the preview off: the old listener always goes first, so there are never
// two, and a new one follows only with preview on, a window set and a source that opens.
void LiveWireShell::preview_koppelen() {
  if (bron_ && preview_luisteraar_) bron_->luisteraar_verwijderen(preview_luisteraar_);
  preview_luisteraar_ = 0;
  // The order matters: the source is not opened for a preview that is off or has no window.
  if (!preview_ || !venster_ || !bron_openen()) return;
  Videovenster* v = venster_;
  // The callback holds the window and not the shell, so a change of `venster_` takes effect only
  // by coupling again.
  preview_luisteraar_ = bron_->luisteraar_toevoegen([v](const QImage& b) { v->beeld_tonen(b); });
}

void LiveWireShell::SetVideoWindow(const std::string&, Videovenster* venster) {
  venster_ = venster;
  if (preview_) preview_koppelen();
}

void LiveWireShell::SetFileName(const std::string& component, const std::string& pad) {
  if (component == "Storage" || component == "Video Storage") filmnaam_ = pad;
  else if (component == "Still Image Storage") stillnaam_ = pad;
  // the audio storage and the encoders have no file of their own here
}

// Segment 0 has the plain name; "film.mpg" gives "film_2.mpg" for 2. A dot in a folder name does
// not count as an extension: "/a.b/film" becomes "/a.b/film_2.mpg".
std::string LiveWireShell::segmentnaam(int n) const {
  if (n == 0) return filmnaam_;
  std::string basis = filmnaam_;
  const auto punt = basis.rfind('.');
  std::string ext = ".mpg";
  if (punt != std::string::npos && basis.find('/', punt) == std::string::npos) {
    ext = basis.substr(punt);
    basis.erase(punt);
  }
  return basis + "_" + std::to_string(n) + ext;
}

void LiveWireShell::opname_starten(const std::string& pad) {
  if (!bron_openen()) throw Apparaatfout("VM2-2: " + bronfout_);
  media::Filmkeuze f;
  f.mpeg1 = config_.mpeg1;
  f.norm.ntsc = config_.ntsc;
  f.bitrate = config_.bitrate;
  try {
    opname_ = std::make_unique<media::Opname>(*bron_, pad, f);
  } catch (const std::exception& e) {
    throw Apparaatfout(e.what());
  }
}

std::string LiveWireShell::opnamefout() const { return opname_ ? opname_->fout() : std::string(); }

void LiveWireShell::opname_stoppen() {
  if (!opname_) return;
  // Taken out of the member first, so the shell no longer counts as recording even when stopping
  // throws.
  auto o = std::move(opname_);
  try {
    o->stoppen();
  } catch (const std::exception& e) {
    eerdere_bytes_ += o->bytes();
    throw Apparaatfout(e.what());
  }
  eerdere_bytes_ += o->bytes();
  eerdere_beelden_ += o->beelden();
}

void LiveWireShell::segment_bewaken() {
  if (!opname_ || duur_ms_ <= 0) return;
  // Measured in recorded frames and not by the clock: 250 frames at 25 per second make 10000 ms,
  // 300 NTSC frames make 10010 ms. A duration of 0 or less means no splitting.
  const double film_ms = double(opname_->beelden()) * 1000.0 * (config_.ntsc ? 1001.0 / 30000.0 : 1.0 / 25.0);
  if (film_ms < duur_ms_) return;
  opname_stoppen();
  // Numbering starts at 0, so with three segments the numbers 0, 1 and 2 are recorded, after which
  // recording ends.
  if (segment_ + 1 < segmenten_) opname_starten(segmentnaam(++segment_));
}

void LiveWireShell::GetDataSize(const std::string& component, std::int32_t& grootte) {
  segment_bewaken();
  grootte = 0;
  // Counts closed segments plus the running one, in thousands of bytes: 2500000 bytes gives 2500.
  if (component == "Storage") grootte = std::int32_t((eerdere_bytes_ + (opname_ ? opname_->bytes() : 0)) / 1000);
}

void LiveWireShell::GetFrameCount(const std::string& component, std::int32_t& aantal) {
  segment_bewaken();
  aantal = 0;
  if (component == "Video Encoder") aantal = std::int32_t(eerdere_beelden_ + (opname_ ? opname_->beelden() : 0));
}

void LiveWireShell::GetState(const std::string& component, std::int32_t& stand) {
  segment_bewaken();
  // 1 means not recording, 2 recording and 3 paused. Components other than "Capture" always report
  // 1.
  stand = 1;
  if (component == "Capture" && opname_) stand = opname_->gepauzeerd() ? 3 : 2;
}

void LiveWireShell::StartComponent(const std::string& component, std::int32_t a, std::int32_t b) {
  if (component == "Capture") {
    // A second start during a recording is ignored, so the running film keeps its counters and
    // segment number.
    if (opname_) return;
    if (filmnaam_.empty()) throw Apparaatfout(platform::schermmelding(617, "Capture: geen bestandsnaam"));
    // For "Capture", `a` is the number of segments, at least one, and `b` the length of each in
    // milliseconds.
    segmenten_ = std::max(1, a);
    duur_ms_ = b;
    segment_ = 0;
    eerdere_bytes_ = 0;
    eerdere_beelden_ = 0;
    opname_starten(filmnaam_);
  } else if (component == "Preview") {
    preview_ = true;
    preview_koppelen();
  } else if (component == "OSD") {
    osd_->loopt = true;
    osd_->tonen(bron_.get());
  }
}

void LiveWireShell::StopComponent(const std::string& component) {
  if (component == "Capture") {
    opname_stoppen();
  } else if (component == "Preview") {
    preview_ = false;
    // With `preview_` false this only removes the listener; the source stays open for recording
    // and stills.
    preview_koppelen();
  } else if (component == "OSD") {
    osd_->loopt = false;
    osd_->tonen(bron_.get());
  }
}

void LiveWireShell::PauseComponent(const std::string& component) {
  if (component == "Capture" && opname_) opname_->pauze();
}

void LiveWireShell::ResumeComponent(const std::string& component) {
  if (component == "Capture" && opname_) opname_->doorgaan();
}

void LiveWireShell::ExecuteRequests(const LiveWireRequest* eerste, std::int32_t aantal) {
  for (std::int32_t i = 0; i < aantal && eerste; ++i) {
    const auto& r = eerste[i];
    if (r.soort == 1 && r.component == "Capture" && opname_) {
      // Asked before stopping, since the new segment is a new recording object and must be paused
      // again by hand.
      const bool pauze = opname_->gepauzeerd();
      opname_stoppen();
      // Raises the same number that `segment_bewaken` compares with `segmenten_`, so a split on
      // request uses up one of the planned segments.
      opname_starten(segmentnaam(++segment_));
      if (pauze) opname_->pauze();
    }
  }
}

void LiveWireShell::GrabStill(const std::string&, std::int32_t aantal, std::int32_t interval) {
  if (!bron_openen()) throw Apparaatfout("VM2-2: " + bronfout_);
  if (stillnaam_.empty()) throw Apparaatfout(platform::schermmelding(618, "Grab: geen bestandsnaam"));
  // the stills are written on a thread of their own, each whole under its name at once
  std::thread([bron = bron_, naam = stillnaam_, aantal, interval] {
    for (std::int32_t i = 0; i < std::max(1, aantal); ++i) {
      // The first still is taken at once; after that an interval of 25 waits 25 times 40 ms, one
      // second.
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(40) * std::max(1, interval));
      const QImage beeld = bron->laatste_beeld();
      std::string pad = naam;
      const auto p = pad.find("%0");
      // "still%0.bmp" becomes "still0.bmp", "still1.bmp" and so on; a name without the mark is
      // used unchanged for each still.
      if (p != std::string::npos) pad.replace(p, 2, std::to_string(i));
      if (!beeld.isNull()) platform::beeld_schrijven(beeld, pad, "BMP");
    }
  }).detach();
}

void LiveWireShell::GetAssemblies(LiveWireList& lijst) { lijst = {1, {{1, "VM2-2"}}}; }
void LiveWireShell::SetCurrentAssembly(std::int32_t) {}

void LiveWireShell::GetProfiles(LiveWireList& lijst) {
  // The first number is the current profile. MPEG-1 is tested first, so it reports 3 whatever the
  // picture format.
  lijst = {config_.mpeg1 ? 3 : config_.ntsc ? 2 : 1, {{1, "MPEG-2 PAL"}, {2, "MPEG-2 NTSC"}, {3, "MPEG-1 PAL"}}};
}

void LiveWireShell::SetCurrentProfile(std::int32_t id) {
  Configuratie c = config_;
  // An id other than 2 or 3 ends up as MPEG-2 PAL.
  c.ntsc = id == 2;
  c.mpeg1 = id == 3;
  configuratie_zetten(c);
}

void LiveWireShell::GetInputs(LiveWireList& lijst) {
  if (config_.bron == "simulatie")
    lijst = {0, {{0, "Testbeeld"}}};
  else
    lijst = {config_.ingang, {{0, "Composiet"}, {1, "S-Video"}}};
}

void LiveWireShell::SetCurrentInput(std::int32_t& id) {
  Configuratie c = config_;
  c.ingang = id;
  configuratie_zetten(c);
}

void LiveWireShell::GetParameter(const std::string& component, const std::string& naam, std::int32_t& waarde) {
  waarde = 0;
  if (component == "VM2" && naam == "Hardware Status") {
    // Asking for the status opens the source when it is not open yet, so this query can take hold
    // of the device.
    waarde = bron_openen() ? 1 : 0;
  } else if (component == "OSD") {
    // `find` instead of `[]`, because the latter would add an unknown name to the map.
    const auto i = osd_->getallen.find(naam);
    if (i != osd_->getallen.end()) waarde = i->second;
  }
}

void LiveWireShell::SetParameter(const std::string& component, const std::string& naam, std::int32_t waarde) {
  if (component != "OSD") return;
  if (naam == "Draw Text") {
    if (waarde) osd_->tekst_tekenen();
  } else if (naam == "Draw Image") {
    if (waarde) osd_->plaatje_tekenen();
  } else if (naam == "Reset OSD") {
    if (waarde) {
      // Queued drawings go at once, but what is on screen stays until the next "Update OSD".
      osd_->wissen = true;
      osd_->wachtend.clear();
      osd_->wachtend_p.clear();
    }
  } else if (naam == "Update OSD") {
    if (waarde) {
      osd_->bijwerken();
      osd_->tonen(bron_.get());
    }
  } else {
    // Every other name is stored as a number, also one the drawing code does not use, and can be
    // read back with `GetParameter`.
    osd_->getallen[naam] = waarde;
  }
}

// These texts are picked up by the next "Draw Text" or "Draw Image", so they have to be set before
// it.
void LiveWireShell::SetParameterText(const std::string& component, const std::string& naam, const std::string& tekst) {
  if (component != "OSD") return;
  if (naam == "Font") osd_->font = tekst;
  else if (naam == "Text") osd_->tekst = tekst;
  else if (naam == "File Name") osd_->bestand = tekst;
}

}  // namespace sorwen
