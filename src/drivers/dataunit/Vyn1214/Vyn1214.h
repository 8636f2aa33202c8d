#pragma once
// The driver of the Vyn data unit (type 5). Every command is one frame: STX, the command byte, a
// row byte and a column byte (128 + the position, 128 to switch an item off, 227 for the fixed
// commands), the text, ETX, four hexadecimal checksum digits and EOT. The unit acknowledges with
// ACK (or refuses with NAK); a data command's acknowledgement is followed by a frame of its own,
// which the driver checks by its checksum and answers with ACK twice or NAK once.
//
// The unit needs its pacing: the driver gives it the configured delay after every frame and after
// every read, ten times that for clearing the overlay, and counts five empty reading passes as
// silence. The exchanges run on the object's exchange thread, so the window stays live meanwhile.
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/klassen.h"

namespace vyn {

using platform::Waarde;

// The machine's time of day for the time and date display items, or a test's.
using Tijdbron = std::function<QDateTime()>;

// The sum of the byte values of `tekst` as four upper-case hexadecimal digits (the sum divided by
// 256, then the remainder, two digits each). A sum beyond four digits keeps its last four.
std::string controlesom(const std::string& tekst);

// The command frame of `commando` with its two parameter bytes and `tekst`.
std::string vyn_frame(int commando, int rij, int kolom, const std::string& tekst = {});

// A positioned display item: its command byte and the columns and rows it may stand at.
struct Plaatsing {
  const char* lid;
  int commando;
  int x_min, x_max, y_min, y_max;
};
const std::vector<Plaatsing>& plaatsingen();

class clsVyn : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsVyn(std::function<void(platform::Component&)> venster = {},
                  platform::Klok& klok = platform::systeemklok(), Tijdbron tijd = QDateTime::currentDateTime);

  // The pacing of the exchanges in seconds, read at the start of every `OpenClose`.
  double vertraging() const { return vertraging_; }

  // the command being sent
  std::string antwoordsoort;  // "1": an acknowledgement only; "2": a data frame, reading passes
                              // waiting twice; anything else: a data frame, single waits
  int commando = 0;
  std::string bericht;        // the whole frame

  // Sends `bericht` and takes the answer. A data answer leaves its data in `tekst`, or "error"
  // when it was refused, short, damaged or endless; a closed port or a silent unit leaves `tekst`
  // as it was, as does an acknowledgement-only command. An acknowledgement-only command the unit
  // did not acknowledge, or refused, fails for the caller (`platform::Schrijffout`).
  void voeruit(Waarde& tekst);

  // the unit
  void overlay_aan() { vast("overlay_aan"); }
  void overlay_uit() { vast("overlay_uit"); }
  void herstart_DE() override { vast("herstart_DE"); }
  void Default_setup() { vast("Default_setup"); }
  // The unit's identification; "error" when the answer failed, empty when none came.
  Waarde DE_ID();

  // overlay text and display items; a position outside the item's range is refused with its
  // message under the message switch, a coordinate that is no number is an error naming the
  // member, and nothing is sent
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  void Cursor_positie(Waarde& x, Waarde& y) { geplaatst("Cursor_positie", x, y, {}); }
  void cursor_uit() { vast("cursor_uit"); }
  void schermwissen() override;
  void SchermWissen_totaal() { vast("SchermWissen_totaal"); }
  void tekst_met_achtergrond() { vast("tekst_met_achtergrond"); }
  void tekst_zonder_achtergrond() { vast("tekst_zonder_achtergrond"); }
  // the unit's time display with the time "hh:mm:ss", its date display with "dd-mm-yy"
  using de_stuurprogramma::tijd_aan;
  void tijd_aan(Waarde& x, Waarde& y);
  void tijd_uit() override { vast("tijd_uit"); }
  using de_stuurprogramma::datum_aan;
  void datum_aan(Waarde& x, Waarde& y);
  void datum_uit() override { vast("datum_uit"); }
  void afstand_positie(Waarde& x, Waarde& y) { geplaatst("afstand_positie", x, y, {}); }
  void afstand_uit() { vast("afstand_uit"); }
  void helling_aan(Waarde& x, Waarde& y) { geplaatst("helling_aan", x, y, {}); }
  void helling_uit() { vast("helling_uit"); }
  void helling2_aan(Waarde& x, Waarde& y) { geplaatst("helling2_aan", x, y, {}); }
  void helling2_uit() { vast("helling2_uit"); }

  // distance and inclination: "-999" when the answer failed or none came, an empty text when
  // the port is closed
  // The distance with "." as point; a refused or damaged answer is asked for up to three times.
  Waarde afstand() override;
  // Presets the counter: two decimals with "," ("12,50") whatever the locale; a value that is no
  // number is an error and nothing is sent.
  void afstand(Waarde& waarde) override;
  Waarde helling_instant() override { return lezen(97); }
  Waarde helling_instant_60() override { return lezen(96); }
  // the inclination measurement: its values go into the unit's buffer while it runs
  Waarde waarden_in_hellingsbuffer() { return lezen(123); }
  // Takes `n` values from the buffer into `tekst` ("-999" when the answer failed; the four digits
  // of `n` when none came). A negative `n` is an error and nothing is sent.
  void waarden_uit_hellingsbuffer(int& n, std::string& tekst);
  // The values the buffer holds, as many as it reports; "-999" without a further frame when the
  // count could not be read.
  Waarde helling_groep() override;
  // Starts a measurement at the interval `tekst` gives (none or 0: 100); `tekst` receives what was
  // sent ("0100:2"). An interval that is not a whole number from 1 to 9999 is an error and nothing
  // is sent.
  void hellingmeting_start(Waarde& tekst);
  void hellingmeting_stop();

 private:
  enum class Uitkomst { dicht, stil, gedaan, mislukt, eindeloos };
  // One exchange of `bericht` on the exchange thread; what became of it.
  Uitkomst uitvoeren(Waarde& tekst);
  // Builds the frame and its state, then sends it.
  Uitkomst zenden(int bevel, int rij, int kolom, const std::string& tekst, const std::string& soort, Waarde& antwoord);
  void vast(const std::string& lid);
  // A positioned item with `tekst` as the frame's text.
  void geplaatst(const std::string& lid, Waarde& x, Waarde& y, const std::string& tekst);
  // A one-frame reading of command `bevel`.
  Waarde lezen(int bevel);
  void wachten(std::int64_t ms);

  static kader::Rij vyn_rij(std::function<void(platform::Component&)> venster) {
    auto r = kader::klassenrij("clsVyn", std::move(venster));
    r.voor_openclose = [](kader::Kader& k) { static_cast<clsVyn&>(k).vertraging_ = kader::vertraging_de_lezen(); };
    return r;
  }
  double vertraging_ = 0.2;
  Tijdbron tijd_;
};

}  // namespace vyn
