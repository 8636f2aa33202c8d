/*
 * Turns the stored texts of the settings section into typed values and back, and fills the
 * program-wide state from them at load. A read goes from the typed reader through tekst_lezen to
 * the platform settings, with the default taken from the key table; a stored text that cannot be
 * converted falls back on that same default. Exam mode replaces the device values in the state
 * after they are read, and the shutdown skips those keys, so the user's own values survive. The
 * rest chooses start folders and builds the fixed text of the exam file.
 */
#include "inspection/inspectie_instellingen.h"

#include "core/getallen.h"
#include "core/getal_invoer.h"

#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace Inspectie {
namespace {

using S = Soort;

// Strips blanks and tabs only; a text made of nothing else becomes empty.
std::string trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

bool begint_met(std::string_view tekst, std::string_view begin) {
  return tekst.size() >= begin.size() && platform::gelijk_zonder_hoofdletters(tekst.substr(0, begin.size()), begin);
}

// Empty gives false, so a list key without its number is not accepted by sleutel_zoeken.
bool alleen_cijfers(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. A
// name that is missing here and in the numbered families still reads and writes, but its default
// is the empty text.
const std::vector<Sleutel>& sleutels() {
  static const std::vector<Sleutel> tabel = {
      // devices and ports
      {"DE", S::geheel, "0"},
      {"DE_poort", S::geheel, "0"},
      {"Video", S::geheel, "0"},
      {"Video_poort", S::geheel, "0"},
      {"digvidkaart_type", S::geheel, "0"},
      {"fotkaart_type", S::geheel, "0"},
      {"conversie_4112014", S::geheel, "0"},
      {"foto", S::geheel, nullptr},
      {"digvid", S::geheel, nullptr},
      {"video_teller_op_monitor", S::geheel, "2"},
      {"alt_teller_type", S::geheel, "0"},
      {"pulsen_meter", S::maat, "100"},
      {"Bus_nummer", S::geheel, "1"},
      {"RPP_online", S::geheel, "1"},
      {"RPP_online_view", S::geheel, "0"},
      // photos and observations
      {"foto_nummering", S::geheel, "0"},
      {"foto_laatste_nummer", S::geheel, nullptr},
      {"standtijd_waarneming", S::geheel, "5000"},
      {"waarneming_op_digitale_foto", S::geheel, "1"},
      {"waarneming_inlaten_meten", S::geheel, "0"},
      {"voegwijdte_systeem", S::geheel, "0"},
      {"Integriteit", S::geheel, "0"},
      {"sneltoets", S::tekst, "0"},
      {"digitale_videos_spelen", S::geheel, "1"},
      {"klantprofiel", S::tekst, ""},
      // files, folders and the working function
      {"Geen schrijfbewerkingen sufbestand", S::waarheid, "False"},
      {"Foto_pad", S::tekst, ""},
      {"Video_pad", S::tekst, ""},
      {"Gebruikersbestanden", S::tekst, ""},
      {"rootfolder_i", S::tekst, nullptr},
      {"rootfolder_r", S::tekst, nullptr},
      {"opstartmap_i", S::tekst, nullptr},
      {"opstartmap_r", S::tekst, nullptr},
      {"inspectie_systeem", S::geheel, "0"},
      // language, fonts, printer and window place (the font defaults are the window's and the
      // printer's own, given by the reader)
      {"Taal", S::geheel, "0"},
      {"Taal_inspectie", S::geheel, "0"},
      {"fontnaamscherm", S::tekst, nullptr},
      {"fontgroottescherm", S::maat, nullptr},
      {"printernaam", S::tekst, nullptr},
      {"fontnaamprinter", S::tekst, nullptr},
      {"fontgrootteprinter", S::maat, nullptr},
      {"Opstart_links", S::maat, "0"},
      {"Opstart_boven", S::maat, "0"},
      {"Opstart_wijdte", S::maat, nullptr},
      {"Opstart_hoogte", S::maat, nullptr},
      // management link
      {"Beheersysteem", S::geheel, "0"},
      {"Beheersysteem_pad", S::tekst, ""},
      {"Beheersysteem_vorige_streng", S::tekst, ""},
      // report lists
      {"Overzichten_marge", S::tekst, "2.5"},
      {"Sortering", S::geheel, "0"},
      {"Titelregel", S::tekst, "titelregel"},
      {"Titelregel_zetten", S::geheel, "0"},
      {"foto_per_blad", S::geheel, "0"},
      {"fotobladen", S::geheel, "0"},
      {"helling", S::geheel, "0"},
      {"nummering", S::geheel, "1"},
  };
  return tabel;
}

// Fixed keys go first, then the numbered families. For a family the result carries the bare family
// word in naam, not the full key: "Lijst_volgorde12" gives "Lijst_volgorde" with default "12",
// while "Lijst_printen12" gives default "0". Numbers above 15 are not recognised.
std::optional<Sleutel> sleutel_zoeken(std::string_view naam) {
  for (const auto& s : sleutels())
    if (platform::gelijk_zonder_hoofdletters(naam, s.naam)) return s;
  // the numbered list keys: print tick, added font size, position in the print order
  for (const char* woord : {"Lijst_printen", "Lijst_lettergrootte", "Lijst_volgorde"}) {
    const std::string_view w(woord);
    if (!begint_met(naam, w)) continue;
    const std::string_view nummer = naam.substr(w.size());
    // At most two digits, checked before std::stoi, so the conversion cannot throw on letters or
    // on a number too long for an int.
    if (!alleen_cijfers(nummer) || nummer.size() > 2) continue;
    const int n = std::stoi(std::string(nummer));
    if (n > 15) continue;
    // Sleutel keeps a bare pointer, so the default must point at text that outlives this call; a
    // string made from n here would be gone on return.
    static const char* getallen[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                     "8", "9", "10", "11", "12", "13", "14", "15"};
    return Sleutel{woord, S::geheel, w == "Lijst_volgorde" ? getallen[n] : "0"};
  }
  // The prefix is 14 characters long, so the size test asks for at least one character of path
  // after it.
  if (begint_met(naam, "teller_videos_") && naam.size() > 14) return Sleutel{"teller_videos_", S::geheel, "0"};
  return std::nullopt;
}

// Goes through the decimal conversion and then rounds: 2.5 becomes 2 and 3.5 becomes 4. The range
// is tested before the cast, because converting a double that does not fit an int is undefined.
std::optional<int> geheel_uit_tekst(std::string_view tekst) {
  const auto getal = maat_uit_tekst(tekst);
  if (!getal || std::fabs(*getal) > 2147483647.0) return std::nullopt;
  return static_cast<int>(std::nearbyint(*getal));  // halves to even, as the stored texts were rounded
}

std::optional<double> maat_uit_tekst(std::string_view tekst) { return Module1::getal_ingetypt(tekst); }

// Accepts the two words in any letter case and otherwise a number, where zero is false and
// anything else true.
std::optional<bool> waarheid_uit_tekst(std::string_view tekst) {
  const std::string t = trim(tekst);
  if (platform::gelijk_zonder_hoofdletters(t, "True")) return true;
  if (platform::gelijk_zonder_hoofdletters(t, "False")) return false;
  if (const auto getal = maat_uit_tekst(t)) return *getal != 0;
  return std::nullopt;
}

std::string waarheid_tekst(bool waarde) { return waarde ? "True" : "False"; }

// At most 15 significant digits and no trailing zeros, so 8.25 is written as "8.25", or as "8,25"
// when the state's decimal sign is a comma. That sign must therefore be set before numbers are
// stored.
std::string maat_tekst(double waarde) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", waarde);
  std::string s = buf;
  const std::string& sep = Module1::state().decimaalteken;
  if (!sep.empty() && sep != ".")
    if (const size_t p = s.find('.'); p != std::string::npos) s.replace(p, 1, sep);
  return s;
}

namespace {
// Both an unknown key and a key with a null default come out as the empty text; building a
// std::string from the null pointer would be undefined.
std::string standaard_van(const std::string& naam) {
  const auto s = sleutel_zoeken(naam);
  return s && s->standaard ? s->standaard : std::string();
}
}  // namespace

std::string tekst_lezen(const std::string& naam) { return tekst_lezen(naam, standaard_van(naam)); }

std::string tekst_lezen(const std::string& naam, const std::string& standaard) {
  return platform::GetSetting(kApp, kSectie, naam, standaard);
}

// Falls back twice. A stored "abc" under "standtijd_waarneming" cannot be converted, so the
// table's "5000" is used; a key whose default is empty too, such as "foto_laatste_nummer", ends as
// 0. The two readers below follow the same pattern.
int geheel_lezen(const std::string& naam) {
  if (const auto v = geheel_uit_tekst(tekst_lezen(naam))) return *v;
  return geheel_uit_tekst(standaard_van(naam)).value_or(0);
}

double maat_lezen(const std::string& naam) {
  if (const auto v = maat_uit_tekst(tekst_lezen(naam))) return *v;
  return maat_uit_tekst(standaard_van(naam)).value_or(0);
}

bool waarheid_lezen(const std::string& naam) {
  if (const auto v = waarheid_uit_tekst(tekst_lezen(naam))) return *v;
  return waarheid_uit_tekst(standaard_van(naam)).value_or(false);
}

// The other writers here end in this one. It knows nothing of exam mode, so a caller that may run
// then must test door_examen_bepaald itself.
void tekst_opslaan(const std::string& naam, const std::string& waarde) {
  platform::SaveSetting(kApp, kSectie, naam, waarde);
}
void geheel_opslaan(const std::string& naam, int waarde) { tekst_opslaan(naam, std::to_string(waarde)); }
void maat_opslaan(const std::string& naam, double waarde) { tekst_opslaan(naam, maat_tekst(waarde)); }
void waarheid_opslaan(const std::string& naam, bool waarde) { tekst_opslaan(naam, waarheid_tekst(waarde)); }

// Runs while the flag key still reads as 0. The flag is needed because the mapping cannot be
// repeated: photo card 4 becomes 1, and a second pass would turn that 1 into 0.
bool kaarten_hernummeren(int& fotkaart_type, int& digvidkaart_type) {
  if (geheel_lezen("conversie_4112014") != 0) return false;
  // One expression on the old value, so a fresh number is not mapped again. Photo cards other than
  // 4 and 5 become 0, whereas a capture card other than 4 keeps its number.
  fotkaart_type = fotkaart_type == 4 ? 1 : fotkaart_type == 5 ? 2 : 0;
  if (digvidkaart_type == 4) digvidkaart_type = 2;
  tekst_opslaan("conversie_4112014", "1");
  return true;
}

// Changes the state only. It must run after the stored values are read, or they would overwrite
// it.
void examenwaarden_toepassen() {
  auto& s = Module1::state();
  s.de_type = 0;
  s.video_type = 0;
  s.digvidkaart_type = 0;
  s.fotkaart_type = 0;
  s.de_poort = 0;
  s.video_poort = 0;
  s.fotonummering_soort = 4;
  s.inspectiesysteem = 1;
  s.foto_pad.clear();
  s.video_pad.clear();
}

// Keep this list in step with examenwaarden_toepassen: a value set there but absent here would be
// stored over the user's own at shutdown. Letter case is ignored, so the "video" written at
// shutdown matches "Video".
bool door_examen_bepaald(std::string_view naam) {
  for (const char* k : {"DE", "Video", "digvidkaart_type", "fotkaart_type", "DE_poort", "Video_poort", "foto_nummering",
                        "inspectie_systeem", "Foto_pad", "Video_pad", "foto", "digvid"})
    if (platform::gelijk_zonder_hoofdletters(naam, k)) return true;
  return false;
}

bool map_opvraagbaar(const std::string& map) {
  // A NUL inside the text would cut the path short in c_str(), and a different folder would be
  // tested.
  if (map.empty() || map.find('\0') != std::string::npos) return false;
  // a Windows drive path ("E:\video") names a drive this system does not have
  if (map.size() >= 2 && map[1] == ':') return false;
  struct stat st {};
  if (::stat(map.c_str(), &st) == 0) return true;
  // Only "does not exist" goes on to the parent test; other errors, such as refused access, count
  // as unreachable at once.
  if (errno != ENOENT) return false;
  // Trailing slashes go first, or the parent of "/media/schijf/video/" would come out as the
  // folder itself. With them gone it is "/media/schijf": if that exists the missing folder is
  // acceptable, if not the answer is false.
  std::string ouder = map;
  while (ouder.size() > 1 && ouder.back() == '/') ouder.pop_back();
  const size_t p = ouder.find_last_of('/');
  if (p == std::string::npos) return true;  // relative to the current folder, which exists
  // For "/video" the last slash is at position 0 and the parent is the root, not an empty text.
  ouder = p == 0 ? "/" : ouder.substr(0, p);
  return ::stat(ouder.c_str(), &st) == 0;
}

// The order matters: the card types are renumbered before exam mode overrides them, and exam mode
// clears the photo and video folders before the folder tests, so those give no messages then.
// Besides reading, this clears one key and may set the renumbering flag.
LaadUitkomst instellingen_lezen(const std::string& venster_font, double venster_grootte) {
  auto& s = Module1::state();
  LaadUitkomst u;

  s.geen_schrijfbewerkingen = waarheid_lezen("Geen schrijfbewerkingen sufbestand");
  tekst_opslaan("Beheersysteem_vorige_streng", "");
  // Held between 0 and 65535 milliseconds: a stored 70000 becomes 65535 and a negative value 0.
  u.waarneming_poetsen_interval = std::clamp(geheel_lezen("standtijd_waarneming"), 0, 65535);

  s.de_type = geheel_lezen("DE");
  s.alt_teller_type = geheel_lezen("alt_teller_type");
  s.pulsen_meter = static_cast<int>(std::nearbyint(maat_lezen("pulsen_meter")));
  s.video_type = geheel_lezen("Video");
  s.digvidkaart_type = geheel_lezen("digvidkaart_type");
  s.fotkaart_type = geheel_lezen("fotkaart_type");
  // Works directly on the two fields just read, so both must be filled before this call.
  kaarten_hernummeren(s.fotkaart_type, s.digvidkaart_type);

  s.de_poort = geheel_lezen("DE_poort");
  s.video_poort = geheel_lezen("Video_poort");
  s.bus_nummer = tekst_lezen("Bus_nummer");
  s.video_teller_op_monitor = geheel_lezen("video_teller_op_monitor");
  s.fotonummering_soort = geheel_lezen("foto_nummering");
  s.fontnaam_scherm = tekst_lezen("fontnaamscherm", venster_font);
  // The window's own size serves twice: as the default for a missing key and as the value when the
  // stored text is no number.
  s.fontgrootte_scherm = maat_uit_tekst(tekst_lezen("fontgroottescherm", maat_tekst(venster_grootte))).value_or(venster_grootte);
  s.beheersysteem = geheel_lezen("Beheersysteem");
  u.timer_lees_beheer = s.beheersysteem == 3;
  s.voegwijdte_systeem = geheel_lezen("voegwijdte_systeem");
  s.inspectiesysteem = geheel_lezen("inspectie_systeem");
  s.foto_pad = tekst_lezen("Foto_pad");
  s.gebruikersbestanden = tekst_lezen("Gebruikersbestanden");
  s.video_pad = tekst_lezen("Video_pad");

  // exam mode works without devices whatever the user stored; the stored values stay
  if (s.examenmodus) examenwaarden_toepassen();

  s.integriteit = geheel_lezen("Integriteit");
  // no menu sets it: a customer's profile is put in the settings by hand
  s.klantprofiel = tekst_lezen("klantprofiel");

  // the alternative folders: a folder that cannot be asked for is not used this session
  // read on the screen alone: in the user's language
  for (auto [map, tekst] : {std::pair{&s.video_pad, 831}, std::pair{&s.foto_pad, 832}}) {
    // map points into the state, so the clear() below drops the folder for this session while the
    // stored key keeps its text.
    if (map->empty()) continue;
    platform::MsgBox(Module1::schermmelding(tekst) + platform::pad_als_tekst(*map));
    if (!map_opvraagbaar(*map)) {
      platform::MsgBox(platform::pad_als_tekst(*map) + Module1::schermmelding(833));
      map->clear();
    }
  }

  s.rpp_online = geheel_lezen("RPP_online");
  s.rpp_online_view = geheel_lezen("RPP_online_view");
  return u;
}

// The folder is settled in steps: the program folder for a function other than the two named, the
// exam folder or stored root for those, and the program folder again if that is empty. A
// command-line folder then replaces both root and path, except in exam mode, where it is ignored.
Startmap startmap_kiezen(const std::string& programmafunctie, bool examenmodus, const std::string& examen_map,
                         const std::string& opdrachtregelmap) {
  std::string map = platform::programmamap();
  if (programmafunctie == "inspecteren") {
    map = examenmodus ? examen_map : tekst_lezen("rootfolder_i");
  } else if (programmafunctie == "kavorint") {
    map = tekst_lezen("rootfolder_r");
  }
  if (map.empty()) map = platform::programmamap();
  const std::string regel = examenmodus ? std::string() : opdrachtregelmap;
  if (regel.empty()) return {map, map};
  return {regel, regel};
}

std::string bestandslijst_map(const std::string& pad) {
  return platform::map_bestaat(pad) ? pad : platform::programmamap();
}

std::string examenmap() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return platform::pad_samenvoegen(map, "Examen");
}

// In exam mode only "Bus_nummer", "foto_laatste_nummer" and "standtijd_waarneming" get through the
// filter below. The card types are written twice, under "foto" and "digvid" as well as under their
// own names.
void apparaatinstellingen_opslaan(int standtijd_waarneming) {
  const auto& s = Module1::state();
  const bool examen = s.examenmodus;
  auto opslaan = [examen](const char* naam, const std::string& waarde) {
    if (examen && door_examen_bepaald(naam)) return;
    tekst_opslaan(naam, waarde);
  };
  opslaan("DE", std::to_string(s.de_type));
  opslaan("DE_poort", std::to_string(s.de_poort));
  opslaan("video", std::to_string(s.video_type));
  opslaan("Video_poort", std::to_string(s.video_poort));
  opslaan("foto", std::to_string(s.fotkaart_type));
  opslaan("digvid", std::to_string(s.digvidkaart_type));
  opslaan("Bus_nummer", s.bus_nummer);
  opslaan("digvidkaart_type", std::to_string(s.digvidkaart_type));
  opslaan("fotkaart_type", std::to_string(s.fotkaart_type));
  opslaan("foto_nummering", std::to_string(s.fotonummering_soort));
  opslaan("foto_laatste_nummer", std::to_string(s.foto_laatste_nummer));
  opslaan("standtijd_waarneming", std::to_string(standtijd_waarneming));
}

}  // namespace Inspectie

#include "core/sufrib_layouts.h"

#include <map>

namespace Inspectie {
namespace {
// Writes the tag and then, for each field of the layout, a bar and the value padded to the field's
// width. The map's keys are zero-based field positions; a field without an entry becomes all
// blanks, and an entry beyond the last field is ignored. In a field of width 5, "P1" becomes "P1
// ", or "   P1" when aligned right.
std::string regel_bouwen(const Module1::Layout& l, const std::map<size_t, std::string>& waarden) {
  std::string regel(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    const auto& v = l.velden[i];
    std::string w;
    // The cut to the field's width also keeps the subtraction on the next line from going below
    // zero.
    if (auto it = waarden.find(i); it != waarden.end()) w = it->second.substr(0, static_cast<size_t>(v.breedte));
    const std::string vulling(static_cast<size_t>(v.breedte) - w.size(), ' ');
    regel += '|';
    regel += v.uitlijning == Module1::Uitlijning::rechts ? vulling + w : w + vulling;
  }
  return regel + "\r\n";
}
}  // namespace

// The numbers are positions in the two layouts, so a change in a layout's field order would
// silently move these values to other fields.
std::string examenbestand_inhoud() {
  using Module1::Recordsoort;
  const std::string kop = regel_bouwen(Module1::layout(Recordsoort::algb, false),
                                       {{0, "NBN EN 13508-2:2003"},
                                        {1, "Gemeente Voorbeeld"},
                                        {2, "Voorbeeld"},
                                        {4, "C"},
                                        {5, "Examen"},
                                        {6, "Examen"},
                                        {7, "Examen"},
                                        {8, "A"},
                                        {9, "Examenbestand"}});
  const std::string streng = regel_bouwen(Module1::layout(Recordsoort::rioo, false),
                                          {{0, "1"},
                                           {1, "P1"},
                                           {3, "P1"},
                                           {5, "P2"},
                                           {9, "Examenstraat"},
                                           {10, "1"},
                                           {17, "2008-09-15"},
                                           {18, "11:33"},
                                           {23, "1_0.mpg"},
                                           {24, "0"},
                                           {45, "Examen"}});
  return kop + streng;
}

}  // namespace Inspectie
