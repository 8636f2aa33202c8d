#pragma once
// The current records that every window shares: the pipe, manhole and header fields as split
// from their lines, the observation record, the widths in force and the positions of the
// current pipe and manhole lines. Values are Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Module1 {

// A text field of fixed width: every assignment pads with blanks or cuts to the width, so the
// field always holds exactly `breedte()` bytes. A field never assigned holds code-0 bytes.
class VastVeld {
 public:
  explicit VastVeld(size_t breedte) : breedte_(breedte), s_(breedte, '\0') {}
  VastVeld(const VastVeld&) = default;
  // Assigning another field takes its text, fitted to this field's own width.
  VastVeld& operator=(const VastVeld& ander) { return *this = std::string_view(ander.s_); }
  VastVeld& operator=(std::string_view waarde) {
    const size_t n = waarde.size() < breedte_ ? waarde.size() : breedte_;
    s_.assign(waarde.data(), n);
    s_.resize(breedte_, ' ');
    return *this;
  }
  VastVeld& operator=(const std::string& waarde) { return *this = std::string_view(waarde); }
  VastVeld& operator=(const char* waarde) { return *this = std::string_view(waarde); }

  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }
  size_t breedte() const { return breedte_; }
  std::string getrimd() const;  // without the blanks around it
  void wissen() { s_.assign(breedte_, '\0'); }
  bool operator==(std::string_view t) const { return s_ == t; }

 private:
  size_t breedte_;
  std::string s_;
};

// The 23 fields of an observation line in their order; field 0 is the tag itself.
struct Waarrecord {
  static constexpr size_t kVelden = 23;
  VastVeld waar_regelsoort{5};
  VastVeld waar_afstand{6};
  VastVeld waar_putonderdeel{1};
  VastVeld waar_doorlopend_teken{1};
  VastVeld waar_doorlopend_nummer{2};
  VastVeld waar_referentie{30};
  VastVeld waar_hoofdcode{3};
  VastVeld waar_kar1{5};
  VastVeld waar_kar2{2};
  VastVeld waar_kwan1{15};
  VastVeld waar_kwan2{15};
  VastVeld waar_klok1{2};
  VastVeld waar_klok2{2};
  VastVeld waar_aan_de_voeg{1};
  VastVeld waar_videotijd{11};
  VastVeld waar_foto{20};
  VastVeld waar_opmerking{120};
  VastVeld waar_digitale_video{15};
  VastVeld waar_kar3{1};
  VastVeld waar_coordinaat{30};
  VastVeld waar_reserve20{30};
  VastVeld waar_reserve21{30};
  VastVeld waar_reserve22{30};

  // The line this record was parsed from (tag included, without CR LF), and the fields as the
  // parse handed them out: the builder writes a field that nobody changed as the bytes it was read
  // from, so a distance "3.20" stays "3.20" in the file while the record says "3.2". A record that
  // is filled anew for another observation starts with wissen(), which forgets the line.
  std::string waar_gelezen;
  std::string waar_uitgegeven;

  VastVeld& veld(size_t i);
  const VastVeld& veld(size_t i) const;
  // Every field back to code-0 bytes (the state of a record never assigned); forgets the line read.
  void wissen();
  // Every field blank, as a new observation starts; forgets the line read.
  void leegmaken();
};

// Shared by every window; reset by Module1::reset().
struct Records : Waarrecord {
  std::array<std::string, 48> riool_waarden;  // pipe fields 0-47 (46 used under SUF-RIB 2.0)
  std::array<std::string, 61> put_waarden;    // manhole fields 0-38 used
  std::array<std::string, 12> alg_waarden;    // header fields 0-10

  // Widths of the version and standard in force. records_wissen() and lengtes_uit_layouts() set
  // them from the record layouts; the width loaders (rioollengtes_laden, putlengtes_laden,
  // rapportlengtes_laden) set them from their tables, slot i = the width of field i, and 0 for a
  // slot the layout in force does not use. The line builders take the widths from the layouts.
  std::array<int, 48> riool_lengtes{};
  std::array<int, 46> put_lengtes{};
  std::array<int, 46> alg_lengtes{};

  int64_t riool_positie = 0;  // 1-based byte position of the current pipe line
  int64_t put_positie = 0;    // and of the current manhole line

  // Each split keeps its line and the values it handed out (see Waarrecord::waar_gelezen).
  struct Gelezen {
    std::string regel;
    std::array<std::string, 61> uitgegeven;
    size_t velden = 0;  // fields handed out, from slot 0
  };
  Gelezen riool_gelezen, put_gelezen, alg_gelezen;
};

Records& records();
// Module1.waarneming_leegmaken: every field of the shared observation record blank.
inline void waarneming_leegmaken() { records().leegmaken(); }
// A video time into seconds: the text split at ":" gives hours, then minutes, then seconds, each
// the value of its part ("12:34" is 12 hours and 34 minutes); an empty text gives 0.
double tijd_naar_seconden(std::string_view tijd);
// Clears every record; the widths become those of the layouts in force.
void records_wissen();
// riool_lengtes, put_lengtes and alg_lengtes = the widths of the layouts in force.
void lengtes_uit_layouts();

}  // namespace Module1
