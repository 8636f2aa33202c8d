#pragma once
// Our stand-in for the card maker's shell object: the card's components ("Capture", "Preview",
// "OSD", "Grab", the storages, the encoders) and parameters, addressed by name, over the media
// layer. The card is the configured source: a V4L2 device or the simulated source.
//
// What the components do here:
// - "VM2" "Hardware Status" is 1 when the source opens.
// - "Storage"/"Video Storage" name the film that "Capture" writes; "Capture" runs a recording
//   (segments and duration as given: a duration other than 0 ends each segment after that many
//   milliseconds of film, the last one completes the capture). A split goes on in "<name>_1.mpg", ...
// - "OSD" paints texts and pictures into the frames while it runs.
// - "Still Image Storage" and "Grab" write the newest frame as a bitmap on a worker thread, so the
//   caller learns of it by looking for the file.
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/media.h"

namespace sorwen {

// The list record of assemblies, profiles and inputs: the current identifier and the entries.
struct LiveWireList {
  struct Item {
    std::int32_t id = 0;
    std::string naam;
  };
  std::int32_t huidig = 0;
  std::vector<Item> items;
};

// One request of `ExecuteRequests`: kind 1 on "Capture" splits the film, kind 0 does nothing.
struct LiveWireRequest {
  std::int32_t soort = 0;
  std::int32_t waarde = 0;
  std::string component;
  std::int32_t w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0;
};

// The card's configuration, as "VM2-2-C7.xml" holds it.
struct Configuratie {
  std::string bron = "simulatie";  // or a device path such as "/dev/video0"
  int ingang = 0;
  bool ntsc = false;  // 720x480 at 29.97/s instead of 720x576 at 25/s
  int bitrate = 6000000;
  bool mpeg1 = false;
  bool operator==(const Configuratie&) const = default;
};
// Reads the file; a missing or broken file, or a broken field, gives the defaults for what it lacks.
Configuratie configuratie_lezen(const std::string& pad);
// Throws std::runtime_error naming the file when it cannot be written.
void configuratie_schrijven(const std::string& pad, const Configuratie& c);

// Where the live picture goes: the frames while "Preview" runs. Called on the source's thread.
class Videovenster {
 public:
  virtual ~Videovenster() = default;
  virtual void beeld_tonen(const QImage& beeld) = 0;
};

class LiveWireShell {
 public:
  LiveWireShell();
  virtual ~LiveWireShell();
  LiveWireShell(const LiveWireShell&) = delete;
  LiveWireShell& operator=(const LiveWireShell&) = delete;

  virtual void LoadConfiguration(const std::string& pad);
  virtual void SaveConfiguration(const std::string& pad);
  // The card's settings dialog (ours); 0 when the operator confirmed it.
  virtual void ShowSettingsDialog(void* eigenaar, const std::string& apparaat, std::int32_t& resultaat);
  virtual void SetVideoWindow(const std::string& component, Videovenster* venster);
  virtual void SetFileName(const std::string& component, const std::string& pad);
  virtual void GetDataSize(const std::string& component, std::int32_t& grootte);
  virtual void GetFrameCount(const std::string& component, std::int32_t& aantal);
  virtual void GetState(const std::string& component, std::int32_t& stand);
  virtual void StartComponent(const std::string& component, std::int32_t a, std::int32_t b);
  virtual void StopComponent(const std::string& component);
  virtual void PauseComponent(const std::string& component);
  virtual void ResumeComponent(const std::string& component);
  virtual void ExecuteRequests(const LiveWireRequest* eerste, std::int32_t aantal);
  virtual void GrabStill(const std::string& component, std::int32_t aantal, std::int32_t interval);
  virtual void GetAssemblies(LiveWireList& lijst);
  virtual void SetCurrentAssembly(std::int32_t id);
  virtual void GetProfiles(LiveWireList& lijst);
  virtual void SetCurrentProfile(std::int32_t id);
  virtual void GetInputs(LiveWireList& lijst);
  virtual void SetCurrentInput(std::int32_t& id);
  virtual void GetParameter(const std::string& component, const std::string& naam, std::int32_t& waarde);
  virtual void SetParameter(const std::string& component, const std::string& naam, std::int32_t waarde);
  virtual void SetParameterText(const std::string& component, const std::string& naam, const std::string& tekst);

  const Configuratie& configuratie() const { return config_; }
  void configuratie_zetten(const Configuratie& c);
  // Why the film being written cannot go on (its disk full, its source gone); empty while it
  // records or when none runs.
  virtual std::string opnamefout() const;
  // The source while it is open (tests read its frames).
  platform::media::Bron* bron() { return bron_.get(); }

  // The settings dialog of the component's windows: edits the configuration, true on OK.
  static std::function<bool(Configuratie&)>& instellingendialoog();

 private:
  struct Osd;
  bool bron_openen();
  void opname_starten(const std::string& pad);
  void opname_stoppen();
  void segment_bewaken();
  void preview_koppelen();
  std::string segmentnaam(int n) const;

  Configuratie config_;
  std::shared_ptr<platform::media::Bron> bron_;
  std::string bronfout_;
  std::unique_ptr<platform::media::Opname> opname_;
  std::string filmnaam_;
  std::string stillnaam_;
  std::uint64_t eerdere_bytes_ = 0;    // of the segments before the current one
  std::uint64_t eerdere_beelden_ = 0;
  int segment_ = 0;
  int segmenten_ = 1;
  std::int32_t duur_ms_ = 0;
  Videovenster* venster_ = nullptr;
  bool preview_ = false;
  int preview_luisteraar_ = 0;
  std::unique_ptr<Osd> osd_;
};

}  // namespace sorwen
