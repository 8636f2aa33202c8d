#include "tools/kb_naar_acad/tekening.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <optional>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/lange_actie.h"
#include "platform/schermtekst.h"

namespace kb_naar_acad {

namespace {

constexpr double kPiTekening = 3.14159265358979;
// " holds a line break or another control character"
constexpr int kStuurteken = 380;
constexpr int kGestopt = 1064;  // the drawing stopped before its end: nothing written

// A drawing made while its window, or the program, may be closed or ended.
const platform::Actiesoort kTekening("Tekening maken");

double graden(double h) { return h * kPiTekening / 180; }

// The fields of a line, blanks around each dropped; an empty line has none.
void velden_van(std::string_view regel, std::vector<std::string>& v, bool bijsnijden = true) {
  v.clear();
  if (regel.empty()) return;
  for (std::string_view veld : Module1::splitsen_views(regel, '\t'))
    v.emplace_back(bijsnijden ? Module1::bijsnijden_view(veld) : veld);
}

bool leeg(const std::string& s) { return Module1::bijsnijden_view(s).empty(); }

// A field that holds a line break or another control byte cannot stand in a drawing: a DXF value
// is one line, and a line feed inside it would start records the drawing never had.
bool schone_velden(const std::vector<std::string>& v) {
  for (const std::string& veld : v)
    for (const char c : veld)
      if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A coordinate or height as the drawing writes it: the whole field a finite number (the locale's
// decimal sign or "."); none for "abc", "12abc", an empty field, "nan" or "inf".
std::optional<double> maat(const std::string& veld) {
  return eindig_getal(std::string(Module1::bijsnijden_view(vervang_decimaalteken(veld))));
}

// `wat`: the message that names the file ("Het strengenbestand ").
std::string lezen(const std::string& pad, int wat) {
  auto g = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!g) throw Tekenfout(Module1::schermmelding(wat) + platform::pad_als_tekst(pad) + Module1::schermmelding(957));
  return std::move(g->inhoud);
}

std::string naam_van(const std::string& pad) {
  const auto streep = pad.find_last_of('/');
  return streep == std::string::npos ? pad : pad.substr(streep + 1);
}

}  // namespace

std::string clsKBnaarDXF::GetUserLocaleInfo(std::int32_t Locale, std::int32_t LCType) {
  return kb_naar_acad::GetUserLocaleInfo(Locale, LCType);
}

std::string clsKBnaarDXF::testbestand() { return platform::temp_pad() + "test.dxf"; }

void clsKBnaarDXF::SchrijfTest() { schrijf_test(testbestand()); }

void clsKBnaarDXF::schrijf_test(const std::string& doel) {
  dxf_.doelbestand = doel;
  dxf_.begin_tekening();
  std::string x1 = "15", y1 = "150", x2 = "150", y2 = "250";
  dxf_.schrijf_lijn("TestLaag", x1, y1, x2, y2, 3);
  dxf_.sluit_tekening();
}

long long clsKBnaarDXF::putnummer(const std::string& naam) const {
  const auto it = putnummers_.find("key_" + platform::cp1252_kleine_letters(naam));
  return it == putnummers_.end() ? -1 : it->second;
}

long long clsKBnaarDXF::put_registreren(const std::string& naam) {
  const auto [it, nieuw] =
      putnummers_.emplace("key_" + platform::cp1252_kleine_letters(naam), static_cast<long long>(putnummers_.size()));
  if (nieuw) {
    if (kwadranten_.size() <= static_cast<std::size_t>(it->second)) kwadranten_.resize(it->second + 1);
    kwadranten_[it->second].naam = naam;
  }
  return it->second;
}

void clsKBnaarDXF::SchrijfTekening(std::string& DoelBestand, std::string& BronPutten, std::string& BronStrengen,
                                   std::string& Verklaringbestand, std::string& MaatlijnBestand) {
  dxf_.doelbestand = DoelBestand;
  bronputten_ = BronPutten;
  bronstrengen_ = BronStrengen;
  maatlijnbestand_ = MaatlijnBestand;
  verklaringbestand_ = Verklaringbestand;
  overgeslagen_strengen = overgeslagen_putten = 0;
  overgeslagen_strengregels.clear();
  overgeslagen_putregels.clear();
  putnummers_.clear();
  kwadranten_.clear();
  legendahoogte_.clear();
  // The screen's pending events between lines, every 20 ms: a file of millions of short lines
  // would otherwise spend its time asking the screen, not drawing.
  auto vorige = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  platform::LangeActie actie(kTekening, venster);
  const auto verder = [this, &vorige, &actie] {
    const auto nu = std::chrono::steady_clock::now();
    if (nu - vorige < std::chrono::milliseconds(20)) return;
    vorige = nu;
    if (tussendoor)
      tussendoor();
    else if (QCoreApplication::instance())
      QCoreApplication::processEvents();
    if (actie.stoppen()) throw Tekenfout(Module1::schermmelding(kGestopt));
  };

  dxf_.begin_tekening();
  try {
    tekenen(verder);
  } catch (...) {
    dxf_.afbreken();
    throw;
  }

  // Each file's skipped lines are counted and named by their numbers, the first few of them.
  const auto overgeslagen = [](const std::string& bron, long long aantal, const std::vector<long long>& regels) {
    std::string t = "\r\n" + naam_van(bron) + ": " + std::to_string(aantal) + Module1::schermmelding(943) + ":";
    for (std::size_t i = 0; i < regels.size(); ++i) t += (i ? ", " : " ") + std::to_string(regels[i]);
    if (aantal > static_cast<long long>(regels.size())) t += ", ...";
    return t;
  };
  std::string klaar = Module1::schermmelding(944);
  if (overgeslagen_strengen > 0) klaar += overgeslagen(bronstrengen_, overgeslagen_strengen, overgeslagen_strengregels);
  if (overgeslagen_putten > 0) klaar += overgeslagen(bronputten_, overgeslagen_putten, overgeslagen_putregels);
  platform::MsgBox(klaar, platform::vbOKOnly, kTitel);
}

void clsKBnaarDXF::tekenen(const std::function<void()>& verder) {
  // A line is skipped when its fields cannot stand in a drawing or the drawing cannot use them.
  const auto doorlopen = [&](const std::string& inhoud, long long& aantal, std::vector<long long>& regels, auto&& teken) {
    std::vector<std::string> v;
    long long nr = 0;
    Module1::regels_doorlopen(inhoud, [&](int64_t, std::string_view regel) {
      ++nr;
      verder();
      velden_van(regel, v);
      if (schone_velden(v) && teken(v)) return;
      ++aantal;
      if (regels.size() < kGenoemdeRegels) regels.push_back(nr);
    });
  };
  doorlopen(lezen(bronstrengen_, 954), overgeslagen_strengen, overgeslagen_strengregels,
            [this](const std::vector<std::string>& v) { return streng(v); });
  doorlopen(lezen(bronputten_, 955), overgeslagen_putten, overgeslagen_putregels,
            [this](const std::vector<std::string>& v) { return put(v); });

  legenda();
  dxf_.sluit_tekening();
}

bool clsKBnaarDXF::streng(const std::vector<std::string>& v) {
  // A line the drawing cannot use is skipped whole: never drawn from another line's values.
  if (v.size() < 26) return false;
  const auto f = [&v](int i) -> const std::string& { return v[static_cast<std::size_t>(i - 1)]; };
  const auto kleur = locale_getal(f(5));
  const auto x1 = maat(f(1)), y1 = maat(f(2)), x2 = maat(f(3)), y2 = maat(f(4));
  if (!kleur || !x1 || !y1 || !x2 || !y2) return false;
  if (f(25) == "x6" && f(26) == "x7") {
    begin_x_ = f(1), begin_y_ = f(2), eind_x_ = f(3), eind_y_ = f(4);
    std::string x1 = get(begin_x_), y1 = get(begin_y_), x2 = get(eind_x_), y2 = get(eind_y_);
    dxf_.schrijf_lijn(f(6), x1, y1, x2, y2, *kleur);
    return true;
  }

  const double X1 = *x1, Y1 = *y1, X2 = *x2, Y2 = *y2;
  // Axis-parallel pipes are told by their numbers, so 100 and 100.0 are one coordinate.
  const bool as_x = X1 == X2;
  const bool as_y = !as_x && Y1 == Y2;
  const bool algemeen = !as_x && !as_y;

  // the label
  const std::string prefix = f(8) == "1" ? " %%c " : " ";
  double lengte = std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
  // one decimal, a length exactly between two tenths away from zero, from its 15 digits
  lengte = std::round(lees(platform::getal_tekst(lengte)) * 10) / 10;
  std::string label;
  if (lengte >= 20) {
    std::string lengtetekst = platform::getal_tekst(lengte);
    const std::string teken = GetUserLocaleInfo(0, 14);
    if (!teken.empty() && teken != ".")
      if (const auto punt = lengtetekst.find('.'); punt != std::string::npos) lengtetekst.replace(punt, 1, teken);
    label = f(9).empty() ? f(7) : lengtetekst + prefix + f(7) + " " + f(9);
  }

  // every colour the line uses must be a number
  const auto labelkleur = locale_getal(f(10));
  const auto onderkleur = locale_getal(f(14));
  const auto tekstkleur = locale_getal(f(18));
  const auto onderhoogte = locale_getal(f(16));
  const bool met_label = !leeg(label);
  const bool met_begin = algemeen && !leeg(f(17));
  const bool met_eind = algemeen && !leeg(f(21));
  const bool met_onder = algemeen && !leeg(f(13));
  if ((met_label && (!labelkleur || !maat(f(12)))) || ((met_begin || met_eind) && (!tekstkleur || !maat(f(20)))) ||
      (met_onder && (!onderkleur || !onderhoogte)))
    return false;

  const long long begin = put_registreren(f(25));
  const long long eind = put_registreren(f(26));
  begin_x_ = f(1), begin_y_ = f(2), eind_x_ = f(3), eind_y_ = f(4);
  {
    std::string x1 = get(begin_x_), y1 = get(begin_y_), x2 = get(eind_x_), y2 = get(eind_y_);
    dxf_.schrijf_lijn(f(6), x1, y1, x2, y2, *kleur);
  }
  // the legend's letters take the last height a pipe gave as a number
  if (maat(f(16))) legendahoogte_ = get(f(16));

  midden_x_ = berekend((X1 + X2) / 2);
  midden_y_ = berekend((Y1 + Y2) / 2);
  if (as_x) {
    hoek_ = "0";
  } else if (as_y) {
    hoek_ = "90";
  } else {
    const bool xg = X1 > X2, yg = Y1 > Y2;
    // quadrant rows marked for the begin and the end manhole, by the pipe's direction
    const int rij_begin = xg ? (yg ? 3 : 1) : (yg ? 4 : 2);
    const int rij_eind = 5 - rij_begin;
    kwadranten_[static_cast<std::size_t>(begin)].rij[rij_begin] = 1;
    kwadranten_[static_cast<std::size_t>(eind)].rij[rij_eind] = 1;
    double rad = std::atan(std::fabs((Y1 - Y2) / (X1 - X2)));
    if (xg != yg) rad = -rad;
    hoek_ = berekend(rad);
    hoek_ = berekend(lees(get(hoek_)) / kPiTekening * 180);
    const double h = lees(get(hoek_));
    verschuiving_y_ = berekend(std::fabs(1.5 * std::sin(graden(h))));
    verschuiving_x_ = berekend(std::fabs(1.5 * std::sin(graden(90 - h))));
    const double dx = lees(get(verschuiving_x_)), dy = lees(get(verschuiving_y_));
    // the begin text runs from its end point towards the middle, the end text likewise
    const double bx = xg ? X1 - dx : X1 + dx, by = yg ? Y1 - dy : Y1 + dy;
    const double ex = xg ? X2 + dx : X2 - dx, ey = yg ? Y2 + dy : Y2 - dy;
    const double b_uitlijning = xg ? 2 : 0, e_uitlijning = xg ? 0 : 2;
    if (met_begin) {
      std::string x = berekend(bx), y = berekend(by), hoogte = f(20), draai = get(hoek_);
      dxf_.schrijf_tekst(f(19), x, y, hoogte, *tekstkleur, f(17), draai, b_uitlijning, 1);
    }
    if (met_eind) {
      std::string x = berekend(ex), y = berekend(ey), hoogte = f(20), draai = get(hoek_);
      dxf_.schrijf_tekst(f(19), x, y, hoogte, *tekstkleur, f(21), draai, e_uitlijning, 1);
    }
    const double H = onderhoogte.value_or(0);
    verschuiving_x_ = berekend(std::fabs(H * std::sin(graden(h)) * 0.25));
    verschuiving_y_ = berekend(std::fabs(H * 0.25 * std::sin(graden(90 - h))));
    const double ux = lees(get(verschuiving_x_)), uy = lees(get(verschuiving_y_));
    if (met_onder) {
      const double mx = lees(get(midden_x_)), my = lees(get(midden_y_));
      // the under text hangs below the middle, shifted along the pipe's normal
      std::string x = berekend(xg == yg ? mx + ux : mx - ux), y = berekend(my - uy), hoogte = f(16),
                  draai = get(hoek_);
      dxf_.schrijf_tekst(f(15), x, y, hoogte, *onderkleur, f(13), draai, 1, 3);
    }
  }
  if (met_label) {
    std::string x = get(midden_x_), y = get(midden_y_), hoogte = f(12), draai = get(hoek_);
    dxf_.schrijf_tekst(f(11), x, y, hoogte, *labelkleur, label, draai, 1, 1);
  }
  return true;
}

bool clsKBnaarDXF::put(const std::vector<std::string>& v) {
  if (v.size() < 17) return false;
  const auto f = [&v](int i) -> const std::string& { return v[static_cast<std::size_t>(i - 1)]; };
  const bool met_naam = !f(7).empty();
  const auto kleur = locale_getal(f(3));
  const auto d = locale_getal(f(5));
  const double soort = lees(f(6));
  const auto naamkleur = locale_getal(f(8));
  const auto tweedekleur = locale_getal(f(12));
  const auto vulkleur = locale_getal(f(16));
  const auto randkleur = locale_getal(f(17));
  const bool met_tweede = met_naam && !leeg(f(11));
  if (!kleur || !d || !maat(f(1)) || !maat(f(2)) || (met_naam && (!naamkleur || !maat(f(10)))) ||
      (met_tweede && (!tweedekleur || !maat(f(14)))) || (soort == 999 && (!vulkleur || !randkleur)))
    return false;
  put_x_ = f(1);
  put_y_ = f(2);
  if (met_naam) {
    const double px = lees(get(put_x_)), py = lees(get(put_y_));
    puttekst_x_ = berekend(px + *d);
    puttekst_y_ = berekend(py + *d);
    double horizontaal = 0, verticaal = 1;
    const long long nr = putnummer(f(7));
    if (nr >= 0 && kwadranten_[static_cast<std::size_t>(nr)].naam == f(7)) {
      // upper right, upper left, lower left, lower right: the first that no pipe takes
      struct Plek {
        int rij;
        double sx, sy, horizontaal, verticaal;
      };
      static constexpr Plek kPlekken[] = {{2, 1, 1, 0, 1}, {1, -1, 1, 2, 1}, {3, -1, -1, 2, 3}, {4, 1, -1, 0, 3}};
      for (const Plek& p : kPlekken) {
        if (kwadranten_[static_cast<std::size_t>(nr)].rij[static_cast<std::size_t>(p.rij)] == 1) continue;
        puttekst_x_ = berekend(px + p.sx * 2 * *d);
        puttekst_y_ = berekend(py + p.sy * 2 * *d);
        horizontaal = p.horizontaal;
        verticaal = p.verticaal;
        break;
      }
    }
    if (met_tweede) {
      std::string x = get(puttekst_x_), y = get(puttekst_y_), hoogte = f(14), draai = "0";
      dxf_.schrijf_tekst(f(13), x, y, hoogte, *tweedekleur, "%%u" + f(11), draai, horizontaal, verticaal);
    }
    std::string x = get(puttekst_x_), y = berekend(lees(get(puttekst_y_)) + 1.25 * lees(get(f(14)))), hoogte = f(10),
                draai = "0";
    dxf_.schrijf_tekst(f(9), x, y, hoogte, *naamkleur, f(7), draai, horizontaal, verticaal);
  }
  std::string x = get(put_x_), y = get(put_y_);
  dxf_.teken_putsymbool(f(4), x, y, *d, *kleur, soort);
  if (soort == 999) dxf_.vul_putsymbool(f(15), x, y, *d, *vulkleur, *randkleur);
  return true;
}

void clsKBnaarDXF::legenda() {
  std::string hoogte = legendahoogte_.empty() ? "1" : legendahoogte_;
  // The window hands the bare folder when there is no legend file: the drawing has no legend.
  if (verklaringbestand_.empty() || !platform::bestand_bestaat(verklaringbestand_) ||
      platform::map_bestaat(verklaringbestand_))
    return;
  const std::string inhoud = lezen(verklaringbestand_, 956);
  if (inhoud.empty()) return;
  std::vector<std::string> v;
  bool eerste = true;
  long long k = 5;
  double x0 = 0, y0 = 0;
  Module1::regels_doorlopen(inhoud, [&](int64_t, std::string_view regel) {
    if (eerste) {
      eerste = false;
      velden_van(regel, v, false);
      if (v.size() < 2) throw Tekenfout(Module1::schermmelding(962) + verklaringbestand_ + Module1::schermmelding(963));
      begin_x_ = berekend(lees(v[0]));
      begin_y_ = berekend(lees(v[1]));
      x0 = lees(get(begin_x_));
      y0 = lees(get(begin_y_));
      std::string x = berekend(x0 + 10), y = berekend(y0 - 25), h = berekend(3 * lees(hoogte)), draai = "0";
      dxf_.schrijf_tekst("Legenda", x, y, h, 255, "Legenda", draai, 0, 1);
      return;
    }
    ++k;
    velden_van(regel, v);
    if (!schone_velden(v))
      throw Tekenfout(Module1::schermmelding(964) + std::to_string(k - 4) + Module1::schermmelding(965) +
                      verklaringbestand_ + Module1::schermmelding(kStuurteken));
    const auto kleur = v.empty() ? std::nullopt : locale_getal(v[0]);
    if (!kleur) throw Tekenfout(Module1::schermmelding(964) + std::to_string(k - 4) + Module1::schermmelding(965) + verklaringbestand_ + Module1::schermmelding(966));
    const double c = std::floor(*kleur);
    std::string x1 = get(begin_x_), y1 = berekend(y0 - 5.0 * static_cast<double>(k)), x2 = berekend(x0 + 50),
                y2 = y1;
    dxf_.schrijf_lijn("Legenda", x1, y1, x2, y2, c);
    if (v.size() < 2) throw Tekenfout(Module1::schermmelding(964) + std::to_string(k - 4) + Module1::schermmelding(965) + verklaringbestand_ + Module1::schermmelding(967));
    if (!leeg(v[1])) {
      std::string x = berekend(x0 + 55), y = berekend(y0 - 5.0 * static_cast<double>(k) - 0.5 * lees(hoogte)),
                  draai = "0";
      dxf_.schrijf_tekst("Legenda", x, y, hoogte, c, v[1], draai, 0, 1);
    }
  });
}

}  // namespace kb_naar_acad
