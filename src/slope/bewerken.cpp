// The office's corrections to the slope data: a block's header line rewritten, a measurement it
// knows to be wrong flattened to the straight line between the inverts, and a measurement put back
// from the reference copy "_org.hel". Each writes the whole file anew beside it and renames it over
// the old one, after the old content is kept under a backup name that no earlier backup has.
#include <QTime>

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

constexpr int kGeenKopregel = 444, kGeenOrigineel = 445, kLengteNul = 446, kKopNietGevonden = 447;

// A line of the file and the line end it had (none for a last line without one).
struct Regel {
  std::string_view tekst, einde;
};

std::vector<Regel> regels_van(std::string_view inhoud) {
  std::vector<Regel> uit;
  std::size_t b = 0;
  while (b < inhoud.size()) {
    std::size_t e = b;
    while (e < inhoud.size() && inhoud[e] != '\r' && inhoud[e] != '\n') ++e;
    std::size_t z = e;
    if (z < inhoud.size() && inhoud[z] == '\r') ++z;
    if (z < inhoud.size() && inhoud[z] == '\n' && (z == e || inhoud[z - 1] == '\r')) ++z;
    if (z == e && z < inhoud.size()) ++z;  // a lone LF
    uit.push_back({inhoud.substr(b, e - b), inhoud.substr(e, z - e)});
    b = z;
  }
  return uit;
}

// The lines joined again; a line taken from elsewhere that had no line end gets one when more follow.
std::string samenvoegen(const std::vector<Regel>& regels) {
  std::string uit;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    uit += regels[i].tekst;
    uit += regels[i].einde.empty() && i + 1 < regels.size() ? std::string_view("\r\n") : regels[i].einde;
  }
  return uit;
}

std::string bijgesneden(std::string_view t) { return std::string(Module1::bijsnijden_view(t)); }

// The header of a pipe's block, as these corrections find it: the whole trimmed line.
bool is_blokkop(std::string_view regel, const std::string& id) { return bijgesneden(regel) == "*HELL," + id; }

bool begint_met(std::string_view t, std::string_view b) { return t.substr(0, b.size()) == b; }

// Where a block ends: at a line that names "*HEL" anywhere, or at a deleted block, whose samples
// are no part of the block before it (the reader ends a block there too).
bool blokeinde(std::string_view regel) { return regel.find("*HEL") != std::string_view::npos || begint_met(regel, "$HELL"); }

enum class Soort { hel, bytes, rmb };

Soort soort_van(const Helling& h) {
  const std::string& pad = Module1::state().hellingbestand;
  const auto p = pad.find_last_of("\\/");
  const std::string_view naam = std::string_view(pad).substr(p == std::string::npos ? 0 : p + 1);
  if (naam.find("_ALG") != std::string_view::npos || naam.find("_VLG") != std::string_view::npos) return Soort::bytes;
  return h.rmb_bron ? Soort::rmb : Soort::hel;
}

// Whether `tekst` can stand as a block header in a file of this kind: the listers' own test, and
// nothing that would split the line or a record field.
bool geldige_kop(std::string_view tekst, Soort soort) {
  if (tekst.find_first_of("\r\n|") != std::string_view::npos) return false;
  switch (soort) {
    case Soort::hel: return begint_met(tekst, "*HELL,");
    case Soort::bytes: return begint_met(tekst, "*ALGE,") || begint_met(tekst, "*ALGB,");
    case Soort::rmb: return false;
  }
  return false;
}

bool op_cd() {
  if (Module1::state().schijftype_bestand != platform::schijf_cdrom) return false;
  platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
  return true;
}

// `stam` + `staart`, or with "_2", "_3", ... before the staart: the first name no file in the
// folder has, in any letter case.
std::string vrije_naam(const std::string& stam, const std::string& staart) {
  for (int k = 1;; ++k) {
    const std::string naam = stam + (k == 1 ? std::string{} : "_" + std::to_string(k)) + staart;
    const auto p = naam.find_last_of('/');
    if (!platform::zoek_zonder_hoofdletters(p == std::string::npos ? "." : naam.substr(0, p), naam.substr(p + 1)))
      return naam;
  }
}

// X.HEL gives X.bak (then X_2.bak, ...).
std::string bak_naam(const std::string& pad) {
  if (pad.size() < 4) return vrije_naam(pad, ".bak");
  return vrije_naam(pad.substr(0, pad.size() - 4), pad.substr(pad.size() - 4, 1) + "bak");
}

// The seconds since midnight as the clock gives them in single precision, without a blank.
std::string seconden_tekst() {
  const float t = static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(t));
  return buf;
}

std::string veld_van(const std::string& ingang, std::size_t i) {
  const auto v = velden(ingang, ',');
  return i < v.size() ? std::string(v[i]) : std::string{};
}

}  // namespace

std::optional<std::string> Helling::kopregel() const {
  if (List1.huidig < 0 || List1.huidig >= static_cast<int>(List1.items.size())) return std::nullopt;
  const auto gelezen = Module1::bestand_lezen(Module1::state().hellingbestand, platform::Leessoort::lijst);
  if (!gelezen) return std::nullopt;
  const std::string_view inhoud = gelezen->inhoud;
  // The entry's position is the first byte after its header line and that line's end.
  const long long positie = List1.items[static_cast<std::size_t>(List1.huidig)].positie;
  if (positie < 2 || static_cast<std::size_t>(positie - 1) > inhoud.size()) return std::nullopt;
  std::size_t e = static_cast<std::size_t>(positie - 1);
  if (e > 0 && inhoud[e - 1] == '\n') --e;
  if (e > 0 && inhoud[e - 1] == '\r') --e;
  const auto b = inhoud.find_last_of("\r\n", e == 0 ? std::string_view::npos : e - 1);
  const std::size_t begin = b == std::string_view::npos || e == 0 ? 0 : b + 1;
  const std::string regel(inhoud.substr(begin, e - begin));
  if (!geldige_kop(regel, soort_van(*this))) return std::nullopt;
  return regel;
}

bool Helling::kopregel_opslaan(const std::string& tekst) {
  if (op_cd() || Module1::kijkfunctie()) return false;
  const Soort soort = soort_van(*this);
  if (!geldige_kop(tekst, soort)) {
    platform::MsgBox(Module1::schermmelding(kGeenKopregel), platform::vbOKOnly);
    return false;
  }
  const auto oud = kopregel();
  const auto gelezen = Module1::bestand_lezen(Module1::state().hellingbestand, platform::Leessoort::lijst);
  if (!oud || !gelezen || gelezen->inhoud.empty()) {
    platform::MsgBox(Module1::schermmelding(kKopNietGevonden), platform::vbOKOnly);
    return false;
  }
  const std::string& pad = Module1::state().hellingbestand;
  const std::string& inhoud = gelezen->inhoud;
  std::size_t e = static_cast<std::size_t>(List1.items[static_cast<std::size_t>(List1.huidig)].positie - 1);
  if (e > 0 && inhoud[e - 1] == '\n') --e;
  if (e > 0 && inhoud[e - 1] == '\r') --e;
  const std::string nieuw = inhoud.substr(0, e - oud->size()) + tekst + inhoud.substr(e);
  if (!Module1::bestand_vervangen(pad, nieuw, gelezen->stempel, vrije_naam(pad + seconden_tekst(), "")).gelukt()) return false;
  Command8_Click_HEL();
  return true;
}

bool Helling::vlak_trekken() {
  if (op_cd()) return false;
  if (platform::MsgBox(Module1::schermmelding(649), platform::vbYesNo) != platform::vbYes) return false;
  const std::string ingang = List1.huidige_tekst();
  const double L = helling_getal(veld_van(ingang, 3));
  if (L == 0) {
    platform::MsgBox(Module1::schermmelding(kLengteNul), platform::vbOKOnly);
    return false;
  }
  const std::string pad = Module1::state().hellingbestand;
  const auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!gelezen) {
    platform::MsgBox(Module1::schermmelding(kKopNietGevonden), platform::vbOKOnly);
    return false;
  }
  const double s = (Module1::locale_tekst_naar_getal(Text9[1]) - Module1::locale_tekst_naar_getal(Text9[0])) / L;
  const std::string id = bijgesneden(veld_van(ingang, 4));
  const std::string waarde = platform::blanco_teken(s);
  // The new sample lines live here (a deque keeps them in place); the lines point into it and into
  // the file as read.
  std::deque<std::string> nieuw;
  auto regels = regels_van(gelezen->inhoud);
  bool in_blok = false;
  for (auto& r : regels) {
    if (!in_blok) {
      in_blok = is_blokkop(r.tekst, id);
      continue;
    }
    if (blokeinde(r.tekst)) {
      in_blok = is_blokkop(r.tekst, id);
      continue;
    }
    const auto komma = r.tekst.find(',');
    // A line without a comma repeats the sample before it for the reader: it stays as it is.
    if (komma == std::string_view::npos) continue;
    nieuw.push_back(std::string(r.tekst.substr(0, komma)) + "," + waarde);
    r.tekst = nieuw.back();
  }
  if (!Module1::bestand_vervangen(pad, samenvoegen(regels), gelezen->stempel, bak_naam(pad)).gelukt()) return false;
  Command8_Click_HEL();
  for (std::size_t i = 0; i < List1.items.size(); ++i)
    if (bijgesneden(veld_van(List1.items[i].tekst, 4)) == id) {
      List1.items[i].gekozen = true;
      List1.huidig = static_cast<int>(i);
      break;
    }
  return true;
}

bool Helling::origineel_terugzetten() {
  if (op_cd()) return false;
  if (platform::MsgBox(Module1::schermmelding(650), platform::vbYesNo) != platform::vbYes) return false;
  const std::string pad = Module1::state().hellingbestand;
  const auto p = pad.find_last_of('/');
  const std::string map = p == std::string::npos ? "." : pad.substr(0, p);
  const std::string basis = pad.substr(p == std::string::npos ? 0 : p + 1);
  const auto origineel = basis.size() >= 4 ? platform::zoek_zonder_hoofdletters(map, basis.substr(0, basis.size() - 4) + "_org.hel")
                                           : std::nullopt;
  const auto referentie = origineel ? Module1::bestand_lezen(*origineel, platform::Leessoort::lijst) : std::nullopt;
  if (!referentie) {
    platform::MsgBox(Module1::schermmelding(kGeenOrigineel) + "\r\n" + platform::pad_als_tekst((basis.size() >= 4 ? pad.substr(0, pad.size() - 4) : pad) + "_org.hel"),
                     platform::vbOKOnly);
    return false;
  }
  const auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!gelezen) {
    platform::MsgBox(Module1::schermmelding(kKopNietGevonden), platform::vbOKOnly);
    return false;
  }
  const std::string id = bijgesneden(veld_van(List1.huidige_tekst(), 4));
  const auto regels = regels_van(gelezen->inhoud);
  const auto ref = regels_van(referentie->inhoud);
  std::vector<Regel> uit;
  uit.reserve(regels.size() + ref.size());
  std::size_t i = 0;
  while (i < regels.size() && !is_blokkop(regels[i].tekst, id)) uit.push_back(regels[i++]);
  if (i < regels.size()) {
    uit.push_back(regels[i++]);
    std::size_t k = 0;
    while (k < ref.size() && !is_blokkop(ref[k].tekst, id)) ++k;
    if (k < ref.size()) {
      for (++k; k < ref.size() && !blokeinde(ref[k].tekst); ++k) uit.push_back(ref[k]);
      while (i < regels.size() && !blokeinde(regels[i].tekst)) ++i;
    }
  }
  while (i < regels.size()) uit.push_back(regels[i++]);
  if (!Module1::bestand_vervangen(pad, samenvoegen(uit), gelezen->stempel, bak_naam(pad)).gelukt()) return false;
  Command8_Click_HEL();
  return true;
}

}  // namespace slope
