#pragma once
// The Fennolux capture card's class. It records through the stream-capture control of the
// component's video window; its members run on the object's exchange runner and their window
// work on the window's thread. The windows are one per process, shared by every object.
#include <memory>
#include <optional>
#include <string>

#include "drivers/capture/dazzle/dazzle.h"
#include "platform/stuurprogrammas.h"

namespace fennolux {

inline constexpr const char* kApp = "FennoluxVideo";
inline constexpr const char* kSectie = "Instellingen_FennoluxVideo";
inline constexpr const char* kPreviewSectie = "Instellingen";

// The component's windows as the class and the settings window use them.
class Vensters {
 public:
  virtual ~Vensters() = default;
  // The control of the video window, loading the window hidden when it is not loaded.
  virtual dazzle::DazzleStreamCapture& besturing() = 0;
  virtual void video_tonen(bool zichtbaar) = 0;
  // The settings window's `LaadInstellingen` (loading it hidden first).
  virtual void LaadInstellingen() = 0;
  // The settings window, modeless.
  virtual void instellingen_tonen() = 0;
  // Unloads the video window, then the settings window; each stores its settings.
  virtual void ontladen() = 0;
};

// Switches the live picture and the video window on or off and records the request in
// "Instellingen"/"Preview"; the first failing step ends it and its description is shown.
void preview_zetten(Vensters& vensters, bool waarde);

class clsFennoluxVideo : public platform::opname_stuurprogramma {
 public:
  explicit clsFennoluxVideo(std::shared_ptr<Vensters> vensters);
  ~clsFennoluxVideo() override;

  bool KanPauze() override;
  void KanPauze(bool waarde) override;
  void Preview(bool& waarde) override;
  bool BenJeEr() override;
  bool OpnameStarten(std::string& Naam) override;
  void OpnameStoppen() override;
  void OpnamePauze() override;
  void OpnameDoorgaan() override;
  void KaartKlaarzetten() override;
  void settings() override;
  bool StartKaart(std::string& Dirr) override;
  void StopKaart() override;
  platform::Waarde KaartOpen() override;
  platform::Waarde OpnameBytes() override;

 private:
  void klaarzetten();
  void opname_afsluiten();

  std::shared_ptr<Vensters> vensters_;
  bool kan_pauze_ = false;
  bool kaart_open_ = false;
  std::string opname_filmnaam_;
  bool opname_loopt_ = false;
};

}  // namespace fennolux
