#pragma once
// The member sets through which the program calls its device components. The program never binds
// to a component's class: it holds the object by its member set and calls members by name, and a
// class answers only the members it has. Every member a class lacks fails that one call with an
// error naming it, as a late-bound call would. Arguments a driver may write back are passed by
// reference.
//
// Every component is a `Component`: it owns the exchange runner on which its members run, so that
// the program's window stays live while a device takes its time.
#include <memory>
#include <string>

#include "platform/poort.h"
#include "platform/waarde.h"

namespace platform {

class Uitvoerder;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The exchange runner of this object: its members run there, one call at a time.
  Uitvoerder& uitvoerder();

 protected:
  // The error of a member this class does not have.
  [[noreturn]] static void ontbreekt(const std::string& lid);

 private:
  std::unique_ptr<Uitvoerder> uitvoerder_;
};

// What the data unit and the recorder share: the port object, the port number, opening and
// closing, the test window and the message switch.
class stuurprogramma_basis : public virtual Component {
 public:
  ~stuurprogramma_basis() override;
  virtual std::shared_ptr<Poort> mvarComObject();
  virtual void mvarComObject(std::shared_ptr<Poort> poort);
  virtual std::shared_ptr<Poort> ComObject();
  virtual void ComObject(std::shared_ptr<Poort> vNewValue);
  virtual int Poort_nummer();
  virtual void Poort_nummer(int iNewValue);
  // True opens the port with the driver's own line settings, false closes it.
  virtual void OpenClose(bool& blnValue);
  // The driver's test window, bound to `test` (an object of the same class).
  virtual void settings(Component& test);
  virtual void meldingen();
};

class opname_stuurprogramma;

// The data unit as the program calls it.
class de_stuurprogramma : public virtual stuurprogramma_basis {
 public:
  ~de_stuurprogramma() override;
  // set-up of a customer's own unit: the capture card it records through (the socket members of
  // the network unit come with the network layer)
  virtual void digviddll(std::shared_ptr<opname_stuurprogramma> kaart);

  // distance and inclination
  virtual Waarde afstand();
  virtual void afstand(Waarde& waarde);
  virtual Waarde afstand2();
  virtual void afstand2(Waarde& waarde);
  virtual void afstand_wissel();
  virtual Waarde helling_instant();
  virtual Waarde helling_instant_60();
  virtual Waarde helling_instant_ana();
  virtual Waarde ADomzetter0();
  virtual Waarde helling_groep();
  virtual Waarde helling_status();
  virtual void helling_wissel();
  virtual void helling_start_profiel(Waarde& afstand);
  virtual void helling_lees_groep(Waarde& aantal, Waarde& tekst);
  virtual void helling_stop_profiel();
  virtual void hellingmeting_initialiseren();
  virtual void hellingmeting_starten();
  virtual void hellingmeting_stoppen();
  virtual void helling_voorwaarts();
  virtual void helling_achterwaarts();
  virtual Waarde cam_tilt();
  virtual Waarde cam_pan();
  virtual Waarde helling_dwars();

  // overlay text and display items
  virtual void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst);
  virtual void schermwissen();
  virtual void videoteller(Waarde& tekst);
  virtual void schrijf_systeemtekstveld(Waarde& tekst);
  virtual void overlay_wit_zwart_wissel(Waarde& kleur);
  virtual void Achtergrond_tekst_aan();
  virtual void herstart_DE();
  virtual void tijd_wissel();
  virtual void datum_wissel();
  virtual void foto_uit();
  virtual void datum_uit();
  virtual void tijd_uit();
  virtual void dig_tilt_uit();
  virtual void kijkrichtingdisplay_uit();
  virtual void automatisch_EEx_temp_logo_uit();
  virtual void datum_aan();
  virtual void tijd_aan();
  virtual void dig_tilt_aan();
  virtual void kijkrichtingdisplay_aan();
  virtual void automatisch_EEx_temp_logo_aan();
  virtual void dataregel_PC_DE_update_foto(Waarde& nummer);
};

// The video recorder; for recorder type 6 the data unit of type 1 is this object as well.
class videorecorder_stuurprogramma : public virtual stuurprogramma_basis {
 public:
  ~videorecorder_stuurprogramma() override;
  virtual void video_record(Waarde& tekst);
  virtual void video_Pause(Waarde& tekst);
  virtual void video_stop(Waarde& tekst);
  virtual void Video_CTLMode(Waarde& tekst);
  virtual Waarde Video_Tellerstand();
};

// The capture card. One C++ name per member, whatever a class's own spelling (`stopkaart`,
// `KaartKlaarZetten`, `Settings`); arguments the card completes are written back.
class opname_stuurprogramma : public virtual Component {
 public:
  ~opname_stuurprogramma() override;
  virtual bool KanPauze();
  virtual void KanPauze(bool waarde);
  // the card's settings window
  virtual void settings();
  virtual bool BenJeEr();
  // `naam`: the full path of the new film
  virtual bool OpnameStarten(std::string& naam);
  virtual void OpnameStoppen();
  virtual void OpnamePauze();
  virtual void OpnameDoorgaan();
  virtual void KaartKlaarzetten();
  virtual bool StartKaart(std::string& map);
  virtual void StopKaart();
  virtual Waarde KaartOpen();
  // true shows the live picture, false hides it
  virtual void Preview(bool& waarde);
  // the bytes recorded so far, as the class gives them
  virtual Waarde OpnameBytes();
};

// The photo card; with both card types the same class, one object serves both sets.
class fotokaart_stuurprogramma : public virtual Component {
 public:
  ~fotokaart_stuurprogramma() override;
  // a still of the live picture into the file `naam`
  virtual void Foto(std::string& naam, int& status);
  virtual void Preview(bool& waarde);
  virtual void settings();
};

class afstandteller_stuurprogramma : public virtual Component {
 public:
  ~afstandteller_stuurprogramma() override;
  virtual void teller_starten(int& a, int& b, int& c, int& d) = 0;
  // The pulse count into `telling`.
  virtual void teller_lezen(Waarde& telling);
  // Presets the count.
  virtual void teller_zetten(long telling);
};

}  // namespace platform
