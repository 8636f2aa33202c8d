/*
 * Keeps a table of keys with their codes in memory and carries it to and from a text file. A read
 * compares the file's path and stamp with those of the last read and parses the text into the
 * table only when they differ. Assigning and clearing touch memory alone, so a change reaches the
 * disk only through a save, which writes every row.
 */
#include "core/sneltoetsen.h"

#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/deur.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

namespace Module1 {

Sneltoetsentabel& sneltoetsen() {
  static Sneltoetsentabel tabel;
  // The static initialiser registers the callback once, on first use. It assigns into the same
  // array, so references handed out before stay valid.
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Sneltoetsentabel{}; });
  (void)herstel;
  return tabel;
}

std::vector<std::string> sneltoetsen_lezen(const std::string& inhoud) {
  auto& tabel = sneltoetsen();
  // the lines of the file; the last one may lack its line end
  const std::vector<std::string> regels = regels_splitsen(inhoud);

  int gelezen = 0;
  for (const auto& regel : regels) {
    if (gelezen >= static_cast<int>(tabel.size())) break;
    const size_t b = regel.find_first_not_of(' ');
    const size_t e = regel.find_last_not_of(' ');
    // Only a lone TAB, with or without spaces around it, ends the list; a code followed by a TAB
    // does not. Rows from there on keep what they held.
    if (b != std::string::npos && regel.substr(b, e - b + 1) == "\t") break;  // end of the list
    if (const size_t tab = regel.find('\t'); tab != std::string::npos) {
      const size_t tweede = regel.find('\t', tab + 1);
      tabel[gelezen].code = regel.substr(0, tab);
      // The key ends at a second TAB: "ABC", TAB, "F", TAB, "x" gives code "ABC" and key "F".
      tabel[gelezen].toets = regel.substr(tab + 1, tweede == std::string::npos ? std::string::npos : tweede - tab - 1);
    }
    // A line without a TAB counts too, which keeps line and row numbers in step.
    ++gelezen;
  }

  std::vector<std::string> items;
  for (int i = 0; i < gelezen; ++i) items.push_back(tabel[i].toets + ": " + tabel[i].code);
  return items;
}

std::string sneltoetsenbestand() {
  const std::string& eigen = Module1::state().gebruikersbestanden;
  if (!eigen.empty()) return platform::pad_samenvoegen(eigen, "sneltoetsen.txt");
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return platform::pad_samenvoegen(map, "sneltoetsen.txt");
}

Sneltoetsbestand sneltoetsenbestand_lezen() {
  struct Vorige {
    std::string pad;
    std::optional<platform::Stempel> stempel;
    Sneltoetsbestand uitkomst;
  };
  static Vorige vorige;
  static const bool herstel = platform::herstel_aanmelden([] { vorige = Vorige{}; });
  (void)herstel;
  const std::string pad = sneltoetsenbestand();
  const auto stempel = platform::stempel_van_pad(pad);
  if (!stempel) return {};
  // The table is not parsed again here, so assignments made since that read survive.
  if (vorige.stempel && vorige.pad == pad && *vorige.stempel == *stempel) {
    Sneltoetsbestand u = vorige.uitkomst;
    u.melding.clear();
    return u;
  }
  Sneltoetsbestand u;
  platform::Weigering w = platform::Weigering::geen;
  const auto gelezen = platform::bytes_lezen(pad, platform::Leessoort::sneltoetsen, &w);
  if (gelezen) {
    u.leeg = gelezen->inhoud.empty();
    if (!u.leeg) u.items = sneltoetsen_lezen(gelezen->inhoud);
  } else if (w != platform::Weigering::niet_te_openen) {
    u.melding = schermmelding(565) + platform::weigering_melding(pad, w);
  }
  // A successful read supplies its own stamp, since the file may have changed after the first one
  // was taken. A refusal is kept under that first stamp, which silences it until the file changes.
  vorige = {pad, gelezen ? std::optional(gelezen->stempel) : stempel, u};
  return u;
}

bool sneltoets_toewijzen(const std::string& code, const std::string& toets) {
  for (auto& slot : sneltoetsen()) {
    // A row with a code but no key counts as free, and its code is overwritten.
    if (!slot.toets.empty() && slot.toets != toets) continue;
    slot.code = code;
    slot.toets = toets;
    return true;
  }
  return false;
}

void sneltoetsen_wissen() { sneltoetsen() = Sneltoetsentabel{}; }

std::string sneltoetsen_inhoud() {
  std::string inhoud;
  for (const auto& slot : sneltoetsen()) inhoud += slot.code + "\t" + slot.toets + "\r\n";
  return inhoud;
}

std::vector<Sneltoets> sneltoetsen_in_gebruik() {
  std::vector<Sneltoets> lijst;
  for (const auto& slot : sneltoetsen())
    if (!bijsnijden(slot.toets).empty()) lijst.push_back(slot);
  return lijst;
}

Sneltoetsopslag sneltoetsen_opslaan(std::string& melding) {
  melding.clear();
  if (state().schijftype_bestand == 5) return Sneltoetsopslag::alleen_geheugen;
  // The writer stays silent because the message is put together below.
  Schrijfmeldingen_stil stil;
  const std::string pad = sneltoetsenbestand();
  const auto u = bestand_aanmaken_of_vervangen(pad, sneltoetsen_inhoud());
  if (u.gelukt()) return Sneltoetsopslag::geschreven;
  // The writer names the file before its reason, except for a refused drive.
  const std::string reden = u.melding.rfind(pad + ": ", 0) == 0 ? u.melding.substr(pad.size() + 2) : u.melding;
  melding = schermmelding(895) + platform::pad_als_tekst(pad) + ": " + reden;
  return Sneltoetsopslag::fout;
}

}  // namespace Module1
