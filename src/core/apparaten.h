#pragma once
// The device objects of the working function (data unit, recorder, capture card, photo card and
// alternative distance counter), the factories that make them, and the calls on them with their
// errors trapped. Every layer above reaches the devices here.
#include <functional>
#include <memory>
#include <string>

#include "platform/stuurprogrammas.h"

namespace Module1 {

using platform::afstandteller_stuurprogramma;
using platform::Apparaatfout;
using platform::de_stuurprogramma;
using platform::fotokaart_stuurprogramma;
using platform::opname_stuurprogramma;
using platform::videorecorder_stuurprogramma;

// Creation by type number; an empty result means the class is not available. The program installs
// the component loader at start; tests install their own doubles.
struct Fabrieken {
  std::function<std::shared_ptr<de_stuurprogramma>(int de_type)> data_unit;
  std::function<std::shared_ptr<videorecorder_stuurprogramma>(int video_type)> recorder;
  std::function<std::shared_ptr<opname_stuurprogramma>(int kaart_type)> opnamekaart;
  std::function<std::shared_ptr<fotokaart_stuurprogramma>(int kaart_type)> fotokaart;
  std::function<std::shared_ptr<afstandteller_stuurprogramma>(int teller_type)> afstandteller;
  // A new serial-port object for a driver; empty: the machine's serial port.
  std::function<std::shared_ptr<platform::Poort>()> poort;
};
Fabrieken& fabrieken();

// The objects of the last start of the working function; each start replaces them.
struct Apparaten {
  std::shared_ptr<de_stuurprogramma> objde;
  std::shared_ptr<videorecorder_stuurprogramma> objvid;
  std::shared_ptr<opname_stuurprogramma> objdigvid;
  std::shared_ptr<fotokaart_stuurprogramma> objfoto;
  std::shared_ptr<afstandteller_stuurprogramma> alt_teller;
  // The port objects handed to the data unit and the recorder, held until the next start.
  std::shared_ptr<platform::Poort> de_poortobject;
  std::shared_ptr<platform::Poort> video_poortobject;
};
Apparaten& apparaten();
// Releases every object and the factories (tests).
void apparaten_reset();

// Runs a call on a device with its errors trapped: a failure (also a missing object) shows
// `label` followed by the description, and the caller goes on. Returns whether it succeeded.
bool apparaat_aanroepen(const std::string& label, const std::function<void()>& aanroep);

// The photo card's live preview on or off; a failure (no card object) is shown after `label`
// ("objfoto.Preview True: " or "... False: " when empty) and trapped.
void fotokaart_voorbeeld(bool aan, const std::string& label = {});

// True while a call on the object is under way: a timer whose tick calls that device skips the
// tick, so that no device call waits behind another inside the window's nested wait. The recorder
// of type 6 is the data unit's object and answers the same.
bool apparaat_bezig(const std::shared_ptr<platform::Component>& object);
template <class T>
bool apparaat_bezig(const std::shared_ptr<T>& object) {
  return apparaat_bezig(std::dynamic_pointer_cast<platform::Component>(object));
}

// The data-unit components: the class identifier of each delivered type ("Tolm.clsTolm"), empty
// for a type without one.
std::string data_unit_klasse(int de_type);
// Whether the type's component library lies beside the program; nothing is created.
bool data_unit_beschikbaar(int de_type);
// A new serial-port object through the installed factory (the machine's port by default).
std::shared_ptr<platform::Poort> poortobject_maken();
// Creates the type's driver; none when its library is absent, with the description of why
// ("geen stuurprogramma voor DE-type 4 (Tolm)").
std::shared_ptr<de_stuurprogramma> data_unit_maken(int de_type, std::string* beschrijving = nullptr);
// Installs the component loader as the data-unit factory (program start).
void data_unit_componenten_installeren();

// The capture cards by `digvidkaart_type` (1 Quarnet, 2 Sorwen) and the photo cards by
// `fotkaart_type` (2 Sorwen; 1 is a card outside the system): the class identifier, empty for a
// type without one.
std::string opnamekaart_klasse(int kaart_type);
std::string fotokaart_klasse(int kaart_type);
// Whether the type's component library lies beside the program; nothing is created.
bool opnamekaart_beschikbaar(int kaart_type);
bool fotokaart_beschikbaar(int kaart_type);
// Installs the component loader as the capture-card and photo-card factories (program start).
void opname_componenten_installeren();

// Switches the photo card's live picture for a window that covers it or uncovers it, with the
// call's label: only while a photo card is present, and with `alleen_bij_preview_aan` only while
// the live picture is wanted.
void foto_preview(bool aan, const std::string& label, bool alleen_bij_preview_aan = false);

}  // namespace Module1
