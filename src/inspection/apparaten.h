#pragma once
// The device objects of the working function: data unit, recorder, capture card, photo card and
// alternative distance counter, by the member sets through which the program calls them. Until
// the driver components are loaded, every type number gives no object; the calls the window
// makes on an absent device do nothing.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Inspectie {

// A device call that fails; the caller shows its label followed by the description.
class Apparaatfout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class de_stuurprogramma {
 public:
  virtual ~de_stuurprogramma() = default;
  // True opens the port with the driver's own line settings, false closes it.
  virtual void OpenClose(bool& openen) = 0;
  // The driver's own test and settings window, bound to the object.
  virtual void settings(de_stuurprogramma& zelf) = 0;
};

class videorecorder_stuurprogramma {
 public:
  virtual ~videorecorder_stuurprogramma() = default;
  virtual void video_stop(std::string& tekst) = 0;
  virtual void settings(videorecorder_stuurprogramma& zelf) = 0;
};

class opname_stuurprogramma {
 public:
  virtual ~opname_stuurprogramma() = default;
  virtual bool StartKaart(const std::string& map) = 0;
  virtual void StopKaart() = 0;
  virtual void settings() = 0;
};

class fotokaart_stuurprogramma {
 public:
  virtual ~fotokaart_stuurprogramma() = default;
  virtual void Preview(bool& aan) = 0;
  virtual void settings() = 0;
};

class afstandteller_stuurprogramma {
 public:
  virtual ~afstandteller_stuurprogramma() = default;
  virtual void teller_starten(int& a, int& b, int& c, int& d) = 0;
};

// Creation by type number; an empty result means the class is not available. The driver
// components install their factories; tests install their own doubles.
struct Fabrieken {
  std::function<std::shared_ptr<de_stuurprogramma>(int de_type)> data_unit;
  std::function<std::shared_ptr<videorecorder_stuurprogramma>(int video_type)> recorder;
  std::function<std::shared_ptr<opname_stuurprogramma>(int kaart_type)> opnamekaart;
  std::function<std::shared_ptr<fotokaart_stuurprogramma>(int kaart_type)> fotokaart;
  std::function<std::shared_ptr<afstandteller_stuurprogramma>(int teller_type)> afstandteller;
};
Fabrieken& fabrieken();

// The objects of the last start of the working function; each start replaces them.
struct Apparaten {
  std::shared_ptr<de_stuurprogramma> objde;
  std::shared_ptr<videorecorder_stuurprogramma> objvid;
  std::shared_ptr<opname_stuurprogramma> objdigvid;
  std::shared_ptr<fotokaart_stuurprogramma> objfoto;
  std::shared_ptr<afstandteller_stuurprogramma> alt_teller;
};
Apparaten& apparaten();
// Releases every object and the factories (tests).
void apparaten_reset();

// Runs a call on a device with its errors trapped: a failure (also a missing object) shows
// `label` followed by the description, and the caller goes on. Returns whether it succeeded.
bool apparaat_aanroepen(const std::string& label, const std::function<void()>& aanroep);

// At program exit in the inspecting function the USB data unit (type 11) is closed; the others
// close with their port.
void data_unit_sluiten_bij_einde();

// The kinds of device a type number chooses.
enum class Apparaatsoort { data_unit, recorder, opnamekaart, fotokaart, afstandteller };
// Whether the driver component of a kind's type number is installed, asked without creating an
// object. No component is installed yet, so every type answers false.
bool stuurprogramma_aanwezig(Apparaatsoort soort, int type);

}  // namespace Inspectie
