#include "exchange/ribx_schrijven.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/sufrib_layouts.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "exchange/xml_schrijver.h"

namespace Sufxml {

namespace {

using Module1::bijsnijden;

// Followed by the name of the measurement file the header names.
constexpr int kMeetbestandZonderElement = 408;
constexpr int kWaarveldZonderElement = 323;
// What is passed over, read on the screen: blank lines and lines of no record, each kind with its
// count and the number of its first line; an observation before the first record, one a line in
// the info list and counted in the box.
constexpr int kLegeRegels = 324;
constexpr int kZonderRecord = 325;
constexpr int kEersteRegel = 326;
constexpr int kVoorEersteRecord = 327;
constexpr int kVoorEersteRecordTelling = 328;
// The observation's fields from here on (its coordinate and reserves) have no element in the RIBX.
constexpr size_t kWaarZonderElement = 18;

constexpr const char* kProloog =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
    "<!-- File Header -->\r\n"
    "<DATA xmlns:nl= \"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"file:EN13508.xsd\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:gml=\"http://www.opengis.net/gml\">\r\n"
    "<ZA>\r\n"
    "<A1>ISO 8859-1:1998</A1>\r\n"
    "<A2>nl</A2>\r\n"
    "<A3>|</A3>\r\n"
    "<A4>.</A4>\r\n"
    "<A5>\"</A5>\r\n"
    "<A6>nl.2013.1</A6>\r\n"
    "</ZA>\r\n";

// The fields of a record after its tag; a field the line lacks (a SUF-RIB 2.0 line) reads empty.
// Made for every line written: its parts stand in room of its own, the parts of a line longer than
// any record's in more. A value is a view into the line, trimmed; a line that holds a NUL is read
// from a copy of its own with the NULs as blanks.
class Velden {
 public:
  explicit Velden(std::string_view regel) {
    splitsen(regel, ruw_);
    if (regel.find('\0') == std::string_view::npos) return;
    zonder_nul_ = std::make_unique<std::string>(regel);
    std::replace(zonder_nul_->begin(), zonder_nul_->end(), '\0', ' ');
    schoon_ = std::make_unique<Delen>();
    splitsen(*zonder_nul_, *schoon_);
  }
  std::string_view ruw(size_t n) const { return ruw_.deel(n + 1); }
  // a NUL is a blank, as every writer of the file writes it
  std::string_view operator()(size_t n) const { return Module1::bijsnijden_view((schoon_ ? *schoon_ : ruw_).deel(n + 1)); }

 private:
  struct Delen {
    std::array<std::string_view, 64> vast;
    size_t aantal = 0;
    std::vector<std::string_view> meer;
    std::string_view deel(size_t i) const {
      if (i >= aantal) return {};
      return i < vast.size() ? vast[i] : meer[i - vast.size()];
    }
  };
  static void splitsen(std::string_view regel, Delen& d) {
    size_t begin = 0;
    for (;;) {
      const size_t pos = regel.find('|', begin);
      const std::string_view deel = pos == std::string_view::npos ? regel.substr(begin) : regel.substr(begin, pos - begin);
      if (d.aantal < d.vast.size())
        d.vast[d.aantal] = deel;
      else
        d.meer.push_back(deel);
      ++d.aantal;
      if (pos == std::string_view::npos) return;
      begin = pos + 1;
    }
  }
  Delen ruw_;
  std::unique_ptr<std::string> zonder_nul_;
  std::unique_ptr<Delen> schoon_;
};

// One element a line; a blank value is left out.
void element(exchange::XmlBuffer& uit, std::string_view naam, std::string_view waarde) {
  if (Module1::bijsnijden_view(waarde).empty()) return;
  uit.element(naam, waarde);
  uit.regeleinde();
}
void open(exchange::XmlBuffer& uit, std::string_view naam) {
  uit.open(naam);
  uit.regeleinde();
}
void sluit(exchange::XmlBuffer& uit, std::string_view naam) {
  uit.sluit(naam);
  uit.regeleinde();
}

std::string schuine_streep_vervangen(std::string_view v) {
  std::string s(v);
  for (char& c : s)
    if (c == '/') c = kScheidingsteken;
  return s;
}

// The name of the measurement file in the header, without the sort mark.
std::string meetbestand(const Velden& kop) {
  std::string s(kop.ruw(10));
  for (char& c : s)
    if (c == '@') c = ' ';
  return bijsnijden(s);
}

// The header's comment without the sort marks. A sort marks the header's last character; a sort
// that took a SUF-RIB 2.1 header for a 2.0 one marked the comment's last character, and a comment
// made of nothing but such marks and blanks holds no comment at all.
std::string commentaar(const Velden& kop) {
  std::string c(kop.ruw(9));
  if (c.find_first_not_of("@ ") == std::string::npos) return {};
  if (kop.ruw(9).size() == 60 && c.back() == '@') c.back() = ' ';
  return bijsnijden(c);
}

std::string opmerkingtekst(const Velden& kop, const Velden& regel, size_t veld) {
  return bijsnijden(commentaar(kop) + " " + std::string(regel(veld)));
}

// The coding system the header names (ABB, CBB), and where it names none the system of the RIB
// itself, "SUFRIB2.1", as the RIBX documentation has it.
std::string coderingsnorm(const Velden& kop) { return kop(3).empty() ? std::string("SUFRIB2.1") : std::string(kop(3)); }

bool begint(std::string_view regel, std::string_view tag) { return regel.starts_with(tag); }

// The values as made in the caller's list (views into the line, or texts made for the call), not
// copied into one of their own.
void elementen(exchange::XmlBuffer& uit, std::initializer_list<std::pair<std::string_view, std::string_view>> e) {
  for (const auto& [naam, waarde] : e) element(uit, naam, waarde);
}

}  // namespace

std::string z_regel(std::string_view naam, std::string_view code, std::string_view opmerking) {
  std::string uit(code);
  if (code.empty() || code[0] != 'Z') return uit;
  const size_t i = opmerking.find(naam);
  if (i == std::string_view::npos) return uit;
  const size_t dubbelepunt = opmerking.find(':', i);
  if (dubbelepunt == std::string_view::npos) return uit;
  const size_t aanhaling = opmerking.find('"', dubbelepunt + 1);
  if (aanhaling == std::string_view::npos) return uit;
  return uit + kScheidingsteken + bijsnijden(opmerking.substr(dubbelepunt + 1, aanhaling - dubbelepunt - 1));
}

void schrijf_rioo(exchange::XmlBuffer& uit, std::string_view kop, std::string_view rioolregel, Rioolstand& stand,
                  bool andere_kant) {
  const Velden a(kop), r(rioolregel);
  const std::string opm = opmerkingtekst(a, r, 45);
  stand.streng_id = r(0);
  stand.knooppunt_1 = r(3);
  stand.knooppunt_2 = r(5);
  if (!r(1).empty() && !(andere_kant && !stand.beginknoop.empty())) stand.beginknoop = r(1);
  const auto z = [&opm](std::string_view naam, std::string_view code) { return z_regel(naam, code, opm); };
  open(uit, "ZB");
  elementen(uit, {
                     {"AAA", r(0)},
                     {"AAB", stand.beginknoop},
                     {"AAC", schuine_streep_vervangen(r(2))},
                     {"AAD", r(3)},
                     {"AAE", schuine_streep_vervangen(r(4))},
                     {"AAF", r(5)},
                     {"AAG", schuine_streep_vervangen(r(6))},
                     {"AAH", r(7)},
                     {"AAI", r(8)},
                     {"AAJ", r(9)},
                     {"AAK", r(10)},
                     {"AAL", z("AAL", r(11))},
                     {"AAM", a(1)},
                     {"AAN", a(2)},
                     {"AAO", r(12)},
                     {"AAP", r(13)},
                     {"AAQ", r(14)},
                     {"ABA", "RIBX1.0"},
                     {"ABB", coderingsnorm(a)},
                     {"ABC", z("ABC", r(16))},
                     {"ABE", z("ABE", a(4))},
                     {"ABF", r(17)},
                     {"ABG", r(18)},
                     {"ABH", a(5)},
                     {"ABI", a(6)},
                     {"ABJ", a(7)},
                     {"ABK", z("ABK", r(19))},
                     {"ABL", z("ABL", r(20))},
                     {"ABM", z("ABM", r(21))},
                     {"ABN", r(22)},
                     {"ABO", r(23)},
                     {"ABP", z("ABP", a(8))},
                     {"ABQ", r(24)},
                     {"ACA", z("ACA", r(25))},
                     {"ACB", r(26)},
                     {"ACC", r(27)},
                     {"ACD", z("ACD", r(28))},
                     {"ACE", z("ACE", r(29))},
                     {"ACF", z("ACF", r(30))},
                     {"ACG", r(31)},
                     {"ACH", r(32)},
                     {"ACI", r(33)},
                     {"ACJ", r(34)},
                     {"ACK", z("ACK", r(35))},
                     {"ACL", r(36)},
                     {"ACM", r(37)},
                     {"ACN", r(38)},
                     {"ADA", r(42)},
                     {"ADB", r(43)},
                     {"ADC", z("ADC", r(44))},
                     {"ADE", opm},
                     {"ADF", commentaar(a)},
                     {"nl:AZA", r(15)},
                     {"nl:AZB", z("AZB", r(41))},
                     {"nl:AZE", r(40)},
                     {"nl:AZF", z("AZF", r(39))},
                     {"nl:AZG", r(46)},
                     {"nl:AZH", r(47)},
                 });
}

void schrijf_put(exchange::XmlBuffer& uit, std::string_view kop, std::string_view putregel) {
  const Velden a(kop), p(putregel);
  const std::string opm = opmerkingtekst(a, p, 37);
  const auto z = [&opm](std::string_view naam, std::string_view code) { return z_regel(naam, code, opm); };
  open(uit, "ZB");
  elementen(uit, {
                     {"CAA", p(0)},
                     {"CAB", schuine_streep_vervangen(p(1))},
                     {"CAJ", p(2)},
                     {"CAL", z("CAL", p(3))},
                     {"CAM", a(1)},
                     {"CAN", a(2)},
                     {"CAO", p(4)},
                     {"CAP", p(5)},
                     {"CAQ", p(6)},
                     {"CAR", z("CAR", p(7))},
                     {"CAS", p(38)},
                     {"CBA", "RIBX1.0"},
                     {"CBB", coderingsnorm(a)},
                     {"CBC", z("CBC", p(9))},
                     {"CBD", z("CBD", p(10))},
                     {"CBE", z("CBE", a(4))},
                     {"CBF", p(11)},
                     {"CBG", p(12)},
                     {"CBH", a(5)},
                     {"CBI", a(6)},
                     {"CBJ", a(7)},
                     {"CBK", z("CBK", p(13))},
                     {"CBL", z("CBL", p(14))},
                     {"CBM", z("CBM", p(15))},
                     {"CBN", p(16)},
                     {"CBO", p(17)},
                     {"CBP", z("CBP", a(8))},
                     {"CCA", z("CCA", p(18))},
                     {"CCB", p(19)},
                     {"CCC", p(20)},
                     {"CCD", z("CCD", p(21))},
                     {"CCG", p(22)},
                     {"CCK", z("CCK", p(23))},
                     {"CCL", p(24)},
                     {"CCM", p(25)},
                     {"CCN", p(26)},
                     {"CCO", z("CCO", p(27))},
                     {"CCP", p(28)},
                     {"CCQ", p(29)},
                     {"CCR", p(30)},
                     {"CCS", z("CCS", p(31))},
                     {"CCT", z("CCT", p(32))},
                     {"CDA", p(33)},
                     {"CDB", p(34)},
                     {"CDC", z("CDC", p(35))},
                     {"CDD", p(36)},
                     {"CDE", opm},
                     {"nl:CZA", p(8)},
                 });
}

namespace {

// The ZC block of an observation line split into its fields.
void waarneming_schrijven(exchange::XmlBuffer& uit, const Velden& w, bool put) {
  // a continuous defect: its marker (C when it has none) and number
  const auto samen = [](std::string_view a, std::string_view b) { return std::string(a).append(1, kScheidingsteken).append(b); };
  const std::string j = w(3).empty() ? std::string() : samen(w(2).empty() ? std::string_view("C") : w(2), w(3));
  const std::string n = w(16).empty() && w(13).empty() ? std::string() : samen(w(16), w(13));
  open(uit, "ZC");
  elementen(uit, {
                     {"A", w(5)},
                     {"B", w(6)},
                     {"C", w(7)},
                     {"D", w(8)},
                     {"E", w(9)},
                     {"F", w(15)},
                     {"G", w(10)},
                     {"H", w(11)},
                     {"I", w(0)},
                     {"J", j},
                     {"K", w(12)},
                     {"M", w(14)},
                     {"N", n},
                     {"nl:O", w(17)},
                 });
  // the manhole component of a manhole observation; a pipe's node letter is its block's AAB
  if (put) element(uit, "ZZB", w(1));
  sluit(uit, "ZC");
}

}  // namespace

void schrijf_waarneming(exchange::XmlBuffer& uit, std::string_view waarneming, bool put) { waarneming_schrijven(uit, Velden(waarneming), put); }

std::string tellingen_tekst(const Ribxtellingen& t) {
  const auto getal = [](long long n) { return " " + std::to_string(n); };
  std::string weggelaten;
  // read on the screen: in the user's language
  const auto m = [](int n) { return Module1::schermmelding(n); };
  if (t.wezen > 0) weggelaten += "\r\n" + m(489) + getal(t.wezen);
  if (t.misplaatst > 0) weggelaten += "\r\n" + m(490) + getal(t.misplaatst);
  if (t.voor_eerste_record > 0) weggelaten += "\r\n" + m(kVoorEersteRecordTelling) + getal(t.voor_eerste_record);
  if (t.lege_regels > 0) weggelaten += "\r\n" + m(kLegeRegels) + getal(t.lege_regels);
  if (t.zonder_record > 0) weggelaten += "\r\n" + m(kZonderRecord) + getal(t.zonder_record);
  return m(483) + getal(t.rioolheaders) + "\r\n" + m(484) + getal(t.rioolheaders_tegeninspectie) + "\r\n" + m(485) +
         getal(t.rioolheaders_zonder_waarnemingen) + "\r\n" + m(486) + getal(t.putheaders) + "\r\n" + m(487) +
         getal(t.rioolmetingen) + "\r\n" + m(488) + getal(t.putmetingen) + weggelaten;
}

namespace {

// The measurement file: its lines, and per pipe the line of its last header.
class Meetbestand {
 public:
  explicit Meetbestand(std::string_view rmb) {
    Module1::regels_doorlopen(rmb, [this](int64_t, std::string_view r) {
      if (r.find("*RIO") != std::string_view::npos) index_[referentie(r)] = regels_.size();
      regels_.push_back(r);
    });
  }
  // The ZC blocks of the pipe's measurement records; false when the file does not hold the pipe.
  bool schrijf(exchange::XmlBuffer& uit, const std::string& streng_id) const {
    const auto it = index_.find(streng_id);
    if (it == index_.end()) return false;
    size_t i = it->second;
    while (i < regels_.size() && !(begint(regels_[i], "*RIO") && referentie(regels_[i]) == streng_id)) ++i;
    if (i == regels_.size()) return false;
    for (++i; i < regels_.size() && !begint(regels_[i], "*RIOO"); ++i) {
      const std::string_view m = regels_[i];
      // only measurement records make a block: a blank or stray line would give one without data
      const char* a = begint(m, "*MRIO") ? "BZA" : begint(m, "*MPUT") ? "DZA" : nullptr;
      if (!a) continue;
      const Velden v(m);
      open(uit, "ZC");
      elementen(uit, {{"A", a},
                      {"B", std::string(v.ruw(10))},
                      {"D", std::string(v.ruw(12))},
                      {"G", std::string(v.ruw(3))},
                      {"H", std::string(v.ruw(4))},
                      {"I", std::string(v.ruw(0))},
                      {"nl:P", std::string(v.ruw(5))},
                      {"nl:Q", std::string(v.ruw(6))},
                      {"nl:R", std::string(v.ruw(7))}});
      sluit(uit, "ZC");
    }
    return true;
  }

 private:
  static std::string referentie(std::string_view r) { return bijsnijden(r.size() > 6 ? r.substr(6, 30) : std::string_view()); }
  std::vector<std::string_view> regels_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace

namespace {

// The observation lines of the block of each pipe and manhole line (by the line's index), in
// file order: those that belong to it (Module1::Waarnemingstoewijzing). The others are listed
// in `uit`: each names its object, distance and code.
std::unordered_map<size_t, std::vector<size_t>> waarnemingen_plaatsen(std::span<const std::string_view> regels, Ribx& uit) {
  std::unordered_set<std::string_view> objecten;
  for (const std::string_view r : regels)
    if (Module1::is_objectregel(r)) objecten.insert(Module1::objectregel_id(r));
  std::unordered_map<size_t, std::vector<size_t>> per_regel;
  std::vector<size_t> objectregels;  // the index of each pipe and manhole line, by its number
  Module1::Waarnemingstoewijzing toewijzing;
  for (size_t i = 0; i < regels.size(); ++i) {
    const std::string_view r = regels[i];
    const auto t = toewijzing.regel(r);
    using Soort = Module1::Waarnemingstoewijzing::Toewijzing::Soort;
    if (t.soort == Soort::object) {
      objectregels.push_back(i);
      per_regel[i];
    }
    // an observation corrected in the viewer ("%WAAR") is the observation as it now stands
    if (t.soort != Soort::waarneming || !Module1::waarneming_voor_lader(r)) continue;
    if (t.object != Module1::Waarnemingstoewijzing::kGeen) {
      per_regel[objectregels[t.object]].push_back(i);
      continue;
    }
    const Velden w(r);
    const std::string referentie(Module1::waarneming_referentie(r));
    const bool wees = !objecten.count(referentie);
    const bool voor_eerste = objectregels.empty();  // before the file's first record
    ++(wees ? uit.tellingen.wezen : voor_eerste ? uit.tellingen.voor_eerste_record : uit.tellingen.misplaatst);
    // read in the converter's info list: in the user's language
    uit.weggelaten.push_back(Module1::schermmelding(wees ? 536 : voor_eerste ? kVoorEersteRecord : 537) + Module1::schermmelding(538) +
                             referentie + Module1::schermmelding(539) + std::string(w(0)) + Module1::schermmelding(540) + std::string(w(5)));
  }
  return per_regel;
}

// A line of blanks and separators alone: an empty record a crew's program left.
bool leeg(std::string_view r) { return r.find_first_not_of(" |") == std::string_view::npos; }

// The lines that hold no record of the format (no mark and tag, whatever their mark): blank ones
// and others, counted and named in `uit` with the number of the first of each kind.
void regels_zonder_record(std::span<const std::string_view> regels, Ribx& uit) {
  int64_t eerste_lege = 0, eerste_andere = 0;
  for (size_t i = 0; i < regels.size(); ++i) {
    const std::string_view r = regels[i];
    if (r.size() >= 5 && Module1::is_markering(r[0]) && Module1::record_soort(std::string("*").append(r.substr(1, 4))) != Module1::RecordSoort::geen)
      continue;
    const bool is_leeg = leeg(r);
    int64_t& eerste = is_leeg ? eerste_lege : eerste_andere;
    if (eerste == 0) eerste = static_cast<int64_t>(i) + 1;
    ++(is_leeg ? uit.tellingen.lege_regels : uit.tellingen.zonder_record);
  }
  const auto noemen = [&uit](int nummer, long long aantal, int64_t eerste) {
    if (aantal == 0) return;
    uit.weggelaten.push_back(Module1::schermmelding(nummer) + " " + std::to_string(aantal) + Module1::schermmelding(kEersteRegel) +
                             std::to_string(eerste));
  };
  noemen(kLegeRegels, uit.tellingen.lege_regels, eerste_lege);
  noemen(kZonderRecord, uit.tellingen.zonder_record, eerste_andere);
}

}  // namespace

Ribx ribx_maken(const std::vector<std::string>& regels, std::string_view rmb) {
  const std::vector<std::string_view> views(regels.begin(), regels.end());
  return ribx_maken(std::span<const std::string_view>(views), rmb);
}

Ribx ribx_maken(std::span<const std::string_view> regels, std::string_view rmb) {
  Ribx uit;
  Ribxtellingen& t = uit.tellingen;
  const auto per_regel = waarnemingen_plaatsen(regels, uit);
  const auto eigen = [&per_regel](size_t regel) -> const std::vector<size_t>& { return per_regel.at(regel); };
  regels_zonder_record(regels, uit);
  const Meetbestand metingen(rmb);
  exchange::XmlDocument doc(kProloog, exchange::Tekenset::latin1);
  // a crew's document takes about half the bytes of the lines it is made of: room for all of
  // them spares the copies of its growth (pages not written are never taken from the system)
  size_t bytes = std::string_view(kProloog).size() + rmb.size() + 16;
  for (const std::string_view r : regels) bytes += r.size() + 2;
  doc.ruimte_maken(bytes);
  exchange::XmlBuffer blok;
  const auto blok_af = [&] {
    doc.blok(blok);
    blok.legen();
  };
  // an observation line split once for all that is made of it
  const auto waarneming = [&](const Velden& w, bool put) {
    waarneming_schrijven(blok, w, put);
    ++t.waarnemingsblokken;
    // the coordinate and the reserves have no element: a value there is named, whole
    const auto& velden = Module1::layout(Module1::Recordsoort::waar, true).velden;
    for (size_t v = kWaarZonderElement; v < velden.size(); ++v) {
      if (w(v).empty()) continue;
      uit.zonder_element.push_back(Module1::schermmelding(kWaarveldZonderElement) + Module1::schermmelding(538) + std::string(w(4)) +
                                   Module1::schermmelding(539) + std::string(w(0)) + Module1::schermmelding(540) + std::string(w(5)) + " " +
                                   std::string(velden[v].label) + ": " + std::string(w(v)));
    }
  };
  std::string kop;
  // The header comments of the manhole blocks: a pipe block carries its header's comment as ADF;
  // a manhole block has no such element, and carries it only before its remark (CDE).
  std::vector<std::string> putcommentaren;
  size_t p = 0;
  while (p < regels.size()) {
    const size_t hier = p;
    const std::string_view regel = regels[p++];
    if (begint(regel, "*ALGE")) {
      kop = regel;
    } else if (begint(regel, "*RIO")) {
      Rioolstand stand;
      stand.knooppunt_1 = Velden(regel)(3);
      stand.knooppunt_2 = Velden(regel)(5);
      std::string knoopletter;
      bool letter_gezet = false;
      const auto knoop_van = [&stand](const std::string& letter) {
        if (letter == "1") stand.beginknoop = stand.knooppunt_1;
        if (letter == "2") stand.beginknoop = stand.knooppunt_2;
      };
      for (const size_t w : eigen(hier)) {
        const Velden velden(regels[w]);
        const std::string letter(velden(1));
        knoop_van(letter);
        if (!stand.kop_geschreven) {
          schrijf_rioo(blok, kop, regel, stand);
          ++t.rioolheaders;
          stand.kop_geschreven = true;
        }
        if (!letter_gezet) {
          knoopletter = letter;
          letter_gezet = true;
        }
        if (letter != knoopletter) {
          // inspected from the other end: a block of its own for the same pipe
          knoopletter = letter;
          sluit(blok, "ZB");
          blok_af();
          stand.beginknoop.clear();
          knoop_van(letter);
          schrijf_rioo(blok, kop, regel, stand, true);
          ++t.rioolheaders_tegeninspectie;
        }
        waarneming(velden, false);
      }
      if (!stand.kop_geschreven) {
        schrijf_rioo(blok, kop, regel, stand);
        ++t.rioolheaders_zonder_waarnemingen;
      }
      if (metingen.schrijf(blok, stand.streng_id)) {
        ++t.rioolmetingen;
        uit.laatst_gemeten = stand.streng_id;
      }
      sluit(blok, "ZB");
      blok_af();
    } else if (begint(regel, "*PUT")) {
      schrijf_put(blok, kop, regel);
      ++t.putheaders;
      const std::string c = commentaar(Velden(kop));
      if (!c.empty() && std::find(putcommentaren.begin(), putcommentaren.end(), c) == putcommentaren.end()) putcommentaren.push_back(c);
      for (const size_t w : eigen(hier)) waarneming(Velden(regels[w]), true);
      sluit(blok, "ZB");
      blok_af();
    }
  }
  // without a pipe block no element holds the comment alone: told, as read on the screen
  if (t.rioolheaders + t.rioolheaders_zonder_waarnemingen == 0)
    for (const std::string& c : putcommentaren) uit.zonder_element.push_back(Module1::schermmelding(994) + c);
  // ABR is the video format: the measurement file's name has no element, its measurements are
  // in the blocks
  if (const std::string rmb = meetbestand(Velden(kop)); !rmb.empty())
    uit.zonder_element.push_back(Module1::schermmelding(kMeetbestandZonderElement) + rmb);
  uit.inhoud = doc.tekst_nemen();
  uit.inhoud += "</DATA>\r\n";
  return uit;
}

std::string met_extensie(const std::string& pad, std::string_view extensie) {
  const size_t map = pad.find_last_of('/');
  const size_t punt = pad.find_last_of('.');
  const bool heeft = punt != std::string::npos && (map == std::string::npos || punt > map);
  return (heeft ? pad.substr(0, punt) : pad) + std::string(extensie);
}

std::string ribx_naam(const std::string& rib_pad) { return met_extensie(rib_pad, ".RIBX"); }

}  // namespace Sufxml
