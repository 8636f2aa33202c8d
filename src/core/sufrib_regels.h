#pragma once
// Lines of an inspection file into the current records and back (records.h, sufrib_layouts.h).
//
// Bytes in, bytes out: every split remembers its line, and a builder writes each field that
// nobody changed since the split as the bytes it was read from. A line nobody changed therefore
// builds to exactly the bytes read (minus anything after its last field, such as the "|" ItemId
// of a tree cell), and the readings that turn a field into a number (pipe field 24, the
// observation distance) change what the record hands out, never the file.
//
// A field nobody changed keeps its bytes, whatever its width; every other is exactly its width
// (padded as aligned, or without blanks and cut). A "|" in a value is written as "/" and a CR, LF
// or code-0 byte as a blank, so that no value can shift the fields of a written line.
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/sufrib_layouts.h"

namespace Module1 {

// What a parser says of a line: empty `fout` when it took the line, else why not, for the
// caller to show. A line of another record kind is refused and leaves the record as it was.
struct [[nodiscard]] Ontleding {
  std::string fout;
  bool gelukt() const { return fout.empty(); }
  explicit operator bool() const { return gelukt(); }
};

// The line in a text: the text itself when it starts with a line mark ("*", "$", "%"), else
// what follows the key of a tree cell (regel_sleutel.h).
std::string_view regel_uit_tekst(std::string_view tekst);

// A *RIOO line (or a tree cell holding one) into riool_waarden 0-47 (0-45 under SUF-RIB 2.0),
// as they stand; field 24 becomes its number right-aligned in 7 ("12,5" -> "     12",
// "0.5" -> "     .5"). A line with too few fields is noted in foutesuffers.txt in the per-user
// folder, gets 48 "|" appended (in `regel` too) and leaves the missing fields empty.
Ontleding rioolregel_splitsen(std::string& regel);
// While one stands on a thread, the notes of its pipe lines with too few fields gather in it and go
// to foutesuffers.txt together as it ends, in one write: the reading of a file notes each such line,
// and a note of its own each (the folder looked up, the file opened, written and closed) cost a
// crews' archive of hundreds of them more than their split. A bundle within another leaves its
// notes to the outer one.
class Notitiebundel {
 public:
  Notitiebundel();
  ~Notitiebundel();
  Notitiebundel(const Notitiebundel&) = delete;
  Notitiebundel& operator=(const Notitiebundel&) = delete;

 private:
  std::string notities_;
  std::string* vorige_;
};
// Fields 0 to n-1 of a whole *RIOO line, as rioolregel_splitsen would hand them out, without
// touching the records (for a reader that needs a few fields of every pipe). False for a line of
// another kind or with fewer fields than the layout: the split itself notes and refuses those.
bool rioolregel_velden(std::string_view lijn, std::string_view* velden, size_t n);
// The same for a whole *PUT line (the split mends a line one field short, so it takes those).
bool putregel_velden(std::string_view lijn, std::string_view* velden, size_t n);
// A *PUT line into put_waarden by field number, as they stand; fields the line lacks keep
// their values.
Ontleding putregel_splitsen(std::string& regel);
// The header line (*ALGE or *ALGB) into alg_waarden 0-9, as they stand; field 10 is not taken.
Ontleding alge_regel_splitsen(std::string& regel);

// The lines of the current records, tag included, without CR LF, in the layouts in force.
std::string rioolregel_bouwen();
std::string putregel_bouwen();
std::string alge_regel_bouwen();

// Tree-node texts: the key of huidig_inspectiebestand at riool_positie (put_positie) followed
// by the built line. `cel` receives the text, which is also returned.
std::string rioolregel_samenstellen(std::string& cel);
std::string putregel_samenstellen(std::string& cel);

// A *WAAR or %WAAR line (or a tree cell holding one) into the observation record. An empty text
// changes nothing. The distance becomes the number it starts with ("3.20" -> "3.2", "" -> "0"),
// "," becomes "." in both quantifications, and while `bestand_zonder_video` is set the video
// name becomes "Video" + the last three digits of ("000" + pipe field 23) + ".mpg".
Ontleding waarregel_ontleden(std::string_view regel);
Ontleding waarregel_ontleden(Waarrecord& record, std::string_view regel);
// The 399-byte *WAAR line of the observation record (a "%WAAR" record builds as "*WAAR"; code-0
// bytes of fields never assigned become blanks). `regel` receives it; it is also returned.
std::string waarregel_samenstellen(std::string& regel);
std::string waarregel_samenstellen(Waarrecord& record);

// A value into a field of `breedte` bytes, as every line of an inspection file is written, by
// the editors and by every import: "|" becomes "/" and CR, LF and code 0 a blank, so that no
// value can shift the fields of its line; a value too long loses the blanks around it and is then
// cut at its end (at its beginning with `einde_houden`, where a format keeps a value's last
// characters); a shorter one is padded as `uitlijning` puts it. Appended to `uit`; false when the
// field does not hold the value as it stands (blanks around it aside): an import names such a
// value, whole, with what the field holds of it (veld_tekst).
bool veld_schrijven(std::string& uit, std::string_view waarde, size_t breedte, Uitlijning uitlijning,
                    bool einde_houden = false);
// The message that follows an element and its whole value where an import names such a value:
// what the field holds of it comes after it.
constexpr int kStaatInHetBestandAls = 409;
// Whether veld_schrijven writes the value as it stands, without writing it.
bool veld_houdt(std::string_view waarde, size_t breedte);
// What a field of `breedte` holds of the value, without the blanks around it.
std::string veld_tekst(std::string_view waarde, size_t breedte);

// The leading number of a field text ("." as decimal point, blanks skipped) in its shortest
// plain form: "12.50" -> "12.5", "" -> "0".
std::string getal_uit_veld(std::string_view veld);

// Warns once when the first line of the open file holds "Text1" or "Text2" (input-box texts that
// leaked into the header). A file that cannot be read is passed over.
void alge_regel_controleren();
// The warning of alge_regel_controleren, or empty when the header is sound.
std::string alge_regel_fout(const std::string& pad);

}  // namespace Module1
