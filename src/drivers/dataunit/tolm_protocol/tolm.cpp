/*
 * Drives a display and measuring unit over a serial port by building framed commands, sending them
 * and taking the replies apart. The request lives in shared members: a read sets them in `lezen`
 * and goes out through `voeruit2`, which parses the reply by `antwoordformaat`; a write passes
 * through `schrijven` and `voeruit3`, a switch through `schakelen` and `voeruit1`. Because those
 * members are shared, they must be complete before a `voeruit` method runs, and most public
 * methods do their work inside `uitwisseling`. Writes and switches wait for an ACK in
 * `bevestiging`; plain text from `ZetTekst` does not. What differs between units (reply formats,
 * widths, rows, background command) comes from `variant_`.
 */
#include "drivers/dataunit/tolm_protocol/tolm.h"

#include "platform/settings.h"
#include "platform/apparaatfouten.h"
#include "platform/meldingen.h"

#include <QDate>
#include <QTime>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tolm {

using platform::Apparaatfout;
using platform::blanco_teken;
using platform::hex_tekst;
using platform::leidend_getal;

namespace {
constexpr char ACK = 6;
constexpr char NAK = 21;
// A unit that never stops sending ends a text collection here.
constexpr int TEKST_LIMIET_MS = 2000;
// The width a variant composes its status lines in.
constexpr std::size_t REGEL_VARIANT = 40;
constexpr double PI = 3.14159265359;

// The opening of a range message, with 1 as the lower bound: `bereik("X", 40)` gives "X: (1-40):
// ", after which the caller adds the refused value.
std::string bereik(const char* as, int tot) { return std::string(as) + ": (1-" + std::to_string(tot) + "): "; }

// Built with a count and not from a C string, so that a zero byte also gives a text of length 1.
std::string byte_tekst(unsigned char b) { return std::string(1, static_cast<char>(b)); }

// The number an argument holds; a text that begins with no number cannot be shown in a message.
double getal_van(const Waarde& w, bool voor_melding) {
  // The check runs only when the caller is going to show the number; without it the conversion is
  // left wholly to `Waarde`.
  if (voor_melding && w.soort() == Waarde::Soort::tekst) {
    const std::string t = w.tekst();
    const auto i = t.find_first_not_of(" \t");
    const bool getal = i != std::string::npos &&
                       (std::isdigit(static_cast<unsigned char>(t[i])) || std::strchr("+-.&", t[i]));
    if (!getal) throw Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist));
  }
  return w.getal();
}

// The two-digit number at `pos`: in "12:34:56" position 3 gives 34. A text that ends before `pos`
// gives 0, so a missing part counts as zero.
int stuk(const std::string& t, std::size_t pos) {
  return pos < t.size() ? static_cast<int>(leidend_getal(t.substr(pos, 2))) : 0;
}
}  // namespace

// Takes the four bytes before the last one, since the last is the closing ETX, and joins them with
// the highest byte first. 41 48 00 00 03 (hex) gives 12.5. Four bytes or fewer, an infinity or a
// NaN give no value, which callers must keep apart from a real 0.
std::optional<double> float_lezen(const std::string& bytes) {
  if (bytes.size() <= 4) return std::nullopt;
  const std::string v = bytes.substr(bytes.size() - 5, 4);
  std::uint32_t u = 0;
  for (char c : v) u = (u << 8) | static_cast<unsigned char>(c);
  const float f = std::bit_cast<float>(u);
  if (!std::isfinite(f)) return std::nullopt;
  return float_afronden(f);
}

// Goes through seven significant digits, about what a float holds, so that no binary noise shows.
// Between -1000 and 1000 the result is also rounded to hundredths: 12.345678 becomes 12.34568 and
// then 12.35, while 1234.567 keeps its three decimals.
double float_afronden(float waarde) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(waarde));
  const double d = leidend_getal(buf);
  if (d >= -1000 && d <= 1000) return static_cast<double>(platform::afronden_even(d * 100)) / 100;
  return d;
}

// The counterpart of `float_lezen`: always four bytes, highest first, without the ETX. 12.5 gives
// 41 48 00 00 in hex.
std::string float_bytes(double waarde) {
  const auto u = std::bit_cast<std::uint32_t>(static_cast<float>(waarde));
  std::string uit;
  for (int i = 3; i >= 0; --i) uit += static_cast<char>((u >> (8 * i)) & 0xFF);
  return uit;
}

// Turns four reply bytes into one text with "|" between the parts: 3, 1, 10, 5 gives
// "0.0|aan|X-position= 10|Y-position= 5". A first byte above 5 or a second above 1 leaves its part
// empty; fewer than four bytes give no text at all.
std::optional<std::string> afstand_status_tekst(const std::string& a) {
  if (a.size() < 4) return std::nullopt;
  static const char* formaten[] = {"00000", "0", "0000.0", "0.0", "0000.00", "0.00"};
  const auto b = [&](int i) { return static_cast<unsigned char>(a[i]); };
  const std::string formaat = b(0) < 6 ? formaten[b(0)] : "";
  const std::string stand = b(1) == 0 ? "uit" : b(1) == 1 ? "aan" : "";
  return formaat + "|" + stand + "|X-position= " + std::to_string(b(2)) + "|Y-position= " + std::to_string(b(3));
}

// The bytes arrive as day, month and the two halves of the year, the order in which `datum` sends
// them. They are joined without leading zeros: 5, 3, 20, 24 gives "5-3-2024".
std::optional<std::string> datum_tekst(const std::string& a) {
  if (a.size() < 4) return std::nullopt;
  const auto b = [&](int i) { return std::to_string(static_cast<unsigned char>(a[i])); };
  return b(0) + "-" + b(1) + "-" + b(2) + b(3);
}

// The table of switch names that `schakelaar` searches, built at the first call and kept for the
// life of the program, so the reference stays valid.
const std::vector<Schakelaar>& schakelaars() {
  static const std::vector<Schakelaar> t = [] {
    const std::pair<const char*, int> items[] = {
        {"meterteller", 48},  {"datum", 64},          {"tijd", 80},           {"cursor", 96},
        {"videoteller", 112}, {"overlay", 128},       {"statusregel1", 144},  {"statusregel2", 147},
        {"statusregel3", 150}, {"statusregel4", 153}, {"statusregel1_achtergrond", 160},
        {"statusregel2_achtergrond", 163}, {"statusregel3_achtergrond", 166}, {"statusregel4_achtergrond", 169},
        {"teller1", 176},     {"AD_omzetter1", 192},  {"AD_omzetter2", 195},  {"AD_omzetter3", 198},
        {"AD_omzetter4", 201}, {"titeltekstfunctie", 208}};
    std::vector<Schakelaar> v;
    // Each item takes three successive codes for on, off and toggle: "datum" with 64 gives
    // `datum_aan` 64, `datum_uit` 65 and `datum_wissel` 66. That is why the base codes of
    // neighbouring status lines lie three apart; a new item needs three free codes.
    for (const auto& [naam, code] : items) {
      v.push_back({std::string(naam) + "_aan", code});
      v.push_back({std::string(naam) + "_uit", code + 1});
      v.push_back({std::string(naam) + "_wissel", code + 2});
    }
    // the colour pair codes run opposite to the members' names
    v.push_back({"overlay_wit_zwart", 131});
    v.push_back({"overlay_zwart_wit", 132});
    v.push_back({"regel_wissen", 134});
    v.push_back({"van_cursor_tot_einde_wissen", 135});
    return v;
  }();
  return t;
}

// Tries the three layouts in turn and returns the date as eight digits: "05-03-2024" gives
// "20240305". QDate also checks the calendar, so 30 February fits none of them and gives no value.
std::optional<std::string> datum_cijfers(const std::string& tekst) {
  const QString t = QString::fromLatin1(tekst.c_str()).trimmed();
  for (const char* vorm : {"yyyyMMdd", "dd-MM-yyyy", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(t, vorm);
    if (d.isValid()) return d.toString("yyyyMMdd").toStdString();
  }
  return std::nullopt;
}

Tolm::Tolm(kader::Rij rij, platform::Klok& klok, Variant variant)
    : Kader(std::move(rij), klok), variant_(variant) {}
Tolm::~Tolm() = default;

// Puts the cursor at column 5, row 5 and then sends the stored background colour, after a pause of
// 100 ms. A standard exception from either step ends here as a message and does not reach the
// caller.
void Tolm::na_openen() {
  try {
    klok().slapen(100);
    Waarde x(5), y(5);
    Cursor_positie(x, y);
    Waarde k(static_cast<int>(leidend_getal(
        platform::GetSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur", "0"))));
    overlay_wit_zwart_wissel(k);
  } catch (const std::exception&) {
    melding(rij().opentekst());
  }
}

// The readable form of a frame for messages: the "2" and "3" at the ends stand for the STX and ETX
// bytes of `frame_bouwen`. `data_deel` goes in as given, so the caller decides how data looks.
std::string Tolm::hex_van(const std::string& data_deel) {
  return "2" + hex_tekst(opdrachtcode) + hex_tekst(bewerking) + hex_tekst(datalengte) + hex_tekst(reservebyte) +
         data_deel + "3";
}

// Puts STX, the four header bytes, the data and ETX in a row and keeps the result in
// `laatste_frame`. A read of code 48 without a parameter becomes 02 30 01 00 00 03 in hex. The
// length byte comes from `datalengte` and is not checked against `data`, so the caller must keep
// the two equal.
std::string Tolm::frame_bouwen(bool met_data, const std::string& data) {
  std::string f = "\x02";
  for (int v : {opdrachtcode, bewerking, datalengte, reservebyte})
    f += static_cast<char>(platform::als_byte(v, "frame"));
  if (met_data) f += data;
  f += '\x03';
  laatste_frame = f;
  return f;
}

// Readies the line before a frame goes out. For a read it can return false, and then the caller
// must send nothing; for a write it always returns true, which is why the writing methods drop the
// result.
bool Tolm::invoer_legen(platform::Poort& p, int wacht_ms, bool schrijven) {
  if (schrijven)
    lijn_voor_schrijven(p);
  else if (!vrij_voor_verzoek(p, wacht_ms))
    return false;
  // what an earlier exchange left is no reply to this frame
  const int oud = p.InputLen();
  // With a length of 0 `Input` takes all that is waiting, where 1 takes a single byte; the former
  // setting is put back afterwards.
  p.InputLen(0);
  if (p.InBufferCount() > 0) static_cast<void>(p.Input());
  p.InputLen(oud);
  return true;
}

// Gives a function that answers 1 once the collected bytes hold a whole reply and 0 while they do
// not. An empty function means that the format has no length to test.
kader::Kader::Herkenner Tolm::antwoord_herkenner(const std::string& formaat) {
  // A read's reply is ACK and its bytes; a value's bytes close with ETX. NAK is a refusal, also
  // a whole reply. Bytes of a chattering unit hold neither.
  std::size_t lengte = 0;
  bool etx = false;
  if (formaat == "4F" || formaat == "14F") {
    // The distance from the ACK to the last byte of the reply: four number bytes and ETX make 5,
    // and "14F" has one lead byte more.
    lengte = formaat == "4F" ? 5 : 6;
    etx = true;
  } else if (formaat == "4" || formaat == "5" || (formaat == "11" && variant_.elf_bekend)) {
    lengte = std::stoul(formaat);
  } else {
    return {};  // a text reply: whole once the line goes quiet
  }
  return [lengte, etx](const std::string& a) -> std::size_t {
    if (a.find(NAK) != std::string::npos) return 1;
    // Every ACK is tried as the start, because a stray byte can have the same value. For "4F" an
    // ACK at index 2 counts only if index 7 exists and holds ETX.
    for (auto i = a.find(ACK); i != std::string::npos; i = a.find(ACK, i + 1))
      if (i + lengte < a.size() && (!etx || a[i + lengte] == '\x03')) return 1;
    return 0;
  };
}

// Waits for the answer to a frame just sent, and returns normally only if that answer is an ACK.
// `stilte` is the message for a unit that stays silent.
void Tolm::bevestiging(const std::string& stilte) {
  auto& p = poort("voeruit");
  constexpr int kWachtMs = 100;
  // An ACK or NAK answers the frame; a chattering unit's bytes around it do not.
  const Herkenner bevestigd = [](const std::string& a) -> std::size_t {
    return a.find_first_of(std::string{ACK, NAK}) != std::string::npos ? 1 : 0;
  };
  // awaited as long as it is owed: a late acknowledgement (a slow line) makes the write done
  const auto gekomen = bevestiging_afwachten(p, bevestigd, kWachtMs);
  if (!gekomen) {
    // the write did not reach the unit as far as the program knows, and its caller shows that
    melding(stilte);
    // This call must not return: the code after it dereferences `gekomen`, which is empty here.
    schrijven_mislukt();
  }
  // The first ACK or NAK decides; anything after it has no influence on the outcome.
  if ((*gekomen)[gekomen->find_first_of(std::string{ACK, NAK})] == NAK) {
    // refused: the unit did not take the write, and its caller shows that
    melding(kader::tekst::niet_aanvaard());
    schrijven_geweigerd(kader::tekst::niet_aanvaard());
  }
}

// Sends a frame without data. The frame is built and the message shown before the port is tested,
// so with a closed port `laatste_frame` is still filled and the method ends without an error.
void Tolm::voeruit1() {
  uitwisseling([&] {
    const std::string f = frame_bouwen(false, {});
    melding(hex_van(""));
    auto& p = poort("voeruit1");
    if (!p.PortOpen()) return;
    static_cast<void>(invoer_legen(p, 0, true));
    p.Output(f);
    bevestiging(kader::tekst::geen_reactie());
  });
}

void Tolm::voeruit3() {
  uitwisseling([&] {
    const std::string f = frame_bouwen(true, datatekst);
    // Only this copy for the message gets spaces in place of zero bytes; the frame was already
    // built from `datatekst` itself.
    std::string zichtbaar = datatekst;
    for (char& c : zichtbaar)
      if (c == '\0') c = ' ';
    melding(hex_van(zichtbaar));
    auto& p = poort("voeruit3");
    if (!p.PortOpen()) return;
    static_cast<void>(invoer_legen(p, 0, true));
    p.Output(f);
    bevestiging(kader::tekst::geen_reactie());
  });
}

// Sends a read request and leaves the reply in `tekst`. First `tekst` gets the hex text of the
// request, and the early returns below leave it there, so the caller can tell a real number only
// by `gelezen_`, which is set solely after a complete "4F" or "14F" reply.
void Tolm::voeruit2(Waarde& tekst) {
  uitwisseling([&] {
    gelezen_ = false;
    const std::string f = frame_bouwen(!databyte.empty(), databyte);
    // the parameter byte read as a number: "0" for a byte, the digit for a digit character
    const std::string hex = hex_van(hex_tekst(leidend_getal(databyte)));
    tekst = Waarde(hex);
    melding(hex);
    auto& p = poort("voeruit2");
    std::string antwoord;
    const bool open = p.PortOpen();
    // A reply that did not come in time stays outstanding: the next read lets it pass first.
    const int wacht_ms = (variant_.bevestiging_pollen ? 100 : 200) + 100;
    std::string genomen;  // what of the reply this read took
    // Captures by reference, so `genomen` must hold the bytes taken so far at the moment of the
    // call.
    const auto uitstaand_laten = [&] { onbeantwoord(antwoord_herkenner(antwoordformaat), wacht_ms, genomen); };
    if (open && !invoer_legen(p, wacht_ms)) {
      // an earlier reply is still owed: this read sends nothing and reads as a silent unit's
      if (antwoordformaat == "4F" || antwoordformaat == "14F") antwoord = " 0";
      melding(kader::tekst::geen_reactie());
    } else if (open) {
      p.Output(f);
      if (variant_.bevestiging_pollen) {
        p.wacht_op_invoer(1, 100);
      } else {
        const auto t = klok().ms();
        klok().slapen(static_cast<int>(200 - (klok().ms() - t)));
      }
      std::string eerste;
      if (p.InBufferCount() <= 0) {
        uitstaand_laten();
        // With messages off a silent unit does not end the read: the format branches below still
        // run with an empty `eerste`, and a number format then takes whatever has come in
        // meanwhile or ends as " 0".
        if (meldingen_aan()) {
          melding(kader::tekst::geen_reactie());
          return;
        }
      } else {
        // The first byte is taken alone, so that a refusal is known before the rest is parsed.
        // After an ACK to a request with a parameter another 100 ms pass for the bytes that
        // follow.
        p.InputLen(1);
        const std::string a = p.Input();
        eerste = a;
        genomen = a;
        if (a == std::string(1, NAK)) {
          if (meldingen_aan()) {
            melding(kader::tekst::niet_aanvaard());
            return;
          }
        } else if (a == std::string(1, ACK) && !databyte.empty()) {
          klok().slapen(100);
        }
      }
      p.InputLen(0);
      const std::string& tag = antwoordformaat;
      // A value is taken only from the whole reply to this frame: ACK, `voorloop` lead bytes, the
      // four bytes of the number and ETX. Bytes a chattering unit sent before the ACK are no part
      // of it; a reply cut short, refused or not closed by ETX is no reading.
      const auto waarde_uit = [&](std::string bytes, std::size_t voorloop) {
        // The byte taken above is put back in front, so that the search for the ACK sees the whole
        // reply. With 06 41 48 00 00 03 (hex) and `voorloop` 0, `bytes` becomes 41 48 00 00 03,
        // its index 4 is ETX and the value is 12.5.
        const std::string alles = eerste + bytes;
        // The reply starts at its ACK. An ACK straight after the first is the reply's own: the
        // first acknowledged a write whose wait had run out (a value whose first byte is ACK is
        // below 1e-34, no reading), and taken for this reply's it would shift the value a byte.
        std::size_t ack = alles.find(ACK);
        if (ack != std::string::npos && ack + 1 < alles.size() && alles[ack + 1] == ACK) ++ack;
        bytes = ack == std::string::npos ? std::string() : alles.substr(ack + 1);
        const bool heel = bytes.size() >= voorloop + 5 && bytes[voorloop + 4] == '\x03';
        const auto v = heel ? float_lezen(bytes.substr(voorloop, 5)) : std::nullopt;
        if (!v) {
          if (bytes.size() <= 4)
            melding(kader::tekst::antwoord_te_kort() + ": " + blanco_teken(static_cast<double>(bytes.size())));
          antwoord = " 0";
          // Must come before `uitstaand_laten`, which passes `genomen` on as the part of the owed
          // reply that was already taken.
          genomen = alles;
          uitstaand_laten();
          return;
        }
        gelezen_ = true;
        beantwoord();
        antwoord = blanco_teken(*v);
      };
      if (tag == "4F") {
        klok().slapen(100);
        // The ACK normally left the buffer with the first byte, so the number and ETX are what is
        // waited for. With messages off a short reply goes on to `waarde_uit`, which turns it into
        // " 0".
        if (p.InBufferCount() <= 3 && meldingen_aan()) {
          melding(kader::tekst::bytes_niet_gelezen("4", hex_tekst(opdrachtcode)));
          return;
        }
        waarde_uit(p.Input(), 0);
      } else if (tag == "4" || tag == "5" || (tag == "11" && variant_.elf_bekend)) {
        const std::size_t n = std::stoul(tag);
        klok().slapen(100);
        if (static_cast<std::size_t>(p.InBufferCount()) < n && meldingen_aan()) {
          melding(kader::tekst::bytes_niet_gelezen(tag, hex_tekst(opdrachtcode)));
          return;
        }
        const std::string a = p.Input();
        // Only a remainder of exactly `n` bytes is accepted. With messages off any other length
        // leaves `antwoord` empty.
        if (a.size() == n) {
          antwoord = a;
        } else if (meldingen_aan()) {
          melding(kader::tekst::antwoord_te_kort() + ": " + blanco_teken(static_cast<double>(a.size())));
          return;
        }
      } else if ((tag == "1-VAR" || tag == "VAR") && eerste != std::string(1, ACK)) {
        // A text is read only from a reply whose acknowledgement came within the wait: a late one
        // is let pass before the next request, its acknowledgement and lead byte no letters of it.
      } else if (tag == "1-VAR") {
        // Drops the single byte that follows the ACK before the text is collected.
        p.InputLen(1);
        static_cast<void>(p.Input());
        p.InputLen(0);
        const auto begin = klok().ms();
        int voor = 0;
        // Goes on while the buffer grew during the last 100 ms: 12 and then 20 bytes means another
        // round, 20 and again 20 ends it. The text is taken in one go afterwards.
        do {
          voor = p.InBufferCount();
          klok().slapen(100);
        } while (p.InBufferCount() > voor && klok().ms() - begin < TEKST_LIMIET_MS);
        const std::string a = p.Input();
        if (variant_.tekst_schoonmaken) {
          // Keeps printable ASCII only and then drops the first character kept, unless it is the
          // only one.
          for (unsigned char c : a)
            if (c >= 32 && c <= 126) antwoord += static_cast<char>(c);
          if (antwoord.size() > 1) antwoord.erase(0, 1);
        } else if (a.size() >= 7) {
          // Cuts five bytes from the front and two from the end: 47 bytes leave a text of 40.
          // Exactly seven leave an empty text, as fewer do.
          antwoord = a.substr(5, a.size() - 7);
        }
      } else if (tag == "VAR") {
        // Collects the text in bursts: as long as new bytes came in during the pause of
        // `var_pauze_ms`, another round follows, up to the time limit.
        const auto begin = klok().ms();
        do {
          antwoord += p.Input();
          klok().slapen(variant_.var_pauze_ms);
        } while (p.InBufferCount() > 0 && klok().ms() - begin < TEKST_LIMIET_MS);
      } else if (tag == "14F") {
        // One lead byte stands before the number. There is no pause here, because a request with a
        // parameter already waited after its ACK.
        waarde_uit(p.Input(), 1);
      } else if (tag == "1FF1") {
        melding(platform::schermmelding(1083, "Deze eerst goed testen"));
      }
    }
    // The replies to these two codes are raw bytes and become readable text here. An `antwoord` of
    // fewer than four bytes, also the empty one of a closed port, gives a message instead.
    if (opdrachtcode == 49 || opdrachtcode == 64) {
      const auto d = opdrachtcode == 49 ? afstand_status_tekst(antwoord) : datum_tekst(antwoord);
      if (!d) {
        melding(kader::tekst::antwoord_te_kort() + (opdrachtcode == 49 ? ": distance_status" : ": date"));
        return;
      }
      tekst = Waarde(*d);
    } else {
      tekst = Waarde(antwoord);
    }
  });
}

void Tolm::dat_leeg() { databyte.clear(); }

// The common path of the reads: fills every request member and hands over to `voeruit2`. A
// negative `parameter` means that none is sent. `gelezen`, if given, tells whether a number really
// arrived.
Waarde Tolm::lezen(int code, int parameter, const char* formaat, bool* gelezen) {
  return uitwisseling([&] {
    // Must come first: `voeruit2` sends `databyte` whenever it is not empty, so one left by an
    // earlier read would go along with this request.
    dat_leeg();
    // The same code means different things by this member: 1 reads, 2 writes data and 0 switches.
    // Code 64 thus reads the date, sets it or turns its display on.
    bewerking = 1;
    datalengte = 0;
    reservebyte = 0;
    opdrachtcode = code;
    if (parameter >= 0) {
      // status line 1 goes as its byte on every unit
      const bool cijfer = variant_.cijfer_parameters && !(code == 144 && parameter == 1);
      // Parameter 2 goes as the character "2" (byte 50) on a variant with `cijfer_parameters`, and
      // as byte 2 on the others. Either way it is one byte, which `datalengte` has to say.
      databyte = byte_tekst(static_cast<unsigned char>(cijfer ? '0' + parameter : parameter));
      datalengte = 1;
    }
    antwoordformaat = formaat;
    Waarde uit;
    voeruit2(uit);
    if (gelezen) *gelezen = gelezen_;
    return uit;
  });
}

Waarde Tolm::afstand() {
  // no distance comes from this unit: it answers 0, and the program asks for the distance by hand
  if (variant_.geen_afstand) return Waarde(0);
  // With the port closed the result is the empty text from `voeruit2`, not -999, so a caller can
  // tell a closed port from a failed read.
  return uitwisseling([&] {
    bool gelezen = false;
    Waarde w = lezen(48, -1, "4F", &gelezen);
    // an open port that gave no value answers the failure value, never a distance
    if (poort("afstand").PortOpen() && !gelezen) return Waarde("-999");
    return w;
  });
}
// These reads give the command code, a parameter or -1, and the format by which `voeruit2` takes
// the reply: "4" is four bytes after the ACK, "4F" a number closed by ETX. A code must go with its
// own format, or the reply is refused as too short or incomplete.
Waarde Tolm::afstand_status() { return lezen(49, -1, "4"); }
std::string Tolm::afstand_constante() { return lezen(50, -1, "4F").tekst(); }
Waarde Tolm::datum() { return lezen(64, -1, "4"); }
Waarde Tolm::datum_status() { return lezen(65, -1, "4"); }
Waarde Tolm::tijd() { return lezen(80, -1, "4"); }
Waarde Tolm::tijd_status() { return lezen(81, -1, "4"); }
Waarde Tolm::cursor_status() { return lezen(96, -1, "4"); }
Waarde Tolm::videoteller() { return lezen(112, -1, "4"); }
Waarde Tolm::videoteller_status() { return lezen(113, -1, "4"); }
Waarde Tolm::beeldsscherm_status() { return lezen(128, -1, "4"); }
Waarde Tolm::statusregel(int n) { return lezen(144, n, "1-VAR"); }
Waarde Tolm::statusregel_status(int n) { return lezen(145, n, "4"); }
Waarde Tolm::teller1() { return lezen(160, -1, "4F"); }
Waarde Tolm::teller1_status() { return lezen(161, -1, "4"); }
Waarde Tolm::teller1_constante() { return lezen(162, -1, "4F"); }
Waarde Tolm::ADomzetter0() { return ADomzetter(0); }
Waarde Tolm::ADomzetter(int kanaal) { return lezen(177, kanaal, "14F"); }
Waarde Tolm::ADomzetter_status(int kanaal) { return lezen(178, kanaal, "5"); }
Waarde Tolm::ADomzetter_constante(int kanaal) { return lezen(179, kanaal, "1FF1"); }
Waarde Tolm::Configuratie() { return lezen(224, -1, "2"); }
Waarde Tolm::meetgroep() { return lezen(225, -1, "2"); }
Waarde Tolm::DE_ID() { return lezen(255, -1, "VAR"); }
Waarde Tolm::helling_status() { return lezen(33, -1, variant_.elf_bekend ? "11" : "5"); }

// Parses what already waits in the port and sends no request. Without a valid number `waarde`
// becomes 0, and only a reply of four bytes or fewer is also reported.
void Tolm::floating_point_lezen(Waarde& waarde) {
  uitwisseling([&] {
    const std::string a = poort("floating_point_lezen").Input();
    const auto v = float_lezen(a);
    if (!v && a.size() <= 4) melding(kader::tekst::antwoord_te_kort() + ": " + blanco_teken(static_cast<double>(a.size())));
    if (v)
      waarde = Waarde(*v);
    else
      waarde = Waarde(0);
  });
}

void Tolm::floating_point_zetten(Waarde& waarde, std::string& opdr) {
  // the value's text has "." as its point, so no fraction is lost to the user's locale
  opdr = float_bytes(leidend_getal(waarde.tekst()));
  datalengte = static_cast<int>(opdr.size());
  reservebyte = 0;
}

// The common path of the framed writes with data; the length byte follows from `data`.
// `Cursor_positie` at 5, 5 passes code 98 with bytes 4 and 4, which gives 02 62 02 02 00 04 04 03
// in hex.
void Tolm::schrijven(int code, const std::string& data) {
  uitwisseling([&] {
    opdrachtcode = code;
    bewerking = 2;
    datalengte = static_cast<int>(data.size());
    reservebyte = 0;
    datatekst = data;
    voeruit3();
  });
}

void Tolm::schakelen(int code) {
  uitwisseling([&] {
    opdrachtcode = code;
    bewerking = 0;
    datalengte = 0;
    reservebyte = 0;
    voeruit1();
  });
}

void Tolm::afstand(Waarde& waarde) {
  if (variant_.geen_afstand) return;
  uitwisseling([&] {
    std::string opdr;
    floating_point_zetten(waarde, opdr);
    // Further down this value is narrowed to a float, just as `float_bytes` did for the frame, so
    // that the expected value has the precision that went over the line.
    const double gezet = leidend_getal(waarde.tekst());
    voorzetten_nagaan([&] { schrijven(48, opdr); },
                      [&]() -> std::optional<double> {
                        // Reads the distance back. The blank text of a closed port and the -999 of
                        // a failed read both count as no reading, so neither is taken for a
                        // distance.
                        const Waarde w = afstand();
                        if (w.tekst().find_first_not_of(' ') == std::string::npos || w.getal() == -999)
                          return std::nullopt;
                        return w.getal();
                      },
                      static_cast<double>(static_cast<float>(gezet)), 0.004);
  });
}

void Tolm::afstand_constante(const std::string& waarde) {
  uitwisseling([&] {
    Waarde w(waarde);
    std::string opdr;
    floating_point_zetten(w, opdr);
    // The constant is read with code 50 but written with 51, because a write with 50 sets the
    // position, as in `afstand_positie`. The constant of `teller1` has the same split between 162
    // and 163.
    schrijven(51, opdr);
  });
}

void Tolm::teller1(Waarde& waarde) {
  uitwisseling([&] {
    std::string opdr;
    floating_point_zetten(waarde, opdr);
    schrijven(160, opdr);
  });
}

void Tolm::teller1_constante(Waarde& waarde) {
  uitwisseling([&] {
    std::string opdr;
    floating_point_zetten(waarde, opdr);
    schrijven(163, opdr);
  });
}

// Written, these codes set a format with one byte; read, the same codes give the status, as 49
// does in `afstand_status`.
void Tolm::afstand_format(int code) { schrijven(49, byte_tekst(platform::als_byte(code, "afstand_format"))); }
void Tolm::datum_format(int code) { schrijven(65, byte_tekst(platform::als_byte(code, "datum_format"))); }
void Tolm::tijd_format(int code) { schrijven(81, byte_tekst(platform::als_byte(code, "tijd_format"))); }
void Tolm::videoteller_format(int code) { schrijven(113, byte_tekst(platform::als_byte(code, "videoteller_format"))); }
void Tolm::teller1_format(int code) { schrijven(161, byte_tekst(platform::als_byte(code, "teller1_format"))); }

// Columns and rows count from 0 here, unlike in `Cursor_positie`. The range is tested only with
// messages on, and then a value outside it sends nothing; with messages off the values go straight
// to `als_byte`.
void Tolm::positie(int code, Waarde& x, Waarde& y) {
  uitwisseling([&] {
    if (meldingen_aan()) {
      const double gx = getal_van(x, true);
      if (gx < 0 || gx > 39) return melding("X: (0-39): " + blanco_teken(gx));
      const double gy = getal_van(y, true);
      if (gy < 0 || gy > 23) return melding("Y: (0-23): " + blanco_teken(gy));
    }
    const std::string data = byte_tekst(platform::als_byte(x.getal(), "x")) + byte_tekst(platform::als_byte(y.getal(), "y"));
    schrijven(code, data);
  });
}
void Tolm::afstand_positie(Waarde& x, Waarde& y) { positie(50, x, y); }
void Tolm::datum_positie(Waarde& x, Waarde& y) { positie(66, x, y); }
void Tolm::tijd_positie(Waarde& x, Waarde& y) { positie(82, x, y); }
void Tolm::videoteller_positie(Waarde& x, Waarde& y) { positie(114, x, y); }
void Tolm::teller1_positie(Waarde& x, Waarde& y) { positie(162, x, y); }

// With `datum_als_datum` the caller's `waarde` is itself replaced by the eight digits, and a text
// that is no date throws. Other variants must be given a text already in the layout yyyyMMdd.
void Tolm::datum(Waarde& waarde) {
  if (variant_.datum_als_datum) {
    const auto cijfers = datum_cijfers(waarde.tekst());
    if (!cijfers) throw Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "datum " + waarde.tekst()));
    waarde = Waarde(*cijfers);
  }
  const std::string t = waarde.tekst();
  std::string data;
  // The positions pick day, month, century and year in the order of sending: "20240305" gives the
  // bytes 5, 3, 20, 24.
  for (std::size_t pos : {6u, 4u, 0u, 2u}) data += byte_tekst(platform::als_byte(stuk(t, pos), "datum"));
  schrijven(64, data);
}

void Tolm::tijd(Waarde& waarde) {
  std::string t = waarde.tekst();
  if (waarde.soort() == Waarde::Soort::getal) {
    // a number is a fraction of a day
    const double dag = waarde.getal() - std::floor(waarde.getal());
    t = QTime(0, 0).addSecs(static_cast<int>(std::lround(dag * 86400)) % 86400).toString("hh:mm:ss").toStdString();
  } else {
    // A text is written out again with two digits per part, because fixed positions are cut below:
    // "9:5" becomes "09:05:00". A text that is no time is passed on unchanged.
    QTime tijd = QTime::fromString(QString::fromLatin1(t.c_str()), "H:m:s");
    if (!tijd.isValid()) tijd = QTime::fromString(QString::fromLatin1(t.c_str()), "H:m");
    if (tijd.isValid()) t = tijd.toString("hh:mm:ss").toStdString();
  }
  std::string data;
  for (std::size_t pos : {0u, 3u, 6u}) data += byte_tekst(platform::als_byte(stuk(t, pos), "tijd"));
  schrijven(80, data + byte_tekst(0));
}

void Tolm::videoteller(Waarde& tekst) {
  uitwisseling([&] {
    std::string t = tekst.tekst();
    // Four two-digit parts with separators take 11 characters. A shorter text is trimmed first, so
    // that leading spaces do not shift the parts, and then filled up: "01:02:03" becomes
    // "01:02:03000" and sends 1, 2, 3, 0.
    if (t.size() < 11) {
      melding("hh:mm:ss\n" + kader::tekst::aangevuld_met_nullen());
      const auto a = t.find_first_not_of(' ');
      const auto b = t.find_last_not_of(' ');
      t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
      t = (t + "00000000000").substr(0, 11);
    }
    std::string data;
    for (std::size_t pos : {0u, 3u, 6u, 9u}) data += byte_tekst(platform::als_byte(stuk(t, pos), "videoteller"));
    schrijven(112, data);
  });
}

// Writes text at a column and row that both count from 1. Rows 1, 2, 3 and the last go out as a
// status line, the others as a cursor move followed by bare text. A position outside the range
// gives a message and sends nothing.
void Tolm::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    const double gx = getal_van(x, meldingen_aan());
    if (gx < 1 || gx > variant_.tekst_kolommen) return melding(bereik("X", variant_.tekst_kolommen) + blanco_teken(gx));
    const double gy = getal_van(y, meldingen_aan());
    if (gy < 1 || gy > variant_.rijen) return melding(bereik("Y", variant_.rijen) + blanco_teken(gy));
    // a text cannot start past the 50 columns of a line: these columns send nothing, so that no
    // status line is blanked
    if (gx > 50) return;
    const int rij = static_cast<int>(gy);
    const bool statusregel_rij = gy == 1 || gy == 2 || gy == 3 || gy == variant_.rijen;
    // These variants keep the rest of the line; the branch below builds the line anew from spaces
    // and so wipes whatever else stood on it.
    if (statusregel_rij && variant_.regels_voortzetten) return regel_voortzetten(rij == variant_.rijen ? 4 : rij, gx, tekst);
    if (statusregel_rij) {
      if (tekst.tekst().empty()) tekst = Waarde(std::string(50, ' '));
      std::string lijn(50, ' ');
      const std::string t = tekst.tekst();
      // From a column that starts at 1 to an index that starts at 0: at X = 3 the text "AB" fills
      // indexes 2 and 3. What would pass index 49 is cut off.
      const auto van = static_cast<std::size_t>(platform::afronden_even(gx) - 1);
      for (std::size_t i = 0; i < t.size() && van + i < 50; ++i) lijn[van + i] = t[i];
      Waarde w(lijn);
      statusregel(rij == 25 ? 4 : rij, w);
      return;
    }
    // The cursor must be set first, since the text that follows carries no position of its own.
    Cursor_positie(x, y);
    ZetTekst(tekst);
  });
}

// Sends the text as it is, without a frame, and waits for no ACK, so a failure on the unit's side
// goes unnoticed here.
void Tolm::ZetTekst(Waarde& tekst) {
  uitwisseling([&] {
    const std::string t = tekst.tekst();
    melding(t);
    auto& p = poort("ZetTekst");
    if (p.PortOpen()) p.Output(t);
  });
}

// Takes a column and row from 1 and sends them from 0. The range is tested with messages on or
// off; only the check for a text without a number depends on them.
void Tolm::Cursor_positie(Waarde& x, Waarde& y) {
  uitwisseling([&] {
    const double gx = getal_van(x, meldingen_aan());
    if (gx < 1 || gx > variant_.cursor_kolommen) return melding(bereik("X", variant_.cursor_kolommen) + blanco_teken(gx));
    const double gy = getal_van(y, meldingen_aan());
    if (gy < 1 || gy > variant_.rijen) return melding(bereik("Y", variant_.rijen) + blanco_teken(gy));
    schrijven(98, byte_tekst(platform::als_byte(gx - 1, "x")) + byte_tekst(platform::als_byte(gy - 1, "y")));
  });
}

void Tolm::cursor_beweging(int byte) { schrijven(102, byte_tekst(platform::als_byte(byte, "cursor"))); }

void Tolm::statusregel(int n, Waarde& tekst) {
  uitwisseling([&] {
    std::string t = tekst.tekst();
    const std::size_t breedte = static_cast<std::size_t>(n == 1 ? variant_.regel1_breedte : variant_.regel_breedte);
    // The caller's `tekst` is shortened too, so that it shows what was really sent.
    if (t.size() > breedte) tekst = Waarde(t = t.substr(0, breedte));
    schrijven(144, byte_tekst(platform::als_byte(n, "statusregel")) + t);
    // Remembered for `regel_voortzetten`, and only after the write: one that ends in an exception
    // leaves the former text in place.
    if (n >= 1 && n <= 4) regels_[static_cast<std::size_t>(n - 1)] = t;
  });
}

void Tolm::titeltekst(Waarde& tekst) {
  uitwisseling([&] {
    std::string t = tekst.tekst();
    // Text past 38 characters is cut, also in the caller's `tekst`; with the lead byte the data is
    // at most 39 bytes.
    if (t.size() > 38) tekst = Waarde(t = t.substr(0, 38));
    schrijven(208, byte_tekst(4) + t);
  });
}

void Tolm::statusregel_opmaak(Waarde& r, Waarde& letter, Waarde& achtergrond) {
  if (!variant_.met_statusregel_opmaak) ontbreekt("statusregel_opmaak");
  const auto lijn = platform::als_byte(r.getal(), "regel");
  // The letter colour fills the high four bits and the background the low four: 7 and 1 give 113.
  // A background above 15 would run into the bits of the letter.
  const auto attribuut = platform::als_byte(letter.getal() * 16 + achtergrond.getal(), "attribuut");
  schrijven(153, byte_tekst(lijn) + byte_tekst(attribuut));
}

// Sends the background colour in the form the variant knows. Variants with `wissel133` have only
// the version without an argument, and each version throws on the wrong variant as a call with the
// wrong number of arguments.
void Tolm::overlay_wit_zwart_wissel(Waarde& kleur) {
  if (variant_.achtergrond == Variant::Achtergrond::wissel133)
    throw Apparaatfout(platform::fouttekst(platform::Fout::aantal_argumenten, "overlay_wit_zwart_wissel"));
  uitwisseling([&] {
    const double k = kleur.getal();
    kleur = Waarde(k);
    if (variant_.achtergrond == Variant::Achtergrond::cijfers145) {
      // the code as digits; the length byte counts the digits sent
      std::string cijfers = blanco_teken(k);
      // `blanco_teken` can put a space before the number; it is removed so that 12 goes out as two
      // digits with length 2.
      if (!cijfers.empty() && cijfers[0] == ' ') cijfers.erase(0, 1);
      return schrijven(145, cijfers);
    }
    schrijven(146, byte_tekst(platform::als_byte(k, "kleur")));
  });
}

void Tolm::overlay_wit_zwart_wissel() {
  if (variant_.achtergrond != Variant::Achtergrond::wissel133)
    throw Apparaatfout(platform::fouttekst(platform::Fout::aantal_argumenten, "overlay_wit_zwart_wissel"));
  schakelen(133);
}

// Variants with `byte146` get the stored background colour again before the wipe; the others get
// only the wipe, code 136.
void Tolm::schermwissen() {
  uitwisseling([&] {
    if (variant_.achtergrond != Variant::Achtergrond::byte146) return schakelen(136);
    Waarde k(static_cast<int>(leidend_getal(
        platform::GetSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur", "0"))));
    overlay_wit_zwart_wissel(k);
    schakelen(136);
  });
}

void Tolm::SchermWissen_totaal() {
  uitwisseling([&] {
    schermwissen();
    // The empty text is turned into spaces by `zettekst_x_y`, which blanks the status rows one by
    // one after the wipe.
    for (int rij : {1, 2, 3, variant_.rijen}) {
      Waarde x(1), y(rij), t("");
      zettekst_x_y(x, y, t);
    }
  });
}

// Puts `tekst` into status line `n` from column `x` and leaves the rest as it was. `n` must be 1
// to 4, since it indexes `regels_`. With "ABCDEF" stored, "xy" at column 3 gives "ABxyEF", filled
// with spaces to 40 characters.
void Tolm::regel_voortzetten(int n, double x, Waarde& tekst) {
  if (tekst.tekst().empty()) tekst = Waarde(std::string(REGEL_VARIANT, ' '));
  // the line as this object last sent it; the unit is asked only before the first write, since
  // its read-back loses the overlay's accented letters
  const auto& bewaard = regels_[static_cast<std::size_t>(n - 1)];
  std::string lijn = bewaard ? *bewaard : statusregel(n).tekst();
  if (lijn.size() < REGEL_VARIANT) lijn.resize(REGEL_VARIANT, ' ');
  const std::string t = tekst.tekst();
  // Column 1 is index 0; a smaller column is also held at 0, so that the unsigned index cannot
  // wrap round.
  const auto van = static_cast<std::size_t>(std::max<std::int64_t>(platform::afronden_even(x) - 1, 0));
  for (std::size_t i = 0; i < t.size() && van + i < lijn.size(); ++i) lijn[van + i] = t[i];
  Waarde w(lijn.substr(0, REGEL_VARIANT));
  statusregel(n, w);
}

void Tolm::schakelaar(const std::string& naam) {
  for (const auto& s : schakelaars())
    if (s.naam == naam) return schakelen(s.code);
  ontbreekt(naam);
}

void Tolm::helling_schakelen(int code) {
  uitwisseling([&] {
    dat_leeg();
    schakelen(code);
  });
}

Waarde Tolm::helling_instant() {
  if (variant_.geen_afstand) return Waarde();
  return uitwisseling([&] {
    bool gelezen = false;
    Waarde w = lezen(251, -1, "4F", &gelezen);
    // an open port that gave no value answers the failure value, never a level pipe
    if (poort("helling_instant").PortOpen() && !gelezen) return Waarde("-999");
    // Read after the failure test, so that -999 is never converted. With setting 1 a reading of
    // 100 percent becomes atan(1), or 45 degrees; with other settings the reading passes
    // unchanged.
    const int soort = static_cast<int>(
        leidend_getal(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVSource", "0")));
    // the unit delivers a percentage: the caller always gets degrees
    if (soort == 1) return Waarde(std::atan(getal_van(w, true) / 100) * 180 / PI);
    return w;
  });
}

Waarde Tolm::helling_groep() { return lezen(32, -1, "VAR"); }

// Packs seven arguments into one byte: `a` and `b` at 1 and the rest at 0 give 1 + 2 + 4 = 7, and
// all at 1 give 255. Each should be 0 or 1, since a larger number runs into the bits of its
// neighbours; a text without a number throws.
void Tolm::meetwaardegroep(Waarde& a, Waarde& b, Waarde& c, Waarde& d, Waarde& e, Waarde& f, Waarde& g) {
  uitwisseling([&] {
    dat_leeg();
    // the second argument sets two bits: the mask the units have always been sent
    const double masker = getal_van(a, true) + getal_van(b, true) * 2 + getal_van(b, true) * 4 + getal_van(c, true) * 8 +
                          getal_van(d, true) * 16 + getal_van(e, true) * 32 + getal_van(f, true) * 64 +
                          getal_van(g, true) * 128;
    schrijven(224, byte_tekst(platform::als_byte(masker, "meetwaardegroep")) + byte_tekst(0));
  });
}

}  // namespace tolm
