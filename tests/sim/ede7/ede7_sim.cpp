/*
 * Plays a data unit on a byte stream: verwerken cuts the buffer into frames, carries out each one
 * and returns a step with the answer and the screen rows it changed. Reads go to lezen, writes to
 * schrijven, and commands are handled in the loop itself. All of them work on the same counters,
 * windows, fields and switches under m_, which the public getters lock too, so a test may look in
 * from another thread. The counters follow the distance in Toestand, and only when verwerken is
 * called.
 */
#include "sim/ede7/ede7_sim.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sim {
namespace {
constexpr char STX = 0x02;
constexpr char CR = 0x0D;
const std::string ACK = "\x06";
const std::string NAK = "\x15";

// the unit's commands without data (overlay items, counters to zero, cursor, measuring, reset)
const std::set<int> kCommandos = {32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  50,  51,  52,  53,
                                  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  80,  81,  84,  85,  86,  87,
                                  88,  89,  90,  91,  96,  97,  98,  112, 113, 114, 115, 116, 119, 120, 121, 122,
                                  123, 124, 125, 126, 127, 130, 131, 132, 133, 134, 135, 136, 137, 138, 140, 141,
                                  142, 143, 144, 145, 146, 147, 148, 149, 150, 151};
// the items switched on and off: the code that switches on, the code that switches off
const std::map<int, int> kUit = {{32, 33},   {34, 35},   {36, 37},   {38, 39},   {40, 41},   {42, 43},  {50, 51},
                                 {52, 53},   {54, 55},   {56, 57},   {58, 59},   {60, 61},   {62, 63},  {80, 81},
                                 {84, 85},   {86, 87},   {88, 89},   {122, 123}, {125, 126}, {130, 131}, {132, 133},
                                 {134, 135}, {142, 143}, {144, 145}, {146, 147}, {148, 149}, {150, 151}};
// the settings written as one or two values, kept as they come
const std::set<int> kInstellingen = {33, 36, 37, 38, 40, 41, 42, 63, 64, 65, 66, 67, 69, 70, 71, 72, 73, 74, 75, 141, 145, 201};

// Past the end it gives 0, so short data reads as zeros. The unsigned cast keeps a byte such as C8
// at 200 instead of -56.
unsigned char b(const std::string& s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

// Low byte first, and only the lowest 16 bits: 720 becomes D0 02, -150 becomes 6A FF.
std::string twee(long v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

long honderdsten(double graden) { return std::lround(graden * 100); }
}  // namespace

// The array has 17 places so that n is its own index; beyond 16, or below 0, at() throws.
std::string Ede7Protocol::tekstveld(int n) const {
  std::lock_guard l(m_);
  return velden_.at(static_cast<std::size_t>(n));
}
std::string Ede7Protocol::systeemtekst() const {
  std::lock_guard l(m_);
  return systeemtekst_;
}
int Ede7Protocol::systeemveld() const {
  std::lock_guard l(m_);
  return systeemveld_;
}
std::string Ede7Protocol::schermregel(int rij) const {
  std::lock_guard l(m_);
  return scherm_regel(rij);
}
// A window that was never written gives -1, -1; written ones cannot be negative, because schrijven
// reads the bytes unsigned.
std::pair<int, int> Ede7Protocol::venster(int code) const {
  std::lock_guard l(m_);
  const auto it = vensters_.find(code);
  return it == vensters_.end() ? std::pair{-1, -1} : it->second;
}
long Ede7Protocol::teller(int n) const {
  std::lock_guard l(m_);
  return n == 1 ? teller1_ : teller2_;
}
// Switches are stored under the code that switches them on, so asking by an off code gives false.
bool Ede7Protocol::schakelaar(int code) const {
  std::lock_guard l(m_);
  const auto it = schakelaars_.find(code);
  return it != schakelaars_.end() && it->second;
}
int Ede7Protocol::frames() const {
  std::lock_guard l(m_);
  return frames_;
}

// The caller must hold m_. verwerken calls this with the lock taken, and the mutex is not
// recursive, so going through schermregel there would deadlock. Texts are laid in the order of
// fields 1 to 16 and then the system text, a later one overwriting an earlier one where they
// overlap.
std::string Ede7Protocol::scherm_regel(int rij) const {
  std::string r;
  auto plaats = [&](std::pair<int, int> v, const std::string& tekst) {
    if (v.second != rij || tekst.empty()) return;
    const auto k = static_cast<std::size_t>(std::max(v.first, 0));
    if (r.size() < k + tekst.size()) r.resize(k + tekst.size(), ' ');
    r.replace(k, tekst.size(), tekst);
  };
  // a field stands at its own window, on a new unit field n on row n - 1
  for (int n = 1; n <= 16; ++n) {
    // Field n has window code 106 + n: field 3 looks at 109 and, without a window, stands at
    // column 0 of row 2.
    const auto it = vensters_.find(106 + n);
    plaats(it == vensters_.end() ? std::pair{0, n - 1} : it->second, velden_[static_cast<std::size_t>(n)]);
  }
  const auto it = vensters_.find(132);
  plaats(it == vensters_.end() ? std::pair{0, 16} : it->second, systeemtekst_);
  return r;
}

// An empty result means an unknown code, which verwerken turns into NAK, so a known code must
// return at least one byte.
std::string Ede7Protocol::lezen(int code, const Toestand& t) const {
  auto schakel = [&](int c) { return std::string(1, static_cast<char>(schakelaars_.count(c) && schakelaars_.at(c) ? 1 : 0)); };
  // a setting as it was written, else the unit's own
  auto instelling = [&](int c, int standaard) {
    const auto it = instellingen_.find(c);
    return std::string(1, static_cast<char>(it == instellingen_.end() ? standaard : b(it->second, 0)));
  };
  switch (code) {
    case 32: return twee(720) + twee(576);
    case 33: return std::string(1, 16);
    case 34: return instelling(63, 1);
    case 35: return instelling(74, 1);
    case 36: return schakel(86);
    case 37: return schakel(84);
    case 38: return std::string(1, instelling(75, 1) == std::string(1, 2) ? 0 : 1);
    case 39: return schakel(80);
    case 40:
    case 41: return std::string(klok_.begin(), klok_.end());
    // Four bytes, low first, made of two halves: 70000 goes out as 70 11 01 00.
    case 43: return twee(teller1_) + twee(teller1_ >> 16);
    case 44: return twee(teller2_);
    // The inclination counts from the last zeroing: zeroed at 3.20 and now at 5.00 it reads 180.
    case 45: return twee(honderdsten(t.helling) - helling_dig_nul_);
    case 46: return twee(honderdsten(t.helling) - helling_ana_nul_);
    case 50: return {2, 1, 0, 7};
    case 51: return "OK!";
    case 52: return instelling(201, 0);
    case 54: return schakel(122);
    case 55: case 56: case 57: case 60: case 61: case 63: case 64: return twee(0);
    case 58: return std::string(1, static_cast<char>(eenheid_));
    case 59: return twee(1) + twee(2) + twee(3);
    case 62: return std::string(1, 0);
    default: return {};
  }
}

// The length of the data helps choose the branch, so the order matters. Code 141 with four bytes
// places a window, with any other length it is kept as a setting; 33 with two bytes and 37 with
// one byte also have their own branch before the settings. False makes verwerken answer NAK.
bool Ede7Protocol::schrijven(int code, const std::string& data, Toestand& t) {
  (void)t;
  // Low byte first and unsigned, so it starts at the highest byte: 2C 01 gives 1 x 256 + 44 = 300,
  // which as a window's position is column 20.
  auto getal = [&](std::size_t van, int bytes) {
    long v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + b(data, van + static_cast<std::size_t>(i));
    return v;
  };
  if (code == 32 && data.size() == 5) {
    std::copy(data.begin(), data.end(), klok_.begin());
  } else if (code == 33 && data.size() == 2) {
    fototeller_ = static_cast<int>(getal(0, 2));
  } else if ((code == 35 || code == 39) && data.size() == 4) {
    (code == 35 ? teller1_ : teller2_) = getal(0, 4);
  } else if (code == 37 && data.size() == 1) {
    eenheid_ = b(data, 0);
  } else if (((code >= 96 && code <= 98) || (code >= 102 && code <= 142)) && data.size() == 4) {
    // windows in fifteenths of a column and a row
    vensters_[code] = {static_cast<int>(getal(0, 2) / 15), static_cast<int>(getal(2, 2) / 15)};
  } else if (code == 160 && data.size() == 1) {
    // A refused number leaves the earlier choice standing, and gekozen_ stays a valid index into
    // velden_.
    if (b(data, 0) < 1 || b(data, 0) > 16) return false;
    gekozen_ = b(data, 0);
    systeem_ = false;
  } else if (code == 161 && data.size() % 2 == 0) {
    // Each character takes two bytes and only the first is kept. Empty data is accepted and clears
    // the text; an odd length is refused.
    std::string tekst;
    for (std::size_t i = 0; i < data.size(); i += 2) tekst += data[i];
    (systeem_ ? systeemtekst_ : velden_[static_cast<std::size_t>(gekozen_)]) = tekst;
  } else if (code == 162 && data.size() == 1) {
    if (b(data, 0) < 1 || b(data, 0) > 16) return false;
    systeemveld_ = b(data, 0);
    systeem_ = true;
  } else if (kInstellingen.count(code)) {
    instellingen_[code] = data;
  } else if (!(code == 36 && data.size() == 3)) {
    return false;
  }
  return true;
}

std::vector<Protocol::Stap> Ede7Protocol::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  // The first call puts both counters at the camera's distance; later calls add only the
  // difference, so a counter that was zeroed or written keeps its own offset. Zeroed at 12.3 m
  // (123), it stands at 5 when the camera reaches 12.8 m (128).
  if (!begonnen_) {
    teller1_ = teller2_ = gezien_dm_ = std::lround(t.afstand * 10);
    begonnen_ = true;
  }
  // the counters run with the camera (driving, the keys, other values per answer)
  const long dm = std::lround(t.afstand * 10);
  // Done before the frames are handled; otherwise distance covered before a zeroing command would
  // be added after it.
  teller1_ += dm - gezien_dm_;
  teller2_ += dm - gezien_dm_;
  gezien_dm_ = dm;
  for (;;) {
    const auto begin = buffer.find(STX);
    if (begin == std::string::npos) {
      buffer.clear();
      break;
    }
    buffer.erase(0, begin);
    if (buffer.size() < 5) break;
    const int lengte = b(buffer, 1) + 256 * b(buffer, 2);
    const int soort = b(buffer, 3);
    const int code = b(buffer, 4);
    // The place where the CR should be: 6 for a command, 5 for a read, 9 for a write of four
    // bytes. Going by the length lets the data itself hold a 0D.
    std::size_t eind = 5 + static_cast<std::size_t>(soort == 0 ? 1 : soort == 1 ? 0 : lengte);
    // An incomplete frame stays in the buffer, and the next call resumes with it.
    if (buffer.size() <= eind) break;
    // a length that does not count the data's bytes: the frame runs to the next CR
    if (buffer[eind] != CR) {
      eind = buffer.find(CR, eind);
      if (eind == std::string::npos) break;
    }
    Stap s;
    s.opdracht = buffer.substr(0, eind + 1);
    buffer.erase(0, eind + 1);
    ++frames_;
    // Takes off the five leading bytes and the closing CR.
    const std::string data = s.opdracht.substr(5, s.opdracht.size() - 6);
    std::array<std::string, 17> voor;
    for (int r = 0; r <= 16; ++r) voor[static_cast<std::size_t>(r)] = scherm_regel(r);
    if (weigeren && soort != 1) {
      // with --weigeren every command and write is refused, reads answered
      s.antwoord = NAK;
    } else if (soort == 0 && kCommandos.count(code)) {
      s.antwoord = ACK;
      for (const auto& [aan, uit] : kUit) {
        if (code == aan) schakelaars_[aan] = true;
        if (code == uit) schakelaars_[aan] = false;
      }
      // Clears the sixteen fields; the system text and the windows stay.
      if (code == 91) velden_.fill({});
      if (code == 112) teller1_ = 0;
      if (code == 113) teller2_ = 0;
      if (code == 114) helling_dig_nul_ = static_cast<int>(honderdsten(t.helling));
      if (code == 124) helling_ana_nul_ = static_cast<int>(honderdsten(t.helling));
    } else if (soort == 1) {
      const std::string w = lezen(code, t);
      // A read of 51 gives 02 33 03 00 4F 4B 21 0D: STX, the code, the count 3, "OK!" and CR.
      s.antwoord = w.empty() ? NAK : std::string{STX, static_cast<char>(code)} + twee(static_cast<long>(w.size())) + w + CR;
    } else if (soort == 2) {
      s.antwoord = schrijven(code, data, t) ? ACK : NAK;
    } else {
      s.antwoord = NAK;
    }
    s.bevestiging = soort != 1 && s.antwoord == ACK;
    for (int r = 0; r <= 16; ++r) {
      // Comparing whole rows catches the effect of a moved window as well as of new text; a row
      // that became empty is reported with its number alone.
      const std::string na = scherm_regel(r);
      if (na == voor[static_cast<std::size_t>(r)]) continue;
      s.scherm.push_back((r < 10 ? "0" : "") + std::to_string(r) + " " + na);
    }
    stappen.push_back(std::move(s));
  }
  return stappen;
}

}  // namespace sim
