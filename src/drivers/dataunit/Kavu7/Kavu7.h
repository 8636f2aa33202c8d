#pragma once
// The driver of the EDE7 data unit (type 9). Every exchange is one frame: STX, the data length
// (low, high), the kind (0 command, 1 read, 2 write), the command code, the data, CR. A command or
// a write is answered by one byte, ACK or NAK, within 0.1 s, and sent again up to five times; a
// read is answered by two lead bytes, the data count (low, high), the data and CR, and asked again
// up to twice. The unit keeps the overlay text itself in sixteen numbered text fields, each shown
// at its own window, and one system-text field.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/klassen.h"

namespace kavu7 {

using platform::Waarde;

// A command of the unit without data: its member, code and length byte.
struct Commando {
  const char* lid;
  int code;
  int lengte;
};
const std::vector<Commando>& commandos();

// The number a failed distance read gives while the port is open.
constexpr double kGeenAfstand = -999;

class clsede7 : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsede7(std::function<void(platform::Component&)> venster = {},
                   platform::Klok& klok = platform::systeemklok());

  // kept for callers that set them; the unit places text by field, not by row and column
  int regel = 0;
  int kolom = 0;

  // the fields of the next frame; a read leaves the announced count in the length fields
  int commando = 0;
  int soort = 0;  // 0 command, 1 read, 2 write
  int lengte_laag = 0;
  int lengte_hoog = 0;
  std::string bericht;   // the frame last built
  std::string gegevens;  // the data of a write
  std::array<std::string, 81> dat;

  // Sends the command frame (one byte after the code, equal to `soort`) and waits for ACK or NAK.
  // Without either, or refused, it fails for the caller (`platform::Schrijffout`); so does
  // `voeruit3`.
  void voeruit1();
  // Sends the write frame with `gegevens` and waits for ACK or NAK.
  void voeruit3();
  // Sends the read request and leaves the decoded answer in `tekst`: the empty text after
  // silence, the request's diagnostic text with the port closed or where the code has no
  // decoding. An answer short of the values its decoding takes is an error.
  void voeruit5(Waarde& tekst);
  // `hoog` = the whole part of `waarde` / 256, `laag` the rest.
  void hooglaag(Waarde& waarde, Waarde& hoog, Waarde& laag);

  // the two distance counters in metres (the unit counts tenths): -999 when the port is open
  // and no count came, the empty text with the port closed
  Waarde afstand() override;
  // Presets counter 1; the caller's variable receives the count in tenths. A negative value or
  // one beyond the four bytes is an error and nothing is sent.
  void afstand(Waarde& waarde) override;
  Waarde afstand2() override;
  void afstand2(Waarde& waarde) override;
  // the inclinations in degrees (the unit sends hundredths, above 9000 below zero); the empty
  // text when no answer came
  Waarde helling_instant() override;
  Waarde helling_instant_ana() override;
  // reads by the code in `tekst`, the reading coming back in `tekst`; the result is empty
  Waarde lees_data(Waarde& tekst);
  Waarde lees_tijd(Waarde& tekst);
  // as `lees_data`, inclinations in degrees and the codes 60, 63 and 64 in whole units
  Waarde lees_waarde(Waarde& tekst);
  Waarde revisie(Waarde& tekst);
  Waarde constante_pelko5(Waarde& tekst);

  // fixed writes of one value
  void foto_nummer(Waarde& w);
  void eenheid_lc1(Waarde& w);
  void eenheid_lc2(Waarde& w);
  void eenheid_temperatuur(Waarde& w);
  void factor_lc1(Waarde& w);
  void factor_lc2(Waarde& w);
  // writes with the code in the text: "value|code", and "x|y|code" for a window
  void schrijf_commando(Waarde& tekst);
  void waarde_schrijven(Waarde& tekst);
  void schrijf_2byte_waarde(Waarde& tekst);
  void venster_zetten(const std::string& tekst);
  // the video counter "hh:mm:ss"
  void videoteller(Waarde& tekst) override;
  // the clock "hh:mm|DD-MM-YY" (a four-digit year from 2000 as its last two digits)
  void tijd(Waarde& tekst);
  // A number as the unit's four float bytes, most significant first; nothing is sent.
  void floating_point_zetten(Waarde& w, std::string& opdr);
  // The float the port holds now (its four bytes before the last one); 0 below five bytes.
  void floating_point_lezen(Waarde& w);

  // overlay text
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  void schrijf_tekst_veld(Waarde& tekst);
  void kies_systeemtekstveld(Waarde& tekst);
  void schrijf_systeemtekstveld(Waarde& tekst) override;
  void ZetTekst(Waarde& tekst, Waarde& veld);
  void dat_leeg();

  // the commands without data
  void opdracht(const std::string& lid);
  void meterteller_aan() { opdracht("meterteller_aan"); }
  void meterteller_uit() { opdracht("meterteller_uit"); }
  void meterteller2_aan() { opdracht("meterteller2_aan"); }
  void meterteller2_uit() { opdracht("meterteller2_uit"); }
  void datum_aan() override { opdracht("datum_aan"); }
  void datum_uit() override { opdracht("datum_uit"); }
  void dig_tilt_aan() override { opdracht("dig_tilt_aan"); }
  void dig_tilt_uit() override { opdracht("dig_tilt_uit"); }
  void ana_tilt_aan() { opdracht("ana_tilt_aan"); }
  void ana_tilt_uit() { opdracht("ana_tilt_uit"); }
  void foto_aan() { opdracht("foto_aan"); }
  void foto_uit() override { opdracht("foto_uit"); }
  void tijd_aan() override { opdracht("tijd_aan"); }
  void tijd_uit() override { opdracht("tijd_uit"); }
  void cursor_aan() { opdracht("cursor_aan"); }
  void cursor_uit() { opdracht("cursor_uit"); }
  void cursor_wissel() { opdracht("cursor_wissel"); }
  void videoteller_aan() { opdracht("videoteller_aan"); }
  void videoteller_uit() { opdracht("videoteller_uit"); }
  void snelheidsbalk_aan() { opdracht("snelheidsbalk_aan"); }
  void snelheidsbalk_uit() { opdracht("snelheidsbalk_uit"); }
  void snelheidsmeter_aan() { opdracht("snelheidsmeter_aan"); }
  void snelheidsmeter_uit() { opdracht("snelheidsmeter_uit"); }
  void systeem_tekst_aan() { opdracht("systeem_tekst_aan"); }
  void systeem_tekst_uit() { opdracht("systeem_tekst_uit"); }
  void kijkrichtingdisplay_aan() override { opdracht("kijkrichtingdisplay_aan"); }
  void kijkrichtingdisplay_uit() override { opdracht("kijkrichtingdisplay_uit"); }
  void bedrijfslogo_aan() { opdracht("bedrijfslogo_aan"); }
  void bedrijfslogo_uit() { opdracht("bedrijfslogo_uit"); }
  void overlay_aan() { opdracht("overlay_aan"); }
  void overlay_uit() { opdracht("overlay_uit"); }
  void Venster_schaduw_aan() { opdracht("Venster_schaduw_aan"); }
  void Venster_schaduw_uit() { opdracht("Venster_schaduw_uit"); }
  void tekst_schaduw_aan() { opdracht("tekst_schaduw_aan"); }
  void tekst_schaduw_uit() { opdracht("tekst_schaduw_uit"); }
  void testpatroon_aan() { opdracht("testpatroon_aan"); }
  void testpatroon_uit() { opdracht("testpatroon_uit"); }
  void reset_DE() { opdracht("reset_DE"); }
  void overlay_zwart_wit() { opdracht("overlay_zwart_wit"); }
  void overlay_wit_zwart() { opdracht("overlay_wit_zwart"); }
  void regel_wissen() { opdracht("regel_wissen"); }
  void Teller1_0() { opdracht("Teller1_0"); }
  void Teller2_0() { opdracht("Teller2_0"); }
  void Digitale_tilt_0() { opdracht("Digitale_tilt_0"); }
  void analoge_tilt_0() { opdracht("analoge_tilt_0"); }
  void Videoteller_0() { opdracht("Videoteller_0"); }
  void Fototeller_0() { opdracht("Fototeller_0"); }
  void schermwissen() override { opdracht("schermwissen"); }
  void toetsenbordbediening() { opdracht("toetsenbordbediening"); }
  void softwarebediening() { opdracht("softwarebediening"); }
  void EDE_fabrieksdefault() { opdracht("EDE_fabrieksdefault"); }
  void automatisch_EEx_logo_aan() { opdracht("automatisch_EEx_logo_aan"); }
  void automatisch_EEx_logo_uit() { opdracht("automatisch_EEx_logo_uit"); }
  void kruisdraden_aan() { opdracht("kruisdraden_aan"); }
  void kruisdraden_uit() { opdracht("kruisdraden_uit"); }
  void positie_cirkel_aan() { opdracht("positie_cirkel_aan"); }
  void positie_cirkel_uit() { opdracht("positie_cirkel_uit"); }
  void hint_venster_aan() { opdracht("hint_venster_aan"); }
  void hint_venster_uit() { opdracht("hint_venster_uit"); }
  void start_diameter_meting() { opdracht("start_diameter_meting"); }
  void cancel_1() { opdracht("cancel_1"); }
  void zet_cirkel_positie() { opdracht("zet_cirkel_positie"); }
  void cancel_2() { opdracht("cancel_2"); }
  void zet_merk_positie() { opdracht("zet_merk_positie"); }
  void wijzig_lc_teller_richting_aan() { opdracht("wijzig_lc_teller_richting_aan"); }
  void wijzig_lc_teller_richting_uit() { opdracht("wijzig_lc_teller_richting_uit"); }
  void num_draaihoek_beeld_aan() { opdracht("num_draaihoek_beeld_aan"); }
  void num_draaihoek_beeld_uit() { opdracht("num_draaihoek_beeld_uit"); }
  void hoekmeting_aan() { opdracht("hoekmeting_aan"); }
  void hoekmeting_uit() { opdracht("hoekmeting_uit"); }
  void meetlijn_aan() { opdracht("meetlijn_aan"); }
  void meetlijn_uit() { opdracht("meetlijn_uit"); }
  void temperatuurbeeld_aan() { opdracht("temperatuurbeeld_aan"); }
  void temperatuurbeeld_uit() { opdracht("temperatuurbeeld_uit"); }
  void automatisch_EEx_temp_logo_aan() override { opdracht("automatisch_EEx_temp_logo_aan"); }
  void automatisch_EEx_temp_logo_uit() override { opdracht("automatisch_EEx_temp_logo_uit"); }
  void bevestig_stikstof() { opdracht("bevestig_stikstof"); }
  void overlay_wit_zwart_wissel(Waarde& kleur) override;

 private:
  enum class Uitslag { dicht, stil, kort, gelezen };
  struct Lezing {
    Uitslag uitslag;
    Waarde tekst;
  };
  std::string frame(const std::string& lid, bool met_gegevens) const;
  // One command or write exchange of member `lid`.
  void zenden(const std::string& lid, bool met_gegevens);
  // One read exchange of member `lid` of code `code`, decoded.
  Lezing lezen(const std::string& lid, int code);
  // The reading of a member that takes it as it comes: short of values is an error naming it.
  Waarde lezing(const std::string& lid, int code);
  Waarde afstand_lezen(const std::string& lid, int code);
  void afstand_zetten(const std::string& lid, int code, Waarde& waarde, bool afgerond_terug);
  Waarde helling(const std::string& lid, int code);
  Waarde lees_code(const std::string& lid, Waarde& tekst, bool schalen);
  void schrijven(const std::string& lid, int code, const std::string& data, long lengte);
  void een_byte(const std::string& lid, int code, const Waarde& w);
  void tekst_schrijven(const std::string& lid, const std::string& tekst);
};

// The decoding of a read answer's values by command code; none where the code or the value has
// no decoding (the request's text stays), `ontbreekt` set where a value it takes is missing.
std::optional<Waarde> decoderen(int code, const std::vector<std::optional<unsigned char>>& waarden, bool& ontbreekt);

}  // namespace kavu7
