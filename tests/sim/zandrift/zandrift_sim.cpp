/*
 * Answers the commands of a simulated data unit and keeps the pages it would show. `verwerken`
 * cuts the incoming buffer into steps and hands each complete line to `uitvoeren`, which changes
 * the pages or the caller's state and fills in the step's answer or screen lines. `tonen` reads
 * its live values from `laatst_`, a copy of that state refreshed at the start of `verwerken` and
 * after each command. `verwerken` and the readers for the tests take `m_` themselves; the private
 * methods rely on their caller holding it.
 */
#include "sim/zandrift/zandrift_sim.h"

#include "platform/waarde.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace sim {
namespace {
constexpr char STX = 0x02;
constexpr char LF = 0x0A;
constexpr double kPi = 3.14159265358979;
const std::string kCrLf = "\r\n";

// sign, at least `heel` integer digits, the point and `decimalen` decimals; "." in any locale
std::string vast(double d, int heel, int decimalen) {
  std::int64_t schaal = 1;
  for (int i = 0; i < decimalen; ++i) schaal *= 10;
  // Rounding to one whole number first lets a carry reach the integer part: 0.999 with two
  // decimals gives n = 100, so "1" and "00".
  const auto n = static_cast<std::int64_t>(std::llround(std::fabs(d) * static_cast<double>(schaal)));
  std::string g = std::to_string(n / schaal);
  if (static_cast<int>(g.size()) < heel) g.insert(0, static_cast<std::size_t>(heel) - g.size(), '0');
  std::string f = std::to_string(n % schaal);
  f.insert(0, static_cast<std::size_t>(decimalen) - f.size(), '0');
  // The n > 0 test keeps a value that rounds to nothing, such as -0.004, from showing as minus
  // zero.
  return (d < 0 && n > 0 ? "-" : "") + g + "." + f;
}

// The digits at `i`, as a number; none when there are none.
std::optional<int> cijfers(const std::string& s, std::size_t& i) {
  // At most five digits are taken, so `stoi` cannot overflow; `i` ends at the first character not
  // taken.
  const std::size_t begin = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - begin < 5) ++i;
  if (i == begin) return std::nullopt;
  return std::stoi(s.substr(begin, i - begin));
}

// "P" page "L" line from `i` on; none when the text does not hold them.
bool pagina_regel(const std::string& s, std::size_t& i, int& p, int& l) {
  if (i >= s.size() || s[i] != 'P') return false;
  ++i;
  const auto pg = cijfers(s, i);
  if (!pg || i >= s.size() || s[i] != 'L') return false;
  ++i;
  const auto rg = cijfers(s, i);
  // Lines count from 0 to 20, which keeps the callers' index inside the page's 21 entries. `p` and
  // `l` are written only on success, though `i` may have moved on a failure.
  if (!rg || *rg > 20) return false;
  p = *pg;
  l = *rg;
  return true;
}
}  // namespace

int ZandriftProtocol::ruwe_helling(double graden) {
  const double g = std::tan(graden * kPi / 180) * 100;
  // A level pipe gives 18 / 36 * 256 = 128; a slope of 18 % would give 256, which the clamp brings
  // down to 255.
  return static_cast<int>(std::clamp(std::lround((g + 18) / 36 * 256), 0L, 255L));
}

std::string ZandriftProtocol::teller(double meters) {
  std::string t = vast(meters, 4, 2);
  if (t.size() < 7) t.insert(0, 7 - t.size(), ' ');
  return t.substr(t.size() - 7);
}

std::string ZandriftProtocol::tonen(const std::string& regel) const {
  const QDateTime nu = QDateTime::currentDateTime();
  std::string uit;
  for (std::size_t i = 0; i < regel.size(); ++i) {
    // A backslash at the very end has no code after it and is shown as it stands.
    if (regel[i] != '\\' || i + 1 >= regel.size()) {
      uit.push_back(regel[i]);
      continue;
    }
    const char c = regel[++i];
    if (c == 'D') uit += nu.toString("dd-MM-yyyy").toStdString();
    else if (c == 'T') uit += nu.toString("HH:mm:ss").toStdString();
    else if (c == 'C') uit += teller(laatst_.afstand) + "M";
    else if (c == 'P') uit += (getoond_ < 10 ? "0" : "") + std::to_string(getoond_);
    else if (c == 'B') uit += "----------";
    else if (c == 'I') uit += vast(laatst_.helling, 2, 2);
    else if (c == 'S') uit += "S0";
    else uit += std::string{'\\', c};
  }
  // Live fields change the length (\D grows from 2 to 10 characters), so the width is set only
  // after they are filled in.
  uit.resize(40, ' ');
  return uit;
}

void ZandriftProtocol::scherm_melden(Stap& s, int pagina, int regel) const {
  // Changes to a page that is not on display produce no screen lines; `regel` -1 reports all 21.
  if (pagina != getoond_) return;
  const auto it = paginas_.find(pagina);
  for (int r = 0; r < 21; ++r) {
    if (regel >= 0 && r != regel) continue;
    const std::string tekst = it == paginas_.end() ? std::string() : it->second[static_cast<std::size_t>(r)];
    const std::string nr = std::to_string(r + 1);
    s.scherm.push_back((nr.size() < 2 ? " " : "") + nr + " " + tonen(tekst));
  }
}

void ZandriftProtocol::uitvoeren(const std::string& o, Stap& s, Toestand& t) {
  const auto dubbelepunt = o.find(':');
  if (dubbelepunt == std::string::npos) return;
  const std::string soort = o.substr(0, dubbelepunt);
  const std::string rest = o.substr(dubbelepunt + 1);
  // Both reads share one counter. With `onvolledig_` 2, two answers stop after five characters
  // ("5:_00"), the third is whole and the count starts again.
  auto lezing = [&](const std::string& volledig) {
    // on demand the first answers of a read are cut short
    if (onvolledig_gegeven_ < onvolledig_) {
      ++onvolledig_gegeven_;
      s.antwoord = volledig.substr(0, 5);
      return;
    }
    onvolledig_gegeven_ = 0;
    s.antwoord = volledig;
  };
  int p = 0, l = 0;
  std::size_t i = 1;
  if (soort == "1" && rest.size() > 1 && rest[0] == '_') {
    const auto pg = cijfers(rest, i);
    if (!pg) return;
    getoond_ = *pg;
    scherm_melden(s, getoond_);
  } else if (soort == "2" && !rest.empty() && rest[0] == '_' && pagina_regel(rest, i, p, l) && i < rest.size() &&
             rest[i] == '_') {
    // `i` stands on the underscore, so the text starts one further; an empty text blanks the line.
    // `pagina` creates a page at its first use.
    pagina(p)[static_cast<std::size_t>(l)] = rest.substr(i + 1, 40);
    scherm_melden(s, p, l);
  } else if (soort == "3" && !rest.empty() && rest[0] == '_' && pagina_regel(rest, i, p, l) && i == rest.size()) {
    s.antwoord = "3:_P" + std::to_string(p) + "L" + std::to_string(l) + "_" + pagina(p)[static_cast<std::size_t>(l)] + kCrLf;
  } else if (soort == "4" && rest.size() > 2 && rest.substr(0, 2) == "_P") {
    i = 2;
    const auto pg = cijfers(rest, i);
    if (!pg) return;
    pagina(*pg).fill(std::string());
    scherm_melden(s, *pg);
  } else if (soort == "5" && rest.empty()) {
    lezing("5:_" + teller(t.afstand) + "M" + kCrLf);
  } else if (soort == "7" && rest.empty()) {
    lezing("7:_" + teller(t.afstand) + "M_00_00_" + std::to_string(ruwe_helling(t.helling)) + "_" + kCrLf);
  } else if (soort == "6" && rest.empty()) {
    s.antwoord = "6:_128_128_256_" + kCrLf;
  } else if (soort == "19" && rest == "_N") {
    s.antwoord = "19:_N_" + std::to_string(getoond_) + "_0_" + kCrLf;
  } else if (soort == "0" && rest.size() > 1 && rest[0] == '_') {
    // The preset goes into the caller's state, so later distance reads in the same buffer already
    // answer with it.
    t.afstand = platform::leidend_getal(rest.substr(1));
  } else if (soort == "18" && rest.size() > 2 && rest.substr(0, 2) == "_F") {
    filter_ = rest.substr(2);
  }
}

std::vector<Protocol::Stap> ZandriftProtocol::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  laatst_ = t;
  while (!buffer.empty()) {
    const auto begin = buffer.find(STX);
    // Also true when there is no STX at all (npos): the whole buffer then becomes one step without
    // an answer.
    if (begin != 0) {
      // bytes outside a command line: taken and ignored
      Stap s;
      s.opdracht = buffer.substr(0, begin);
      buffer.erase(0, begin == std::string::npos ? buffer.size() : begin);
      stappen.push_back(std::move(s));
      continue;
    }
    const auto eind = buffer.find(LF);
    // An unfinished line stays in the buffer, so a later call can complete it.
    if (eind == std::string::npos) break;
    Stap s;
    s.opdracht = buffer.substr(0, eind + 1);
    buffer.erase(0, eind + 1);
    // Passes on the text between STX and LF, both left out.
    uitvoeren(s.opdracht.substr(1, eind - 1), s, t);
    laatst_ = t;
    stappen.push_back(std::move(s));
  }
  return stappen;
}

std::string ZandriftProtocol::schermregel(int regel) const {
  std::lock_guard l(m_);
  const auto it = paginas_.find(getoond_);
  // A page never written shows as a blank line; for an existing page, `at` throws when `regel` is
  // outside 1 to 21.
  return tonen(it == paginas_.end() ? std::string() : it->second.at(static_cast<std::size_t>(regel - 1)));
}

std::string ZandriftProtocol::paginaregel(int pagina, int regel) const {
  std::lock_guard l(m_);
  const auto it = paginas_.find(pagina);
  return it == paginas_.end() ? std::string() : it->second.at(static_cast<std::size_t>(regel - 1));
}

int ZandriftProtocol::getoonde_pagina() const {
  std::lock_guard l(m_);
  return getoond_;
}

std::string ZandriftProtocol::filter() const {
  std::lock_guard l(m_);
  return filter_;
}

}  // namespace sim
