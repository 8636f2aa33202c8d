/*
 * Holds the management drawing in one shared object and fills it from the fixed-record files of
 * the management folder. beheernet_zetten comes first, because it sizes the tables per pipe row;
 * the supplementary data then go in row by row, with the row number serving as record number. For
 * display, single records are read, checked for wholeness and cut by layout tables into field
 * arrays of the same object. The unit prices, the filling tables and the search for the parts of a
 * split pipe stand apart from that path, the last with a shared list of its own.
 */
#include "core/beheer.h"
#include "platform/deur.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

namespace Beheer_Module1 {

namespace {
constexpr int kEvenGeduld = 878;  // message number, read on the screen alone

// Positions count from 1. The test is needed because substr throws when the start lies past the
// end; a field that starts inside the text but runs over it comes out shorter: position 10, width
// 6 of a 12-character line gives 3 characters.
std::string deel(std::string_view r, size_t positie, size_t breedte) {
  return positie - 1 < r.size() ? std::string(r.substr(positie - 1, breedte)) : std::string();
}

// Record `k` of a file of fixed records: the line at byte k x `lengte`, without its CR LF. Only a
// whole record counts: its characters followed by CR LF, no line end among them (one there means
// the records have shifted). nullopt when there is none.
std::optional<std::string> heel_record(int fd, int k, int lengte) {
  // A length of 2 or less would leave no room for characters before the CR LF, and the subtraction
  // below could wrap.
  if (fd < 0 || k < 0 || lengte <= 2) return std::nullopt;
  std::string r(static_cast<size_t>(lengte), '\0');
  // pread takes an absolute offset and leaves the file position alone. The cast comes before the
  // multiplication so that the product is not formed in int. A record cut off by the end of the
  // file gives a smaller n and is refused.
  const ssize_t n = ::pread(fd, r.data(), r.size(), static_cast<off_t>(k) * lengte);
  const size_t inhoud = r.size() - 2;
  // The first line end must be the closing one: for a record of 267 bytes that is index 265.
  if (n != lengte || r.compare(inhoud, 2, "\r\n") != 0 || r.find_first_of("\r\n") != inhoud) return std::nullopt;
  r.resize(inhoud);
  return r;
}

// Record `k` of the text of a file of fixed records, as `heel_record` takes it from the file.
std::optional<std::string_view> heel_record(std::string_view inhoud, int k, int lengte) {
  if (k < 0 || lengte <= 2) return std::nullopt;
  const size_t begin = static_cast<size_t>(k) * static_cast<size_t>(lengte);
  // Record 2 of 267 bytes starts at byte 534 and needs a text of at least 801 bytes.
  if (begin + static_cast<size_t>(lengte) > inhoud.size()) return std::nullopt;
  const std::string_view r = inhoud.substr(begin, static_cast<size_t>(lengte));
  const size_t lijn = r.size() - 2;
  if (r.compare(lijn, 2, "\r\n") != 0 || r.find_first_of("\r\n") != lijn) return std::nullopt;
  // The result is a view into the caller's text, which must outlive it.
  return r.substr(0, lijn);
}

void geen_record_melden(const std::string& pad, int k) {
  platform::MsgBox(Module1::schermmelding(436) + platform::pad_als_tekst(pad) + " / " + std::to_string(k), platform::vbOKOnly | platform::vbExclamation);
}

template <size_t N, size_t M>
void ontleden(const std::string& regel, const std::array<Recordveld, N>& velden, std::array<std::string, M>& uit) {
  // Emptied first, so that index 0 and numbers without a field in the layout hold nothing from an
  // earlier record. The array must be larger than the highest field number, since the number is
  // used as index unchecked.
  uit = {};
  for (const Recordveld& v : velden)
    uit[static_cast<size_t>(v.veld)] = deel(regel, static_cast<size_t>(v.positie), static_cast<size_t>(v.breedte));
}

}  // namespace

Beheernet& beheernet() {
  static Beheernet b;
  // Registered once, at the first call. The function assigns an empty drawing into the same
  // object, so references to it stay valid.
  static const bool herstel = platform::herstel_aanmelden([] { b = Beheernet{}; });
  (void)herstel;
  return b;
}

void beheernet_zetten(const std::vector<std::array<int, 2>>& strengen, const std::vector<std::array<std::string, 3>>& putten) {
  Beheernet& b = beheernet();
  b.beheer_strengen = strengen;
  b.beheer_putten = putten;
  // The highest row, not a count: three pipes give 2. No pipes and one pipe both give 0, which is
  // why the reading loop also tests the size of the table.
  b.beheer_aantal = strengen.empty() ? 0 : static_cast<int>(strengen.size()) - 1;
  b.beheer_regels = putten.empty() ? 0 : static_cast<int>(putten.size()) - 1;
  // assign also empties rows left from an earlier drawing, where resize would keep them. These
  // four tables share the row index of beheer_strengen.
  b.beheer_tabel.assign(strengen.size(), {});
  b.beheer_kwaliteit.assign(strengen.size(), {});
  b.beheer_maatregelen.assign(strengen.size(), {});
  b.beheer_strengmarkering.assign(strengen.size(), {});
  b.beheer_geladen = false;
}

std::string knooppuntnaam(int nummer) {
  const auto& p = beheernet().beheer_putten;
  // kGeenKnoop is tested by itself, so that it gives no name even with a table long enough to have
  // that index.
  if (nummer < 0 || nummer == kGeenKnoop || static_cast<size_t>(nummer) >= p.size()) return {};
  return p[static_cast<size_t>(nummer)][0];
}

std::string beheerbestand(const std::string& naam) {
  return platform::bestaand_pad(Module1::state().beheermap, naam);
}

bool aanvullende_gegevens_inlezen(std::string& fout) {
  // Without a management folder there are no management files to read.
  if (Module1::state().beheermap.empty()) {
    fout.clear();
    return false;
  }
  platform::MsgBox(Module1::schermmelding(kEvenGeduld), platform::vbOKOnly);
  Beheernet& b = beheernet();
  const std::string rio2 = beheerbestand("rio2.txt"), rio3 = beheerbestand("rio3.txt");
  // Both files read whole once through the door, within the bound of the management files: a
  // read per record cost more than the records themselves.
  platform::Weigering w2 = platform::Weigering::geen, w3 = platform::Weigering::geen;
  const auto gelezen2 = platform::bytes_lezen(rio2, platform::Leessoort::beheer, &w2);
  if (!gelezen2) {
    // rio2.txt is required: without it no row is touched and the reason goes back in `fout`.
    fout = w2 == platform::Weigering::niet_te_openen ? rio2 + ": " + std::strerror(errno) : platform::weigering_melding(rio2, w2);
    return false;
  }
  const auto gelezen3 = platform::bytes_lezen(rio3, platform::Leessoort::beheer, &w3);
  // rio3.txt is optional. One that cannot be opened is passed over in silence, another refusal is
  // shown, and in both cases the rows are still filled from rio2.txt.
  if (!gelezen3 && w3 != platform::Weigering::niet_te_openen)
    platform::MsgBox(platform::weigering_melding(rio3, w3), platform::vbOKOnly | platform::vbExclamation);
  const std::string_view inhoud2 = gelezen2->inhoud;
  const std::string_view inhoud3 = gelezen3 ? std::string_view(gelezen3->inhoud) : std::string_view();
  const bool rio3_gelezen = gelezen3.has_value();
  // A file that lacks a record is said once, with the first record it lacks.
  bool rio2_gemeld = false, rio3_gemeld = !rio3_gelezen;
  for (size_t k = 0; k < b.beheer_strengen.size() && static_cast<int>(k) <= b.beheer_aantal; ++k) {
    const auto& s = b.beheer_strengen[k];
    // The row is skipped but k still counts on, which keeps row and record number equal.
    if (s[0] == kGeenKnoop || s[1] == kGeenKnoop) continue;
    const auto r2 = heel_record(inhoud2, static_cast<int>(k), kRio2Record);
    if (!r2) {
      if (!rio2_gemeld) geen_record_melden(rio2, static_cast<int>(k));
      rio2_gemeld = true;
      continue;
    }
    // A record that begins with "$" is passed over and its row stays as it was.
    if (!r2->empty() && (*r2)[0] == '$') continue;
    if (b.beheer_tabel.size() <= k) b.beheer_tabel.resize(k + 1);
    auto& t = b.beheer_tabel[k];
    // The column numbers are the field numbers of kRio2Velden, and the positions repeat that
    // layout. A change to the layout must be made in both places.
    t[2] = deel(*r2, 16, 4);
    t[3] = deel(*r2, 20, 7);
    t[8] = deel(*r2, 35, 10);
    t[9] = deel(*r2, 45, 10);
    t[10] = deel(*r2, 55, 10);
    t[12] = deel(*r2, 75, 10);
    const auto r3 = heel_record(inhoud3, static_cast<int>(k), kRio2Record);
    // Column 3 then keeps the value from rio2.txt.
    if (!r3) {
      if (!rio3_gemeld) geen_record_melden(rio3, static_cast<int>(k));
      rio3_gemeld = true;
      continue;
    }
    // Position 105 is field 15 of kRio3Velden. An empty or zero field does not replace the value
    // from rio2.txt.
    const double v = Module1::getal_lezen(deel(*r3, 105, 10));
    if (v > 0) t[3] = Module1::getal_naar_tekst(v);
  }
  // Also set when single records were missing; those rows simply stay unfilled.
  b.beheer_geladen = true;
  return true;
}

std::optional<std::string> beheerrecord_lezen(const std::string& pad, int lengte, int k, bool melden) {
  const int fd = platform::bestand_openen(pad, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    // a pipe or a device under the name has no records: told, never waited on
    ::close(fd);
    if (melden) platform::MsgBox(platform::weigering_melding(pad, platform::Weigering::geen_gewoon_bestand), platform::vbOKOnly | platform::vbExclamation);
    return std::nullopt;
  }
  // A file that did not open has a negative fd, for which heel_record returns nothing, so it ends
  // in the same message as a missing record.
  auto record = heel_record(fd, k, lengte);
  if (fd >= 0) ::close(fd);
  if (!record && melden) geen_record_melden(pad, k);
  return record;
}

// Each entry is number, position, width, listed by position. Positions 1 to 5 belong to no field,
// and the last field, number 8, ends at 347.
const std::array<Recordveld, 29> kRiooVelden = {{
    {1, 6, 30},   {2, 36, 30},  {3, 66, 10},  {5, 76, 30},  {4, 106, 30}, {9, 136, 10}, {10, 146, 10}, {11, 156, 10},
    {7, 166, 8},  {6, 174, 2},  {12, 176, 6}, {13, 182, 6}, {22, 188, 6}, {14, 194, 1}, {15, 195, 4},  {16, 199, 4},
    {17, 203, 4}, {18, 207, 1}, {19, 208, 3}, {20, 211, 2}, {23, 213, 10}, {24, 223, 12}, {25, 235, 10}, {26, 245, 10},
    {27, 255, 12}, {28, 267, 10}, {29, 277, 10}, {21, 287, 1}, {8, 288, 60},
}};

const std::array<Recordveld, 34> kRio2Velden = [] {
  std::array<Recordveld, 34> t{{{1, 6, 10}, {2, 16, 4}, {3, 20, 7}, {4, 27, 2}, {5, 29, 4}, {6, 33, 1}, {7, 34, 1}, {8, 35, 10},
                                {9, 45, 10}, {10, 55, 10}, {11, 65, 10}, {12, 75, 10}, {13, 85, 10}, {14, 95, 10}, {15, 105, 10},
                                {16, 115, 2}, {17, 117, 2}, {18, 119, 4}}};
  // Field n stands at index n - 1. Fields 19 to 24 start at 123, 133 and on to 173; fields 25 to
  // 33 start at 183, 185 and on to 199, which leaves 201 for field 34.
  for (int n = 19; n <= 24; ++n) t[static_cast<size_t>(n - 1)] = {n, 123 + 10 * (n - 19), 10};
  for (int n = 25; n <= 33; ++n) t[static_cast<size_t>(n - 1)] = {n, 183 + 2 * (n - 25), 2};
  t[33] = {34, 201, 64};
  return t;
}();

const std::array<Recordveld, 30> kRio3Velden = [] {
  std::array<Recordveld, 30> t{{{1, 6, 10}, {2, 16, 4}, {3, 20, 7}, {4, 27, 2}, {5, 29, 4}, {6, 33, 1}, {7, 34, 1}}};
  // Field 8 starts at 35 and field 30 at 255, so the last one ends at 264, within the 265
  // characters of a record.
  for (int n = 8; n <= 30; ++n) t[static_cast<size_t>(n - 1)] = {n, 35 + 10 * (n - 8), 10};
  return t;
}();

void rioo_regel_ontleden(const std::string& regel) {
  auto& w = beheernet().beheer_rioo_waarden;
  ontleden(regel, kRiooVelden, w);
  for (size_t veld : {10, 11}) w[veld] = platform::cp1252_hoofdletters(Module1::bijsnijden(w[veld]));
}

void rio2_regel_ontleden(const std::string& regel) { ontleden(regel, kRio2Velden, beheernet().beheer_sleutels); }

void rio3_regel_ontleden(const std::string& regel) { ontleden(regel, kRio3Velden, beheernet().beheer_rio3_waarden); }

void beheergegevens_tonen(int record) {
  if (Module1::state().beheermap.empty()) return;
  if (const auto r = beheerrecord_lezen(beheerbestand("RIOO.txt"), kRiooRecord, record)) rioo_regel_ontleden(*r);
  if (const auto r = beheerrecord_lezen(beheerbestand("rio2.txt"), kRio2Record, record)) rio2_regel_ontleden(*r);
  // Must come before the read below, which would otherwise report a missing record for a file that
  // can still be made.
  rio3_aanmaken();
  if (const auto r = beheerrecord_lezen(beheerbestand("rio3.txt"), kRio2Record, record)) rio3_regel_ontleden(*r);
  // The hook receives only the row number; the fields just cut are in beheernet().
  Module1::haken().beheerrecords_tonen(record);
}

void rio3_aanmaken() {
  const std::string& map = Module1::state().beheermap;
  if (map.empty() || platform::bestand_bestaat(beheerbestand("rio3.txt"))) return;
  if (Module1::state().schijftype_bestand == 5) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return;
  }
  // The key holds the single Windows-1252 byte EF. The escape ends there because the n after it is
  // no hexadecimal digit.
  platform::SaveSetting(beheer_applicatie(map), "Beheer_tekening", "ge\xEFndexeerd", "False");
  std::string inhoud;
  for (int k = 0; k <= beheernet().beheer_aantal; ++k) {
    // 265 characters and the CR LF make the 267 bytes of kRio2Record; any other length would make
    // heel_record refuse the records.
    std::string r(265, ' ');
    r.replace(0, 5, "*RIO3");
    const std::string nummer = std::to_string(k);
    // The number ends at position 15: for row 42 the replacement starts at index 13 and fills
    // positions 14 and 15.
    r.replace(15 - nummer.size(), nummer.size(), nummer);
    inhoud += r + "\r\n";
  }
  // Each through a new file and a rename: a file cut short would shift every record after it.
  if (!Module1::bestand_aanmaken_of_vervangen(platform::pad_samenvoegen(map, "RIO3.TXT"), inhoud).gelukt()) return;
  (void)Module1::bestand_aanmaken_of_vervangen(beheerbestand("RIO3WIJZ.TXT"), inhoud);
}

void eenheidsprijzen_laden() {
  Beheernet& b = beheernet();
  const auto inhoud = Module1::bestand_lezen(Module1::programmabestand("Maatregelen eenheidsprijzen.txt"), platform::Leessoort::codetabel);
  if (!inhoud) {
    b.maatregelen_geladen = false;
    return;
  }
  b.eenheidsprijzen.clear();
  for (const std::string& regel : Module1::tekstregels(inhoud->inhoud)) {
    const auto v = Module1::splitsen(regel, '\t');
    std::array<std::string, 4> e;
    for (size_t i = 0; i < e.size() && i < v.size(); ++i) e[i] = Module1::bijsnijden(v[i]);
    // Only the name is rewritten, so "A / B" becomes "A of B"; the prices keep their characters.
    Module1::alles_vervangen(e[0], "/", "of");
    Module1::alles_vervangen(e[0], "+", "en");
    b.eenheidsprijzen.push_back(std::move(e));
  }
  b.maatregelen_geladen = true;
  // The index of the last entry, so an empty list gives -1.
  b.maatregelen_aantal = static_cast<int>(b.eenheidsprijzen.size()) - 1;
}

std::string beheer_applicatie(const std::string& beheermap) {
  // Closing separators go first, since otherwise the part after the last one would be empty:
  // "/data/noord/" gives "Kavorint_Beheer_noord".
  std::string m = beheermap;
  while (!m.empty() && (m.back() == '/' || m.back() == '\\')) m.pop_back();
  const size_t p = m.find_last_of("/\\");
  return "Kavorint_Beheer_" + (p == std::string::npos ? m : m.substr(p + 1));
}

const std::array<Vulling, 41>& vullingstabel_rond() {
  static const std::array<Vulling, 41> tabel = [] {
    constexpr double oppervlak[40] = {
    0.006652, 0.018682, 0.034055, 0.052037, 0.072247, 0.093889, 0.118078, 0.142266, 0.168842,
    0.195417, 0.223902, 0.252387, 0.282145, 0.311903, 0.342616, 0.373329, 0.404838, 0.436346,
    0.468173, 0.5, 0.531668, 0.563335, 0.594844, 0.626353, 0.657225, 0.688097, 0.717855, 0.747613,
    0.775939, 0.804265, 0.83084, 0.857416, 0.881604, 0.905792, 0.927753, 0.947804, 0.965945,
    0.981222, 0.993316, 1};
    std::array<Vulling, 41> t{};
    // Row k stands for a height of k fortieths, so row 20 is 0.5 with half of the section filled.
    // Row 0 keeps its zeros.
    for (int k = 1; k <= 40; ++k) t[static_cast<size_t>(k)] = {0.025 * k, oppervlak[k - 1]};
    return t;
  }();
  return tabel;
}

const std::array<Vulling, 62>& vullingstabel_eivormig() {
  static const std::array<Vulling, 62> tabel = [] {
    constexpr double oppervlak[61] = {
    0.0011, 0.0032, 0.0089, 0.0161, 0.0257, 0.0351, 0.0445, 0.054, 0.066, 0.078, 0.0901, 0.1048,
    0.1195, 0.1343, 0.149, 0.1638, 0.1785, 0.1961, 0.2137, 0.2313, 0.2489, 0.2665, 0.2841, 0.3037,
    0.3234, 0.3431, 0.3627, 0.3824, 0.402, 0.4231, 0.4441, 0.4651, 0.4861, 0.5071, 0.5281, 0.5497,
    0.5714, 0.5931, 0.6147, 0.6364, 0.658, 0.6798, 0.7016, 0.7231, 0.7447, 0.7657, 0.7867, 0.807,
    0.8274, 0.8469, 0.8663, 0.8845, 0.9027, 0.9192, 0.9358, 0.9506, 0.9645, 0.9767, 0.9872, 0.9954,
    1.0};
    std::array<Vulling, 62> t{};
    // half a step first, then sixtieths of the height written to four decimals
    t[1] = {0.0083, oppervlak[0]};
    // The extra half step in row 1 moves the rest up by one: k = 20 fills row 21 with height
    // 0.3333 and area 0.2489.
    for (int k = 1; k <= 60; ++k) t[static_cast<size_t>(k) + 1] = {std::round(k / 60.0 * 10000) / 10000, oppervlak[k]};
    return t;
  }();
  return tabel;
}

void vullingstabel_rond_laden() { (void)vullingstabel_rond(); }
void vullingstabel_eivormig_laden() { (void)vullingstabel_eivormig(); }

}  // namespace Beheer_Module1

namespace Module_ZQ {

std::vector<std::array<std::string, 2>>& gebroken_strengen() {
  static std::vector<std::array<std::string, 2>> g;
  static const bool herstel = platform::herstel_aanmelden([] { g.clear(); });
  (void)herstel;
  return g;
}

void gebroken_streng_opzoeken(const std::string& eerste, const std::string& tweede, int& aantal) {
  auto& g = gebroken_strengen();
  // Emptied before the first return, so a search that finds nothing does not leave the parts of an
  // earlier pipe.
  g.clear();
  if (Module1::state().beheermap.empty()) return;
  const auto inhoud = Module1::bestand_lezen(Beheer_Module1::beheerbestand("gebroken_strengen.txt"), platform::Leessoort::beheer);
  if (!inhoud) return;
  bool gevonden = false;
  for (const std::string& regel : Module1::tekstregels(inhoud->inhoud)) {
    const auto v = Module1::splitsen(regel, ',');
    // The names are taken from fields 1 and 2 below, so a shorter line cannot be used.
    if (v.size() < 3) continue;
    if (!gevonden) {
      if (v[0] != "*ORG") continue;
      const std::string ta = platform::cp1252_hoofdletters(Module1::bijsnijden(v[1])), tb = platform::cp1252_hoofdletters(Module1::bijsnijden(v[2]));
      // `eerste` and `tweede` are compared as given, so the caller must pass them trimmed and in
      // upper case.
      gevonden = (eerste == ta && tweede == tb) || (eerste == tb && tweede == ta);
      continue;
    }
    // Once the pipe is found, the lines that follow are its parts until the next group begins or a
    // "****" line closes it. An "*ORG" line for A and B followed by parts A-K and K-B gives two
    // entries.
    if (v[0] == "*ORG" || v[0] == "****") break;
    g.push_back({platform::cp1252_hoofdletters(v[1]), platform::cp1252_hoofdletters(v[2])});
  }
  // A pipe that is found but has no parts gives 0, which differs from not found, where `aantal` is
  // left alone.
  if (gevonden) aantal = static_cast<int>(g.size());
}

}  // namespace Module_ZQ
