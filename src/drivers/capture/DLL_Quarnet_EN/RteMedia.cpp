// The encoder control over the media layer. A configuration names its source; Open starts it,
// Init's members choose the film (microcode 0: MPEG-2 at full size, 3: MPEG-1 at 352 x 288), the
// input and the norm; Record writes "<OutputFile>.mpg" from the source's frames, never over an
// existing file. A status says how a command went; its text names the device or file at fault.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>


#include <algorithm>
#include <map>
#include <stdexcept>

#include "drivers/capture/DLL_Quarnet_EN/RteAx.h"
#include "platform/deur.h"
#include "platform/meldingen.h"
#include "platform/media/media.h"

namespace quarnet {
namespace {

namespace media = platform::media;

// These codes travel back from aanroepen as 16-bit values, and fouttekst turns them into a
// message. Failures of the source and the film also leave their cause in detail_.
enum Status : int {
  kGoed = 0,
  kGeenConfiguratie = 1,
  kBronOpentNiet = 2,
  kNietOpen = 3,
  kNietKlaar = 4,
  kFilmNiet = 5,
  kNeemtAlOp = 6,
};

// The whole text must match, in any letter case; anything else is taken as a device path.
bool is_simulatie(std::string bron) {
  for (auto& c : bron) c = char(std::tolower(static_cast<unsigned char>(c)));
  return bron == "simulatie";
}

// The encoder as a small state machine: load the configurations, write ConfigIndex, open, cue,
// record, stop. Written members wait in waarden_ until Cue or Record reads them. bron_ lives from
// opening to closing, opname_ only while a film runs, and klaar_ links one Cue to one Record.
class RteMedia : public RteAx {
 public:
  ~RteMedia() override { afsluiten(); }

  // Every value is kept, also for identifiers that nothing here uses, so it can be read back.
  // Choosing an index does not touch the open configuration; that changes only with OpenConfig.
  void schrijven(int id, const RteWaarde& w) override {
    waarden_[id] = w;
    if (id == ConfigIndex) index_ = int(w.geheel());
    if (id == Brightness || id == Contrast || id == Hue || id == Saturation) beeldregeling(id, int(w.geheel()));
  }

  RteWaarde lezen(int id) override {
    switch (id) {
      case ConfigCount: return RteWaarde::i32(long(configuraties_.size()));
      case ConfigName:
        // The index starts at -1 and may be written freely, so a value outside the list gives an
        // empty name.
        return RteWaarde::tekst_(index_ >= 0 && index_ < int(configuraties_.size()) ? configuraties_[size_t(index_)].naam : "");
      case VersionText: return RteWaarde::tekst_(media::versietekst());
      case HasVideo: return RteWaarde::boolean(true);
      case HasAudio: return RteWaarde::boolean(false);
      case DweCount: return RteWaarde::i32(1);
      case DweName: return RteWaarde::tekst_("Quarnet DWE");
      // During a film the counts are live; afterwards they are those saved by stoppen, so they can
      // still be asked for once the film is closed.
      case FrameCount: return RteWaarde::i32(long(opname_ ? opname_->beelden() : laatste_beelden_));
      case ByteCount: return RteWaarde::i32(long(opname_ ? opname_->bytes() : laatste_bytes_));
      default: break;
    }
    // A member never written reads as a 32-bit zero, whatever type it would have when written.
    const auto w = waarden_.find(id);
    return w == waarden_.end() ? RteWaarde::i32(0) : w->second;
  }

  std::string opnamefout() override { return opname_ ? opname_->fout() : std::string(); }

  RteWaarde aanroepen(int id, const std::vector<RteWaarde>& a) override {
    const auto status = [](int s) { return RteWaarde::i16(s); };
    switch (id) {
      case LoadConfigFile: {
        // through the door, within a settings file's bound: what is no such file gives no configurations
        const auto bytes = a.empty() ? std::nullopt : platform::bytes_lezen(a[0].tekst, platform::Leessoort::instellingen);
        configuraties_ = bytes ? configuraties_lezen(bytes->inhoud) : std::vector<Configuratie>{};
        return status(kGoed);
      }
      case OpenConfig: return status(openen());
      case Cue: return status(klaarzetten());
      case Record: return status(opnemen());
      case Pause:
        // Pausing or continuing without a running film does nothing and still reports success.
        if (opname_) opname_->pauze();
        return status(kGoed);
      case Continue:
        if (opname_) opname_->doorgaan();
        return status(kGoed);
      case Stop: return status(stoppen());
      case Shutdown:
        afsluiten();
        return status(kGoed);
      case ErrorText: return RteWaarde::tekst_(fouttekst(a.empty() ? 0 : int(a[0].geheel())));
      case MicrocodeSupported: return RteWaarde::boolean(!a.empty() && (a[0].geheel() == 0 || a[0].geheel() == 3));
      case VideoConnectorSupported:
        return RteWaarde::boolean(!a.empty() && (a[0].geheel() == 1 || a[0].geheel() == 2));
      case AudioConnectorSupported: return RteWaarde::boolean(false);
      default: return status(kGoed);
    }
  }

 private:
  long getal(int id, long standaard) const {
    const auto w = waarden_.find(id);
    return w == waarden_.end() ? standaard : w->second.geheel();
  }

  // Needs a valid open_index_, which openen sets before it starts the source. Inputs outside the
  // two known ones are clamped: 0 becomes device input 0 and 3 becomes input 1.
  media::Bronkeuze bronkeuze() const {
    media::Bronkeuze k;
    const std::string& bron = configuraties_[size_t(open_index_)].bron;
    k.gesimuleerd = is_simulatie(bron);
    if (!k.gesimuleerd) k.apparaat = bron;
    // inputs 1 and 2 (composite and S-video) are the device's inputs 0 and 1
    k.ingang = std::clamp(int(getal(VideoConnector, 1)) - 1, 0, 1);
    // A colour system never written counts as 2, so the norm is NTSC only when 1 was written.
    k.norm.ntsc = getal(ColorSystem, 2) == 1;
    return k;
  }

  int bron_starten() {
    // The old source is let go before the new one opens, because both may name the same device.
    // When opening fails bron_ stays empty, which the other methods test.
    bron_.reset();
    auto b = std::make_unique<media::Bron>(bronkeuze());
    std::string fout;
    if (!b->openen(&fout)) {
      detail_ = fout.empty() ? configuraties_[size_t(open_index_)].bron : fout;
      return kBronOpentNiet;
    }
    bron_ = std::move(b);
    return kGoed;
  }

  int openen() {
    afsluiten();
    if (index_ < 0 || index_ >= int(configuraties_.size())) return kGeenConfiguratie;
    // Set before the source starts, since bronkeuze reads the configuration through it; a failed
    // start puts it back to -1.
    open_index_ = index_;
    const int s = bron_starten();
    if (s != kGoed) open_index_ = -1;
    return s;
  }

  int klaarzetten() {
    if (open_index_ < 0) return kNietOpen;
    if (opname_) return kNeemtAlOp;
    // a changed input or norm takes the source anew
    const media::Bronkeuze k = bronkeuze();
    // An empty bron_ is what an earlier failed restart leaves behind, so a new Cue tries the
    // device again.
    if (!bron_ || bron_->keuze().ingang != k.ingang || bron_->keuze().norm.ntsc != k.norm.ntsc) {
      const int s = bron_starten();
      if (s != kGoed) return s;
    }
    // Picture values written before the source was open could not reach the device then, so they
    // are applied now. Values never written leave the device's own setting alone.
    for (int id : {Brightness, Contrast, Hue, Saturation})
      if (waarden_.count(id)) beeldregeling(id, int(waarden_[id].geheel()));
    klaar_ = true;
    return kGoed;
  }

  int opnemen() {
    if (open_index_ < 0 || !bron_) return kNietOpen;
    if (opname_) return kNeemtAlOp;
    if (!klaar_) return kNietKlaar;
    // One Cue serves one Record. It is used up before the film is created, so a failed attempt
    // needs a new Cue as well.
    klaar_ = false;
    laatste_bytes_ = 0;
    laatste_beelden_ = 0;
    // "No Output" records nothing
    if (getal(CreateFile, 1) == 0) return kGoed;
    media::Filmkeuze keuze;
    keuze.norm = bron_->keuze().norm;
    keuze.mpeg1 = getal(Microcode, 0) == 3;
    // MPEG-1 gets 352 x 240 for NTSC and 352 x 288 otherwise; other microcodes leave the size as
    // Filmkeuze sets it.
    if (keuze.mpeg1) {
      keuze.breedte = 352;
      keuze.hoogte = keuze.norm.ntsc ? 240 : 288;
    }
    const auto w = waarden_.find(VideoRate);
    const double rate = w == waarden_.end() ? 3000000.0 : w->second.getal;
    // A rate outside 100000 to 15000000 is replaced, not clamped: 50000 gives 3000000.
    keuze.bitrate = rate >= 100000 && rate <= 15000000 ? int(rate) : 3000000;
    const auto pad = waarden_.count(OutputFile) ? waarden_[OutputFile].tekst + ".mpg" : std::string("Untitled.mpg");
    try {
      // If the constructor throws, opname_ stays empty, so the encoder does not count as
      // recording.
      opname_ = std::make_unique<media::Opname>(*bron_, pad, keuze);
    } catch (const std::exception& e) {
      detail_ = e.what();
      return kFilmNiet;
    }
    if (getal(DweEnabled, 0) != 0) {
      dwe_ = dwescherm_maken();
      if (dwe_) {
        dwe_->tonen();
        // The listener holds its own share of the window, so the window exists for as long as the
        // source may still call it.
        dwe_luisteraar_ = bron_->luisteraar_toevoegen([d = dwe_](const QImage& b) { d->beeld(b); });
      }
    }
    return kGoed;
  }

  // Also called when nothing runs, and then reports success. The listener is removed before the
  // window closes, so no picture is sent to a closed window.
  int stoppen() {
    klaar_ = false;
    if (dwe_) {
      if (bron_) bron_->luisteraar_verwijderen(dwe_luisteraar_);
      dwe_->sluiten();
      dwe_.reset();
    }
    if (!opname_) return kGoed;
    int s = kGoed;
    try {
      opname_->stoppen();
    } catch (const std::exception& e) {
      detail_ = e.what();
      // A film that fails to finish is still cleaned up below: its counts are saved and opname_ is
      // emptied, so the next Cue is not refused.
      s = kFilmNiet;
    }
    laatste_bytes_ = opname_->bytes();
    laatste_beelden_ = opname_->beelden();
    opname_.reset();
    return s;
  }

  void afsluiten() {
    // Stopping comes first because it removes the picture listener through bron_.
    stoppen();
    bron_.reset();
    open_index_ = -1;
  }

  // Picture values 0..255 become the device's own range; the simulated source only keeps them.
  void beeldregeling(int id, int waarde) {
    if (!bron_ || bron_->keuze().gesimuleerd) return;
    const unsigned cid = id == Brightness ? V4L2_CID_BRIGHTNESS
                         : id == Contrast ? V4L2_CID_CONTRAST
                         : id == Hue      ? V4L2_CID_HUE
                                          : V4L2_CID_SATURATION;
    const int fd = platform::apparaat_openen(bron_->keuze().apparaat, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    v4l2_queryctrl q{};
    q.id = cid;
    // The value is set only when the device has the control, has it enabled and gives it a real
    // range.
    if (::ioctl(fd, VIDIOC_QUERYCTRL, &q) == 0 && !(q.flags & V4L2_CTRL_FLAG_DISABLED) && q.maximum > q.minimum) {
      v4l2_control c{};
      c.id = cid;
      // The product is formed in 64 bits, as a wide range times 255 may not fit an int. For a
      // range of -64 to 64, the value 128 gives -64 + 128 * 128 / 255 = 0.
      c.value = q.minimum + int((long long)(q.maximum - q.minimum) * std::clamp(waarde, 0, 255) / 255);
      ::ioctl(fd, VIDIOC_S_CTRL, &c);
    }
    ::close(fd);
  }

  // The detail belongs to the latest failure, so the text is best asked for before another command
  // fails.
  std::string fouttekst(int status) const {
    switch (status) {
      case kGoed: return platform::schermmelding(605, "Geen fout");
      case kGeenConfiguratie: return platform::schermmelding(606, "Geen configuratie gekozen");
      case kBronOpentNiet: return platform::schermmelding(607, "Videobron opent niet: ") + detail_;
      case kNietOpen: return platform::schermmelding(608, "Geen configuratie geopend");
      case kNietKlaar: return platform::schermmelding(609, "Encoder niet klaargezet (Init)");
      case kFilmNiet: return platform::schermmelding(610, "Film niet geschreven: ") + detail_;
      case kNeemtAlOp: return platform::schermmelding(611, "Encoder neemt al op");
      default: return platform::schermmelding(612, "Onbekende fout ") + std::to_string(status);
    }
  }

  std::vector<Configuratie> configuraties_;
  std::map<int, RteWaarde> waarden_;
  // The chosen configuration, possibly out of range; open_index_ is the one in use, or -1 when
  // none is.
  int index_ = -1;
  int open_index_ = -1;
  bool klaar_ = false;
  std::unique_ptr<media::Bron> bron_;
  std::unique_ptr<media::Opname> opname_;
  std::shared_ptr<Dwescherm> dwe_;
  int dwe_luisteraar_ = 0;
  std::uint64_t laatste_bytes_ = 0;
  std::uint64_t laatste_beelden_ = 0;
  std::string detail_;
};

}  // namespace

std::unique_ptr<RteAx> rte_media_maken() { return std::make_unique<RteMedia>(); }

}  // namespace quarnet
