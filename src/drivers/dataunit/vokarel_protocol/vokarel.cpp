/*
 * Drives two kinds of unit with one class; they differ in a Soort record and in their column of
 * the command table. A member puts its bytes in bevel and the reply length in antwoord_lengte,
 * then voeruit1 sends them and, if a length is set, searches the input for the reply. Those fields
 * and vorm_ are shared by all exchanges, so both must be set before each voeruit1, inside one
 * uitwisseling. A failed read yields "error", which the measuring reads turn into "-999".
 */
#include "drivers/dataunit/vokarel_protocol/vokarel.h"
#include "platform/apparaatfouten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace vokarel {
namespace {
const std::string kError = "error";
const std::string kMislukt = "-999";
// A distance request sent without a reply length. voeruit1 treats it as a request, not as a write
// that waits for the line, and answers it with kError.
const std::string kAfstandsvraagZonderLengte = std::string{3, 48, 1};

// Builds the string byte by byte because a zero may occur, as in b({3, 0}); a plain literal would
// end there.
std::string b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s.push_back(static_cast<char>(x));
  return s;
}

// A column, row or code as the late-bound call passes it: a number, or a text that is one.
double getal(const Waarde& w, const std::string& lid) { return kader::getal_argument(w, lid); }

// A reading's reply: a failed one is "-999".
Waarde gemeten(const Waarde& antwoord) { return antwoord.tekst() == kError ? Waarde(kMislukt) : antwoord; }


// A signed number of the unit's fixed form: the sign, `geheel` digits, ".", `decimalen` digits.
bool getalvorm(const std::string& t, std::size_t geheel, std::size_t decimalen) {
  // The size is tested first, which keeps the indexes after it in range. With 4 and 3 digits the
  // size is 9 and the point stands at index 5, as in "+0012.345".
  if (t.size() != geheel + decimalen + 2 || (t[0] != '+' && t[0] != '-') || t[geheel + 1] != '.') return false;
  for (std::size_t i = 1; i < t.size(); ++i)
    if (i != geheel + 1 && (t[i] < '0' || t[i] > '9')) return false;
  return true;
}

// "h:m" or "h:m:s" as a time of day; none for anything else.
std::optional<std::string> tijd_van_de_dag(const std::string& tekst) {
  int delen[3] = {0, 0, 0};
  int aantal = 0;
  std::size_t i = tekst.find_first_not_of(' ');
  const std::size_t eind = tekst.find_last_not_of(' ');
  // Empty or blank text. Blanks are passed over only at the ends: "12 :30" is refused below.
  if (i == std::string::npos) return std::nullopt;
  while (true) {
    int cijfers = 0, n = 0;
    // Stops after two digits; a third one then fails the colon test, so "123:4" is refused and n
    // stays under 100.
    while (i <= eind && tekst[i] >= '0' && tekst[i] <= '9' && cijfers < 2) {
      n = n * 10 + (tekst[i] - '0');
      ++i;
      ++cijfers;
    }
    // No digits means an empty part, as in "12:" or "12::30". The count is tested before the
    // store, so a fourth part cannot be written past the array.
    if (cijfers == 0 || aantal == 3) return std::nullopt;
    delen[aantal++] = n;
    if (i > eind) break;
    if (tekst[i] != ':') return std::nullopt;
    ++i;
  }
  // A single number is no time. Seconds that were not given are still 0, so "7:5" becomes
  // "07:05:00".
  if (aantal < 2 || delen[0] > 23 || delen[1] > 59 || delen[2] > 59) return std::nullopt;
  std::string uit;
  for (int d : delen) {
    if (!uit.empty()) uit.push_back(':');
    uit.push_back(static_cast<char>('0' + d / 10));
    uit.push_back(static_cast<char>('0' + d % 10));
  }
  return uit;
}
}  // namespace

// The values are given by position: a field added to or moved in Soort must be matched here and in
// zor10_soort.
const Soort& vokarel_soort() {
  static const Soort s{"clsVokarel",  false, 30, 40, 24, b({22, 83}), "X: (1-40): ", "Y: (1-24): ", 10, false, 10,
                       b({3, 48, 1}), b({3, 177}), b({3, 1, 1})};
  return s;
}

const Soort& zor10_soort() {
  static const Soort s{"clsVokarelZOR10", true, 300, 27, 10, b({3, 0}), "X: (0-23/27): ", "Y: (0-10/9): ", 100, true,
                       100, b({5}), b({3, 1}), b({4})};
  return s;
}

// Each row holds the member's name, the bytes for the Vokarel and those for the ZOR10. An absent
// value makes the member a missing one for that unit; an empty string keeps it, but commando then
// sends nothing. The names are compared exactly by bytes().
const std::vector<Commando>& commandos() {
  const std::optional<std::string> geen;
  static const std::vector<Commando> t = {
      {"Wissel_in_2_bevelcodes", b({22}), b({22})},
      {"Wissel_in_3_bevelcodes", b({3}), b({3})},
      {"schermwissen", b({12}), b({1})},
      {"SchermWissen_totaal", b({12}), b({12})},
      {"regel_wissen", b({11}), b({2})},
      {"Tekstkleur_wissel", b({1}), b({1})},
      {"Helppagina", b({212}), b({214})},
      {"cursor_omhoog", b({5}), b({17})},
      {"cursor_omlaag", b({7}), b({18})},
      {"cursor_links", b({8}), b({19})},
      {"cursor_rechts", b({9}), b({20})},
      {"cursor_wissel", b({28}), b({25})},
      {"cursor_knipperen_wissel", b({19}), geen},
      {"cursor_tab", b({204}), b({204})},
      {"cursor_home", b({206}), geen},
      {"cursor_end", b({207}), b({22})},
      {"cursor_beginregel", b({208}), b({21})},
      {"cursor_einderegel", b({209}), geen},
      {"cursor_aan", b({3, 96, 1}), geen},
      {"cursor_uit", b({3, 97, 1}), geen},
      {"overlay_toggle", b({14}), b({31})},
      {"statusregel1_wissel", b({21}), b({6})},
      {"statusregel2_wissel", b({22, 80}), b({22, 80})},
      {"statusregel3_wissel", b({22, 81}), b({22, 81})},
      {"statusregel4_wissel", b({22, 84}), b({22, 84})},
      {"datum_wissel", b({22, 86}), b({27})},
      {"tijd_wissel", b({22, 87}), b({28})},
      {"afstand_wissel", b({22, 89}), b({10})},
      {"Afstand_aan_uit", geen, b({26})},
      {"teller1_op_0", b({16}), b({12})},
      // the unit's documentation was not at hand: this is the byte the unit has had all along,
      // also that of the recorder's fast forward
      {"herstart_DE", b({18}), b({196})},
      {"achtergrondkleur_toggle", b({216}), b({7})},
      {"contrast_omhoog", b({3, 16, 1}), b({3, 199, 1})},
      // the OSD unit's byte for it is not known; sending another command's bytes could restart
      // the unit or press a recorder key, so it sends nothing
      {"contrast_omlaag", b({3, 17, 1}), std::string()},
      {"DE_ID", b({213}), b({213})},
      {"dialogbox_afstand", b({219}), b({193})},
      {"dialogbox_datum", b({220}), b({194})},
      {"dialogbox_tijd", geen, b({195})},
      {"data_dump", b({212}), b({212})},
      {"software_versie", b({217}), b({217})},
      {"video_play", b({192}), b({192})},
      {"video_play_achteruit", b({193}), b({193})},
      {"video_Pause", b({194}), b({194})},
      {"video_Rec_Pause", b({194}), b({194})},
      {"video_rewind", b({195}), b({195})},
      {"video_fastforward", b({196}), b({196})},
      {"video_stop", b({197}), b({197})},
      {"video_eject", b({198}), b({198})},
      {"video_record", b({199}), b({199})},
      {"video_counterReset", b({201}), b({201})},
  };
  return t;
}

// Text travels to the unit as bare bytes, just like commands, and many codes in the table lie
// between 192 and 220. An accented capital left in the text would be the same byte as a command:
// 198 is also video_eject.
std::string overlaytekst(const std::string& tekst) {
  // the plain capital of each byte from 192 to 220; a blank where there is none
  static const char kGewoon[] = "AAAAAAACEEEEIIIIDNOOOOO OUUUU";
  std::string uit = platform::overlay_tekst(tekst);
  for (char& c : uit) {
    // Plain char may be signed, and then such a byte would be negative and miss the range.
    const auto u = static_cast<unsigned char>(c);
    // Byte 201 gives index 9, an "E"; byte 215 gives index 23, the blank.
    if (u >= 192 && u <= 220) c = kGewoon[u - 192];
  }
  return uit;
}

// Rounds once, in whole thousandths, so the fraction cannot become 1000: 1.9996 gives 2000 and
// "+0002.000", -12.3456 gives "-0012.346". A negative value that rounds to zero gets a plus. The
// whole part is padded to four digits but not cut. The value must be finite and small enough for
// 64 bits, which afstand(Waarde&) checks.
std::string afstandswaarde(double meters) {
  const auto duizendsten = static_cast<std::int64_t>(std::llround(std::fabs(meters) * 1000));
  std::string geheel = std::to_string(duizendsten / 1000);
  if (geheel.size() < 4) geheel.insert(0, 4 - geheel.size(), '0');
  std::string fractie = std::to_string(duizendsten % 1000);
  // Needs no size test like the one above, as a remainder of 1000 has at most three digits.
  fractie.insert(0, 3 - fractie.size(), '0');
  return (meters < 0 && duizendsten > 0 ? "-" : "+") + geheel + "." + fractie;
}

Vokarel::Vokarel(const Soort& soort, std::function<void(platform::Component&)> venster, platform::Klok& klok)
    : Kader(kader::klassenrij(soort.klasse, std::move(venster)), klok), soort_(soort) {}

// With an empty antwoord_lengte this is a command, and tekst receives whatever input is there;
// with a length it is a read, and tekst becomes the value or kError. On a closed port tekst stays
// as the caller gave it, so a read through vraag then returns empty text and not kError.
void Vokarel::voeruit1(Waarde& tekst) {
  uitwisseling([&] {
    auto& p = poort("voeruit1");
    if (!p.PortOpen()) return;
    if (antwoord_lengte.empty() && bevel != kAfstandsvraagZonderLengte) {
      // a command waits for the line
      lijn_voor_schrijven(p);
    } else if (!vrij_voor_verzoek(p)) {
      // an earlier reply is still owed: nothing goes, as after a reply that did not come
      if (!antwoord_lengte.empty()) tekst = Waarde(kError);
      return;
    }
    // what came before is no reply to this command
    static_cast<void>(p.Input());
    p.Output(bevel);
    if (antwoord_lengte.empty()) {
      // Nothing is waited for here: only bytes that are already in are taken.
      tekst = bevel == kAfstandsvraagZonderLengte ? Waarde(kError) : Waarde(p.Input());
      return;
    }
    // The reply echoes the command's bytes after the first, then gives its value; bytes a
    // chattering unit sends around it are no part of it, and a value of the wrong form is none.
    const std::string echo = bevel.substr(1);
    // A distance request of 3, 48, 1 has the echo 48, 1 and a value of 9, so 11 bytes are needed.
    // A request of one byte has an empty echo that matches at any offset; only the form then tells
    // the value from other bytes.
    const auto lengte = static_cast<std::size_t>(platform::leidend_getal(antwoord_lengte));
    const int nodig = static_cast<int>(echo.size() + lengte);
    std::string ontvangen;
    const auto begin = klok().ms();
    for (;;) {
      // Bytes are gathered over the rounds, so a reply that comes in pieces is still found.
      if (p.InBufferCount() > 0) ontvangen += p.Input();
      // Tries each offset. The bound is written as a sum because subtracting from the unsigned
      // size would wrap when too little has arrived.
      for (std::size_t i = 0; i + echo.size() + lengte <= ontvangen.size(); ++i) {
        if (ontvangen.compare(i, echo.size(), echo) != 0) continue;
        const std::string w = ontvangen.substr(i + echo.size(), lengte);
        // A wrong form does not end the read; the real reply may start further on.
        if (vorm_ && !vorm_(w)) continue;
        tekst = Waarde(w);
        return;
      }
      // Tested after the search, so a reply that arrives during the last wait still counts.
      const auto over = soort_.antwoordwacht_ms - (klok().ms() - begin);
      if (over < 0) break;
      // Waits for the missing bytes, or for one more if there are enough without a match: with 11
      // needed, 4 received gives 7 and 15 received gives 1. The extra millisecond keeps the wait
      // above zero when no time is left.
      p.wacht_op_invoer(std::max(nodig, static_cast<int>(ontvangen.size()) + 1) - static_cast<int>(ontvangen.size()),
                        static_cast<int>(over) + 1);
    }
    melding(kader::tekst::antwoord_te_kort() + " (" + antwoord_lengte + ": )" + platform::blanco_teken(static_cast<double>(ontvangen.size())));
    // The owed reply is known by its own frame as this read knows it: the echo and a value of its
    // form. A reply without echo (the ZOR10's distance) is known by its value alone, never by as
    // many bytes of chatter.
    onbeantwoord(
        [echo, lengte, vorm = vorm_](const std::string& a) -> std::size_t {
          // Works on copies of echo, length and form, since it can run after this call, when vraag
          // has already cleared vorm_. It returns 0 until a complete reply is found.
          for (auto i = a.find(echo); i != std::string::npos && i + echo.size() + lengte <= a.size();
               i = a.find(echo, i + 1))
            if (!vorm || vorm(a.substr(i + echo.size(), lengte))) return 1;
          return 0;
        },
        soort_.antwoordwacht_ms, ontvangen);
    tekst = Waarde(kError);
  });
}

// The reference points into the static table and stays valid. An unknown name and a command this
// unit lacks both end in ontbreekt, which has to leave by an exception as there is nothing to
// return.
const std::string& Vokarel::bytes(const std::string& lid) {
  for (const auto& c : commandos()) {
    if (lid != c.lid) continue;
    const auto& kolom = soort_.zor10 ? c.zor10 : c.vokarel;
    if (!kolom) break;
    return *kolom;
  }
  ontbreekt(lid);
}

// Clearing the length is what makes this a command: vraag leaves its length behind, and voeruit1
// would otherwise wait for a reply.
void Vokarel::zenden(const std::string& opdracht) {
  bevel = opdracht;
  antwoord_lengte.clear();
  Waarde t = std::string();
  voeruit1(t);
}

// Sets the form for this one exchange and clears it afterwards, so that it does not judge the
// reply to a later direct voeruit1.
Waarde Vokarel::vraag(const std::string& opdracht, const std::string& lengte,
                     std::function<bool(const std::string&)> vorm) {
  return uitwisseling([&] {
    bevel = opdracht;
    antwoord_lengte = lengte;
    vorm_ = std::move(vorm);
    Waarde t = std::string();
    voeruit1(t);
    vorm_ = nullptr;
    return t;
  });
}

void Vokarel::commando(const std::string& lid) {
  uitwisseling([&] {
    const std::string& b = bytes(lid);
    // A command without bytes, such as contrast_omlaag on the ZOR10, ends here before the port is
    // touched.
    if (b.empty()) return;
    zenden(b);
  });
}

// Unlike commando this hands the outcome back in tekst; the text that came in is dropped, not
// sent.
void Vokarel::toets(const std::string& lid, Waarde& tekst) {
  uitwisseling([&] {
    bevel = bytes(lid);
    antwoord_lengte.clear();
    tekst = std::string();
    voeruit1(tekst);
  });
}

void Vokarel::Geef_commando(Waarde& tekst) {
  uitwisseling([&] {
    if (!soort_.zor10) ontbreekt("Geef_commando");
    std::string t = tekst.tekst();
    const auto b = t.find_first_not_of(' ');
    // Trims blanks at both ends; a text of blanks only becomes empty.
    t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') + 1 - b);
    double code = 0;
    // "&H07" is read as hexadecimal 7. At least one digit must follow the prefix and all that
    // follows must be hexadecimal, so "&H1G" is an error and not a partly read number.
    if (t.size() > 2 && (t[0] == '&') && (t[1] == 'H' || t[1] == 'h')) {
      if (t.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "Geef_commando"));
      code = platform::leidend_getal(t);
    } else {
      code = getal(Waarde(t), "Geef_commando");
    }
    bevel = std::string(1, static_cast<char>(platform::als_byte(code, "Geef_commando")));
    antwoord_lengte.clear();
    // The caller gets an empty text back; whatever came in goes to a local and is dropped.
    tekst = std::string();
    Waarde antwoord = std::string();
    voeruit1(antwoord);
  });
}

// Checks the column before the row and reports only the first that is out of range. Without a
// value the caller must send nothing.
std::optional<std::string> Vokarel::positie(Waarde& x, Waarde& y, const std::string& lid) {
  const double kolom = getal(x, lid), regel = getal(y, lid);
  // column and row 0 of the OSD unit would have the position byte −1: refused like any other
  if (!(kolom >= 1 && kolom <= soort_.max_kolom)) {
    melding(soort_.x_melding + platform::blanco_teken(kolom));
    return std::nullopt;
  }
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  if (!(regel >= 1 && regel <= soort_.max_regel)) {
    melding(soort_.y_melding + platform::blanco_teken(regel));
    return std::nullopt;
  }
  // The row goes first, and both count from zero: column 5, row 3 gives the bytes 2 and 4.
  return std::string{static_cast<char>(platform::als_byte(regel - 1, lid)),
                     static_cast<char>(platform::als_byte(kolom - 1, lid))};
}

void Vokarel::Cursor_positie(Waarde& x, Waarde& y) {
  uitwisseling([&] {
    const auto p = positie(x, y, "Cursor_positie");
    if (!p) return;
    zenden(soort_.cursor + *p);
  });
}

void Vokarel::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    // a refused position writes nothing: the text would land wherever the cursor stood
    const auto p = positie(x, y, "zettekst_x_y");
    if (!p) return;
    // The text lands where the cursor is, so position, pause and text stay together in one
    // uitwisseling.
    zenden(soort_.cursor + *p);
    klok().slapen(soort_.tekstpauze_ms);
    ZetTekst(tekst);
  });
}

// The text is converted before tekst is overwritten. Sent per character, each one is a command of
// its own and tekst keeps its value; sent whole, tekst receives the outcome. The result is always
// 0.
int Vokarel::ZetTekst(Waarde& tekst) {
  return uitwisseling([&] {
    const std::string t = overlaytekst(tekst.tekst());
    antwoord_lengte.clear();
    if (soort_.tekst_per_teken) {
      for (char c : t) {
        bevel = std::string(1, c);
        // voeruit1 overwrites its argument, so it gets a throwaway value.
        Waarde weg(bevel);
        voeruit1(weg);
      }
    } else {
      bevel = t;
      tekst = std::string();
      voeruit1(tekst);
    }
    return 0;
  });
}

void Vokarel::ZetKleur(int Kleur1, int Kleur2) {
  uitwisseling([&] {
    const auto k1 = platform::als_byte(Kleur1, "ZetKleur"), k2 = platform::als_byte(Kleur2, "ZetKleur");
    zenden(b({3, 29, k1, k2}));
  });
}

// The pause belongs to the exchange: the member does not return until it is over.
void Vokarel::schermwissen() {
  uitwisseling([&] {
    commando("schermwissen");
    klok().slapen(soort_.wispauze_ms);
  });
}

void Vokarel::SchermWissen_totaal() {
  uitwisseling([&] {
    commando("SchermWissen_totaal");
    klok().slapen(soort_.wispauze_ms);
  });
}

// Has no form and no gemeten: any 30 bytes after the echo count, and a failure shows as "error",
// not "-999".
Waarde Vokarel::DE_status() {
  return vraag(soort_.status, "30");
}

Waarde Vokarel::Video_Tellerstand() {
  return gemeten(vraag(b({3, 48, 5}), "8"));
}

void Vokarel::Video_Tellerstand(Waarde& waarde) {
  uitwisseling([&] {
    const auto tijd = tijd_van_de_dag(waarde.tekst());
    // Refused before anything is sent.
    if (!tijd) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "Video_Tellerstand " + waarde.tekst()));
    // Only a notice; the write goes on. "7:05" has 4 characters, so it is reported and then sent
    // as "07:05:00".
    if (waarde.tekst().size() < 8) melding("hh:mm:ss\n" + kader::tekst::aangevuld_met_nullen());
    bevel = b({3, 186}) + *tijd;
    antwoord_lengte.clear();
    waarde = std::string();
    voeruit1(waarde);
  });
}

Waarde Vokarel::afstand() {
  // The length and the form describe the same text and must change together: sign, 4 digits, point
  // and 3 digits make 9.
  return gemeten(vraag(soort_.afstandsvraag, "9", [](const std::string& t) { return getalvorm(t, 4, 3); }));
}

void Vokarel::afstand(Waarde& waarde) {
  uitwisseling([&] {
    double meters = 0;
    if (waarde.soort() == Waarde::Soort::getal) {
      meters = waarde.getal();
    } else {
      std::string t = waarde.tekst();
      // A decimal comma becomes a point first, so "12,5" and "12.5" set the same distance.
      std::replace(t.begin(), t.end(), ',', '.');
      const auto g = platform::punt_of_komma_getal(t);
      if (!g) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "afstand " + waarde.tekst()));
      meters = *g;
    }
    // At this limit the value in thousandths is 1e15, well within 64 bits; beyond the range
    // llround has no defined result.
    if (!std::isfinite(meters) || std::fabs(meters) > 1e12)
      throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "afstand " + waarde.tekst()));
    zenden(soort_.afstand_zetten + afstandswaarde(meters));
  });
}

Waarde Vokarel::helling_instant() {
  // Sign, 2 digits, point and 1 digit make the 5 characters, as in "-03.5".
  return gemeten(vraag(b({3, 48, 7}), "5", [](const std::string& t) { return getalvorm(t, 2, 1); }));
}

}  // namespace vokarel
