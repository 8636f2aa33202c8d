// The lines of the measurement file, byte for byte.
#include "slope/rmb.h"

#include <array>

#include "core/getallen.h"
#include "core/tekst.h"

namespace slope {

namespace {

constexpr std::size_t kRecordbreedte = 270;
// The separators of a record, as positions counted from 1.
constexpr std::array<std::size_t, 19> kScheidingen = {6, 15, 17, 48, 51, 54, 61, 68, 74, 85, 97, 99, 101, 112, 116, 147, 178, 209, 240};

// The text right-aligned in `breedte` characters; a longer one keeps its last characters.
std::string rechts(std::string_view tekst, std::size_t breedte) {
  if (tekst.size() >= breedte) return std::string(tekst.substr(tekst.size() - breedte));
  return std::string(breedte - tekst.size(), ' ') + std::string(tekst);
}

// The text in `breedte` characters from its start: blanks after a shorter one, a longer one cut.
std::string links(std::string_view tekst, std::size_t breedte) {
  std::string t(tekst.substr(0, breedte));
  t.resize(breedte, ' ');
  return t;
}

}  // namespace

std::string rmb_bestandsnaam(const std::string& hellingbestand) {
  return (hellingbestand.size() < 4 ? std::string{} : hellingbestand.substr(0, hellingbestand.size() - 4)) + ".RMB";
}

std::string rmb_kopregel(std::string_view eerste_regel, std::string_view inspectiebestand) {
  const auto p = inspectiebestand.find_last_of("\\/");
  const std::string_view naam = p == std::string_view::npos ? inspectiebestand : inspectiebestand.substr(p + 1);
  return std::string(eerste_regel.substr(0, 257)) + "|" + rechts(naam, 64);
}

std::string mrio_sjabloon(std::string_view riool_id, std::string_view datum) {
  std::string r(kRecordbreedte, ' ');
  r.replace(0, 5, "*MRIO");
  for (std::size_t p : kScheidingen) r[p - 1] = '|';
  r[15] = '2';
  r.replace(17, 30, links(riool_id, 30));
  r.replace(74, 10, links(datum, 10));
  r[97] = 'C';
  r[99] = 'B';
  r.replace(112, 2, "-3");
  return r;
}

bool mrio_invullen(std::string& record, double afstand, double niveau_m) {
  std::string a = Module1::patroon_opmaken(afstand, "###.00");
  Module1::alles_vervangen(a, ",", ".");
  // Six positions hold at most 999.99: a longer distance would lose its leading digits and be
  // read back as another distance.
  if (a.size() > 6) return false;
  std::string w = Module1::getal_kale_vorm(1000 * niveau_m);
  if (!w.empty() && w[0] == ' ') w.erase(0, 1);
  Module1::alles_vervangen(w, ",", ".");
  record.replace(6, 6, rechts(a, 6));
  record.replace(101, 10, rechts(w, 10));
  return true;
}

}  // namespace slope
