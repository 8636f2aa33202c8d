#pragma once
// The protocol of the two Dumo data units, once for both. Every exchange starts with ACK, sends a
// frame one byte per write (start byte, two header bytes, the data field's length low and high,
// the data, the end byte), waits 50 ms and, when the command has a reply, takes ACK and a frame of
// the same layout and acknowledges it. The older unit (type 7) frames STX ... ETX with two command
// bytes; the newer one (type 6) SOH ... EOT with 0 (command) or 1 (query) and 192, the function
// being the first data byte. Four-byte values (counter, inclination, status) are little-endian.
// The two units differ in their row (`Soort`) and in their columns of the command table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/klassen.h"

namespace dumo {

using platform::Waarde;

// What one unit does its own way.
struct Soort {
  const char* klasse;  // "clsDumo_nieuw" or "clsDumo_nieuwer"
  bool nieuwer;        // the command table's column
  char begin, eind;    // the frame's start and end byte
  int stap_ms;         // the wait after every chunk of a reply (the older unit takes it at once)
  bool nak_terug;      // a refusal is answered with NAK
  std::string afstandsvraag, hellingvraag, statusvraag;  // the queries whose replies are values
};
const Soort& nieuw_soort();
const Soort& nieuwer_soort();

// A member of the command table: its whole frame on each unit; none where the unit lacks it.
struct Commando {
  const char* lid;
  std::optional<std::string> nieuw, nieuwer;
};
const std::vector<Commando>& commandos();

// A four-byte count as the unit sends it: 2^31 and more stand for negative counts (two's
// complement).
double met_teken(std::uint32_t telling);

// The four bytes, low first, of a preset in whole hundredths; below 0, 2^32 hundredths or more, or
// no number: an invalid-argument error naming `lid`.
std::string presetbytes(double waarde, const std::string& lid);

class Dumo : public kader::Kader, public platform::de_stuurprogramma {
 public:
  Dumo(const Soort& soort, std::function<void(platform::Component&)> venster, platform::Klok& klok);
  const Soort& soort() const { return soort_; }

  // Sends `opdracht` after a leading ACK and judges the reply `antwoord_lengte` asks for: "0" none,
  // "1" only acknowledged (`tekst` empty), "13" the whole reply collected in 150 ms steps; any
  // other kind parsed: the status as decimal text, anything else from the reply's seventh byte on.
  // No reply: "-999"; a refusal leaves `tekst`. A command ("1") without its acknowledgement, or
  // refused, fails for the caller (`platform::Schrijffout`). A reply is collected for at most 2 s after the
  // frame went out and up to 4096 bytes: a unit that does not stop counts as silent. The counter
  // and the inclination come as numbers only from the whole reply to their query within 250 ms,
  // whatever a chattering unit sends around it; else "-999", and a reply that comes later is let
  // pass before the next exchange. Bytes left over from before are never a reply. A closed port:
  // nothing sent, `tekst` as it was.
  void voeruit1(Waarde& tekst);

  // the one-exchange members of the command table
  void schermwissen() override { commando("schermwissen"); }
  void cursor_links() { commando("cursor_links"); }
  void cursor_rechts() { commando("cursor_rechts"); }
  void cursor_omhoog() { commando("cursor_omhoog"); }
  void cursor_omlaag() { commando("cursor_omlaag"); }
  void cursor_home() { commando("cursor_home"); }
  void overlay_wissel() { commando("overlay_wissel"); }
  void statusregel1_wissel() { commando("statusregel1_wissel"); }
  void statusregel2_wissel() { commando("statusregel2_wissel"); }
  void statusregel3_wissel() { commando("statusregel3_wissel"); }
  void cursor_aan() { commando("cursor_aan"); }
  void cursor_uit() { commando("cursor_uit"); }
  void cursor_wissel() { commando("cursor_wissel"); }
  void cursor_knipperen_wissel() { commando("cursor_knipperen_wissel"); }
  void achtergrond_wissel() { commando("achtergrond_wissel"); }
  void statusregel_achtergrond_wissel() { commando("statusregel_achtergrond_wissel"); }
  void tekst_achtergrond_wisselplus() { commando("tekst_achtergrond_wisselplus"); }
  void tekst_achtergrond_wisselmin() { commando("tekst_achtergrond_wisselmin"); }
  void tekst_achtergrond_wissel() { commando("tekst_achtergrond_wissel"); }
  void datum_wissel() override { commando("datum_wissel"); }
  void tijd_wissel() override { commando("tijd_wissel"); }
  // Overlay field `veldnummer` (0-255) on or off (newer unit).
  void veld_wissel(Waarde& veldnummer);

  // text and position
  // The text of status line 1, control bytes as blanks; 255 bytes or more is an error.
  void statusregel1(Waarde& tekst);
  // Column 1-40 and row 1-22: the caller's x and y come back one less; out of range (under the
  // message switch "X: (1-40): " or "Y: (1-22): " with the value) nothing is sent.
  void Cursor_positie(Waarde& x, Waarde& y);
  // The text at the cursor, control bytes as blanks (they would start or end a frame); `tekst`
  // comes back empty.
  void ZetTekst(Waarde& tekst);
  // The text at column x, row y; x and y stay the caller's. A refused position writes nothing.
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  void SchermWissen_totaal() {}
  void afstand_positie(Waarde&, Waarde&) {}

  // distance, inclination and the slope profile
  // The distance in metres; -999 for a refused, short or missing reply, empty with the port closed.
  Waarde afstand() override;
  // Presets the counter: a number or a text beginning with one; no number or below 0 is an
  // invalid-argument error and nothing is sent.
  void afstand(Waarde& waarde) override;
  // The inclination as a number, failures as `afstand`.
  Waarde helling_instant() override;
  // The profile's status as decimal text (older unit); empty for a reply that is no status.
  Waarde helling_status() override;
  void helling_start_profiel(Waarde& afst) override;
  // `tekst` receives every byte of the exchange from the leading ACK; a count of 0 asks nothing.
  void helling_lees_groep(Waarde& aantal, Waarde& tekst) override;
  void helling_stop_profiel() override;
  // "h:m:s:f": the first four fields as the four data bytes; fewer: "Format not ok" under the
  // message switch and nothing sent (older unit).
  void videotijd(Waarde& tekst);
  Waarde helling_groep() override { return {}; }
  // The identification: the reply from its seventh byte on.
  Waarde DE_ID();

  // the one-exchange member `lid` of the command table; a member this unit lacks is an error
  void commando(const std::string& lid);

 private:
  enum class Afloop { dicht, verzonden, stil, geweigerd, antwoord };
  Afloop wisselen(Waarde& tekst);
  // Appends what the port holds until it holds nothing more (after `stap_ms` per chunk); false once
  // the reply's time or size is spent.
  bool verzamelen(platform::Poort& p, std::string& antwoord, int stap_ms, std::int64_t begin);
  // A distance or inclination query's exchange after its frame went out at `begin`: the value only
  // from the whole reply to it, waited for a short while; -999 without one.
  Afloop waarde_lezen(platform::Poort& p, std::int64_t begin, Waarde& tekst);
  // The reply to the query in `opdracht` byte by byte; none where any byte may stand.
  std::vector<std::optional<char>> waardeantwoord() const;
  std::string kader(int kop1, int kop2, const std::string& data) const;
  // The frame of a member only this unit has; the other's error when it lacks it.
  void alleen(bool nieuwer, const std::string& lid) const;
  Afloop zenden(const std::string& frame, const std::string& lengte, Waarde& tekst);
  Waarde meting(const std::string& vraag);
  // The position bytes (column, row) or none, the refusal shown under the message switch.
  std::optional<std::string> positie(Waarde& x, Waarde& y);
  void cursor_zenden(const std::string& positie);

  const Soort& soort_;
  std::string opdracht;         // what the next exchange sends
  std::string antwoord_lengte;  // the reply kind of the next exchange
};

}  // namespace dumo
