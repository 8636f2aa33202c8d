#include "core/opstart.h"

#include "platform/locale.h"
#include "platform/schermtekst.h"

#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QSysInfo>

#include <cmath>
#include <sstream>

namespace Module1 {
namespace {

// "New: " and the per-user folder the start created.
constexpr int kMeldingNieuweMap = 458;
constexpr int kGebruikersmapMislukt = 879;  // "gebruikersmap: ", the folder follows

std::string eerste_woord(const std::string& regel) {
  std::istringstream in(regel);
  std::string w;
  in >> w;
  return w;
}


bool is_getal(const std::string& s) {
  const std::string t = bijsnijden(s);
  if (t.empty()) return false;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool cijfer = false;
  bool punt = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) cijfer = true;
    else if ((t[i] == '.' || t[i] == ',') && !punt) punt = true;
    else return false;
  }
  return cijfer;
}

}  // namespace

Geometrie geometrie_begrenzen(Geometrie g, double sw, double sh) {
  if (g.links > sw - 1000) g.links = 0;
  if (g.links + g.wijdte < 1000) g.links = 0;
  if (g.boven > sh - 1000) g.boven = 0;
  if (g.boven + g.hoogte < 1000) g.boven = 0;
  if (g.wijdte < 1000) g.wijdte = sw;
  if (g.hoogte < 1000) g.hoogte = sh;
  return g;
}

Geometrie geometrie_lezen(double sw, double sh) {
  auto lees = [](const char* sleutel, double standaard) {
    const std::string t = platform::GetSetting(kApp, "frm_inspectie", sleutel);
    return t.empty() ? standaard : locale_tekst_naar_getal(t);
  };
  Geometrie g;
  g.links = lees("Opstart_links", 0);
  g.boven = lees("Opstart_boven", 0);
  g.wijdte = lees("Opstart_wijdte", sw);
  g.hoogte = lees("Opstart_hoogte", sh);
  return g;
}

void geometrie_opslaan(const Geometrie& g) {
  platform::SaveSetting(kApp, "frm_inspectie", "Opstart_links", getal_naar_locale_tekst(g.links));
  platform::SaveSetting(kApp, "frm_inspectie", "Opstart_boven", getal_naar_locale_tekst(g.boven));
  platform::SaveSetting(kApp, "frm_inspectie", "Opstart_wijdte", getal_naar_locale_tekst(g.wijdte));
  platform::SaveSetting(kApp, "frm_inspectie", "Opstart_hoogte", getal_naar_locale_tekst(g.hoogte));
}

bool is_examenoptie(const std::string& opdrachtregel) {
  return platform::cp1252_hoofdletters(eerste_woord(opdrachtregel)) == kExamenOptie;
}

bool is_ribxoptie(const std::string& opdrachtregel) {
  return platform::cp1252_hoofdletters(eerste_woord(opdrachtregel)) == kRibxOptie;
}

std::string startmap_uit_opdrachtregel(const std::string& opdrachtregel) {
  if (is_examenoptie(opdrachtregel) || is_ribxoptie(opdrachtregel)) return {};
  std::string t = bijsnijden(opdrachtregel);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

int taalkolom(const std::string& instelling, bool& fout) {
  fout = false;
  if (!is_getal(instelling)) {
    fout = true;
    return 1;
  }
  std::string t = bijsnijden(instelling);
  for (char& c : t)
    if (c == ',') c = '.';
  const double kolom = std::nearbyint(getal_lezen(t) + 1);  // the default rounding: halves to even
  if (kolom < 1 || kolom > 5) {
    fout = true;
    return 1;
  }
  return static_cast<int>(kolom);
}

std::vector<std::string> talen_lezen() {
  auto& s = state();
  std::vector<std::string> fouten;
  for (auto [sleutel, doel] : {std::pair{"Taal", &s.taal}, std::pair{"Taal_inspectie", &s.taal_inspectie}}) {
    bool fout = false;
    const std::string waarde = platform::GetSetting(kApp, "frm_inspectie", sleutel, "0");
    *doel = taalkolom(waarde, fout);
    if (fout) {
      fouten.push_back(std::string(sleutel) + ": " + waarde);
      platform::MsgBox(std::string(sleutel) + ": " + waarde);
    }
  }
  return fouten;
}

void talen_laden() {
  talen_lezen();
  meldingen_laden();
  platform::qt_vertalingen_laden(state().taal_inspectie);
}

std::string GetWindowsVersion() { return QSysInfo::kernelType().toStdString(); }

SysteemOordeel besturingssysteem_beoordelen(const std::string& versie, std::string& melding) {
  melding.clear();
  if (versie == "Windows 95") {
    melding = "Windows 95 niet ge\xEFmplementeerd";
    return SysteemOordeel::stoppen;
  }
  if (versie == "Unable to identify your version of Windows.") {
    melding = "Unable to identify your version of Windows";
    return SysteemOordeel::stoppen;
  }
  // The platforms this build runs on need no control registration.
  if (versie == "linux" || versie == "freebsd" || versie == "darwin" || versie.rfind("Windows", 0) == 0)
    return SysteemOordeel::doorgaan;
  melding = "Uw besturingssysteem kan niet bepaald worden. Neem contact op met Varel 0800-0224";
  return SysteemOordeel::waarschuwen;
}

OpstartResultaat opstart_voorbereiden(const std::string& opdrachtregel, double sw, double sh) {
  auto& s = state();
  OpstartResultaat r;

  // 1. geometry; read in the locale of the user, as it was written
  scheidingstekens_lezen();
  r.geometrie = geometrie_begrenzen(geometrie_lezen(sw, sh), sw, sh);

  // 2. flag file (its presence alone counts)
  s.dreskampbestand_aanwezig = platform::bestand_bestaat(programmabestand("dreskamp.txt"));

  // 3, 4. platform check; no control registration is needed on this platform
  std::string melding;
  const auto oordeel = besturingssysteem_beoordelen(GetWindowsVersion(), melding);
  if (!melding.empty()) platform::MsgBox(melding);
  if (oordeel == SysteemOordeel::stoppen) {
    r.stoppen = true;
    return r;
  }

  // 5. printer: without one the start-up goes on; printing reports it later. It is taken once
  // the frame shows and the inspection window's start box is answered (opstartprinter_bepalen):
  // the print layer loads its system's libraries on first use, a fifth of the start to the
  // window, which needs no printer.

  // 6. locale
  scheidingstekens_lezen();

  // 7, 8. program drive; a CD-ROM drive selects the viewer function
  const auto schijf = platform::schijf_gegevens(platform::programmamap());
  s.schijfgegevens = std::to_string(schijf.type) + "|" + bijsnijden(schijf.label);
  if (schijf.type == platform::schijf_cdrom) {
    platform::SaveSetting(kApp, "frm_inspectie", "opstartmap_r", schijf.wortel);
    platform::SaveSetting(kApp, "frm_inspectie", "rootfolder_r", schijf.wortel);
    s.programmafunctie = "kavorint";
  }

  // 9. per-user folder; its notice speaks the user's language, so it follows the languages (12)
  std::string nieuwe_map, mislukte_map;
  const std::string map = gebruikersmap_onder(gebruikersmap_basis());
  if (!platform::map_bestaat(map)) {
    if (platform::map_maken(map)) {
      nieuwe_map = map;
    } else {
      r.fouten.push_back("gebruikersmap: " + platform::pad_als_tekst(map));
      mislukte_map = map;
    }
  }
  platform::SaveSetting(kApp, "MDIform", "Opslaan", map);

  // 10. until the tables are loaded the layout does nothing
  s.opgestart = false;

  // 11. exam mode and the start folder
  s.examenmodus = is_examenoptie(opdrachtregel);
  s.startmap = startmap_uit_opdrachtregel(opdrachtregel);
  // every key of the open file holds its full path, so a relative start folder is made absolute
  if (!s.startmap.empty()) s.startmap = platform::absoluut_pad(s.startmap);

  // 12. languages
  for (std::string& fout : talen_lezen()) r.fouten.push_back(std::move(fout));
  if (!nieuwe_map.empty() || !mislukte_map.empty()) meldingen_laden();
  if (!nieuwe_map.empty()) platform::MsgBox(Module1::schermmelding(kMeldingNieuweMap) + platform::pad_als_tekst(nieuwe_map));
  if (!mislukte_map.empty()) platform::MsgBox(Module1::schermmelding(kGebruikersmapMislukt) + platform::pad_als_tekst(mislukte_map));
  return r;
}

void opstartprinter_bepalen() { state().printer_aanwezig = !standaard_printer_bepalen().empty(); }

}  // namespace Module1
