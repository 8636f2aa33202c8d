#include "observation/codeboom.h"

#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/herstel.h"
#include "platform/settings.h"

namespace Module1 {

Codeboom& codeboom() {
  static Codeboom c;
  static const bool herstel = platform::herstel_aanmelden([] { c = Codeboom{}; });
  (void)herstel;
  return c;
}

namespace {

bool leeg(const std::string& s) { return bijsnijden(s).empty(); }

// The characterisation key: main-code key, "kls", the row letter and the row's values.
std::string kenmerksleutel(const std::string& k3, const Codetabelrij& r) {
  return k3 + "kls" + r[0] + "kar1" + r[7] + "kar2" + r[8] + "kwan1" + r[9] + "kwan2" + r[10];
}

}  // namespace

void codeboom_knopen_bouwen() {
  codetabel_bijwerken();
  const auto& tabel = codetabel().rijen;
  auto& boom = codeboom();
  const bool stationair = records().alg_waarden[4] == "C";
  const bool nen = state().inspectiesysteem != 1;
  const std::string putten = platform::GetSetting("Kartodeel_EN", "frm_waar_data", "Putten_en", "1");
  std::string l1, l2, l3, l4, l5;
  int n = 0;
  for (const Codetabelrij& r : tabel) {
    if (n >= kCodeboomRijen) break;
    const double filter = getal_lezen(r[14]);
    if (stationair && filter == 0) continue;
    if (!r[11].empty() && r[11][0] == 'D' && putten == "0" && filter == 1) continue;
    auto schrijf = [&](const std::string& sleutel) {
      Codeboomrij& k = boom.codeboom_knopen[n];
      k = Codeboomrij{};
      k[0] = r[11];
      k[1] = sleutel;
      k[2] = stationair && nen ? "0" : r[12];
      k[3] = stationair ? r[16] : r[13];
      k[4] = r[14];
      k[5] = r[15];
      k[6] = r[17];
      k[9] = r[9];
      k[10] = r[10];
    };
    if (!leeg(r[1])) {
      l1 = r[0];
      schrijf(l1);
    }
    if (r[11].empty() || l1.empty() || r[11][0] != l1[0]) continue;
    if (!leeg(r[2])) schrijf(l2 = l1 + r[0]);
    if (!leeg(r[3])) schrijf(l3 = l2 + r[0]);
    if (!leeg(r[4])) schrijf(l4 = kenmerksleutel(l3, r));
    if (!leeg(r[5])) schrijf(l5 = kenmerksleutel(l3, r));
    if (!leeg(r[6])) schrijf(kenmerksleutel(l3, r));
    ++n;
  }
  for (int i = n; i < kCodeboomRijen; ++i) boom.codeboom_knopen[i] = Codeboomrij{};
  boom.codeboom_laatste = n - 1;
}

int codeboom_rij_van_code(std::string_view code) {
  auto& boom = codeboom();
  // Built when it never was, and again when the code table was loaded for another standard,
  // language or method.
  if (codetabel_bijwerken() || (boom.codeboom_knopen[0][0].empty() && boom.codeboom_knopen[0][1].empty()))
    codeboom_knopen_bouwen();
  for (int i = 0; i <= boom.codeboom_laatste; ++i)
    if (boom.codeboom_knopen[i][0] == code) return i;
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
