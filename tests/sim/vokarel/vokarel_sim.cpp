/*
 * Splits the incoming bytes into commands and text, and plays the overlay screen and the video
 * recorder behind it. VokarelProtocol::verwerken asks lengte how many bytes the front command
 * takes, removes them and hands them to uitvoeren, which changes screen, cursor, recorder or
 * Toestand and fills in the answer. The two kinds of unit share this path but give many bytes a
 * different meaning. One mutex guards the state: verwerken and the public readers take it, while
 * the private helpers expect it to be held already.
 */
#include "sim/vokarel/vokarel_sim.h"

#include "platform/waarde.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

namespace sim {
namespace {
constexpr auto kHalfWacht = std::chrono::milliseconds(50);

// sign, `geheel` integer digits at least, the point and `decimalen` decimals; "." in any locale
std::string vast(double d, int geheel, int decimalen) {
  // Two scales exist, so decimalen must be 3 or 1.
  const std::int64_t schaal = decimalen == 3 ? 1000 : 10;
  // Rounding to a whole number before splitting lets a carry reach the integer part: 0.9996 gives
  // 1000 and so "1.000". With 12.34, 4 and 3, n is 12340 and the result "+0012.340".
  const auto n = static_cast<std::int64_t>(std::llround(std::fabs(d) * static_cast<double>(schaal)));
  std::string g = std::to_string(n / schaal);
  if (static_cast<int>(g.size()) < geheel) g.insert(0, static_cast<std::size_t>(geheel) - g.size(), '0');
  std::string f = std::to_string(n % schaal);
  f.insert(0, static_cast<std::size_t>(decimalen) - f.size(), '0');
  // The test on n avoids a negative zero: -0.04 with one decimal prints as "+00.0" for two integer
  // digits.
  return (d < 0 && n > 0 ? "-" : "+") + g + "." + f;
}

unsigned char byte(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
}  // namespace

// The screen is built from kolommen_ and rijen_, so these must stay declared before scherm_.
VokarelProtocol::VokarelProtocol(bool zor10)
    : zor10_(zor10), kolommen_(zor10 ? 28 : 40), rijen_(zor10 ? 11 : 24),
      scherm_(static_cast<std::size_t>(rijen_), std::string(static_cast<std::size_t>(kolommen_), ' ')) {}

std::string VokarelProtocol::schermregel(int rij) const {
  std::lock_guard l(m_);
  // A row outside the screen throws std::out_of_range.
  return scherm_.at(static_cast<std::size_t>(rij - 1));
}

VokarelProtocol::Recorder VokarelProtocol::recorder() const {
  std::lock_guard l(m_);
  return recorder_;
}

int VokarelProtocol::teller_s() const {
  std::lock_guard l(m_);
  // teller_nu takes no lock itself, because uitvoeren also reaches it while verwerken holds the
  // mutex, which is not recursive.
  return teller_nu();
}

int VokarelProtocol::teller_nu() const {
  if (recorder_ != Recorder::spelen && recorder_ != Recorder::opnemen) return teller_;
  // While the tape runs, teller_ holds the value at sinds_ and the whole seconds since then are
  // added.
  return teller_ + static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(Klok::now() - sinds_).count());
}

void VokarelProtocol::recorder_zetten(Recorder r) {
  // The old state and start time must be used before they are replaced, or the running time so far
  // is lost. Parts of a second drop out at each change: 2.7 seconds of play and then a pause leave
  // 2.
  teller_ = teller_nu();
  sinds_ = Klok::now();
  recorder_ = r;
}

std::string VokarelProtocol::tijd() const {
  const int s = teller_nu();
  char b[16];
  // 3725 seconds become "01:02:05"; the hours start again at 00 after 99.
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", (s / 3600) % 100, (s / 60) % 60, s % 60);
  return b;
}

// Codes 3 and 22 are in neither table, since lengte has to look at the byte after them.
bool VokarelProtocol::eenbyte(unsigned char c) const {
  static const std::set<unsigned char> vokarel = {1,   5,   7,   8,   9,   11,  12,  14,  16,  18,  19,  21,  28,
                                                  192, 193, 194, 195, 196, 197, 198, 199, 201, 204, 206, 207, 208,
                                                  209, 212, 213, 216, 217, 219, 220};
  static const std::set<unsigned char> osd = {1,   2,   4,   5,   6,   7,   10,  12,  17,  18,  19,  20,  21,
                                              25,  26,  27,  28,  31,  192, 193, 194, 195, 196, 197, 198, 199,
                                              201, 204, 213, 214, 217};
  return (zor10_ ? osd : vokarel).count(c) > 0;
}

std::size_t VokarelProtocol::lengte(const std::string& buffer) const {
  const unsigned char c = byte(buffer, 0);
  // Gives the wanted length once that many bytes are there, otherwise 0 for "wait".
  auto heel = [&](std::size_t n) -> std::size_t { return buffer.size() >= n ? n : 0; };
  if (c == 22) {
    if (buffer.size() < 2) return 0;
    const unsigned char sub = byte(buffer, 1);
    if (zor10_) return sub == 80 || sub == 81 || sub == 84 ? 2 : 1;  // a lone 22 is the cursor's end
    return sub == 83 ? heel(4) : 2;
  }
  if (c == 3) {
    if (buffer.size() < 2) return 0;
    const unsigned char sub = byte(buffer, 1);
    if (sub == 29 || (zor10_ && sub == 0)) return heel(4);
    // Two command bytes and the eight characters of "hh:mm:ss".
    if (sub == 186) return heel(10);
    if ((zor10_ && sub == 1) || (!zor10_ && sub == 177)) return heel(11);
    return heel(3);
  }
  if (c < 32 || eenbyte(c)) return 1;
  // Text runs to the next command byte or the end of the buffer and never waits, so text that
  // arrives in two parts is written as two pieces.
  std::size_t n = 1;
  while (n < buffer.size() && byte(buffer, n) >= 32 && !eenbyte(byte(buffer, n))) ++n;
  return n;
}

void VokarelProtocol::tekst_op(const std::string& tekst, Stap& s) {
  for (char c : tekst) {
    // Text stops at the right edge without wrapping. The cursor may then stand one past the last
    // column until a move clamps it.
    if (cx_ >= kolommen_) break;
    scherm_[static_cast<std::size_t>(cy_)][static_cast<std::size_t>(cx_++)] = c;
  }
  const std::string rij = std::to_string(cy_ + 1);
  s.scherm.push_back((rij.size() < 2 ? " " : "") + rij + " " + scherm_[static_cast<std::size_t>(cy_)]);
}

void VokarelProtocol::uitvoeren(const std::string& o, Stap& s, Toestand& t) {
  const unsigned char c = byte(o, 0);
  auto wissen = [&] {
    for (auto& r : scherm_) r.assign(static_cast<std::size_t>(kolommen_), ' ');
    cx_ = cy_ = 0;
  };
  // Positions count from 0 and are clamped, which keeps cy_ a valid row index: row 255 on the
  // 24-row unit becomes index 23.
  auto naar = [&](int rij, int kolom) {
    cy_ = std::clamp(rij, 0, rijen_ - 1);
    cx_ = std::clamp(kolom, 0, kolommen_ - 1);
  };
  auto status = [&] {
    // The names follow the order of the enum Recorder, whose value is the index.
    static const char* namen[] = {"STOP", "PLAY", "REC", "PAUSE"};
    std::string r = std::string(zor10_ ? "OSD" : "VOKAREL") + " VCR " + namen[static_cast<int>(recorder_)] + " " + tijd();
    r.resize(30, ' ');
    return r;
  };
  if (c >= 32 && !eenbyte(c)) return tekst_op(o, s);
  if (c == 3 && o.size() >= 3) {
    const unsigned char sub = byte(o, 1);
    // The two bytes after the 3 come back in front of the answer, so the asker can tell which
    // request it belongs to.
    const std::string echo = o.substr(1, 2);
    if (sub == 48 && byte(o, 2) == 1 && !zor10_) s.antwoord = echo + vast(t.afstand, 4, 3);
    // The clamp keeps the answer at five characters, sign included.
    if (sub == 48 && byte(o, 2) == 7) s.antwoord = echo + vast(std::clamp(t.helling, -99.9, 99.9), 2, 1);
    if (sub == 48 && byte(o, 2) == 5) s.antwoord = echo + tijd();
    if (sub == 1 && byte(o, 2) == 1 && !zor10_) s.antwoord = echo + status();
    if ((sub == 177 && !zor10_) || (sub == 1 && zor10_)) t.afstand = platform::leidend_getal(o.substr(2));
    if (sub == 186) {
      const std::string v = o.substr(2);
      teller_ = static_cast<int>(platform::leidend_getal(v.substr(0, 2)) * 3600 +
                                 platform::leidend_getal(v.substr(3, 2)) * 60 + platform::leidend_getal(v.substr(6, 2)));
      // Restarting the clock makes a running counter go on from the new value; the old start time
      // would add the earlier seconds again.
      sinds_ = Klok::now();
    }
    if (o.size() == 4 && ((sub == 83 && !zor10_) || (sub == 0 && zor10_))) naar(byte(o, 2), byte(o, 3));
    return;
  }
  if (c == 22 && o.size() == 4 && byte(o, 1) == 83) return naar(byte(o, 2), byte(o, 3));
  // What remains longer than one byte has been consumed and has no effect here.
  if (o.size() != 1) return;
  // The recorder codes are the same for both units, so they are handled before the tables part.
  switch (c) {
    case 192: case 193: recorder_zetten(Recorder::spelen); return;
    case 194: recorder_zetten(Recorder::pauze); return;
    case 195: case 196: case 197: case 198: recorder_zetten(Recorder::gestopt); return;
    case 199: recorder_zetten(Recorder::opnemen); return;
    case 201: teller_ = 0; sinds_ = Klok::now(); return;
    default: break;
  }
  // The tables cannot be merged: byte 5 asks the distance here and moves the cursor up on the
  // other unit.
  if (zor10_) {
    switch (c) {
      case 5: s.antwoord = vast(t.afstand, 4, 3); break;
      case 4: s.antwoord = status(); break;
      case 1: case 12: wissen(); break;
      case 2: scherm_[static_cast<std::size_t>(cy_)].assign(static_cast<std::size_t>(kolommen_), ' '); break;
      case 17: naar(cy_ - 1, cx_); break;
      case 18: naar(cy_ + 1, cx_); break;
      case 19: naar(cy_, cx_ - 1); break;
      case 20: naar(cy_, cx_ + 1); break;
      case 21: naar(cy_, 0); break;
      case 22: naar(rijen_ - 1, kolommen_ - 1); break;
      default: break;
    }
    return;
  }
  switch (c) {
    case 12: wissen(); break;
    case 11: scherm_[static_cast<std::size_t>(cy_)].assign(static_cast<std::size_t>(kolommen_), ' '); break;
    case 16: t.afstand = 0; break;
    case 5: naar(cy_ - 1, cx_); break;
    case 7: naar(cy_ + 1, cx_); break;
    case 8: naar(cy_, cx_ - 1); break;
    case 9: naar(cy_, cx_ + 1); break;
    case 206: naar(0, 0); break;
    case 207: naar(rijen_ - 1, kolommen_ - 1); break;
    case 208: naar(cy_, 0); break;
    case 209: naar(cy_, kolommen_ - 1); break;
    default: break;
  }
}

std::vector<Protocol::Stap> VokarelProtocol::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  while (!buffer.empty()) {
    std::size_t n = lengte(buffer);
    // The wait counts from the first time the front command was found unfinished, and later calls
    // end it. After 50 ms all that is there is taken as one command: a lone 22 on the OSD unit
    // then moves the cursor to the last cell.
    if (n == 0) {
      const auto nu = Klok::now();
      if (!half_) {
        half_ = true;
        half_sinds_ = nu;
      }
      if (nu - half_sinds_ < kHalfWacht) break;
      n = buffer.size();
    }
    // Cleared after each command taken, so the next unfinished one gets a full wait of its own.
    half_ = false;
    Stap s;
    s.opdracht = buffer.substr(0, n);
    buffer.erase(0, n);
    uitvoeren(s.opdracht, s, t);
    stappen.push_back(std::move(s));
  }
  return stappen;
}

VokarelOpties vokarel_opties(const std::vector<std::string>& args, std::string& fout) {
  VokarelOpties o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--recorder") {
      o.recorder = true;
    } else if (args[i] == "--soort") {
      // The value is skipped along with the option. Without one the name is empty, which counts as
      // an unknown kind and sets fout.
      const std::string soort = i + 1 < args.size() ? args[++i] : std::string();
      if (soort != "vokarel" && soort != "zor10") fout = "--soort vokarel of zor10, niet '" + soort + "'";
      o.zor10 = soort == "zor10";
    } else {
      // Unknown arguments, --instellen among them, are passed on for sim_main to read.
      o.overige.push_back(args[i]);
    }
  }
  return o;
}

}  // namespace sim
