/*
 * Plays two kinds of data unit that share a function set but differ in frame bytes and command
 * codes. Received bytes are cut into frames, runs of text and single control bytes; a whole frame
 * is carried out on the screen, the switches, the profile or the camera's values, and answered
 * with an ACK frame or a bare NAK. Text lands at the cursor that earlier commands left. One mutex
 * guards this state: the command path holds it for a whole buffer, and the public getters take it
 * for themselves, so code already under the lock uses the fields or the lock-free helper.
 */
#include "sim/dumo/dumo_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {
namespace {
constexpr char kAck = 6;
constexpr char kNak = 21;
constexpr int kKolommen = 40, kRijen = 22;
// How long an incomplete frame may stay in the buffer before it is refused.
constexpr auto kHalfWacht = std::chrono::milliseconds(200);
// A running profile gains one value per step of this length.
constexpr auto kProfielStap = std::chrono::milliseconds(100);

// Unsigned, so that a byte above 127 does not turn negative in lengths and comparisons.
unsigned char byte(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// A count as the unit's four bytes, low first, negative ones in two's complement.
std::string vier_telling(std::int64_t telling) {
  // The cast wraps modulo 2^32: -2.5 is the count -250, FFFFFF06, sent as 06 FF FF FF.
  auto n = static_cast<std::uint32_t>(telling);
  std::string s;
  for (int i = 0; i < 4; ++i, n >>= 8) s.push_back(static_cast<char>(n & 0xFF));
  return s;
}

// A value as its count of hundredths.
std::string vier(double waarde) { return vier_telling(std::llround(waarde * 100)); }

// The reverse of `vier`: 06 FF FF FF gives -2.5 again. It reads four bytes unconditionally, so
// callers check the data's length first.
double als_waarde(const std::string& s) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | byte(s, static_cast<std::size_t>(i));
  return static_cast<double>(static_cast<std::int32_t>(n)) / 100;
}
}  // namespace

DumoProtocol::DumoProtocol(bool nieuwer)
    : nieuwer_(nieuwer), begin_(nieuwer ? 1 : 2), eind_(nieuwer ? 4 : 3),
      scherm_(kRijen, std::string(kKolommen, ' ')) {}

// Rows count from 1 here and from 0 inside; a row outside 1 to 22 makes `at` throw.
std::string DumoProtocol::schermregel(int rij) const {
  std::lock_guard l(m_);
  return scherm_.at(static_cast<std::size_t>(rij - 1));
}

std::string DumoProtocol::statusregel() const {
  std::lock_guard l(m_);
  return statusregel_;
}

// Looks up without adding: a switch that was never touched reads as off.
bool DumoProtocol::schakelaar(const std::string& naam) const {
  std::lock_guard l(m_);
  const auto it = schakelaars_.find(naam);
  return it != schakelaars_.end() && it->second;
}

// Takes no lock, so the caller must hold `m_`. No thread collects values: a running profile's
// count follows from the elapsed time, 1250 ms giving 12, and a stopped one keeps its final count.
int DumoProtocol::opgenomen() const {
  if (!profiel_) return profiel_gestopt_;
  return static_cast<int>((Klok::now() - profiel_sinds_) / kProfielStap);
}

// Unread bytes, not values: each value takes two.
int DumoProtocol::profielstatus() const {
  std::lock_guard l(m_);
  return 2 * (opgenomen() - gelezen_);
}

bool DumoProtocol::profiel_loopt() const {
  std::lock_guard l(m_);
  return profiel_;
}

std::string DumoProtocol::videotijd() const {
  std::lock_guard l(m_);
  return videotijd_;
}

// ACK, start byte, the command's own two head bytes, the data length low byte first, the data, end
// byte. Eleven data bytes give the length 0B 00.
std::string DumoProtocol::antwoord(int kop1, int kop2, const std::string& data) const {
  std::string a{kAck, begin_, static_cast<char>(kop1), static_cast<char>(kop2),
                static_cast<char>(data.size() & 0xFF), static_cast<char>(data.size() >> 8)};
  return a + data + eind_;
}

// Text does not wrap: what passes column 40 is lost, and the cursor then stays behind the last
// column until a command moves it. The log gets the whole row, its number padded to two places.
void DumoProtocol::tekst_op(const std::string& tekst, Stap& s) {
  for (char c : tekst) {
    if (cx_ >= kKolommen) break;
    scherm_[static_cast<std::size_t>(cy_)][static_cast<std::size_t>(cx_++)] = c;
  }
  const std::string rij = std::to_string(cy_ + 1);
  s.scherm.push_back((rij.size() < 2 ? " " : "") + rij + " " + scherm_[static_cast<std::size_t>(cy_)]);
}

void DumoProtocol::wissel(const std::string& naam, Stap& s) {
  // A new map entry starts as false, so the first toggle switches on.
  const bool aan = schakelaars_[naam] = !schakelaars_[naam];
  s.scherm.push_back(naam + (aan ? " aan" : " uit"));
}

// Runs under the lock of `verwerken`. The branches only set `bekend` and `terug`; the one reply is
// built from them at the end.
void DumoProtocol::uitvoeren(int kop1, int kop2, const std::string& data, Stap& s, Toestand& t) {
  // Clamping keeps the cursor a valid index into `scherm_`, so a move past an edge stops there and
  // still counts as known.
  auto naar = [&](int rij, int kolom) {
    cy_ = std::clamp(rij, 0, kRijen - 1);
    cx_ = std::clamp(kolom, 0, kKolommen - 1);
  };
  auto bewegen = [&](int richting) {
    switch (richting) {
      case 1: naar(cy_ - 1, cx_); break;
      case 2: naar(cy_ + 1, cx_); break;
      case 3: naar(cy_, cx_ - 1); break;
      case 4: naar(cy_, cx_ + 1); break;
      case 5: naar(0, 0); break;
      default: return false;
    }
    return true;
  };
  // A missing byte gives -1, which no real byte can, so the range checks below refuse a command
  // that is too short.
  auto param = [&](std::size_t i) { return i < data.size() ? static_cast<int>(byte(data, i)) : -1; };
  // with --weigeren every command is refused; the queries (the newer unit's 1 192, the older one's
  // 0, 1, 3, 6 and 7 under 2) are answered
  const bool vraag = nieuwer_ ? kop1 == 1 && kop2 == 192
                              : kop2 == 2 && (kop1 == 0 || kop1 == 1 || kop1 == 3 || kop1 == 6 || kop1 == 7);
  // Before any branch runs, so that a refused command changes nothing.
  if (weigeren && !vraag) {
    s.antwoord = std::string(1, kNak);
    return;
  }
  bool bekend = true;
  std::string terug;  // the reply's data field
  // the two units' shared function set: the older unit's 0 192 frames, every frame of the newer
  auto functie = [&]() {
    const int f = param(0);
    const bool vraag = kop1 == 1;
    if (vraag) {
      if (f == 1) terug = std::string(1, 1) + vier(t.afstand);
      else if (f == 3) terug = std::string(1, 3) + vier(t.helling);
      else if (f == 0) terug = std::string(1, 0) + "DUMO 6 V3.0";
      else bekend = false;
      return;
    }
    terug = std::string(1, static_cast<char>(f));
    switch (f) {
      case 0:
        // The function byte and a four-byte value.
        if (data.size() != 5) bekend = false;
        else t.afstand = als_waarde(data.substr(1));
        break;
      case 6:
        // The function byte is present here, so the rest is at worst empty, which clears the line.
        statusregel_ = data.substr(1);
        s.scherm.push_back("statusregel 1: " + statusregel_);
        break;
      case 16:
        for (auto& r : scherm_) r.assign(kKolommen, ' ');
        naar(0, 0);
        s.scherm.push_back("scherm gewist");
        break;
      case 19:
        if (data.size() != 3) bekend = false;
        else naar(param(2), param(1));
        // The column comes first in the data, the row second.
        break;
      case 20: bekend = bewegen(param(1)); break;
      case 21: wissel("overlay", s); break;
      case 22:
        if (param(1) < 0 || param(1) > 2) bekend = false;
        else wissel("statusregel " + std::to_string(param(1) + 1), s);
        break;
      case 23: wissel("cursor", s); break;
      case 24: wissel("knipperen", s); break;
      case 25: wissel("achtergrond", s); break;
      case 26: wissel("statusregel achtergrond", s); break;
      case 27: wissel("tekst achtergrond", s); break;
      case 28: wissel("datum", s); break;
      case 29: wissel("tijd", s); break;
      case 31:
        if (param(1) < 0) bekend = false;
        else wissel("veld " + std::to_string(param(1)), s);
        break;
      default: bekend = false;
    }
  };
  if (nieuwer_) {
    if (kop2 == 192 && (kop1 == 0 || kop1 == 1)) functie();
    else bekend = false;
  } else {
    // Both head bytes in one number, so that a single switch tells the pairs apart: 139 and 2 make
    // 35586.
    switch (kop1 * 256 + kop2) {
      case 0 * 256 + 192: functie(); break;
      case 24 * 256 + 0:
        for (auto& r : scherm_) r.assign(kKolommen, ' ');
        naar(0, 0);
        s.scherm.push_back("scherm gewist");
        break;
      case 29 * 256 + 0: bekend = bewegen(param(0)); break;
      case 27 * 256 + 0: naar(0, 0); break;
      case 28 * 256 + 0:
        if (data.size() != 2) bekend = false;
        else naar(param(1), param(0));
        break;
      case 1 * 256 + 1: wissel("overlay", s); break;
      case 2 * 256 + 1:
        if (param(0) < 0 || param(0) > 2) bekend = false;
        else wissel("statusregel " + std::to_string(param(0) + 1), s);
        break;
      case 30 * 256 + 0:
        // Set outright, not toggled: 1 is on, another value or a missing byte is off.
        schakelaars_["cursor"] = param(0) == 1;
        s.scherm.push_back(std::string("cursor ") + (param(0) == 1 ? "aan" : "uit"));
        break;
      case 5 * 256 + 1: wissel("achtergrond", s); break;
      case 6 * 256 + 1: wissel("statusregel achtergrond", s); break;
      case 7 * 256 + 1:
        schakelaars_["tekst achtergrond"] = param(0) == 1;
        s.scherm.push_back(std::string("tekst achtergrond ") + (param(0) == 1 ? "aan" : "uit"));
        break;
      case 8 * 256 + 1: wissel("datum", s); break;
      case 9 * 256 + 1: wissel("tijd", s); break;
      case 1 * 256 + 2: terug = vier(t.afstand); break;
      case 3 * 256 + 2: terug = vier(t.helling); break;
      // Counted here from the fields, since `profielstatus` would take `m_` again. With 12 values
      // taken and 2 read it reports 20 bytes.
      case 6 * 256 + 2: terug = std::string(2, '\0') + vier_telling(2 * (opgenomen() - gelezen_)); break;
      case 0 * 256 + 2: terug = "DUMO 7 V2.1"; break;
      case 64 * 256 + 2:
        if (data.size() != 4) bekend = false;
        else t.afstand = als_waarde(data);
        break;
      case 139 * 256 + 2:
        if (data.size() != 6) {
          bekend = false;
          break;
        }
        // The distance is in the last four bytes; the first two are not used. A new start also
        // forgets what was read of the previous profile.
        t.afstand = als_waarde(data.substr(2));
        profiel_ = true;
        profiel_sinds_ = Klok::now();
        gelezen_ = 0;
        s.scherm.push_back("profiel vanaf " + std::to_string(t.afstand));
        break;
      case 7 * 256 + 2: {
        if (data.size() != 2) {
          bekend = false;
          break;
        }
        // bytes asked, two per value: the inclination as 20 x raw / 255 - 10 reads it back
        const int gevraagd = param(0) + 256 * param(1);
        // An odd request rounds down, 7 bytes giving 3 values, and no more go out than are unread;
        // with none left the data is empty.
        const int n = std::min(gevraagd / 2, opgenomen() - gelezen_);
        gelezen_ += n;
        // An inclination of 2.5 gives 159, which reads back as about 2.47; beyond 10 degrees
        // either way the byte stays at its limit. All values of one reply carry the present
        // inclination.
        const long ruw = std::clamp(std::lround((t.helling + 10) * 255 / 20), 0L, 255L);
        for (int i = 0; i < n; ++i) terug += {static_cast<char>(ruw), '\0'};
        break;
      }
      case 140 * 256 + 2:
        // Count before clearing `profiel_`, or `opgenomen` would return the previous stop's count.
        // What is still unread can be fetched afterwards, and a second stop changes nothing.
        profiel_gestopt_ = opgenomen();
        profiel_ = false;
        s.scherm.push_back("profiel gestopt");
        break;
      case 66 * 256 + 2:
        if (data.size() != 4) {
          bekend = false;
          break;
        }
        videotijd_.clear();
        for (std::size_t i = 0; i < 4; ++i)
          videotijd_ += (i ? ":" : "") + std::to_string(byte(data, i));
        s.scherm.push_back("videotijd " + videotijd_);
        break;
      default: bekend = false;
    }
  }
  s.antwoord = bekend ? antwoord(kop1, kop2, terug) : std::string(1, kNak);
  // Neither a query's answer nor a refusal counts, so the options that delay or lose
  // acknowledgements leave those alone.
  s.bevestiging = bekend && !vraag;
}

std::vector<Protocol::Stap> DumoProtocol::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  while (!buffer.empty()) {
    Stap s;
    const char c = buffer[0];
    if (c == begin_) {
      // Five bytes must be in before the length is known; 0 stands for not yet. The 6 covers those
      // five and the end byte, so 4 data bytes make a frame of 10.
      const std::size_t lengte = buffer.size() >= 5 ? 6 + byte(buffer, 3) + 256u * byte(buffer, 4) : 0;
      if (lengte == 0 || buffer.size() < lengte) {
        // a frame that stops halfway is dropped after a while
        const auto nu = Klok::now();
        if (!half_) {
          half_ = true;
          half_sinds_ = nu;
        }
        // The wait runs across calls from when the frame was first seen incomplete, and later
        // bytes do not restart it. Until it is over the bytes stay in the buffer for the next
        // call.
        if (nu - half_sinds_ < kHalfWacht) break;
        half_ = false;
        s.opdracht = buffer;
        buffer.clear();
        s.antwoord = std::string(1, kNak);
        stappen.push_back(std::move(s));
        continue;
      }
      half_ = false;
      s.opdracht = buffer.substr(0, lengte);
      buffer.erase(0, lengte);
      // The frame is already out of the buffer, so a wrong end byte costs this frame and reading
      // resumes behind it.
      if (s.opdracht.back() != eind_)
        s.antwoord = std::string(1, kNak);
      else
        uitvoeren(byte(s.opdracht, 1), byte(s.opdracht, 2), s.opdracht.substr(5, lengte - 6), s, t);
    } else if (byte(buffer, 0) >= 32) {
      // text at the cursor, as far as it came
      std::size_t n = 1;
      while (n < buffer.size() && byte(buffer, n) >= 32) ++n;
      // Text gets no answer. A run split over two reads still joins on screen, because the cursor
      // stays where the first part ended.
      s.opdracht = buffer.substr(0, n);
      buffer.erase(0, n);
      tekst_op(s.opdracht, s);
    } else {
      // ACK, NAK and any other control byte alone
      s.opdracht = buffer.substr(0, 1);
      // Taken without an answer, as is the other kind's start byte; leaving it would keep this
      // loop on the same byte forever.
      buffer.erase(0, 1);
    }
    stappen.push_back(std::move(s));
  }
  return stappen;
}

// Picks out `--soort` and keeps the other arguments in their order. A wrong or missing value shows
// only in `fout`, since the options are returned all the same.
DumoOpties dumo_opties(const std::vector<std::string>& args, std::string& fout) {
  DumoOpties o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--soort") {
      const std::string soort = i + 1 < args.size() ? args[++i] : std::string();
      if (soort != "nieuw" && soort != "nieuwer") fout = "--soort nieuw of nieuwer, niet '" + soort + "'";
      o.nieuwer = soort == "nieuwer";
    } else {
      o.overige.push_back(args[i]);
    }
  }
  return o;
}

}  // namespace sim
