/*
 * Creates an empty inspection file under a name not yet in use and fills it with a header line
 * built from the record layouts. nieuw_rapport runs the whole command: it asks for a name, claims
 * it on disk, has the window select it, and writes the header that nieuwe_kopregel adapts from the
 * saved default. The template functions all go through regel_met_velden, so their lines follow the
 * field widths of Module1::layout. The current file, photo number and photo list live in the
 * shared Module1::state(), which must name the new file before the header editor opens.
 */
#include "inspection/nieuw_bestand.h"
#include "platform/deur.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include <QString>

#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/registers.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "inspection/bestandsbeheer.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

namespace Inspectie {

namespace {

using Module1::Recordsoort;

// A line of the layout with the given field values, each left in its width; the rest blank.
std::string regel_met_velden(const Module1::Layout& l, const std::map<size_t, std::string>& waarden) {
  std::string regel(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    std::string waarde;
    if (auto w = waarden.find(i); w != waarden.end()) waarde = w->second;
    // Cuts a value that is too long as well as padding a short one, so each later field keeps its
    // byte position. A field without an entry in waarden comes out blank.
    waarde.resize(static_cast<size_t>(l.velden[i].breedte), ' ');
    regel += '|';
    regel += waarde;
  }
  return regel;
}

// Keeps the end of a text that is too long: "abcdef" in 4 gives "cdef", while "ab" gets two blanks
// in front.
std::string rechts_in(const std::string& tekst, size_t breedte) {
  if (tekst.size() >= breedte) return tekst.substr(tekst.size() - breedte);
  return std::string(breedte - tekst.size(), ' ') + tekst;
}

// Keeps the start of a text that is too long: "abcdef" in 4 gives "abcd", while "ab" gets two
// blanks behind it.
std::string links_in(const std::string& tekst, size_t breedte) {
  std::string t = tekst.substr(0, breedte);
  t.resize(breedte, ' ');
  return t;
}

// Typed Windows-1252 text as a name of the file system (UTF-8).
std::string als_pad(const std::string& tekst) { return platform::qstring_naar_pad(platform::cp1252_naar_unicode(tekst)); }

}  // namespace

// System 1 gets the *ALGB line and every other value the *ALGE line. nieuwe_kopregel makes the
// same split, so the two must change together.
std::string kop_sjabloon(int inspectiesysteem, bool sufrib21) {
  if (inspectiesysteem == 1) {
    return regel_met_velden(Module1::layout(Recordsoort::algb, sufrib21), {{0, "NBN EN 13508-2:2003"},
                                                                          {1, "Bevoegde instantie"},
                                                                          {2, "Stad of dorp"},
                                                                          {4, "B"},
                                                                          {5, "Inspecteur"},
                                                                          {6, "Code"},
                                                                          {7, "Opdrachtcode"},
                                                                          {8, "C"}});
  }
  return regel_met_velden(Module1::layout(Recordsoort::alge, sufrib21),
                          {{0, sufrib21 ? "SUFRIB2.1" : "SUFRIB2.0"}, {2, "Stad"}, {4, "B"}, {8, "C"}});
}

std::string riool_sjabloon(bool sufrib21) {
  return regel_met_velden(Module1::layout(Recordsoort::rioo, sufrib21),
                          {{0, "1"},   {1, "van"}, {3, "van"},         {5, "naar"}, {9, "test"}, {11, "A"},
                           {16, "C"},  {17, "2003-06-23"},             {19, "B"},   {21, "A"},   {23, "CD"},
                           {25, "A"},  {26, "300"}, {27, "300"},       {28, "AG"},  {36, "A"},   {38, "B"},
                           {40, "A"}});
}

std::string put_sjabloon(bool sufrib21) {
  const auto& l = Module1::layout(Recordsoort::put, sufrib21);
  if (sufrib21) {
    return regel_met_velden(l, {{0, "aa"},          {2, "Grotestraat"}, {4, "Centrum"}, {5, "A"},   {6, "A"},
                                {7, "B"},           {8, "A"},           {9, "A"},       {10, "C"},  {11, "2009-02-10"},
                                {12, "11:21"},      {13, "B"},          {14, "B"},      {15, "A"},  {18, "A"},
                                {19, "1000"},       {20, "1000"},       {21, "AD"},     {23, "A"},  {25, "B"},
                                {27, "A"},          {28, "AN"},         {29, "610"},    {30, "610"}, {31, "E"},
                                {38, "+00.00"}});
  }
  return regel_met_velden(l, {{0, "00000"},     {1, "99999.999/99999.999"}, {4, "Wijk"},  {6, "B"},   {7, "A"},
                              {9, "B"},         {10, "A"},  {11, "2005-10-09"}, {12, "21:01"}, {13, "B"},  {14, "B"},
                              {15, "A"},        {18, "B"},  {19, "1000"},   {20, "1000"},  {21, "AH"}, {23, "C"},
                              {24, "xxxxxxxxxxxxx"}, {25, "B"}, {26, "1800-2005"}, {27, "A"}, {28, "AP"},
                              {29, "610"},      {30, "610"}, {31, "E"},     {33, "A"},     {34, "A"},  {35, "A"},
                              {36, "E"}});
}

// Each test may swap the saved line for the template. Padding and filling in come last, so that
// they apply to a kept line and to a template alike.
std::string nieuwe_kopregel(std::string kop, int inspectiesysteem, bool sufrib21, const std::string& rmb) {
  const std::string sjabloon = kop_sjabloon(inspectiesysteem, sufrib21);
  const bool nen = inspectiesysteem != 1;
  auto bevat = [&kop](const char* t) { return kop.find(t) != std::string::npos; };
  if (nen && bevat("|NBN EN 13508")) kop = sjabloon;
  if (nen && sufrib21 && bevat("|SUFRIB2.0")) kop = sjabloon;
  if (nen && !sufrib21 && bevat("|SUFRIB2.1")) kop = sjabloon;
  if (!nen && bevat("|SUFRIB2.0")) kop = sjabloon;
  // The template is 417 bytes here, so a line under 300 is too short to be a whole header and is
  // dropped; from 300 bytes up it is kept and padded.
  if (!nen && kop.size() < 300) kop = sjabloon;
  // The file's header names its standard: a saved header of the other kind would make the file
  // open under the standard the user did not choose.
  if (kop.compare(0, 5, nen ? "*ALGE" : "*ALGB") != 0) kop = sjabloon;
  // At its full width, so that the header editor can rewrite it in place.
  const size_t lengte = sjabloon.size();
  // The length before padding tells below whether byte 257 came from the saved line or is a
  // padding blank.
  const size_t oud = kop.size();
  if (oud < lengte) kop.resize(lengte, ' ');
  if (nen && sufrib21) {
    // Byte 257 is the separator before the last field of the 322-byte header (258 + 64 = 322). A
    // line of 257 bytes has just received a blank there, so the separator is put in.
    if (oud < 258) kop[257] = '|';
    kop.replace(6, 15, links_in("SUFRIB2.1", 15));
    // A name over 64 bytes loses its beginning and keeps its extension. Both replacements put in
    // as many bytes as they take out, so the line keeps its length.
    kop.replace(258, 64, rechts_in(rmb, 64));
  }
  return kop;
}

std::string vrije_bestandsnaam(const std::string& map, const std::vector<std::string>& lijst, const std::string& tekst,
                               const std::string& extensie) {
  // Both sources count: a listed name is taken even when the folder does not hold it, which is how
  // nieuw_rapport moves the search past a name it failed to claim.
  auto bezet = [&](const std::string& naam) {
    const QString q = QString::fromStdString(naam);
    for (const std::string& l : lijst)
      if (QString::fromStdString(l).compare(q, Qt::CaseInsensitive) == 0) return true;
    return platform::zoek_zonder_hoofdletters(map, naam).has_value();
  };
  std::string naam = tekst + extensie;
  // The number follows the text directly: with "New.SUF" and "new1.suf" taken, "New" gives
  // "New2.SUF".
  for (int teller = 1; bezet(naam); ++teller) naam = tekst + std::to_string(teller) + extensie;
  return naam;
}

void standaardregels_hernummeren() {
  const bool v21 = Module1::state().sufrib21;
  std::string riool = platform::GetSetting(kApp, kRioolSectie, "default", riool_sjabloon(v21));
  // The ID is the field of 30 bytes from byte 6. For a shorter line n shrinks, so the replacement
  // does not lengthen it; a line of 6 bytes or less is saved as it was.
  if (riool.size() > 6) {
    const size_t n = std::min<size_t>(30, riool.size() - 6);
    riool.replace(6, n, links_in("1", 30).substr(0, n));
  }
  platform::SaveSetting(kApp, kRioolSectie, "default", riool);

  std::string put = platform::GetSetting(kApp, kPutSectie, "default", put_sjabloon(false));
  // This ID is found by its separators, so its width may vary: six bytes between them become "1"
  // and five blanks. Without a second separator the field runs to the end of the line.
  if (const size_t eerste = put.find('|'); eerste != std::string::npos) {
    const size_t tweede = put.find('|', eerste + 1);
    const size_t breedte = (tweede == std::string::npos ? put.size() : tweede) - eerste - 1;
    if (breedte > 0) put.replace(eerste + 1, breedte, links_in("1", breedte));
  }
  platform::SaveSetting(kApp, kPutSectie, "default", put);
}

std::string nieuw_rapport(NieuwBestandVenster& venster) {
  auto& s = Module1::state();
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return {};
  }
  if (venster.map.empty()) {
    platform::MsgBox(Module1::schermmelding(772));
    return {};
  }
  const std::string invoer = platform::InputBox(Module1::schermmelding(773), {}, "New");
  if (invoer.empty()) return {};
  const std::string extensie = s.sufrib21 ? ".RIB" : ".SUF";
  const std::string tekst = als_pad(invoer);
  // Tested with the extension on and before the name is joined to the folder, so a refused name
  // does not reach the disk.
  if (!platform::veilige_bestandsnaam(tekst + extensie)) {
    platform::MsgBox(Module1::schermmelding(774) + invoer + Module1::schermmelding(775));
    return {};
  }

  // A free name, made without ever opening an existing file for writing: a name taken in the
  // meantime is counted on.
  std::vector<std::string> bezet = venster.lijst ? venster.lijst() : std::vector<std::string>{};
  std::string naam, pad;
  for (;;) {
    naam = vrije_bestandsnaam(venster.map, bezet, tekst, extensie);
    pad = platform::pad_samenvoegen(venster.map, naam);
    // O_EXCL makes the test and the creation one step: a file that appears after
    // vrije_bestandsnaam looked gives EEXIST. That name then joins bezet and the loop tries the
    // next number; any other error ends the command.
    const int fd = platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      break;
    }
    if (errno != EEXIST) {
      platform::MsgBox(Module1::schermmelding(774) + pad_als_tekst(pad) + ": " + std::strerror(errno));
      return {};
    }
    bezet.push_back(naam);
  }
  const std::string rmb = pad_als_tekst(std::filesystem::path(Module1::rmb_naam(pad)).filename().string());

  // The header is written only when the window selected the new entry. Otherwise the created file
  // stays empty, and the path is still returned.
  const bool gevonden = venster.verversen_en_kiezen ? venster.verversen_en_kiezen(naam) : false;
  // Set before kop_bewerken runs, because the header editor works on this path.
  s.huidig_inspectiebestand = pad;
  if (gevonden) {
    const std::string opgeslagen =
        platform::GetSetting(kApp, kKopSectie, "default", kop_sjabloon(s.inspectiesysteem, s.sufrib21));
    const std::string kop = nieuwe_kopregel(opgeslagen, s.inspectiesysteem, s.sufrib21, rmb);
    const bool geschreven = Module1::bestand_vervangen(pad, kop + "\r\n").gelukt();
    s.foto_laatste_nummer = 0;
    s.foto_lijst.clear();
    Module1::registers().riool_ids.leegmaken();
    if (geschreven && venster.kop_bewerken) venster.kop_bewerken();
  }
  standaardregels_hernummeren();
  // Done again outside the branch above, so that the photo list and number are also reset when the
  // window did not select the file.
  s.foto_lijst.clear();
  s.foto_laatste_nummer = 0;
  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  return pad;
}

}  // namespace Inspectie
