#include "search/maatregelplanning.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "core/beheer.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Zoeken {

namespace {

// The texts of the questions and messages, in the user's language: each line a message.
std::string regels(std::initializer_list<int> nummers) {
  std::string t;
  for (int n : nummers) t += Module1::schermmelding(n) + "\r\n";
  return t;
}
// the damage must have been put ready for the map; go on?
std::string vraag_schades() { return regels({670, 671, 672, 673, 674}); }
constexpr int kGeenSchades = 675;

// The questions, the damage list and the closing message that both plannings share.
struct Planning {
  std::string map;        // the per-user folder F
  std::string model;      // the decision model's text
  std::string voorstel;   // the name of the proposals list
  std::string kaart;      // the name of the map file
};

std::string in_map(const std::string& map, const std::string& naam) { return platform::bestaand_pad(map, naam); }

// Asks both questions and reads excel_en.txt into the table and the model; nullopt when the user
// stops or a file is missing (said as the planning has always said it).
std::optional<Planning> beginnen(Schadetabel& tabel, const std::string& vraag_model, const std::string& modelnaam,
                                 const std::string& voorstel, const std::string& kaart) {
  tabel.wissen();
  Planning p{{}, {}, voorstel, kaart};
  Beheer_Module1::gebruikersmap_bepalen(p.map);
  if (platform::MsgBox(vraag_schades(), platform::vbYesNo) != platform::vbYes) return std::nullopt;
  const std::string schades = in_map(p.map, "excel_en.txt");
  if (!platform::bestand_bestaat(schades)) {
    platform::MsgBox(Module1::schermmelding(kGeenSchades));
    return std::nullopt;
  }
  if (platform::MsgBox(vraag_model, platform::vbYesNo) != platform::vbYes) return std::nullopt;
  const auto model = Module1::bestand_lezen(in_map(p.map, modelnaam), platform::Leessoort::lijst);
  if (!model) {
    platform::MsgBox(Module1::schermmelding(676) + modelnaam);
    return std::nullopt;
  }
  p.model = model->inhoud;
  const auto inhoud = Module1::bestand_lezen(schades, platform::Leessoort::lijst);
  if (!inhoud) {
    platform::MsgBox(Module1::schermmelding(kGeenSchades));
    return std::nullopt;
  }
  tabel.laden(inhoud->inhoud);
  return p;
}

// `gepland`: the line of what is planned (one measure or several); `voorbeeld`: an example line, or 0.
std::string vraag_model(const std::string& modelnaam, const std::string& map, int gepland, int voorbeeld) {
  std::string t = regels({677, gepland});
  if (voorbeeld) t += regels({voorbeeld});
  t += Module1::schermmelding(681) + modelnaam + "\r\n";
  t += Module1::schermmelding(682) + platform::pad_als_tekst(map) + "\r\n";
  return t + regels({683, 674});
}

// The count file: a line per damage row (at least the 201 the drawing reads), the row's count in
// print form or nothing.
std::string aantallenbestand(const Schadetabel& tabel) {
  std::string uit;
  const size_t n = std::max<size_t>(201, tabel.maatregel_aantallen.size());
  for (size_t r = 0; r < n; ++r) {
    if (r < tabel.maatregel_aantallen.size() && tabel.maatregel_aantallen[r] > 0)
      uit += Module1::getal_printvorm(tabel.maatregel_aantallen[r]);
    uit += "\r\n";
  }
  return uit;
}

// Puts the three outputs in place (the report last, so a proposals list never stands beside
// another run's map file) and closes with the message; false when a write failed (the writer said so).
bool afronden(const Planning& p, const Schadetabel& tabel, const std::string& voorstellen, const std::string& maatregelen,
              const std::string& extra) {
  if (!Module1::bestand_aanmaken_of_vervangen(in_map(p.map, p.kaart), maatregelen).gelukt()) return false;
  if (!Module1::bestand_aanmaken_of_vervangen(in_map(p.map, "maatregel_aantal.txt"), aantallenbestand(tabel)).gelukt()) return false;
  if (!Module1::bestand_aanmaken_of_vervangen(in_map(p.map, p.voorstel), voorstellen).gelukt()) return false;
  std::string t = regels({684});
  t += Module1::schermmelding(685) + p.map + p.voorstel + "\r\n";
  t += regels({686});
  t += Module1::schermmelding(687) + p.map + p.kaart + "\r\n";
  t += regels({688, 689, 690, 691, 692});
  platform::MsgBox(t + extra);
  return true;
}

std::string sleuteldeel(const std::string& naam) { return platform::cp1252_hoofdletters(Module1::bijsnijden(naam)); }

// Brackets the work after the questions for the window's hourglass.
struct Bezig {
  const Bezigmelding& melding;
  explicit Bezig(const Bezigmelding& m) : melding(m) {
    if (melding) melding(true);
  }
  ~Bezig() {
    if (melding) melding(false);
  }
  Bezig(const Bezig&) = delete;
  Bezig& operator=(const Bezig&) = delete;
};

}  // namespace

Planningsuitkomst maatregelen_plannen(Schadetabel& tabel, const Bezigmelding& bezig) {
  Planningsuitkomst uit;
  const auto& b = Beheer_Module1::beheernet();
  if (!b.maatregelen_geladen) Beheer_Module1::eenheidsprijzen_laden();
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const auto p = beginnen(tabel,
                          vraag_model("maat_filter.txt", map, 678, 680),
                          "maat_filter.txt", "maatregelen voorgesteld.txt", "excel_en_maatregel.txt");
  if (!p) return uit;
  Bezig zandloper(bezig);
  // The pipes of the management drawing by their node names; the first of two equal keys stays.
  std::unordered_map<std::string, int> strengen;
  for (int i = 0; i <= b.beheer_aantal && static_cast<size_t>(i) < b.beheer_strengen.size(); ++i) {
    const auto& s = b.beheer_strengen[static_cast<size_t>(i)];
    if (s[0] < 0 || s[1] < 0 || s[0] > b.beheer_regels || s[1] > b.beheer_regels || static_cast<size_t>(s[0]) >= b.beheer_putten.size() ||
        static_cast<size_t>(s[1]) >= b.beheer_putten.size())
      continue;
    strengen.emplace(sleuteldeel(Beheer_Module1::knooppuntnaam(s[0])) + "_" + sleuteldeel(Beheer_Module1::knooppuntnaam(s[1])), i);
  }
  const std::string& beheermap = Module1::state().beheermap;
  const std::string rioo = beheermap.empty() ? std::string() : Beheer_Module1::beheerbestand("rioo.txt");
  bool rioo_gemeld = false;

  std::vector<Maatregelregel> regels;
  const auto modelregels = Module1::tekstregels(p->model);
  for (size_t i = 2; i < modelregels.size(); ++i) regels.push_back(regel_lezen(modelregels[i]));

  std::string voorstellen, maatregelen;
  for (const auto& [t1, t2] : strenggroepen(tabel)) {
    const auto& rij = tabel.schaderijen[static_cast<size_t>(t1)];
    const std::string van = sleuteldeel(rij[1]), naar = sleuteldeel(rij[2]);
    // Every pipe reads its own pavement: one not on the drawing has none.
    std::string verharding;
    auto s = strengen.find(van + "_" + naar);
    if (s == strengen.end()) s = strengen.find(naar + "_" + van);
    if (s != strengen.end() && !rioo.empty()) {
      // A file that lacks the record is said once for the run, not once for every pipe.
      if (const auto r = Beheer_Module1::beheerrecord_lezen(rioo, Beheer_Module1::kRiooRecord, s->second, !rioo_gemeld))
        verharding = r->substr(173, 2);
      else
        rioo_gemeld = true;
    }
    for (const Maatregelregel& regel : regels) regel_toepassen(tabel, regel, t1, t2, verharding, voorstellen, maatregelen);
  }
  uit.uitgevoerd = afronden(*p, tabel, voorstellen, maatregelen, {});
  return uit;
}

Planningsuitkomst lekkage_plannen(Schadetabel& tabel, const Bezigmelding& bezig) {
  Planningsuitkomst uit;
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const auto p = beginnen(tabel, vraag_model("maat_filter_lekkage.txt", map, 679, 0), "maat_filter_lekkage.txt",
                          "maatregelen voorgesteld_lekkage.txt", "excel_en_maatregel_lekkage.txt");
  if (!p) return uit;
  Bezig zandloper(bezig);
  // The nodes of the management drawing by name, with their coordinates.
  const auto& b = Beheer_Module1::beheernet();
  std::unordered_map<std::string, std::array<double, 2>> knopen;
  for (int j = 0; j <= b.beheer_regels && static_cast<size_t>(j) < b.beheer_putten.size(); ++j) {
    const auto& put = b.beheer_putten[static_cast<size_t>(j)];
    if (Module1::bijsnijden(put[0]) == "99999") continue;
    knopen.emplace(sleuteldeel(put[0]), std::array<double, 2>{Module1::getal_lezen(put[1]), Module1::getal_lezen(put[2])});
  }
  // The model's number lines (2, 4, …, 12); a missing line or number reads 0.
  std::array<std::array<double, 4>, 6> m{};
  const auto modelregels = Module1::tekstregels(p->model);
  for (size_t r = 0; r < m.size(); ++r) {
    if (2 * r + 1 >= modelregels.size()) break;
    const auto v = Module1::splitsen(modelregels[2 * r + 1], '\t');
    for (size_t k = 0; k < 4 && k < v.size(); ++k) m[r][k] = Module1::getal_lezen(v[k]);
  }
  const auto& a = m[0];
  const auto& bw = m[1];
  const double T1 = m[2][0];
  const auto& c = m[3];
  const double T2 = m[4][0];
  const auto& f = m[5];
  static const std::array<std::string, 4> kInfiltratie = {"BBF2", "BBF3", "BBF4", "BBF5"};

  std::string voorstellen, maatregelen;
  const auto regel = [&](const std::array<std::string, 12>& rij, const std::string& code, const std::string& van,
                         const std::string& tot, const char* tekst1, const char* tekst2) {
    for (size_t i = 0; i < 12; ++i) {
      if (i > 0) maatregelen += '\t';
      maatregelen += i == 7 ? code : i == 9 ? van : i == 10 ? tot : rij[i];
    }
    maatregelen += "\r\n";
    for (size_t i : {0, 1, 2, 6, 7}) voorstellen += rij[i] + '\t';
    voorstellen += van + '\t' + tot + '\t' + tekst1 + '\t' + tekst2 + "\r\n";
  };
  for (const auto& [t1, t2] : strenggroepen(tabel)) {
    std::array<double, 4> s{};
    for (int r = t1; r <= t2; ++r)
      for (size_t k = 0; k < 4; ++k)
        if (tabel.schaderijen[static_cast<size_t>(r)][7] == kInfiltratie[k]) s[k] += a[k];
    double S1 = 0, S2 = 0;
    for (size_t k = 0; k < 4; ++k) {
      S1 += s[k] * bw[k];
      S2 += s[k] * c[k];
    }
    if (!(S1 > 0)) continue;
    const auto& laatste = tabel.schaderijen[static_cast<size_t>(t2)];
    const auto van = knopen.find(sleuteldeel(laatste[1])), naar = knopen.find(sleuteldeel(laatste[2]));
    double D = 0;
    if (van != knopen.end() && naar != knopen.end())
      D = std::hypot(van->second[0] - naar->second[0], van->second[1] - naar->second[1]);
    if (D > 0 && (S1 / D > T1 || S2 / D >= T2)) {
      regel(tabel.schaderijen[static_cast<size_t>(t1)], "BAE2", "0.00", Module1::getal_kale_vorm(D), "Liner hele lengte",
            "Liner hele lengte");
      continue;
    }
    // Without a length there is no density to weigh: the infiltrations the switches name get
    // partial liners, and the closing message counts the pipe.
    if (!(D > 0)) ++uit.zonder_lengte;
    for (int r = t1; r <= t2; ++r) {
      const auto& rij = tabel.schaderijen[static_cast<size_t>(r)];
      bool liner = false;
      for (size_t k = 0; k < 4 && !liner; ++k) liner = f[k] == 1 && rij[7].find(kInfiltratie[k]) != std::string::npos;
      if (!liner) continue;
      const double plek = Module1::getal_lezen(rij[9]);
      regel(rij, "BBB2A", Module1::getal_printvorm(plek - 0.5), Module1::getal_printvorm(plek + 0.5), "Deeliner", "Deelliner");
    }
  }
  // This planning counts nothing: the count file holds only empty lines.
  std::fill(tabel.maatregel_aantallen.begin(), tabel.maatregel_aantallen.end(), 0);
  std::string extra;
  if (uit.zonder_lengte > 0) extra = Module1::schermmelding(437) + std::to_string(uit.zonder_lengte) + "\r\n";
  uit.uitgevoerd = afronden(*p, tabel, voorstellen, maatregelen, extra);
  return uit;
}

}  // namespace Zoeken
