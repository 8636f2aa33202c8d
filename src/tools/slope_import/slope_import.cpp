#include "tools/slope_import/slope_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/bestand_schrijven.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/schermtekst.h"
#include "platform/waarde.h"

namespace slope_import {

namespace {

namespace fs = std::filesystem;

// The lines of a text: each ends at CR LF or at a CR alone; the end of the text ends the last.
template <class F>
void regels_van(std::string_view tekst, F&& doe) {
  size_t begin = 0;
  while (begin < tekst.size()) {
    size_t einde = tekst.find('\r', begin);
    if (einde == std::string_view::npos) einde = tekst.size();
    doe(tekst.substr(begin, einde - begin));
    begin = einde + 1;
    if (begin < tekst.size() && tekst[begin] == '\n') ++begin;
  }
}

long long regels_tellen(std::string_view tekst) {
  long long n = 0;
  regels_van(tekst, [&n](std::string_view) { ++n; });
  return n;
}

// "###0.00": two decimals, at least one digit before the point, no grouping; a value that rounds
// to zero has no sign.
std::string twee_decimalen(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", d);
  std::string s = buf;
  if (s == "-0.00") s = "0.00";
  return s;
}

// A key holding a line break or another control byte would start lines of its own in the slope
// file (a false "*HELL" header among them): its line is skipped.
bool schone_sleutel(std::string_view sleutel) {
  return std::none_of(sleutel.begin(), sleutel.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// " gave no slope measurement; no slope file was written"
constexpr int kNietsOmgezet = 382;

struct Punt {
  std::string_view sleutel;  // in the export's text
  std::string afstand;  // metres, as number text
  std::string helling;
};

}  // namespace

bool is_i32(std::string_view naam) {
  return naam.size() >= 3 && platform::cp1252_hoofdletters(naam.substr(naam.size() - 3)) == "I32";
}

std::string hel_naam(const std::string& pad) { return pad.substr(0, pad.size() >= 4 ? pad.size() - 4 : 0) + ".HEL"; }

Omzetting omzetten(std::string_view i32, const std::function<void(long long regel, long long regels)>& regel) {
  Omzetting uit;
  const long long regels = regel ? regels_tellen(i32) : 0;
  long long nummer = 0;
  std::vector<std::pair<std::string, double>> pijpen;
  std::unordered_map<std::string, size_t> pijp_op_sleutel;  // exact key
  std::unordered_set<std::string> pijp_sleutels;             // key in upper case: repeats
  std::vector<Punt> punten;
  punten.reserve(static_cast<size_t>(std::count(i32.begin(), i32.end(), '\r')) + 1);
  // the distances of each pipe's points, key and distance in upper case: repeats
  std::unordered_map<std::string, std::unordered_set<std::string>> punt_sleutels;
  std::string vorige_sleutel;
  std::unordered_set<std::string>* afstanden = nullptr;  // those of the pipe of the point before
  std::vector<std::string_view> velden;
  regels_van(i32, [&](std::string_view r) {
    if (regel) regel(++nummer, regels);
    if (r.empty()) {
      ++uit.overgeslagen;
      return;
    }
    Module1::splitsen_views(r, kScheiding, velden);
    if (platform::gelijk_zonder_hoofdletters(velden[0], "HALTUNG")) {
      if (velden.size() < 31 || velden[1].empty() || !schone_sleutel(velden[1]) || !pijp_sleutels.insert(platform::cp1252_hoofdletters(velden[1])).second) {
        ++uit.overgeslagen;
        return;
      }
      pijp_op_sleutel.emplace(std::string(velden[1]), pijpen.size());
      pijpen.emplace_back(std::string(velden[1]), platform::leidend_getal(std::string(velden[30])));
    } else if (platform::gelijk_zonder_hoofdletters(velden[0], "NEIGEDAT")) {
      if (velden.size() < 4 || velden[1].empty() || !schone_sleutel(velden[1])) {
        ++uit.overgeslagen;
        return;
      }
      Punt p{velden[1], platform::getal_tekst(platform::leidend_getal(std::string(velden[2])) / 100),
             platform::getal_tekst(platform::leidend_getal(std::string(velden[3])) / 100)};
      if (!afstanden || p.sleutel != vorige_sleutel) {
        vorige_sleutel.assign(p.sleutel);
        afstanden = &punt_sleutels[platform::cp1252_hoofdletters(p.sleutel)];
      }
      if (!afstanden->insert(platform::cp1252_hoofdletters(p.afstand)).second) {
        ++uit.overgeslagen;
        return;
      }
      punten.push_back(std::move(p));
    }
  });
  // From the last point back to the first: a new block at every change of pipe.
  uit.hel.reserve(punten.size() * 20 + pijpen.size() * 24);
  const std::string* gemeld = nullptr;
  double lengte = 0;
  for (auto it = punten.rbegin(); it != punten.rend(); ++it) {
    if (!gemeld || *gemeld != it->sleutel) {
      const auto p = pijp_op_sleutel.find(std::string(it->sleutel));
      if (p == pijp_op_sleutel.end()) {
        // a point of a pipe the file lacks has no length to measure from
        ++uit.overgeslagen;
        continue;
      }
      gemeld = &pijpen[p->second].first;
      lengte = pijpen[p->second].second;
      uit.hel += "*HELL, ";
      uit.hel += it->sleutel;
      uit.hel += "\r\n";
    }
    uit.hel += twee_decimalen(lengte - platform::leidend_getal(it->afstand));
    uit.hel += ", ";
    uit.hel += it->helling;
    uit.hel += "\r\n";
  }
  return uit;
}

Uitkomst voer_uit(std::string& map, const Voortgang& voortgang) {
  Uitkomst u;
  if (map.empty() || map.back() != '/') map += '/';
  std::vector<std::string> namen;
  {
    std::error_code fout;
    fs::directory_iterator it(map, fout);
    if (fout) {
      u.lijst_gelezen = false;
      u.melding = Module1::schermmelding(938) + platform::pad_als_tekst(map) + " (" + fout.message() + ")";
      return u;
    }
    for (const auto& e : it) {
      const std::string naam = e.path().filename().string();
      std::error_code f2;
      if (naam.starts_with(".") || !e.is_regular_file(f2)) continue;
      namen.push_back(naam);
    }
  }
  std::sort(namen.begin(), namen.end());
  const long long passend = std::count_if(namen.begin(), namen.end(), [](const std::string& n) { return is_i32(n); });
  if (passend == 0) {
    u.melding = Module1::schermmelding(939);
    return u;
  }
  std::string meldingen;
  long long n = 0;
  for (const std::string& naam : namen) {
    if (is_i32(naam)) {
      const std::string pad = map + naam;
      const auto gelezen = naam.size() < 4 ? std::nullopt : Module1::bestand_lezen(pad, platform::Leessoort::lijst);
      if (naam.size() < 4) {
        // its slope file would have no name of its own
        meldingen += "\r\n" + naam + Module1::schermmelding(940);
      } else if (!gelezen) {
        meldingen += "\r\n" + naam + Module1::schermmelding(941);
      } else {
        const Omzetting o = omzetten(gelezen->inhoud, voortgang.regels);
        const std::string doel = hel_naam(pad);
        if (o.hel.empty()) {
          // nothing to measure from: an old slope file stays as it is, and the box says so
          if (o.overgeslagen > 0) meldingen += "\r\n" + naam + ": " + std::to_string(o.overgeslagen) + Module1::schermmelding(943);
          meldingen += "\r\n" + naam + Module1::schermmelding(kNietsOmgezet);
          ++n;
          if (voortgang.bestanden) voortgang.bestanden(n, passend);
          continue;
        }
        Module1::SchrijfUitkomst w;
        {
          const Module1::Schrijfmeldingen_stil stil;
          const auto oud = Module1::bestandsstempel(doel);
          w = oud ? Module1::bestand_vervangen(doel, o.hel, *oud, doel + ".BAK") : Module1::bestand_aanmaken_of_vervangen(doel, o.hel);
        }
        if (!w.gelukt()) {
          meldingen += "\r\n" + naam + Module1::schermmelding(942) + (w.melding.empty() ? std::string() : " (" + w.melding + ")");
        } else {
          ++u.verwerkt;
          if (o.overgeslagen > 0) meldingen += "\r\n" + naam + ": " + std::to_string(o.overgeslagen) + Module1::schermmelding(943);
        }
      }
      ++n;
    }
    if (voortgang.bestanden) voortgang.bestanden(n, passend);
  }
  u.titel = Module1::schermmelding(944);
  u.melding = std::to_string(u.verwerkt) + Module1::schermmelding(945) + "\r\n" + Module1::schermmelding(946) + platform::pad_als_tekst(map) + meldingen;
  return u;
}

}  // namespace slope_import
