/*
 * Reads video frames from a V4L2 device or a GStreamer test source and hands them to listeners.
 * Opening picks the device's input, builds a pipeline that ends in an appsink and waits for the
 * first frame. After that a streaming thread carries each frame through the sink callback to the
 * overlay, the stored last picture and the listeners. The pipe's lock guards the end, error and
 * frame count that the waits look at; the source's lock guards the last picture, its count and the
 * listener list.
 */
#include <fcntl.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>

#include "platform/meldingen.h"
#include "platform/deur.h"
#include "platform/media/media.h"

namespace platform::media {
namespace {

void gst_starten() {
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] { gst_init(nullptr, nullptr); });
}

// The device's input is chosen on the device itself before the frames start; a device that
// does not open is absent or busy.
bool ingang_kiezen(const Bronkeuze& k, std::string& fout) {
  const int fd = platform::apparaat_openen(k.apparaat, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    fout = k.apparaat + (err == EBUSY    ? platform::schermmelding(638, ": bezet")
                         : err == ENOENT ? platform::schermmelding(639, ": niet gevonden")
                                         : ": " + std::string(std::strerror(err)));
    return false;
  }
  // The driver writes to the integer it is given, so it gets a copy rather than the const choice.
  int ingang = k.ingang;
  const bool goed = ::ioctl(fd, VIDIOC_S_INPUT, &ingang) == 0;
  // Kept before close, which may set errno itself.
  const int err = errno;
  ::close(fd);
  if (!goed) {
    fout = k.apparaat + platform::schermmelding(640, ": ingang ") + std::to_string(k.ingang) +
           (err == EBUSY ? platform::schermmelding(638, ": bezet") : ": " + std::string(std::strerror(err)));
    return false;
  }
  return true;
}

}  // namespace

// One opened pipeline with what its streaming threads report. `m` guards `einde`, `eerste`,
// `binnen` and `fout`; `nummer` is touched only by the sink callback.
struct Bron::Pijp {
  Bron* bron = nullptr;
  GstElement* pijplijn = nullptr;
  std::mutex m;
  std::condition_variable cv;
  bool einde = false;
  bool eerste = false;
  std::uint64_t binnen = 0;  // frames handed on, counted under the lock for the waits
  std::string fout;
  std::uint32_t nummer = 0;

  static GstFlowReturn monster(GstAppSink* sink, gpointer gegevens) {
    auto* p = static_cast<Pijp*>(gegevens);
    GstSample* monster = gst_app_sink_pull_sample(sink);
    if (!monster) return GST_FLOW_OK;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(monster);
    GstMapInfo kaart;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(monster)) && buffer &&
        gst_buffer_map(buffer, &kaart, GST_MAP_READ)) {
      // BGRx in memory is what Format_RGB32 reads on a little-endian machine. The QImage only
      // borrows the mapped memory, so the copy must be made before the unmap.
      QImage beeld = QImage(kaart.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                            int(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0)), QImage::Format_RGB32)
                         .copy();
      gst_buffer_unmap(buffer, &kaart);
      const auto& k = p->bron->keuze_;
      if (k.gesimuleerd && !k.zwart) beeldnummer_branden(beeld, p->nummer);
      ++p->nummer;
      // Handed on before `eerste` is set, so that laatste_beeld already has a picture when openen
      // returns true.
      p->bron->beeld_ontvangen(std::move(beeld));
      {
        std::lock_guard l(p->m);
        p->eerste = true;
        ++p->binnen;
      }
      p->cv.notify_all();
    }
    gst_sample_unref(monster);
    return GST_FLOW_OK;
  }
  static void einde_stroom(GstAppSink*, gpointer gegevens) {
    auto* p = static_cast<Pijp*>(gegevens);
    {
      std::lock_guard l(p->m);
      p->einde = true;
    }
    p->cv.notify_all();
  }
  // Errors come on the streaming threads; they end the waits at once.
  static GstBusSyncReply bericht(GstBus*, GstMessage* b, gpointer gegevens) {
    auto* p = static_cast<Pijp*>(gegevens);
    if (GST_MESSAGE_TYPE(b) == GST_MESSAGE_ERROR) {
      GError* e = nullptr;
      gst_message_parse_error(b, &e, nullptr);
      {
        std::lock_guard l(p->m);
        if (p->fout.empty()) p->fout = e ? std::string(e->message) : platform::schermmelding(630, "fout in de videobron");
      }
      if (e) g_error_free(e);
      p->cv.notify_all();
    }
    return GST_BUS_PASS;
  }

  // Stopping the pipeline comes first: once its state is NULL no streaming thread calls back into
  // this object, which the callbacks hold as a bare pointer.
  ~Pijp() {
    if (!pijplijn) return;
    gst_element_set_state(pijplijn, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pijplijn);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pijplijn);
  }
};

Bron::Bron(Bronkeuze keuze) : keuze_(std::move(keuze)) {}
// Closing here ends the streaming threads while the lock, picture and listeners they use still
// exist.
Bron::~Bron() { sluiten(); }

// Success means that a first frame came within `limiet`, not just that the pipeline started. An
// earlier pipeline is dropped first, so the same device can be opened again.
bool Bron::openen(std::string* fout, milliseconds limiet) {
  sluiten();
  gst_starten();
  auto reden = [&](const std::string& t) {
    if (fout) *fout = t;
    pijp_.reset();
    return false;
  };
  std::string waarom;
  if (!keuze_.gesimuleerd && !ingang_kiezen(keuze_, waarom)) return reden(waarom);

  const Norm& n = keuze_.norm;
  // A norm of 720 by 576 at 25/1 gives width=720,height=576 and framerate=25/1, with square
  // pixels.
  const std::string vorm = "video/x-raw,format=BGRx,width=" + std::to_string(n.breedte()) + ",height=" +
                           std::to_string(n.hoogte()) + ",pixel-aspect-ratio=1/1,framerate=" +
                           std::to_string(n.rate_teller()) + "/" + std::to_string(n.rate_noemer());
  const std::string bron = keuze_.gesimuleerd ? "videotestsrc name=bron" : "v4l2src name=bron";
  // add-borders=false stretches the picture to the full size instead of adding bars. The sink
  // queues two frames: when it is full a live source drops the oldest, while another source waits.
  const std::string beschrijving = bron + " ! videoconvert ! videoscale add-borders=false ! videorate ! " + vorm +
                                   " ! appsink name=uit sync=false max-buffers=2 drop=" +
                                   (keuze_.live ? "true" : "false") + " wait-on-eos=false";
  GError* e = nullptr;
  auto p = std::make_unique<Pijp>();
  p->bron = this;
  p->pijplijn = gst_parse_launch(beschrijving.c_str(), &e);
  if (e) {
    const std::string t = e->message;
    g_error_free(e);
    // A pipeline may come back along with an error; it is released here and cleared so that ~Pijp
    // does not release it again.
    if (p->pijplijn) gst_object_unref(p->pijplijn);
    p->pijplijn = nullptr;
    return reden(platform::schermmelding(637, "videobron: ") + t);
  }
  GstElement* bronelement = gst_bin_get_by_name(GST_BIN(p->pijplijn), "bron");
  if (keuze_.gesimuleerd) {
    g_object_set(bronelement, "is-live", gboolean(keuze_.live), "pattern", keuze_.zwart ? 2 : 0, nullptr);
    if (!keuze_.live && keuze_.aantal > 0) g_object_set(bronelement, "num-buffers", keuze_.aantal, nullptr);
  } else {
    // the device path is a property, never part of the pipeline's text
    g_object_set(bronelement, "device", keuze_.apparaat.c_str(), nullptr);
  }
  gst_object_unref(bronelement);
  GstElement* uit = gst_bin_get_by_name(GST_BIN(p->pijplijn), "uit");
  GstAppSinkCallbacks terug{};
  terug.eos = &Pijp::einde_stroom;
  terug.new_sample = &Pijp::monster;
  gst_app_sink_set_callbacks(GST_APP_SINK(uit), &terug, p.get(), nullptr);
  gst_object_unref(uit);
  GstBus* bus = gst_element_get_bus(p->pijplijn);
  gst_bus_set_sync_handler(bus, &Pijp::bericht, p.get(), nullptr);
  gst_object_unref(bus);

  Pijp* pp = p.get();
  pijp_ = std::move(p);
  if (gst_element_set_state(pp->pijplijn, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    std::lock_guard l(pp->m);
    return reden(pp->fout.empty() ? platform::schermmelding(631, "videobron start niet") : pp->fout);
  }
  // a silent source is an error: the first frame must come in time
  std::unique_lock l(pp->m);
  const bool op_tijd = pp->cv.wait_for(l, limiet, [&] { return pp->eerste || pp->einde || !pp->fout.empty(); });
  if (!pp->fout.empty() || !op_tijd || !pp->eerste) {
    const std::string t = !pp->fout.empty() ? pp->fout : platform::schermmelding(632, "geen beeld van de videobron");
    l.unlock();
    return reden(t);
  }
  return true;
}

void Bron::sluiten() { pijp_.reset(); }

bool Bron::is_open() const { return pijp_ != nullptr; }

QImage Bron::laatste_beeld() const {
  std::lock_guard l(m_);
  return laatste_;
}

std::uint64_t Bron::beelden() const {
  std::lock_guard l(m_);
  return beelden_;
}

// Ids count up and are not given again, so an old id cannot remove a later listener.
int Bron::luisteraar_toevoegen(Luisteraar l) {
  std::lock_guard g(m_);
  luisteraars_.emplace_back(volgende_id_, std::move(l));
  return volgende_id_++;
}

void Bron::luisteraar_verwijderen(int id) {
  std::lock_guard g(m_);
  std::erase_if(luisteraars_, [id](const auto& p) { return p.first == id; });
}

// Empty while the source works or is closed. A source that is not live may end without that being
// a failure.
std::string Bron::storing() const {
  if (!pijp_) return {};
  Pijp& p = *pijp_;
  std::lock_guard l(p.m);
  if (!p.fout.empty()) return p.fout;
  // a live source has no end of its own: one that ended lost its device
  if (p.einde && keuze_.live) return platform::schermmelding(630, "fout in de videobron");
  return {};
}

// `stilte` limits the gap between frames, not the whole wait: with 2 seconds and a frame every
// second it waits on until the end. True on an end without error or when nothing is open, false on
// an error or too long a gap.
bool Bron::einde_afwachten(milliseconds stilte) {
  if (!pijp_) return true;
  Pijp& p = *pijp_;
  std::unique_lock l(p.m);
  for (;;) {
    const std::uint64_t gezien = p.binnen;
    if (!p.cv.wait_for(l, stilte, [&] { return p.einde || !p.fout.empty() || p.binnen != gezien; })) return false;
    if (p.einde || !p.fout.empty()) return p.fout.empty();
  }
}

// Runs on the streaming thread. The overlay is drawn first, so the stored picture and the
// listeners get it too.
void Bron::beeld_ontvangen(QImage beeld) {
  overlay_.tekenen(beeld);
  std::vector<Luisteraar> wie;
  {
    std::lock_guard l(m_);
    laatste_ = beeld;
    ++beelden_;
    // Copied under the lock and called after it, so a listener may ask for laatste_beeld or remove
    // itself without a deadlock; a removal during the round counts from the next frame.
    for (const auto& [id, f] : luisteraars_) wie.push_back(f);
  }
  for (const auto& f : wie) f(beeld);
}

}  // namespace platform::media
