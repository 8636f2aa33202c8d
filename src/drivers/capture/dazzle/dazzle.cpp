/*
 * Implements the capture control twice: as a fake that logs what it is asked, and over the media
 * layer with a video device or a simulated source. In the real one, preview and recording share a
 * single source, which opens when the first of them needs it and closes once neither does.
 * Property writes are checked, passed to the device where it has such a control, and then kept; a
 * recording takes its settings from the kept values at its start. Frames arrive on the source's
 * thread and reach the screen through a small state guarded by a mutex.
 */
#include "drivers/capture/dazzle/dazzle.h"
#include "platform/deur.h"

#include "platform/meldingen.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace dazzle {

using platform::Apparaatfout;
using platform::Waarde;

namespace {

// ReadyState is missing on purpose: it can be read but not written, and both controls answer it
// before they ask this. An id added here also needs a starting value in the DazzleBesturing
// constructor, because reading looks it up with at().
bool is_eigenschap(int dispid) {
  switch (dispid) {
    case id::Helderheid:
    case id::Contrast:
    case id::OpnameReserve:
    case id::Beeld:
    case id::Verzadiging:
    case id::Scherpte:
    case id::Tint:
    case id::Bitrate:
    case id::Niveau:
    case id::Formaat:
    case id::Ingang:
    case id::Mpeg:
    case id::Mpeg2Vlag:
      return true;
    default:
      return false;
  }
}
bool is_methode(int dispid) {
  return dispid == id::OpnameStart || dispid == id::OpnameStop || dispid == id::PreviewStart || dispid == id::PreviewStop;
}
bool is_container(const std::string& naam) {
  return naam == "Left" || naam == "Top" || naam == "Width" || naam == "Height" || naam == "Visible";
}

long geheel(const Waarde& w, int dispid) {
  const double d = w.getal();
  // The test comes before rounding, and the result fits a 32-bit int, which later casts rely on.
  // Halves go to even: 41.5 and 42.5 both become 42.
  if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
    throw Apparaatfout("Overflow: " + platform::schermmelding(629, "eigenschap ") + std::to_string(dispid));
  return long(platform::afronden_even(d));
}

[[noreturn]] void ongeldig(int dispid, const Waarde& w) {
  throw Apparaatfout(platform::schermmelding(626, "Ongeldige waarde voor eigenschap ") + std::to_string(dispid) + ": " + w.tekst());
}

// What the control refuses to hold, whichever control it is.
void controleren(int dispid, const Waarde& w) {
  switch (dispid) {
    case id::Formaat: {
      // The value is judged after rounding, so 23.4 counts as 23 and is accepted.
      const long c = geheel(w, dispid);
      if (c != 0 && c != 4 && c != 6 && c != 23 && c != 24) ongeldig(dispid, w);
      break;
    }
    case id::Mpeg: {
      const long c = geheel(w, dispid);
      if (c != 68 && c != 69) ongeldig(dispid, w);
      break;
    }
    case id::Niveau: {
      const long c = geheel(w, dispid);
      if (c < 40 || c > 43) ongeldig(dispid, w);
      break;
    }
    case id::Ingang: {
      const long c = geheel(w, dispid);
      if (c != 20 && c != 21) ongeldig(dispid, w);
      break;
    }
    case id::Bitrate:
      if (geheel(w, dispid) <= 0) ongeldig(dispid, w);
      break;
    // These two are truth values: any value is taken here, and zetten reduces it to true or false.
    case id::Beeld:
    case id::Mpeg2Vlag:
      break;
    default:
      // Called for its exception alone: the other properties need a whole number in range and have
      // no further limits here.
      geheel(w, dispid);
  }
}

}  // namespace

void onbekend(int dispid) {
  throw Apparaatfout("DazzleStreamCapture: " + platform::schermmelding(623, "onbekend dispatch-id ") + std::to_string(dispid));
}

std::optional<QSize> formaat_grootte(int code, int mpeg) {
  switch (code) {
    case 0:
      // Code 0 is the full size of the MPEG kind, so the same code gives two sizes. The other
      // codes have one size whatever the kind.
      return mpeg == 69 ? QSize(720, 576) : QSize(352, 288);
    case 4:
      return QSize(480, 576);
    case 6:
    case 24:
      return QSize(176, 144);
    case 23:
      return QSize(352, 288);
    default:
      return std::nullopt;
  }
}

bool filmnaam_goed(const std::string& naam) {
  // Names shorter than four characters are compared whole, as the subtraction would wrap round.
  // Upper case makes "film.mpg" as good as "FILM.MPG".
  std::string staart = naam.size() >= 4 ? naam.substr(naam.size() - 4) : naam;
  for (auto& c : staart) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (staart != ".MPG") {
    platform::MsgBox(platform::schermmelding(1010, "Naam heeft geen .MPG extensie!"));
    return false;
  }
  // symlink_status looks at the name itself, so a link that points to nothing also counts as
  // existing.
  std::error_code f;
  // a folder of that name counts as well
  if (std::filesystem::exists(std::filesystem::symlink_status(naam, f))) {
    platform::MsgBox(platform::schermmelding(1011, "Naam bestaat al! Geef andere naam!"));
    return false;
  }
  return true;
}

Waarde filmgrootte(const std::string& pad) {
  std::error_code f;
  const auto n = std::filesystem::file_size(pad, f);
  if (f) throw Apparaatfout(platform::pad_als_tekst(pad) + ": " + f.message());
  // A double holds file sizes beyond 2 GB exactly, which a 32-bit number could not.
  return Waarde(double(n));
}

Bron bron_uit_tekst(const std::string& tekst) {
  Bron b;
  // rfind with position 0 tests the start of the text: "/dev/video0" selects that device, while
  // "simulatie" leaves the defaults of Bron.
  if (tekst.rfind("/dev/", 0) == 0) {
    b.gesimuleerd = false;
    b.apparaat = tekst;
  }
  return b;
}

// ---- the recording fake

Waarde DazzleProef::lezen(int dispid) {
  // Logged before the refusal, so a refused request still shows in the log.
  log.push_back("get " + std::to_string(dispid));
  if (weigert.count(dispid)) throw Apparaatfout(platform::schermmelding(627, "geweigerd: ") + std::to_string(dispid));
  if (dispid == id::ReadyState) return Waarde(klaar);
  if (!is_eigenschap(dispid)) onbekend(dispid);
  auto w = waarden.find(dispid);
  // A property that was not put before reads as an empty value; the fake has no starting values of
  // its own.
  return w == waarden.end() ? Waarde() : w->second;
}

void DazzleProef::zetten(int dispid, const Waarde& waarde) {
  log.push_back("put " + std::to_string(dispid) + " " + waarde.tekst());
  if (weigert.count(dispid)) throw Apparaatfout(platform::schermmelding(627, "geweigerd: ") + std::to_string(dispid));
  if (!is_eigenschap(dispid)) onbekend(dispid);
  waarden[dispid] = waarde;
}

void DazzleProef::aanroepen(int dispid, const std::vector<Waarde>& argumenten) {
  std::string t = "call " + std::to_string(dispid);
  for (const auto& a : argumenten) t += " " + a.tekst();
  log.push_back(t);
  if (weigert.count(dispid)) throw Apparaatfout(platform::schermmelding(627, "geweigerd: ") + std::to_string(dispid));
  // The recording state wins over the preview, while preview_ remembers what to return to. Preview
  // on, recording on, preview off, recording off gives kPreview, kOpname, kOpname, kKlaar.
  switch (dispid) {
    case id::PreviewStart:
      preview_ = true;
      if (klaar != kOpname) klaar = kPreview;
      break;
    case id::PreviewStop:
      preview_ = false;
      if (klaar != kOpname) klaar = kKlaar;
      break;
    case id::OpnameStart:
      klaar = kOpname;
      break;
    case id::OpnameStop:
      klaar = preview_ ? kPreview : kKlaar;
      break;
    default:
      onbekend(dispid);
  }
}

void DazzleProef::container_zetten(const std::string& naam, const Waarde& waarde) {
  log.push_back(naam + " " + waarde.tekst());
  if (!is_container(naam)) throw Apparaatfout("DazzleStreamCapture: " + platform::schermmelding(624, "onbekende eigenschap ") + naam);
}

// ---- the control over the media layer

// The screen as the source's thread sees it: frames go there only while the preview runs and
// its picture is on.
struct DazzleBesturing::Schermstaat {
  // Guards both members below, which are changed by the control's calls and read on the source's
  // thread.
  std::mutex m;
  Scherm scherm;
  bool aan = false;
};

DazzleBesturing::DazzleBesturing(Bron bron) : keuze_(std::move(bron)) {
  // Each id that is_eigenschap accepts has its entry here. Kind 68 with size code 0 makes a new
  // control record at 352x288.
  waarden_ = {{id::Helderheid, Waarde(128)},  {id::Contrast, Waarde(64)},     {id::OpnameReserve, Waarde(0)},
              {id::Beeld, Waarde(false)},     {id::Verzadiging, Waarde(64)},  {id::Scherpte, Waarde(2)},
              {id::Tint, Waarde(64)},         {id::Bitrate, Waarde(4000000)}, {id::Niveau, Waarde(42)},
              {id::Formaat, Waarde(0)},       {id::Ingang, Waarde(20)},       {id::Mpeg, Waarde(68)},
              {id::Mpeg2Vlag, Waarde(false)}};
  // Shared ownership, because the frame listener keeps its own reference and may not depend on the
  // control being alive.
  scherm_ = std::make_shared<Schermstaat>();
}

DazzleBesturing::~DazzleBesturing() {
  // a film that runs when the control goes is closed whole
  try {
    opname_stoppen();
  } catch (...) {
  }
  // bron_sluiten_als_vrij does nothing while a preview is noted, so this must come first. The film
  // is out of the way even if stopping it failed.
  preview_ = false;
  bron_sluiten_als_vrij();
}

void DazzleBesturing::scherm_zetten(Scherm scherm) {
  std::lock_guard l(scherm_->m);
  scherm_->scherm = std::move(scherm);
}

std::string DazzleBesturing::film() const { return opname_ ? opname_->pad() : std::string(); }
// The error belongs to the running recording: once the film is stopped this reads empty, so it
// must be asked before.
std::string DazzleBesturing::opnamefout() const { return opname_ ? opname_->fout() : std::string(); }

Waarde DazzleBesturing::lezen(int dispid) {
  // A recording hides the preview state, so kPreview means that no film is being written.
  if (dispid == id::ReadyState) return Waarde(opname_ ? kOpname : preview_ ? kPreview : kKlaar);
  if (!is_eigenschap(dispid)) onbekend(dispid);
  return waarden_.at(dispid);
}

void DazzleBesturing::zetten(int dispid, const Waarde& waarde) {
  if (!is_eigenschap(dispid)) onbekend(dispid);
  // Checking comes first, then the device, then the kept value. When either refuses, the exception
  // leaves the old value in place.
  controleren(dispid, waarde);
  switch (dispid) {
    case id::Helderheid:
    case id::Contrast:
    case id::Verzadiging:
    case id::Scherpte:
    case id::Tint:
      regeling_zetten(dispid, geheel(waarde, dispid));
      break;
    default:
      break;
  }
  // What is kept is the rounded form: a level of 42.4 is stored and read back as 42.
  waarden_[dispid] = dispid == id::Beeld || dispid == id::Mpeg2Vlag ? Waarde(waarde.waar()) : Waarde(double(geheel(waarde, dispid)));
  if (dispid == id::Beeld) beeld_koppelen();
}

void DazzleBesturing::container_zetten(const std::string& naam, const Waarde& waarde) {
  if (!is_container(naam)) throw Apparaatfout("DazzleStreamCapture: " + platform::schermmelding(624, "onbekende eigenschap ") + naam);
  if (container) container(naam, waarde);
}

void DazzleBesturing::aanroepen(int dispid, const std::vector<Waarde>& argumenten) {
  if (!is_methode(dispid)) onbekend(dispid);
  // The start of a recording takes the film's path; the other three methods take nothing.
  const std::size_t nodig = dispid == id::OpnameStart ? 1 : 0;
  if (argumenten.size() != nodig)
    throw Apparaatfout("DazzleStreamCapture: " + platform::schermmelding(625, "verkeerd aantal argumenten voor ") + std::to_string(dispid));
  switch (dispid) {
    case id::PreviewStart:
      // Opening may throw, and then preview_ stays false. It also sets the picture while preview_
      // is still false, so the picture must be set again below.
      bron_openen();
      preview_ = true;
      beeld_koppelen();
      break;
    case id::PreviewStop:
      preview_ = false;
      beeld_koppelen();
      bron_sluiten_als_vrij();
      break;
    case id::OpnameStart: {
      // a film being written is closed whole before the next one starts
      opname_stoppen();
      // The settings are taken once, here. A later write of size, level or bit rate changes the
      // kept value for the next film, not this one.
      const int mpeg = int(waarden_.at(id::Mpeg).getal());
      const auto grootte = formaat_grootte(int(waarden_.at(id::Formaat).getal()), mpeg);
      platform::media::Filmkeuze f;
      f.mpeg1 = mpeg == 68;
      f.bitrate = int(waarden_.at(id::Bitrate).getal());
      f.breedte = grootte ? grootte->width() : 0;
      f.hoogte = grootte ? grootte->height() : 0;
      bron_openen();
      try {
        // The recording works on this source, which is why bron_sluiten_als_vrij refuses to close
        // it while opname_ is set.
        opname_ = std::make_unique<platform::media::Opname>(*bron_, argumenten[0].tekst(), f);
      } catch (const std::exception& e) {
        // opname_ is still empty after a failed start, so the source closes again unless the
        // preview uses it.
        bron_sluiten_als_vrij();
        throw Apparaatfout(e.what());
      }
      break;
    }
    case id::OpnameStop:
      opname_stoppen();
      bron_sluiten_als_vrij();
      break;
  }
}

void DazzleBesturing::opname_stoppen() {
  if (!opname_) return;
  // Moved out before stopping, so the control no longer counts as recording even when the stop
  // throws.
  auto opname = std::move(opname_);
  try {
    // a busy machine may take its time to write what is due
    opname->stoppen(std::chrono::milliseconds(20000));
  } catch (const std::exception& e) {
    throw Apparaatfout(e.what());
  }
}

void DazzleBesturing::bron_openen() {
  // Preview and recording both call this; the second one finds the source open and shares it.
  if (bron_ && bron_->is_open()) return;
  platform::media::Bronkeuze k;
  k.gesimuleerd = keuze_.gesimuleerd;
  if (!keuze_.gesimuleerd) k.apparaat = keuze_.apparaat;
  // The input is read as the source opens, 21 giving 1 and 20 giving 0. A change while it is open
  // counts from the next opening.
  k.ingang = int(waarden_.at(id::Ingang).getal()) == 21 ? 1 : 0;
  auto bron = std::make_unique<platform::media::Bron>(k);
  std::string fout;
  // The source stays in a local variable until it has opened, so a failure does not leave a dead
  // one in bron_.
  if (!bron->openen(&fout)) throw Apparaatfout(fout.empty() ? platform::schermmelding(628, "geen beeld") : fout);
  // The screen is called with the lock held. It must not call scherm_zetten or change the preview
  // on the same thread, as the mutex cannot be taken twice.
  luisteraar_ = bron->luisteraar_toevoegen([s = scherm_](const QImage& b) {
    std::lock_guard l(s->m);
    if (s->aan && s->scherm) s->scherm(b);
  });
  bron_ = std::move(bron);
  beeld_koppelen();
}

void DazzleBesturing::bron_sluiten_als_vrij() {
  // The one place that decides on closing: callers first clear their own use and then call this.
  if (!bron_ || preview_ || opname_) return;
  // The listener goes before the source closes; 0 marks that there is none.
  if (luisteraar_) bron_->luisteraar_verwijderen(luisteraar_);
  luisteraar_ = 0;
  bron_->sluiten();
  bron_.reset();
}

void DazzleBesturing::beeld_koppelen() {
  std::lock_guard l(scherm_->m);
  // Both are needed: a preview with its picture off keeps the source running but sends no frames
  // to the screen.
  scherm_->aan = preview_ && waarden_.at(id::Beeld).waar();
}

void DazzleBesturing::regeling_zetten(int dispid, long waarde) {
  // the simulated source has no controls: the value is kept only
  if (keuze_.gesimuleerd) return;
  std::uint32_t cid = 0;
  switch (dispid) {
    case id::Helderheid:
      cid = V4L2_CID_BRIGHTNESS;
      break;
    case id::Contrast:
      cid = V4L2_CID_CONTRAST;
      break;
    case id::Verzadiging:
      cid = V4L2_CID_SATURATION;
      break;
    case id::Scherpte:
      cid = V4L2_CID_SHARPNESS;
      break;
    case id::Tint:
      cid = V4L2_CID_HUE;
      break;
  }
  // The device is opened apart from the running source, so a control can be set while nothing is
  // streaming. O_NONBLOCK keeps the opening from waiting.
  const int fd = platform::apparaat_openen(keuze_.apparaat, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw Apparaatfout(keuze_.apparaat + ": " + std::strerror(errno));
  v4l2_control c{};
  c.id = cid;
  c.value = int(waarde);
  const bool goed = ::ioctl(fd, VIDIOC_S_CTRL, &c) == 0;
  // Kept at once, because close and the building of the message may change errno.
  const int err = errno;
  ::close(fd);
  if (!goed) throw Apparaatfout(keuze_.apparaat + ": " + platform::schermmelding(629, "eigenschap ") + std::to_string(dispid) + ": " + std::strerror(err));
}

}  // namespace dazzle
