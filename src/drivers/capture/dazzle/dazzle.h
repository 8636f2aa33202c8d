#pragma once
// The stream-capture control that the Fennolux and Mirocap components carry in their video
// windows. It is driven as its makers' control was: by dispatch identifier, every value a
// `Waarde`. `DazzleBesturing` is ours over the media layer; `DazzleProef` records what it is told
// (the components' tests).
//
// Ready state: 67 idle, 63 while the live picture runs, 65 while a film is written.
#include <QImage>

#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/waarde.h"

namespace dazzle {

namespace id {
constexpr int ReadyState = -525;
constexpr int Helderheid = 114;
constexpr int Contrast = 117;
constexpr int OpnameReserve = 121;  // written before every start; kept as given
constexpr int Beeld = 135;          // the preview picture on or off
constexpr int Verzadiging = 137;
constexpr int Scherpte = 138;
constexpr int Tint = 141;
constexpr int Bitrate = 145;
constexpr int Niveau = 146;  // bit-rate level 40..43
constexpr int Formaat = 151;  // image size code
constexpr int Ingang = 152;   // 20 composite, 21 S-Video
constexpr int Mpeg = 167;     // 68 MPEG-1, 69 MPEG-2
constexpr int Mpeg2Vlag = 171;
constexpr int OpnameStart = 204;
constexpr int OpnameStop = 205;
constexpr int PreviewStart = 301;
constexpr int PreviewStop = 302;
}  // namespace id

constexpr int kKlaar = 67;
constexpr int kPreview = 63;
constexpr int kOpname = 65;

class DazzleStreamCapture {
 public:
  virtual ~DazzleStreamCapture() = default;
  // Property get and put, and method calls, by dispatch identifier. An identifier the control
  // does not have fails with an error naming it.
  virtual platform::Waarde lezen(int dispid) = 0;
  virtual void zetten(int dispid, const platform::Waarde& waarde) = 0;
  virtual void aanroepen(int dispid, const std::vector<platform::Waarde>& argumenten = {}) = 0;
  // The container's "Left", "Top", "Width", "Height" (twips) and "Visible".
  virtual void container_zetten(const std::string& naam, const platform::Waarde& waarde) = 0;
  // Why the film being written cannot go on (its disk full, its source gone); empty while it
  // records or when none runs.
  virtual std::string opnamefout() const { return {}; }
};

// The error of an identifier the control does not have.
[[noreturn]] void onbekend(int dispid);

// The picture size of a size code under a format (68 MPEG-1, 69 MPEG-2); none for another code.
std::optional<QSize> formaat_grootte(int code, int mpeg);

// The free format's lists of both cards' settings windows: "352x288" is size code 23, "176x144"
// 24; the levels are 40 onwards.
inline const std::vector<std::string> kFormaatlijst{"352x288", "176x144"};
inline const std::vector<std::string> kNiveaulijst{"Very Low", "Low", "Normal", "High"};
inline constexpr int kEigenFormaat[2] = {23, 24};
inline constexpr int kNiveauBasis = 40;

// What the two cards share around their films. The checks every film start makes: false after
// the message ("Naam heeft geen .MPG extensie!", "Naam bestaat al! Geef andere naam!").
bool filmnaam_goed(const std::string& naam);
// The real length in bytes of the film being written; an error when it cannot be measured.
platform::Waarde filmgrootte(const std::string& pad);

// Records every access as text: "get -525", "put 135 True", "call 204 x.mpg", "Left 0". Its
// ready state follows the calls (301 → 63, 302 → 67, 204 → 65, 205 → 63 or 67) unless a test sets
// it; values put are read back; an identifier in `weigert` fails.
class DazzleProef : public DazzleStreamCapture {
 public:
  platform::Waarde lezen(int dispid) override;
  void zetten(int dispid, const platform::Waarde& waarde) override;
  void aanroepen(int dispid, const std::vector<platform::Waarde>& argumenten) override;
  void container_zetten(const std::string& naam, const platform::Waarde& waarde) override;

  std::vector<std::string> log;
  int klaar = kKlaar;
  std::map<int, platform::Waarde> waarden;
  std::set<int> weigert;

 private:
  bool preview_ = false;
};

// Which source the control records: the simulated one, or a V4L2 device such as "/dev/video0".
struct Bron {
  bool gesimuleerd = true;
  std::string apparaat;
};
// The setting text of a source: "simulatie" or a device path.
Bron bron_uit_tekst(const std::string& tekst);

// The control over the media layer. The source opens with the first preview or film and closes
// when neither runs. Frames of the live picture go to the screen on the source's thread.
class DazzleBesturing : public DazzleStreamCapture {
 public:
  explicit DazzleBesturing(Bron bron);
  ~DazzleBesturing() override;

  platform::Waarde lezen(int dispid) override;
  void zetten(int dispid, const platform::Waarde& waarde) override;
  void aanroepen(int dispid, const std::vector<platform::Waarde>& argumenten) override;
  void container_zetten(const std::string& naam, const platform::Waarde& waarde) override;

  using Scherm = std::function<void(const QImage&)>;
  // Where the live picture goes; set before the first preview.
  void scherm_zetten(Scherm scherm);
  // The container's properties, for the window that places the picture.
  std::function<void(const std::string&, const platform::Waarde&)> container;
  // The film being written; empty when none.
  std::string film() const;
  std::string opnamefout() const override;

 private:
  void bron_openen();
  void bron_sluiten_als_vrij();
  void opname_stoppen();
  void beeld_koppelen();
  void regeling_zetten(int dispid, long waarde);

  Bron keuze_;
  std::unique_ptr<platform::media::Bron> bron_;
  std::unique_ptr<platform::media::Opname> opname_;
  std::map<int, platform::Waarde> waarden_;
  bool preview_ = false;
  struct Schermstaat;
  std::shared_ptr<Schermstaat> scherm_;
  int luisteraar_ = 0;
};

}  // namespace dazzle
