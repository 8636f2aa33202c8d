/*
 * Plays the data unit's side of the conversation: received bytes are cut into frames and loose
 * text, and both act on one set of screen rows, switches and stored values. TolmSv::verwerken does
 * the cutting, frame_verwerken answers one frame, and tekst_schrijven places loose text where the
 * cursor stands. Distance and inclination live in the caller's Toestand, which a write command can
 * change and the slope recording reads. The recording is lazy: profiel_bijwerken runs when an
 * accepted frame arrives, before its command is carried out, and adds the steps travelled since.
 * The free functions strip this simulator's own options from the command line.
 */
#include "sim/tolm/tolm_sim.h"

#include <bit>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <thread>

#include "platform/waarde.h"

namespace sim {
namespace {
const std::string ACK = "\x06", NAK = "\x15";

// Packs the value as a 32-bit float, high byte first whatever the host's byte order: 1.0 becomes
// 3F 80 00 00. Narrowing to float keeps about seven significant digits.
std::string vier(double d) {
  const auto u = std::bit_cast<std::uint32_t>(static_cast<float>(d));
  std::string s;
  for (int i = 3; i >= 0; --i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}
// The reverse of vier; bytes past the fourth are ignored and an empty string gives 0.
double uit_vier(const std::string& s) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4 && i < static_cast<int>(s.size()); ++i) u = (u << 8) | static_cast<unsigned char>(s[i]);
  return std::bit_cast<float>(u);
}
std::string bytes(const std::array<unsigned char, 4>& a) { return std::string(a.begin(), a.end()); }

// The codes of the unit's tables, by operation.
bool bekend(int op, int code, TolmSv::Soort soort) {
  // The two variant codes are tested ahead of the shared tables, which leave them out, so the
  // other kinds of unit refuse them.
  if (soort == TolmSv::Soort::brelix && op == 0 && code == 133) return true;
  if (soort == TolmSv::Soort::tolm && op == 2 && code == 145) return true;
  static const std::set<int> schakel = [] {
    std::set<int> s{32, 33, 34, 35, 36};
    for (int groep : {48, 64, 80, 96, 112, 176, 208})
      for (int i = 0; i < 3; ++i) s.insert(groep + i);
    for (int c = 128; c <= 136; ++c)
      if (c != 133) s.insert(c);
    for (int c = 144; c <= 155; ++c) s.insert(c);
    for (int c = 160; c <= 171; ++c) s.insert(c);
    for (int c = 192; c <= 203; ++c) s.insert(c);
    return s;
  }();
  static const std::set<int> lees{32, 251, 48, 49, 50, 64, 65, 80, 81, 96, 112, 113, 128, 144, 145,
                                  160, 161, 162, 177, 178, 179, 224, 225, 255, 33};
  static const std::set<int> schrijf{48, 49, 50, 51, 64, 65, 66, 80, 81, 82, 112, 113, 114,
                                     160, 161, 162, 163, 98, 102, 144, 146, 153, 208};
  return (op == 0 && schakel.count(code)) || (op == 1 && lees.count(code)) || (op == 2 && schrijf.count(code));
}
}  // namespace

TolmSv::TolmSv(Soort s)
    : soort(s), kolommen(s == Soort::tolm_sv ? 50 : 40), rij_statusregel4(s == Soort::brelix ? 24 : 25) {
  // Rows need their full width from the start, because tekst_schrijven assigns characters by index
  // and never lengthens a row.
  for (auto& r : scherm) r = std::string(kolommen, ' ');
  for (auto& r : statusregels) r = std::string(kolommen, ' ');
}

std::optional<TolmSv::Soort> soort_lezen(std::vector<std::string>& args) {
  TolmSv::Soort soort = TolmSv::Soort::tolm_sv;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--soort") continue;
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string w = args[i + 1];
    if (w == "tolm_sv") soort = TolmSv::Soort::tolm_sv;
    else if (w == "tolm") soort = TolmSv::Soort::tolm;
    else if (w == "brelix") soort = TolmSv::Soort::brelix;
    else return std::nullopt;
    // Option and value go together, and the index steps back so that the argument now in this
    // place is not skipped. At i = 0 the unsigned index wraps round and ++i returns it to 0. When
    // the option is repeated, the last value wins.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    --i;
  }
  return soort;
}

std::optional<int> stap_lezen(std::vector<std::string>& args) {
  int stap = 10;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--stap") continue;
    if (i + 1 >= args.size()) return std::nullopt;
    const double d = platform::leidend_getal(args[i + 1]);
    // The first test refuses fractions, as 12.5 differs from 12. The limit of 255 lets the step
    // fit the single byte in which read 33 reports it.
    if (d != static_cast<int>(d) || d < 1 || d > 255) return std::nullopt;
    stap = static_cast<int>(d);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    --i;
  }
  return stap;
}

void TolmSv::profiel_bijwerken(const Toestand& t) {
  if (!profiel_aan) return;
  // Centimetres travelled from the origin, positive in the set direction. Travel the other way
  // gives a negative count of steps, which stores nothing.
  const double gereden = (vooruit ? t.afstand - profiel_vanaf : profiel_vanaf - t.afstand) * 100;
  // The small addition absorbs binary rounding: 0.29 m times 100 comes out just under 29, and with
  // a step of 1 cm the floor alone would lose a step.
  const long stappen = static_cast<long>(std::floor(gereden / stap_cm + 1e-9));
  const int ruw = static_cast<int>(std::lround(t.helling * 1024 / 16.56832));
  // The steps made since the last call all get the present inclination. The counter never goes
  // down, so going back and covering the same ground again stores nothing new. The mask keeps
  // negative values as 16-bit two's complement: -1024 is stored as 64512.
  for (; profiel_gemaakt < stappen; ++profiel_gemaakt) profiel.push_back(ruw & 0xFFFF);
}

std::string TolmSv::regel_van(int rij) const {
  std::string t;
  if (rij == 1 || rij == 2 || rij == 3) t = statusregels[rij - 1];
  else if (rij == rij_statusregel4) t = statusregels[3];
  else t = scherm[rij - 1];
  char kop[8];
  std::snprintf(kop, sizeof kop, "%2d ", rij);
  return kop + t;
}

std::vector<std::string> TolmSv::tekst_schrijven(const std::string& tekst) {
  std::vector<std::string> veranderd;
  for (char c : tekst) {
    if (cursor_y >= 3 && cursor_y < rij_statusregel4 - 1 && cursor_x < static_cast<int>(kolommen))
      scherm[cursor_y][cursor_x] = c;
    ++cursor_x;
  }
  if (cursor_y >= 3 && cursor_y < rij_statusregel4 - 1) veranderd.push_back(regel_van(cursor_y + 1));
  return veranderd;
}

std::string TolmSv::gebabbel(const Toestand&) { return "?"; }

Protocol::Stap TolmSv::frame_verwerken(const std::string& f, Toestand& t) {
  Stap s;
  s.opdracht = f;
  const int code = static_cast<unsigned char>(f[1]);
  const int op = static_cast<unsigned char>(f[2]);
  // The data starts after five leading bytes and stops before the closing one. A length byte of 4
  // makes a frame of 10 bytes, with data at indexes 5 to 8.
  const std::string data = f.substr(5, f.size() - 6);
  if (ack_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ack_ms));
  // with --weigeren every switch and write is refused, reads answered
  if (altijd_nak || (weigeren && op != 1) || !bekend(op, code, soort)) {
    s.antwoord = NAK;
    return s;
  }
  std::string antwoord;
  // Reads past the end of the data give 0, so short frames need no length check where this is
  // used.
  const auto b = [&](std::size_t i) -> unsigned char { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0; };
  // This must come before the command: a stop, a change of direction or a new distance would
  // otherwise alter the sum for steps already travelled.
  profiel_bijwerken(t);
  if (op == 0 && code >= 32 && code <= 36) {
    // forwards, backwards, on, off, initialised (the buffer emptied, travel counted from here)
    if (code == 32 || code == 33) vooruit = code == 32;
    if (code == 34) profiel_aan = true;
    if (code == 35) profiel_aan = false;
    // Both codes restart the travel count at the present distance, but switching on keeps the
    // values not yet read.
    if (code == 34 || code == 36) {
      if (code == 36) profiel.clear();
      profiel_vanaf = t.afstand;
      profiel_gemaakt = 0;
    }
  } else if (op == 0) {
    if (code == 136) {
      for (auto& r : scherm) r = std::string(kolommen, ' ');
      // Status lines survive the clearing, so their rows are not reported. The cursor lands on a
      // status row, and loose text is dropped until a cursor command moves it.
      for (int r = 4; r < rij_statusregel4; ++r) s.scherm.push_back(regel_van(r));
      cursor_x = cursor_y = 0;
    } else if (code == 133) {
      achtergrond = achtergrond == 0 ? 1 : 0;
    } else {
      // items come in threes from the start of their group of sixteen: on, off, over
      const int basis = code - (code & 15) % 3;
      if (code >= 131) {  // colour pair and clearing: nothing kept
        s.antwoord = ACK;
        s.bevestiging = true;
        return s;
      }
      aan[basis] = code == basis ? true : code == basis + 1 ? false : !aan[basis];
    }
  } else if (op == 1) {
    // the variants give line and channel numbers as digits
    const int p = b(0) >= '0' && b(0) <= '9' ? b(0) - '0' : b(0);
    switch (code) {
      case 48: antwoord = vier(t.afstand) + "\x03"; break;
      case 251: antwoord = vier(t.helling) + "\x03"; break;  // the instant inclination
      case 50: antwoord = vier(afstand_constante) + "\x03"; break;
      case 160: antwoord = vier(teller1) + "\x03"; break;
      case 162: antwoord = vier(teller1_constante) + "\x03"; break;
      // The character list keeps the zero bytes, which a C string literal would end at.
      case 49: antwoord = std::string{static_cast<char>(4), static_cast<char>(aan[48] ? 1 : 0), 0, 0}; break;
      case 64: antwoord = bytes(datum); break;
      case 80: antwoord = bytes(tijd); break;
      case 112: antwoord = bytes(videoteller); break;
      case 65: case 81: case 96: case 113: case 128: case 145: case 161:
        antwoord = std::string(4, '\0');
        antwoord[1] = aan[code - 1] || (code == 145 && aan[144 + 3 * (p - 1)]) ? 1 : 0;
        break;
      case 144: {
        const std::string& r = statusregels[(p >= 1 && p <= 4) ? p - 1 : 0];
        // five header bytes for the Tolm_SV cut; one printable one for the variants' cleaning
        antwoord = "L" + std::string(soort == Soort::tolm_sv ? "H0000" : "#") + r + "\r\n";
        break;
      }
      case 177: antwoord = "L" + vier(p == 0 ? t.helling : 0) + "\x03"; break;
      case 178: antwoord = std::string(5, '\0'); break;
      case 33: {
        // the echo, the five status bytes (fault, stored values, step, on, direction), the end
        const int n = static_cast<int>(std::min<std::size_t>(profiel.size(), 255));
        antwoord = std::string{2, 33, 1, 0, 0, 0, static_cast<char>(n), static_cast<char>(stap_cm),
                               static_cast<char>(profiel_aan ? 1 : 0), static_cast<char>(vooruit ? 1 : 0), 3};
        break;
      }
      case 32: {
        // 2, 32, 1, two bytes, the count, the values low byte first, the end
        const std::size_t n = std::min<std::size_t>(profiel.size(), 255);
        antwoord = std::string{2, 32, 1, 0, 0, static_cast<char>(n)};
        for (std::size_t i = 0; i < n; ++i) {
          antwoord += static_cast<char>(profiel.front() & 0xFF);
          antwoord += static_cast<char>(profiel.front() >> 8);
          profiel.pop_front();
        }
        antwoord += '\x03';
        break;
      }
      case 255: antwoord = identificatie; break;
      default: break;  // 179, 224, 225: nothing the driver collects
    }
  } else {
    switch (code) {
      case 48: t.afstand = uit_vier(data); break;
      case 51: afstand_constante = uit_vier(data); break;
      case 160: teller1 = uit_vier(data); break;
      case 163: teller1_constante = uit_vier(data); break;
      case 64: datum = {b(0), b(1), b(2), b(3)}; break;
      case 80: tijd = {b(0), b(1), b(2), b(3)}; break;
      case 112: videoteller = {b(0), b(1), b(2), b(3)}; break;
      case 98: cursor_x = b(0); cursor_y = b(1); break;
      case 146: achtergrond = b(0); break;
      case 145: achtergrond = static_cast<int>(platform::leidend_getal(data)); break;
      case 144: {
        const int n = b(0);
        if (n >= 1 && n <= 4) {
          // Padding first and cutting afterwards gives exactly the row width for short and long
          // text alike: "AB" on 40 columns gets 38 spaces.
          statusregels[n - 1] = (data.substr(1) + std::string(kolommen, ' ')).substr(0, kolommen);
          s.scherm.push_back(regel_van(n == 4 ? rij_statusregel4 : n));
        }
        break;
      }
      case 208: titel = data.substr(1); s.scherm.push_back("titel " + titel); break;
      default: break;  // formats, positions, cursor moves, attributes: acknowledged
    }
  }
  s.antwoord = ACK;
  // An empty reply means that the ACK is the whole answer, as for writes, switches and the reads
  // without data.
  s.bevestiging = antwoord.empty();
  if (!antwoord.empty()) {
    if (laat_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(laat_ms));
    // The stray bytes go between the ACK and the reply, and are cleared so that they are sent
    // once.
    s.antwoord += zwerfbytes + antwoord;
    zwerfbytes.clear();
  }
  return s;
}

std::vector<Protocol::Stap> TolmSv::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  while (!buffer.empty()) {
    if (buffer[0] != '\x02') {
      // raw text at the cursor, up to the next frame
      const auto eind = buffer.find('\x02');
      Stap s;
      s.opdracht = buffer.substr(0, eind);
      buffer.erase(0, s.opdracht.size());
      s.scherm = tekst_schrijven(s.opdracht);
      stappen.push_back(s);
      continue;
    }
    if (buffer.size() < 6) break;
    // The cast keeps lengths above 127 positive. A frame is cut by this length, so a 02 byte
    // within its data starts no new frame; an unfinished frame stays in the buffer for the next
    // call.
    const std::size_t lengte = 6 + static_cast<unsigned char>(buffer[3]);
    if (buffer.size() < lengte) break;
    const std::string f = buffer.substr(0, lengte);
    buffer.erase(0, lengte);
    stappen.push_back(frame_verwerken(f, t));
  }
  return stappen;
}

}  // namespace sim
