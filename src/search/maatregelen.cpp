/*
 * Turns the lines of a damage list into table rows with their codes already read, and applies
 * decision rules to the rows of one pipe at a time. A row's text is read into a main code number,
 * class, characterisation and positions when it enters the table, so the rule loops compare
 * numbers instead of strings. Rules and rows meet in regel_toepassen, which appends to two output
 * texts and marks the rows it used. Those marks stay in the table between calls, so the order in
 * which rules are applied decides which rule gets a damage. Emptying or loading the table clears
 * them.
 */
#include "search/maatregelen.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <variant>

#include "core/beheer.h"
#include "core/tekst.h"

namespace Zoeken {

namespace {

// Positions are texts of a few decimals: a difference of 0.25 or an end that equals a position
// must not turn on the last bit of the binary numbers (0.35 − 0.1 is 0.2499…).
constexpr double kMarge = 1e-9;

double positie_lezen(const std::string& tekst) {
  if (tekst.find(',') == std::string::npos) return Module1::getal_lezen(tekst);
  std::string t = tekst;
  Module1::alles_vervangen(t, ",", ".");
  return Module1::getal_lezen(t);
}

// The lines of a text: a line ends at CR LF, CR or LF; a last line without one counts.
template <class F>
void regels(std::string_view inhoud, F&& doe) {
  // CR LF is skipped as one ending, so it gives no extra empty line, while an empty line in the
  // text is passed on: "a", CR LF, CR LF, "b" gives "a", "" and "b".
  size_t begin = 0;
  for (size_t i = 0; i < inhoud.size(); ++i) {
    if (inhoud[i] != '\r' && inhoud[i] != '\n') continue;
    doe(inhoud.substr(begin, i - begin));
    if (inhoud[i] == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < inhoud.size()) doe(inhoud.substr(begin));
}

// The order of the nodes counts: a row from A to B and one from B to A are different pipes here.
bool zelfde_streng(const std::array<std::string, 12>& a, const std::array<std::string, 12>& b) {
  return Module1::bijsnijden_view(a[1]) == Module1::bijsnijden_view(b[1]) && Module1::bijsnijden_view(a[2]) == Module1::bijsnijden_view(b[2]);
}

// A main code as a number: its three bytes. A condition's code of another length matches no
// damage, whose code always has three: it gets a number no three bytes give.
constexpr uint32_t kGeenCode = 0xFFFFFFFF;
uint32_t hfd_sleutel(std::string_view hfd) {
  if (hfd.size() != 3) return kGeenCode;
  // The casts to unsigned char keep a byte above 127 from being sign-extended over the other two.
  // "BAF" gives 0x424146; the highest byte stays 0, so no code equals kGeenCode.
  return static_cast<uint32_t>(static_cast<unsigned char>(hfd[0])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(hfd[1])) << 8 |
         static_cast<unsigned char>(hfd[2]);
}

// A condition ready for comparing: its code as a number, its characterisation as its one byte
// (-1 any, -2 a text no damage has).
struct Vergelijking {
  bool actief = false;
  uint32_t hfd = kGeenCode;
  double kls = 0;
  int kar = -1;
};
Vergelijking vergelijking(const Schadevoorwaarde& v) {
  Vergelijking c;
  c.actief = !v.hfd.empty();
  c.hfd = hfd_sleutel(v.hfd);
  c.kls = v.kls;
  // One character gives 0 to 255, so the markers -1 and -2 cannot clash with a real
  // characterisation.
  c.kar = v.kar.empty() ? -1 : v.kar.size() == 1 ? static_cast<unsigned char>(v.kar[0]) : -2;
  return c;
}
bool kar_past(const Vergelijking& v, const Schadecode& d) { return v.kar == -1 || v.kar == static_cast<unsigned char>(d.kar_teken); }


}  // namespace

std::string voorwaardentekst(const Maatregelregel& r) {
  std::string t = "(+ voorwaarden:";
  for (size_t k = 0; k < 3; ++k) {
    const Schadevoorwaarde& v = r.wel[k];
    if (k > 0) t += '\t';
    t += v.hfd + '\t' + Module1::getal_printvorm(v.kls) + '\t' + v.kar;
  }
  // The exclusions print their class behind "=", the conditions above without it.
  t += ")\t(-/- voorwaarden: ";
  for (size_t k = 0; k < 3; ++k) {
    const Schadevoorwaarde& v = r.niet[k];
    if (k > 0) t += '\t';
    t += v.hfd + "\t=" + Module1::getal_printvorm(v.kls) + '\t' + v.kar;
  }
  return t + ")";
}

Schadecode schadecode_lezen(const std::array<std::string, 12>& rij) {
  // With the blanks, characters 3 and 4 exist even for an empty code. "BAF3A" reads class 3 and
  // characterisation A, "BAJB3" class 3 and characterisation B, and "BAF" class 0 without a
  // characterisation.
  const std::string code = rij[7] + "    ";
  Schadecode c;
  c.hoofdcode = code.substr(0, 3);
  const bool letter_eerst = c.hoofdcode == "BAI" || c.hoofdcode == "BAJ";
  const char klasse = code[letter_eerst ? 4 : 3], kar = code[letter_eerst ? 3 : 4];
  c.klasse = klasse >= '0' && klasse <= '9' ? klasse - '0' : 0;
  if (kar != ' ') c.kar = std::string(1, kar);
  c.hfd_sleutel = hfd_sleutel(c.hoofdcode);
  c.kar_teken = kar == ' ' ? 0 : kar;
  c.positie = positie_lezen(rij[9]);
  c.einde = positie_lezen(rij[10]);
  return c;
}

// The four vectors run parallel, one entry per row under the same index, so they are emptied and
// grown together.
void Schadetabel::wissen() {
  schaderijen.clear();
  codes.clear();
  schade_gebruikt.clear();
  maatregel_aantallen.clear();
}

void Schadetabel::rij_toevoegen(std::array<std::string, 12> rij) {
  // The code is read before the row is moved away on the next line; after the move its strings
  // would no longer hold the text.
  codes.push_back(schadecode_lezen(rij));
  schaderijen.push_back(std::move(rij));
  schade_gebruikt.push_back(0);
  maatregel_aantallen.push_back(0);
}

void Schadetabel::laden(std::string_view inhoud) {
  wissen();
  // Room for every line at once: a table grown row by row moves all its rows again and again.
  const auto lijnen = static_cast<size_t>(std::count(inhoud.begin(), inhoud.end(), '\n')) + 1;
  schaderijen.reserve(lijnen);
  codes.reserve(lijnen);
  schade_gebruikt.reserve(lijnen);
  maatregel_aantallen.reserve(lijnen);
  std::vector<std::string_view> velden;
  regels(inhoud, [&](std::string_view regel) {
    Module1::splitsen_views(regel, '\t', velden);
    std::array<std::string, 12> rij;
    // Written as i + 1 < size because size - 1 would wrap around for a line without fields. Such a
    // line still adds an empty row, which keeps row numbers equal to line numbers.
    for (size_t i = 0; i + 1 < velden.size() && i < rij.size(); ++i) rij[i] = std::string(velden[i]);
    rij_toevoegen(std::move(rij));
  });
}

// Only neighbouring rows are compared. Rows A-B, A-B, B-C, A-B give (0,1), (2,2) and (3,3): a pipe
// that returns later starts a new group.
std::vector<std::pair<int, int>> strenggroepen(const Schadetabel& tabel) {
  std::vector<std::pair<int, int>> groepen;
  const auto& rijen = tabel.schaderijen;
  for (size_t r = 0; r < rijen.size(); ++r) {
    if (r > 0 && zelfde_streng(rijen[r], rijen[r - 1]))
      groepen.back().second = static_cast<int>(r);
    else
      groepen.emplace_back(static_cast<int>(r), static_cast<int>(r));
  }
  return groepen;
}

int regeltype(std::string_view tiepe) {
  const std::string_view t = Module1::bijsnijden_view(tiepe);
  double waarde = 0;
  // The number must take up the whole trimmed text: "1.0" is type 1, but "1x" and "1,0" give -1.
  const auto [eind, fout] = std::from_chars(t.data(), t.data() + t.size(), waarde);
  if (t.empty() || fout != std::errc() || eind != t.data() + t.size()) return -1;
  return waarde == 0 ? 0 : waarde == 1 ? 1 : -1;
}

Maatregelregel regel_lezen(std::string_view regel) {
  const auto v = Module1::splitsen_views(regel, '\t');
  const auto veld = [&](size_t i) { return i < v.size() ? Module1::bijsnijden(v[i]) : std::string(); };
  // A condition takes three fields in a row: code, class, characterisation. The six conditions
  // thus fill fields 1 to 18.
  const auto voorwaarde = [&](size_t i) { return Schadevoorwaarde{veld(i), Module1::getal_lezen(veld(i + 1)), veld(i + 2)}; };
  Maatregelregel r;
  r.tiepe = regeltype(veld(0));
  r.wel = {voorwaarde(1), voorwaarde(4), voorwaarde(7)};
  r.niet = {voorwaarde(10), voorwaarde(13), voorwaarde(16)};
  r.tekst1 = veld(19);
  r.tekst2 = veld(20);
  if (v.size() > 21) r.code1 = std::string(v[21]);
  if (v.size() > 22) r.code2 = std::string(v[22]);
  // Made last, since it prints the conditions filled in above.
  r.voorwaarden = voorwaardentekst(r);
  return r;
}

void regel_toepassen(Schadetabel& tabel, const Maatregelregel& regel, int t1, int t2, const std::string& verharding,
                     std::string& voorstellen, std::string& maatregelen) {
  const Vergelijking basis = vergelijking(regel.wel[0]);
  // A rule without a base condition does nothing, whatever its other conditions say.
  if (!basis.actief || t1 < 0) return;
  t2 = std::min(t2, tabel.rijen() - 1);
  if (t1 > t2) return;
  const std::array<Vergelijking, 2> verder = {vergelijking(regel.wel[1]), vergelijking(regel.wel[2])};
  const std::array<Vergelijking, 3> niet = {vergelijking(regel.niet[0]), vergelijking(regel.niet[1]), vergelijking(regel.niet[2])};
  const Schadecode* codes = tabel.codes.data();
  unsigned char* gebruikt = tabel.schade_gebruikt.data();
  const int tiepe = regel.tiepe;
  const auto ter_plaatse = [tiepe](const Schadecode& d, double p, double e) {
    // Exactly 0.25 apart is too far for type 0, while type 1 includes both ends of the stretch. An
    // end lying before the base's position leaves a stretch that holds no row, not even the base
    // itself.
    return tiepe == 0 ? std::fabs(d.positie - p) < 0.25 - kMarge : tiepe == 1 && p - kMarge <= d.positie && d.positie <= e + kMarge;
  };
  const auto klasse_past = [](const Schadecode& d, double kls) { return kls == 0 || d.klasse == kls; };
  const std::string* code = nullptr;
  std::string voorwaarden;
  for (int n = t1; n <= t2; ++n) {
    if (gebruikt[n]) continue;
    const Schadecode& c = codes[n];
    if (c.hfd_sleutel != basis.hfd || !klasse_past(c, basis.kls) || !kar_past(basis, c)) continue;
    // The second and third damage: the first unused row of the pipe (this one included) that
    // meets the condition. At one position the class must be the condition's own, 0 included;
    // within the stretch 0 is any class and the characterisation is not compared.
    std::array<int, 2> gevonden = {-1, -1};
    // Nothing is marked while the conditions are tested, so one row may meet both the second and
    // the third condition, and a base row that fails stays free for later rules.
    bool past = true;
    for (size_t k = 0; k < 2 && past; ++k) {
      const Vergelijking& v = verder[k];
      if (!v.actief) continue;
      for (int m = t1; m <= t2; ++m) {
        const Schadecode& d = codes[m];
        if (gebruikt[m] || d.hfd_sleutel != v.hfd || !ter_plaatse(d, c.positie, c.einde)) continue;
        if (tiepe == 0 ? d.klasse == v.kls && kar_past(v, d) : klasse_past(d, v.kls)) {
          gevonden[k] = m;
          break;
        }
      }
      past = gevonden[k] >= 0;
    }
    // Exclusions look only at unused rows, so a damage taken by an earlier proposal no longer
    // blocks one. The base row takes part too: an exclusion that fits it rejects it.
    for (size_t k = 0; k < 3 && past; ++k) {
      const Vergelijking& v = niet[k];
      if (!v.actief) continue;
      for (int m = t1; m <= t2 && past; ++m) {
        const Schadecode& d = codes[m];
        if (!gebruikt[m] && d.hfd_sleutel == v.hfd && ter_plaatse(d, c.positie, c.einde) && klasse_past(d, v.kls)) past = false;
      }
    }
    if (!past) continue;
    // Only the base row is counted; the rows found for the further conditions are just marked as
    // used.
    ++tabel.maatregel_aantallen[static_cast<size_t>(n)];
    gebruikt[n] = 1;
    for (int m : gevonden)
      if (m >= 0) gebruikt[m] = 1;
    // The null pointer doubles as the sign that this is the first match. Code and conditions text
    // are the same for the whole call, so they are settled once, and not at all when no row
    // matches.
    if (!code) {
      if (regel.voorwaarden.empty()) voorwaarden = voorwaardentekst(regel);
      code = Module1::bijsnijden_view(verharding) == "2" ? &regel.code2 : &regel.code1;
    }
    const auto& rij = tabel.schaderijen[static_cast<size_t>(n)];
    for (size_t i : {0, 1, 2, 6, 7, 9, 10}) voorstellen.append(rij[i]).push_back('\t');
    voorstellen.append(regel.tekst1).append(1, '\t').append(regel.tekst2).append(1, '\t');
    voorstellen.append(regel.voorwaarden.empty() ? voorwaarden : regel.voorwaarden).append("\r\n");
    for (size_t i = 0; i < rij.size(); ++i) {
      if (i > 0) maatregelen.push_back('\t');
      // The proposal line above shows the damage code as found; the measures line keeps all twelve
      // fields but puts the measure's code in field 7.
      maatregelen.append(i == 7 ? *code : rij[i]);
    }
    maatregelen.append("\r\n");
  }
}

void combi_schade_zoek2(Schadetabel& tabel, std::string& voorstellen, std::string& maatregelen, std::string& tiepe, int& t1,
                        int& t2, std::string& hfd1, Module1::TekstOfGetal& kls1, std::string& kar12, std::string& hfd2,
                        Module1::TekstOfGetal& kls2, std::string& kar22, std::string& hfd5, Module1::TekstOfGetal& kls5,
                        std::string& kar52, std::string& hfd3, Module1::TekstOfGetal& kls3, std::string& kar32,
                        std::string& hfd4, Module1::TekstOfGetal& kls4, std::string& kar42, std::string& hfd6,
                        Module1::TekstOfGetal& kls6, std::string& kar62, std::string& tekst1, std::string& tekst2, int& teller,
                        std::string& code1, std::string& code2, int& Teller_m, std::string& Verharding) {
  (void)teller, (void)Teller_m;
  if (!Beheer_Module1::beheernet().maatregelen_geladen) Beheer_Module1::eenheidsprijzen_laden();
  // A class given as text is replaced by its number in the caller's own variable, after which the
  // variant surely holds a double.
  const auto getal = [](Module1::TekstOfGetal& k) {
    if (const auto* t = std::get_if<std::string>(&k)) k = Module1::getal_lezen(*t);
    return std::get<double>(k);
  };
  Maatregelregel r;
  r.tiepe = regeltype(tiepe);
  // The argument numbers do not follow the roles: 1, 2 and 5 are the conditions, 3, 4 and 6 the
  // exclusions.
  r.wel = {Schadevoorwaarde{hfd1, getal(kls1), kar12}, Schadevoorwaarde{hfd2, getal(kls2), kar22},
           Schadevoorwaarde{hfd5, getal(kls5), kar52}};
  r.niet = {Schadevoorwaarde{hfd3, getal(kls3), kar32}, Schadevoorwaarde{hfd4, getal(kls4), kar42},
            Schadevoorwaarde{hfd6, getal(kls6), kar62}};
  r.tekst1 = tekst1;
  r.tekst2 = tekst2;
  r.code1 = code1;
  r.code2 = code2;
  regel_toepassen(tabel, r, t1, t2, Verharding, voorstellen, maatregelen);
  // Done after the evaluation and also when no row matched, so the caller sees the code that
  // belongs to the pavement either way.
  if (Module1::bijsnijden(Verharding) == "2") code1 = code2;
}

}  // namespace Zoeken
