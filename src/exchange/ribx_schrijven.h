#pragma once
// The RIBX exchange file written from the lines of a sorted SUF-RIB 2.1 file: the prolog and the
// header block ZA, one ZB block per pipe block and manhole with a ZC block per observation, and
// for a pipe one ZC block per measurement record of the .RMB beside the file.
//
// The file is XML in ISO-8859-1: the lines are read as Windows-1252, every value goes through an
// XML stream writer (reserved characters escaped, control characters made blanks) and a
// character beyond Latin-1 becomes a character reference. One element a line, each line ended
// by CR LF, no indentation; an element whose value is blank is left out.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {
class XmlBuffer;
}

namespace Sufxml {

// The delimiter of composite values, declared in A3.
inline constexpr char kScheidingsteken = '|';

// The window's variables of the pipe being written.
struct Rioolstand {
  std::string streng_id;
  std::string beginknoop;
  std::string knooppunt_1, knooppunt_2;
  bool kop_geschreven = false;
};

// A coded value with the explanation of its "Z" code: when the value begins with "Z" and the
// remark text names the element, the text between the first ":" from there and the double
// quote after it, trimmed, follows the code after the delimiter. Without such a text (the name
// missing, or no ":" or no closing quote after it) the code stands alone.
std::string z_regel(std::string_view naam, std::string_view code, std::string_view opmerking);

// "<ZB>" and the elements of a pipe from the header line and the pipe line; sets `stand`'s
// pipe variables. The block is left open. It starts at the pipe line's start node where that
// names one; the block of a switch to the other end (`andere_kant`) at the node the switch's node
// mark named in `stand`, from which its observations measure and a reader takes their mark.
void schrijf_rioo(exchange::XmlBuffer& uit, std::string_view kop, std::string_view rioolregel, Rioolstand& stand,
                  bool andere_kant = false);
// "<ZB>" and the elements of a manhole from the header line and the manhole line.
void schrijf_put(exchange::XmlBuffer& uit, std::string_view kop, std::string_view putregel);
// The ZC block of an observation line; a manhole's (`put`) carries its manhole component as ZZB.
void schrijf_waarneming(exchange::XmlBuffer& uit, std::string_view waarneming, bool put);

struct Ribxtellingen {
  long long rioolheaders = 0;
  long long rioolheaders_tegeninspectie = 0;
  long long rioolheaders_zonder_waarnemingen = 0;
  long long putheaders = 0;
  long long rioolmetingen = 0;
  long long putmetingen = 0;
  long long waarnemingsblokken = 0;  // the ZC blocks of observation lines written
  long long wezen = 0;               // observation lines whose pipe or manhole the file lacks
  long long misplaatst = 0;          // observation lines before every line of their own pipe or manhole
  long long voor_eerste_record = 0;  // observation lines of an object of the file, before its first record
  long long lege_regels = 0;         // lines of blanks and separators alone
  long long zonder_record = 0;       // other lines that hold no record of the format
};
// The box shown after writing: six lines joined by CR LF, then a line for each kind of
// observation line left out and of line passed over, when there are any.
std::string tellingen_tekst(const Ribxtellingen& t);

struct Ribx {
  std::string inhoud;          // the whole file, ISO-8859-1 bytes
  Ribxtellingen tellingen;
  // each observation line left out (its object, distance and code), then each kind of line
  // passed over that holds no record (with the number of the first)
  std::vector<std::string> weggelaten;
  std::vector<std::string> zonder_element;  // what has no element of its own in the RIBX, for the info list
  std::string laatst_gemeten;  // the pipe whose measurements came last: the window's caption
};
// The RIBX of `regels` (the lines of the .RIB as read), with the measurement file's bytes
// `rmb` (empty when there is none). An observation line goes into the block of the pipe or
// manhole above it only when it names that object (its trimmed reference, letter case aside, as
// the sort groups them). Any other is left out and listed: one whose object the file lacks has no
// place in the RIBX, one before the first record or under another object (a file not sorted)
// never goes into that object's block. Blank lines and lines of no record are passed over, and
// named with their count.
Ribx ribx_maken(const std::vector<std::string>& regels, std::string_view rmb);
// The same over views of the lines.
Ribx ribx_maken(std::span<const std::string_view> regels, std::string_view rmb);

// The path with its file name's extension (the last "." after the last "/") replaced by
// `extensie`, or `extensie` added when the name has none; the folders never change.
std::string met_extensie(const std::string& pad, std::string_view extensie);
// The RIBX file of a .RIB: only the file name's extension changes ("x.rib" gives "x.RIBX").
std::string ribx_naam(const std::string& rib_pad);

}  // namespace Sufxml
