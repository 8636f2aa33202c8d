#include "exchange/ribx_lezen.h"


#include <algorithm>
#include <cctype>
#include <forward_list>
#include <functional>
#include <set>

#include "core/buitenwaarden.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/xml_lezer.h"
#include "platform/cp1252.h"
#include "platform/geheugen.h"

namespace Sufxml {

namespace {

// What the reading tells the info list is read on the screen: message numbers, in the user's
// language.
constexpr int kBuitenTekenset = 530;     // followed by the line number
constexpr int kAfgerond = 532;           // field, value kWerd new value
constexpr int kWerd = 533;
constexpr int kRegel = 534;              // followed by the line number
constexpr int kGeenElementen = 535;
constexpr int kAfstand = 539;            // " afstand " and " code " name an observation
constexpr int kCode = 540;
constexpr int kNietGeplaatst = 541;      // the element ": " count
constexpr int kMetingenInRmb = 542;      // followed by the count
constexpr int kBlokken = 543;            // kind kNietGelezen count
constexpr int kNietGelezen = 544;
constexpr int kDoorlopendPastNiet = 545;  // followed by the number
constexpr int kStrengZonderAaa = 546;    // reference ": " kRegel line
constexpr int kPutZonderCaa = 547;       // kOvergeslagen kRegel line
constexpr int kBlokZonderReferentie = 548;
constexpr int kOvergeslagen = 549;
constexpr int kOpnieuwGeinspecteerd = 550;  // reference, begin and end manhole
constexpr int kTeBreed = 992;            // element and whole value, wider than its field
constexpr int kGeenPlaats = 993;         // element and whole value, a part the RIB has no place for
constexpr int kDoctype = 921;            // followed by the line number and ")"

std::string m(int nummer) { return Module1::schermmelding(nummer); }

using Module1::bijsnijden;

const std::string kLeeg;

// The index of an observation element in kWaarnemingselementen, or -1.
int waarnemingsindex(std::string_view naam) {
  if (naam.size() != 1) return -1;
  for (size_t i = 0; i < kWaarnemingselementen.size(); ++i)
    if (naam[0] == kWaarnemingselementen[i][0]) return static_cast<int>(i);
  return -1;
}

using Module1::zonder_witruimte;
using Getal = Module1::Getaldelen;
using Module1::afgerond;
using Module1::coordinaat_van;
using Module1::passend_getal;
using Module1::passende_coordinaat;
using Module1::tekst_van;
bool is_getal(std::string_view w) { return Module1::is_getaltekst(w); }
Getal getal_van(std::string_view w) { return Module1::getaldelen_van(w); }

// A GML point's coordinate as the RIB holds it: "x/y", each with two decimals; the text as it
// stands, "x/y", when its parts are no numbers.
std::string rib_coordinaat(const std::string& x, const std::string& y) {
  if (!is_getal(x) || !is_getal(y)) return x + "/" + y;
  return tekst_van(afgerond(getal_van(x), 2)) + "/" + tekst_van(afgerond(getal_van(y), 2));
}

// The parts of a text split at any of `tekens`, empty parts left out.
std::vector<std::string> delen_van(std::string_view t, std::string_view tekens) {
  std::vector<std::string> uit;
  for (size_t b = t.find_first_not_of(tekens); b != std::string_view::npos; b = t.find_first_not_of(tekens, b)) {
    const size_t e = std::min(t.find_first_of(tekens, b), t.size());
    uit.emplace_back(t.substr(b, e - b));
    b = e;
  }
  return uit;
}

// The steps of the XML reader as the blocks are read: an element's children one by one, an
// element passed over, an element's text.
class Stroom {
 public:
  explicit Stroom(std::string_view bytes) : x_(bytes) {}

  // The next step; false at the end of the document or where it breaks.
  bool volgende() {
    if (klaar_) return false;
    stap_ = x_.volgende();
    if (stap_ == exchange::XmlLezer::Stap::klaar || stap_ == exchange::XmlLezer::Stap::fout ||
        stap_ == exchange::XmlLezer::Stap::dtd) {
      klaar_ = true;
      return false;
    }
    return true;
  }
  bool begin() const { return stap_ == exchange::XmlLezer::Stap::begin; }
  bool einde() const { return stap_ == exchange::XmlLezer::Stap::einde; }
  bool tekst() const { return stap_ == exchange::XmlLezer::Stap::tekst; }
  // The next child of the element open: true at its begin, false at the element's end.
  bool volgend_kind() {
    while (volgende()) {
      if (begin()) return true;
      if (einde()) return false;
    }
    return false;
  }
  // The rest of the element open, up to its end.
  void overslaan() {
    for (int diepte = 1; diepte > 0 && volgende();) {
      if (begin()) ++diepte;
      else if (einde()) --diepte;
    }
  }
  // The texts of the element open up to its end, those of its children too.
  std::string element_tekst() {
    std::string t;
    for (int diepte = 1; diepte > 0 && volgende();) {
      if (begin()) ++diepte;
      else if (einde()) --diepte;
      else if (tekst()) t += x_.tekst();
    }
    return t;
  }

  const exchange::XmlLezer& x() const { return x_; }
  // the reader keeps its names as long as it reads
  std::string_view naam() const { return x_.naam(); }
  std::string volle_naam() const { return std::string(x_.volle_naam()); }
  long regel() const { return x_.regel(); }
  size_t positie() const { return x_.positie(); }
  long regel_op(size_t positie) const { return x_.regel_op(positie); }
  // Why the document was not read to its end, empty when it was; a document type declaration is
  // never read.
  std::string fout() const {
    if (stap_ == exchange::XmlLezer::Stap::fout) return m(kRegel) + std::to_string(regel()) + ": " + x_.fout();
    if (stap_ == exchange::XmlLezer::Stap::dtd) return m(kDoctype) + std::to_string(regel()) + ")";
    return {};
  }

 private:
  exchange::XmlLezer x_;
  exchange::XmlLezer::Stap stap_ = exchange::XmlLezer::Stap::klaar;
  bool klaar_ = false;
};

class Lezer {
 public:
  Lezer(std::string_view bytes, Ribxinhoud& uit) : x_(bytes), uit_(uit) {}

  bool lezen(std::string& fout) {
    bool a3 = false, a4 = false, element = false;
    // the blocks are found at any depth, inside the root or any element around them
    while (x_.volgende()) {
      if (!x_.begin()) continue;
      element = true;
      const std::string naam(x_.naam());
      if (naam == "ZA") {
        za_lezen(a3, a4);
      } else if (naam == "ZB") {
        zb_lezen(Bloksoort::naar_inhoud);
      } else if (naam == "ZB_A") {
        zb_lezen(Bloksoort::riool);
      } else if (naam == "ZB_C") {
        zb_lezen(Bloksoort::put);
      } else if (naam.starts_with("ZB_")) {
        ++uit_.niet_gelezen[naam];
        x_.overslaan();
      }
    }
    if (!x_.fout().empty()) {
      fout = x_.fout();
      return false;
    }
    if (!element) {
      fout = m(kRegel) + std::to_string(x_.regel()) + ": " + m(kGeenElementen);
      return false;
    }
    return true;
  }

 private:
  // An element or attribute with a value the reading finds no place for: counted by its name, and
  // inside a block named with its whole value.
  void geen_plaats(std::string_view naam, std::string_view waarde) {
    ++uit_.niet_geplaatst[std::string(naam)];
    if (in_blok_) in_blok_->zonder_plaats.emplace_back(naam, std::string(zonder_witruimte(waarde)));
  }
  void geen_plaats(const exchange::XmlLezer::Attribuut& a) { geen_plaats(naam_van_attribuut(a), a.waarde); }
  // The attributes with a value of the element just opened, each with no place.
  void attributen_zonder_plaats() {
    for (const auto& a : x_.x().attributen())
      if (!zonder_witruimte(a.waarde).empty()) geen_plaats(a);
  }

  std::string naam_van_attribuut(const exchange::XmlLezer::Attribuut& a) const {
    return x_.volle_naam() + "@" + std::string(a.naam);
  }
  // The element just opened, with what it holds, counted as having no place in the RIB when it
  // carries a value.
  void niet_geplaatst_tellen() {
    const std::string naam = x_.volle_naam();
    const std::string waarde = waarde_lezen();
    if (!zonder_witruimte(waarde).empty()) geen_plaats(naam, waarde);
  }

  // The value of the element just opened, up to its end: its text, or the coordinate of a GML
  // point inside it. Attributes with a value have no place, unless `attributen_apart` (the caller
  // takes them). Other elements inside have no place and their text joins the value. A character
  // Windows-1252 lacks is listed with the line.
  std::string waarde_lezen(bool attributen_apart = false) {
    const size_t positie = x_.positie();
    if (!attributen_apart) attributen_zonder_plaats();
    std::string tekst;
    int vervangen = 0;
    std::optional<std::string> punt;
    int diepte = 1;
    while (diepte > 0 && x_.volgende()) {
      if (x_.tekst()) {
        tekst += x_.x().tekst();
        vervangen += x_.x().vervangen();
      } else if (x_.einde()) {
        --diepte;
      } else if (x_.begin()) {
        if (x_.naam() == "Point" && !punt) {
          punt = punt_lezen();
        } else {
          // something the RIB has no field for; its text is kept with the value's
          attributen_zonder_plaats();
          ++diepte;
        }
      }
    }
    if (vervangen > 0) uit_.info.push_back(m(kBuitenTekenset) + std::to_string(x_.regel_op(positie)));
    if (punt) return zonder_witruimte(tekst).empty() ? *punt : tekst + *punt;
    return tekst;
  }

  // The GML point just opened, as "x/y"; its other contents and attributes have no place.
  std::string punt_lezen() {
    attributen_zonder_plaats();
    std::string uit;
    while (x_.volgend_kind()) {
      const std::string naam(x_.naam());
      if ((naam == "pos" || naam == "coordinates") && uit.empty()) {
        // the separators of gml:coordinates: cs between x and y, ts between points
        std::string cs, ts;
        for (const auto& a : x_.x().attributen()) {
          if (a.naam == "cs") cs = a.waarde;
          if (a.naam == "ts") ts = a.waarde;
        }
        const bool pos = naam == "pos";
        const std::string t = x_.element_tekst();
        std::vector<std::string> xy;
        if (pos) {
          xy = delen_van(t, " \t\r\n");
        } else {
          const std::vector<std::string> punten = delen_van(t, ts.empty() ? std::string(" \t\r\n") : ts);
          if (!punten.empty()) xy = delen_van(punten[0], cs.empty() ? std::string(",") : cs);
        }
        if (xy.size() >= 2) {
          uit = rib_coordinaat(xy[0], xy[1]);
          // a point of more decimals than the RIB's two is named with what it became
          if (blok_ && is_getal(xy[0]) && is_getal(xy[1]) &&
              (getal_van(xy[0]).deel.find_first_not_of('0', 2) != std::string::npos ||
               getal_van(xy[1]).deel.find_first_not_of('0', 2) != std::string::npos))
            blok_->veranderd.push_back(m(kAfgerond) + std::string(element_) + " " + xy[0] + "/" + xy[1] + m(kWerd) + uit);
        }
        else geen_plaats("gml:" + naam, t);
        // a third coordinate (the height) has no place in the RIB's "x/y"
        if (xy.size() > 2 && blok_) blok_->zonder_plaats.emplace_back(element_, std::string(zonder_witruimte(t)));
      } else {
        niet_geplaatst_tellen();
      }
    }
    return uit;
  }

  void za_lezen(bool& a3, bool& a4) {
    // the header block describes the file (character set, language, version); the RIB takes its
    // separator and decimal sign
    while (x_.volgend_kind()) {
      const std::string_view naam = x_.naam();
      if (naam == "A3" && !a3) {
        a3 = true;
        const std::string s = waarde_lezen();
        if (!s.empty()) uit_.scheidingsteken = s;
      } else if (naam == "A4" && !a4) {
        a4 = true;
        const std::string s = waarde_lezen();
        if (!bijsnijden(s).empty()) uit_.decimaalteken = bijsnijden(s);
      } else {
        x_.overslaan();
      }
    }
  }

  void zb_lezen(Bloksoort soort) {
    Ribxblok& b = uit_.blokken.emplace_back(uit_.ruimte);
    // room for as much as the block before held: the blocks of a file are much alike, and the
    // room grown element by element took a dozen rooms a block
    if (uit_.blokken.size() > 1) {
      const Ribxblok& vorige = uit_.blokken[uit_.blokken.size() - 2];
      b.tekst.reserve(vorige.tekst.size());
      b.elementen.reserve(vorige.elementen.size());
    }
    in_blok_ = &b;
    struct Uit {
      Ribxblok*& b;
      ~Uit() { b = nullptr; }
    } uit{in_blok_};
    b.regel = x_.regel();
    b.soort = soort;
    const bool huidig = soort != Bloksoort::naar_inhoud;
    attributen_zonder_plaats();
    b.eerste_waarneming = uit_.waarnemingen.size();
    while (x_.volgend_kind()) {
      if (x_.naam() == "ZC") {
        const size_t tekst = uit_.waarnemingstekst.size();
        Ribxwaarneming& w = uit_.waarnemingen.emplace_back();
        zc_lezen(w, huidig);
        // a measurement is counted, not kept: a file of many holds little else
        if (ribx_meting(uit_.waarde_op(w, 0))) {
          uit_.waarnemingen.pop_back();
          uit_.waarnemingstekst.resize(tekst);
          ++b.metingen;
        }
        continue;
      }
      const std::string_view naam = x_.naam();
      std::optional<std::pair<std::string, std::string>> attribuut;
      for (const auto& a : x_.x().attributen()) {
        const std::string_view w = zonder_witruimte(a.waarde);
        if (w.empty()) continue;
        if (!attribuut) attribuut.emplace(naam_van_attribuut(a), std::string(w));
        else geen_plaats(a);
      }
      blok_ = &b;
      element_ = naam;
      const std::string waarde = waarde_lezen(true);
      blok_ = nullptr;
      const std::string_view genomen = huidig ? zonder_witruimte(waarde) : std::string_view(waarde);
      Ribxblok::Element* e = b.toevoegen(naam, genomen);
      if (!e) {
        // a second occurrence: the first counts
        if (!zonder_witruimte(genomen).empty()) geen_plaats(naam, genomen);
        if (attribuut) geen_plaats(attribuut->first, attribuut->second);
        continue;
      }
      if (attribuut) {
        e->attribuut = static_cast<int32_t>(b.attributen.size());
        b.attributen.push_back(std::move(*attribuut));
      }
    }
    b.waarnemingen = uit_.waarnemingen.size() - b.eerste_waarneming;
  }

  void zc_lezen(Ribxwaarneming& w, bool huidig) {
    std::array<bool, kWaarnemingselementen.size()> gezien{};
    bool zzb = false;
    attributen_zonder_plaats();
    while (x_.volgend_kind()) {
      const std::string_view naam = x_.naam();
      if (naam == "ZZB" && !zzb) {
        zzb = true;
        const std::string waarde = waarde_lezen();
        uit_.zetten(w, Ribxwaarneming::kZzb, huidig ? zonder_witruimte(waarde) : std::string_view(waarde));
        continue;
      }
      const int i = waarnemingsindex(naam);
      if (i < 0 || gezien[static_cast<size_t>(i)]) {
        niet_geplaatst_tellen();
        continue;
      }
      gezien[static_cast<size_t>(i)] = true;
      const std::string waarde = waarde_lezen();
      uit_.zetten(w, static_cast<size_t>(i), huidig ? zonder_witruimte(waarde) : std::string_view(waarde));
    }
  }

  Stroom x_;
  Ribxinhoud& uit_;
  Ribxblok* in_blok_ = nullptr;  // the block being read
  Ribxblok* blok_ = nullptr;  // the block and element whose value is being read
  std::string_view element_;
};

// ---- the lines ----

std::string vervangen(std::string s, std::string_view wat, std::string_view door) {
  if (wat.empty()) return s;
  for (size_t i = s.find(wat); i != std::string::npos; i = s.find(wat, i + door.size())) s.replace(i, wat.size(), door);
  return s;
}

// The fields of measures, which hold their numbers right-aligned as the editors store them.
bool getalveld(Module1::Recordsoort soort, size_t i) {
  switch (soort) {
    case Module1::Recordsoort::rioo:
      return i == 7 || i == 24 || i == 26 || i == 27 || i == 31 || i == 32 || i == 33 || i == 38 || i == 40;
    case Module1::Recordsoort::put: return i == 19 || i == 20 || i == 22 || i == 26 || i == 29 || i == 30 || i == 38;
    case Module1::Recordsoort::waar: return i == 0;
    default: return false;
  }
}
// The fields whose numbers keep their value when they come wider than the field: the measures,
// the quantifications and the clock positions.
bool maatveld(Module1::Recordsoort soort, size_t i) {
  return getalveld(soort, i) || (soort == Module1::Recordsoort::waar && i >= 8 && i <= 11);
}

// The fields that hold numbers with decimals, read with the file's decimal sign: the measures,
// quantifications and clock positions, the temperatures and the absolute depths.
bool decimaalveld(Module1::Recordsoort soort, size_t i) {
  return maatveld(soort, i) || (soort == Module1::Recordsoort::rioo && (i == 43 || i == 46 || i == 47)) ||
         (soort == Module1::Recordsoort::put && i == 34);
}
// The fields of a coordinate "x/y".
bool coordinaatveld(Module1::Recordsoort soort, size_t i) {
  return (soort == Module1::Recordsoort::rioo && (i == 2 || i == 4 || i == 6)) || (soort == Module1::Recordsoort::put && i == 1);
}

// Where the lines tell what a field could not hold: the info list and the object of the line.
// An object that costs building (an observation's pipe, distance and code) is built by `maak` at
// the first message: most lines tell none.
struct Melder {
  std::vector<std::string>* info = nullptr;
  mutable std::string object;
  mutable std::function<std::string()> maak;
  void operator()(const std::string& tekst) const {
    if (!info) return;
    if (maak) {
      object = maak();
      maak = nullptr;
    }
    info->push_back(tekst + ": " + object);
  }
};

// Appends the value in its width by the rule of every line (Module1::veld_schrijven): left-aligned,
// or trimmed and right-aligned. False when the field does not hold the value as it stands.
bool veld(std::string& regel, std::string_view waarde, int breedte, bool rechts) {
  regel.push_back('|');
  if (rechts) waarde = Module1::bijsnijden_view(waarde);
  return Module1::veld_schrijven(regel, waarde, static_cast<size_t>(breedte),
                                 rechts ? Module1::Uitlijning::rechts : Module1::Uitlijning::links);
}

// The elements of a line's fields, so that a value too wide for its field is named by its
// element; an empty name is a field whose value is named where it comes from (the reference of an
// observation line at its pipe or manhole line), or one the reading fills itself.
using Veldnamen = std::vector<std::string>;

// The line of a record: every field in its width, right-aligned where the layout keeps it so and
// where a field of measures holds a number. The numbers of fields that hold them are read with the
// file's decimal sign `decimaalteken`. A number or coordinate too wide for its field keeps its
// value (passend_getal, passende_coordinaat); one rounded or left out for that is told to
// `melder`, and so is every other value wider than its field, with its element (`namen`) and the
// whole value.
// `waarden` holds texts or views of them. The line is appended to `uit`, without its line end.
template <class Waarden>
void regel_schrijven(std::string& uit, Module1::Recordsoort soort, const Waarden& waarden, const Melder& melder = {},
                     const Veldnamen& namen = {}, const std::string& decimaalteken = ".") {
  const Module1::Layout& l = Module1::layout(soort, true);
  uit.append(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    std::string_view w = i < waarden.size() ? std::string_view(waarden[i]) : std::string_view();
    const size_t breedte = static_cast<size_t>(l.velden[i].breedte);
    std::string omgezet;
    if (decimaalteken != "." && !decimaalteken.empty() && (decimaalveld(soort, i) || coordinaatveld(soort, i))) {
      std::string t = vervangen(std::string(w), decimaalteken, ".");
      if (coordinaatveld(soort, i) ? coordinaat_van(t).has_value() : is_getal(t)) {
        omgezet = std::move(t);
        w = omgezet;
      }
    }
    const std::string& element = i < namen.size() ? namen[i] : kLeeg;
    bool genoemd = false;  // told to `melder` already
    std::string passend;
    // a number or coordinate too wide keeps its value by the rule of every value from outside
    const Module1::Veldinhoud inhoud = Module1::veldinhoud(soort, i);
    const std::string_view kern = zonder_witruimte(w);
    if (inhoud != Module1::Veldinhoud::tekst && kern.size() > breedte &&
        (inhoud == Module1::Veldinhoud::getal ? is_getal(kern) : coordinaat_van(kern).has_value())) {
      const Module1::Buitenwaarde b =
          Module1::buitenwaarde(w, breedte, inhoud, element.empty() ? std::string(l.velden[i].label) : element);
      if (!b.bevinding.empty()) melder(b.bevinding);
      genoemd = true;
      passend = b.tekst;
      w = passend;
    } else if (!element.empty()) {
      // a text, code, time or name: the field holds its start, the info list the whole of it
      const bool links = l.velden[i].uitlijning != Module1::Uitlijning::rechts;
      const std::string_view inhoud = links ? w.substr(0, w.find_last_not_of(" \t\r\n") + 1) : Module1::bijsnijden_view(w);
      genoemd = inhoud.size() > breedte;
      if (genoemd) melder(m(kTeBreed) + element + " " + std::string(zonder_witruimte(w)));
    }
    const bool rechts = l.velden[i].uitlijning == Module1::Uitlijning::rechts || (getalveld(soort, i) && is_getal(w));
    const size_t begin = uit.size() + 1;
    // a separator or line end in a value the field holds otherwise is named with what it became
    if (!veld(uit, w, l.velden[i].breedte, rechts) && !genoemd && !element.empty())
      melder(element + " \"" + std::string(zonder_witruimte(w)) + "\"" + m(Module1::kStaatInHetBestandAls) + "\"" +
             bijsnijden(std::string_view(uit).substr(begin)) + "\"");
  }
}

// The line of a record (regel_schrijven) as a text of its own.
template <class Waarden>
std::string regel_van(Module1::Recordsoort soort, const Waarden& waarden, const Melder& melder = {},
                      const Veldnamen& namen = {}, const std::string& decimaalteken = ".") {
  std::string uit;
  uit.reserve(Module1::layout(soort, true).regellengte());
  regel_schrijven(uit, soort, waarden, melder, namen, decimaalteken);
  return uit;
}


// The remark as the writer found it: without the header comment and the blank it put before it.
// A remark that loses words so is named by `element` and its whole value, with what is left.
std::string_view opmerking_zonder_kop(std::string_view opmerking, std::string_view commentaar, const Melder& melder,
                                      const char* element) {
  const std::string_view c = Module1::bijsnijden_view(commentaar);
  if (c.empty()) return opmerking;
  std::string_view zonder = opmerking;
  if (opmerking == c) zonder = {};
  else if (opmerking.size() > c.size() && opmerking.starts_with(c) && opmerking[c.size()] == ' ') zonder = opmerking.substr(c.size() + 1);
  if (zonder != opmerking) melder(Module1::bevinding_veranderd(element, opmerking, bijsnijden(zonder)));
  return zonder;
}

// The national element of a block ("AZA"), else its later form where the block has that ("AXA"),
// else the plain one where the block has that ("AAS"), else the national one.
std::string nationaal_of_gewoon(const Ribxblok& b, const std::string& nationaal, const std::string& gewoon) {
  if (b.heeft(nationaal)) return nationaal;
  std::string later = nationaal;
  later[1] = 'X';
  if (b.heeft(later)) return later;
  return gewoon.empty() || !b.heeft(gewoon) ? nationaal : gewoon;
}

// The values of one block, with its coded elements turned back into codes. It notes which
// elements and attributes the lines take, so that the others can be named. The values it hands
// out are the block's own, or texts it made (a coordinate, a remark) and keeps while it lasts.
class Blokwaarden {
 public:
  Blokwaarden(const Ribxblok& b, const std::string& scheiding)
      : b_(b), scheiding_(scheiding), merken_(b.elementen.size(), 0) {}

  std::string_view operator()(std::string_view naam) {
    const Ribxblok::Element* e = nemen(naam);
    if (!e) return {};
    const std::string_view w = b_.waarde_van(*e);
    // a "Z" that another program explains in an attribute: the explanation goes into the remark
    if (Module1::bijsnijden_view(w) == "Z") attribuutuitleg(e, naam);
    return w;
  }
  // The first of the elements present: a national element ("AZA"), its later form ("AXA"), its
  // plain one ("AAS").
  std::string_view een_van(const std::string& nationaal, const std::string& gewoon) {
    return (*this)(nationaal_of_gewoon(b_, nationaal, gewoon));
  }
  std::string_view coordinaat(std::string_view naam) {
    const std::string_view w = (*this)(naam);
    if (w.find(scheiding_) == std::string_view::npos || scheiding_.empty()) return w;
    return bewaren(vervangen(std::string(w), scheiding_, "/"));
  }
  bool heeft(std::string_view naam) const { return b_.heeft(naam); }
  // ABR (CBR) is the video format; this program's files of before held the measurement file's
  // name there, which the header line takes. A video format has no place.
  std::string_view meetbestand(std::string_view naam) {
    const std::string_view w = zonder_witruimte(b_.waarde(naam));
    if (w.size() < 4 || !platform::gelijk_zonder_hoofdletters(w.substr(w.size() - 4), ".RMB")) return {};
    return (*this)(naam);
  }
  // A coded value holding the separator is a "Z" code with its explanation after it; the
  // explanation is kept for the remark under `merk` (empty: it stays where it came from, or is
  // named where the remark does not hold it, zonder_plaats). A "Z"
  // code explained in an attribute of its element has its explanation kept in the remark, under
  // the element's name where `merk` is empty: other programs' explanations are not dropped.
  std::string_view code(std::string_view naam, std::string_view merk) {
    const Ribxblok::Element* e = nemen(naam);
    if (!e) return {};
    const std::string_view w = b_.waarde_van(*e);
    const size_t p = w.find(scheiding_);
    if (p == std::string_view::npos) {
      if (Module1::bijsnijden_view(w).starts_with("Z")) attribuutuitleg(e, merk.empty() ? naam : merk);
      return w;
    }
    if (!merk.empty()) uitleg_.emplace_back(merk, w.substr(p + scheiding_.size()));
    else zonder_merk_.emplace_back(naam, zonder_witruimte(w));
    return "Z";
  }
  // The header codes whose explanation has no place: not marked in the block's remark `opm`.
  std::vector<std::pair<std::string, std::string>> zonder_plaats(std::string_view opm) const {
    std::vector<std::pair<std::string, std::string>> uit;
    for (const auto& [naam, waarde] : zonder_merk_)
      if (z_regel(naam, "Z", opm) == "Z") uit.emplace_back(naam, waarde);
    return uit;
  }
  std::string_view code(std::string_view naam) { return code(naam, naam); }
  // The remark with every explanation it does not already mark.
  std::string_view opmerking(std::string_view opm) {
    std::string met;
    for (const auto& [merk, uitleg] : uitleg_)
      if (z_regel(merk, "Z", met.empty() ? opm : std::string_view(met)) == "Z") {
        if (met.empty()) met = opm;
        met += "\"" + merk + ":" + uitleg + "\"";
      }
    return met.empty() ? opm : bewaren(std::move(met));
  }
  // An element whose value a later block's header line does not take (it differs from the header).
  void niet_gebruikt(std::string_view naam) {
    if (const Ribxblok::Element* e = b_.element(naam)) merken_[index_van(e)] &= static_cast<uint8_t>(~kGebruikt);
  }
  // Counts, by name, the elements and attributes with a value that no line took, and names each
  // with its whole value to `melder`, in the block's order of names.
  void niet_geplaatst(std::map<std::string, long long>& tellingen, const Melder& melder) const {
    std::map<std::string, std::string> niet;
    for (size_t i = 0; i < b_.elementen.size(); ++i) {
      const Ribxblok::Element& e = b_.elementen[i];
      const std::string_view naam = b_.naam_van(e), waarde = zonder_witruimte(b_.waarde_van(e));
      // ABA and CBA name the exchange file's own standard, which the RIB header replaces by its own
      if (!(merken_[i] & kGebruikt) && !waarde.empty() && naam != "ABA" && naam != "CBA") niet.emplace(naam, waarde);
    }
    for (size_t i = 0; i < b_.elementen.size(); ++i) {
      const Ribxblok::Element& e = b_.elementen[i];
      if (e.attribuut >= 0 && !(merken_[i] & kAttribuutGebruikt)) {
        const auto& [naam, waarde] = b_.attributen[static_cast<size_t>(e.attribuut)];
        niet.emplace(naam, waarde);
      }
    }
    for (const auto& [naam, waarde] : niet) {
      ++tellingen[naam];
      melder(m(kGeenPlaats) + naam + " " + waarde);
    }
  }

 private:
  static constexpr uint8_t kGebruikt = 1, kAttribuutGebruikt = 2;
  size_t index_van(const Ribxblok::Element* e) const { return static_cast<size_t>(e - b_.elementen.data()); }
  // The element of that name, noted as taken by the lines; nothing where the block has none.
  const Ribxblok::Element* nemen(std::string_view naam) {
    const Ribxblok::Element* e = b_.element(naam);
    if (e) merken_[index_van(e)] |= kGebruikt;
    return e;
  }
  void attribuutuitleg(const Ribxblok::Element* e, std::string_view merk) {
    uint8_t& merken = merken_[index_van(e)];
    if (e->attribuut < 0 || (merken & kAttribuutGebruikt)) return;
    merken |= kAttribuutGebruikt;
    uitleg_.emplace_back(merk, b_.attributen[static_cast<size_t>(e->attribuut)].second);
  }
  std::string_view bewaren(std::string tekst) { return gemaakt_.emplace_front(std::move(tekst)); }

  const Ribxblok& b_;
  const std::string& scheiding_;
  std::vector<std::pair<std::string, std::string>> uitleg_, zonder_merk_;
  std::vector<uint8_t> merken_;  // per element of the block: taken by the lines, its attribute too
  std::forward_list<std::string> gemaakt_;  // the texts it made, which stay where they are
};

// The elements of the header line's fields 1 to 10, for a pipe block and for a manhole block.
constexpr std::array<const char*, 11> kKopRiool = {"", "AAM", "AAN", "ABB", "ABE", "ABH", "ABI", "ABJ", "ABP", "ADF", "ABR"};
constexpr std::array<const char*, 11> kKopPut = {"", "CAM", "CAN", "CBB", "CBE", "CBH", "CBI", "CBJ", "CBP", "CDF", "CBR"};

// The elements of the fields of a pipe line, a manhole line and an observation line (the
// reference and the node mark are named where they come from).
const Veldnamen kRioolnamen = {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK", "AAL",
                               "AAO", "AAP", "AAQ", "AZA", "ABC", "ABF", "ABG", "ABK", "ABL", "ABM", "ABN", "ABO",
                               "ABQ", "ACA", "ACB", "ACC", "ACD", "ACE", "ACF", "ACG", "ACH", "ACI", "ACJ", "ACK",
                               "ACL", "ACM", "ACN", "AZF", "AZE", "AZB", "ADA", "ADB", "ADC", "ADE", "AZG", "AZH"};
const Veldnamen kPutnamen = {"CAA", "CAB", "CAJ", "CAL", "CAO", "CAP", "CAQ", "CAR", "CZA", "CBC", "CBD", "CBF", "CBG",
                             "CBK", "CBL", "CBM", "CBN", "CBO", "CCA", "CCB", "CCC", "CCD", "CCG", "CCK", "CCL", "CCM",
                             "CCN", "CCO", "CCP", "CCQ", "CCR", "CCS", "CCT", "CDA", "CDB", "CDC", "CDD", "CDE", "CCU"};
const Veldnamen kWaarnamen = {"I", "", "J", "J", "", "A", "B", "C", "D", "E", "G", "H", "K", "N", "M", "F", "N", "O"};
const Veldnamen kWaarnamenPut = {"I", "ZZB", "J", "J", "", "A", "B", "C", "D", "E", "G", "H", "K", "N", "M", "F", "N", "O"};
// The same where characterisation 3 comes from P, as this program's writer put it.
const Veldnamen kWaarnamenP = {"I", "", "J", "J", "", "A", "B", "C", "D", "E", "G", "H", "K", "N", "M", "F", "N", "P"};
const Veldnamen kWaarnamenPutP = {"I", "ZZB", "J", "J", "", "A", "B", "C", "D", "E", "G", "H", "K", "N", "M", "F", "N", "P"};

// The values of a header line, a pipe line and a manhole line: the block's own, or texts its
// Blokwaarden made.
using Kopwaarden = std::array<std::string_view, 11>;
using Rioolwaarden = std::array<std::string_view, 48>;
using Putwaarden = std::array<std::string_view, 39>;

Kopwaarden kop_van_riool(Blokwaarden& v) {
  return {"SUFRIB2.1", v("AAM"), v("AAN"), v("ABB"), v.code("ABE", ""), v("ABH"),
          v("ABI"),    v("ABJ"), v.code("ABP", ""), v("ADF"), v.meetbestand("ABR")};
}
Kopwaarden kop_van_put(Blokwaarden& v) {
  return {"SUFRIB2.1", v("CAM"), v("CAN"), v("CBB"), v.code("CBE", ""), v("CBH"),
          v("CBI"),    v("CBJ"), v.code("CBP", ""), v("CDF"), v.meetbestand("CBR")};
}

Rioolwaarden riool_van(Blokwaarden& v, std::string_view referentie, const Melder& melder = {}) {
  Rioolwaarden r = {
      referentie,       v("AAB"),         v.coordinaat("AAC"), v("AAD"),         v.coordinaat("AAE"), v("AAF"),
      v.coordinaat("AAG"), v("AAH"),      v("AAI"),         v("AAJ"),         v("AAK"),         v.code("AAL"),
      v("AAO"),         v("AAP"),         v("AAQ"),         v.een_van("AZA", "AAS"), v.code("ABC"), v("ABF"),
      v("ABG"),         v.code("ABK"),    v.code("ABL"),    v.code("ABM"),    v("ABN"),         v("ABO"),
      v("ABQ"),         v.code("ACA"),    v("ACB"),         v("ACC"),         v.code("ACD"),    v.code("ACE"),
      v.code("ACF"),    v("ACG"),         v("ACH"),         v("ACI"),         v("ACJ"),         v.code("ACK"),
      v("ACL"),         v("ACM"),         v("ACN"),         {},               v.een_van("AZE", "ACP"), {},
      v("ADA"),         v("ADB"),         v.code("ADC"),    {},               v.een_van("AZG", "ACR"), v.een_van("AZH", "ACS")};
  // the coded national elements, or the plain ones the writer's fields hold elsewhere
  r[39] = v.code(v("AZF").empty() && !v("ACO").empty() ? "ACO" : "AZF");
  r[41] = v.code(v("AZB").empty() && !v("ACQ").empty() ? "ACQ" : "AZB");
  r[45] = v.opmerking(opmerking_zonder_kop(v("ADE"), v("ADF"), melder, "ADE"));
  return r;
}

Putwaarden put_van(Blokwaarden& v, std::string_view commentaar, const Melder& melder = {}) {
  Putwaarden p = {
      v("CAA"),      v.coordinaat("CAB"), v("CAJ"),      v.code("CAL"), v("CAO"),      v("CAP"),      v("CAQ"),
      v.code("CAR"), v.een_van("CZA", ""),         v.code("CBC"), v.code("CBD"), v("CBF"),      v("CBG"),      v.code("CBK"),
      v.code("CBL"), v.code("CBM"),    v("CBN"),      v("CBO"),      v.code("CCA"), v("CCB"),      v("CCC"),
      v.code("CCD"), v("CCG"),         v.code("CCK"), v("CCL"),      v("CCM"),      v("CCN"),      v.code("CCO"),
      v("CCP"),      v("CCQ"),         v("CCR"),      v.code("CCS"), v.code("CCT"), v("CDA"),      v("CDB"),
      v.code("CDC"), v("CDD"),         {},            v(v.heeft("CAS") ? "CAS" : "CCU")};
  p[37] = v.opmerking(opmerking_zonder_kop(v("CDE"), commentaar, melder, "CDE"));
  return p;
}

// A composite value split at the separator: blank gives two empty parts, no separator the first part only.
std::pair<std::string, std::string> delen(std::string_view w, std::string_view scheiding) {
  if (Module1::bijsnijden_view(w).empty()) return {};
  const size_t p = w.find(scheiding);
  if (p == std::string_view::npos) return {std::string(w), {}};
  return {std::string(w.substr(0, p)), std::string(w.substr(p + scheiding.size()))};
}

bool cijfers(std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos; }

// The continuous-defect marker and number: "A|5" as this program writes it; "A5", "B12", "C3"
// or a bare "5" as the RIBX documentation has it (a bare number has no marker).
std::pair<std::string, std::string> doorlopend(std::string_view j, std::string_view scheiding) {
  const std::string_view t = zonder_witruimte(j);
  if (t.find(scheiding) == std::string_view::npos) {
    const unsigned char eerste = t.empty() ? 0 : static_cast<unsigned char>(t.front());
    if (std::isalpha(eerste) && cijfers(t.substr(1))) return {std::string(t.substr(0, 1)), std::string(t.substr(1))};
    if (cijfers(t)) return {{}, std::string(t)};
  }
  return delen(j, scheiding);
}

// Where an observation element's value stands in Ribxwaarneming.
constexpr size_t plek_van(char naam) {
  for (size_t i = 0; i < kWaarnemingselementen.size(); ++i)
    if (kWaarnemingselementen[i][0] == naam) return i;
  return kWaarnemingselementen.size();
}

// The observation line of `w`, appended to `uit`.
void waar_schrijven(std::string& uit, const Ribxwaarneming& w, const std::string& referentie, std::string_view knoopteken,
                    bool put, const Ribxinhoud& x, std::map<std::string, long long>& niet_geplaatst,
                    std::vector<std::string>& info) {
  const auto waarde = [&w, &x](char naam) { return x.waarde_op(w, plek_van(naam)); };
  auto [teken, nummer] = doorlopend(waarde('J'), x.scheidingsteken);
  // the writer marks a continuous defect without marker "C", which the marker field does not hold
  if (teken == "C") teken = " ";
  const Melder melder{&info, {}, [&] { return referentie + m(kAfstand) + bijsnijden(waarde('I')) + m(kCode) + bijsnijden(waarde('A')); }};
  if (is_getal(nummer) && bijsnijden(nummer).size() > 2) {
    bool gerond = false;
    const std::optional<std::string> n = passend_getal(nummer, 2, gerond);
    if (!n || gerond) melder(m(kDoorlopendPastNiet) + bijsnijden(nummer));
    nummer = n && !gerond ? *n : std::string();
  }
  const auto [video, tijd] = delen(waarde('N'), x.scheidingsteken);
  // characterisation 3: O as other programs write it, else P as this program's writer does
  const std::string_view o = waarde('O'), p = waarde('P');
  const bool met_o = !zonder_witruimte(o).empty();
  if (met_o && !zonder_witruimte(p).empty()) {
    ++niet_geplaatst["P"];
    melder(m(kGeenPlaats) + "P " + std::string(zonder_witruimte(p)));
  }
  const Veldnamen& namen = put ? (met_o ? kWaarnamenPut : kWaarnamenPutP) : (met_o ? kWaarnamen : kWaarnamenP);
  const std::array<std::string_view, 18> velden = {waarde('I'), knoopteken, teken,       nummer,      referentie,  waarde('A'),
                                                   waarde('B'), waarde('C'), waarde('D'), waarde('E'), waarde('G'), waarde('H'),
                                                   waarde('K'), tijd,        waarde('M'), waarde('F'), video,       met_o ? o : p};
  regel_schrijven(uit, Module1::Recordsoort::waar, velden, melder, namen, x.decimaalteken);
}

// The elements of a pipe block's line: a national element where the block has it, else its plain one.
// `n` is filled in the room it has: a room of its own for every pipe's took as long as the line.
void rioolnamen(const Ribxblok& b, Veldnamen& n) {
  n.assign(kRioolnamen.begin(), kRioolnamen.end());
  const auto een_van = [&b](const char* nationaal, const char* gewoon) { return nationaal_of_gewoon(b, nationaal, gewoon); };
  n[15] = een_van("AZA", "AAS");
  n[39] = b.waarde("AZF").empty() && !b.waarde("ACO").empty() ? "ACO" : "AZF";
  n[40] = een_van("AZE", "ACP");
  n[41] = b.waarde("AZB").empty() && !b.waarde("ACQ").empty() ? "ACQ" : "AZB";
  n[46] = een_van("AZG", "ACR");
  n[47] = een_van("AZH", "ACS");
}

// The pipe line written last, while the blocks after it may be the same pipe.
struct Pijpregel {
  std::string referentie;
  std::string beginknoop;     // AAB of the block read last
  bool met_begin = false;     // the line holds a start node
  std::string zonder_begin;   // the line with a blank start node, which the blocks compare
  size_t regel = 0, info = 0;  // where the line stands in the text and in the info list
  size_t lengte = 0;           // its length there
};

}  // namespace

bool ribx_meting(std::string_view code) {
  if (code.starts_with("nl:")) code.remove_prefix(3);
  for (const std::string_view c : {"BZA", "DZA", "BXA", "DXA", "BZC", "DZC", "BCZ", "DCZ"})
    if (code == c) return true;
  return false;
}


namespace {
// A name's first eight bytes as one number, the later ones higher.
uint64_t sleutel_van(std::string_view naam) {
  uint64_t s = 0;
  for (size_t i = 0; i < naam.size() && i < 8; ++i) s |= uint64_t{static_cast<unsigned char>(naam[i])} << (56 - 8 * i);
  return s;
}
// Where an element of that name stands or would stand in a block's elements: by the name's first
// bytes, then by the whole name.
template <class Blok>
auto plaats_van(Blok& b, std::string_view naam, uint64_t sleutel) {
  return std::lower_bound(b.elementen.begin(), b.elementen.end(), naam, [&b, sleutel](const Ribxblok::Element& e, std::string_view n) {
    if (e.sleutel != sleutel) return e.sleutel < sleutel;
    return e.naam <= 8 && n.size() <= 8 ? e.naam < n.size() : b.naam_van(e) < n;
  });
}
bool is_naam(const Ribxblok& b, const Ribxblok::Element& e, std::string_view naam, uint64_t sleutel) {
  return e.sleutel == sleutel && e.naam == naam.size() && (naam.size() <= 8 || b.naam_van(e) == naam);
}
}  // namespace

const Ribxblok::Element* Ribxblok::element(std::string_view naam) const {
  const uint64_t sleutel = sleutel_van(naam);
  const auto it = plaats_van(*this, naam, sleutel);
  return it != elementen.end() && is_naam(*this, *it, naam, sleutel) ? &*it : nullptr;
}

std::string_view Ribxblok::waarde(std::string_view naam) const {
  const Element* e = element(naam);
  return e ? waarde_van(*e) : std::string_view();
}

Ribxblok::Element* Ribxblok::toevoegen(std::string_view naam, std::string_view waarde) {
  const uint64_t sleutel = sleutel_van(naam);
  const auto it = plaats_van(*this, naam, sleutel);
  if (it != elementen.end() && is_naam(*this, *it, naam, sleutel)) return nullptr;
  Element e;
  e.sleutel = sleutel;
  e.begin = static_cast<uint32_t>(tekst.size());
  e.naam = static_cast<uint32_t>(naam.size());
  e.waarde = static_cast<uint32_t>(waarde.size());
  tekst.append(naam).append(waarde);
  return &*elementen.insert(it, e);
}

std::optional<Ribxinhoud> ribx_ontleden(std::string_view bytes, std::string& fout) {
  Ribxinhoud uit;
  Lezer lezer(bytes, uit);
  if (!lezer.lezen(fout)) return std::nullopt;
  return uit;
}

namespace {

bool is_put(const Ribxblok& b) {
  return b.soort == Bloksoort::put || (b.soort == Bloksoort::naar_inhoud && !Module1::bijsnijden_view(b.waarde("CAA")).empty());
}
// The reference of a block; a pipe needs none of its own where it is the only one between its nodes.
std::string referentie_van(const Ribxblok& b, bool& uit_knopen) {
  uit_knopen = false;
  if (is_put(b)) return std::string(b.waarde("CAA"));
  if (!bijsnijden(b.waarde("AAA")).empty() || bijsnijden(b.waarde("AAD")).empty() || bijsnijden(b.waarde("AAF")).empty())
    return std::string(b.waarde("AAA"));
  uit_knopen = true;
  return bijsnijden(b.waarde("AAD")) + "-" + bijsnijden(b.waarde("AAF"));
}

}  // namespace

Ribregels rib_regels(const Ribxinhoud& x) {
  Ribregels uit;
  std::map<std::string, long long> niet_geplaatst = x.niet_geplaatst;
  long long metingen = 0;
  std::vector<std::string> kop;  // the header line's values
  std::string commentaar;        // the header's comment, which the writer put before every remark
  std::optional<Pijpregel> vorige_pijp;
  std::set<std::string> pijpen;  // the references of the pipe lines written
  Veldnamen namen;               // of a pipe or manhole line's fields
  // room for every line at once: a line of the header, of each block and of each observation
  const auto lengte = [](Module1::Recordsoort soort) { return Module1::layout(soort, true).regellengte() + 2; };
  const size_t blokregel = std::max({lengte(Module1::Recordsoort::alge), lengte(Module1::Recordsoort::rioo),
                                     lengte(Module1::Recordsoort::put)});
  platform::ruimte_maken(uit.tekst, (1 + x.blokken.size()) * blokregel + x.waarnemingen.size() * lengte(Module1::Recordsoort::waar));
  // A line ends where it was written, from `begin`; one the info list shows goes there too.
  const auto regel_af = [&uit](size_t begin, bool tonen) {
    if (tonen) uit.info.emplace_back(std::string_view(uit.tekst).substr(begin));
    uit.tekst.append("\r\n");
  };
  const auto regel = [&uit, &regel_af](const std::string& r, bool tonen) {
    const size_t begin = uit.tekst.size();
    uit.tekst.append(r);
    regel_af(begin, tonen);
  };
  for (const Ribxblok& b : x.blokken) {
    Blokwaarden v(b, x.scheidingsteken);
    const bool put = is_put(b);
    bool uit_knopen = false;
    std::string referentie = referentie_van(b, uit_knopen);
    v(put ? "CAA" : "AAA");  // taken by the lines
    if (uit_knopen) uit.info.push_back(m(kStrengZonderAaa) + referentie + ": " + m(kRegel) + std::to_string(b.regel));
    if (bijsnijden(referentie).empty()) {
      uit.info.push_back(m(put ? kPutZonderCaa : kBlokZonderReferentie) + m(kOvergeslagen) + m(kRegel) + std::to_string(b.regel));
      vorige_pijp.reset();
      continue;
    }
    const Melder melder{&uit.info, referentie, {}};
    const Kopwaarden k = put ? kop_van_put(v) : kop_van_riool(v);
    if (kop.empty()) {
      kop.assign(k.begin(), k.end());
      commentaar = kop[9];
      const auto& namen = put ? kKopPut : kKopRiool;
      regel(regel_van(Module1::Recordsoort::alge, kop, melder, Veldnamen(namen.begin(), namen.end())), true);
      // the explanation of a header code has no place in the header line
      for (const auto& [naam, waarde] : v.zonder_plaats(b.waarde(put ? "CDE" : "ADE"))) melder(m(kGeenPlaats) + naam + " " + waarde);
    }
    std::string knoopteken = " ";
    if (put) {
      // the manhole's own header comment, else the first block's (a writer that gave none)
      const std::string_view eigen = b.waarde("CDF");
      namen.assign(kPutnamen.begin(), kPutnamen.end());
      namen[8] = nationaal_of_gewoon(b, "CZA", "");
      // the cover's level: CAS, as CCU of older files
      if (b.heeft("CAS")) namen[38] = "CAS";
      const std::string_view kopcommentaar = Module1::bijsnijden_view(eigen).empty() ? std::string_view(commentaar) : eigen;
      const size_t begin = uit.tekst.size();
      regel_schrijven(uit.tekst, Module1::Recordsoort::put, put_van(v, kopcommentaar, melder), melder, namen, x.decimaalteken);
      regel_af(begin, true);
      vorige_pijp.reset();
    } else {
      Pijpregel p{referentie, std::string(v("AAB")), false, {}, 0, 0, 0};
      Rioolwaarden velden = riool_van(v, referentie, melder);
      p.met_begin = !Module1::bijsnijden_view(velden[1]).empty();
      // the line without its start node
      const std::string_view beginknoop = velden[1];
      velden[1] = {};
      p.zonder_begin = regel_van(Module1::Recordsoort::rioo, velden, {}, {}, x.decimaalteken);
      velden[1] = beginknoop;
      if (vorige_pijp && vorige_pijp->referentie == referentie && vorige_pijp->beginknoop != p.beginknoop &&
          vorige_pijp->zonder_begin == p.zonder_begin) {
        // the same pipe from its other end (the writer's split at a change of node letter): one
        // pipe line, whose start node the node marks of its observations give
        if (vorige_pijp->met_begin) {
          vorige_pijp->met_begin = false;
          uit.tekst.replace(vorige_pijp->regel, vorige_pijp->lengte, p.zonder_begin);
          uit.info[vorige_pijp->info] = p.zonder_begin;
        }
        vorige_pijp->beginknoop = p.beginknoop;
      } else {
        // a pipe of its own, or the same pipe inspected again: a line of its own, which the
        // inspection window's check will count as a double reference, so it is told here
        if (!pijpen.insert(referentie).second)
          uit.info.push_back(m(kOpnieuwGeinspecteerd) + referentie + " " + bijsnijden(velden[17]) + " " + bijsnijden(velden[18]));
        // what the line cannot hold is told before it
        rioolnamen(b, namen);
        p.regel = uit.tekst.size();
        regel_schrijven(uit.tekst, Module1::Recordsoort::rioo, velden, melder, namen, x.decimaalteken);
        p.lengte = uit.tekst.size() - p.regel;
        p.info = uit.info.size();
        regel_af(p.regel, true);
        vorige_pijp = std::move(p);
      }
      const std::string_view begin = b.waarde("AAB");
      if (begin == b.waarde("AAD")) knoopteken = "1";
      if (begin == b.waarde("AAF")) knoopteken = "2";
    }
    // a manhole observation carries its manhole component where a pipe's carries the node mark
    metingen += b.metingen;
    for (size_t i = b.eerste_waarneming; i < b.eerste_waarneming + b.waarnemingen; ++i) {
      const Ribxwaarneming& w = x.waarnemingen[i];
      const std::string_view zzb = x.waarde_op(w, Ribxwaarneming::kZzb);
      if (!put && !zonder_witruimte(zzb).empty()) {
        ++niet_geplaatst["ZZB"];
        melder(m(kGeenPlaats) + "ZZB " + std::string(zonder_witruimte(zzb)));
      }
      waar_schrijven(uit.tekst, w, referentie, put ? zzb : knoopteken, put, x, niet_geplaatst, uit.info);
      uit.tekst.append("\r\n");
    }
    for (const auto& [naam, waarde] : b.zonder_plaats) melder(m(kGeenPlaats) + naam + " " + waarde);
    for (const auto& t : b.veranderd) melder(t);
    if (!std::equal(kop.begin(), kop.end(), k.begin(), k.end())) {
      // the header line is the first block's: a later block's header value that differs has no
      // place, also where the block's line took it (the header comment the remark begins with)
      const auto& namen = put ? kKopPut : kKopRiool;
      for (size_t i = 1; i < k.size(); ++i)
        if (*namen[i] && !bijsnijden(k[i]).empty() && k[i] != kop[i]) v.niet_gebruikt(namen[i]);
    }
    v.niet_geplaatst(niet_geplaatst, melder);
  }
  for (const auto& [naam, n] : niet_geplaatst) uit.info.push_back(m(kNietGeplaatst) + naam + ": " + std::to_string(n));
  if (metingen > 0) uit.info.push_back(m(kMetingenInRmb) + std::to_string(metingen));
  for (auto& r : niet_gelezen_info(x)) uit.info.push_back(std::move(r));
  return uit;
}

std::vector<std::string_view> Ribregels::regels() const {
  std::vector<std::string_view> uit;
  const std::string_view t(tekst);
  for (size_t b = 0; b < t.size();) {
    const size_t e = std::min(t.find("\r\n", b), t.size());
    uit.push_back(t.substr(b, e - b));
    b = e + 2;
  }
  return uit;
}

std::vector<std::string> niet_gelezen_info(const Ribxinhoud& x) {
  std::vector<std::string> uit;
  for (const auto& [soort, n] : x.niet_gelezen) uit.push_back(m(kBlokken) + soort + m(kNietGelezen) + std::to_string(n));
  return uit;
}

std::string rib_naam(const std::string& ribx_pad) { return met_extensie(ribx_pad, ".RIB"); }

}  // namespace Sufxml
