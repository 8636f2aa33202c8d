#pragma once
// What a record editor shows, without the screen: one entry per record field with its text, its
// pick list and chosen entry, whether it can be edited, whether it must be filled and its
// colours. The header, pipe and manhole editors keep their fields here, run their checks and
// their saving over it, and their windows only mirror it. Texts are Windows-1252 bytes.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tabellen.h"

namespace Module1 {
class Register;
}

namespace records {

// Windows colour values (blue, green, red from the high byte down), as the editors name them.
inline constexpr uint32_t kWit = 0xFFFFFF;
inline constexpr uint32_t kZwart = 0x000000;
inline constexpr uint32_t kLichtrood = 0xC0C0FF;
inline constexpr uint32_t kLichtgroen = 0xC0FFC0;
inline constexpr uint32_t kDonkerrood = 192;  // the label of a field that must be filled
// System colours, resolved by the window from its palette.
inline constexpr uint32_t kActieveRand = 0x8000000A;
inline constexpr uint32_t kKnopvlak = 0x8000000F;
inline constexpr uint32_t kVensterkleur = 0x80000005;
inline constexpr uint32_t kGeen = 0xFFFFFFFF;

// How a field is edited: a simple combo box (free text), a drop-down list (only its entries) or
// an editable drop-down (an entry or a typed text).
enum class Veldsoort { tekst, keuzelijst, invoerlijst };

struct Veld {
  Veldsoort soort = Veldsoort::tekst;
  std::string tekst;
  std::vector<std::string> lijst;  // the drop-down's entries in list order
  int keuze = -1;                   // position of the chosen entry; -1 none
  bool ingeschakeld = true;
  bool zichtbaar = true;
  int verplicht = 0;                // 1 must be filled (its label dark red)
  uint32_t achtergrond = kWit;
  uint32_t labelkleur = kZwart;
  uint32_t labelachtergrond = kGeen;  // kGeen: the label shows the window behind it
  std::string label;                // caption of its label
};

class Editormodel {
 public:
  std::vector<Veld> velden;

  Veld& operator[](int i) { return velden[static_cast<size_t>(i)]; }
  const Veld& operator[](int i) const { return velden[static_cast<size_t>(i)]; }
  int aantal() const { return static_cast<int>(velden.size()); }

  // The text as typed: a typed text keeps the chosen entry only while it is that entry's text.
  void tekst_zetten(int i, std::string tekst);
  // Chooses entry `positie` (-1: none); the field shows its text (a drop-down list with no
  // choice shows nothing).
  void kiezen(int i, int positie);
  int positie(int i) const { return (*this)[i].keuze; }
  std::string getrimd(int i) const;
  // Empties list and text of every field.
  void lijsten_wissen();

  // Remembers each field's value as the record held it (`gelezen`, by field number) and its text
  // as the editor first shows it. A field whose text is still as shown is untouched: it is written
  // back as its bytes were read, and the checks that change a value (commas, alignment) leave it
  // alone, so a save changes only what the user changed.
  void gelezen_vastleggen(const std::string* gelezen, size_t aantal);
  bool ongewijzigd(int i) const;
  // The value as read of an untouched field, else `nieuw`.
  std::string te_schrijven(int i, std::string nieuw) const;

 private:
  std::vector<std::string> gelezen_;
  std::vector<std::string> getoond_;
};

// Blanks removed at both ends.
std::string trim(std::string_view s);
// Trimmed and padded with blanks to `breedte`, cut to it (a free-text field after its check).
std::string links_uitgelijnd(std::string_view s, size_t breedte);
// Trimmed, blanks in front, the rightmost `breedte` characters (code fields and the remark).
std::string rechts_uitgelijnd(std::string_view s, size_t breedte);

// The first check step of every field: a "," becomes a blank after message 124 (shown once,
// unless `komma_toegestaan`, the remark); a "|" always becomes a blank, silently, because it
// would split the record line. Returns whether a comma was replaced.
bool tekens_vervangen(Editormodel& m, int i, bool komma_toegestaan);

// A coordinate "x/y": false when the trimmed text holds no "/", or begins or ends with one.
bool coordinaat_goed(std::string_view tekst);
// An ID may not hold any of / \ : * ? < > |.
bool id_tekens_goed(std::string_view id);
inline constexpr int kVerbodenTekens = 741;  // message: characters not allowed in an ID
inline constexpr int kWaarnemingenAanwezig = 742;  // message: observations present, the ID stays

// The inspection date rule: eight figures get their dashes, the text read as a date (year
// first, or day first as the locale writes it) becomes "YYYY-MM-DD"; a text that is no date, or
// a year before 1990 or after this year, gives an empty text.
std::string datum_opmaken(std::string_view tekst);
// Today as "YYYY-MM-DD", "YYYYMMDD" and "HH:MM".
std::string vandaag();
std::string vandaag_kort();
std::string nu_uren_minuten();

// The number a text begins with, "." as decimal point; 0 when it does not begin with one.
double beginnend_getal(std::string_view tekst);

// The explanation of a code meaning other, asked until an answer is given, appended to the
// remark as "<remark>\"<tag> <answer>\" ". Only while the remark lacks the tag.
void toelichting_vragen(Editormodel& m, int veld, int opmerking, const std::string& tag, const std::string& standaard);

// A code that asks for an explanation in the remark: field, its tag, the list position that asks,
// and the answer offered.
struct Toelichting {
  int veld;
  const char* tag;
  int positie;
  const char* standaard;
};
// Asks the explanations that field t's choice calls for (the field not empty, its choice at the
// position, the remark without the tag).
void toelichtingen_vragen(Editormodel& m, int t, int opmerking, std::span<const Toelichting> tabel);

// The inspection date of field `veld` in its form; true when it was no usable date and became
// today's (the caller gives message 9).
bool datum_controleren(Editormodel& m, int veld);

// A text that starts with a number: after blanks a sign or a point may come, then a figure.
bool begint_met_getal(std::string_view tekst);

// The message for a text typed into a number field that is no number.
inline constexpr int kGeenGetal = 455;
// A changed number field takes a number in the user's decimal form (a point or a comma), kept
// with a point, or nothing. Any other text is refused: `melding` says so, and the field goes back
// to `opgeslagen`, the value the record holds, so that nothing of it is stored.
bool getalveld_lezen(Editormodel& m, int veld, const std::string& opgeslagen, std::string& melding);

// A code-list lookup over the whole list (up to its first empty text): the position of `code`,
// or -1.
int code_positie(const Module1::Keuzelijst& lijst, std::string_view code);
// The non-empty texts of a pick list in list order.
std::vector<std::string> lijstteksten(const Module1::Keuzelijst& lijst, size_t rijen = 31);

// The value a list field stores: the code of its chosen entry when the list has two or more
// entries, else its text.
std::string gekozen_waarde(const Editormodel& m, int i, const Module1::Keuzelijst& lijst);

// Record values into the fields: a field that is no code field shows its value; a code field
// with a value chooses its code's entry (the whole list is searched); the temperature field
// shows a value that is no code of its list as typed.
void codes_naar_tekst(Editormodel& m, int laatste, std::span<const Module1::Keuzelijst> lijsten,
                      bool (*codeveld)(int), int temperatuur, std::span<const std::string> waarden);
// A record line's fields into `waarden`, trimmed: field i is part i + 1, the remark field keeps
// its first 120 characters.
void velden_uit_regel(const std::string& regel, int laatste, int opmerking, std::span<std::string> waarden);
// The temperature as stored: the code of the first or second entry followed by blanks when its
// text is chosen, else the typed value right-aligned.
std::string temperatuur_waarde(const Editormodel& m, int veld, const Module1::Keuzelijst& lijst, size_t breedte);
// The text is that of the first or second entry of the field's list (above, below freezing).
bool temperatuur_code(const Veld& v, const std::string& tekst);
// Sets whether a field must be filled (its flag in the list too) and colours its label.
void verplicht_zetten(Editormodel& m, int veld, bool ja, Module1::Keuzelijst& lijst);
// The non-empty entries of a register as the field's list.
void lijst_uit_register(Editormodel& m, int veld, const Module1::Register& r);

// An accepted change of the record's ID (field 0): the old ID leaves the register and the field's
// list; with OK (`opslaan`) the new one joins the list and becomes the stored ID.
void id_wijziging_aanvaarden(Editormodel& m, Module1::Register& r, const std::string& oud, const std::string& nieuw,
                             bool opslaan, std::string& opgeslagen);

// Shows "<label>: <melding>" when a check left a message.
void melding_tonen(const Editormodel& m, int i, const std::string& melding);

// A register without one of its entries (the lists keep no gaps, so the rest moves up).
void uit_register_halen(Module1::Register& r, const std::string& waarde);

// The place of every label and field, the buttons and the remark row of an editor window, in
// twips. Fields flow top-down through columns of R rows; the remark row stands over the whole
// width just above the buttons.
struct Plek {
  double links = 0, boven = 0, breedte = 0, hoogte = 0;
  bool geplaatst = false;
};
struct Indelingsmaten {
  double binnenhoogte = 0;    // inner height of the window
  double binnenbreedte = 0;
  double labelbreedte = 0;    // Label1(0)
  double labelhoogte = 0;     // Label1(0)
  double veldbreedte = 0;     // Combo1(0)
  double veldhoogte = 0;      // Combo1(0)
  int rijen_aftrek = 4;       // R = Int(Hi / (0.8 x field height)) - this
  // The fields after field 0 in their flow order with their flow number k: the column is
  // Int((k + 1) / R), and (k + 1) a multiple of R starts a new column at top 0.
  std::vector<std::pair<int, int>> stroom;
  int opmerking = 45;         // the remark field, placed above the buttons
  int knoppen = 5;            // Command1 buttons in one row
  double knoppen_boven = 3;   // the buttons stand this many button heights above the bottom
  bool profielrij = false;    // the pipe editor's recording buttons below
  int velden = 48;            // Combo1 items
};
struct Indeling {
  int rijen = 0;
  std::vector<Plek> labels, velden;
  std::vector<Plek> knoppen;       // Command1
  std::vector<Plek> profielknoppen;  // Command2(0), Command2(1), Command3(0..2)
};
Indeling indeling_berekenen(const Indelingsmaten& m);

}  // namespace records
