#include "reports/rapportblad.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/klantprofiel.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "inspection/programmaversie.h"
#include "platform/meldingen.h"
#include "platform/beeldbuffer.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/tekstomslag.h"
#include "platform/twips.h"
#include "reports/beschrijving.h"
#include "reports/uitvoer.h"

#include <QDate>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace Rapport {

namespace {
using platform::Kleur;
using platform::Vorm;

constexpr Kleur kDonkerblauw = 12582912;
constexpr int kGeenPrinter = 55;
constexpr int kDatum = 386;
constexpr int kVersie = 387;
constexpr int kOpdrachtcode = 388;
constexpr int kGeenRapport = 908;  // message: no report prepared

// Font sizes a surface takes; any other leaves the size as it was.
void grootte_zetten(platform::Tekenvlak& v, double punten) {
  if (punten >= 1 && punten <= 2160) v.FontSize(punten);
}

void naar(platform::Tekenvlak& v, double x, double y) {
  v.CurrentX = x;
  v.CurrentY = y;
}

// Free text (a description, a remark, a name of several words): at least two words of two letters
// or more. Anything else (a date, number, code, id, "1000 x 800") is a value, which is never cut.
bool vrije_tekst(const std::string& tekst) {
  int woorden = 0, letters = 0;
  for (std::size_t i = 0; i <= tekst.size(); ++i) {
    const unsigned char c = i < tekst.size() ? static_cast<unsigned char>(tekst[i]) : ' ';
    if (c == ' ') {
      if (letters >= 2 && ++woorden >= 2) return true;
      letters = 0;
    } else if (std::isalpha(c) || c >= 0xC0) {
      ++letters;
    }
  }
  return false;
}

// The smallest font a table takes to fit its page: still readable.
constexpr double kKleinsteTabelfont = 6;

// The ellipsis of Windows-1252.
constexpr const char* kWeglating = "\x85";

// The text as it fits `ruimte` on the surface: free text wider than that ends in an ellipsis
// where it fits; a value stays whole.
std::string in_ruimte(const platform::Tekenvlak& o, const std::string& tekst, double ruimte) {
  if (!vrije_tekst(tekst) || o.TextWidth(tekst) <= ruimte) return tekst;
  const double ruimte_voor_tekst = ruimte - o.TextWidth(kWeglating);
  // the longest beginning that fits, found by halving: a cell may be very long
  std::size_t past = 0, te_lang = tekst.size();
  while (te_lang - past > 1) {
    const std::size_t midden = past + (te_lang - past) / 2;
    if (o.TextWidth(tekst.substr(0, midden)) <= ruimte_voor_tekst)
      past = midden;
    else
      te_lang = midden;
  }
  std::string kort = tekst.substr(0, past);
  while (!kort.empty() && kort.back() == ' ') kort.pop_back();
  return kort + kWeglating;
}

// A column's caption as it fits `ruimte`: on one line when it fits or is a value; caption words
// that do not fit take a second line, which ends in an ellipsis where the rest is wider still. A
// caption is never cut where a second line can hold the words that tell two columns apart.
std::vector<std::string> kopregels(const platform::Tekenvlak& o, const std::string& kop, double ruimte) {
  if (!vrije_tekst(kop) || o.TextWidth(kop) <= ruimte) return {kop};
  std::vector<std::string> woorden;
  for (std::size_t p = 0; p < kop.size();) {
    const std::size_t q = std::min(kop.find(' ', p), kop.size());
    if (q > p) woorden.push_back(kop.substr(p, q - p));
    p = q + 1;
  }
  std::string eerste = woorden.front();
  std::size_t i = 1;
  while (i < woorden.size() && o.TextWidth(eerste + " " + woorden[i]) <= ruimte) eerste += " " + woorden[i++];
  std::string rest;
  for (; i < woorden.size(); ++i) rest += (rest.empty() ? "" : " ") + woorden[i];
  // a word longer than the column: cut where it fits
  auto passend = [&](const std::string& t) {
    if (o.TextWidth(t) <= ruimte) return t;
    std::string kort = t;
    while (!kort.empty() && o.TextWidth(kort + kWeglating) > ruimte) kort.pop_back();
    while (!kort.empty() && kort.back() == ' ') kort.pop_back();
    return kort + kWeglating;
  };
  if (rest.empty()) return {passend(eerste)};
  return {passend(eerste), passend(rest)};
}

// The whole file; false with the cause when it cannot be read.
bool lezen(const std::string& pad, std::string& inhoud, std::string& fout) {
  Module1::Leesweigering reden = Module1::Leesweigering::geen;
  auto g = Module1::bestand_lezen(pad, platform::Leessoort::lijst, &reden);
  if (!g) {
    const std::string waarom = Module1::leesweigering_melding(pad, reden);
    fout = !waarom.empty() ? waarom : errno == ENOENT ? "Bestand niet gevonden" : std::strerror(errno);
    return false;
  }
  inhoud = std::move(g->inhoud);
  return true;
}

// rapport.tmp copied to rapport.tyd and read back; false with the cause.
bool werkkopie(std::string& inhoud, std::string& fout) {
  try {
    std::string bron;
    if (!lezen(rapportbestand("rapport.tmp"), bron, fout)) return false;
    const auto u = Module1::bestand_aanmaken_of_vervangen(rapportbestand("rapport.tyd"), bron);
    if (u.status != Module1::SchrijfStatus::geschreven) {
      fout = u.melding.empty() ? "rapport.tyd kan niet geschreven worden" : u.melding;
      return false;
    }
    return lezen(rapportbestand("rapport.tyd"), inhoud, fout);
  } catch (const std::exception& e) {
    fout = e.what();
    return false;
  }
}

std::string getal_tekst(int n) { return std::to_string(n); }

// Marks a run for its duration.
struct Bezig {
  explicit Bezig(bool& b) : b_(b) { b_ = true; }
  ~Bezig() { b_ = false; }
  bool& b_;
};

}  // namespace

// ---- the window without a screen ----

Geheugenvenster::Geheugenvenster() {
  const auto& s = Module1::state();
  const double breedte = s.printer_aanwezig ? platform::printer().Width() : 12000;
  const double hoogte = s.printer_aanwezig ? platform::printer().Height() : binnenhoogte_pixels * kTwipsPerPixel;
  breedte_pixels_ = static_cast<int>(breedte / kTwipsPerPixel);
  hoogte_pixels_ = static_cast<int>(hoogte / kTwipsPerPixel);
}

platform::Tekenvlak& Geheugenvenster::blad() {
  if (!blad_) blad_.emplace(breedte_pixels_, hoogte_pixels_);
  return *blad_;
}

void Geheugenvenster::blad_indelen(double breedte) {
  breedte_pixels_ = static_cast<int>(breedte / kTwipsPerPixel);
  hoogte_pixels_ = binnenhoogte_pixels;
  if (blad_) blad_->maat_zetten(breedte_pixels_, hoogte_pixels_);
}

void Geheugenvenster::overlay(const QImage* beeld, double links, double boven, double breedte, double hoogte) {
  overlay_zichtbaar = beeld != nullptr;
  overlay_links = links, overlay_boven = boven, overlay_breedte = breedte, overlay_hoogte = hoogte;
}

// ---- the pictures ----

const QImage& lijstbeeld(Beeldlijstsoort lijst, int nummer) {
  struct Lijsten {
    std::unique_ptr<platform::Beeldlijst> l[3];
  };
  static Lijsten lijsten;
  static const bool herstel = platform::herstel_aanmelden([] { lijsten = Lijsten{}; });
  (void)herstel;
  const int i = static_cast<int>(lijst);
  if (!lijsten.l[i]) {
    static const char* const kNamen[] = {"rapportblad_ImageList1_", "rapportblad_ImageList2_", "bestanden_ImageList1_"};
    static const int kAantal[] = {5, 1, 4};
    std::vector<std::string> paden;
    for (int n = 1; n <= kAantal[i]; ++n)
      paden.push_back(Module1::programmabestand(std::string("logos/") + kNamen[i] + std::to_string(n) + ".png"));
    lijsten.l[i] = std::make_unique<platform::Beeldlijst>(paden);
  }
  return lijsten.l[i]->beeld(nummer);
}

double marge_procent_uit(const std::string& instelling) {
  std::string t = instelling;
  std::replace(t.begin(), t.end(), ',', '.');
  double w = getal(t);
  if (w == 0) w = 2.5;
  return 2 * w;
}

// ---- the renderer ----

Rapportblad::Rapportblad(Venster* venster) : venster_(venster) {}

void Rapportblad::venster_zetten(Venster* venster) {
  auto& u = uitvoer();
  if (u.uitvoer_object && u.uitvoer_object == &this->venster().blad()) u.uitvoer_object = nullptr;
  venster_ = venster;
}

Venster& Rapportblad::venster() {
  if (venster_) return *venster_;
  if (!eigen_) eigen_ = std::make_unique<Geheugenvenster>();
  return *eigen_;
}

platform::Tekenvlak& Rapportblad::vlak() {
  auto& u = uitvoer();
  if (!u.uitvoer_object) u.uitvoer_object = &venster().blad();
  return *u.uitvoer_object;
}

void Rapportblad::laden() {
  marge_procent = marge_procent_uit(platform::GetSetting(Module1::kApp, "frm_inspectie", "Overzichten_marge", "2.5"));
}

double Rapportblad::kolom_tot(int kolom) const {
  double som = 0;
  for (int i = 1; i <= kolom && i <= 50; ++i)
    som += kolom_breedtes[static_cast<std::size_t>(i)] + kolom_verbreding_[static_cast<std::size_t>(i)];
  return som;
}

void Rapportblad::pagina_rand() {
  auto& o = vlak();
  o.Line(linker_marge / 2, boven_marge / 2, o.ScaleWidth() - linker_marge / 2, o.ScaleHeight() - boven_marge / 2,
         std::nullopt, Vorm::B);
}

void Rapportblad::rapport_tekenen(const std::string& beschrijving) {
  const auto& s = Module1::state();
  gestopt = false;
  std::size_t begin = vervolg_positie;
  if (vervolg_positie == 0) {
    if (!naar_printer()) vlak().Cls();
    for (auto* rij : {&koprij_kolomtekst, &koprij_kolomtekst1, &koprij_kolomtekst3, &koprij_kolomtekst2}) rij->fill({});
    venster().overlay(nullptr, 0, 0, 0, 0);
    naar(vlak(), linker_marge, boven_marge);
    rechter_rand = 0;
    lettergrootte_voor_tabel_.reset();
  }
  kop_x_ = 0;
  kop_y_ = 0;
  Regellezer lezer(beschrijving, begin);
  std::string regel;
  std::string p;
  // A sheet that fills before its first plain line still takes that line, so every further
  // sheet moves on through the description.
  bool regel_gedrukt = false;
  auto parameter = [&]() { return lezer.volgende(p); };
  // A step that fails is skipped; the run goes on with the next.
  auto stap = [](auto&& doe) {
    try {
      doe();
    } catch (const std::exception&) {
    }
  };
  bool einde = false;
  while (!einde && !gestopt && lezer.volgende(regel)) {
    if (is_lijnregel(regel)) {
      if (!parameter()) break;
      stap([&] {
        auto& o = vlak();
        rechter_rand = linker_marge + 10 * o.FontSize() * getal(p);
        o.Line(linker_marge, o.CurrentY, rechter_rand, o.CurrentY);
      });
    } else if (auto w = sleutelwoord(regel)) {
      if (heeft_parameter(*w) && !parameter()) break;
      stap([&] {
        auto& o = vlak();
        const double fs = o.FontSize();
        switch (*w) {
          case Sleutelwoord::hlijn:
            o.Print(" ", false);
            o.Line(o.CurrentX, o.CurrentY, o.CurrentX + o.Width(), o.CurrentY);
            break;
          case Sleutelwoord::vetaan: o.FontBold(true); break;
          case Sleutelwoord::vetuit: o.FontBold(false); break;
          case Sleutelwoord::italicaan: o.FontItalic(true); break;
          case Sleutelwoord::italicuit: o.FontItalic(false); break;
          case Sleutelwoord::underlineaan: o.FontUnderline(true); break;
          case Sleutelwoord::underlineuit: o.FontUnderline(false); break;
          case Sleutelwoord::newpage:
            if (naar_printer()) {
              o.CurrentY = o.Height();
              pagina_einde_controleren();
            } else {
              venster().volgende_pagina_tonen();
            }
            break;
          case Sleutelwoord::foto: {
            auto f = velden(p, false);
            if (f.size() < 4) break;
            embleem_zetten(f[0], f[1], f[2], f[3], o.CurrentY / o.Height());
            break;
          }
          case Sleutelwoord::font: grootte_zetten(o, fs + getal(p)); break;
          case Sleutelwoord::layout: layout(p); break;
          case Sleutelwoord::formkop: formkop(p); break;
          case Sleutelwoord::hoofd: hoofd(p); break;
          case Sleutelwoord::hoofd2: hoofd2(p); break;
          case Sleutelwoord::kolommen: {
            kolom_modus = 1;
            kolom_som = 0;
            const auto f = velden(p, false);
            for (std::size_t i = 0; i < f.size(); ++i) kolom_breedtes[i + 1] = getal(f[i]);
            kolom_verbreding_.fill(0);
            aantal_kolommen = static_cast<int>(f.size());
            // Every value of the table stands whole before the next cell that holds text: its
            // column widens as far as its widest value needs. On paper the table then fits
            // between the margins: one that reaches past them takes the font that makes it fit,
            // down to 6 points, as the columns are measured in the font's size.
            const double nodig = tabel_indelen(beschrijving, lezer.positie());
            const double ruimte = o.ScaleWidth() - 2 * linker_marge;
            if (naar_printer() && ruimte > 0 && nodig > ruimte) {
              if (!lettergrootte_voor_tabel_) lettergrootte_voor_tabel_ = fs;
              grootte_zetten(o, std::max(kKleinsteTabelfont, 0.99 * fs * ruimte / nodig));
              // the device rounds the size to its pixels: never up
              if (o.FontSize() * nodig / fs > ruimte && o.FontSize() > kKleinsteTabelfont)
                grootte_zetten(o, std::max(kKleinsteTabelfont, o.FontSize() - 72.0 * o.TwipsPerPixelY() / 1440));
            }
            break;
          }
          case Sleutelwoord::kolomtekst:
          case Sleutelwoord::kolomtekst1:
          case Sleutelwoord::kolomtekst3:
          case Sleutelwoord::kolomtekst2: {
            auto& rij = *w == Sleutelwoord::kolomtekst    ? koprij_kolomtekst
                        : *w == Sleutelwoord::kolomtekst1 ? koprij_kolomtekst1
                        : *w == Sleutelwoord::kolomtekst3 ? koprij_kolomtekst3
                                                          : koprij_kolomtekst2;
            const auto f = velden(p, true);
            for (std::size_t i = 0; i < f.size(); ++i) rij[i + 1] = f[i];
            if (*w == Sleutelwoord::kolomtekst2) {
              const auto n = static_cast<std::size_t>(aantal_kolommen);
              const double a = linker_marge + 10 * fs * (kolom_som - kolom_breedtes[n] - kolom_verbreding_[n]);
              rechter_rand = std::max(a + o.TextWidth(koprij_kolomtekst[n]), a + o.TextWidth(koprij_kolomtekst2[n]));
              kolomkoppen_afdrukken();
            }
            break;
          }
          case Sleutelwoord::vertruimte: o.PSet(o.CurrentX, o.CurrentY + 5 * fs); break;
          case Sleutelwoord::tekst:
            kolom_modus = 0;
            // the text after a table that was made to fit has the size from before it
            if (lettergrootte_voor_tabel_) grootte_zetten(o, *lettergrootte_voor_tabel_);
            lettergrootte_voor_tabel_.reset();
            break;
        }
      });
    } else {
      vervolg_positie = lezer.positie();
      stap([&] {
        auto& pr = platform::printer();
        if (!s.fontnaam_printer.empty() && pr.FontName() != s.fontnaam_printer) pr.FontName(s.fontnaam_printer);
      });
      stap([&] { tekstregel_afdrukken(regel); });
      stap([&] { pagina_einde_controleren(); });
      regel_gedrukt = true;
    }
    if (pagina_vol == 1 && regel_gedrukt) einde = true;
  }
  if (lezer.aan_het_einde() && !einde) venster().volgende_pagina(false);
}

void Rapportblad::layout(const std::string& parameters) {
  const auto& s = Module1::state();
  auto& pr = platform::printer();
  kop_x_ = linker_marge;
  kop_y_ = boven_marge;
  // A field counts only when a comma follows it.
  const auto f = velden(parameters, false);
  auto veld = [&](std::size_t i) -> std::optional<double> {
    if (i + 1 < f.size()) return getal(f[i]);
    return std::nullopt;
  };
  if (s.printer_aanwezig)
    if (auto o = veld(0)) pr.Orientation(static_cast<int>(*o));
  venster().blad_indelen(s.printer_aanwezig ? pr.Width() : 12000);
  auto& o = vlak();
  o.FontBold(true);
  o.Print(" ", false);
  if (auto g = veld(1)) grootte_zetten(venster().blad(), *g);
  if (s.printer_aanwezig)
    if (auto g = veld(2)) grootte_zetten(pr, *g + s.fontgrootte_printer);
  if (s.printer_aanwezig && naar_printer() && !(s.dreskampbestand_aanwezig && uitvoer().dagrapport_bezig)) {
    pagina_rand();
    paginanummer(uitvoer().pagina_teller, boven_marge);
    vlak().CurrentY = inhoud_boven();
  }
}

void Rapportblad::formkop(const std::string& titel) {
  const auto& s = Module1::state();
  kolom_modus = 0;
  if (s.printer_aanwezig && !s.fontnaam_printer.empty()) platform::printer().FontName(s.fontnaam_printer);
  vlak().FontBold(true);
  paginanummer(uitvoer().pagina_teller, boven_marge);
  auto& o = vlak();
  rechter_rand = 0;
  const double h = o.TextHeight(titel);
  const double boven = inhoud_boven();
  naar(o, linker_marge, boven);
  const double marge = linker_marge;
  // a title wider than the page between its margins goes on on as many lines as it needs, each
  // centred
  const auto regels = platform::regels_in_ruimte(o, titel, o.ScaleWidth() - 2 * marge);
  for (const auto& r : regels) {
    linker_marge = (o.Width() - o.TextWidth(r)) / 2;
    titelregel_afdrukken(r);
  }
  linker_marge = marge;
  o.FontBold(false);
  kop_x_ = linker_marge;
  kop_y_ = boven + (static_cast<double>(regels.size()) + 0.5) * h;
}

void Rapportblad::hoofd(const std::string& titel) {
  const auto& s = Module1::state();
  kolom_modus = 0;
  if (!s.fontnaam_printer.empty()) platform::printer().FontName(s.fontnaam_printer);
  auto& o = vlak();
  o.FontBold(true);
  grootte_zetten(o, o.FontSize() + 2);
  const double fs = o.FontSize();
  rechter_rand = 0;
  const Kleur kleur = o.ForeColor;
  // a title wider than the room up to the right margin goes on on as many lines as it needs, its
  // box as high as they are
  const auto regels = platform::regels_in_ruimte(o, titel, o.ScaleWidth() - linker_marge - kop_x_ - 10 * fs);
  double w = 0;
  for (const auto& r : regels) w = std::max(w, o.TextWidth(r));
  const double h = static_cast<double>(regels.size()) * o.TextHeight(titel);
  // the box's top line under the page number at the page's top
  if (kop_y_ - 5 * fs < nummer_voet_) kop_y_ = nummer_voet_ + 5 * fs;
  // the title stands in its box with as much room after its last letter as before its first
  if (s.dreskampbestand_aanwezig)
    o.Line(kop_x_, kop_y_ + h, kop_x_ + w + 5 * fs, kop_y_ + h);
  else
    o.Line(kop_x_, kop_y_ - 5 * fs, kop_x_ + w + 10 * fs, kop_y_ + h, std::nullopt, Vorm::B);
  naar(o, kop_x_, kop_y_);
  linker_marge += 5 * fs;
  o.ForeColor = s.dreskampbestand_aanwezig ? 0 : kDonkerblauw;
  for (const auto& r : regels) titelregel_afdrukken(r);
  o.ForeColor = kleur;
  linker_marge -= 5 * fs;
  o.FontBold(false);
  grootte_zetten(o, fs - 2);
  naar(o, linker_marge, o.CurrentY + 10 * o.FontSize());
}

void Rapportblad::hoofd2(const std::string& titel) {
  const auto& s = Module1::state();
  kolom_modus = 0;
  pagina_einde_controleren();
  auto& o = vlak();
  const double x0 = linker_marge;
  o.FontBold(true);
  const double fs = o.FontSize();
  // the box's top line below the line before it
  const double y0 = o.CurrentY + 5 * fs;
  rechter_rand = 0;
  const Kleur kleur = o.ForeColor;
  // measured in the font it prints in, with as much room after its last letter as before its
  // first; a title wider than the room up to the right margin goes on on as many lines as it
  // needs, its box as high as they are
  if (!s.fontnaam_printer.empty()) platform::printer().FontName(s.fontnaam_printer);
  const auto regels = platform::regels_in_ruimte(o, titel, o.ScaleWidth() - 2 * x0 - 10 * fs);
  double w = 0;
  for (const auto& r : regels) w = std::max(w, o.TextWidth(r));
  const double onder = y0 + 27 * fs + static_cast<double>(regels.size() - 1) * o.TextHeight(titel);
  if (s.dreskampbestand_aanwezig)
    o.Line(x0, onder, x0 + w + 5 * fs, onder);
  else
    o.Line(x0, y0 - 5 * fs, x0 + w + 10 * fs, onder, std::nullopt, Vorm::B);
  naar(o, x0, y0);
  linker_marge += 5 * fs;
  o.ForeColor = s.dreskampbestand_aanwezig ? 0 : kDonkerblauw;
  for (const auto& r : regels) titelregel_afdrukken(r);
  o.ForeColor = kleur;
  linker_marge -= 5 * fs;
  o.FontBold(false);
  naar(o, linker_marge, o.CurrentY + 10 * fs);
}

std::vector<Rapportblad::Cel> Rapportblad::celrij(const std::string& regel, bool passend) {
  auto& o = vlak();
  const double fs = o.FontSize();
  std::vector<Cel> cellen;
  std::vector<double> kolom_begin;
  std::size_t pos = 0;
  for (int kolom = 1; kolom <= 50; ++kolom) {
    const std::size_t komma = regel.find(',', pos);
    std::string cel = regel.substr(pos, komma == std::string::npos ? std::string::npos : komma - pos);
    cel.erase(0, std::min(cel.find_first_not_of(' '), cel.size()));
    Cel c;
    c.x = 10 * fs * kolom_tot(kolom - 1);
    kolom_begin.push_back(c.x);
    if (!cel.empty() && cel[0] == '^') {
      cel.erase(0, 1);
      const std::size_t punt = cel.find('.');
      c.x += o.TextWidth("000") - o.TextWidth(punt == std::string::npos ? std::string() : cel.substr(0, punt));
    }
    c.tekst = cel;
    if (komma != std::string::npos) {
      const std::size_t tab = cel.find('\t');
      if (tab != std::string::npos) {
        c.kleur = static_cast<long>(getal(cel.substr(0, tab)));
        const std::size_t tab2 = cel.find('\t', tab + 1);
        c.tekst = cel.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
      }
    }
    cellen.push_back(c);
    if (komma == std::string::npos) break;
    pos = komma + 1;
  }
  if (!passend) return cellen;
  // Free text wider than its room ends with an ellipsis a blank before the next column that holds
  // text, or at the page's border; a value is printed whole (its column was made wide enough).
  const double rand = o.ScaleWidth() - 1.5 * linker_marge;
  double grens = rand;
  for (std::size_t i = cellen.size(); i-- > 0;) {
    auto& c = cellen[i];
    if (c.tekst.empty()) continue;
    c.tekst = in_ruimte(o, c.tekst, grens - c.x);
    grens = std::min(kolom_begin[i], c.x) - o.TextWidth(" ");
  }
  return cellen;
}

double Rapportblad::rij_indelen(const std::string& regel, bool kop) {
  auto& o = vlak();
  const double eenheid = 10 * o.FontSize();
  if (eenheid <= 0) return 0;
  const double blanco = o.TextWidth(" ");
  const auto cellen = celrij(regel, false);
  double verschuiving = 0;  // how far the cells moved right of the columns widened so far
  double einde = 0;
  std::optional<std::size_t> waarde;  // the value last met, and where it ends
  double waarde_einde = 0;
  for (std::size_t i = 0; i < cellen.size(); ++i) {
    const auto& c = cellen[i];
    if (c.tekst.empty()) continue;
    double x = c.x + verschuiving;
    if (waarde) {
      const double vrij = std::min(eenheid * kolom_tot(static_cast<int>(i)), x) - blanco;
      if (waarde_einde > vrij) {
        const double meer = waarde_einde - vrij;
        kolom_verbreding_[*waarde + 1] += meer / eenheid;
        verschuiving += meer;
        x += meer;
      }
    }
    if (vrije_tekst(c.tekst) && kop) {
      // a caption of words goes on on a second line: its column holds its first word whole
      waarde = i;
      waarde_einde = x + o.TextWidth(c.tekst.substr(0, c.tekst.find(' ')));
      einde = std::max(einde, waarde_einde);
    } else if (vrije_tekst(c.tekst)) {
      // free text may end in an ellipsis: it asks room for its first word only
      waarde.reset();
      einde = std::max(einde, x + o.TextWidth(c.tekst.substr(0, c.tekst.find(' '))) + o.TextWidth(kWeglating));
    } else {
      waarde = i;
      waarde_einde = x + o.TextWidth(c.tekst);
      einde = std::max(einde, waarde_einde);
    }
  }
  return einde;
}

double Rapportblad::tabel_indelen(const std::string& beschrijving, std::size_t vanaf) {
  const double fs = vlak().FontSize();
  double breedte = 0;
  Regellezer lezer(beschrijving, vanaf);
  std::string regel;
  std::string p;
  while (lezer.volgende(regel)) {
    if (is_lijnregel(regel)) {
      if (!lezer.volgende(p)) break;
      breedte = std::max(breedte, 10 * fs * getal(p));
    } else if (auto w = sleutelwoord(regel)) {
      if (*w == Sleutelwoord::kolommen || *w == Sleutelwoord::tekst || *w == Sleutelwoord::layout) break;
      if (heeft_parameter(*w) && !lezer.volgende(p)) break;
      if (*w == Sleutelwoord::kolomtekst || *w == Sleutelwoord::kolomtekst1 || *w == Sleutelwoord::kolomtekst3 ||
          *w == Sleutelwoord::kolomtekst2) {
        // the captions print bold
        auto& o = vlak();
        const bool vet = o.FontBold();
        o.FontBold(true);
        breedte = std::max(breedte, rij_indelen(p, true));
        o.FontBold(vet);
      }
    } else {
      breedte = std::max(breedte, rij_indelen(regel));
    }
  }
  return std::max(breedte, 10 * fs * kolom_tot(aantal_kolommen));
}

void Rapportblad::tekstregel_afdrukken(const std::string& regel) {
  auto& o = vlak();
  naar(o, linker_marge, o.CurrentY);
  if (kolom_modus == 0) {
    // a line wider than the room up to the right margin goes on on as many lines as it needs
    const auto regels = platform::regels_in_ruimte(o, regel, o.ScaleWidth() - 2 * linker_marge);
    for (std::size_t i = 0; i + 1 < regels.size(); ++i) {
      o.Print(regels[i]);
      naar(o, linker_marge, o.CurrentY);
    }
    o.Print(regels.back(), false);
    kolom_som = static_cast<double>(regel.size()) / 10;
  } else {
    const double fs = o.FontSize();
    const auto cellen = celrij(regel);
    for (std::size_t i = 0; i < cellen.size(); ++i) {
      const auto& c = cellen[i];
      o.ForeColor = c.kleur ? static_cast<Kleur>(*c.kleur) : 0;
      naar(o, linker_marge + c.x, o.CurrentY);
      if (!c.tekst.empty()) o.Print(c.tekst, false);
      if (o.CurrentX > rechter_rand) rechter_rand = o.CurrentX;
      kolom_som = kolom_tot(static_cast<int>(i) + 1);
      naar(o, linker_marge + 10 * fs * kolom_som, o.CurrentY);
    }
    o.ForeColor = 0;
  }
  o.Print("");
}

void Rapportblad::titelregel_afdrukken(const std::string& regel) {
  auto& o = vlak();
  naar(o, linker_marge, o.CurrentY);
  o.Print(regel);
  kolom_som = static_cast<double>(regel.size()) / 10;
}

void Rapportblad::pagina_einde_controleren() {
  const auto& s = Module1::state();
  auto& u = uitvoer();
  if (s.printer_aanwezig && naar_printer()) {
    auto& pr = platform::printer();
    u.uitvoer_object = &pr;
    if (pr.CurrentY + 80 * pr.FontSize() > 0.93 * pr.Height()) {
      // a full page is where a stop asked of the run takes effect: no new page is begun
      if (gestopt || venster().stoppen()) {
        gestopt = true;
        return;
      }
      pr.NewPage();
      if (!(s.dreskampbestand_aanwezig && u.dagrapport_bezig)) pagina_rand();
      if (u.pagina_teller != 0) ++u.pagina_teller;
      paginanummer(u.pagina_teller, boven_marge);
      pr.CurrentY = inhoud_boven();
      if (kolom_modus == 1) kolomkoppen_afdrukken();
    }
  } else if (!naar_printer()) {
    auto& blad = venster().blad();
    if (blad.CurrentY + 80 * blad.FontSize() > blad.Height() - 300) {
      venster().volgende_pagina(true);
      pagina_vol = 1;
    }
  }
}

void Rapportblad::kolomkoppen_afdrukken() {
  const auto& s = Module1::state();
  auto& o = vlak();
  o.FontBold(true);
  o.Print(" ", false);
  const double fs = o.FontSize();
  if (s.dreskampbestand_aanwezig) grootte_zetten(o, fs - 1);
  naar(o, linker_marge, o.CurrentY);
  auto rij = [&](const std::array<std::string, 51>& cellen) {
    // A caption of words that does not fit before the next column's caption (the last: the
    // page's border) goes on on a second line of the row; a caption that is a value stays whole
    // (its column was made wide enough).
    std::array<std::vector<std::string>, 51> regels;
    std::size_t hoogte = 1;
    for (int i = 1; i <= aantal_kolommen && i <= 50; ++i) {
      const std::string& kop = cellen[static_cast<std::size_t>(i)];
      if (kop.empty()) continue;
      int volgende = i + 1;
      while (volgende <= aantal_kolommen && volgende <= 50 && cellen[static_cast<std::size_t>(volgende)].empty()) ++volgende;
      // the last ends where the table may: half the margin inside the border
      const double grens = volgende <= aantal_kolommen && volgende <= 50
                               ? linker_marge + 10 * fs * kolom_tot(volgende - 1) - o.TextWidth(" ")
                               : o.ScaleWidth() - linker_marge;
      regels[static_cast<std::size_t>(i)] = kopregels(o, kop, grens - (linker_marge + 10 * fs * kolom_tot(i - 1)));
      hoogte = std::max(hoogte, regels[static_cast<std::size_t>(i)].size());
    }
    for (std::size_t r = 0; r < hoogte; ++r) {
      naar(o, linker_marge, o.CurrentY);
      for (int i = 1; i <= aantal_kolommen && i <= 50; ++i) {
        const auto& cel = regels[static_cast<std::size_t>(i)];
        if (r < cel.size()) o.Print(cel[r], false);
        if (o.CurrentX > rechter_rand) rechter_rand = o.CurrentX;
        kolom_som = kolom_tot(i);
        naar(o, linker_marge + 10 * fs * kolom_som, o.CurrentY);
      }
      o.Print("");
    }
    naar(o, linker_marge, o.CurrentY);
  };
  for (const auto* r : {&koprij_kolomtekst, &koprij_kolomtekst1, &koprij_kolomtekst3})
    if (!(*r)[1].empty()) rij(*r);
  rij(koprij_kolomtekst2);
  o.Line(linker_marge, o.CurrentY, rechter_rand, o.CurrentY);
  naar(o, linker_marge, o.CurrentY + 5 * fs);
  o.Line(linker_marge, o.CurrentY, rechter_rand, o.CurrentY);
  naar(o, linker_marge, o.CurrentY + 10 * fs);
  o.FontBold(false);
  grootte_zetten(o, fs);
}

// ---- page header and footer ----

void Rapportblad::logo(const QImage& beeld, double marge) {
  auto& pr = platform::printer();
  const double tx = pr.TwipsPerPixelX();
  const double ty = pr.TwipsPerPixelY();
  const double x = linker_marge;
  const double hoogte = x / ty;
  const double breedte = std::floor(hoogte * beeld.width() / beeld.height() + 0.5);
  const double boven = (pr.ScaleHeight() - 1.75 * marge) / ty;
  const double links = (pr.ScaleWidth() - x) / tx - breedte;
  platform::Beeldbuffer buffer;
  buffer.laden(beeld);
  buffer.tekenen(pr, links, boven, breedte, hoogte);
}

std::vector<std::string> Rapportblad::voetregels(platform::Tekenvlak& o) {
  if (linker_marge == 0) linker_marge = 0.05 * o.ScaleHeight();
  const QDate vandaag = QDate::currentDate();
  const std::string voet = Module1::melding(kVersie) + ": " + Inspectie::programmaversie() + "  " + Module1::melding(kDatum) +
                           ": " + std::to_string(vandaag.day()) + "-" + std::to_string(vandaag.month()) + "-" +
                           std::to_string(vandaag.year()) + "  " + Module1::melding(kOpdrachtcode) + ": " +
                           Module1::records().alg_waarden[6];
  // a footer wider than the room between the margins goes on on as many lines as it needs,
  // upwards from the footer's own line
  return platform::regels_in_ruimte(o, voet, o.ScaleWidth() - 2 * linker_marge);
}

double Rapportblad::voetregel_y(platform::Tekenvlak& o, std::size_t regels) {
  return 0.975 * o.ScaleHeight() - 1.2 * o.TextHeight("T") - static_cast<double>(regels - 1) * o.TextHeight();
}

double Rapportblad::voet_boven() {
  const auto& s = Module1::state();
  auto& o = vlak();
  const double onder = 0.975 * o.ScaleHeight();
  if (!s.printer_aanwezig || !naar_printer() || s.inspectiesysteem != 1) return onder;
  const double grootte = o.FontSize();
  const bool vet = o.FontBold();
  o.FontBold(false);
  grootte_zetten(o, s.fontgrootte_printer);
  // a tenth of a line clear of it
  const double y = voetregel_y(o, voetregels(o).size()) - 0.1 * o.TextHeight();
  grootte_zetten(o, grootte);
  o.FontBold(vet);
  return y;
}

void Rapportblad::paginanummer(int nummer, double marge, std::optional<double> kader_boven) {
  const auto& s = Module1::state();
  auto& u = uitvoer();
  if (!kader_boven) nummer_voet_ = 0;
  if (!s.printer_aanwezig) return;
  venster().gebeurtenissen();
  if (!naar_printer() || u.pagina_teller == 0) return;
  auto& o = vlak();
  auto& pr = platform::printer();
  o.ScaleMode = 1;
  const double grootte = o.FontSize();
  const bool vet = o.FontBold();
  o.FontBold(false);
  if (linker_marge == 0) linker_marge = 0.05 * o.ScaleHeight();
  const double x = linker_marge;
  const double m = marge;
  const std::string n = getal_tekst(nummer);
  const bool profiel_a = Module1::klantprofiel::rapport_voettekst_1();
  const bool profiel_b = Module1::klantprofiel::rapport_voettekst_2();
  if (profiel_a || profiel_b) {
    if (!s.fontnaam_printer.empty()) pr.FontName(s.fontnaam_printer);
    const double printergrootte = pr.FontSize();
    grootte_zetten(pr, s.fontgrootte_printer);
    pr.FontBold(false);
    naar(o, 0.5 * o.Width(), o.ScaleHeight() - m);
    o.Print("-  " + n + " -");
    if (profiel_a) {
      logo(lijstbeeld(Beeldlijstsoort::rapportblad2, 1), m);
    } else {
      try {
        logo(lijstbeeld(Beeldlijstsoort::bestanden1, 4), m);
      } catch (const std::exception&) {
      }
    }
    grootte_zetten(pr, printergrootte);
  } else if (s.dreskampbestand_aanwezig) {
    if (!s.fontnaam_printer.empty()) pr.FontName(s.fontnaam_printer);
    const double printergrootte = pr.FontSize();
    grootte_zetten(pr, s.fontgrootte_printer);
    std::string naam = s.huidig_inspectiebestand;
    const std::size_t scheiding = naam.find_last_of("\\/");
    if (scheiding != std::string::npos) naam = naam.substr(scheiding + 1);
    naar(o, x, o.ScaleHeight() - m);
    naam = platform::cp1252_hoofdletters(naam);
    if (!naam.empty()) {
      const std::string ext = s.sufrib21 ? ".RIB" : ".SUF";
      std::size_t einde = naam.find(ext);
      // A name without its version's extension: up to its last ".".
      if (einde == std::string::npos) einde = naam.rfind('.');
      o.Print("Rapportnummer :" + naam.substr(0, einde));
    }
    naar(o, 0.5 * o.Width(), o.ScaleHeight() - m);
    o.Print("-  " + n + " -");
    logo(lijstbeeld(Beeldlijstsoort::rapportblad1, 1), m);
    grootte_zetten(pr, printergrootte);
  } else {
    grootte_zetten(o, s.fontgrootte_printer);
    const std::string totaal = [&] {
      std::string t = u.totaal_paginas;
      t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    }();
    const std::string tekst = totaal.empty() ? "- " + n + " -" : "- " + n + "  / " + totaal + " -";
    // Half the margin is the sheet's own place for it, just under the top line of the page's
    // border (drawn at half the margin); above a frame, the number's box with a tenth of its
    // height to spare ends above the frame's top line.
    const double hoogte = 1.1 * o.TextHeight(tekst);
    double y = kader_boven ? std::max(0.0, *kader_boven - hoogte) : m / 2;
    // a top margin lower than the number (a landscape page in a large font) has it just inside
    // the frame, where the page's first line leaves the middle free
    if (kader_boven && *kader_boven < hoogte) y = *kader_boven + 0.1 * hoogte;
    naar(o, pr.Orientation() == 1 ? 0.87 * o.Width() : 0.5 * o.Width(), y);
    o.Print(tekst);
    // a list's first line a tenth of the number's height under it
    if (!kader_boven) nummer_voet_ = y + 1.1 * hoogte;
    if (s.inspectiesysteem == 1) {
      const auto regels = voetregels(o);
      double y = voetregel_y(o, regels.size());
      for (const auto& r : regels) {
        naar(o, x, y);
        o.Print(r);
        y += o.TextHeight();
      }
    }
    grootte_zetten(o, grootte);
    o.FontBold(vet);
  }
  venster().gebeurtenissen();
}

double Rapportblad::inhoud_boven() const { return std::max(boven_marge, nummer_voet_); }

void Rapportblad::embleem_zetten(std::string& best, std::string& breedte, std::string& hoogte, std::string& marge,
                                 double top) {
  const auto& s = Module1::state();
  const bool bestanden = Module1::klantprofiel::rapport_voettekst_2(platform::cp1252_kleine_letters(s.klantprofiel));
  // The texts are rewritten with the locale's decimal sign and read as the locale reads them.
  for (std::string* t : {&breedte, &hoogte, &marge}) {
    std::replace(t->begin(), t->end(), '.', s.decimaalteken.empty() ? '.' : s.decimaalteken[0]);
  }
  auto waarde = [&](const std::string& t) {
    std::string punt = t;
    if (!s.decimaalteken.empty()) std::replace(punt.begin(), punt.end(), s.decimaalteken[0], '.');
    std::size_t eerste = punt.find_first_not_of(" \t");
    if (eerste == std::string::npos || !(std::isdigit(static_cast<unsigned char>(punt[eerste])) || punt[eerste] == '.' ||
                                         punt[eerste] == '-' || punt[eerste] == '+'))
      throw std::invalid_argument("Geen getal: " + t);
    return getal(punt);
  };
  const int nummer = static_cast<int>(std::lround(waarde(best)));
  const QImage& beeld = lijstbeeld(bestanden ? Beeldlijstsoort::bestanden1 : Beeldlijstsoort::rapportblad1, nummer);
  const double b = waarde(breedte);
  const double l = waarde(marge);
  (void)waarde(hoogte);
  const double verhouding = static_cast<double>(beeld.height()) / beeld.width();
  if (naar_printer()) {
    auto& pr = platform::printer();
    const double tx = pr.TwipsPerPixelX();
    const double ty = pr.TwipsPerPixelY();
    const double w = b * pr.Width() / tx;
    platform::Beeldbuffer buffer;
    buffer.laden(beeld);
    buffer.tekenen(pr, l * pr.Width() / tx, top * pr.Height() / ty, w, w * verhouding);
  }
  auto& blad = venster().blad();
  const double w = b * blad.Width();
  const double h = w * verhouding;
  venster().overlay(&beeld, l * blad.Width(), top * blad.Height(), w, h);
  vlak().CurrentY += h;
}

// ---- the commands ----

void Rapportblad::mnu_printer_Click() {
  afgedrukt = false;
  if (bezig_) return;
  Bezig b(bezig_);
  const auto& s = Module1::state();
  auto& u = uitvoer();
  if (!s.printer_aanwezig) {
    platform::MsgBox(Module1::schermmelding(kGeenPrinter), platform::vbOKOnly);
    return;
  }
  std::string inhoud;
  std::string fout;
  if (!werkkopie(inhoud, fout)) {
    platform::MsgBox(Module1::schermmelding(kGeenRapport) + ": " + fout, platform::vbOKOnly);
    return;
  }
  auto& pr = platform::printer();
  if (!pr.job_open()) pr.DeviceName = s.printer_object;
  try {
    if (!pr.job_openen()) return;
  } catch (const platform::Printerfout& e) {
    platform::MsgBox(platform::schermmelding(982, "Printer") + ": " + e.what(), platform::vbOKOnly);
    return;
  }
  u.uitvoer_naar = "printer";
  vervolg_positie = 0;
  pagina_vol = 0;
  pr.Orientation(1);
  linker_marge = marge_procent * pr.ScaleWidth() / 100;
  boven_marge = linker_marge;
  u.uitvoer_object = &pr;
  if (!s.fontnaam_printer.empty()) pr.FontName(s.fontnaam_printer);
  grootte_zetten(pr, s.fontgrootte_printer);
  rapport_tekenen(inhoud);
  afgedrukt = !gestopt;
  if (s.overzicht_keuze == 99) {
    // a batch that stopped ends its job itself, without an empty page after the last full one
    if (!gestopt) {
      pr.NewPage();
      if (u.pagina_teller != 0) ++u.pagina_teller;
    }
  } else {
    try {
      pr.EndDoc();
    } catch (const platform::Printerfout& e) {
      platform::MsgBox(platform::schermmelding(982, "Printer") + ": " + e.what(), platform::vbOKOnly);
    }
  }
  if (u.dagrapport_bezig) u.dagrapport_bezig = false;
}

void Rapportblad::mnu_scherm_Click() {
  if (bezig_) return;
  Bezig b(bezig_);
  const auto& s = Module1::state();
  auto& u = uitvoer();
  u.uitvoer_naar = "scherm";
  vervolg_positie = 0;
  pagina_vol = 0;
  auto& blad = venster().blad();
  linker_marge = 0.05 * blad.ScaleWidth();
  boven_marge = 0.05 * blad.Height();
  blad.Cls();
  u.uitvoer_object = &blad;
  if (!s.fontnaam_scherm.empty()) blad.FontName(s.fontnaam_scherm);
  grootte_zetten(blad, s.fontgrootte_scherm);
  blad.Cls();
  std::string inhoud;
  std::string fout;
  const auto gekopieerd = std::chrono::steady_clock::now();
  const bool gelukt = werkkopie(inhoud, fout);
  // The copy settles before it is read; the wait does not let the window run.
  std::this_thread::sleep_until(gekopieerd + std::chrono::milliseconds(250));
  if (!gelukt) {
    blad.Print(Module1::schermmelding(kGeenRapport) + ": " + fout);
    return;
  }
  rapport_tekenen(inhoud);
  blad.Line(linker_marge / 2, boven_marge / 2, blad.Width() - linker_marge / 2, blad.Height() - boven_marge / 2,
            std::nullopt, Vorm::B);
}

void Rapportblad::volgendepagina_Click() {
  if (bezig_) return;
  Bezig b(bezig_);
  pagina_vol = 0;
  venster().overlay(nullptr, 0, 0, 0, 0);
  std::string inhoud;
  std::string fout;
  auto& o = vlak();
  bool gelukt = false;
  try {
    gelukt = lezen(rapportbestand("rapport.tyd"), inhoud, fout);
  } catch (const std::exception& e) {
    fout = e.what();
  }
  o.Cls();
  o.CurrentY = boven_marge;
  if (!gelukt) {
    o.Print(Module1::schermmelding(kGeenRapport) + ": " + fout);
    venster().volgende_pagina(false);
    return;
  }
  kolomkoppen_afdrukken();
  rapport_tekenen(inhoud);
}

namespace {
std::unique_ptr<Rapportblad>& geladen() {
  static std::unique_ptr<Rapportblad> r;
  static const bool herstel = platform::herstel_aanmelden([] { r.reset(); });
  (void)herstel;
  return r;
}
}  // namespace

Rapportblad& rapportblad() {
  auto& r = geladen();
  if (!r) r = std::make_unique<Rapportblad>();
  return *r;
}

void rapportblad_ontladen() {
  auto& r = geladen();
  if (r) r->venster_zetten(nullptr);
  r.reset();
}

}  // namespace Rapport
