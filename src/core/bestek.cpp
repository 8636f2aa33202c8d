/*
 * Turns contract records into fixed-width comma-separated lines of bestek.cfg and back, and finds
 * or replaces one line in that text. Reading goes from the file's text through bestekrecord_zoeken
 * to record_uit. Saving reads the text anew, picks the line to replace by position or key, changes
 * it in memory and hands the whole text to bestand_aanmaken_of_vervangen. Keys are compared in
 * their stored form, so a lookup and a save meet the same record.
 */
#include "core/bestek.h"

#include <cmath>
#include <cstdlib>

#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Module1 {
namespace {

std::string rechts(std::string tekst, size_t breedte) {
  if (tekst.size() > breedte) return tekst.substr(tekst.size() - breedte);
  return std::string(breedte - tekst.size(), ' ') + tekst;
}

// The key as a record stores it, for comparing.
std::string opgeslagen_sleutel(std::string_view sleutel) { return bijsnijden(bestekveld(sleutel)); }

// Letter case does not count. The stored form holds at most 30 characters, so two longer names
// with the same last 30 share one record.
bool houdt_sleutel(std::string_view regel, std::string_view opgeslagen) {
  return platform::gelijk_zonder_hoofdletters(bijsnijden(splitsen_views(regel, ',')[0]), opgeslagen);
}

// A line with too few fields is accepted: its missing texts stay empty and its missing options 0.
Bestekrecord record_uit(std::string_view regel) {
  const auto velden = splitsen_views(regel, ',');
  const auto veld = [&](size_t i) { return i < velden.size() ? bijsnijden(velden[i]) : std::string(); };
  Bestekrecord r;
  r.sleutel = veld(0);
  for (size_t k = 0; k < kBestekRegels; ++k) r.regels[k] = veld(k + 1);
  r.model = veld(18);
  if (velden.size() > 19) {
    // Every item before the last bar: its number, to the nearest whole one.
    const auto stukken = splitsen(velden[19], '|');
    // The piece after the last bar is no option, so "0| 1| 0|" splits in four and gives 0, 1, 0.
    for (size_t j = 0; j + 1 < stukken.size() && j < kBestekOptieAantal; ++j)
      r.opties[j] = static_cast<int>(std::lround(std::strtod(stukken[j].c_str(), nullptr)));
  }
  return r;
}

}  // namespace

// The last four characters go whatever they are: "map/abc.rib" gives "abc", "a.html" gives "a.",
// and a name of four or fewer gives an empty key.
std::string bestek_sleutel(const std::string& pad) {
  const size_t p = pad.find_last_of("/\\");
  const std::string naam = p == std::string::npos ? pad : pad.substr(p + 1);
  return naam.size() < 4 ? std::string() : naam.substr(0, naam.size() - 4);
}

std::string bestekveld(std::string_view tekst) {
  std::string s(tekst);
  // Done before the trim, so a comma at either end goes with the outer blanks: "a,b," is stored as
  // "a b".
  for (char& c : s)
    if (c == ',') c = ' ';
  return rechts(bijsnijden(s), kBestekVeld);
}

// Any value but 0 is written as 1. Twelve options take 36 characters, 35 after the trim, with 65
// blanks before them.
std::string bestekopties(const std::array<int, kBestekOptieAantal>& opties) {
  std::string s;
  for (int o : opties) s += std::string(" ") + (o ? '1' : '0') + "|";
  return rechts(bijsnijden(s), kBestekOpties);
}

std::string bestekrecord_bouwen(const Bestekrecord& record) {
  std::string s = bestekveld(record.sleutel) + ",";
  for (const auto& regel : record.regels) s += bestekveld(regel) + ",";
  s += bestekveld(record.model) + ",";
  s += bestekopties(record.opties);
  return s;
}

std::optional<Bestekvondst> bestekrecord_zoeken(std::string_view inhoud, std::string_view sleutel) {
  if (static_cast<int64_t>(inhoud.size()) < kBestekMinimum) return std::nullopt;
  const std::string opgeslagen = opgeslagen_sleutel(sleutel);
  for (auto& r : regels_met_posities(inhoud)) {
    if (!houdt_sleutel(r.tekst, opgeslagen)) continue;
    Bestekvondst v;
    v.positie = r.positie;
    // The fields are read before the line is moved into v.regel, as record_uit works on views of
    // that text.
    v.record = record_uit(r.tekst);
    v.regel = std::move(r.tekst);
    return v;
  }
  return std::nullopt;
}

std::string bestek_pad() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return platform::pad_samenvoegen(map, "bestek.cfg");
}

std::optional<Bestekvondst> bestekrecord_lezen(std::string_view sleutel) {
  std::string inhoud;
  if (!platform::bestand_bestaat(bestek_pad()) || !bestand_lezen(bestek_pad(), inhoud, platform::Leessoort::lijst)) return std::nullopt;
  return bestekrecord_zoeken(inhoud, sleutel);
}

SchrijfUitkomst bestekrecord_opslaan(const Bestekrecord& record, int64_t& positie) {
  const std::string pad = bestek_pad();
  std::string inhoud;
  // A missing file is no failure: the text stays empty and the record becomes its first line.
  if (platform::bestand_bestaat(pad) && !bestand_lezen(pad, inhoud, platform::Leessoort::lijst)) {
    // The records of the other files are not written away with it.
    SchrijfUitkomst u;
    u.melding = platform::pad_als_tekst(pad) + schermmelding(890) + schermmelding(578);  // "; er is niets geschreven"
    platform::MsgBox(u.melding, platform::vbOKOnly | platform::vbExclamation);
    return u;
  }
  const std::string nieuw = bestekrecord_bouwen(record);
  const std::string opgeslagen = opgeslagen_sleutel(record.sleutel);
  std::optional<Bestandsregel> doel;
  // The position may be out of date, so it counts only when a line starts there and still holds
  // the key; 0 skips this test.
  if (positie > 0)
    for (auto& r : regels_met_posities(inhoud))
      if (r.positie == positie && houdt_sleutel(r.tekst, opgeslagen)) doel = std::move(r);
  if (!doel)
    if (auto v = bestekrecord_zoeken(inhoud, record.sleutel)) doel = Bestandsregel{v->positie, std::move(v->regel)};

  int64_t nieuwe_positie = 0;
  if (doel) {
    nieuwe_positie = doel->positie;
    // The old line's own length is replaced, so a line that is not 689 characters long is brought
    // to that width and the lines after it move.
    inhoud.replace(static_cast<size_t>(doel->positie - 1), doel->tekst.size(), nieuw);
  } else {
    // The last line is closed first, or the new record would run on in it. After 689 characters
    // without a line end, two are added and the record starts at position 692.
    if (!inhoud.empty() && inhoud.back() != '\n') inhoud += inhoud.back() == '\r' ? "\n" : "\r\n";
    nieuwe_positie = static_cast<int64_t>(inhoud.size()) + 1;
    inhoud += nieuw + "\r\n";
  }
  SchrijfUitkomst u = bestand_aanmaken_of_vervangen(pad, inhoud);
  if (u.gelukt()) {
    // The caller's position changes only after a successful write, so a failed save leaves it as
    // it was.
    positie = nieuwe_positie;
    u.positie = nieuwe_positie;
  }
  return u;
}

}  // namespace Module1
