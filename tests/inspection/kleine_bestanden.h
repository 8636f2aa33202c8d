#pragma once
// Small made-up SUF-RIB 2.1 files for the tests of the opening, the checks and the tree rows:
// every line built by the record builders, so each has its right length unless a test cuts it.
#include <string>

#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"

namespace kleine_bestanden {

// The builders write SUF-RIB 2.1 lines whatever the version in force; a test sets the version it
// opens with after building its file.
struct Versie21 {
  bool was = Module1::state().sufrib21;
  Versie21() { Module1::state().sufrib21 = true; }
  ~Versie21() { Module1::state().sufrib21 = was; }
};

inline std::string kop21() {
  Versie21 v;
  auto& r = Module1::records();
  r.alg_waarden.fill("");
  r.alg_gelezen = {};
  r.alg_waarden[0] = "SUFRIB2.1";
  r.alg_waarden[1] = "Gemeente Proef";
  return Module1::alge_regel_bouwen();
}

inline std::string streng(const std::string& id, const std::string& van, const std::string& naar,
                          const std::string& film = "", const std::string& opslag = "B") {
  Versie21 v;
  auto& r = Module1::records();
  r.riool_waarden.fill("");
  r.riool_gelezen = {};
  r.riool_waarden[0] = id;
  r.riool_waarden[3] = van;
  r.riool_waarden[5] = naar;
  r.riool_waarden[9] = "Lindelaan";
  r.riool_waarden[19] = opslag;
  r.riool_waarden[23] = film;
  return Module1::rioolregel_bouwen();
}

inline std::string put(const std::string& id) {
  Versie21 v;
  auto& r = Module1::records();
  r.put_waarden.fill("");
  r.put_gelezen = {};
  r.put_waarden[0] = id;
  r.put_waarden[2] = "Lindelaan";
  return Module1::putregel_bouwen();
}

inline std::string waar(const std::string& referentie, const std::string& afstand, const std::string& code,
                        const std::string& kar1 = "", const std::string& kar2 = "", const std::string& richting = "",
                        const std::string& opmerking = "", const std::string& videotijd = "",
                        const std::string& video = "") {
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_videotijd = videotijd;
  w.waar_digitale_video = video;
  w.waar_afstand = afstand;
  w.waar_referentie = referentie;
  w.waar_hoofdcode = code;
  w.waar_kar1 = kar1;
  w.waar_kar2 = kar2;
  w.waar_putonderdeel = richting;
  w.waar_opmerking = opmerking;
  return Module1::waarregel_samenstellen(w);
}

inline std::string met(char teken, std::string regel) {
  regel[0] = teken;
  return regel;
}

// Lines joined with CR LF after each.
template <class... T>
std::string bestand(const T&... regels) {
  std::string s;
  ((s += regels, s += "\r\n"), ...);
  return s;
}

}  // namespace kleine_bestanden
