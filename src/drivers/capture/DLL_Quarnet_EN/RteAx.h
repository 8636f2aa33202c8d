#pragma once
// The Quarnet card's encoder control as the encoder window drives it: every member is addressed by
// its dispatch identifier, written, read or called with values of a fixed type. The control that
// records is the one over the media layer (`RteMedia`); tests put a control of their own in its
// place through `rteax_maker_instellen`.
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarnet {

// The dispatch identifiers of the encoder's members.
enum Dispid : int {
  DweEnabled = 1,
  AudioEnabled = 2,
  VideoEnabled = 3,
  StreamFormat = 4,
  OutputFile = 5,
  VideoRate = 6,
  CreateFile = 7,
  GopM = 8,
  GopN = 9,
  FrameSampling = 11,
  CompleteGops = 12,
  AudioChannels = 14,
  InverseTelecine = 15,
  Chroma = 16,
  TransportId = 18,
  ProgramNumber = 19,
  PmtPid = 20,
  VideoStreamId = 21,
  AudioStreamId = 22,
  AudioPid = 23,
  VideoPid = 24,
  ConfigCount = 25,
  ConfigIndex = 26,
  TimeScale = 27,
  AudioRate = 29,
  FirstSCR = 32,
  DweIndex = 33,
  OutputTimeCode = 34,
  ColorSystem = 35,
  VideoConnector = 36,
  AudioConnector = 37,
  Hue = 38,
  Saturation = 39,
  Contrast = 40,
  Brightness = 41,
  AudioGain = 42,
  HorizontalFilter = 43,
  VerticalFilter = 44,
  HorizontalOffset = 46,
  AudioSampling = 47,
  Microcode = 48,
  VideoInputMode = 50,
  VerticalOffset = 51,
  FrameCount = 52,
  ByteCount = 53,
  VersionText = 54,
  ConfigName = 55,
  HasVideo = 60,
  HasAudio = 61,
  DweCount = 67,
  DweName = 70,
  Record = 73,
  Pause = 74,
  Stop = 75,
  Continue = 76,
  Cue = 77,
  LoadConfigFile = 78,
  OpenConfig = 79,
  Shutdown = 81,
  ErrorText = 82,
  MicrocodeSupported = 83,
  VideoConnectorSupported = 84,
  AudioConnectorSupported = 85,
  // the host's property that the window sets just before opening a configuration
  HostOpen = static_cast<int>(0x8001000D),
};

// The name of a member, for logs; "?" for an unknown identifier.
const char* lidnaam(int id);

// A value as it passes to and from the control.
struct RteWaarde {
  enum class Soort { i16, i32, r8, boolean, tekst };
  Soort soort = Soort::i32;
  double getal = 0;  // numbers; a Boolean True is -1
  std::string tekst;

  static RteWaarde i16(int v) { return {Soort::i16, double(static_cast<short>(v)), {}}; }
  static RteWaarde i32(long v) { return {Soort::i32, double(static_cast<int>(v)), {}}; }
  static RteWaarde r8(double v) { return {Soort::r8, v, {}}; }
  static RteWaarde boolean(bool v) { return {Soort::boolean, v ? -1.0 : 0.0, {}}; }
  static RteWaarde tekst_(std::string v) { return {Soort::tekst, 0, std::move(v)}; }
  bool waar() const { return getal != 0; }
  long geheel() const { return static_cast<long>(getal); }
  bool operator==(const RteWaarde&) const = default;
};

class RteAx {
 public:
  virtual ~RteAx() = default;
  virtual void schrijven(int id, const RteWaarde& waarde) = 0;
  virtual RteWaarde lezen(int id) = 0;
  virtual RteWaarde aanroepen(int id, const std::vector<RteWaarde>& argumenten = {}) = 0;
  // Why the film being written cannot go on (its disk full, its source gone); empty while it
  // records or when none runs.
  virtual std::string opnamefout() { return {}; }
};

// A new encoder control from the maker in force: the media one unless a test installed another.
std::unique_ptr<RteAx> rteax_maken();
void rteax_maker_instellen(std::function<std::unique_ptr<RteAx>()> maker);

// The texts of the capability lists by string number (1000 + microcode, 1100 + video input,
// 1200 + audio input, 1400 + channels, 1500 + frame sampling); empty for another number.
std::string tekst_nummer(int nummer);

// The window that shows the recorded picture while the encoder records with decode-while-encode
// on. The screen installs it; without one the picture goes nowhere.
class Dwescherm {
 public:
  virtual ~Dwescherm() = default;
  // Safe from any thread.
  virtual void beeld(const QImage& beeld) = 0;
  virtual void tonen() = 0;
  virtual void sluiten() = 0;
};
std::shared_ptr<Dwescherm> dwescherm_maken();
void dwescherm_maker_instellen(std::function<std::shared_ptr<Dwescherm>()> maker);

// A configuration of "RteSdk.ini": its name (the section) and its source: "simulatie" for the
// simulated source, else a video device path.
struct Configuratie {
  std::string naam;
  std::string bron;
};
// The configurations of the file's text, in file order; sections without a source are skipped.
std::vector<Configuratie> configuraties_lezen(const std::string& tekst);

// The encoder control over the media layer: films from the simulated source or a video device.
std::unique_ptr<RteAx> rte_media_maken();

}  // namespace quarnet
