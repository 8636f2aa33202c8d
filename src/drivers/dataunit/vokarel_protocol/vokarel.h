#pragma once
// The protocol of the two Vokarel data units, once for both: raw command bytes with no frame, a
// command being one byte, 22 and one more, or 3 and two or more; a reply, when a command has one,
// of a fixed length, complete within the unit's reply wait. Overlay text goes out as its bytes at
// the unit's cursor. The unit also passes key commands on to a video recorder and reads its tape
// counter. The two units differ in their row (`Soort`) and in their columns of the command table.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/klassen.h"

namespace vokarel {

using platform::Waarde;

// What one unit does its own way.
struct Soort {
  const char* klasse;        // "clsVokarel" or "clsVokarelZOR10"
  bool zor10;                // the command table's column
  int antwoordwacht_ms;      // a reply must be complete within this
  int max_kolom, max_regel;  // the text grid from column and row 1
  std::string cursor;        // the position command, followed by row − 1 and column − 1
  const char* x_melding;     // "X: (1-40): "
  const char* y_melding;
  int tekstpauze_ms;         // between the position and the text of `zettekst_x_y`
  bool tekst_per_teken;      // `ZetTekst` writes each character on its own
  int wispauze_ms;           // after clearing the screen
  std::string afstandsvraag; // the distance request
  std::string afstand_zetten;  // the preset command, followed by the value
  std::string status;        // the status request (a 30-character reply)
};
const Soort& vokarel_soort();
const Soort& zor10_soort();

// A member of the command table: its bytes on each unit; none where the unit lacks the member,
// the empty text where it has the member but sends nothing.
struct Commando {
  const char* lid;
  std::optional<std::string> vokarel, zor10;
};
const std::vector<Commando>& commandos();

// Overlay text the unit shows as text: a byte below 32 or in the unit's command range (192-220)
// would be a command, so an accented capital there goes as its plain capital and any other such
// byte as a blank; the length stays.
std::string overlaytekst(const std::string& tekst);

// The preset value as the unit takes it: "+0012.500", "-0012.500", more integer digits whole;
// "." whatever the locale.
std::string afstandswaarde(double meters);

class Vokarel : public kader::Kader, public platform::de_stuurprogramma {
 public:
  Vokarel(const Soort& soort, std::function<void(platform::Component&)> venster, platform::Klok& klok);
  const Soort& soort() const { return soort_; }

  // Sends `bevel` in one write and takes the reply `antwoord_lengte` asks for into `tekst`: the
  // reply less the command's length − 1 leading bytes, "error" when it was not complete within
  // the reply wait, what the port held right after the write when no reply is awaited. A closed
  // port: nothing sent, `tekst` as it was.
  void voeruit1(Waarde& tekst);
  void Wissel_in_2_bevelcodes() { commando("Wissel_in_2_bevelcodes"); }
  void Wissel_in_3_bevelcodes() { commando("Wissel_in_3_bevelcodes"); }
  // One byte of the code `tekst` gives ("7" or "&H07"); `tekst` comes back empty.
  void Geef_commando(Waarde& tekst);

  // text screen and cursor
  void Cursor_positie(Waarde& x, Waarde& y);
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  int ZetTekst(Waarde& tekst);
  void ZetKleur(int Kleur1, int Kleur2);
  void schermwissen() override;
  void SchermWissen_totaal();
  void regel_wissen() { commando("regel_wissen"); }
  void Tekstkleur_wissel() { commando("Tekstkleur_wissel"); }
  void Helppagina() { commando("Helppagina"); }
  void cursor_omhoog() { commando("cursor_omhoog"); }
  void cursor_omlaag() { commando("cursor_omlaag"); }
  void cursor_links() { commando("cursor_links"); }
  void cursor_rechts() { commando("cursor_rechts"); }
  void cursor_wissel() { commando("cursor_wissel"); }
  void cursor_knipperen_wissel() { commando("cursor_knipperen_wissel"); }
  void cursor_tab() { commando("cursor_tab"); }
  void cursor_home() { commando("cursor_home"); }
  void cursor_end() { commando("cursor_end"); }
  void cursor_beginregel() { commando("cursor_beginregel"); }
  void cursor_einderegel() { commando("cursor_einderegel"); }
  void cursor_aan() { commando("cursor_aan"); }
  void cursor_uit() { commando("cursor_uit"); }

  // overlay items, status and the unit's dialogs
  void overlay_toggle() { commando("overlay_toggle"); }
  void statusregel1_wissel() { commando("statusregel1_wissel"); }
  void statusregel2_wissel() { commando("statusregel2_wissel"); }
  void statusregel3_wissel() { commando("statusregel3_wissel"); }
  void statusregel4_wissel() { commando("statusregel4_wissel"); }
  void datum_wissel() override { commando("datum_wissel"); }
  void tijd_wissel() override { commando("tijd_wissel"); }
  void afstand_wissel() override { commando("afstand_wissel"); }
  void Afstand_aan_uit() { commando("Afstand_aan_uit"); }
  void teller1_op_0() { commando("teller1_op_0"); }
  void herstart_DE() override { commando("herstart_DE"); }
  void achtergrondkleur_toggle() { commando("achtergrondkleur_toggle"); }
  void contrast_omhoog() { commando("contrast_omhoog"); }
  void contrast_omlaag() { commando("contrast_omlaag"); }
  void DE_ID() { commando("DE_ID"); }
  void dialogbox_afstand() { commando("dialogbox_afstand"); }
  void dialogbox_datum() { commando("dialogbox_datum"); }
  void dialogbox_tijd() { commando("dialogbox_tijd"); }
  Waarde data_dump() { return lezen("data_dump", {}); }
  Waarde software_versie() { return lezen("software_versie", {}); }
  // The 30-character status, or "error".
  Waarde DE_status();

  // the recorder's keys, `tekst` receiving what the port held right after the write
  void video_play(Waarde& tekst) { toets("video_play", tekst); }
  void video_play_achteruit(Waarde& tekst) { toets("video_play_achteruit", tekst); }
  void video_Pause(Waarde& tekst) { toets("video_Pause", tekst); }
  void video_Rec_Pause(Waarde& tekst) { toets("video_Rec_Pause", tekst); }
  void video_rewind(Waarde& tekst) { toets("video_rewind", tekst); }
  void video_fastforward(Waarde& tekst) { toets("video_fastforward", tekst); }
  void video_stop(Waarde& tekst) { toets("video_stop", tekst); }
  void video_eject(Waarde& tekst) { toets("video_eject", tekst); }
  void video_record(Waarde& tekst) { toets("video_record", tekst); }
  void video_counterReset(Waarde& tekst) { toets("video_counterReset", tekst); }
  void Video_Status(Waarde&) {}
  // The tape counter "hh:mm:ss", "-999" when the reply failed.
  Waarde Video_Tellerstand();
  // Sets the counter to a time of day ("1:2:3" goes as "01:02:03"); a value that is no time is an
  // invalid-argument error and nothing is sent.
  void Video_Tellerstand(Waarde& waarde);

  // distance and inclination, the unit's texts as they come; "-999" when the reply failed
  Waarde afstand() override;
  // Presets the counter ("12,5" as 12.5); a value that is no number is an invalid-argument error
  // and nothing is sent.
  void afstand(Waarde& waarde) override;
  Waarde helling_instant() override;
  Waarde helling_groep() override { return {}; }
  void helling_groep(Waarde&) {}
  void afstand_positie(Waarde&, Waarde&) {}

  // the one-exchange member `lid` of the command table; a member this unit lacks is an error
  void commando(const std::string& lid);

 private:
  const std::string& bytes(const std::string& lid);
  // The position bytes (row, column) or none, the refusal shown under the message switch.
  std::optional<std::string> positie(Waarde& x, Waarde& y, const std::string& lid);
  Waarde lezen(const std::string& lid, const std::string& lengte) { return vraag(bytes(lid), lengte); }
  // One exchange of `opdracht` awaiting no reply (on the exchange thread).
  void zenden(const std::string& opdracht);
  // One exchange of `opdracht` awaiting a reply of `lengte`: the reply, "error", or empty when the
  // port is closed. With `vorm`, only a value of that form is a reply.
  Waarde vraag(const std::string& opdracht, const std::string& lengte,
               std::function<bool(const std::string&)> vorm = nullptr);
  void toets(const std::string& lid, Waarde& tekst);

  const Soort& soort_;
  std::string bevel;            // the bytes the next exchange sends
  std::string antwoord_lengte;  // digits of the awaited reply's length; empty: none awaited
  std::function<bool(const std::string&)> vorm_;  // the form of the awaited value; none: any
};

}  // namespace vokarel
