/*
 * Answers checksummed frames and keeps a text screen with movable items laid over it.
 * VynProtocol::verwerken first copies distance and inclination and brings the timed measurement up
 * to date, then cuts frames from the buffer and checks them. Whole frames go to uitvoeren, which
 * replies with data, an ACK or a NAK; a damaged frame gets a NAK at once. The copies exist because
 * regel also runs for other threads through schermregel, where no Toestand is at hand. The public
 * readers and verwerken take the mutex, and the private methods rely on it being held.
 */
#include "sim/vyn/vyn_sim.h"

#include "platform/waarde.h"

#include <algorithm>
#include <cstdio>

namespace sim {
namespace {
constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;
constexpr int kKolommen = 40, kRijen = 26;
// Marks in the two position bytes instead of a place. With 128 subtracted they become 99 and 0,
// both outside the 40 columns and 26 rows, so neither can be mistaken for a position.
constexpr int kVast = 227, kUit = 128;

// The unit's own sum: four upper-case hexadecimal digits of the byte sum.
std::string som(const std::string& tekst) {
  // Summing as unsigned char keeps bytes from 128 up positive, and only the low 16 bits are sent.
  // The bytes 02, 21 and 03 in hexadecimal add up to 26, giving "0026".
  unsigned s = 0;
  for (unsigned char c : tekst) s += c;
  char b[8];
  std::snprintf(b, sizeof b, "%02X%02X", (s >> 8) & 0xFF, s & 0xFF);
  return b;
}

// With two decimals and a comma, 12.5 becomes "12,50".
std::string getal(double d, int decimalen, bool komma) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", decimalen, d);
  std::string t = b;
  if (komma) std::replace(t.begin(), t.end(), '.', ',');
  return t;
}
}  // namespace

VynProtocol::VynProtocol(bool slechte_som) : slechte_som_(slechte_som), scherm_(kRijen, std::string(kKolommen, ' ')) {}

// Takes the lock and leaves the work to regel, which verwerken's helpers call with the lock
// already held.
std::string VynProtocol::schermregel(int rij) const {
  std::lock_guard l(m_);
  return regel(rij);
}
bool VynProtocol::overlay() const {
  std::lock_guard l(m_);
  return overlay_;
}
bool VynProtocol::achtergrond() const {
  std::lock_guard l(m_);
  return achtergrond_;
}
bool VynProtocol::cursor_aan() const {
  std::lock_guard l(m_);
  return cursor_;
}
bool VynProtocol::meting_loopt() const {
  std::lock_guard l(m_);
  return meting_;
}
int VynProtocol::bevestigingen() const {
  std::lock_guard l(m_);
  return acks_;
}

std::string VynProtocol::regel(int rij) const {
  // Works on a copy: items are drawn over the text at each request, so switching one off brings
  // the text beneath back. Where items overlap, the one with the higher index shows.
  std::string r = scherm_.at(static_cast<std::size_t>(rij - 1));
  for (int i = 0; i < aantal_items; ++i) {
    const Item& it = items_[i];
    if (!it.aan || it.y != rij) continue;
    std::string tekst = it.tekst;
    // Measured items show the latest values instead of the text they were placed with.
    if (i == afstand) tekst = getal(afstand_, 2, true) + " m";
    if (i == helling1 || i == helling2) tekst = getal(helling_, 1, false);
    // Columns count from 1, and characters past column 40 are cut off.
    for (std::size_t k = 0; k < tekst.size() && it.x - 1 + static_cast<int>(k) < kKolommen; ++k)
      r[static_cast<std::size_t>(it.x - 1) + k] = tekst[k];
  }
  return r;
}

void VynProtocol::wissen(bool alles) {
  for (auto& r : scherm_) r.assign(kKolommen, ' ');
  if (alles)
    for (auto& it : items_) it.aan = false;
}

void VynProtocol::meten(const Toestand& t) {
  if (!meting_) return;
  // Adds one value for each interval gone by, so after a gap of three intervals the present
  // inclination is stored three times. Stepping volgende_ from its own value prevents drift. The
  // interval must be positive, or the loop would not advance.
  for (auto nu = Klok::now(); volgende_ <= nu; volgende_ += std::chrono::milliseconds(interval_ms_))
    if (buffer_.size() < 9999) buffer_.push_back(getal(t.helling, 1, false));
}

std::string VynProtocol::data(int bevel, const std::string& data) const {
  std::string f{STX, static_cast<char>(bevel)};
  f += data;
  f.push_back(ETX);
  // The sum covers STX up to and including ETX, not the ACK in front. "ZZZZ" has no hexadecimal
  // digits and so can never match.
  f += slechte_som_ ? "ZZZZ" : som(f);
  f.push_back(EOT);
  return std::string(1, ACK) + f;
}

std::vector<Protocol::Stap> VynProtocol::verwerken(std::string& buffer, Toestand& t) {
  std::vector<Stap> stappen;
  std::lock_guard l(m_);
  // These copies must be fresh before meten and before any row is drawn.
  afstand_ = t.afstand;
  helling_ = t.helling;
  meten(t);
  for (;;) {
    // the driver's acknowledgements of an answer, and whatever stands before a frame
    const auto begin = buffer.find(STX);
    // Without an STX this covers the whole buffer, which is then emptied.
    for (char c : buffer.substr(0, begin))
      if (c == ACK) ++acks_;
    if (begin == std::string::npos) {
      buffer.clear();
      break;
    }
    buffer.erase(0, begin);
    // The search starts after the command and position bytes, so a byte 03 among those does not
    // end the frame. After ETX come four sum digits and EOT, hence the length eind + 6.
    const auto eind = buffer.size() > 4 ? buffer.find(ETX, 4) : std::string::npos;
    if (eind == std::string::npos || buffer.size() < eind + 6) {
      // a frame that never ends is dropped
      if (buffer.size() > 4096) buffer.clear();
      break;
    }
    Stap s;
    s.opdracht = buffer.substr(0, eind + 6);
    buffer.erase(0, eind + 6);
    const bool heel = s.opdracht.substr(eind + 1, 4) == som(s.opdracht.substr(0, eind + 1)) && s.opdracht.back() == EOT;
    if (heel)
      uitvoeren(s.opdracht.substr(0, eind), s, t);
    else
      s.antwoord = std::string(1, NAK);
    stappen.push_back(s);
  }
  return stappen;
}

void VynProtocol::uitvoeren(const std::string& frame, Stap& s, Toestand& t) {
  const int bevel = static_cast<unsigned char>(frame[1]);
  // The row byte comes first, then the column byte; both carry an offset of 128, so 129 is row or
  // column 1.
  const int rb = static_cast<unsigned char>(frame[2]), kb = static_cast<unsigned char>(frame[3]);
  const std::string tekst = frame.substr(4);
  const bool uit = rb == kUit && kb == kUit, vast = rb == kVast && kb == kVast;
  const int x = kb - 128, y = rb - 128;
  const bool geldig = x >= 1 && x <= kKolommen && y >= 1 && y <= kRijen;
  // with --weigeren every command is refused; the reads, answered with data, are answered
  if (weigeren && bevel != 33 && bevel != 84 && bevel != 96 && bevel != 97 && bevel != 122 && bevel != 123) {
    s.antwoord = std::string(1, NAK);
    return;
  }
  // Places or removes one item and tells whether the command was acceptable. Placing replaces the
  // old position, so an item is shown in one place; switching off an item that is already off
  // still succeeds.
  auto item = [&](int i) {
    if (uit) {
      if (items_[i].aan) s.scherm.push_back("item " + std::to_string(i) + " uit");
      items_[i].aan = false;
      return true;
    }
    if (!geldig) return false;
    items_[i] = Item{true, x, y, tekst};
    s.scherm.push_back(regel(y));
    return true;
  };
  // Decides between ACK and NAK at the end; the reads return before that with a data frame.
  bool bekend = true;
  switch (bevel) {
    case 33: s.antwoord = data(bevel, "VYN 1214 SIM 1.0"); return;
    case 84: s.antwoord = data(bevel, getal(t.afstand, 2, true)); return;
    case 96:
    case 97: s.antwoord = data(bevel, getal(t.helling, 1, false)); return;
    case 123: {
      char b[8];
      std::snprintf(b, sizeof b, "%04d", static_cast<int>(buffer_.size()));
      s.antwoord = data(bevel, b);
      return;
    }
    case 122: {
      // Sends at most what is stored, oldest first, and removes it. Asking for 2 out of 1.5, 1.6
      // and 1.7 answers "1.5|1.6" and leaves 1.7 for the next read.
      const auto n = std::min<std::size_t>(buffer_.size(), static_cast<std::size_t>(platform::leidend_getal(tekst)));
      std::string waarden;
      for (std::size_t i = 0; i < n; ++i) waarden += (i ? "|" : "") + buffer_[i];
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
      s.antwoord = data(bevel, waarden);
      return;
    }
    case 49:
    case 57:
      // a restart and the default set-up: an empty overlay without items, the cursor at home
      wissen(true);
      cx_ = cy_ = 1;
      cursor_ = overlay_ = true;
      achtergrond_ = meting_ = false;
      s.scherm.push_back(bevel == 49 ? "herstart" : "standaardinstelling");
      break;
    case 52:
      // An invalid position writes nothing and is refused. Text stops at column 40 and does not
      // wrap.
      bekend = geldig;
      if (!geldig) break;
      cx_ = x;
      cy_ = y;
      for (char c : tekst) {
        if (cx_ > kKolommen) break;
        scherm_[static_cast<std::size_t>(cy_ - 1)][static_cast<std::size_t>(cx_ - 1)] = c;
        ++cx_;
      }
      s.scherm.push_back(regel(y));
      break;
    case 53:
      cursor_ = !uit;
      if (!uit) {
        bekend = geldig;
        cx_ = x;
        cy_ = y;
      }
      break;
    case 54:
      bekend = uit || vast;
      wissen(uit);
      s.scherm.push_back(uit ? "scherm en items gewist" : "scherm gewist");
      break;
    // Any position bytes other than the pair of 128s switch on; the same holds for the background.
    case 55: overlay_ = !uit; s.scherm.push_back(overlay_ ? "overlay aan" : "overlay uit"); break;
    case 56: achtergrond_ = !uit; s.scherm.push_back(achtergrond_ ? "achtergrond aan" : "achtergrond uit"); break;
    case 64: bekend = item(tijd); break;
    case 66: bekend = item(datum); break;
    case 82:
      // The fixed mark sets the distance itself, while other positions place or remove the item
      // that shows it.
      if (vast) {
        std::string w = tekst;
        std::replace(w.begin(), w.end(), ',', '.');
        // Both are set, so a row drawn later in this call does not show the old distance.
        t.afstand = afstand_ = platform::leidend_getal(w);
        s.scherm.push_back("afstand " + tekst);
      } else {
        bekend = item(afstand);
      }
      break;
    case 100: bekend = item(helling1); break;
    case 101: bekend = item(helling2); break;
    case 121:
      // "nnnn:2" starts at an interval of nnnn ms; ":1" stops
      if (tekst.size() == 6 && tekst.substr(4) == ":1") {
        // Stopping leaves the stored values for command 122 to collect.
        meting_ = false;
      } else if (tekst.size() == 6 && tekst.substr(4) == ":2" && platform::leidend_getal(tekst.substr(0, 4)) > 0) {
        meting_ = true;
        interval_ms_ = static_cast<int>(platform::leidend_getal(tekst.substr(0, 4)));
        // A start drops earlier values, and the first new one is due after a full interval:
        // "0500:2" measures after 500 ms.
        buffer_.clear();
        volgende_ = Klok::now() + std::chrono::milliseconds(interval_ms_);
      } else {
        // Reached by "0000:2" too, which is acknowledged but leaves the measurement as it was.
        bekend = tekst.size() == 6 && tekst.substr(4) == ":2";
      }
      s.scherm.push_back(meting_ ? "meting loopt" : "meting gestopt");
      break;
    default: bekend = false;
  }
  s.antwoord = std::string(1, bekend ? ACK : NAK);
  s.bevestiging = bekend;
}

VynOpties vyn_opties(const std::vector<std::string>& args) {
  VynOpties o;
  for (const auto& a : args) {
    // Takes out this simulator's own switch and keeps the other arguments, in their order, for
    // sim_main.
    if (a == "--slechte-som")
      o.slechte_som = true;
    else
      o.overige.push_back(a);
  }
  return o;
}

}  // namespace sim
