#pragma once
// The SUF-RIB inspection file as a whole: its companion files, record kinds and marks, version,
// line lengths, byte positions of lines, and the read-only mark it carries while it is open.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

// Companion files. The base is the full path without its last four characters.
std::string bestand_basis(const std::string& pad);
// The copy made each time a file is opened in the inspecting function: base_<seconds>.BAK.
std::string openingskopie_naam(const std::string& pad, int seconden_na_middernacht);
std::string werkbestand_naam(const std::string& pad);  // base.TMP
std::string backup_naam(const std::string& pad);       // base.BAK
// base.RMB, in whatever letter case it lies on disk.
std::string rmb_naam(const std::string& pad);
// The photo and video folder: the folder named base, or base.suf / base.SUF when that exists.
std::string foto_video_map(const std::string& pad);
// The inspection file that the import of a Belgian XML file writes beside it: the same folder,
// the file name upper-cased with ".XML" replaced by "_XML", and ".SUF" after it
// ("map/ROUTE_dp.xml" -> "map/ROUTE_DP_XML.SUF"). The folder keeps its own name.
std::string xml_suf_pad(const std::string& xml_pad);

enum class RecordSoort { geen, alge, algb, rioo, put, waar };

// The kind of a live line, as the file reader and the integrity check see it (first four
// characters); a line marked "$" or "%" or with any other beginning is `geen`.
RecordSoort record_soort(std::string_view regel);
// The observation loader takes "*WAAR" and "%WAAR" alike.
bool waarneming_voor_lader(std::string_view regel);
// The first character of a line: "*" live, "$" deleted, "%" repaired observation.
inline constexpr char kLevend = '*';
inline constexpr char kVerwijderd = '$';
inline constexpr char kHersteld = '%';
bool is_markering(char c);
std::string met_markering(std::string_view regel, char teken);

// Characters 13 to 15 of the first line: "2.0", "2.1", "1.0", or whatever stands there.
std::string versie_lezen(std::string_view eerste_regel);
// Sets `sufrib21` from a "2.0" or "2.1" header; any other header leaves the version in force.
// Returns the version read.
std::string versie_toepassen(std::string_view eerste_regel);

// Line length (without CR LF) of a record kind under the version; 0 for `geen`.
size_t regel_lengte(RecordSoort soort, bool sufrib21);

// A line of the file with its 1-based byte position. Lines end at CR (a LF after it belongs to
// the line end), as the system's line reader splits them.
struct Bestandsregel {
  int64_t positie = 0;
  std::string tekst;
};
std::vector<Bestandsregel> regels_met_posities(std::string_view inhoud);
// Whether the file's lines end in LF alone (its first line end is a LF without a CR before it).
bool regeleinden_alleen_lf(std::string_view inhoud);

// Whether the attributes of the file are handled around writes and while it is open: not on a
// CD or DVD, not while `geen_schrijfbewerkingen` is on. Stores the drive type in
// `schijftype_bestand`.
bool attribuutbeheer(const std::string& pad);

// The read-only mark of an open file: set by the opening, cleared when the inspection window
// closes. Both do nothing where the attributes are not handled; clearing does nothing to a file
// that another copy of the program holds, and lets go of the file's lock.
bool alleen_lezen_markeren(const std::string& pad);
bool markering_opheffen(const std::string& pad);

// Sets right what a killed process may have left: completes or drops an interrupted in-place
// write or append, removes the scratch file of an interrupted whole-file rewrite, and sets the
// read-only mark again. Where the attributes are handled it first takes the file's lock for as
// long as it is open. The opening calls it before it reads the file; the result is false when
// an interrupted write could not be settled or another copy of the program holds the file (the
// file is then left as it is).
bool bij_openen_herstellen(const std::string& pad);

}  // namespace Module1
