#include "exchange/ribx_lezen.h"

#include <QXmlStreamReader>

#include <algorithm>

#include "core/module1.h"
#include "core/sufrib_layouts.h"
#include "core/tekst.h"
#include "exchange/ribx_schrijven.h"
#include "platform/cp1252.h"

namespace Sufxml {

namespace {

using Module1::bijsnijden;

const std::string kLeeg;

// The index of an observation element in kWaarnemingselementen, or -1.
int waarnemingsindex(QStringView naam) {
  if (naam.size() != 1) return -1;
  for (size_t i = 0; i < kWaarnemingselementen.size(); ++i)
    if (naam[0] == QLatin1Char(kWaarnemingselementen[i][0])) return static_cast<int>(i);
  return -1;
}

class Lezer {
 public:
  Lezer(std::string_view bytes, Ribxinhoud& uit)
      : x_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))), uit_(uit) {}

  bool lezen(std::string& fout) {
    bool a3 = false, a4 = false, element = false;
    while (!x_.atEnd()) {
      if (x_.readNext() != QXmlStreamReader::StartElement) continue;
      element = true;
      const QStringView naam = x_.name();
      if (naam == u"ZA") {
        za_lezen(a3, a4);
      } else if (naam == u"ZB") {
        zb_lezen(Bloksoort::naar_inhoud);
      } else if (naam == u"ZB_A") {
        zb_lezen(Bloksoort::riool);
      } else if (naam == u"ZB_C") {
        zb_lezen(Bloksoort::put);
      } else if (naam.startsWith(u"ZB_")) {
        ++uit_.niet_gelezen[naam.toString().toStdString()];
        x_.skipCurrentElement();
      }
    }
    if (x_.hasError()) {
      fout = "regel " + std::to_string(x_.lineNumber()) + ": " + x_.errorString().toStdString();
      return false;
    }
    if (!element) {
      fout = "regel " + std::to_string(x_.lineNumber()) + ": geen XML-elementen";
      return false;
    }
    return true;
  }

 private:
  // The text of the element just opened, as Windows-1252; a character the set lacks is listed.
  std::string tekst() {
    const long long regel = x_.lineNumber();
    const QString t = x_.readElementText(QXmlStreamReader::IncludeChildElements);
    std::string b = platform::unicode_naar_cp1252(t);
    if (std::count(b.begin(), b.end(), '?') != t.count(u'?'))
      uit_.info.push_back("Teken niet in Windows-1252, vervangen door ?: regel " + std::to_string(regel));
    return b;
  }

  void za_lezen(bool& a3, bool& a4) {
    while (x_.readNextStartElement()) {
      const QStringView naam = x_.name();
      if (naam == u"A3" && !a3) {
        a3 = true;
        const std::string s = tekst();
        if (!s.empty()) uit_.scheidingsteken = s;
      } else if (naam == u"A4" && !a4) {
        a4 = true;
        const std::string s = tekst();
        if (!bijsnijden(s).empty()) uit_.decimaalteken = bijsnijden(s);
      } else {
        x_.skipCurrentElement();
      }
    }
  }

  void zb_lezen(Bloksoort soort) {
    Ribxblok& b = uit_.blokken.emplace_back();
    b.regel = x_.lineNumber();
    b.soort = soort;
    while (x_.readNextStartElement()) {
      if (x_.name() == u"ZC") {
        zc_lezen(b.waarnemingen.emplace_back());
        continue;
      }
      std::string naam = x_.name().toString().toStdString();
      std::string waarde = tekst();
      b.elementen.try_emplace(std::move(naam), std::move(waarde));
    }
  }

  void zc_lezen(Ribxwaarneming& w) {
    std::array<bool, kWaarnemingselementen.size()> gezien{};
    bool zzb = false;
    while (x_.readNextStartElement()) {
      if (x_.name() == u"ZZB" && !zzb) {
        zzb = true;
        w.zzb = tekst();
        continue;
      }
      const int i = waarnemingsindex(x_.name());
      if (i < 0 || gezien[static_cast<size_t>(i)]) {
        x_.skipCurrentElement();
        continue;
      }
      gezien[static_cast<size_t>(i)] = true;
      w.waarden[static_cast<size_t>(i)] = tekst();
    }
  }

  QXmlStreamReader x_;
  Ribxinhoud& uit_;
};

// ---- the lines ----

// Whether the text, trimmed, is a plain number: a sign, digits and at most one point.
bool is_getal(std::string_view w) {
  w = Module1::bijsnijden_view(w);
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  bool cijfer = false, punt = false;
  for (const char c : w) {
    if (c >= '0' && c <= '9') cijfer = true;
    else if (c == '.' && !punt) punt = true;
    else return false;
  }
  return cijfer;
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

// Appends the value in its width, cut at the right: left-aligned, or trimmed and right-aligned;
// "|" becomes "/" and CR, LF and code 0 a blank, so that no value can shift a field.
void veld(std::string& regel, std::string_view waarde, int breedte, bool rechts) {
  regel.push_back('|');
  const size_t b = static_cast<size_t>(breedte);
  if (rechts) waarde = Module1::bijsnijden_view(waarde);
  waarde = waarde.substr(0, b);
  const size_t begin = regel.size();
  if (rechts) regel.append(b - waarde.size(), ' ');
  const size_t tekst = regel.size();
  regel.append(waarde);
  for (size_t i = tekst; i < regel.size(); ++i) {
    char& c = regel[i];
    if (c == '|') c = '/';
    else if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  regel.append(b - (regel.size() - begin), ' ');
}

// The line of a record: every field in its width, right-aligned where the layout keeps it so and
// where a field of measures holds a number.
std::string regel_van(Module1::Recordsoort soort, const std::vector<std::string>& waarden) {
  const Module1::Layout& l = Module1::layout(soort, true);
  std::string uit(l.tag);
  uit.reserve(l.regellengte());
  for (size_t i = 0; i < l.velden.size(); ++i) {
    const std::string_view w = i < waarden.size() ? std::string_view(waarden[i]) : std::string_view();
    const bool rechts = l.velden[i].uitlijning == Module1::Uitlijning::rechts || (getalveld(soort, i) && is_getal(w));
    veld(uit, w, l.velden[i].breedte, rechts);
  }
  return uit;
}

std::string vervangen(std::string s, std::string_view wat, std::string_view door) {
  if (wat.empty()) return s;
  for (size_t i = s.find(wat); i != std::string::npos; i = s.find(wat, i + door.size())) s.replace(i, wat.size(), door);
  return s;
}

// The remark as the writer found it: without the header comment and the blank it put before it.
std::string opmerking_zonder_kop(const std::string& opmerking, const std::string& commentaar) {
  const std::string c = bijsnijden(commentaar);
  if (c.empty()) return opmerking;
  if (opmerking == c) return {};
  if (opmerking.starts_with(c + " ")) return opmerking.substr(c.size() + 1);
  return opmerking;
}

// The values of one block, with its coded elements turned back into codes.
class Blokwaarden {
 public:
  Blokwaarden(const Ribxblok& b, const std::string& scheiding) : b_(b), scheiding_(scheiding) {}

  const std::string& operator()(const std::string& naam) const { return b_.waarde(naam); }
  // The first of the elements present (a national element before its plain one).
  const std::string& een_van(const std::string& eerste, const std::string& tweede) const {
    return b_.elementen.count(eerste) ? b_.waarde(eerste) : b_.waarde(tweede);
  }
  std::string coordinaat(const std::string& naam) const { return vervangen(b_.waarde(naam), scheiding_, "/"); }
  // A coded value holding the separator is a "Z" code with its explanation after it; the
  // explanation is kept for the remark under `merk` (empty: it stays where it came from).
  std::string code(const std::string& naam, const std::string& merk) {
    const std::string& w = b_.waarde(naam);
    const size_t p = w.find(scheiding_);
    if (p == std::string::npos) return w;
    if (!merk.empty()) uitleg_.emplace_back(merk, w.substr(p + scheiding_.size()));
    return "Z";
  }
  std::string code(const std::string& naam) { return code(naam, naam); }
  // The remark with every explanation it does not already mark.
  std::string opmerking(std::string opm) const {
    for (const auto& [merk, uitleg] : uitleg_)
      if (z_regel(merk, "Z", opm) == "Z") opm += "\"" + merk + ":" + uitleg + "\"";
    return opm;
  }

 private:
  const Ribxblok& b_;
  const std::string& scheiding_;
  std::vector<std::pair<std::string, std::string>> uitleg_;
};

// The coding standard of the header: what ABB or CBB names, none where it names the writer's
// stand-in for a header without one.
std::string norm(const std::string& n) { return n == kGeenNorm ? std::string() : n; }

std::vector<std::string> kop_van_riool(Blokwaarden& v) {
  return {"SUFRIB2.1", v("AAM"), v("AAN"), norm(v("ABB")), v.code("ABE", ""), v("ABH"),
          v("ABI"),    v("ABJ"), v.code("ABP", ""), v("ADF"), v("ABR")};
}
std::vector<std::string> kop_van_put(Blokwaarden& v) {
  return {"SUFRIB2.1", v("CAM"), v("CAN"), norm(v("CBB")), v.code("CBE", ""), v("CBH"),
          v("CBI"),    v("CBJ"), v.code("CBP", ""), "", v("CBR")};
}

std::vector<std::string> riool_van(Blokwaarden& v, const std::string& referentie) {
  std::vector<std::string> r = {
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
  r[45] = v.opmerking(opmerking_zonder_kop(v("ADE"), v("ADF")));
  return r;
}

std::vector<std::string> put_van(Blokwaarden& v, const std::string& commentaar) {
  std::vector<std::string> p = {
      v("CAA"),      v.coordinaat("CAB"), v("CAJ"),      v.code("CAL"), v("CAO"),      v("CAP"),      v("CAQ"),
      v.code("CAR"), v("CZA"),         v.code("CBC"), v.code("CBD"), v("CBF"),      v("CBG"),      v.code("CBK"),
      v.code("CBL"), v.code("CBM"),    v("CBN"),      v("CBO"),      v.code("CCA"), v("CCB"),      v("CCC"),
      v.code("CCD"), v("CCG"),         v.code("CCK"), v("CCL"),      v("CCM"),      v("CCN"),      v.code("CCO"),
      v("CCP"),      v("CCQ"),         v("CCR"),      v.code("CCS"), v.code("CCT"), v("CDA"),      v("CDB"),
      v.code("CDC"), v("CDD"),         {},            v("CCU")};
  p[37] = v.opmerking(opmerking_zonder_kop(v("CDE"), commentaar));
  return p;
}

bool is_meting(const std::string& code) { return code == "BCZ" || code == "DCZ" || code == "BZC" || code == "DZC"; }

// A composite value split at the separator: blank gives two empty parts, no separator the first part only.
std::pair<std::string, std::string> delen(const std::string& w, const std::string& scheiding) {
  if (bijsnijden(w).empty()) return {};
  const size_t p = w.find(scheiding);
  if (p == std::string::npos) return {w, {}};
  return {w.substr(0, p), w.substr(p + scheiding.size())};
}

std::string waar_van(const Ribxwaarneming& w, const std::string& referentie, const std::string& knoopteken, const Ribxinhoud& x) {
  auto [teken, nummer] = delen(w.waarde("J"), x.scheidingsteken);
  // the writer marks a continuous defect without marker "C", which the marker field does not hold
  if (teken == "C") teken = " ";
  const auto [video, tijd] = delen(w.waarde("N"), x.scheidingsteken);
  std::string afstand = w.waarde("I");
  if (x.decimaalteken != ".") afstand = vervangen(afstand, x.decimaalteken, ".");
  return regel_van(Module1::Recordsoort::waar,
                   {afstand, knoopteken, teken, nummer, referentie, w.waarde("A"), w.waarde("B"), w.waarde("C"), w.waarde("D"),
                    w.waarde("E"), w.waarde("G"), w.waarde("H"), w.waarde("K"), tijd, w.waarde("M"), w.waarde("F"), video,
                    w.waarde("P")});
}

}  // namespace

std::string Ribxwaarneming::waarde(std::string_view naam) const {
  for (size_t i = 0; i < kWaarnemingselementen.size(); ++i)
    if (kWaarnemingselementen[i] == naam) return waarden[i];
  return {};
}

const std::string& Ribxblok::waarde(const std::string& naam) const {
  const auto it = elementen.find(naam);
  return it == elementen.end() ? kLeeg : it->second;
}

std::optional<Ribxinhoud> ribx_ontleden(std::string_view bytes, std::string& fout) {
  Ribxinhoud uit;
  Lezer lezer(bytes, uit);
  if (!lezer.lezen(fout)) return std::nullopt;
  return uit;
}

Ribregels rib_regels(const Ribxinhoud& x) {
  Ribregels uit;
  bool kop_geschreven = false;
  std::string commentaar;  // the header's comment, which the writer put before every remark
  std::string vorige_pijp;
  const auto regel = [&uit](std::string r, bool tonen) {
    if (tonen) uit.info.push_back(r);
    uit.regels.push_back(std::move(r));
  };
  for (const Ribxblok& b : x.blokken) {
    Blokwaarden v(b, x.scheidingsteken);
    const bool put = b.soort == Bloksoort::put || (b.soort == Bloksoort::naar_inhoud && !bijsnijden(v("CAA")).empty());
    std::string referentie = put ? v("CAA") : v("AAA");
    if (!put && bijsnijden(referentie).empty() && !bijsnijden(v("AAD")).empty() && !bijsnijden(v("AAF")).empty()) {
      // a pipe needs no reference of its own where it is the only one between its nodes
      referentie = bijsnijden(v("AAD")) + "-" + bijsnijden(v("AAF"));
      uit.info.push_back("Streng zonder AAA, referentie " + referentie + ": regel " + std::to_string(b.regel));
    }
    if (bijsnijden(referentie).empty()) {
      uit.info.push_back(std::string(put ? "Put zonder CAA" : "Blok zonder AAA of CAA") + " overgeslagen: regel " + std::to_string(b.regel));
      vorige_pijp.clear();
      continue;
    }
    if (!kop_geschreven) {
      Blokwaarden k(b, x.scheidingsteken);
      std::vector<std::string> kop = put ? kop_van_put(k) : kop_van_riool(k);
      commentaar = kop[9];
      regel(regel_van(Module1::Recordsoort::alge, kop), true);
      kop_geschreven = true;
    }
    std::string knoopteken = " ";
    if (put) {
      regel(regel_van(Module1::Recordsoort::put, put_van(v, commentaar)), true);
      vorige_pijp.clear();
    } else {
      // a pipe split by the writer at a change of node letter stays one pipe line
      if (referentie != vorige_pijp) regel(regel_van(Module1::Recordsoort::rioo, riool_van(v, referentie)), true);
      vorige_pijp = referentie;
      const std::string& begin = v("AAB");
      if (begin == v("AAD")) knoopteken = "1";
      if (begin == v("AAF")) knoopteken = "2";
    }
    // a manhole observation carries its manhole component where a pipe's carries the node mark
    for (const Ribxwaarneming& w : b.waarnemingen)
      if (!is_meting(w.waarde("A"))) regel(waar_van(w, referentie, put ? w.zzb : knoopteken, x), false);
  }
  for (auto& r : niet_gelezen_info(x)) uit.info.push_back(std::move(r));
  return uit;
}

std::vector<std::string> niet_gelezen_info(const Ribxinhoud& x) {
  std::vector<std::string> uit;
  for (const auto& [soort, n] : x.niet_gelezen) uit.push_back("Blokken " + soort + " niet gelezen: " + std::to_string(n));
  return uit;
}

std::string rib_naam(const std::string& ribx_pad) { return met_extensie(ribx_pad, ".RIB"); }

}  // namespace Sufxml
