#pragma once
// The Mirocap capture card's class. It records through the stream-capture control of the
// component's video window; its members run on the object's exchange runner and their window work
// on the window's thread. The windows are one per process, shared by every object, and live until
// the user closes them. It has no `BenJeEr`: a call of it fails naming the member.
#include <array>
#include <memory>
#include <string>

#include "drivers/capture/dazzle/dazzle.h"
#include "platform/stuurprogrammas.h"

namespace mirocap {

inline constexpr const char* kApp = "Mirocap";
inline constexpr const char* kSectie = "Instellingen_DV_Mirocap";

class Vensters {
 public:
  virtual ~Vensters() = default;
  // The control of the video window, loading the window hidden when it is not loaded.
  virtual dazzle::DazzleStreamCapture& besturing() = 0;
  virtual void video_tonen(bool zichtbaar) = 0;
  // Presses "Zetten" of the settings window by code (loading it hidden first).
  virtual void zetten() = 0;
  // The settings window, modeless.
  virtual void instellingen_tonen() = 0;
};

// Switches the live picture and the video window on or off. Every step runs; the last failure is
// shown once at the end.
void preview_zetten(Vensters& vensters, bool waarde);

// A recording preset: its entry, the four lines of its description, and the format, size code,
// level and bit rate it writes.
struct Voorinstelling {
  const char* naam;
  std::array<const char*, 4> omschrijving;
  int mpeg;
  int formaat;
  int niveau;
  long bitrate;
};
extern const std::array<Voorinstelling, 13> kVoorinstellingen;
inline constexpr int kCustom = 13;
// The description as the window shows it: the lines joined by a line feed and a carriage return.
std::string omschrijving(const Voorinstelling& v);

// The six stored values with their defaults; a value that is no number, or a list position the
// list does not have, gives the default.
struct Opgeslagen {
  int voorinstelling = 0;
  int formaat = 1;
  int niveau = 2;
  std::string bitrate = "2000000";
  int preview = 0;
  int bovenop = 1;
};
Opgeslagen opgeslagen_lezen();
void opgeslagen_schrijven(const Opgeslagen& o);

class clsMirocap : public platform::opname_stuurprogramma {
 public:
  explicit clsMirocap(std::shared_ptr<Vensters> vensters);
  ~clsMirocap() override;

  bool KanPauze() override;
  void KanPauze(bool waarde) override;
  void settings() override;
  bool OpnameStarten(std::string& FilmNaam) override;
  void OpnameStoppen() override;
  void OpnamePauze() override;
  void OpnameDoorgaan() override;
  platform::Waarde OpnameBytes() override;
  void KaartKlaarzetten() override;
  platform::Waarde KaartOpen() override;
  bool StartKaart(std::string& Dirr) override;
  void StopKaart() override;
  void Preview(bool& Waarde) override;

 private:
  void klaarzetten();
  void opname_afsluiten();

  std::shared_ptr<Vensters> vensters_;
  bool kan_pauze_ = false;
  bool opname_loopt_ = false;
  std::string opname_filmnaam_;
};

}  // namespace mirocap
