#include "exchange/frm_xml_lees_in.h"

#include <QHash>  // std::hash of QString
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

#include "core/bestand_lezen.h"
#include "core/buitenwaarden.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "exchange/xml_lezer.h"
#include "exchange/xml_waarden.h"
#include "platform/bestandsattributen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/herstel.h"

namespace exchange {

namespace {

enum class Soort { DP, IP, M };

const char* const kObservatie[] = {"DIRECT_OPTICAL_PIPELINE_OBSERVATION", "INDIRECT_OPTICAL_PIPELINE_OBSERVATION",
                                   "DIRECT_OPTICAL_MANHOLE_OBSERVATION", "DIRECT_MANHOLE_OBSERVATION"};

bool is_observatie(const QString& naam) {
  for (const char* o : kObservatie)
    if (naam == QLatin1String(o)) return true;
  return false;
}

bool observatie_van(Soort soort, const QString& naam) {
  switch (soort) {
    case Soort::DP: return naam == QLatin1String(kObservatie[0]);
    case Soort::IP: return naam == QLatin1String(kObservatie[1]);
    case Soort::M: return naam == QLatin1String(kObservatie[2]) || naam == QLatin1String(kObservatie[3]);
  }
  return false;
}

// A name made of parts joined by "_" holds `deel` as whole parts ("ABL_CODE1_2_1" holds
// "CODE1_2", not "CODE1_1"; "VALUE_MM_DECIMAL" holds "VALUE_MM" only as its beginning, which
// the callers that need the whole name test by equality).
// Every observation asks this of each of its children's names several times: it is answered in
// the name's bytes as the document has them (the parts are ASCII, which no other character's
// bytes hold), with no text made for it.
bool heeft_deel(std::string_view naam, std::string_view deel) {
  const size_t n = deel.size();
  for (size_t p = naam.find(deel); p != std::string_view::npos; p = naam.find(deel, p + 1)) {
    const bool voor = p == 0 || naam[p - 1] == '_';
    const bool na = p + n == naam.size() || naam[p + n] == '_';
    if (voor && na) return true;
  }
  return false;
}

// The name is `deel` or ends in "_" + `deel` ("BAB_C1_1", "C1_1").
bool eindigt_op_deel(std::string_view naam, std::string_view deel) {
  if (!naam.ends_with(deel)) return false;
  return naam.size() == deel.size() || naam[naam.size() - deel.size() - 1] == '_';
}

std::string trim(std::string_view v) { return Module1::bijsnijden(v); }

// The largest number of a continuous defect taken; one beyond it is named (message kBuitenBereik,
// after the value).
constexpr double kGrootsteNummer = 2147483647.0;
constexpr int kBuitenBereik = 407;
// A number its field cannot hold, left blank: the element and the whole value follow.
constexpr int kPastNiet = 531;

std::vector<std::string> delen(const std::string& t, char s) { return Module1::splitsen(t, s); }

// The last two parts of a name joined by "_" ("PS_J12_3_P_12.jpg" -> "P_12.jpg").
std::string laatste_twee(const std::string& t) {
  const auto d = delen(t, '_');
  if (d.size() < 2) return t;
  return d[d.size() - 2] + "_" + d.back();
}

// One inspection as a tree in one array: no recursion, however deep the document nests.
struct Knoop {
  const QString* naamp = nullptr;  // the name kept for every element of that name
  const QString& naam() const { return *naamp; }
  std::string_view naam8;  // the same name as the document's bytes, which last as long as the reading
  std::string direct;  // its text before its first child
  std::string los;     // its text after a child, which no value is ever taken from
  // Its text was taken for a value: what is not is named when the inspection is done.
  mutable bool genomen = false;
  int ouder = -1;
  std::vector<int> kinderen;
};

struct Inspectieboom {
  std::vector<Knoop> k;
  Soort soort = Soort::DP;
  std::unordered_map<std::string_view, int> eerste;  // the first element of a name outside the observations
  std::vector<int> observaties;

  // The element's text, taken for a value.
  const std::string& tekst(int i) const {
    if (i >= 0) k[static_cast<size_t>(i)].genomen = true;
    return kijk(i);
  }
  // The same, looked at only: whether it is taken is decided after.
  const std::string& kijk(int i) const {
    static const std::string leeg;
    return i < 0 ? leeg : k[static_cast<size_t>(i)].direct;
  }
  int vind(std::string_view naam) const {
    const auto it = eerste.find(naam);
    return it == eerste.end() ? -1 : it->second;
  }
  // The first element below `el` (pre-order) whose name passes `past`.
  template <typename F>
  int onder(int el, F past) const {
    if (el < 0) return -1;
    std::vector<int> stapel(k[static_cast<size_t>(el)].kinderen.rbegin(), k[static_cast<size_t>(el)].kinderen.rend());
    while (!stapel.empty()) {
      const int i = stapel.back();
      stapel.pop_back();
      if (past(k[static_cast<size_t>(i)])) return i;
      const auto& ki = k[static_cast<size_t>(i)].kinderen;
      stapel.insert(stapel.end(), ki.rbegin(), ki.rend());
    }
    return -1;
  }
  int onder_naam(int el, const char* naam) const {
    const std::string_view gezocht(naam);
    return onder(el, [gezocht](const Knoop& n) { return n.naam8 == gezocht; });
  }
  int onder_deel(int el, const char* deel) const {
    return onder(el, [deel](const Knoop& n) { return heeft_deel(n.naam8, deel); });
  }
  int kind(int el, const char* naam) const {
    if (el < 0) return -1;
    const std::string_view gezocht(naam);
    for (int c : k[static_cast<size_t>(el)].kinderen)
      if (k[static_cast<size_t>(c)].naam8 == gezocht) return c;
    return -1;
  }
  template <typename F>
  int kind_met(int el, F past) const {
    if (el < 0) return -1;
    for (int c : k[static_cast<size_t>(el)].kinderen)
      if (past(k[static_cast<size_t>(c)].naam8)) return c;
    return -1;
  }

  // The index of first elements, and the observations of the inspection's own kind.
  void indexeren() {
    std::vector<int> stapel(k[0].kinderen.rbegin(), k[0].kinderen.rend());
    while (!stapel.empty()) {
      const int i = stapel.back();
      stapel.pop_back();
      const Knoop& n = k[static_cast<size_t>(i)];
      if (is_observatie(n.naam())) {
        if (observatie_van(soort, n.naam())) observaties.push_back(i);
        continue;
      }
      eerste.emplace(n.naam8, i);
      stapel.insert(stapel.end(), n.kinderen.rbegin(), n.kinderen.rend());
    }
  }
};

// Lines for the file, each ending in CR LF, in blocks of a room fixed beforehand: a line never
// moves once it is written, and the file takes the blocks as they are. A large document's lines
// kept one text each, then joined into one text, touched twice their size in memory fresh from
// the system, a page fault per 4 KiB: most of what the import of 26 MB cost beyond that of 2 MB.
// A block's room is asked for in large pages before it is first touched.
class Regelblokken {
 public:
  explicit Regelblokken(size_t blok) : blok_(std::max<size_t>(blok, 64 << 10)) {}
  void erbij(std::string_view regel) {
    if (blokken_.empty() || blokken_.back().capacity() - blokken_.back().size() < regel.size() + 2) {
      blokken_.emplace_back().reserve(std::max(blok_, regel.size() + 2));
      platform::grote_paginas_vragen(blokken_.back().data(), blokken_.back().capacity());
    }
    blokken_.back().append(regel).append("\r\n");
    ++regels_;
  }
  size_t regels() const { return regels_; }
  std::vector<std::string>& blokken() { return blokken_; }

 private:
  size_t blok_;
  size_t regels_ = 0;
  std::vector<std::string> blokken_;
};

struct Voorwerp {  // a pipe or manhole written so far: its id, reference and video name
  std::string id, referentie, video;
};

class Omzetter {
 public:
  XmlOmzetting uit;
  std::string kop;
  Regelblokken records;
  Regelblokken waarnemingen;
  explicit Omzetter(size_t document) : records(document / 8), waarnemingen(document + document / 8) {}
  void waarneming_erbij(Module1::Waarrecord& w) { waarnemingen.erbij(Module1::waarregel_samenstellen(w)); }
  // What a field of the observation `w` takes of a value, by the rule of every value from
  // outside (Module1::buitenwaarde); a value it does not hold as it stands is named (`plaats`:
  // the pipe or manhole and the observation).
  std::string veld_vullen(const Module1::Waarrecord& w, const Module1::VastVeld& veld, std::string_view waarde,
                          const std::string& hoofdcode, const std::string& plaats);
  std::vector<Voorwerp> voorwerpen;
  std::unordered_map<std::string, size_t> op_id;         // the first pipe or manhole of an id, unindented
  std::unordered_map<std::string, size_t> op_referentie;  // the last of a reference, trimmed
  void voorwerp_erbij(Voorwerp v) {
    op_id.emplace(Module1::zonder_witruimte(v.id), voorwerpen.size());
    op_referentie[trim(v.referentie)] = voorwerpen.size();
    voorwerpen.push_back(std::move(v));
  }
  bool kop_klaar = false;
  Soort soort = Soort::DP;  // of the inspection being converted
  bool inventaris = false;
  int zonder_id = 0;
  std::string opdracht;  // the client's job reference of the header, trimmed

  std::string bytes(const QString& t) {
    const std::string b = platform::unicode_naar_cp1252(t);
    uit.vervangen_tekens += static_cast<int>(std::count(b.begin(), b.end(), '?') - t.count(QLatin1Char('?')));
    return b;
  }

  void inspectie(Inspectieboom& in, int volgnummer);
  // The place of each observation converted (its element's index), for the texts left in it.
  std::unordered_map<int, std::string> plaats_van;
  // Every text of the inspection no value was taken from is named with its element and whole
  // value, at its observation's place or the pipe's or manhole's: the file holds nothing of it.
  void niet_genomen(const Inspectieboom& in, const std::string& id);

  // The value into its field of a header, pipe or manhole line, right-aligned in its width: a
  // number of a field of numbers kept, rounded or left blank, a text keeping its last characters
  // where it is too long, by the rule of every value from outside (Module1::buitenwaarde); a value
  // the field does not hold as it stands is named with the line's object, its element and the
  // whole value.
  void veld_erbij(std::string& regel, std::string_view waarde, size_t breedte, const std::string& plaats,
                  std::string_view element, Module1::Veldinhoud inhoud = Module1::Veldinhoud::tekst) {
    regel.push_back('|');
    const Module1::Buitenwaarde b = Module1::buitenwaarde(waarde, breedte, inhoud, element, true);
    Module1::veld_schrijven(regel, b.tekst, breedte, Module1::Uitlijning::rechts);
    bevinding(plaats, b.bevinding);
  }
  void bevinding(const std::string& plaats, const std::string& tekst) {
    if (!tekst.empty()) uit.bevindingen.push_back(plaats + ": " + tekst);
  }

  // The number of an element's text; a text that holds no number is listed among the findings
  // with the object (`plaats`) and the element, never taken for 0 without a word.
  double getal(const std::string& plaats, const std::string& naam, const std::string& tekst) {
    if (exchange::geen_getal(tekst)) uit.bevindingen.push_back(plaats + ": " + naam + " \"" + tekst + "\"" + Module1::schermmelding(756));
    return Module1::getal_lezen(tekst);
  }

 private:
  void kopregel(const Inspectieboom& in, const std::string& id);
  // The pipe or manhole line of an inspection.
  std::string record(const Inspectieboom& in, const std::string& id);
  void observaties(const Inspectieboom& in);
  // The value of a header element by its rule; comments of coded elements into `opm`.
  std::string element(const Inspectieboom& in, const std::string& code, const std::string& id, std::string& video,
                      std::vector<std::string>& opm);
  // x or y of a coordinate element, in the nine characters the line gives each: a number kept,
  // rounded or left blank, a text cut, and named.
  std::string coordinaat_deel(const Inspectieboom& in, int el, const char* marker, const std::string& code,
                              const std::string& id);
};

std::string Omzetter::coordinaat_deel(const Inspectieboom& in, int el, const char* marker, const std::string& code,
                                      const std::string& id) {
  const int m = in.onder_naam(el, marker);
  const std::string& v = m >= 0 ? in.tekst(m) : in.tekst(el);
  const Module1::Buitenwaarde b = Module1::buitenwaarde(v, 9, Module1::Veldinhoud::getal, code + " " + marker);
  bevinding(trim(id), b.bevinding);
  std::string uit = b.tekst;
  uit.resize(9, ' ');
  return uit;
}

std::string Omzetter::element(const Inspectieboom& in, const std::string& code, const std::string& id,
                              std::string& video, std::vector<std::string>& opm) {
  const int el = in.vind(code);
  // The element's own text, taken where it gives the value: where a child gives it, the
  // element's text is left, and named.
  std::string v = in.kijk(el);
  const auto eigen = [&in, el]() { in.tekst(el); };
  auto is = [&code](std::initializer_list<const char*> l) {
    return std::any_of(l.begin(), l.end(), [&code](const char* c) { return code == c; });
  };
  if (is({"AAA", "CAA"})) {
    eigen();
    return v.empty() ? id : v;
  }
  if (is({"AAC", "AAE", "AAG", "CAB"})) {
    if (el < 0) return {};
    return coordinaat_deel(in, el, "X_POSITION", code, id) + "/" + coordinaat_deel(in, el, "Y_POSITION", code, id);
  }
  if (el < 0 && !is({"ABO", "CBO"})) return {};
  if (is({"ABG", "CBG"})) {
    eigen();
    const auto d = delen(v, ':');
    return d.size() >= 3 ? d[0] + ":" + d[1] : v;
  }
  if (code == "ACG") {
    eigen();
    const double n = Module1::getal_lezen(v);
    if (n <= 100) return v;
    std::string t = Module1::getal_naar_tekst(std::round(n / 1000 * 100) / 100);
    if (t.starts_with("0.")) t.erase(0, 1);
    if (t.find('.') == std::string::npos) t += ".0";
    return t;
  }
  if (is({"CCB", "CCC", "CCG", "CCQ", "CCR"})) {
    const int m = in.onder_naam(el, "VALUE_MM");
    if (m < 0) {
      eigen();
      return v;
    }
    // The length of a manhole section is kept in metres; the document gives millimetres.
    if (code == "CCG" && !trim(in.tekst(m)).empty())
      return Module1::getal_naar_tekst(getal(id, "CCG", in.tekst(m)) / 1000);
    return in.tekst(m);
  }
  if (is({"ADB", "CDB"})) {
    bool kind = false;
    for (const char* n : {"ADB_CODE1_1", "CDB_CODE1_1", "VALUE_TEMPERATURE_CELCIUS"})
      if (const int m = in.onder_naam(el, n); m >= 0) v = in.tekst(m), kind = true;
    if (!kind) eigen();
    return v;
  }
  if (is({"ACN", "CCN"})) {
    bool kind = false;
    if (const int m = in.onder_naam(el, "YEAR_C_I_O"); m >= 0) v = in.tekst(m), kind = true;
    if (const int m = in.onder_naam(el, "YEAR_RANGE_C_I_O"); m >= 0) v = in.tekst(m) == "UNKNOWN" ? "" : in.tekst(m), kind = true;
    if (!kind) eigen();
    return v;
  }
  eigen();
  if (is({"ABN", "CBN"})) return v.find("PS_") != std::string::npos ? laatste_twee(v) : v;
  if (is({"ABO", "CBO"})) {
    video = v.find("VS_") != std::string::npos ? laatste_twee(v) : v;
    return video;
  }

  // Coded elements: the code, a variant, or "Z" with the remark child as a comment.
  enum class Variant { geen, abl, subcode, commentaar };
  struct Regel {
    Variant variant;
    bool code1_2_nodig;  // the remark child counts only inside a CODE1_2 group
    bool opmerking;      // the remark child counts at all
    const char* ade;     // label of an ADE child; nullptr: the element's code
    const char* cde;     // label of a CDE child; nullptr: the element's code; "" none
  };
  static const std::map<std::string, Regel> codes = {
      {"ABK", {Variant::geen, false, true, "ABK: ", "CBK: "}}, {"CBK", {Variant::geen, false, true, "ABK: ", "CBK: "}},
      {"CCO", {Variant::geen, false, true, "ABK: ", "CBK: "}}, {"CCP", {Variant::geen, false, true, "ABK: ", "CBK: "}},
      {"CCS", {Variant::geen, false, true, "ABK: ", "CBK: "}}, {"CCT", {Variant::geen, false, true, "ABK: ", "CBK: "}},
      {"ABM", {Variant::geen, false, true, "ABM: ", "CBM: "}}, {"CBM", {Variant::geen, false, true, "ABM: ", "CBM: "}},
      {"ABL", {Variant::abl, false, true, "ABL: ", "CBL: "}},  {"CBL", {Variant::abl, false, true, "ABL: ", "CBL: "}},
      {"AAL", {Variant::subcode, false, true, nullptr, nullptr}}, {"ACA", {Variant::subcode, false, true, nullptr, nullptr}},
      {"CAL", {Variant::subcode, false, true, nullptr, nullptr}}, {"CCA", {Variant::subcode, false, true, nullptr, nullptr}},
      {"CAR", {Variant::subcode, false, true, nullptr, nullptr}}, {"ABC", {Variant::geen, true, true, "ABC: ", "CBC: "}},
      {"CBC", {Variant::geen, true, true, "ABC: ", "CBC: "}},  {"CBD", {Variant::geen, true, true, "ABC: ", "CBC: "}},
      {"ACK", {Variant::geen, true, true, nullptr, nullptr}},  {"ADC", {Variant::geen, true, true, nullptr, nullptr}},
      {"CCK", {Variant::geen, true, true, nullptr, nullptr}},  {"CDC", {Variant::geen, true, true, nullptr, nullptr}},
      {"CDD", {Variant::geen, true, true, nullptr, nullptr}},  {"ACD", {Variant::commentaar, false, false, "", ""}},
      {"ACF", {Variant::commentaar, false, false, "", ""}},    {"CCD", {Variant::commentaar, false, false, "", ""}},
      {"ACE", {Variant::geen, true, true, "ACE: ", ""}},
  };
  const auto r = codes.find(code);
  if (r == codes.end()) return v;
  const Regel& regel = r->second;
  if (v.empty()) {
    if (const int m = in.onder_deel(el, "CODE1_1"); m >= 0) v = in.tekst(m);
  }
  const int commentaar = in.onder_naam(el, "COMMENT");
  if (v.empty()) {
    switch (regel.variant) {
      case Variant::geen: break;
      case Variant::abl:
        if (in.onder_deel(el, "CODE1_2_1") >= 0 && commentaar >= 0) {
          opm.push_back(std::string(in.soort == Soort::M ? "CBL" : "ABL") + ": " + in.tekst(commentaar));
          v = "B";
        }
        break;
      case Variant::subcode:
        if (in.onder_deel(el, "CODE1_2") >= 0)
          if (const int s = in.onder_naam(el, "SUBCODE_X"); s >= 0) v = "X" + in.tekst(s);
        break;
      case Variant::commentaar:
        if (in.onder_deel(el, "CODE1_2") >= 0 && commentaar >= 0) {
          opm.push_back(code + ": " + in.tekst(commentaar));
          v = "Z";
        }
        break;
    }
  }
  if (v.empty() && regel.opmerking && (!regel.code1_2_nodig || in.onder_deel(el, "CODE1_2") >= 0)) {
    std::string c;
    if (const int a = in.onder_naam(el, "ADE"); a >= 0) {
      c = (regel.ade ? regel.ade : code + ": ") + in.tekst(a);
      v = "Z";
    }
    if (const int a = in.onder_naam(el, "CDE"); a >= 0 && !(regel.cde && *regel.cde == 0)) {
      c = (regel.cde ? regel.cde : code + ": ") + in.tekst(a);
      v = "Z";
    }
    if (!c.empty()) opm.push_back(c);
  }
  return v;
}

// The remark: the comments of the coded elements, each between double quotes, then the
// inspection's own remark. A comment the remark already holds, and the placeholder "Onbekend"
// of an export that had no explanation, are left out.
std::string opmerking_samenstellen(const std::vector<std::string>& opm, const std::string& eigen) {
  std::string verzameld;
  for (const auto& c : opm) {
    const size_t dp = c.find(": ");
    if (dp != std::string::npos && trim(std::string_view(c).substr(dp + 2)) == "Onbekend") continue;
    const std::string q = "\"" + c + "\"";
    if (eigen.find(q) != std::string::npos || verzameld.find(q) != std::string::npos) continue;
    verzameld += q;
  }
  return trim(verzameld) + eigen;
}

const char* const kPijpcodes[] = {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK", "AAL",
                                  "AAO", "AAP", "AAQ", "AAS", "ABC", "ABF", "ABG", "ABK", "ABL", "ABM", "ABN", "ABO",
                                  "ABQ", "ACA", "ACB", "ACC", "ACD", "ACE", "ACF", "ACG", "ACH", "ACI", "ACJ", "ACK",
                                  "ACL", "ACM", "ACN", "ACO", "ACP", "ACQ", "ADA", "ADB", "ADC", "ADE"};
const char* const kPutcodes[] = {"CAA", "CAB", "CAJ", "CAL", "CAO", "CAP", "CAQ", "CAR", "CAS", "CBC",
                                 "CBD", "CBF", "CBG", "CBK", "CBL", "CBM", "CBN", "CBO", "CCA", "CCB",
                                 "CCC", "CCD", "CCG", "CCK", "CCL", "CCM", "CCN", "CCO", "CCP", "CCQ",
                                 "CCR", "CCS", "CCT", "CDA", "CDB", "CDC", "CDD", "CDE"};

std::string Omzetter::record(const Inspectieboom& in, const std::string& id) {
  const bool pijp = in.soort != Soort::M;
  const auto& velden = Module1::layout(pijp ? Module1::Recordsoort::rioo : Module1::Recordsoort::put, false).velden;
  const std::span<const char* const> codes = pijp ? std::span<const char* const>(kPijpcodes) : std::span<const char* const>(kPutcodes);
  std::vector<std::string> v;
  std::vector<std::string> opm;
  std::string video;
  // The general remark is read last: the comments of the coded elements go before it.
  for (const char* code : codes.first(codes.size() - 1)) v.push_back(element(in, code, id, video, opm));
  v.push_back(opmerking_samenstellen(opm, in.tekst(in.kind(0, codes.back()))));
  // Positioning: a pipe found from its start node has that node as start and node 1; node 2 is
  // the node of the first BCE in the inspection when one names it.
  const int pos = pijp ? in.vind("POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2") : -1;
  if (pos >= 0 && in.onder_naam(pos, "AAA") >= 0 && !v[1].empty()) {
    std::string s = trim(v[1]);
    s.resize(10, ' ');
    v[1] = v[3] = s;
    if (const int b = in.onder_naam(0, "BCE_Q1_2"); b >= 0) v[5] = in.tekst(b);
  }
  // A pipe's values lose their blanks first; a manhole's count theirs (a coordinate's).
  std::string regel = pijp ? "*RIOO" : "*PUT";
  const std::string plaats = trim(id);
  for (size_t i = 0; i < v.size(); ++i)
    veld_erbij(regel, pijp ? Module1::bijsnijden_view(v[i]) : std::string_view(v[i]), static_cast<size_t>(velden[i].breedte),
               plaats, codes[i], Module1::veldinhoud(pijp ? Module1::Recordsoort::rioo : Module1::Recordsoort::put, i));
  voorwerp_erbij({id, v[0], trim(video)});
  return regel;
}

void Omzetter::kopregel(const Inspectieboom& in, const std::string& id) {
  const bool put = in.soort == Soort::M;
  const char* const codes[] = {"ABA", "AAM", "AAN", "ABB", "ABE", "ABH", "ABI", "ABJ", "ABP", "ADF"};
  const auto& velden = Module1::layout(Module1::Recordsoort::algb, false).velden;
  kop = "*ALGB";
  for (size_t k = 0; k < 10; ++k) {
    std::string code = codes[k];
    if (put) code[0] = 'C';
    const int el = in.vind(code);
    std::string v = in.tekst(el);
    if (el >= 0 && code.ends_with("BH")) {
      v = in.tekst(in.onder_naam(el, "NAME_INSPECTOR")) + "/" + in.tekst(in.onder_naam(el, "NAME_INSPECTORS_COMPANY"));
    } else if (el >= 0 && code.ends_with("BP")) {
      if (v.empty()) v = in.tekst(in.onder_deel(el, "CODE1_1"));
      if (v.empty() && in.onder_naam(el, put ? "CDE" : "ADE") >= 0) v = "Z";
    }
    if (k == 7) opdracht = trim(v);
    veld_erbij(kop, v, static_cast<size_t>(velden[k].breedte), trim(id), code);
  }
}

void Omzetter::observaties(const Inspectieboom& in) {
  std::set<int> nummers;  // the continuous-defect numbers of this pipe or manhole so far
  static const std::set<std::string> einde_leeg = {"BAA", "BAB", "BAC", "BAD", "BAE", "BAF", "BAK", "BAN",
                                                   "BBB", "BBC", "BDD", "DAA", "DAB", "DAC", "DAD", "DAE",
                                                   "DAF", "DAK", "DAN", "DBB", "DBC", "DDD"};
  for (const int o : in.observaties) {
    Module1::Waarrecord w;
    w.leegmaken();
    auto t = [&in, o](const char* naam) { return in.tekst(in.kind(o, naam)); };
    int code_el = -1;
    {
      const auto& ki = in.k[static_cast<size_t>(o)].kinderen;
      for (size_t i = 0; i + 1 < ki.size(); ++i)
        if (in.k[static_cast<size_t>(ki[i])].naam() == QLatin1String("VIDEO_REF")) {
          code_el = ki[i + 1];
          break;
        }
    }
    const std::string hoofdcode = code_el >= 0 ? bytes(in.k[static_cast<size_t>(code_el)].naam()) : std::string();
    // the id by which the observation finds its pipe or manhole: indentation around it is none of it
    const std::string id(Module1::zonder_witruimte(t(in.soort == Soort::M ? "MANHOLE_IDNR" : "PIPELINE_IDNR")));
    std::string referentie = "?";
    if (in.kind(o, in.soort == Soort::M ? "MANHOLE_IDNR" : "PIPELINE_IDNR") >= 0)
      if (const auto it = op_id.find(id); it != op_id.end()) referentie = voorwerpen[it->second].referentie;
    const std::string obs_id = t("OBSERVATION_IDNR");
    const std::string plaats = trim(referentie) + (trim(obs_id).empty() ? "" : " " + trim(obs_id));
    plaats_van[o] = plaats;
    // an observation of no pipe or manhole written before is given "?" for one, and named
    if (referentie == "?")
      bevinding(plaats, Module1::bevinding_veranderd(in.soort == Soort::M ? "MANHOLE_IDNR" : "PIPELINE_IDNR", id, referentie));
    // A value into its field; one the field does not hold as it stands is named.
    auto zet = [&](Module1::VastVeld& veld, std::string_view waarde) { veld = veld_vullen(w, veld, waarde, hoofdcode, plaats); };
    std::string afstand = t("LONGITUDINAL_LOCATION");
    if (in.kind(o, "LONGITUDINAL_LOCATION") < 0) afstand = t("VERTICAL_LOCATION");
    // a distance that is no number stays as it stands, and is named
    if (exchange::geen_getal(afstand))
      uit.bevindingen.push_back(trim(t(in.soort == Soort::M ? "MANHOLE_IDNR" : "PIPELINE_IDNR")) + " " + t("OBSERVATION_IDNR") +
                                ": " + Module1::schermmelding(923) + " \"" + afstand + "\"" + Module1::schermmelding(756));
    zet(w.waar_afstand, afstand);
    const int doorlopend = in.kind(o, "CONTINUOUS_DEFECT");
    zet(w.waar_doorlopend_teken, in.tekst(in.kind(doorlopend, "TYPE")));
    zet(w.waar_hoofdcode, hoofdcode);
    zet(w.waar_referentie, referentie);
    const std::string code_tekst = trim(in.tekst(in.kind(doorlopend, "CODE")));
    if (!code_tekst.empty()) {
      // The documents number a continuous defect from 1 where the file numbers it from 0. A number
      // beyond the whole numbers is named and leaves the field blank.
      const std::string plaats = trim(referentie) + " " + t("OBSERVATION_IDNR");
      const double d = getal(plaats, "CODE", code_tekst);
      if (!(std::fabs(d) <= kGrootsteNummer)) {
        uit.bevindingen.push_back(plaats + ": CODE \"" + code_tekst + "\"" + Module1::schermmelding(kBuitenBereik));
      } else {
        const long n = std::max(0L, static_cast<long>(d) - 1);
        const std::string nummer = std::to_string(n);
        // a number the field cannot hold is named with the document's own
        if (nummer.size() > w.waar_doorlopend_nummer.breedte()) {
          bevinding(plaats, Module1::schermmelding(kPastNiet) + "CODE " + code_tekst);
          zet(w.waar_doorlopend_nummer, "");
        } else {
          zet(w.waar_doorlopend_nummer, nummer);
          nummers.insert(static_cast<int>(n));
        }
      }
    }
    zet(w.waar_putonderdeel, !obs_id.empty() && obs_id.back() == 'C' ? "2" : "1");
    zet(w.waar_videotijd, t("VIDEO_REF"));
    // The photo's own name is the last two parts of the document's; a name of fewer parts is
    // none of this format's and is named.
    const std::string foto_ref = t("PHOTO_REF");
    const auto foto = delen(foto_ref, '_');
    if (foto.size() < 3 && !Module1::zonder_witruimte(foto_ref).empty())
      bevinding(plaats, Module1::bevinding_veranderd("PHOTO_REF", Module1::zonder_witruimte(foto_ref), ""));
    zet(w.waar_foto, foto.size() >= 3 ? foto[foto.size() - 2] + "_" + foto.back() : std::string());
    zet(w.waar_aan_de_voeg, t("JOINT"));
    const auto mijn = op_referentie.find(w.waar_referentie.getrimd());
    zet(w.waar_digitale_video, mijn == op_referentie.end() ? std::string() : voorwerpen[mijn->second].video);

    // Characterisations: the first group of the chain that gives a letter; a group in the
    // comment or prefix form gives its letter and its text as the remark.
    std::string houder;
    bool houder_gezet = false;
    auto keten = [&](std::initializer_list<const char*> groepen, const char* kaal, Module1::VastVeld& veld) {
      for (const char* g : groepen) {
        const int e = in.kind_met(code_el, [g](std::string_view n) { return eindigt_op_deel(n, g); });
        if (e < 0) continue;
        std::string v = in.tekst(e);
        if (std::string_view(g).ends_with("_1")) {
          zet(veld, v);
          if (!v.empty()) return;
          continue;
        }
        if (v.empty()) {
          v = in.tekst(in.onder_naam(e, "CODE_WITH_COMMENT"));
          if (const int c = in.onder_naam(e, "COMMENT"); c >= 0) houder = in.tekst(c), houder_gezet = true;
          if (!v.empty()) {
            zet(veld, v);
            return;
          }
          v = in.tekst(in.onder_naam(e, "CODE_WITH_PREFIX"));
          if (const int c = in.onder_naam(e, "SUBCODE_X"); c >= 0) houder = in.tekst(c), houder_gezet = true;
          if (!v.empty()) {
            zet(veld, v);
            return;
          }
          uit.bevindingen.push_back(Module1::schermmelding(918) + trim(referentie) + " " + obs_id + " " + hoofdcode + " " +
                                    bytes(in.k[static_cast<size_t>(e)].naam()));
          continue;
        }
        zet(veld, v);
        return;
      }
      const int e = in.kind_met(code_el, [kaal](std::string_view n) { return eindigt_op_deel(n, kaal); });
      if (e >= 0) zet(veld, in.tekst(e));
    };
    keten({"C1_1", "C1_2", "C1_3"}, "C1", w.waar_kar1);
    keten({"C2_1", "C2_2"}, "C2", w.waar_kar2);
    if (houder_gezet) zet(w.waar_opmerking, trim(houder));

    // Quantifications: the unit child of a group, or its bare text.
    bool paar = false;
    std::string lengte_mm;
    auto hoeveelheid = [&](int groep, bool eerste) {
      const auto& ki = in.k[static_cast<size_t>(groep)].kinderen;
      // The unit children the documents know; a group of other children (a position) has no value.
      int eenheid = -1;
      for (int c : ki) {
        const std::string_view n = in.k[static_cast<size_t>(c)].naam8;
        for (const char* deel : {"PERCENTAGE", "DEGREES", "1000_MM", "VALUE_MM", "NUMBER", "VALUE_PPM", "CELCIUS"})
          if (heeft_deel(n, deel) && eenheid < 0) eenheid = c;
      }
      if (eenheid < 0) return in.tekst(groep);
      if (eerste && in.k[static_cast<size_t>(eenheid)].naam() == QLatin1String("VALUE_LESS_THEN_1000_MM")) {
        paar = true;
        lengte_mm = in.tekst(eenheid);
      }
      return in.tekst(eenheid);
    };
    const int q1 = in.kind_met(code_el, [](std::string_view n) { return heeft_deel(n, "Q1"); });
    const int q2 = in.kind_met(code_el, [](std::string_view n) { return heeft_deel(n, "Q2"); });
    if (q1 >= 0 || q2 >= 0) {
      zet(w.waar_kwan1, hoeveelheid(q1 >= 0 ? q1 : q2, true));
      if (!w.waar_kwan1.getrimd().empty() && q1 >= 0 && q2 >= 0) zet(w.waar_kwan2, hoeveelheid(q2, false));
    }
    if (hoofdcode == "AEA" || hoofdcode == "AEB") {
      if (const int a = in.onder_naam(code_el, (hoofdcode + "_Q1_1").c_str()); a >= 0) {
        std::string v = in.tekst(a);
        if (!opdracht.empty())
          for (size_t p; (p = v.find(opdracht)) != std::string::npos;) v.erase(p, opdracht.size());
        zet(w.waar_kwan1, laatste_twee(v));
        // later observations of this pipe or manhole take the new film
        if (hoofdcode == "AEA" && mijn != op_referentie.end()) voorwerpen[mijn->second].video = w.waar_kwan1.getrimd();
      }
    } else if (hoofdcode == "BCD" || hoofdcode == "BCE") {
      for (const char* q : {"_Q1_1", "_Q1_2"})
        if (const int a = in.kind(code_el, (hoofdcode + q).c_str()); a >= 0) zet(w.waar_kwan1, in.tekst(a));
      for (const char* q : {"_Q2_2", "_Q2_1"})
        if (const int a = in.kind(code_el, (hoofdcode + q).c_str()); a >= 0)
          zet(w.waar_coordinaat, in.tekst(in.onder_naam(a, "X_POSITION")) + "/" + in.tekst(in.onder_naam(a, "Y_POSITION")));
    }
    if (hoofdcode == "BCA")
      if (const int r = in.onder_naam(code_el, "Remarks"); r >= 0) zet(w.waar_opmerking, trim(in.tekst(r)));
    if (const int c = in.kind(code_el, "CL1"); c >= 0) zet(w.waar_klok1, in.tekst(c));
    if (const int c = in.kind(code_el, "CL2"); c >= 0) zet(w.waar_klok2, in.tekst(c));
    if (hoofdcode == "BDB") zet(w.waar_opmerking, in.tekst(code_el));

    if (w.waar_doorlopend_teken == "B" && einde_leeg.count(hoofdcode)) {
      for (size_t i = 7; i <= 10; ++i) w.veld(i) = "";
    }
    if (paar && doorlopend < 0) {
      // A length below a metre is a continuous defect of its own: the next number of this pipe
      // or manhole, or the lowest free one when the numbers run out.
      int nummer = nummers.empty() ? 1 : *nummers.rbegin() + 1;
      if (nummer > 99)
        for (nummer = 1; nummer < 99 && nummers.count(nummer); ++nummer) {
        }
      nummers.insert(nummer);
      zet(w.waar_doorlopend_nummer, std::to_string(nummer));
      zet(w.waar_doorlopend_teken, "A");
      waarneming_erbij(w);
      for (size_t i = 7; i <= 10; ++i) w.veld(i) = "";
      zet(w.waar_doorlopend_teken, "B");
      zet(w.waar_afstand, Module1::getal_naar_tekst(getal(trim(referentie) + " " + obs_id, "afstand", afstand) + getal(trim(referentie) + " " + obs_id, "LENGTH", lengte_mm) / 1000));
    }
    waarneming_erbij(w);
  }
}

std::string Omzetter::veld_vullen(const Module1::Waarrecord& w, const Module1::VastVeld& veld, std::string_view waarde,
                                  const std::string& hoofdcode, const std::string& plaats) {
  const auto& velden = Module1::waar_layout().velden;
  for (size_t i = 1; i < Module1::Waarrecord::kVelden && i <= velden.size(); ++i) {
    if (&w.veld(i) != &veld) continue;
    // the element the field's value comes from: the observation's own, its code's group, or
    // the pipe's or manhole's
    static const char* const elementen[] = {"",          "LONGITUDINAL_LOCATION", "OBSERVATION_IDNR", "TYPE", "CODE", "AAA",
                                            "",          "_C1", "_C2", "_Q1", "_Q2", "CL1", "CL2", "JOINT", "VIDEO_REF",
                                            "PHOTO_REF", "",    "ABO", "_C3", "_Q2", "",    "",    ""};
    std::string element = i < std::size(elementen) ? elementen[i] : "";
    if (element.starts_with("_") || element.empty()) element = hoofdcode + element;
    else if (soort == Soort::M && element.starts_with("A")) element[0] = 'C';
    const Module1::Buitenwaarde b = Module1::buitenwaarde(waarde, static_cast<size_t>(velden[i - 1].breedte),
                                                          Module1::veldinhoud(Module1::Recordsoort::waar, i - 1), element);
    bevinding(plaats, b.bevinding);
    return b.tekst;
  }
  return std::string(waarde);
}

void Omzetter::niet_genomen(const Inspectieboom& in, const std::string& id) {
  std::vector<int> waarneming(in.k.size(), -1);  // the observation an element lies in
  for (size_t i = 0; i < in.k.size(); ++i) {
    const Knoop& n = in.k[i];
    waarneming[i] = is_observatie(n.naam()) ? static_cast<int>(i) : n.ouder >= 0 ? waarneming[static_cast<size_t>(n.ouder)] : -1;
    std::string waarde(n.genomen ? std::string_view() : Module1::zonder_witruimte(n.direct));
    const std::string_view los = Module1::zonder_witruimte(n.los);
    if (!los.empty()) waarde.append(waarde.empty() ? "" : " ").append(los);
    if (waarde.empty()) continue;
    const auto p = plaats_van.find(waarneming[i]);
    bevinding(p != plaats_van.end() ? p->second : trim(id),
              Module1::bevinding_veranderd(platform::unicode_naar_cp1252(n.naam()), waarde, ""));
  }
  plaats_van.clear();
}

void Omzetter::inspectie(Inspectieboom& in, int volgnummer) {
  const QString& naam = in.k[0].naam();
  if (naam == QLatin1String("INDIRECT_OPTICAL_PIPELINE_INSPECTION")) in.soort = Soort::IP;
  else if (naam == QLatin1String("DIRECT_OPTICAL_MANHOLE_INSPECTION")) in.soort = Soort::M;
  else if (naam == QLatin1String("PIPELINE"))
    in.soort = in.onder_naam(0, "INDIRECT_OPTICAL_PIPELINE_INSPECTION") >= 0 ? Soort::IP : Soort::DP;
  in.indexeren();
  soort = in.soort;
  const int id_el = in.vind(in.soort == Soort::M ? "MANHOLE_IDNR" : "PIPELINE_IDNR");
  if (id_el < 0) {
    ++zonder_id;
    uit.bevindingen.push_back(Module1::schermmelding(919) + std::to_string(volgnummer) + Module1::schermmelding(920));
    return;
  }
  const std::string id = in.tekst(id_el);
  if (!kop_klaar) {
    kopregel(in, id);
    kop_klaar = true;
  } else {
    // The file has one header line, the first inspection's: a later one's header elements are
    // taken where they give the same line, and left (so named) where they do not.
    const std::string eerste = kop;
    const std::string eerste_opdracht = opdracht;
    const size_t bevindingen = uit.bevindingen.size();
    std::vector<char> genomen(in.k.size());
    for (size_t i = 0; i < in.k.size(); ++i) genomen[i] = in.k[i].genomen;
    kopregel(in, id);
    uit.bevindingen.resize(bevindingen);
    if (kop != eerste)
      for (size_t i = 0; i < in.k.size(); ++i) in.k[i].genomen = genomen[i] != 0;
    kop = eerste;
    opdracht = eerste_opdracht;
  }
  records.erbij(record(in, id));
  observaties(in);
  niet_genomen(in, id);
}

bool is_inspectie(const QString& naam, bool inventaris) {
  if (inventaris) return naam == QLatin1String("PIPELINE");
  return naam == QLatin1String("DIRECT_OPTICAL_PIPELINE_INSPECTION") ||
         naam == QLatin1String("INDIRECT_OPTICAL_PIPELINE_INSPECTION") ||
         naam == QLatin1String("DIRECT_OPTICAL_MANHOLE_INSPECTION");
}


}  // namespace

XmlOmzetting xml_omzetten(std::string_view document, bool samenvoegen) {
  Omzetter z(document.size());
  XmlLezer r(document);
  Inspectieboom in;
  std::vector<int> open;  // the path from the inspection to the element being read
  int volgnummer = 0;
  // The names met so far: a document repeats a few hundred names, and an element takes the one
  // kept, shared, instead of a copy of its own.
  std::unordered_map<std::string_view, QString> namen;
  struct Naamvak {
    std::string_view naam;
    const QString* tekst = nullptr;
  };
  std::array<Naamvak, 1024> vakken{};
  // The reader keeps one text per name for as long as it reads, so a name is known by where
  // its bytes lie, without a look at them.
  const auto vak_van = [](std::string_view n) { return (reinterpret_cast<uintptr_t>(n.data()) >> 4) & 1023; };
  // Per open element, by its depth, its own text before its first child: the room of each depth
  // is kept from element to element.
  struct Tekst {
    std::string bytes;
    bool wit = true;
    int vervangen = 0;
    std::string na;  // after its first child
    bool na_wit = true;
  };
  std::vector<Tekst> teksten;
  // The elements around the inspections: a text of theirs is none of the file's, and is named.
  std::vector<std::string_view> buiten;
  for (;;) {
    const auto t = r.volgende();
    if (t == XmlLezer::Stap::klaar) break;
    if (t == XmlLezer::Stap::fout) {
      z.uit.fout = Module1::schermmelding(922) + std::to_string(r.regel()) + ": " + r.fout();
      return std::move(z.uit);
    }
    if (t == XmlLezer::Stap::dtd) {
      z.uit.fout = Module1::schermmelding(921) + std::to_string(r.regel()) + ")";
      return std::move(z.uit);
    }
    if (t == XmlLezer::Stap::begin) {
      // a name seen just before at its place in the small table is found without the map
      Naamvak& vak = vakken[vak_van(r.naam())];
      if (vak.naam.data() != r.naam().data() || vak.naam.size() != r.naam().size()) {
        auto gekend = namen.find(r.naam());
        if (gekend == namen.end()) gekend = namen.emplace(r.naam(), QString::fromUtf8(r.naam().data(), static_cast<qsizetype>(r.naam().size()))).first;
        vak = {r.naam(), &gekend->second};
      }
      const QString& naam = *vak.tekst;
      if (open.empty()) {
        if (naam == QLatin1String("PIPELINE_INVENTORY_DATA")) z.inventaris = true;
        if (!is_inspectie(naam, z.inventaris)) {
          buiten.push_back(r.naam());
          continue;
        }
        // the next inspection is about as large as the last: its room is taken at once
        const size_t vorige = in.k.size();
        in = Inspectieboom{};
        in.k.reserve(vorige);
      }
      Knoop n;
      n.naamp = &naam;
      n.naam8 = r.naam();
      n.ouder = open.empty() ? -1 : open.back();
      in.k.push_back(std::move(n));
      const int i = static_cast<int>(in.k.size()) - 1;
      if (!open.empty()) in.k[static_cast<size_t>(open.back())].kinderen.push_back(i);
      open.push_back(i);
      if (teksten.size() < open.size()) teksten.resize(open.size());
      Tekst& tekst = teksten[open.size() - 1];
      tekst.bytes.clear();
      tekst.wit = true;
      tekst.vervangen = 0;
      tekst.na.clear();
      tekst.na_wit = true;
    } else if (t == XmlLezer::Stap::tekst && !open.empty()) {
      const Knoop& n = in.k[static_cast<size_t>(open.back())];
      Tekst& tekst = teksten[open.size() - 1];
      if (n.kinderen.empty()) {
        tekst.bytes += r.tekst();
        tekst.wit = tekst.wit && r.alleen_wit();
        tekst.vervangen += r.vervangen();
      } else {
        tekst.na += r.tekst();
        tekst.na_wit = tekst.na_wit && r.alleen_wit();
      }
    } else if (t == XmlLezer::Stap::tekst) {
      if (!r.alleen_wit() && !buiten.empty())
        z.uit.bevindingen.push_back(Module1::bevinding_veranderd(buiten.back(), Module1::zonder_witruimte(r.tekst()), ""));
    } else if (t == XmlLezer::Stap::einde && !open.empty()) {
      Knoop& n = in.k[static_cast<size_t>(open.back())];
      // Indentation is never a value.
      Tekst& tekst = teksten[open.size() - 1];
      if (!tekst.wit) {
        n.direct = tekst.bytes;
        z.uit.vervangen_tekens += tekst.vervangen;
      }
      if (!tekst.na_wit) n.los = tekst.na;
      open.pop_back();
      if (open.empty()) z.inspectie(in, ++volgnummer);
    } else if (t == XmlLezer::Stap::einde && !buiten.empty()) {
      buiten.pop_back();
    }
  }
  if (z.records.regels() == 0) {
    z.uit.fout = Module1::schermmelding(volgnummer == 0 ? 926 : 927);
    return std::move(z.uit);
  }
  z.uit.delen.push_back(z.kop + "\r\n");
  for (auto* lijst : {&z.records, &z.waarnemingen})
    for (auto& blok : lijst->blokken()) z.uit.delen.push_back(std::move(blok));
  if (samenvoegen) {
    size_t lengte = 0;
    for (const auto& d : z.uit.delen) lengte += d.size();
    z.uit.suf.reserve(lengte);
    for (const auto& d : z.uit.delen) z.uit.suf += d;
    z.uit.delen.clear();
  }
  return std::move(z.uit);
}

std::string bevindingenbestand(const std::string& uitvoer) {
  const size_t schuine = uitvoer.find_last_of('/');
  const size_t punt = uitvoer.find_last_of('.');
  const bool extensie = punt != std::string::npos && (schuine == std::string::npos || punt > schuine);
  return (extensie ? uitvoer.substr(0, punt) + "_" + uitvoer.substr(punt + 1) : uitvoer) + ".TXT";
}

bool bevindingen_schrijven(const std::string& uitvoer, const std::string& kop, const std::vector<std::string>& bevindingen) {
  size_t lengte = kop.size() + 2;
  for (const auto& b : bevindingen) lengte += b.size() + 2;
  std::string tekst;
  tekst.reserve(lengte);
  tekst.append(kop).append("\r\n");
  // a line end inside a finding (a value over lines) would split it: the file holds one a line
  for (const auto& b : bevindingen) {
    const size_t begin = tekst.size();
    tekst.append(b);
    for (size_t i = begin; i < tekst.size(); ++i)
      if (tekst[i] == '\r' || tekst[i] == '\n') tekst[i] = ' ';
    tekst.append("\r\n");
  }
  return Module1::bestand_aanmaken_of_vervangen(bevindingenbestand(uitvoer), tekst).gelukt();
}

frm_xml_lees_in& frm_xml_lees_in_venster() {
  static frm_xml_lees_in venster;
  static const bool herstel = platform::herstel_aanmelden([] { venster = frm_xml_lees_in{}; });
  (void)herstel;
  return venster;
}

void xml_import_aansluiten() {
  Module1::haken().xml_naar_SUBRIB20 = [](const std::string& pad) {
    std::string p = pad;
    frm_xml_lees_in_venster().xml_naar_SUBRIB20(p);
    return !frm_xml_lees_in_venster().laatste.geweigerd;
  };
}

}  // namespace exchange

namespace {
// The largest document the import takes, read whole into memory: a district's inspections fill
// some tens of megabytes. A larger file (a gigabyte of zeros) is refused unread.
constexpr std::size_t kGrootsteDocument = std::size_t{256} << 20;
}  // namespace

void frm_xml_lees_in::xml_naar_SUBRIB20(std::string& xml_bestand) {
  laatste = {};
  auto melden = [this](const std::string& t) {
    laatste.melding = t;
    laatste.geweigerd = true;
    platform::MsgBox(t, platform::vbOKOnly);
  };
  // Only the file name is upper-cased: the folder is the one the file lies in.
  const size_t schuine = xml_bestand.find_last_of('/');
  const size_t begin = schuine == std::string::npos ? 0 : schuine + 1;
  xml_bestand = xml_bestand.substr(0, begin) + platform::cp1252_hoofdletters(std::string_view(xml_bestand).substr(begin));
  const std::string suf = Module1::xml_suf_pad(xml_bestand);
  if (platform::schijf_gegevens(suf).type == platform::schijf_cdrom) return melden(Module1::schermmelding(Module1::kCdDvdMelding));
  if (platform::bestand_bestaat(suf)) {
    const std::string vraag = suf + Module1::schermmelding(910) + "\r\n" + Module1::schermmelding(911) + "\r\n" + Module1::schermmelding(912) + suf + Module1::schermmelding(913) + "\r\n" +
                              Module1::schermmelding(674) + "\r\n";
    if (platform::MsgBox(vraag, platform::vbYesNo) != platform::vbYes) return;
    // The file open in the tree, or held by another copy of the program, is never overwritten.
    const std::string& open = Module1::state().huidig_inspectiebestand;
    if (!open.empty() && open == suf) return melden(suf + "\r\n" + Module1::schermmelding(914));
    if (Module1::elders_geopend(suf)) return melden(suf + "\r\n" + Module1::schermmelding(915));
  }
  // The file as it lies on disk, whatever the letter case of its name.
  std::string bron = xml_bestand;
  if (!platform::bestand_bestaat(bron))
    if (auto g = platform::zoek_zonder_hoofdletters(bron.substr(0, begin), bron.substr(begin))) bron = *g;
  // Only a regular file is read, from one state of it: one that changes while it is read is read
  // again, and refused when it changes every time.
  Module1::Leesweigering reden = Module1::Leesweigering::geen;
  std::optional<exchange::XmlOmzetting> omgezet = Module1::document_lezen(
      bron, kGrootsteDocument, reden, [](std::string_view bytes) { return exchange::xml_omzetten(bytes, false); });
  if (!omgezet) {
    const std::string waarom = Module1::leesweigering_melding(bron, reden);
    return melden(!waarom.empty() ? waarom : bron + "\r\n" + Module1::bijsnijden(Module1::schermmelding(524)));
  }
  exchange::XmlOmzetting& z = *omgezet;
  if (!z.fout.empty()) return melden(bron + "\r\n" + z.fout);
  // A file the user made read-only is refused by the writer, as every output of the converters.
  // The file takes the text's parts as they are, without a copy that joins them.
  Module1::Bestandsopbouw opbouw(suf);
  for (const std::string& deel : z.delen) opbouw.toevoegen(deel);
  // The writer has shown why it did not write.
  if (const Module1::SchrijfUitkomst w = opbouw.afronden(); !w.gelukt()) {
    laatste.melding = w.melding;
    laatste.geweigerd = true;
    return;
  }
  laatste.suf_bestand = suf;
  laatste.geschreven = true;
  std::vector<std::string> rapport = z.bevindingen;
  if (z.vervangen_tekens > 0)
    rapport.push_back(std::to_string(z.vervangen_tekens) + Module1::schermmelding(917));
  if (!rapport.empty()) {
    // Findings may run to tens of thousands: a list to scroll and copy, and a text beside the file.
    const std::string kop = Module1::schermmelding(916) + suf;
    const std::string tekstbestand = exchange::bevindingenbestand(suf);
    const bool geschreven = exchange::bevindingen_schrijven(suf, kop, rapport);
    if (geschreven) laatste.bevindingen = tekstbestand;
    std::string t = kop;
    for (const auto& r : rapport) t += "\r\n" + r;
    laatste.melding = t;
    platform::Lijst(kop + "\r\n" + Module1::schermmelding(geschreven ? 345 : 346) + tekstbestand, rapport);
  }
}
