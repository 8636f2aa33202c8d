/*
 * Turns stored settings and the lines of a settings set into checked values, and moves sets
 * between text and disk. Numbers from both sources go through the same range check, which gives
 * nothing rather than a corrected value; the caller then takes a default or leaves the field
 * empty. Writing and parsing a set agree by line position alone, so a change to one needs the same
 * change in the other. Saving and opening handle the set as plain text and leave the parsing to
 * the caller.
 */
#include "drivers/capture/FennoluxVideo/instellingen.h"


#include <cctype>
#include <cmath>
#include <vector>

#include "drivers/capture/FennoluxVideo/clsFennoluxVideo.h"
#include "platform/deur.h"
#include "platform/meldingen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "platform/waarde.h"

namespace fennolux {
namespace {

std::optional<long> geheel(const std::string& t) {
  const auto d = platform::punt_of_komma_getal(t);
  // The bound keeps the later conversion to int in range, as 2e9 lies below 2147483647.
  if (!d || !std::isfinite(*d) || std::fabs(*d) > 2e9) return std::nullopt;
  return long(platform::afronden_even(*d));
}
std::optional<int> binnen(const std::string& t, long laag, long hoog) {
  const auto g = geheel(t);
  // The range is tested after rounding: with 0 to 127, the text 127.4 counts as 127 and passes,
  // while 127.6 becomes 128 and gives nothing.
  if (!g || *g < laag || *g > hoog) return std::nullopt;
  return int(*g);
}
bool in_lijst(const std::string& t, const std::vector<std::string>& lijst) {
  // Empty text means no choice and passes; other text must equal an entry exactly, capitals
  // included.
  if (t.empty()) return true;
  for (const auto& e : lijst)
    if (e == t) return true;
  return false;
}
std::string opgeslagen(const char* sleutel) { return platform::GetSetting(kApp, kSectie, sleutel); }

}  // namespace

int schuif_opgeslagen(int n) {
  // An n outside 0 to 5 throws here; a negative one becomes a huge index and throws too.
  const int max = kSchuifMaximum.at(std::size_t(n));
  // For a maximum of 127 the default is 63.5 rounded to 64, for 3 it is 1.5 rounded to 2.
  return binnen(opgeslagen(("HScroll1_" + std::to_string(n)).c_str()), 0, max)
      .value_or(int(platform::afronden_even(max / 2.0)));
}
int ingang_opgeslagen() { return binnen(opgeslagen("Option1"), 0, 1).value_or(0); }
int bovenop_opgeslagen() { return binnen(opgeslagen("VideoOnTop"), 0, 1).value_or(1); }

std::string set_tekst(const Instellingset& s) {
  std::string t;
  auto regel = [&](const std::string& r) { t += r + "\r\n"; };
  for (const auto& w : s.schuif) regel(std::to_string(w.value_or(0)));
  regel(std::to_string(s.ingang.value_or(0)));
  regel(std::to_string(s.bovenop.value_or(0)));
  regel(platform::blanco_teken(s.voorinstelling.value_or(-1)) + " ");
  regel(s.formaat.value_or(""));
  regel(s.niveau.value_or(""));
  regel(s.bitrate.value_or(""));
  return t;
}

Instellingset set_lezen(const std::string& inhoud) {
  std::vector<std::string> regels;
  std::size_t begin = 0;
  // An empty line still takes its place, so the fields after it keep their positions. Text after
  // the twelfth line is not read.
  while (begin < inhoud.size() && regels.size() < 12) {
    std::size_t eind = inhoud.find('\n', begin);
    // A last line without a line feed runs to the end of the text; begin then passes the size and
    // the loop ends.
    if (eind == std::string::npos) eind = inhoud.size();
    std::string r = inhoud.substr(begin, eind - begin);
    if (!r.empty() && r.back() == '\r') r.pop_back();
    regels.push_back(r);
    begin = eind + 1;
  }
  Instellingset s;
  auto regel = [&](std::size_t i) -> const std::string* { return i < regels.size() ? &regels[i] : nullptr; };
  for (std::size_t n = 0; n < 6; ++n)
    if (auto* r = regel(n)) s.schuif[n] = binnen(*r, 0, kSchuifMaximum[n]);
  if (auto* r = regel(6)) s.ingang = binnen(*r, 0, 1);
  if (auto* r = regel(7)) s.bovenop = binnen(*r, 0, 1);
  if (auto* r = regel(8)) s.voorinstelling = binnen(*r, -1, kCustom);
  if (auto* r = regel(9); r && in_lijst(*r, dazzle::kFormaatlijst)) s.formaat = *r;
  if (auto* r = regel(10); r && in_lijst(*r, dazzle::kNiveaulijst)) s.niveau = *r;
  if (auto* r = regel(11)) s.bitrate = *r;
  return s;
}

std::string setmap() { return platform::pad_samenvoegen(platform::settings_map(), kApp); }

void set_opslaan(const std::string& inhoud) {
  std::string naam = platform::InputBox(platform::schermmelding(1017, "Geef de omschrijving van deze instelling-set"), "", "instelling.FNX");
  if (naam.empty()) return;
  if (!platform::veilige_bestandsnaam(naam) || naam.find("..") != std::string::npos) {
    platform::MsgBox(platform::schermmelding(621, "Geen geldige naam: ") + naam);
    return;
  }
  // A name under four characters is taken whole, since size() - 4 would wrap round. Case does not
  // count: "avond.fnx" stays as it is, "avond" becomes "avond.FNX".
  std::string staart = naam.size() >= 4 ? naam.substr(naam.size() - 4) : naam;
  for (auto& c : staart) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (staart != ".FNX") naam += ".FNX";
  const std::string map = setmap();
  platform::map_maken(map);
  const std::string pad = platform::pad_samenvoegen(map, naam);
  // This comes after the extension is added, so the question is about the file that would really
  // be replaced.
  if (platform::bestand_bestaat(pad) &&
      platform::MsgBox(naam + platform::schermmelding(924, " bestaat al. Vervangen?"), platform::vbYesNo) != platform::vbYes)
    return;
  if (platform::klein_bestand_schrijven(pad, inhoud) != 0)
    platform::MsgBox(platform::pad_als_tekst(pad) + platform::schermmelding(616, ": kan niet schrijven"));
}

std::optional<std::string> set_openen(const std::string& naam) {
  const std::string pad = platform::pad_samenvoegen(setmap(), naam);
  // The name is judged before the disk is asked, so a name that is not bare is not looked up.
  if (!platform::veilige_bestandsnaam(naam) || !platform::bestand_bestaat(pad)) {
    platform::MsgBox(platform::schermmelding(1018, "Bestand bestaat niet"));
    return std::nullopt;
  }
  // through the door: a pipe or a device under the name is told, never waited on
  platform::Weigering w = platform::Weigering::geen;
  auto bytes = platform::bytes_lezen(pad, platform::Leessoort::instellingen, &w);
  if (!bytes) {
    platform::MsgBox(platform::weigering_melding(pad, w));
    return std::nullopt;
  }
  // a set holds some hundred bytes: what follows its first 64 KB is no part of it
  if (bytes->inhoud.size() > 64 * 1024) bytes->inhoud.resize(64 * 1024);
  return std::move(bytes->inhoud);
}

}  // namespace fennolux
