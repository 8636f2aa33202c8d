#pragma once
// The pictures of a capture card: a live source of frames (a camera on a video device, or the
// simulated source that every machine has), the overlay texts painted into each frame, MPEG films
// written from the frames, and stills. Frames are 720 wide, 576 high at 25 a second, or 480 high
// at 30000/1001 a second for NTSC. No wait here goes without a time limit on the monotonic clock.
//
// Frames reach us through GStreamer; films are written with FFmpeg's encoder and muxer, which run
// faster than real time and write program streams that every player reads.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::media {

using std::chrono::milliseconds;

// The frame size and rate of a video norm.
struct Norm {
  bool ntsc = false;
  int breedte() const { return 720; }
  int hoogte() const { return ntsc ? 480 : 576; }
  int rate_teller() const { return ntsc ? 30000 : 25; }
  int rate_noemer() const { return ntsc ? 1001 : 1; }
  // the length of one frame
  std::chrono::nanoseconds beeldduur() const;
};

// Where the frames come from.
struct Bronkeuze {
  bool gesimuleerd = true;
  std::string apparaat = "/dev/video0";  // a V4L2 device
  int ingang = 0;                        // the device's input
  Norm norm;
  // Simulated source: live runs in real time; otherwise the frames come as fast as they are
  // taken, `aantal` of them (0: without end).
  bool live = true;
  int aantal = 0;
  // Simulated source: black frames, without number or time.
  bool zwart = false;
};

// Texts painted into every frame before preview, still and film. Safe from any thread.
class Overlay {
 public:
  struct Tekst {
    QString tekst;
    QPoint plek;  // top left, in pixels of the frame
    QString font = "Arial";
    int grootte = 16;  // pixels
    bool vet = false;
    bool cursief = false;
    QColor kleur = Qt::white;
    QColor achtergrond = Qt::black;
    int alfa = 255;             // 0 transparent .. 255 opaque
    int achtergrond_alfa = 50;  // -1: no background
  };
  // A picture at a place, with its alpha (0 transparent .. 255 opaque).
  struct Plaatje {
    QImage beeld;
    QPoint plek;
    int alfa = 255;
  };
  void tekst_zetten(const Tekst& t);
  // Puts these in place of everything shown.
  void zetten(std::vector<Tekst> teksten, std::vector<Plaatje> plaatjes);
  void reset();
  std::vector<Tekst> teksten() const;
  void tekenen(QImage& beeld) const;

 private:
  mutable std::mutex m_;
  std::vector<Tekst> teksten_;
  std::vector<Plaatje> plaatjes_;
};

// The simulated source's frame number as 16 black (0) and white (1) blocks, most significant
// first, in a row near the bottom of the frame, and the time of day as text above it.
void beeldnummer_branden(QImage& beeld, std::uint32_t nummer);
// The number burnt into a frame, read back from a decoded frame; -1 when the frame is too small.
long beeldnummer_lezen(const QImage& beeld);

// A live source of frames. Each frame gets the overlay, then becomes the newest frame and goes to
// every listener (on the source's own thread).
class Bron {
 public:
  explicit Bron(Bronkeuze keuze);
  ~Bron();
  Bron(const Bron&) = delete;
  Bron& operator=(const Bron&) = delete;

  // Starts the frames; false with the reason when the device is absent or busy or gives no frame
  // within `limiet`.
  bool openen(std::string* fout = nullptr, milliseconds limiet = milliseconds(3000));
  void sluiten();
  bool is_open() const;
  const Bronkeuze& keuze() const { return keuze_; }

  Overlay& overlay() { return overlay_; }
  // The newest frame with its overlay; a null image before the first.
  QImage laatste_beeld() const;
  std::uint64_t beelden() const;
  // What went wrong with the source since it opened (an error of the device, or a live source
  // that ended: the camera gone); empty while it gives its frames.
  std::string storing() const;

  using Luisteraar = std::function<void(const QImage&)>;
  int luisteraar_toevoegen(Luisteraar l);
  void luisteraar_verwijderen(int id);

  // A source with a number of frames: waits until the last was delivered, however slowly they
  // come; false when the source fails or gives no frame for `stilte`.
  bool einde_afwachten(milliseconds stilte);

 private:
  struct Pijp;
  void beeld_ontvangen(QImage beeld);
  Bronkeuze keuze_;
  Overlay overlay_;
  std::unique_ptr<Pijp> pijp_;
  mutable std::mutex m_;
  QImage laatste_;
  std::uint64_t beelden_ = 0;
  std::vector<std::pair<int, Luisteraar>> luisteraars_;
  int volgende_id_ = 1;
};

// How a film is encoded.
struct Filmkeuze {
  bool mpeg1 = false;  // MPEG-1 in a system stream; otherwise MPEG-2 in a program stream
  Norm norm;
  int bitrate = 6000000;  // bits a second
  // The film's picture size; 0 takes the norm's. Frames are scaled to it.
  int breedte = 0;
  int hoogte = 0;
};

// The versions of the libraries that take and write the pictures, as a text for the user.
std::string versietekst();

// Writes frames one by one into a new MPEG file. The file is created exclusively: an existing
// name is never overwritten. Counters can be read from any thread at any moment.
class Mpegschrijver {
 public:
  Mpegschrijver();
  ~Mpegschrijver();
  Mpegschrijver(const Mpegschrijver&) = delete;
  Mpegschrijver& operator=(const Mpegschrijver&) = delete;

  // Throws std::runtime_error naming the path when the file exists or cannot be created.
  void openen(const std::string& pad, const Filmkeuze& keuze);
  // Encodes one frame, scaled to the film's size when it differs.
  void beeld(const QImage& beeld);
  // Writes what the encoder holds and closes the file.
  void sluiten();
  bool is_open() const;
  std::uint64_t bytes() const;
  std::uint64_t beelden() const;
  // Why the film cannot be written on (the disk full, the medium gone), naming the film; empty
  // while every write went in. Once it failed, further frames are not encoded.
  std::string fout() const;

 private:
  struct Staat;
  std::unique_ptr<Staat> s_;
};

// How many times a frame that arrives is written, so that the film keeps its rate: `verwacht`
// frames are due by now; a frame that comes late is repeated, a surplus one is dropped.
int herhalingen(std::uint64_t geschreven, std::uint64_t verwacht);

// A recording from a source into a new film, paced by the monotonic clock: film time is
// recording time less pauses. Frames are encoded on a thread of the recording's own.
class Opname {
 public:
  // Throws as `Mpegschrijver::openen`.
  Opname(Bron& bron, const std::string& pad, const Filmkeuze& keuze);
  ~Opname();
  Opname(const Opname&) = delete;
  Opname& operator=(const Opname&) = delete;

  void pauze();
  void doorgaan();
  bool gepauzeerd() const;
  // Writes the frames still due, flushes and closes; throws when that takes longer than `limiet`.
  void stoppen(milliseconds limiet = milliseconds(5000));
  bool loopt() const;
  // Why the recording cannot go on while it runs (its film not written on, its source failing):
  // told at once, not first at the stop; empty while it records.
  std::string fout() const;
  std::uint64_t bytes() const;
  std::uint64_t beelden() const;
  const std::string& pad() const { return pad_; }

 private:
  struct Staat;
  std::shared_ptr<Staat> s_;
  Bron& bron_;
  int luisteraar_ = 0;
  std::string pad_;
};

}  // namespace platform::media
