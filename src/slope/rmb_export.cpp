// "RMB-bestand": every measurement of the list run again with the export's settings, its pipe
// record and its samples' records gathered, and the measurement file written whole at the end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/bestandsattributen.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/lange_actie.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"
#include "slope/helling.h"
#include "slope/rmb.h"

namespace slope {

namespace {

constexpr int kWeggelaten = 449;      // measurements without records, named
constexpr int kBronIsDoel = 450;      // the .RMB in use would replace itself
constexpr int kAfgebroken = 1063;     // the export stopped after n of m measurements, nothing written
constexpr int kOnleesbaar = 435;      // the inspection file cannot be read

// The first line of the file (up to CR or LF), read as every file is: a regular file only,
// opened without waiting for a pipe's writer, and no more of it than the longest line; the reason,
// after the path, when it cannot be read.
bool eerste_regel(const std::string& pad, std::string& regel, std::string& reden) {
  if (auto r = Module1::eerste_regel_lezen(pad)) {
    regel = std::move(*r);
    return true;
  }
  const int fout = errno;
  std::error_code ec;
  if (platform::geen_gewoon_bestand(pad)) reden = Module1::schermmelding(Module1::kGeenGewoonBestand);
  else if (std::filesystem::is_regular_file(pad, ec) && std::filesystem::file_size(pad, ec) == 0 && !ec) return regel.clear(), true;
  else if (std::filesystem::is_regular_file(pad, ec)) reden = Module1::schermmelding(Module1::kTeLangeRegel);
  else reden = ": " + std::string(std::strerror(fout != 0 ? fout : ENOENT));
  return false;
}

bool zelfde_bestand(const std::string& a, const std::string& b) {
  std::error_code fout;
  return a == b || std::filesystem::equivalent(a, b, fout);
}

}  // namespace

bool Helling::rmb_bestand_maken() {
  const auto& s = Module1::state();
  std::string doel = rmb_bestandsnaam(s.hellingbestand);
  {
    // An existing measurement file in another letter case is the one replaced, not joined by a twin.
    const auto p = doel.find_last_of("\\/");
    const std::string map = p == std::string::npos ? "." : doel.substr(0, p);
    if (auto bestaand = platform::zoek_zonder_hoofdletters(map, p == std::string::npos ? doel : doel.substr(p + 1))) doel = *bestaand;
  }
  // Built from the .RMB itself, the export would replace what it reads (another system's
  // inclinations among it) by levels derived from it.
  if (rmb_bron || zelfde_bestand(doel, s.hellingbestand)) {
    platform::MsgBox(Module1::schermmelding(kBronIsDoel), platform::vbOKOnly | platform::vbExclamation);
    return false;
  }
  std::string kop, reden;
  if (!eerste_regel(s.huidig_inspectiebestand, kop, reden)) {
    platform::MsgBox(Module1::schermmelding(kOnleesbaar) + " " + platform::pad_als_tekst(s.huidig_inspectiebestand) + reden, platform::vbOKOnly | platform::vbExclamation);
    return false;
  }
  std::string inhoud = rmb_kopregel(kop, s.huidig_inspectiebestand) + "\r\n";

  // The export's settings for the runs; the viewer's own come back whatever happens.
  struct Bewaard {
    Helling& h;
    bool check3, check4, check5, check6;
    platform::Tekenvlak* vlak;
    ~Bewaard() {
      h.Check3 = check3;
      h.Check4 = check4;
      h.Check5 = check5;
      h.Check6 = check6;
      h.uitvoer_object = vlak;
      h.uitvoer_doel = "scherm1";
      h.rmb_export = nullptr;
      h.rmb_blok.reset();
    }
  } bewaard{*this, Check3, Check4, Check5, Check6, uitvoer_object};
  Check5 = false;
  Check3 = true;
  Check4 = true;
  Check6 = false;
  rmb_export = [this](const std::string& regel) {
    rmb_blok->regels += regel;
    rmb_blok->regels += "\r\n";
  };

  std::vector<std::string> weggelaten;
  for (std::size_t i = 0; i < List1.items.size(); ++i) {
    List1.huidig = static_cast<int>(i);
    List1.items[i].gekozen = true;
    const auto ingang = velden(List1.items[i].tekst, ',');
    const std::string naam = Module1::bijsnijden(ingang.size() > 4 ? ingang[4] : std::string_view{});
    rmb_blok.emplace();
    gegevens_rioo_zoeken();
    // Without its pipe record a reader would take the records as the previous pipe's.
    bool goed = !rmb_blok->regels.empty();
    if (goed) {
      hellalg();
      if (aantal_waarden > 2 && meetlengte > 0) {
        uitvoer_object = nullptr;
        opschot_bepalen();
        uitvoer_doel.clear();
        tabel();
      }
      goed = !rmb_blok->buiten_bereik;
    }
    if (goed)
      inhoud += rmb_blok->regels;
    else
      weggelaten.push_back(naam);
    if (gebeurtenissen) gebeurtenissen();
    if (stoppen && i + 1 < List1.items.size() && stoppen()) {
      // Cut short: the file stays as it was, and the crew hears how far the export got (unless
      // the program ends: nothing holds the end).
      if (!platform::einde_gevraagd())
        platform::MsgBox(platform::invullen(Module1::schermmelding(kAfgebroken), {std::to_string(i + 1), std::to_string(List1.items.size())}),
                         platform::vbOKOnly | platform::vbExclamation);
      return false;
    }
  }
  if (!Module1::bestand_aanmaken_of_vervangen(doel, inhoud).gelukt()) return false;
  if (!weggelaten.empty()) {
    std::string lijst;
    for (const auto& n : weggelaten) lijst += "\r\n" + n;
    platform::MsgBox(Module1::schermmelding(kWeggelaten) + lijst, platform::vbOKOnly | platform::vbExclamation);
  }
  return true;
}

}  // namespace slope
