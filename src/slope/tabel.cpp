// The measurement table: the measured bottom against the ideal line between the inverts, sample
// by sample, printed as a page after the graph or written as the records of the measurement file.
#include <algorithm>
#include <cmath>

#include "core/beeldtekst.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "core/rapportuitvoer.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/tekenvlak.h"
#include "slope/helling.h"
#include "slope/rmb.h"

namespace slope {

namespace {

std::string punt(std::string t) {
  Module1::alles_vervangen(t, ",", ".");
  const std::string& teken = Module1::state().decimaalteken;
  if (!teken.empty() && teken != ".") Module1::alles_vervangen(t, teken, ".");
  return t;
}

std::string veld_tabel(const std::vector<std::string_view>& v, std::size_t i) { return i < v.size() ? std::string(v[i]) : std::string{}; }

}  // namespace

std::optional<std::vector<Helling::Tabelrij>> Helling::tabelrijen() {
  const auto& s = Module1::state();
  // A record that ends early reads its missing fields as empty.
  const auto v = velden(rioolregel, '|');
  const std::size_t a = s.sufrib21 ? 47 : 33, b = a + 1;
  std::string begin = veld_tabel(v, a), eind = veld_tabel(v, b);
  if (Check4) begin = eind = "000.00";
  if (Check6) {
    Check4 = false;
    begin = eind = "      ";
  }
  // The record's numbers are read with "." whichever sign they were written with, so that the
  // table and the graph's sentences always agree.
  double P = helling_getal(punt(eind)), Q = helling_getal(punt(begin));
  if (rioolregel.size() > 4 && rioolregel[4] == 'E') std::swap(P, Q);
  double L0 = helling_getal(punt(veld_tabel(v, 25)));
  if (L0 == 0) {
    const auto e = velden(List1.huidige_tekst(), ',');
    L0 = Module1::locale_tekst_naar_getal(e.size() > 3 ? e[3] : std::string_view{});
  }
  if (L0 == 0) return std::nullopt;
  lopende_hoogte = 0;
  const long n = aantal_waarden;
  auto lijn = [&](double afstand) { return Q + (P - Q) * afstand / L0; };
  const double A = lijn(x(2)), B = lijn(x(n)), L = meetlengte;
  std::vector<Tabelrij> rijen;
  rijen.reserve(static_cast<std::size_t>(std::max(0L, n - 1)));
  for (long i = 2; i <= n; ++i) {
    const double h = std::trunc(1000 * getal(waarden[static_cast<std::size_t>(i)][5])) / 100000;
    const double ideaal = L != 0 ? A - (L - (x(i - 1) - x(n))) * (A - B) / L : A;
    rijen.push_back({i, h, ideaal, h - ideaal});
  }
  return rijen;
}

std::array<std::string, 4> Helling::rijteksten(const Tabelrij& r) const {
  return {afstand_tekst(x(r.i)), niveau_tekst(r.niveau), niveau_tekst(r.ideaal), afwijking_tekst(r.afwijking)};
}

Helling::Afwijkingen Helling::afwijkingen(const std::vector<Tabelrij>& rijen) const {
  Afwijkingen uit;
  // The first sample of the largest stays on a tie; none beyond the line leaves its texts empty.
  double boven = 0, onder = 0;
  for (const auto& r : rijen) {
    if (r.afwijking > boven) {
      boven = r.afwijking;
      uit.boven = rijteksten(r);
    }
    if (r.afwijking < onder) {
      onder = r.afwijking;
      uit.onder = rijteksten(r);
    }
  }
  return uit;
}

Helling::Afwijkingen Helling::tabel_alleen_max() {
  if (aantal_waarden <= 2) {
    platform::Beep();
    return {};
  }
  const auto rijen = tabelrijen();
  return rijen ? afwijkingen(*rijen) : Afwijkingen{};
}

void Helling::tabelkop() {
  auto* vlak = uitvoer_object;
  const auto& s = Module1::state();
  const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
  const double X1 = 51 * W / 209, X2 = 77 * W / 209, X3 = 131 * W / 209, X4 = 153 * W / 209;
  const auto v = velden(rioolregel, '|');
  // pipe field k stands after the tag
  auto pveld = [&](std::size_t k) { return Module1::bijsnijden(veld_tabel(v, k + 1)); };
  vlak->FontSize(8);
  if (s.dreskampbestand_aanwezig) {
    vlak->FontName(s.fontnaam_actief);
    vlak->FontBold(true);
    vlak->FontSize(10);
    vlak->CurrentX = 0.05 * vlak->Width();
    vlak->CurrentY = 0.05 * vlak->Height();
    vlak->Print("Rapportage lengteprofiel");
    vlak->FontSize(8);
  } else {
    vlak->CurrentX = X1;
    vlak->CurrentY = 10 * H / 297;
    vlak->Print(Module1::bedrijf());
    vlak->CurrentX = X1;
    vlak->CurrentY = 39 * H / 297;
    vlak->Print("R A P P O R T A G E   D I E P T E M E T I N G");
  }
  auto regel = [&](double x_label, double x_waarde, const char* label, const std::string& waarde) {
    vlak->CurrentX = x_label;
    vlak->Print(label, false);
    vlak->CurrentX = x_waarde;
    vlak->Print(": " + waarde);
  };
  const std::string d = veld_tabel(v, 18);
  auto deel = [&](std::size_t p, std::size_t n) { return d.size() > p ? d.substr(p, n) : std::string{}; };
  vlak->FontBold(true);
  vlak->CurrentY = 29 * H / 297;
  regel(X1, X2, "RIOOL_ID", pveld(0));
  vlak->FontBold(false);
  vlak->CurrentY += regelafstand;
  regel(X1, X2, "Datum", deel(8, 2) + "-" + deel(5, 2) + "-" + deel(0, 4));
  vlak->FontBold(true);
  vlak->CurrentY = 29 * H / 297;
  regel(X3, X4, "Beginput", pveld(3));
  vlak->CurrentY += regelafstand;
  regel(X3, X4, "Eindput", pveld(5));
  vlak->FontBold(false);
}

void Helling::tabel() {
  if (!Check3 || uitvoer_doel == "scherm1") return;
  const bool exporteren = rmb_blok.has_value();
  auto* vlak = exporteren ? nullptr : uitvoer_object;
  if (!exporteren && !vlak) return;
  if (vlak) {
    regelafstand = 80;
    tabelkop();
  }
  const long n = aantal_waarden;
  if (n <= 2) {
    platform::Beep();
    return;
  }
  // At most 135 samples are listed: three blocks of 48 rows.
  const long stap = n / 135 + 1;
  const auto rijen = tabelrijen();
  if (!rijen) return;

  if (exporteren) {
    const auto v = velden(rioolregel, '|');
    std::string record = mrio_sjabloon(veld_tabel(v, 1), veld_tabel(v, 18));
    for (const auto& r : *rijen) {
      if (!mrio_invullen(record, x(r.i), r.niveau)) {
        rmb_blok->buiten_bereik = true;
        return;
      }
      rmb_blok->regels += record;
      rmb_blok->regels += "\r\n";
    }
    return;
  }

  const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
  const double kolom[4] = {0.05 * W, 0.12 * W, 0.19 * W, 0.26 * W};
  vlak->FontSize(8);
  long r = -1;
  // The four texts on one line at the columns of the block that slot r lies in.
  auto rij = [&](const std::array<std::string, 4>& teksten) {
    const double verschuiving = static_cast<double>(r / 50) * 0.31 * W;
    vlak->CurrentY += regelafstand;
    for (std::size_t k = 0; k < 4; ++k) {
      vlak->CurrentX = kolom[k] + verschuiving;
      vlak->Print(teksten[k], k == 3);
    }
  };
  auto blokkop = [&] {
    ++r;
    vlak->FontBold(true);
    vlak->CurrentX = 0;
    vlak->CurrentY = 0.15 * H;
    rij({"Afstand", "Meting", "Ideaal", "Afwijking"});
    rij({"in m1", "in m1", "in m1", "in m1"});
    vlak->Print("");
    ++r;
    vlak->FontBold(false);
  };
  regelafstand = 40;
  for (const auto& t : *rijen) {
    if ((r + 1) % 50 == 0) blokkop();
    if (t.i % stap == 0) {
      ++r;
      rij(rijteksten(t));
    }
  }
  if (n % stap != 0) {
    ++r;
    rij(rijteksten(rijen->back()));
  }

  // The largest deviations under the rows, in a block of their own when this one is nearly full.
  const Afwijkingen grootste = afwijkingen(*rijen);
  if (r % 50 >= 46) {
    vlak->FontBold(true);
    vlak->CurrentX = 0;
    vlak->CurrentY = 0.15 * H;
    r = 50 * (r / 50) + 49;
  }
  ++r;
  vlak->Print("");
  auto maximum = [&](const char* kop, const std::optional<std::array<std::string, 4>>& teksten) {
    vlak->FontSize(8);
    vlak->CurrentX = kolom[0] + static_cast<double>(r / 50) * 0.31 * W;
    vlak->CurrentY += regelafstand;
    vlak->Print(kop);
    ++r;
    vlak->FontSize(9);
    vlak->FontBold(true);
    rij(teksten.value_or(std::array<std::string, 4>{}));
    vlak->FontSize(8);
    vlak->FontBold(false);
  };
  maximum("Maximale afwijking boven ideale lijn:", grootste.boven);
  maximum("Maximale afwijking onder ideale lijn:", grootste.onder);
  pagina_voet();
}

void Helling::pagina_voet(const std::string& inhoud) {
  // The report's footer at twice the top margin above the foot, the contents entry and the count.
  auto* vlak = uitvoer_object;
  const double marge = 2 * marge_boven * vlak->ScaleHeight() / 100 - 1.1 * vlak->TextHeight("6");
  // the page number above the frame, which starts at the top margin
  Module1::pagina_afsluiten(marge, inhoud, marge_boven * vlak->ScaleHeight() / 100);
  if (pagina_einde) pagina_einde();
}

}  // namespace slope
