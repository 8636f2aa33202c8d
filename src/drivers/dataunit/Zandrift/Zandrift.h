#pragma once
// The driver of the Zandrift data unit (type 2). The unit takes one command per line: STX, a short
// text, LF. Its overlay memory holds pages of 21 lines of 40 characters; most commands address a
// page and a line (counted from 0 on the wire). Every exchange is paced by the reply wait: a wait
// before the send, the input emptied, the send, and for a command whose answer is used a second
// wait before the answer is taken. Distance and inclination answers that come incomplete are asked
// for again, up to five times. Besides the program's texts the unit shows its own live fields
// (date, time, distance, page number, bar code, inclination, sync) where their codes stand in a
// line.
#include <functional>
#include <optional>
#include <string>

#include "drivers/dataunit/kader/klassen.h"

namespace zandrift {

using platform::Waarde;

// What the inclination reads give when no good answer came.
inline constexpr const char* kHellingFout = "-999|-99";

// The angle text of a raw inclination value r: the slope g = r / 256 × 36 − 18 in percent, as an
// angle in degrees written "00.00" with "." whatever the locale ("05.78" for 200, "-10.20" for 0).
std::string hellinghoek(double r);
// A number with at least `heel` integer digits and exactly `decimalen` decimals, rounded, "." as
// point, "-" before a negative one ("000.0": 7 → "007.0").
std::string vast(double d, int heel, int decimalen);

class clsZandrift : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsZandrift(std::function<void(platform::Component&)> venster = {},
                       platform::Klok& klok = platform::systeemklok());

  // The reply wait in seconds, read when the object is made.
  double overwacht() const { return wachttijd; }

  // the command of the next exchange: the whole line and its kind ("tekst", "pointers",
  // "helling_calibaratie_data", "afstand", "helling_instant", "helling_groep"; empty: the answer
  // is not used)
  std::string zendregel;
  std::string commando_soort;

  // One exchange of `zendregel`; `tekst` receives the answer as its kind makes it. A closed port:
  // nothing sent, `tekst` as it was.
  void voeruit(Waarde& tekst);

  // Shows page `waarde` on the unit and makes it the page every command writes to and reads from.
  // A value that is no whole number from 0 is an error and nothing is sent.
  void Selecteer_pagina(const Waarde& waarde);
  // The text of line `y` (1-18) of the page; the empty text when the answer holds none.
  void Lees_regel(Waarde& y, Waarde& tekst);
  void Lees_pointers(Waarde& tekst);

  // overlay text: the whole line `y` (1-21) from its first column; on return x is 1 and y one
  // less, as the unit counts lines
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  // the unit's live fields at column x of line y (1-18), the line read back and written again;
  // on return y is one less
  void datum_positie(Waarde& x, Waarde& y) { positie("datum_positie", x, y); }
  void tijd_positie(Waarde& x, Waarde& y) { positie("tijd_positie", x, y); }
  void afstand_positie(Waarde& x, Waarde& y) { positie("afstand_positie", x, y); }
  void paginanummer_positie(Waarde& x, Waarde& y) { positie("paginanummer_positie", x, y); }
  void barcode_positie(Waarde& x, Waarde& y) { positie("barcode_positie", x, y); }
  void helling_positie(Waarde& x, Waarde& y) { positie("helling_positie", x, y); }
  void sync_positie(Waarde& x, Waarde& y) { positie("sync_positie", x, y); }
  void schermwissen() override;
  void regelwissen(Waarde& y);
  void SchermWissen_totaal();

  // The seven characters before the counter's "M", "-999" when no whole answer came; the empty
  // text when the port is closed.
  Waarde afstand() override;
  // Presets the counter: a number, or a text with "." or ","; another text is an error.
  void afstand(Waarde& waarde) override;
  void helling_calibaratie_data(Waarde& tekst);
  // The angle text, or "-999|-99".
  Waarde helling_instant() override;
  // The part of `helling_instant` before its bar ("-999" for a failed read).
  Waarde helling_instant_afstand();
  // The distance field of the answer, the bar and the angle text, or "-999|-99".
  Waarde helling_groep() override;
  // The inclination filter 0-8, a number or a text with "." or ",".
  void helling_filter(const Waarde& waarde);

 private:
  // The page every command carries: Kartodel/Zandrift/Pagina, 7 when absent; a value that is no
  // page is an error naming the setting.
  std::string pagina();
  int wacht_ms() const;
  // One exchange of a command whose answer is not used.
  void zenden(const std::string& opdracht);
  // Exchange of `opdracht` of kind `soort` into a variable of the member's own.
  Waarde vragen(const std::string& opdracht, const std::string& soort, Waarde tekst = Waarde(std::string()));
  // The repeats of an incomplete distance or inclination answer: sent again without the wait
  // before, until `compleet` holds; the answer in `tekst`.
  bool herhalen(platform::Poort& p, Waarde& tekst, const std::function<bool(const std::string&)>& compleet);
  void afstand_controleren(platform::Poort& p, Waarde& tekst);
  void helling_controleren(platform::Poort& p, Waarde& tekst);
  void positie(const std::string& lid, Waarde& x, Waarde& y);
  // Writes line `lijn` (counted from 0) of page `p` with `tekst`.
  void regel_schrijven(const std::string& p, double lijn, const std::string& tekst);

  double wachttijd;
};

// The text of a line read-back answer: none when the answer has no second "_", the empty text
// when it is too short for the line number `regel` sent, else what follows the second "_" less
// the answer's last two characters.
std::optional<std::string> regel_uit_antwoord(const std::string& antwoord, const std::string& regel);

}  // namespace zandrift
