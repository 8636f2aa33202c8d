/*
 * Finds the photo file that belongs to an observation by trying a list of names in one folder.
 * foto_zoeken settles the folder, lets belgische_fotonaam derive a second name from the header
 * fields in Module1::records(), and looks up what fotokandidaten builds from both. The header of
 * the open file must therefore have been read before.
 */
#include "inspection/observatiefoto.h"

#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/bewaarde_maplijst.h"
#include "platform/folders.h"

namespace Inspectie {

namespace {

// The leading number of a text as the photo names read it; -1 when it starts with none.
long getal_vooraan(std::string_view t) {
  // A sign or blank in front counts as no number: "12ab" gives 12 and " 12" gives -1.
  if (t.empty() || t[0] < '0' || t[0] > '9') return -1;
  long n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string belgische_fotonaam(const std::string& naam, const std::string& opdrachtgever, const std::string& inspecteur) {
  if (naam.size() != 15) return {};
  if (getal_vooraan(naam.substr(0, 4)) <= 2005) return {};
  const long dag = getal_vooraan(naam.substr(9, 2));
  // "20070615x12abcd" passes: 15 characters, 2007 is above 2005, and characters 10 and 11 give 12.
  if (dag < 0 || dag >= 25) return {};
  std::string wie = Module1::bijsnijden(inspecteur);
  wie = wie.substr(0, wie.find('/'));
  return "P_" + Module1::bijsnijden(opdrachtgever) + "_" + wie + "_" + naam;
}

std::vector<std::string> fotokandidaten(const std::string& naam, const std::string& belgisch) {
  std::vector<std::string> k = {naam, naam + ".jpg", naam + ".bmp", "foto" + naam, "foto" + naam + ".jpg"};
  if (!belgisch.empty())
    for (const std::string& b : {belgisch, belgisch + ".jpg", belgisch + ".bmp", "foto" + belgisch, "foto" + belgisch + ".jpg"})
      k.push_back(b);
  return k;
}

std::string foto_zoeken(const std::string& fotonaam, std::string& map) {
  const auto& s = Module1::state();
  if (Module1::kijkfunctie() && !s.foto_pad.empty()) {
    const size_t p = map.find_last_of('/');
    map = platform::pad_samenvoegen(s.foto_pad, p == std::string::npos ? map : map.substr(p + 1));
    Module1::fotomap_zoeken(map);
  }
  const std::string naam = Module1::bijsnijden(fotonaam);
  if (naam.empty() || !platform::veilige_bestandsnaam(naam)) return {};
  const auto& r = Module1::records();
  std::string gevonden;
  for (const std::string& k : fotokandidaten(naam, belgische_fotonaam(naam, r.alg_waarden[7], r.alg_waarden[5]))) {
    // The Belgian candidates also carry client and inspector texts from the header, so the test of
    // the bare name above does not cover them.
    if (!platform::veilige_bestandsnaam(k)) continue;
    if (auto p = platform::zoek_in_bewaarde_lijst(map, k)) gevonden = *p;
  }
  return gevonden;
}

}  // namespace Inspectie
