/*
 * Encodes pictures into an MPEG-1 or MPEG-2 film, and records a live source into such a film at a
 * steady frame rate. A listener on the source only stores the newest frame; the recording's thread
 * works out from the clock how many frame slots are due and hands the frame that often to the
 * writer, which scales, encodes and muxes it. A mutex guards what the listener, the thread and the
 * callers share, while the writer's counters are atomics. The writer takes frames only once
 * opened, and closing it drains the encoder and completes the film.
 */
#include <gst/gst.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/meldingen.h"
#include "platform/deur.h"
#include "platform/media/media.h"
#include "platform/schermtekst.h"

namespace platform::media {

// The counters, the error number and the path are left alone by `opruimen`, so they can still be
// asked after the film is closed; `openen` resets them.
struct Mpegschrijver::Staat {
  int fd = -1;
  AVFormatContext* oc = nullptr;
  AVCodecContext* enc = nullptr;
  AVStream* st = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  SwsContext* sws = nullptr;
  std::int64_t pts = 0;
  // Atomic because the recording's thread changes these while `Opname` reads them without taking
  // its lock.
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> beelden{0};
  std::atomic<bool> open{false};
  // the error number of the first write that did not go in (0: none)
  std::atomic<int> schrijffout{0};
  std::string pad;

  // The muxer writes through our own file, which we created exclusively.
  static int schrijven(void* gegevens, std::uint8_t* buf, int n) {
    // A write may take only part of the buffer, so the loop goes on from `gedaan` until all n
    // bytes are in; an interrupted call is simply repeated.
    auto* s = static_cast<Staat*>(gegevens);
    int gedaan = 0;
    while (gedaan < n) {
      const ssize_t r = ::write(s->fd, buf + gedaan, std::size_t(n - gedaan));
      if (r < 0) {
        if (errno == EINTR) continue;
        int nul = 0;
        // The exchange succeeds only while the value is still 0, so a later error does not replace
        // the first.
        s->schrijffout.compare_exchange_strong(nul, errno);
        return AVERROR(errno);
      }
      gedaan += int(r);
    }
    s->bytes += std::uint64_t(n);
    return n;
  }
  static std::int64_t zoeken(void* gegevens, std::int64_t plek, int hoe) {
    auto* s = static_cast<Staat*>(gegevens);
    // With AVSEEK_SIZE the muxer asks for the file's size and the position must not move.
    if (hoe & AVSEEK_SIZE) {
      struct stat st{};
      return ::fstat(s->fd, &st) == 0 ? st.st_size : -1;
    }
    // AVSEEK_FORCE is FFmpeg's own flag and unknown to lseek, so it is taken off.
    return ::lseek(s->fd, plek, hoe & ~AVSEEK_FORCE);
  }

  void pakketten_wegschrijven() {
    // One picture sent can give no packet or several; the loop ends when the encoder wants more
    // input or, after the final drain, has nothing left.
    while (avcodec_receive_packet(enc, pkt) == 0) {
      // The encoder counts in frames, while the muxer may have chosen a finer time base when the
      // header was written: from 1/25 to 1/90000, time 1 becomes 3600.
      av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
      pkt->stream_index = st->index;
      av_interleaved_write_frame(oc, pkt);
    }
  }

  // Works on a half-built state too, since each part is tested first, and may run twice because
  // the pointers it frees end up null. The stream goes with `oc`, which owns it.
  void opruimen() {
    if (sws) sws_freeContext(sws);
    if (frame) av_frame_free(&frame);
    if (pkt) av_packet_free(&pkt);
    if (enc) avcodec_free_context(&enc);
    if (oc) {
      if (oc->pb) {
        // The buffer is freed through the context, as FFmpeg may have replaced the one that was
        // handed over.
        av_freep(&oc->pb->buffer);
        avio_context_free(&oc->pb);
      }
      avformat_free_context(oc);
    }
    if (fd >= 0) ::close(fd);
    sws = nullptr;
    oc = nullptr;
    fd = -1;
    open = false;
  }
};

Mpegschrijver::Mpegschrijver() : s_(std::make_unique<Staat>()) {}
Mpegschrijver::~Mpegschrijver() {
  try {
    sluiten();
  } catch (...) {
  }
  s_->opruimen();
}

void Mpegschrijver::openen(const std::string& pad, const Filmkeuze& keuze) {
  // A film still open is finished first; if that fails, the exception leaves before the new path
  // is touched.
  sluiten();
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] { av_log_set_level(AV_LOG_FATAL); });
  Staat& s = *s_;
  s.pad = pad;
  s.bytes = 0;
  s.beelden = 0;
  s.schrijffout = 0;
  s.pts = 0;
  // Always throws, so the steps after a failed check are not reached; `open` is still false then,
  // and a later `sluiten` does nothing.
  auto mislukt = [&](const std::string& t) {
    s.opruimen();
    throw std::runtime_error(t);
  };
  // This check only serves a clear message; O_EXCL below is what keeps a file that appears in
  // between from being overwritten.
  struct stat bestaand{};
  if (::stat(pad.c_str(), &bestaand) == 0)
    throw std::runtime_error(platform::pad_als_tekst(pad) + (S_ISDIR(bestaand.st_mode) ? platform::schermmelding(641, ": is een map") : platform::schermmelding(642, ": bestaat al")));
  s.fd = platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (s.fd < 0) throw std::runtime_error(platform::pad_als_tekst(pad) + ": " + std::strerror(errno));

  const AVCodec* codec = avcodec_find_encoder(keuze.mpeg1 ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG2VIDEO);
  if (!codec) mislukt(platform::schermmelding(633, "geen MPEG-encoder"));
  if (avformat_alloc_output_context2(&s.oc, nullptr, keuze.mpeg1 ? "mpeg" : "vob", nullptr) < 0 || !s.oc)
    mislukt(platform::schermmelding(634, "geen MPEG-muxer"));
  constexpr int kBuffer = 64 * 1024;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
  // The muxer keeps the address of the state, which stays the same because the state lives on the
  // heap behind `s_`.
  s.oc->pb = avio_alloc_context(buffer, kBuffer, 1, &s, nullptr, &Staat::schrijven, &Staat::zoeken);
  s.oc->max_delay = 0;  // no mux delay: the first pack carries the first picture
  s.st = avformat_new_stream(s.oc, nullptr);
  s.enc = avcodec_alloc_context3(codec);
  s.enc->width = keuze.breedte > 0 ? keuze.breedte : keuze.norm.breedte();
  s.enc->height = keuze.hoogte > 0 ? keuze.hoogte : keuze.norm.hoogte();
  // The time base is the inverse of the frame rate, so one step of `pts` is one picture.
  s.enc->time_base = AVRational{keuze.norm.rate_noemer(), keuze.norm.rate_teller()};
  s.enc->framerate = AVRational{keuze.norm.rate_teller(), keuze.norm.rate_noemer()};
  s.enc->gop_size = 12;
  // Without B-frames the pictures leave the encoder in the order they went in.
  s.enc->max_b_frames = 0;
  s.enc->pix_fmt = AV_PIX_FMT_YUV420P;
  s.enc->bit_rate = keuze.bitrate;
  s.enc->rc_max_rate = keuze.bitrate;
  s.enc->rc_min_rate = 0;
  // In bits, as the encoder expects: 327680 * 8 = 2621440 for MPEG-1.
  s.enc->rc_buffer_size = keuze.mpeg1 ? 327680 * 8 : 1835008;
  if (s.oc->oformat->flags & AVFMT_GLOBALHEADER) s.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(s.enc, codec, nullptr) < 0) mislukt(platform::schermmelding(635, "MPEG-encoder opent niet"));
  // Copied after the encoder is opened, because opening fills in parameters the muxer needs for
  // its header.
  avcodec_parameters_from_context(s.st->codecpar, s.enc);
  s.st->time_base = s.enc->time_base;
  if (avformat_write_header(s.oc, nullptr) < 0) mislukt(platform::pad_als_tekst(pad) + platform::schermmelding(643, ": kop niet geschreven"));
  s.frame = av_frame_alloc();
  s.frame->format = AV_PIX_FMT_YUV420P;
  s.frame->width = s.enc->width;
  s.frame->height = s.enc->height;
  if (av_frame_get_buffer(s.frame, 0) < 0) mislukt(platform::schermmelding(636, "geen geheugen voor een beeld"));
  s.pkt = av_packet_alloc();
  s.open = true;
}

void Mpegschrijver::beeld(const QImage& beeld) {
  Staat& s = *s_;
  // After a write error further pictures are dropped without a sound; the error is told by `fout`
  // and again when the film is closed.
  if (!s.open || beeld.isNull() || s.schrijffout != 0) return;
  // Both formats have the same layout, B, G, R, A in memory on a little-endian machine, which is
  // what the scaler is told below.
  const QImage b = beeld.format() == QImage::Format_RGB32 || beeld.format() == QImage::Format_ARGB32
                       ? beeld
                       : beeld.convertToFormat(QImage::Format_RGB32);
  // The context is reused while the sizes stay the same and remade when the source changes size;
  // the picture is stretched to the film's size.
  s.sws = sws_getCachedContext(s.sws, b.width(), b.height(), AV_PIX_FMT_BGRA, s.enc->width, s.enc->height,
                               AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  // The encoder may still hold a reference to the previous picture's buffer; writing into it
  // directly could change a picture not yet encoded.
  if (!s.sws || av_frame_make_writable(s.frame) < 0) return;
  const std::uint8_t* bron[1] = {b.constBits()};
  const int regel[1] = {int(b.bytesPerLine())};
  sws_scale(s.sws, bron, regel, 0, b.height(), s.frame->data, s.frame->linesize);
  s.frame->pts = s.pts++;
  if (avcodec_send_frame(s.enc, s.frame) == 0) {
    s.pakketten_wegschrijven();
    ++s.beelden;
  }
}

void Mpegschrijver::sluiten() {
  Staat& s = *s_;
  if (!s.open) return;
  // A null frame tells the encoder that no more comes, so that it gives up the packets it still
  // holds; they must be written before the trailer.
  avcodec_send_frame(s.enc, nullptr);
  s.pakketten_wegschrijven();
  const bool goed = av_write_trailer(s.oc) == 0;
  // The last bytes may still be in the buffer, so the error is read only after the flush, and both
  // before `opruimen` frees the context.
  avio_flush(s.oc->pb);
  const bool fout = s.oc->pb->error < 0;
  s.opruimen();
  if (!goed || fout) throw std::runtime_error(platform::pad_als_tekst(s.pad) + platform::schermmelding(644, ": film niet volledig geschreven"));
}

bool Mpegschrijver::is_open() const { return s_->open; }
std::uint64_t Mpegschrijver::bytes() const { return s_->bytes; }
std::uint64_t Mpegschrijver::beelden() const { return s_->beelden; }
std::string Mpegschrijver::fout() const {
  const int e = s_->schrijffout;
  if (e == 0) return {};
  return platform::pad_als_tekst(s_->pad) + platform::schermmelding(1040, ": de film kan niet verder geschreven worden") +
         " (" + std::strerror(e) + ")";
}

int herhalingen(std::uint64_t geschreven, std::uint64_t verwacht) {
  // Compared before subtracting, since the unsigned difference would wrap: 5 written and 7
  // expected gives 2, 7 and 5 gives 0.
  return verwacht > geschreven ? int(verwacht - geschreven) : 0;
}

// The recording's pacing: the first frame after a start or resume sets the anchor half a frame
// before it, so that frames arriving with some jitter still fall one to a slot.
struct Opname::Staat {
  using klok = std::chrono::steady_clock;
  // Once the thread runs, only the thread feeds and closes the writer, so encoding needs no lock.
  Mpegschrijver schrijver;
  std::chrono::nanoseconds duur{};
  std::mutex m;
  std::condition_variable cv;
  QImage nieuwste;
  bool nieuw = false;
  bool pauze = false;
  bool stop = false;
  bool klaar = false;
  std::string fout;
  std::optional<klok::time_point> anker;
  std::uint64_t anker_beelden = 0;
  std::uint64_t geschreven = 0;

  // The number of slots begun by `nu`; needs an anchor. With frames of 40 ms the first falls 20 ms
  // after the anchor, 20 / 40 + 1 = 1; one arriving 35 ms later gives 55 / 40 + 1 = 2, as does one
  // 45 ms later.
  std::uint64_t verwacht(klok::time_point nu) const {
    return anker_beelden + std::uint64_t((nu - *anker) / duur) + 1;
  }
  // Writes the newest frame `n` times, with the lock released.
  void schrijven(std::unique_lock<std::mutex>& l, int n) {
    if (n <= 0 || nieuwste.isNull()) return;
    const QImage b = nieuwste;
    // Counted before the lock is released, so that an anchor set during the writing starts from
    // the right number.
    geschreven += std::uint64_t(n);
    l.unlock();
    for (int i = 0; i < n; ++i) schrijver.beeld(b);
    l.lock();
  }
  void lus() {
    std::unique_lock l(m);
    while (!stop) {
      // The wait ends after one frame duration at the latest, so that slots are filled even when
      // the source falls silent.
      cv.wait_for(l, duur, [&] { return nieuw || stop; });
      if (stop) break;
      if (pauze || !anker) {
        // Cleared here as well, or the wait would return at once and the loop would spin during a
        // pause.
        nieuw = false;
        continue;
      }
      // With 5 written and v = 7, a new frame is written twice; without one only slot 6 is filled,
      // and slot 7 stays free for a frame that may yet come.
      const auto v = verwacht(klok::now());
      // a frame that came is written as often as slots are due; when none came, the newest is
      // repeated only for the slots already past
      schrijven(l, herhalingen(geschreven, nieuw ? v : v - 1));
      nieuw = false;
    }
    if (anker && !pauze) schrijven(l, herhalingen(geschreven, verwacht(klok::now()) - 1));
    l.unlock();
    std::string f;
    // Closing can take long and can throw; it runs without the lock, and the message is kept for
    // `stoppen` to throw in the caller's thread.
    try {
      schrijver.sluiten();
    } catch (const std::exception& e) {
      f = e.what();
    }
    l.lock();
    fout = f;
    klaar = true;
    cv.notify_all();
  }
};

Opname::Opname(Bron& bron, const std::string& pad, const Filmkeuze& keuze)
    : s_(std::make_shared<Staat>()), bron_(bron), pad_(pad) {
  s_->duur = keuze.norm.beeldduur();
  // Opened before the thread and the listener exist, so a failure here leaves neither behind.
  s_->schrijver.openen(pad, keuze);
  // The thread and the listener share ownership of the state, so it stays valid if the recording
  // is destroyed before the thread has ended.
  std::thread([s = s_] { s->lus(); }).detach();
  luisteraar_ = bron_.luisteraar_toevoegen([s = s_](const QImage& b) {
    {
      std::lock_guard l(s->m);
      if (s->pauze || s->stop) return;
      s->nieuwste = b;
      s->nieuw = true;
      if (!s->anker) {
        // Set at the first frame after a start or resume, so a pause takes up no slots: with 100
        // written, the next frame is number 101.
        s->anker = Staat::klok::now() - s->duur / 2;
        s->anker_beelden = s->geschreven;
      }
    }
    s->cv.notify_all();
  });
}

Opname::~Opname() {
  try {
    stoppen();
  } catch (...) {
  }
}

void Opname::pauze() {
  std::lock_guard l(s_->m);
  s_->pauze = true;
  s_->anker.reset();
}

void Opname::doorgaan() {
  std::lock_guard l(s_->m);
  s_->pauze = false;
}

bool Opname::gepauzeerd() const {
  std::lock_guard l(s_->m);
  return s_->pauze;
}

void Opname::stoppen(milliseconds limiet) {
  // The listener goes first, so that no new frames come in while the thread finishes; the zero
  // keeps a second call from removing it again.
  if (luisteraar_) bron_.luisteraar_verwijderen(luisteraar_);
  luisteraar_ = 0;
  std::unique_lock l(s_->m);
  if (s_->stop && s_->klaar && s_->fout.empty()) return;
  s_->stop = true;
  s_->cv.notify_all();
  // At the limit the thread is not stopped: it goes on closing the film, and a later call waits
  // for it anew.
  if (!s_->cv.wait_for(l, limiet, [&] { return s_->klaar; }))
    throw std::runtime_error(pad_ + platform::schermmelding(645, ": film niet binnen de tijd gesloten"));
  if (!s_->fout.empty()) {
    const std::string f = s_->fout;
    // Cleared so that the error is thrown once and a following call, such as the destructor's,
    // returns quietly.
    s_->fout.clear();
    throw std::runtime_error(f);
  }
}

bool Opname::loopt() const {
  std::lock_guard l(s_->m);
  return !s_->stop;
}

std::string Opname::fout() const {
  // After stopping, errors come from `stoppen` instead. While it runs, a write error goes before a
  // failing source.
  if (!loopt()) return {};
  std::string f = s_->schrijver.fout();
  if (f.empty()) {
    const std::string bron = bron_.storing();
    if (!bron.empty()) f = platform::pad_als_tekst(pad_) + platform::schermmelding(1041, ": de videobron geeft geen beeld meer") + " (" + bron + ")";
  }
  return f;
}

std::uint64_t Opname::bytes() const { return s_->schrijver.bytes(); }
std::uint64_t Opname::beelden() const { return s_->schrijver.beelden(); }

std::string versietekst() {
  guint grootste = 0, klein = 0, micro = 0, nano = 0;
  gst_version(&grootste, &klein, &micro, &nano);
  // The version is packed in one number, major above bit 16, minor in the next byte, micro in the
  // lowest: 0x010203 reads 1.2.3.
  const unsigned a = avcodec_version();
  return "GStreamer " + std::to_string(grootste) + "." + std::to_string(klein) + "." + std::to_string(micro) +
         ", libavcodec " + std::to_string(a >> 16) + "." + std::to_string((a >> 8) & 0xff) + "." +
         std::to_string(a & 0xff);
}

}  // namespace platform::media
