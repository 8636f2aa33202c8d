/*
 * Plays a data unit whose frames run from STX to CR. verwerken takes each complete frame from the
 * buffer, checks its second byte and its command byte, and then changes the overlay, the cursor,
 * the text line or the photo number, or answers with one of the two lines. The cursor and screen
 * persist between frames, so text lands where earlier commands left the cursor. m_ guards this
 * state against the getters that tests call from other threads.
 */
#include "sim/kavu/kavu_sim.h"

#include "platform/waarde.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <set>

namespace sim {
namespace {
const std::string kBevestiging = "\x02" "A\r";

// With plus the width is ignored and the sign stands before six places: -3.456 gives "-003,46".
// Without it the number is padded to the width: 1.5 at 7 gives "   1,50".
std::string velden(double d, int breedte, bool plus) {
  char b[32];
  const double a = std::round(std::abs(d) * 100) / 100;
  std::snprintf(b, sizeof b, plus ? "%c%06.2f" : "%*.2f", plus ? (d < 0 ? '-' : '+') : breedte, plus ? a : d);
  std::string s = b;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}
}  // namespace

std::array<std::string, 22> KavuProtocol::leeg_scherm() {
  std::array<std::string, 22> s;
  s.fill(std::string(40, ' '));
  return s;
}

std::string KavuProtocol::schermregel(int rij) const {
  std::lock_guard l(m_);
  // Rows count from 1; at() throws for a row outside 1-22.
  return scherm_.at(rij - 1);
}
std::string KavuProtocol::tekstregel() const {
  std::lock_guard l(m_);
  return tekstregel_;
}
std::string KavuProtocol::fotonummer() const {
  std::lock_guard l(m_);
  return foto_;
}
int KavuProtocol::commando_s() const {
  std::lock_guard l(m_);
  return frames_;
}

// Command T relies on these positions: 14 characters of date and time and " L:" put the distance
// at 17-23, and "m Nr:" puts the photo number at 29-31. Seven for the inclination and a space make
// 40.
std::string KavuProtocol::dataregel(const Toestand& t) const {
  const QDateTime nu = QDateTime::currentDateTime();
  std::string r = nu.toString("dd:MM:yy hh:mm").toStdString() + " L:" + velden(t.afstand, 0, true) + "m Nr:" + foto_;
  r += velden(t.helling, 7, false) + " ";
  r.resize(40, ' ');
  return r;
}

std::vector<Protocol::Stap> KavuProtocol::verwerken(std::string& buffer, Toestand& t) {
  static const std::set<unsigned char> bekend = {'C', 'F', 'I', 'K', 'Q', 'V', 'S', 'T', 0x52, 0x4C, 0x55, 0x44,
                                                 0x48, 0xAC, 0x4A, 0x41, 0x5A, 0xAE, 0x8C, 0x98, 0x3C, 0xA2, 0xA1};
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  for (;;) {
    const auto begin = buffer.find('\x02');
    if (begin == std::string::npos) {
      buffer.clear();
      break;
    }
    buffer.erase(0, begin);
    const auto eind = buffer.find('\r');
    if (eind == std::string::npos) break;
    Stap s;
    s.opdracht = buffer.substr(0, eind + 1);
    buffer.erase(0, eind + 1);
    ++frames_;
    // The shortest frame is STX, "A", the command byte and CR. Others are still counted and
    // returned as a step, with no answer.
    if (s.opdracht.size() < 4 || s.opdracht[1] != 'A' || !bekend.count(static_cast<unsigned char>(s.opdracht[2]))) {
      stappen.push_back(s);
      continue;
    }
    const unsigned char bef = static_cast<unsigned char>(s.opdracht[2]);
    const std::string inhoud = s.opdracht.substr(3, s.opdracht.size() - 4);
    // Positions come with 80 hex added: 85 means 5. A missing byte counts as 0, and the callers
    // clamp the result to the screen.
    auto pos = [&](std::size_t i) { return i < inhoud.size() ? static_cast<unsigned char>(inhoud[i]) - 0x80 : 0; };
    auto tekst_op = [&](const std::string& tekst) {
      for (char c : tekst) {
        // Text does not wrap: what passes column 39 is dropped, and the cursor may rest at 40
        // until a command moves it.
        if (cx_ >= 40) break;
        scherm_[cy_][cx_++] = c;
      }
      s.scherm.push_back(scherm_[cy_]);
    };
    s.antwoord = kBevestiging;
    switch (bef) {
      case 'C': cx_ = std::clamp(pos(0), 0, 39); cy_ = std::clamp(pos(1), 0, 21); break;
      case 'I':
        cx_ = std::clamp(pos(0), 0, 39);
        cy_ = std::clamp(pos(1), 0, 21);
        // The min keeps substr from throwing when the two position bytes are incomplete.
        tekst_op(inhoud.substr(std::min<std::size_t>(2, inhoud.size())));
        break;
      case 'F': tekst_op(inhoud); break;
      // Only the text goes; the cursor stays where it was.
      case 'K': scherm_ = leeg_scherm(); break;
      case 'Q': {
        std::string r = inhoud.size() > 2 ? inhoud.substr(2) : std::string();
        r.resize(40, ' ');
        tekstregel_ = r;
        s.scherm.push_back("tekstregel " + r);
        break;
      }
      case 'V': s.antwoord = std::string(1, begin) + tekstregel_ + "\r"; break;
      case 'S': s.antwoord = std::string(1, begin) + dataregel(t); break;
      case 'T': {
        // the line written: its distance becomes the counter, its number the photo number
        const std::string r = inhoud.size() > 2 ? inhoud.substr(2) : std::string();
        // 32 characters reach just past the photo number; a shorter line changes nothing but is
        // still logged. The distance is written into the caller's Toestand, so later S answers
        // show it.
        if (r.size() >= 32) {
          std::string a = r.substr(17, 7);
          for (char& c : a)
            if (c == ',') c = '.';
          t.afstand = platform::leidend_getal(a);
          foto_ = r.substr(29, 3);
        }
        s.scherm.push_back("dataregel " + r);
        break;
      }
      case 0x52: cx_ = std::min(cx_ + 1, 39); break;
      case 0x4C: cx_ = std::max(cx_ - 1, 0); break;
      case 0x55: cy_ = std::max(cy_ - 1, 0); break;
      case 0x44: cy_ = std::min(cy_ + 1, 21); break;
      case 0x48: cx_ = cy_ = 0; break;
      case 0xAC: cx_ = 0; break;
      default: break;
    }
    s.bevestiging = s.antwoord == kBevestiging;
    stappen.push_back(s);
  }
  return stappen;
}

}  // namespace sim
