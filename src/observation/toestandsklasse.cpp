#include "observation/toestandsklasse.h"

#include <initializer_list>
#include <map>
#include <unordered_map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "core/tekst.h"

namespace Module1 {

namespace {

bool een_van_toestand(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

bool begint_met_toestand(std::string_view tekst, std::string_view begin) {
  return tekst.size() >= begin.size() && tekst.substr(0, begin.size()) == begin;
}

// What the classification reads of the observation, trimmed where it compares trimmed. It is
// the classification's own copy: what the rules change here never reaches the record.
struct Waarneming {
  std::string hoofd;  // the main code as held, three characters
  std::string kar1, kar2, kwan1, kwan2;
  std::string teken, nummer;  // continuous-defect marker and number
};

// Main codes whose rows carry class limits (or exact values) of their quantifications.
bool gekwantificeerd(std::string_view hoofd) {
  return een_van_toestand(hoofd, {"BAA", "BAE", "BAG", "BAI", "BAJ", "BBA", "BBB", "BBC", "BBD", "BBE", "BDD", "DBA", "DBD"});
}

// Three-letter codes that carry no class.
bool zonder_klasse(std::string_view code, int systeem) {
  if (systeem == 0) return een_van_toestand(code, {"BDA", "BDB", "DDA", "DDB"});
  return een_van_toestand(code, {"BAG", "BAN", "BAO", "BAP", "BBG", "BDA", "BDB", "DAG", "DAN", "DAO", "DAP", "DBG", "DDA",
                        "DDB", "DBD", "DDD", "AEA", "AEB", "AEC", "AED", "AEE", "AEF", "AEG"});
}

std::string_view cel(const Codetabelrij& rij, size_t k) { return bijsnijden_view(rij[k]); }
double getal(const Codetabelrij& rij, size_t k) { return getal_lezen(rij[k]); }

// The search of the Dutch standard over the rows of one main code.
class NenZoeker {
 public:
  NenZoeker(const std::vector<Codetabelrij>& rijen, const std::vector<int>& kandidaten, Waarneming& w, bool kijker)
      : rijen_(rijen), kandidaten_(kandidaten), w_(w), kijker_(kijker) {
    // Rows that carry no characterisation at all (the roots, BBA to BBE) are not held against one.
    for (int r : kandidaten_)
      if (!cel(rijen_[static_cast<size_t>(r)], 7).empty() || !cel(rijen_[static_cast<size_t>(r)], 8).empty())
        tekens_gelden_ = true;
    if (w_.hoofd == "BAH" && w_.kar1 == "C") w_.kar1 = "D";
    kwantificatie_ = gekwantificeerd(w_.hoofd);
    q1_ = getal_lezen(w_.kwan1);
    q2_ = getal_lezen(w_.kwan2);
    if (kwantificatie_ && w_.hoofd + w_.kar1 == "BAJA") voeg_gezocht_ = voegcode();
  }

  // The full code and row of the first row that fits; an empty code when none does.
  Klassering zoeken() {
    for (int r : kandidaten_) {
      const auto& rij = rijen_[static_cast<size_t>(r)];
      if (!voeg_gezocht_.empty()) {
        // The open joint is settled by its width class alone.
        if (rij[11] == voeg_gezocht_) return {rij[11], r, false};
        continue;
      }
      if (!past(rij)) continue;
      r = verfijnen(r);
      std::string code = rijen_[static_cast<size_t>(r)][11];
      if ((code.size() == 3 && !zonder_klasse(code, 0)) || code == "BAJA") code += "1";
      return {code, r, false};
    }
    return {{}, -1, true};
  }

 private:
  bool kenmerk1_past(const Codetabelrij& rij) const {
    if (w_.hoofd != "BAF") return cel(rij, 7) == w_.kar1;
    const std::string& groep = rij[7];
    const std::string_view k = w_.kar1;
    if (groep == "A") return een_van_toestand(k, {"A", "B", "C", "J"});
    if (groep == "D") return een_van_toestand(k, {"D", "F"});
    if (groep == "E") return een_van_toestand(k, {"E", "G"});
    if (groep == "I") return een_van_toestand(k, {"I", "H", "Z"});
    return false;
  }

  bool kwantificatie_past(const Codetabelrij& rij) const {
    if (!kwantificatie_ || w_.kwan1.empty()) return true;
    if (!w_.kwan2.empty()) return getal(rij, 9) == q1_ && getal(rij, 10) == q2_;
    return getal(rij, 9) <= q1_ && q1_ <= getal(rij, 10);
  }

  bool past(const Codetabelrij& rij) {
    bool goed = true;
    if (tekens_gelden_ && !w_.kar1.empty()) goed = kenmerk1_past(rij);
    if (tekens_gelden_ && !w_.kar2.empty()) goed = goed && cel(rij, 8) == w_.kar2;
    if (!kwantificatie_past(rij)) {
      goed = false;
    } else if (kwantificatie_ && !w_.kwan1.empty() && !w_.kwan2.empty() && kijker_ &&
               q1_ == 0 && q2_ == 0) {
      // The viewer takes the row of two zero quantifications whatever its characterisations.
      goed = true;
      w_.kar1.clear();
      w_.kar2.clear();
    }
    return goed;
  }

  // A row that asks for more than it says (a group row such as "BAIA" or "BAJB") gives way to the
  // first row of its subtree that carries exactly the observation's characterisations and passes
  // the same quantification test.
  int verfijnen(int r) const {
    const auto& rij = rijen_[static_cast<size_t>(r)];
    const std::string& code = rij[11];
    if (cel(rij, 13) == "1" || code.empty()) return r;
    for (size_t k = static_cast<size_t>(r) + 1; k < rijen_.size(); ++k) {
      const auto& onder = rijen_[k];
      if (onder[11].size() <= code.size() || !begint_met_toestand(onder[11], code)) break;
      const bool tekens = !tekens_gelden_ || (cel(onder, 7) == w_.kar1 && cel(onder, 8) == w_.kar2);
      if (tekens && kwantificatie_past(onder)) return static_cast<int>(k);
    }
    return r;
  }

  // The open-joint code of the width class of the current pipe.
  std::string voegcode() const {
    const auto& p = records().riool_waarden;
    const std::string materiaal = bijsnijden(p[28]);
    if (een_van_toestand(materiaal, {"AG", "AH", "AX"})) {
      int klasse = 0;
      voegklasse_bepalen(q1_, materiaal, p[26], klasse, bijsnijden(p[39]));
      return klasse >= 1 && klasse <= 5 ? "BAJA" + std::to_string(klasse) : "BAJA";
    }
    return q1_ > 0 ? "BAJA5" : "BAJA1";
  }

  const std::vector<Codetabelrij>& rijen_;
  const std::vector<int>& kandidaten_;
  Waarneming& w_;
  bool kijker_;  // classified as the viewer function shows it
  bool tekens_gelden_ = false;
  bool kwantificatie_ = false;
  double q1_ = 0, q2_ = 0;
  std::string voeg_gezocht_;
};

Klassering nbn_zoeken(const std::vector<Codetabelrij>& rijen, const std::vector<int>& kandidaten, const Waarneming& w) {
  for (int r : kandidaten) {
    const auto& rij = rijen[static_cast<size_t>(r)];
    if (cel(rij, 7) != w.kar1 || cel(rij, 8) != w.kar2) continue;
    if (!w.kwan1.empty() && getal(rij, 9) < 1) continue;
    if (!w.kwan2.empty() && getal(rij, 10) < 1) continue;
    std::string code = rij[11];
    if (code.size() == 3 && !zonder_klasse(code, 1)) code += "1";
    return {code, r, false};
  }
  return {{}, -1, true};
}

// The viewer's end line of a continuous defect is shown in class 1 of its main code. When the
// code found is another, the observation is changed to find that row, and true comes back.
bool eindregel_naar_klasse1(const std::string& code, Waarneming& w) {
  const std::string hoofd = code.substr(0, code.size() < 3 ? code.size() : 3);
  const std::string vier = code.substr(0, code.size() < 4 ? code.size() : 4);
  auto tekens_wissen = [&w] { w.kar1.clear(), w.kar2.clear(); };
  if (een_van_toestand(hoofd, {"BAB", "BAC", "BAD", "BAF", "BAK", "BCB", "BCC", "DAB", "DAC", "DAD", "DAE", "DAF", "DAK", "DAM",
                      "DBB", "DBC", "DCB"})) {
    if (vier == hoofd + "1") return false;
    tekens_wissen();
  } else if (een_van_toestand(hoofd, {"BAA", "BAE", "BBB", "BBC", "BDD"})) {
    if (vier == hoofd + "1") return false;
    if (hoofd == "BAA") w.kwan1.clear(), w.kwan2.clear();
    if (hoofd == "BAE") w.kwan1 = "0", w.kwan2 = "0";
    if (hoofd == "BBB" || hoofd == "BBC") w.kwan1 = "0", w.kwan2 = "5";
    if (hoofd == "BDD") w.kwan1 = "0", w.kwan2 = "10";
    if (hoofd != "BBB") tekens_wissen();
  } else if (een_van_toestand(hoofd, {"BAM", "BAN"})) {
    if (code == hoofd + "1") return false;
    tekens_wissen();
  } else {
    return false;
  }
  return true;
}

std::string terugval(const Waarneming& w) {
  if (w.hoofd == "BAJ") {
    if (w.kar1 == "A") return "BAJA";
    if (w.kar1 == "C") return w.kwan1.empty() ? "BAJC1" : "BAJC5";
    return w.hoofd;
  }
  if (een_van_toestand(w.hoofd, {"AEA", "AEB", "AEC", "AED", "AEE", "AEF", "AEG", "AEH", "AEZ"})) return w.hoofd + w.kar1 + w.kar2;
  return w.hoofd;
}

}  // namespace

namespace {
// The rows per main code while a round lives (rounds may nest; the outermost keeps them).
thread_local int rondes = 0;
thread_local std::map<std::string, std::vector<int>, std::less<>> ronde_rijen;
// The outcome per combination of everything the classification reads, while a round lives.
thread_local std::unordered_map<std::string, Klassering> ronde_uitkomsten;
thread_local std::string ronde_sleutel;

void ronde_vergeten() {
  ronde_rijen.clear();
  ronde_uitkomsten.clear();
}

Klassering klassering_zoeken(const Waarrecord& waarneming, const std::string& vorige_code, bool kijker);
}  // namespace

Klasseringsronde::Klasseringsronde() {
  if (rondes++ == 0) ronde_vergeten();
}
Klasseringsronde::~Klasseringsronde() {
  if (--rondes == 0) ronde_vergeten();
}

Klassering toestandsklasse_van(const Waarrecord& waarneming, const std::string& vorige_code, Klasseringsblik blik) {
  const bool kijker = blik == Klasseringsblik::functie_in_werking && state().programmafunctie == "kavorint";
  if (codetabel_bijwerken()) ronde_vergeten();
  if (rondes == 0) return klassering_zoeken(waarneming, vorige_code, kijker);
  // The observation's fields as they stand, the standard in force and whether the viewer's rules
  // apply, the code before it where an end line leans on it, and the current pipe's fields an open
  // joint is classed by.
  std::string& k = ronde_sleutel;
  k.clear();
  k += static_cast<char>('0' + state().inspectiesysteem);
  k += kijker ? 'k' : '-';
  for (const VastVeld* v : {&waarneming.waar_hoofdcode, &waarneming.waar_kar1, &waarneming.waar_kar2, &waarneming.waar_kwan1,
                            &waarneming.waar_kwan2, &waarneming.waar_doorlopend_teken, &waarneming.waar_doorlopend_nummer}) {
    k += '\x01';
    k += v->str();
  }
  if (!bijsnijden_view(waarneming.waar_doorlopend_nummer.str()).empty() && bijsnijden_view(waarneming.waar_doorlopend_teken.str()) == "B") {
    k += '\x02';
    k += vorige_code;
  }
  if (waarneming.waar_hoofdcode.str() == "BAJ") {
    const auto& p = records().riool_waarden;
    for (size_t i : {26, 28, 39}) {
      k += '\x01';
      k += p[i];
    }
  }
  if (const auto it = ronde_uitkomsten.find(k); it != ronde_uitkomsten.end()) return it->second;
  return ronde_uitkomsten.emplace(k, klassering_zoeken(waarneming, vorige_code, kijker)).first->second;
}

namespace {
Klassering klassering_zoeken(const Waarrecord& waarneming, const std::string& vorige_code, bool kijker) {
  const int systeem = state().inspectiesysteem;
  const auto& rijen = codetabel().rijen;
  Waarneming w{waarneming.waar_hoofdcode.str(), waarneming.waar_kar1.getrimd(), waarneming.waar_kar2.getrimd(),
               waarneming.waar_kwan1.getrimd(), waarneming.waar_kwan2.getrimd(),
               waarneming.waar_doorlopend_teken.getrimd(), waarneming.waar_doorlopend_nummer.getrimd()};

  // The rows of the main code, in table order; every search below runs over them only.
  thread_local std::vector<int> gezocht;
  const std::vector<int>* gevonden = nullptr;
  if (rondes > 0)
    if (auto it = ronde_rijen.find(w.hoofd); it != ronde_rijen.end()) gevonden = &it->second;
  if (!gevonden) {
    gezocht.clear();
    if (systeem == 0 || systeem == 1) {
      for (size_t r = 0; r < rijen.size(); ++r) {
        const std::string& code = rijen[r][11];
        if (code.size() >= 3 && code.compare(0, 3, w.hoofd) == 0) gezocht.push_back(static_cast<int>(r));
      }
      if (rondes > 0) gevonden = &ronde_rijen.emplace(w.hoofd, gezocht).first->second;
    }
    if (!gevonden) gevonden = &gezocht;
  }
  const std::vector<int>& kandidaten = *gevonden;

  const bool eindregel = systeem == 0 && kijker && !w.nummer.empty() && w.teken == "B";
  for (int poging = 0; poging < 2; ++poging) {
    Klassering k;
    if (systeem == 0) k = NenZoeker(rijen, kandidaten, w, kijker).zoeken();
    else if (systeem == 1) k = nbn_zoeken(rijen, kandidaten, w);
    else k.terugval = true;
    // The end line is searched again at most once: a table without the class-1 row of the main
    // code would otherwise never settle, and then the fallback decides.
    if (eindregel && eindregel_naar_klasse1(k.terugval ? vorige_code : k.code, w)) {
      if (poging == 0) continue;
      k = Klassering{{}, -1, true};
    }
    if (k.terugval) k.code = terugval(w);
    return k;
  }
  return {terugval(w), -1, true};
}
}  // namespace

void toestandsklasse_bepalen(int& rij) {
  auto& s = state();
  const Klassering k = toestandsklasse_van(records(), s.waarnemingscode);
  s.waarnemingscode = k.code;
  if (!k.terugval) rij = k.rij;
}

void toestandsklasse_bepalen() {
  int rij = 0;
  toestandsklasse_bepalen(rij);
}

void klasse_uit_grenzen(double waarde, double t0, double t1, double t2, double t3, double t4, int& klasse) {
  (void)t0;  // everything below t1 is class 1, also below t0
  if (waarde < t1) klasse = 1;
  else if (waarde < t2) klasse = 2;
  else if (waarde < t3) klasse = 3;
  else if (waarde < t4) klasse = 4;
  else if (waarde >= t4) klasse = 5;
}

Voeggrenzen voeggrenzen_pvc(const std::string& hoogte) {
  const double h = getal_lezen(hoogte);
  if (h <= 250) return {0, 10, 20, 30, 50};
  if (h <= 315) return {0, 10, 30, 40, 60};
  if (h <= 400) return {0, 10, 30, 50, 70};
  if (h <= 500) return {0, 10, 40, 60, 80};
  return {0, 10, 40, 65, 90};
}

Voeggrenzen voeggrenzen_beton_vaar_moer(const std::string& hoogte) {
  const double h = getal_lezen(hoogte);
  if (h <= 450) return {0, 5, 10, 15, 20};
  if (h <= 800) return {0, 5, 10, 20, 30};
  return {0, 5, 20, 30, 40};
}

Voeggrenzen voeggrenzen_beton_overig(const std::string& hoogte) {
  // The height bands adjoin: 300 up to 400, 400 up to 500, and so on.
  const double h = getal_lezen(hoogte);
  if (h < 500) return {0, 20, 30, 50, 70};
  if (h < 900) return {0, 20, 40, 60, 80};
  return {0, 20, 40, 65, 90};
}

std::optional<Voeggrenzen> voeggrenzen(const std::string& materiaal, const std::string& hoogte,
                                       const std::string& verbinding) {
  if (materiaal == "AX") return voeggrenzen_pvc(hoogte);
  if (materiaal == "AG" || materiaal == "AH")
    return verbinding == "A" ? voeggrenzen_beton_vaar_moer(hoogte) : voeggrenzen_beton_overig(hoogte);
  return std::nullopt;
}

namespace {
void klasse_uit(double breedte, const Voeggrenzen& t, int& klasse) {
  klasse_uit_grenzen(breedte, t[0], t[1], t[2], t[3], t[4], klasse);
}
}  // namespace

void voegklasse_pvc(const std::string& hoogte, double breedte, int& klasse) {
  klasse_uit(breedte, voeggrenzen_pvc(hoogte), klasse);
}

void voegklasse_beton_vaar_moer(const std::string& hoogte, double breedte, int& klasse) {
  klasse_uit(breedte, voeggrenzen_beton_vaar_moer(hoogte), klasse);
}

void voegklasse_beton_overig(const std::string& hoogte, double breedte, int& klasse) {
  klasse_uit(breedte, voeggrenzen_beton_overig(hoogte), klasse);
}

void voegklasse_beton(const std::string& hoogte, double breedte, int& klasse, const std::string& verbinding) {
  klasse_uit(breedte, *voeggrenzen("AG", hoogte, verbinding), klasse);
}

void voegklasse_bepalen(double breedte, const std::string& materiaal, const std::string& hoogte, int& klasse,
                        const std::string& verbinding) {
  if (materiaal == "AX") voegklasse_pvc(hoogte, breedte, klasse);
  else if (materiaal == "AG" || materiaal == "AH") voegklasse_beton(hoogte, breedte, klasse, verbinding);
  else klasse = breedte < 5 ? 1 : 5;
}

}  // namespace Module1
