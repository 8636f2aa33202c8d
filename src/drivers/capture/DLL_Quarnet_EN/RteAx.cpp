/*
 * Keeps the fixed tables and small services around the encoder control: names of members and
 * numbered texts, the makers that supply a control or a picture window, and the reader of the
 * configuration text. The two makers are process-wide function objects; installing one changes
 * what later calls hand out, not the objects already made. The text reader works line by line on a
 * string it is given and opens no file itself.
 */
#include "drivers/capture/DLL_Quarnet_EN/RteAx.h"

#include <array>
#include <utility>

#include "platform/herstel.h"

namespace quarnet {

// Searches the table from the front, so an identifier costs one pass over it; the returned pointer
// refers to a literal and needs no release.
const char* lidnaam(int id) {
  static const std::pair<int, const char*> kNamen[] = {
      {DweEnabled, "DweEnabled"}, {AudioEnabled, "AudioEnabled"}, {VideoEnabled, "VideoEnabled"},
      {StreamFormat, "StreamFormat"}, {OutputFile, "OutputFile"}, {VideoRate, "VideoRate"},
      {CreateFile, "CreateFile"}, {GopM, "GopM"}, {GopN, "GopN"}, {FrameSampling, "FrameSampling"},
      {CompleteGops, "CompleteGops"}, {AudioChannels, "AudioChannels"}, {InverseTelecine, "InverseTelecine"},
      {Chroma, "Chroma"}, {TransportId, "TransportId"}, {ProgramNumber, "ProgramNumber"}, {PmtPid, "PmtPid"},
      {VideoStreamId, "VideoStreamId"}, {AudioStreamId, "AudioStreamId"}, {AudioPid, "AudioPid"},
      {VideoPid, "VideoPid"}, {ConfigCount, "ConfigCount"}, {ConfigIndex, "ConfigIndex"},
      {TimeScale, "TimeScale"}, {AudioRate, "AudioRate"}, {FirstSCR, "FirstSCR"}, {DweIndex, "DweIndex"},
      {OutputTimeCode, "OutputTimeCode"}, {ColorSystem, "ColorSystem"}, {VideoConnector, "VideoConnector"},
      {AudioConnector, "AudioConnector"}, {Hue, "Hue"}, {Saturation, "Saturation"}, {Contrast, "Contrast"},
      {Brightness, "Brightness"}, {AudioGain, "AudioGain"}, {HorizontalFilter, "HorizontalFilter"},
      {VerticalFilter, "VerticalFilter"}, {HorizontalOffset, "HorizontalOffset"},
      {AudioSampling, "AudioSampling"}, {Microcode, "Microcode"}, {VideoInputMode, "VideoInputMode"},
      {VerticalOffset, "VerticalOffset"}, {FrameCount, "FrameCount"}, {ByteCount, "ByteCount"},
      {VersionText, "VersionText"}, {ConfigName, "ConfigName"}, {HasVideo, "HasVideo"}, {HasAudio, "HasAudio"},
      {DweCount, "DweCount"}, {DweName, "DweName"}, {Record, "Record"}, {Pause, "Pause"}, {Stop, "Stop"},
      {Continue, "Continue"}, {Cue, "Cue"}, {LoadConfigFile, "LoadConfigFile"}, {OpenConfig, "OpenConfig"},
      {Shutdown, "Shutdown"}, {ErrorText, "ErrorText"}, {MicrocodeSupported, "MicrocodeSupported"},
      {VideoConnectorSupported, "VideoConnectorSupported"}, {AudioConnectorSupported, "AudioConnectorSupported"},
      {HostOpen, "HostOpen"}};
  for (const auto& [i, n] : kNamen)
    if (i == id) return n;
  return "?";
}

namespace {
// A function-local static exists from its first use, whatever the order in which other static
// objects start. The reset action is registered once, on that first use, and empties the maker,
// which brings back the media control.
std::function<std::unique_ptr<RteAx>()>& maker() {
  static std::function<std::unique_ptr<RteAx>()> m;
  static const bool herstel = platform::herstel_aanmelden([] { m = nullptr; });
  (void)herstel;
  return m;
}
std::function<std::shared_ptr<Dwescherm>()>& dwe_maker() {
  static std::function<std::shared_ptr<Dwescherm>()> m;
  return m;
}
}  // namespace

// An empty maker means the media control, so installing an empty function undoes an earlier
// installation.
std::unique_ptr<RteAx> rteax_maken() { return maker() ? maker()() : rte_media_maken(); }
void rteax_maker_instellen(std::function<std::unique_ptr<RteAx>()> m) { maker() = std::move(m); }

// Without a maker the result is null, and callers test for it: the encoder then records without
// showing the picture.
std::shared_ptr<Dwescherm> dwescherm_maken() { return dwe_maker() ? dwe_maker()() : nullptr; }
void dwescherm_maker_instellen(std::function<std::shared_ptr<Dwescherm>()> m) { dwe_maker() = std::move(m); }

// Each list has its own base, subtracted to get the index: 1003 gives index 3, "DVX_MPEG1". The
// connector lists start at 1101 and 1201 because their values count from 1, so 1102 gives
// "S-Video". The bounds must follow the array sizes when a text is added.
std::string tekst_nummer(int nummer) {
  static const std::array<const char*, 18> kMicrocodes = {
      "DVX_ML_MP", "DVX_MP_SP", "DVX_HALFD1", "DVX_MPEG1", "DVX_ML_422", "IBM_FULLD1", "IBM_FULLD1_VBR",
      "CCUBE_HD1", "IBM_HALFD1", "IBM_HALFD!_VBR", "CCUBE_ESF", "CCUBE_SIF", "IBM_SIF", "IBM_SIF_VBR",
      "CCUBE_SIF_SQP", "CCUBE_QSF", "CCUBE_QSF_SQP", "CCUBE_DVX_ML_MP_COM"};
  static const std::array<const char*, 4> kVideo = {"Composite", "S-Video", "Component Analog", "Component Digital"};
  static const std::array<const char*, 3> kAudio = {"Unbalanced", "Digital", "Balanced"};
  static const std::array<const char*, 2> kKanalen = {"Mono", "Stereo"};
  static const std::array<const char*, 11> kBemonstering = {"Full",      "Half",   "Third",  "Quarter",
                                                            "Fifth",     "Tenth",  "Fifteenth", "24 FPS",
                                                            "18 FPS",    "5 FPS",  "1 FPS"};
  if (nummer >= 1000 && nummer < 1018) return kMicrocodes[size_t(nummer - 1000)];
  if (nummer >= 1101 && nummer <= 1104) return kVideo[size_t(nummer - 1101)];
  if (nummer >= 1201 && nummer <= 1203) return kAudio[size_t(nummer - 1201)];
  if (nummer >= 1400 && nummer <= 1401) return kKanalen[size_t(nummer - 1400)];
  if (nummer >= 1500 && nummer <= 1510) return kBemonstering[size_t(nummer - 1500)];
  return {};
}

namespace {
// Carriage returns count as white space here, so text with CR LF line ends reads the same as text
// with LF alone. Spaces inside stay: " a b " becomes "a b".
std::string bijgesneden(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

std::vector<Configuratie> configuraties_lezen(const std::string& tekst) {
  std::vector<Configuratie> uit;
  Configuratie huidig;
  bool in_sectie = false;
  // Ends the section being read: it is kept when it has both a name and a source, and the working
  // copy is emptied in either case, so nothing leaks into the next section.
  auto afsluiten = [&] {
    if (in_sectie && !huidig.naam.empty() && !huidig.bron.empty()) uit.push_back(huidig);
    huidig = {};
  };
  std::size_t begin = 0;
  // The last line may lack a line end: its end is then the text's size, and begin moves one past
  // that, which ends the loop.
  while (begin <= tekst.size()) {
    std::size_t einde = tekst.find('\n', begin);
    if (einde == std::string::npos) einde = tekst.size();
    const std::string regel = bijgesneden(tekst.substr(begin, einde - begin));
    begin = einde + 1;
    if (regel.empty() || regel[0] == ';' || regel[0] == '#') continue;
    if (regel.front() == '[') {
      afsluiten();
      const auto sluit = regel.find(']');
      // A header without a closing bracket leaves no section open, so the keys below it are
      // ignored until the next proper header.
      in_sectie = sluit != std::string::npos;
      if (in_sectie) huidig.naam = bijgesneden(regel.substr(1, sluit - 1));
      continue;
    }
    const auto is = regel.find('=');
    if (!in_sectie || is == std::string::npos) continue;
    // Only the first equals sign splits the line, so a source may itself contain one. The key is
    // compared in lower case, and a repeated key replaces the earlier source.
    std::string sleutel = bijgesneden(regel.substr(0, is));
    for (auto& c : sleutel) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (sleutel == "bron") huidig.bron = bijgesneden(regel.substr(is + 1));
  }
  // No header follows the last section, so it is closed here.
  afsluiten();
  return uit;
}

}  // namespace quarnet
