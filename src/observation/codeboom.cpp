#include "observation/codeboom.h"

#include <algorithm>
#include <unordered_set>

#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

namespace Module1 {

bool heel_getal(std::string_view t, int& waarde) {
  t = bijsnijden_view(t);
  if (t.empty()) {
    waarde = 0;  // an empty flag counts as 0
    return true;
  }
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  int w = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    w = w * 10 + (t[i] - '0');
    if (w > 1000000) return false;
  }
  waarde = t[0] == '-' ? -w : w;
  return true;
}

namespace {

bool niet_blank(const std::string& s) { return !bijsnijden_view(s).empty(); }

void knooprij_schrijven(Codeboomrij& k, const Codetabelrij& r, const std::string& sleutel) {
  k[0] = r[11];
  k[1] = sleutel;
  k[2] = r[12];
  k[3] = r[13];
  k[4] = r[14];
  k[5] = r[15];
  k[6] = r[17];
  k[9] = r[9];
  k[10] = r[10];
}


}  // namespace

Codeboom& codeboom() {
  static Codeboom c;
  static const bool herstel = platform::herstel_aanmelden([] { c = Codeboom{}; });
  (void)herstel;
  return c;
}

std::string karakteriseringssleutel(const std::string& sleutel3, const Codetabelrij& r) {
  return sleutel3 + "kls" + r[0] + "kar1" + r[7] + "kar2" + r[8] + "kwan1" + r[9] + "kwan2" + r[10];
}

Codeboomopbouw codeboom_bouwen(const Codetabel& tabel, const Codeboomkeuze& keuze, Codeboom& knopen) {
  Codeboomopbouw uit;
  uit.knopen.push_back({kWortelsleutel, {}, "______EN13508-2______"});
  std::unordered_set<std::string> sleutels{kWortelsleutel};
  sleutels.reserve(tabel.rijen.size() * 2);
  uit.knopen.reserve(tabel.rijen.size() + 1);
  // Rows the earlier build used (and the one it wrote past its last) are emptied; the rest are.
  const int vorige = std::min(knopen.codeboom_laatste + 1, kCodeboomRijen - 1);
  for (int r = 0; r <= vorige; ++r) knopen.codeboom_knopen[static_cast<size_t>(r)].fill(std::string());

  const bool stationair = keuze.methode == "C";
  std::string n1, n2, n3, n4, n5;  // current level-1 to level-3 keys, last level-4 and level-5 keys
  int n = 0;
  for (size_t ri = 0; ri < tabel.rijen.size(); ++ri) {
    const Codetabelrij& origineel = tabel.rijen[ri];
    int filter = 0;
    if (!heel_getal(origineel[14], filter)) {
      uit.overgeslagen.push_back(static_cast<int>(ri));
      continue;
    }
    if (origineel[11].empty() && (origineel[1].empty() || bijsnijden_view(origineel[1]).empty())) continue;
    Codetabelrij kopie;
    if (stationair) kopie = origineel;  // the stationary changes stay in the nodes
    const Codetabelrij& r = stationair ? kopie : origineel;
    if (stationair && filter == 0) continue;
    if (!r[11].empty() && r[11][0] == 'D' && keuze.putten_en == "0" && filter == 1) continue;
    if (stationair) {
      if (keuze.inspectiesysteem == 0) kopie[12] = "0";
      kopie[13] = kopie[16];
      klassetekst_bepalen(kopie[11], kopie[4], kopie[5]);
    }

    // The nodes this row adds, checked before any is added, so that a broken row adds none.
    struct Nieuw {
      int niveau;
      std::string sleutel, ouder;
    };
    std::vector<Nieuw> nieuw;
    std::string m1 = n1, m2 = n2, m3 = n3, m4 = n4, m5 = n5;
    bool kapot = false;
    auto voeg = [&](int niveau, const std::string& ouder, const std::string& sleutel) {
      if (ouder.empty() || sleutels.count(sleutel)) kapot = true;
      for (const auto& a : nieuw) kapot = kapot || a.sleutel == sleutel;
      nieuw.push_back({niveau, sleutel, ouder});
    };
    if (niet_blank(r[1])) {
      voeg(1, kWortelsleutel, r[0]);
      m1 = r[0];
      m2.clear(), m3.clear(), m4.clear(), m5.clear();
    }
    const bool in_groep = !m1.empty() && r[11].substr(0, 1) == m1;
    if (in_groep) {
      if (niet_blank(r[2])) {
        voeg(2, m1, m1 + r[0]);
        m2 = m1 + r[0];
        m3.clear(), m4.clear(), m5.clear();
      }
      if (niet_blank(r[3])) {
        voeg(3, m2, m2.empty() ? std::string() : m2 + r[0]);
        m3 = m2.empty() ? std::string() : m2 + r[0];
        m4.clear(), m5.clear();
      }
      const std::string k = m3.empty() ? std::string() : karakteriseringssleutel(m3, r);
      if (niet_blank(r[4])) {
        voeg(4, m3, k);
        m4 = k;
        m5.clear();
      }
      if (niet_blank(r[5])) {
        voeg(5, m4, k);
        m5 = k;
      }
      if (niet_blank(r[6])) voeg(6, m5, k);
    }
    if ((in_groep || !nieuw.empty()) && n >= kCodeboomRijen) kapot = true;  // the node table is full
    if (kapot) {
      uit.overgeslagen.push_back(static_cast<int>(ri));
      continue;
    }
    for (const auto& a : nieuw) {
      sleutels.insert(a.sleutel);
      uit.knopen.push_back({a.sleutel, a.ouder, " " + r[static_cast<size_t>(a.niveau)]});
      knooprij_schrijven(knopen.codeboom_knopen[static_cast<size_t>(n)], r, a.sleutel);
    }
    n1 = m1, n2 = m2, n3 = m3, n4 = m4, n5 = m5;
    // A main-group row of another group than its code adds its node and no row.
    if (!in_groep) continue;
    ++n;
  }
  knopen.codeboom_laatste = n - 1;
  return uit;
}

Codeboomopbouw codeboom_bouwen_voor_venster() {
  Codeboomkeuze keuze;
  keuze.methode = bijsnijden(records().alg_waarden[4]);
  keuze.inspectiesysteem = state().inspectiesysteem;
  keuze.putten_en = platform::GetSetting(kApp, "frm_waar_data", "Putten_en", "1");
  Codeboomopbouw boom = codeboom_bouwen(codetabel(), keuze, codeboom());
  if (!boom.overgeslagen.empty()) {
    std::string rijen;
    for (int r : boom.overgeslagen) rijen += (rijen.empty() ? "" : ", ") + std::to_string(r + 1);
    platform::MsgBox(schermmelding(424) + "\r\n" + platform::pad_als_tekst(codetabel_kiezen().bestand) + ": " + rijen);
  }
  return boom;
}

void codeboom_knopen_bouwen() {
  codetabel_bijwerken();
  codeboom_bouwen_voor_venster();
}

int codeboom_rij_van_code(std::string_view code) {
  auto& boom = codeboom();
  // Built when it never was, and again when the code table was loaded for another standard,
  // language or method.
  if (codetabel_bijwerken() || (boom.codeboom_knopen[0][0].empty() && boom.codeboom_knopen[0][1].empty()))
    codeboom_bouwen_voor_venster();
  for (int i = 0; i <= boom.codeboom_laatste; ++i)
    if (boom.codeboom_knopen[static_cast<size_t>(i)][0] == code) return i;
  return -1;
}

void knoopsleutel_ontleden(std::string_view sleutel) {
  auto& r = records();
  // The text between the end of marker `van` and the start of marker `tot` (the key's end when
  // `tot` is empty); blank when a marker is missing or the text has no length.
  auto tussen = [&](std::string_view van, std::string_view tot) -> std::string {
    const size_t a = sleutel.find(van);
    if (a == std::string_view::npos) return {};
    const size_t begin = a + van.size();
    const size_t eind = tot.empty() ? sleutel.size() : sleutel.find(tot);
    if (eind == std::string_view::npos || eind <= begin) return {};
    return std::string(sleutel.substr(begin, eind - begin));
  };
  r.waar_hoofdcode = sleutel.substr(0, 3);
  r.waar_kar1 = tussen("kar1", "kar2");
  r.waar_kar2 = tussen("kar2", "kwan1");
  if (state().inspectiesysteem == 1) return;
  r.waar_kwan1 = tussen("kwan1", "kwan2");
  r.waar_kwan2 = tussen("kwan2", "");
}

}  // namespace Module1
