/*
 * Turns command-line words into calls on a data unit's driver and prints what comes back. leden()
 * maps a name to a Lid, which holds the kind of member, its argument names and a function that
 * makes the call. draaien first parses the whole line into Opdracht records that point into that
 * table, then creates the driver, opens the port and runs the records in the order given. Nothing
 * reaches the driver until the last word is accepted, so a mistyped command at the end holds back
 * the earlier ones too.
 */
#include "tools/de_proef/de_proef.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <charconv>
#include <chrono>
#include <map>
#include <ostream>
#include <thread>

namespace de_proef {
namespace {
using platform::de_stuurprogramma;
using platform::Waarde;

// The kind decides what is printed after a call: a get prints its result, a methode the arguments
// it changed, a let nothing.
enum class Soort { get, let, methode };

// One entry of the command table. The typed arguments fill the vector from the front; the places
// after them start as default values for the driver to fill. helling_lees_groep has two parameters
// of which one is typed: aantal goes in, tekst comes back.
struct Lid {
  Soort soort;
  std::vector<const char*> parameters;  // every argument, by its name
  std::size_t van_opdrachtregel;         // how many of them the command line gives
  // The vector must hold parameters.size() values before the call, because the lambdas index it
  // without looking at its length. They may change its elements in place.
  std::function<Waarde(de_stuurprogramma&, std::vector<Waarde>&)> roep;
};

// The cast is made when a call runs, not when the command is parsed, so a driver without recorder
// members fails at that command, after the port has been opened.
platform::videorecorder_stuurprogramma& recorder(de_stuurprogramma& de) {
  auto* r = dynamic_cast<platform::videorecorder_stuurprogramma*>(&de);
  if (!r) throw platform::Apparaatfout("Object doesn't support this property or method: recorder");
  return *r;
}

// The static map is built at the first call and not changed afterwards, so the addresses of its
// entries can be kept in Opdracht::lid for the whole run.
const std::map<std::string, Lid>& leden() {
  using A = std::vector<Waarde>;
  using D = de_stuurprogramma;
  // Several driver members, such as afstand, exist both as a get and as a let under one name. The
  // exact pointer type asked for by each helper picks the right overload.
  auto get = [](Waarde (D::*f)()) { return Lid{Soort::get, {}, 0, [f](D& d, A&) { return (d.*f)(); }}; };
  auto let = [](void (D::*f)(Waarde&)) {
    return Lid{Soort::let, {"waarde"}, 1, [f](D& d, A& a) { (d.*f)(a[0]); return Waarde(); }};
  };
  auto methode = [](void (D::*f)()) { return Lid{Soort::methode, {}, 0, [f](D& d, A&) { (d.*f)(); return Waarde(); }}; };
  auto een = [](void (D::*f)(Waarde&), const char* p) {
    return Lid{Soort::methode, {p}, 1, [f](D& d, A& a) { (d.*f)(a[0]); return Waarde(); }};
  };
  auto video = [](void (platform::videorecorder_stuurprogramma::*f)(Waarde&)) {
    // the program passes an empty text by reference
    return Lid{Soort::methode, {"tekst"}, 0, [f](D& d, A& a) { (recorder(d).*f)(a[0]); return Waarde(); }};
  };
  // A key that ends in "=" is a let, the same name without it a get or method. "afstand" and
  // "afstand=" are therefore two entries, and the parser must keep the sign when it looks up a
  // let.
  static const std::map<std::string, Lid> t = {
      {"afstand", get(&D::afstand)},
      {"afstand2", get(&D::afstand2)},
      {"helling_instant", get(&D::helling_instant)},
      {"helling_instant_60", get(&D::helling_instant_60)},
      {"helling_instant_ana", get(&D::helling_instant_ana)},
      {"ADomzetter0", get(&D::ADomzetter0)},
      {"helling_groep", get(&D::helling_groep)},
      {"helling_status", get(&D::helling_status)},
      {"cam_tilt", get(&D::cam_tilt)},
      {"cam_pan", get(&D::cam_pan)},
      {"helling_dwars", get(&D::helling_dwars)},
      {"Poort_nummer", Lid{Soort::get, {}, 0, [](D& d, A&) { return Waarde(d.Poort_nummer()); }}},
      {"Video_Tellerstand", Lid{Soort::get, {}, 0, [](D& d, A&) { return recorder(d).Video_Tellerstand(); }}},
      {"afstand=", let(&D::afstand)},
      {"afstand2=", let(&D::afstand2)},
      {"videoteller=", let(&D::videoteller)},
      {"schrijf_systeemtekstveld=", let(&D::schrijf_systeemtekstveld)},
      {"Poort_nummer=", Lid{Soort::let, {"waarde"}, 1, [](D& d, A& a) {
                              d.Poort_nummer(static_cast<int>(platform::afronden_even(a[0].getal())));
                              return Waarde();
                            }}},
      {"afstand_wissel", methode(&D::afstand_wissel)},
      {"helling_wissel", methode(&D::helling_wissel)},
      {"helling_stop_profiel", methode(&D::helling_stop_profiel)},
      {"hellingmeting_initialiseren", methode(&D::hellingmeting_initialiseren)},
      {"hellingmeting_starten", methode(&D::hellingmeting_starten)},
      {"hellingmeting_stoppen", methode(&D::hellingmeting_stoppen)},
      {"helling_voorwaarts", methode(&D::helling_voorwaarts)},
      {"helling_achterwaarts", methode(&D::helling_achterwaarts)},
      {"schermwissen", methode(&D::schermwissen)},
      {"Achtergrond_tekst_aan", methode(&D::Achtergrond_tekst_aan)},
      {"herstart_DE", methode(&D::herstart_DE)},
      {"tijd_wissel", methode(&D::tijd_wissel)},
      {"datum_wissel", methode(&D::datum_wissel)},
      {"foto_uit", methode(&D::foto_uit)},
      {"datum_uit", methode(&D::datum_uit)},
      {"tijd_uit", methode(&D::tijd_uit)},
      {"dig_tilt_uit", methode(&D::dig_tilt_uit)},
      {"kijkrichtingdisplay_uit", methode(&D::kijkrichtingdisplay_uit)},
      {"automatisch_EEx_temp_logo_uit", methode(&D::automatisch_EEx_temp_logo_uit)},
      {"datum_aan", methode(&D::datum_aan)},
      {"tijd_aan", methode(&D::tijd_aan)},
      {"dig_tilt_aan", methode(&D::dig_tilt_aan)},
      {"kijkrichtingdisplay_aan", methode(&D::kijkrichtingdisplay_aan)},
      {"automatisch_EEx_temp_logo_aan", methode(&D::automatisch_EEx_temp_logo_aan)},
      {"meldingen", Lid{Soort::methode, {}, 0, [](D& d, A&) {
                          d.meldingen();
                          return Waarde();
                        }}},
      {"OpenClose", Lid{Soort::methode, {"blnValue"}, 1, [](D& d, A& a) {
                          // OpenClose gets a local bool instead of the element itself, so a change
                          // it makes there does not show up as a changed argument.
                          bool waarde = a[0].waar();
                          d.OpenClose(waarde);
                          return Waarde();
                        }}},
      {"helling_start_profiel", een(&D::helling_start_profiel, "afstand")},
      {"overlay_wit_zwart_wissel", een(&D::overlay_wit_zwart_wissel, "kleur")},
      {"dataregel_PC_DE_update_foto", een(&D::dataregel_PC_DE_update_foto, "nummer")},
      {"helling_lees_groep", Lid{Soort::methode, {"aantal", "tekst"}, 1, [](D& d, A& a) {
                                   d.helling_lees_groep(a[0], a[1]);
                                   return Waarde();
                                 }}},
      {"zettekst_x_y", Lid{Soort::methode, {"x", "y", "tekst"}, 3, [](D& d, A& a) {
                             d.zettekst_x_y(a[0], a[1], a[2]);
                             return Waarde();
                           }}},
      {"video_record", video(&platform::videorecorder_stuurprogramma::video_record)},
      {"video_Pause", video(&platform::videorecorder_stuurprogramma::video_Pause)},
      {"video_stop", video(&platform::videorecorder_stuurprogramma::video_stop)},
      {"Video_CTLMode", video(&platform::videorecorder_stuurprogramma::Video_CTLMode)},
  };
  return t;
}

// A command-line argument: a number when the whole of it is one, else a Windows-1252 text.
Waarde argument(const std::string& tekst) {
  // from_chars must consume the whole text: "12.5" becomes a number, while "12a", "+5" and an
  // empty argument stay text. It reads the point as decimal sign whatever the locale.
  double d = 0;
  const auto r = std::from_chars(tekst.data(), tekst.data() + tekst.size(), d);
  if (!tekst.empty() && r.ec == std::errc() && r.ptr == tekst.data() + tekst.size()) return Waarde(d);
  return Waarde(platform::unicode_naar_cp1252(QString::fromStdString(tekst)));
}

// Driver texts are Windows-1252; the streams get UTF-8.
std::string scherm(const Waarde& w) { return platform::cp1252_naar_unicode(w.tekst()).toStdString(); }

// A parsed command, ready to run. Without a lid it is a pause and seconden counts; otherwise args
// has the full length that the member's lambda expects.
struct Opdracht {
  std::string naam;
  const Lid* lid = nullptr;  // none for "wacht"
  std::vector<Waarde> args;
  double seconden = 0;
};

const char* kGebruik = "gebruik: de-proef --type N --poort PAD [--meldingen] OPDRACHT...";
}  // namespace

// Works in two passes, parsing and then running, with the port opened in between. Options and
// commands may be mixed, since the options take effect after the whole line has been read.
int draaien(const std::vector<std::string>& args, std::ostream& uit, std::ostream& fout, const Maker& maker) {
  // A negative type stands for "not given"; the check after the loop relies on it, which is why a
  // typed negative number is refused.
  int type = -1;
  std::string pad;
  bool meldingen = false;
  std::vector<Opdracht> opdrachten;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // As the last word "--type" or "--poort" has no value to take; it then falls through to the
    // table lookup and is reported as an unknown command.
    if ((a == "--type" || a == "--poort") && i + 1 < args.size()) {
      const std::string& w = args[++i];
      if (a == "--poort") {
        pad = w;
      } else {
        const auto r = std::from_chars(w.data(), w.data() + w.size(), type);
        if (r.ec != std::errc() || r.ptr != w.data() + w.size() || type < 0) {
          fout << "onbekend type " << w << "\n" << kGebruik << "\n";
          return 1;
        }
      }
      continue;
    }
    if (a == "--meldingen") {
      meldingen = true;
      continue;
    }
    Opdracht o;
    // a member quoted with its arguments ("zettekst_x_y 1 1 AB"): the words follow the name, the
    // last argument takes the rest of the text
    const auto blank = a.find(' ');
    // Only a blank before the first "=" marks a quoted member. "zettekst_x_y 1 1 A=B" is taken
    // here, while "schrijf_systeemtekstveld=a b" is a let whose value contains a blank and is
    // handled below.
    if (blank != std::string::npos && a.find('=') > blank) {
      const std::string naam = a.substr(0, blank);
      std::string rest = a.substr(blank + 1);
      if (naam == "wacht") {
        o.naam = naam;
        o.seconden = platform::leidend_getal(rest);
        opdrachten.push_back(o);
        continue;
      }
      const auto it = leden().find(naam);
      if (it == leden().end()) {
        fout << "onbekende opdracht " << a << "\n" << kGebruik << "\n";
        return 1;
      }
      o.naam = naam;
      o.lid = &it->second;
      // With "zettekst_x_y 1 1 AB C" the first two rounds cut off 1 and 1, and the third takes "AB
      // C" with its blank. Extra blanks before an argument are skipped.
      for (std::size_t n = 0; n < o.lid->van_opdrachtregel; ++n) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string::npos) {
          fout << o.naam << " mist zijn argumenten\n" << kGebruik << "\n";
          return 1;
        }
        rest.erase(0, start);
        const bool laatste = n + 1 == o.lid->van_opdrachtregel;
        const auto eind = laatste ? std::string::npos : rest.find(' ');
        o.args.push_back(argument(rest.substr(0, eind)));
        rest = eind == std::string::npos ? std::string() : rest.substr(eind);
      }
      // Adds the places that were not typed, so that a member with an output argument finds an
      // element to write to.
      o.args.resize(o.lid->parameters.size());
      opdrachten.push_back(o);
      continue;
    }
    if (a == "wacht" && i + 1 < args.size()) {
      o.naam = a;
      o.seconden = platform::leidend_getal(args[++i]);
      opdrachten.push_back(o);
      continue;
    }
    const auto is = a.find('=');
    // The name for messages loses the "=", the lookup key keeps it: "afstand=12.5" gives name
    // afstand, key "afstand=" and value 12.5. The cut is at the first "=", so a text value may
    // contain more of them.
    o.naam = is == std::string::npos ? a : a.substr(0, is);
    const auto it = leden().find(is == std::string::npos ? a : a.substr(0, is + 1));
    if (it == leden().end()) {
      fout << "onbekende opdracht " << a << "\n" << kGebruik << "\n";
      return 1;
    }
    o.lid = &it->second;
    if (is != std::string::npos) o.args.push_back(argument(a.substr(is + 1)));
    // A let already has its value from behind the "=" and takes no further words. A method takes
    // the next words as they stand, even one that looks like an option.
    for (std::size_t n = 0; n < o.lid->van_opdrachtregel && is == std::string::npos; ++n) {
      if (++i >= args.size()) {
        fout << o.naam << " mist zijn argumenten\n" << kGebruik << "\n";
        return 1;
      }
      o.args.push_back(argument(args[i]));
    }
    o.args.resize(o.lid->parameters.size());
    opdrachten.push_back(o);
  }
  if (type < 0 || pad.empty()) {
    fout << kGebruik << "\n";
    return 1;
  }

  // Lives until draaien returns, so it covers the making of the driver, the commands and the
  // closing of the port.
  const platform::MeldingenNaarStroom dialogen(fout);
  std::string beschrijving;
  auto de = maker(type, &beschrijving);
  if (!de) {
    fout << beschrijving << "\n";
    return 3;
  }
  // The port object is shared with the driver; the copy kept here is what tells afterwards whether
  // opening worked.
  auto poort = std::make_shared<platform::CommPoort>();
  poort->pad_instellen(pad);
  // The path is set before the driver sees the port, and the driver has its port and number before
  // OpenClose. An exception here is only printed: PortOpen below decides whether the run goes on.
  try {
    de->ComObject(poort);
    de->Poort_nummer(1);
    if (meldingen) de->meldingen();
    bool open = true;
    de->OpenClose(open);
  } catch (const std::exception& e) {
    fout << "fout: " << e.what() << "\n";
  }
  if (!poort->PortOpen()) {
    fout << "de poort " << pad << " ging niet open\n";
    return 2;
  }

  bool mislukt = false;
  // A failed command does not stop the ones after it; it is reported by name and makes the exit
  // code 1.
  for (auto& o : opdrachten) {
    if (!o.lid) {
      // The fraction counts down to whole milliseconds: "wacht 0.5" sleeps 500 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(o.seconden * 1000)));
      continue;
    }
    // The arguments are copied before the call because the driver works on the originals.
    // Comparing the two afterwards shows which ones it changed, and these are printed as "name:
    // value".
    const auto voor = o.args;
    try {
      const Waarde w = o.lid->roep(*de, o.args);
      if (o.lid->soort == Soort::get) uit << scherm(w) << "\n";
      for (std::size_t k = 0; k < o.args.size(); ++k)
        if (o.lid->soort == Soort::methode && !(o.args[k] == voor[k]))
          uit << o.lid->parameters[k] << ": " << scherm(o.args[k]) << "\n";
    } catch (const std::exception& e) {
      fout << o.naam << ": " << e.what() << "\n";
      mislukt = true;
    }
  }
  // The port is closed after failed commands as well. An error while closing is printed but leaves
  // the exit code as the commands made it.
  try {
    bool sluiten = false;
    de->OpenClose(sluiten);
  } catch (const std::exception& e) {
    fout << "fout: " << e.what() << "\n";
  }
  uit.flush();
  return mislukt ? 1 : 0;
}

}  // namespace de_proef
