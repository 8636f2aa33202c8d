#pragma once
// The Tolm protocol, shared by the three data units that speak it: frames of STX, code, operation,
// length, a zero byte, data and ETX; an ACK or NAK for every frame; replies collected by their format
// tag. The engine is a frame class with the members of the fullest unit; a variant overrides only
// its differences. Every member runs whole on the object's exchange thread; its waits sleep there on
// the monotonic clock, so the window stays live.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "drivers/dataunit/kader/kader.h"

namespace tolm {

using platform::Waarde;

// Floating-point value of a reply: the four bytes before the last, most significant first. Four
// bytes or fewer, or a pattern that is no finite number, read as nothing.
std::optional<double> float_lezen(const std::string& bytes);
// A read value as the unit's display shows it: 7 significant digits, and within -1000..1000
// rounded to two decimals, halves to even.
double float_afronden(float waarde);
// The four bytes of a number, most significant first.
std::string float_bytes(double waarde);
// The decoders of the distance display's status and of the date; nothing for a reply under 4 bytes.
std::optional<std::string> afstand_status_tekst(const std::string& antwoord);
std::optional<std::string> datum_tekst(const std::string& antwoord);

// A switch member: a frame without data under its code.
struct Schakelaar {
  std::string naam;
  int code;
};
// The display items, each with its "_aan", "_uit" and "_wissel" member on three codes in a row,
// and the four single-code members of the overlay group.
const std::vector<Schakelaar>& schakelaars();

// The text of a date for the unit: eight digits yyyymmdd as they stand, or a date written
// "dd-mm-yyyy" or "yyyy-mm-dd" as its eight digits; nothing for any other text.
std::optional<std::string> datum_cijfers(const std::string& tekst);

// Shows a unit's test window bound to an object (given by the component, which has the window).
using Venster = std::function<void(platform::Component&)>;

// The frame row every unit of the protocol shares: "9600,n,8,1" without handshaking.
inline kader::Rij tolm_rij(Venster venster = {}) {
  kader::Rij r;
  r.venster_tonen = std::move(venster);
  r.settings = "9600,n,8,1";
  r.handshaking = 0;
  return r;
}

// Where the units of the protocol differ. The defaults are the Tolm_SV unit's.
struct Variant {
  int cursor_kolommen = 50;  // Cursor_positie
  int tekst_kolommen = 54;   // zettekst_x_y; columns past the line send nothing
  int rijen = 25;            // the last row carries status line 4
  int regel1_breedte = 50;   // a status-line write keeps this much of line 1
  int regel_breedte = 50;    // ... and of lines 2 to 4
  // Status lines are composed 40 wide from the line as last sent (read back from the unit only
  // before the first write), in place of blanks.
  bool regels_voortzetten = false;
  bool bevestiging_pollen = false;  // a read goes on at its first reply byte, within 0.1 s
  bool tekst_schoonmaken = false;   // "1-VAR": control and high codes removed, then the first
  bool cijfer_parameters = false;   // line and channel numbers of reads as digit characters
  int var_pauze_ms = 100;           // "VAR": the pause after each take
  bool elf_bekend = true;           // "11" is a fixed-length tag
  enum class Achtergrond { byte146, cijfers145, wissel133 } achtergrond = Achtergrond::byte146;
  bool geen_afstand = false;  // the unit gives no distance and no instant inclination
  bool datum_als_datum = false;  // `datum` takes a date and writes its eight digits back
  bool met_statusregel_opmaak = true;
};

class Tolm : public kader::Kader, public virtual platform::de_stuurprogramma {
 public:
  explicit Tolm(kader::Rij rij, platform::Klok& klok = platform::systeemklok(), Variant variant = {});
  const Variant& variant() const { return variant_; }
  ~Tolm() override;

  // the command fields of the next frame
  int regel = 0, kolom = 0;
  int opdrachtcode = 0, bewerking = 0, datalengte = 0, reservebyte = 0;
  std::string databyte, datatekst, antwoordformaat, laatste_frame;

  // the three exchanges
  void voeruit1();
  void voeruit3();
  void voeruit2(Waarde& tekst);

  // reads
  Waarde afstand() override;
  Waarde afstand_status();
  std::string afstand_constante();
  Waarde datum();
  Waarde datum_status();
  Waarde tijd();
  Waarde tijd_status();
  Waarde cursor_status();
  Waarde videoteller();
  Waarde videoteller_status();
  Waarde beeldsscherm_status();
  Waarde statusregel(int n);  // statusregel1 ... statusregel4
  Waarde statusregel_status(int n);
  Waarde teller1();
  Waarde teller1_status();
  Waarde teller1_constante();
  Waarde ADomzetter0() override;
  Waarde ADomzetter(int kanaal);  // ADomzetter0 ... ADomzetter3
  Waarde ADomzetter_status(int kanaal);
  Waarde ADomzetter_constante(int kanaal);
  Waarde Configuratie();
  Waarde meetgroep();
  Waarde DE_ID();
  Waarde helling_status() override;
  void dat_leeg();
  void floating_point_lezen(Waarde& waarde);
  void floating_point_zetten(Waarde& waarde, std::string& opdr);

  // value setting
  void afstand(Waarde& waarde) override;
  void afstand_format(int code);
  void afstand_positie(Waarde& x, Waarde& y);
  void afstand_constante(const std::string& waarde);
  void datum(Waarde& waarde);
  void datum_format(int code);
  void datum_positie(Waarde& x, Waarde& y);
  void tijd(Waarde& waarde);
  void tijd_format(int code);
  void tijd_positie(Waarde& x, Waarde& y);
  void videoteller(Waarde& tekst) override;
  void videoteller_format(int code);
  void videoteller_positie(Waarde& x, Waarde& y);
  void teller1(Waarde& waarde);
  void teller1_format(int code);
  void teller1_positie(Waarde& x, Waarde& y);
  void teller1_constante(Waarde& waarde);

  // overlay
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;
  void ZetTekst(Waarde& tekst);
  void Cursor_positie(Waarde& x, Waarde& y);
  void cursor_beweging(int byte);  // cursor_links 1 ... cursor_tab 9
  void statusregel(int n, Waarde& tekst);
  void titeltekst(Waarde& tekst);
  void statusregel_opmaak(Waarde& regel, Waarde& letter, Waarde& achtergrond);
  void overlay_wit_zwart_wissel(Waarde& kleur) override;
  // The unit that toggles its overlay colours by itself takes no code.
  void overlay_wit_zwart_wissel();
  void schermwissen() override;
  void SchermWissen_totaal();

  // switches: a frame without data
  void schakelen(int code);
  // The switch member of that name (see `schakelaars`); another name is a missing member.
  void schakelaar(const std::string& naam);
  void datum_aan() override { schakelen(64); }
  void datum_uit() override { schakelen(65); }
  void datum_wissel() override { schakelen(66); }
  void tijd_aan() override { schakelen(80); }
  void tijd_uit() override { schakelen(81); }
  void tijd_wissel() override { schakelen(82); }

  // inclination
  Waarde helling_instant() override;
  Waarde helling_groep() override;
  void helling_voorwaarts() override { helling_schakelen(32); }
  void helling_achterwaarts() override { helling_schakelen(33); }
  void hellingmeting_starten() override { helling_schakelen(34); }
  void hellingmeting_stoppen() override { helling_schakelen(35); }
  void hellingmeting_initialiseren() override { helling_schakelen(36); }
  void meetwaardegroep(Waarde& a, Waarde& b, Waarde& c, Waarde& d, Waarde& e, Waarde& f, Waarde& g);

  // After the port opened: the cursor and the background, errors kept from the caller.
  void na_openen();

 protected:
  // A read frame and its collection; `gelezen` tells whether a value came.
  Waarde lezen(int code, int parameter, const char* formaat, bool* gelezen = nullptr);
  void schrijven(int code, const std::string& data);
  // A position of the field grid (0..39, 0..23).
  void positie(int code, Waarde& x, Waarde& y);

 private:
  std::string frame_bouwen(bool met_data, const std::string& data);
  std::string hex_van(const std::string& data_deel);
  void helling_schakelen(int code);
  // A status line of a variant composed from the line as last sent: `x` on, `tekst` written over.
  void regel_voortzetten(int n, double x, Waarde& tekst);
  // ACK/NAK of a switch or write frame within 0.1 s; without either the write failed, and a NAK
  // refused it: either fails for the caller (`platform::Schrijffout`)
  void bevestiging(const std::string& stilte);
  // Lets an outstanding reply pass and empties the input.
  // False while a reply is owed: nothing may be sent then. `wacht_ms` as for `vrij_voor_verzoek`;
  // `schrijven`: for a write, which waits for the line (see `lijn_voor_schrijven`).
  [[nodiscard]] bool invoer_legen(platform::Poort& p, int wacht_ms = 0, bool schrijven = false);
  // When the bytes since a read of `formaat` hold its whole reply.
  Herkenner antwoord_herkenner(const std::string& formaat);
  bool gelezen_ = false;  // the last read decoded a value
  Variant variant_;
  std::array<std::optional<std::string>, 4> regels_;  // the status lines as last sent
};

}  // namespace tolm
