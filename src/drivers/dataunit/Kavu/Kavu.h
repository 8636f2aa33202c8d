#pragma once
// The driver of the Kavu data unit (type 3). Every exchange is one frame (STX "A", the command
// byte, column and row bytes, the text cells, CR) answered by a three-byte acknowledgement or a
// 41-byte data answer within 2 s. The overlay is a text screen of 40 columns and 22 rows, with the
// unit's text line as rows 23 and 24 and its data line (date, time, distance, photo number,
// inclination) apart.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/klassen.h"

namespace kavu {

using platform::Waarde;

// The day and time the data line shows: the machine's, or a test's.
struct Tijdstip {
  int jaar = 2000, maand = 1, dag = 1, uur = 0, minuut = 0;
};
using Tijdbron = std::function<Tijdstip()>;
Tijdstip nu();

// A fixed one-frame command: its member name, command byte and parameter cells.
struct Commando {
  const char* naam;
  unsigned char bef;
  std::string cellen;
};
const std::vector<Commando>& commandos();

class clsKavu : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsKavu(std::function<void(platform::Component&)> venster = {},
                   platform::Klok& klok = platform::systeemklok(), Tijdbron tijd = nu);

  // the command state of the next frame
  int regel = 0;           // row from 0; -1: no row byte
  int kolom = 0;           // column from 0; -1: no column byte
  int bef = 0;             // command byte
  bool antwoord = false;   // the data answer (41) is awaited, else the acknowledgement (3)
  std::array<std::string, 81> dat;  // text cells; an empty one is not sent

  // Sends the frame of the command state and waits for its answer; `tekst` then holds the
  // answer, or the frame text when none was taken.
  void voer_uit(Waarde& tekst);
  void dat_leeg();
  // Clears the cells and stores the text, converted for the unit, in cells 1 onward.
  void tekst_in_dat_lezen(const std::string& tekst);

  void Cursor_positie(int x, int y);
  void zettekst_x_y(int x, int y, const std::string& tekst);
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  void ZetTekst(const std::string& tekst);
  void schermwissen() override;
  void SchermWissen_totaal();
  std::string tekstregel_DE_PC();
  void tekstregel_PC_DE(Waarde& tekst);

  std::string dataregel_DE_PC();
  // The distance in metres with "." as point, or "-999" when the read failed.
  Waarde afstand() override;
  // Presets the counter; from 1000 m up an invalid-argument error, nothing sent.
  void afstand(Waarde& waarde) override;
  Waarde helling_instant() override;
  void dataregel_PC_DE_reset();
  void dataregel_PC_DE_update_foto(Waarde& fotonummer) override;
  Waarde helling_groep() override { return {}; }
  void helling_groep(Waarde&) {}

  // the fixed one-frame commands
  void commando(const std::string& naam);
  void cursor_rechts() { commando("cursor_rechts"); }
  void cursor_links() { commando("cursor_links"); }
  void cursor_omhoog() { commando("cursor_omhoog"); }
  void cursor_omlaag() { commando("cursor_omlaag"); }
  void cursor_home() { commando("cursor_home"); }
  void cursor_begin_regel() { commando("cursor_begin_regel"); }
  void cursor_einde_regel() { commando("cursor_einde_regel"); }
  void overlay_aan() { commando("overlay_aan"); }
  void overlay_uit() { commando("overlay_uit"); }
  void helling_wissel() override { commando("helling_wissel"); }
  void reset_DE() { commando("reset_DE"); }
  void kruisdraden_aan() { commando("kruisdraden_aan"); }
  void KRA_lezen_aan() { commando("KRA_lezen_aan"); }
  void KRA_lezen_uit() { commando("KRA_lezen_uit"); }
  void Achtergrond_tekst_aan() override { commando("Achtergrond_tekst_aan"); }
  void Achtergrond_tekst_uit() { commando("Achtergrond_tekst_uit"); }
  void statuslijnen_0_3() { commando("statuslijnen_0_3"); }
  void statuslijnen_1_2() { commando("statuslijnen_1_2"); }
  void statuslijnen_2_1() { commando("statuslijnen_2_1"); }
  void statuslijnen_3_0() { commando("statuslijnen_3_0"); }
  void tekst_met_achtergrond() { commando("tekst_met_achtergrond"); }
  void tekst_zonder_achtergrond() { commando("tekst_zonder_achtergrond"); }
  void data_met_achtergrond() { commando("data_met_achtergrond"); }
  void data_zonder_achtergrond() { commando("data_zonder_achtergrond"); }

 private:
  std::string frame() const;
  // Writes the line in cells 2 onward under command byte `b` (cells 0 and 1 NUL), the table
  // cleared first; `tekst` receives the frame text or the acknowledgement.
  void regel_schrijven(unsigned char b, const std::string& lijn, Waarde& tekst);
  // The line's date, time and " L:" as the data line starts.
  std::string datum_tijd() const;
  // The distance or inclination of a data answer; none when the answer is short or the field
  // holds no number.
  std::optional<double> veld(const std::string& antwoord, std::size_t van, std::size_t lengte, bool afstand);
  Tijdbron tijd_;
};

// The distance field of the data line: sign, three digits, comma, two decimals ("+012,34");
// none from 1000 m up.
std::optional<std::string> afstandsveld(double meters);

}  // namespace kavu
