#include "core/bestand_lezen.h"
#include "core/rapportuitvoer.h"

#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/herstel.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace Module1 {

Uitvoer& uitvoer() {
  static Uitvoer u;
  static const bool herstel = platform::herstel_aanmelden([] { u = Uitvoer{}; });
  (void)herstel;
  return u;
}

std::string rapportmap() {
  std::string map;
  tijdelijke_map_bepalen(map);
  if (!state().gebruikersbestanden.empty()) return map;
  // The temporary folder is shared by every user of the machine: a fixed name there could be
  // planted or read by another, so the files go into a folder of this user alone.
  map += "Kavorint_rapport_" + std::to_string(::getuid());
  std::string fout;
  if (!platform::eigen_map(map, fout)) throw std::runtime_error(fout);
  return map + "/";
}

std::string rapportbestand(const std::string& naam) { return rapportmap() + naam; }

std::string inhoudsregel(const std::string& tekst, int paginanummer) {
  if (paginanummer == 0) return tekst;
  std::string r = tekst;
  r.append(14 - r.size() % 14, ' ');
  return r + " " + std::to_string(paginanummer);
}

namespace {
bool schrijven(const std::string& inhoud) {
  try {
    return bestand_aanmaken_of_vervangen(rapportbestand("inhoud.tmp"), inhoud).status == SchrijfStatus::geschreven;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool inhoudspagina_start(const std::string& lettergrootte, const std::string& formkop, const std::string& titel) {
  std::string s = "layout\r\n1,8," + lettergrootte + ",139\r\n";
  if (!formkop.empty()) s += "formkop\r\n" + formkop + "\r\n";
  s += "hoofd\r\n" + titel + "\r\n\r\nkolommen\r\n5,5,50,50\r\n";
  return schrijven(s);
}

bool inhoudspagina(const std::string& tekst, int paginanummer) {
  std::string bestaand;
  try {
    if (auto gelezen = bestand_lezen(rapportbestand("inhoud.tmp"), platform::Leessoort::lijst)) bestaand = std::move(gelezen->inhoud);
  } catch (const std::exception&) {
    return false;
  }
  return schrijven(bestaand + inhoudsregel(tekst, paginanummer) + "\r\n");
}

void pagina_afsluiten(double marge, const std::string& inhoud, std::optional<double> kader_boven) {
  auto& u = uitvoer();
  haken().paginanummer(marge, kader_boven);
  // A contents file that cannot be written loses its entry, not the page.
  if (!inhoud.empty() && haken().inhoudsopgave()) (void)inhoudspagina(inhoud, u.pagina_teller);
  if (u.pagina_teller != 0) ++u.pagina_teller;
}

}  // namespace Module1
