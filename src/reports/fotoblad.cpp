/*
 * Lays the photos of a pipe's observations out on sheets of two or three, on screen or on the
 * printer. For each row the photo folder is determined, the file looked up, the picture cropped by
 * the stored margins and placed in its slot with a caption of distance, file name and code texts.
 * Fotobladrun keeps the position between sheets: volgend_blad makes one sheet, alles makes the
 * rest and einde closes the run once. The footer of a printed sheet is written only when the next
 * sheet starts or the run ends. Folder, pipe data and page counter come from shared program state.
 */
#include "reports/fotoblad.h"


#include <algorithm>
#include <cmath>

#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/beeldbuffer.h"
#include "platform/deur_beeld.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/tekstomslag.h"
#include "reports/rapportblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

constexpr int kFoto = 288;

std::string kol(const Module1::Tabelrij& rij, int c) { return rij[static_cast<std::size_t>(c)].tekst(); }

// The text of a code-table cell: what follows its first "=", or all of it.
std::string celtekst(const std::string& cel) {
  const auto is = cel.find('=');
  return is == std::string::npos ? cel : cel.substr(is + 1);
}

std::string links(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

int marge_instelling(const char* sleutel) {
  return static_cast<int>(Module1::getal_lezen(platform::GetSetting("Kartodeel_EN", "frm_fotoblad", sleutel, "0")));
}

}  // namespace

// Under "kavorint" the last part of the known folder is placed beneath foto_pad; otherwise the
// folder is the inspection file's path without its last four characters, so "a/werk.abc" gives
// "a/werk". The result is stored in the shared state, where the next call under "kavorint" takes
// its last part again.
std::string fotomap_bepalen() {
  auto& s = Module1::state();
  std::string map;
  if (s.programmafunctie == "kavorint") {
    if (s.foto_pad.empty()) return s.fotomap;
    const std::string& oud = s.fotomap;
    const auto p = oud.find_last_of("\\/");
    map = platform::pad_samenvoegen(s.foto_pad, p == std::string::npos ? oud : oud.substr(p + 1));
  } else {
    const std::string& b = s.huidig_inspectiebestand;
    map = b.size() > 4 ? b.substr(0, b.size() - 4) : std::string();
  }
  Module1::fotomap_zoeken(map);
  s.fotomap = map;
  return map;
}

std::string alternatieve_fotonaam(const std::string& foto, const std::string& alg5, const std::string& alg7) {
  const std::string prefix = fotoprefix(foto, alg5, alg7);
  return prefix.empty() ? std::string() : prefix + Module1::bijsnijden(foto);
}

// All five spellings of the first name are tried before the alternative. For "12" these are 12,
// 12.jpg, 12.bmp, foto12.jpg and foto12.bmp, and the first that exists wins. Empty when none does.
std::string foto_zoeken(const std::string& fotomap, const std::string& foto, const std::string& alternatief) {
  std::vector<std::string> namen;
  for (const std::string& naam : {foto, alternatief}) {
    // A name from the file never leaves the photo folder.
    if (naam.empty() || !platform::veilige_bestandsnaam(naam) || naam.find(':') != std::string::npos) continue;
    for (const std::string& kandidaat : {naam, naam + ".jpg", naam + ".bmp", "foto" + naam + ".jpg", "foto" + naam + ".bmp"})
      if (auto pad = platform::zoek_zonder_hoofdletters(fotomap, kandidaat); pad && platform::bestand_bestaat(*pad))
        return *pad;
  }
  return {};
}

std::string foto_van_rij(const Module1::Tabelrij& rij) {
  const std::string map = fotomap_bepalen();
  const auto& alg = Module1::records().alg_waarden;
  const std::string foto = Module1::bijsnijden(kol(rij, 11));
  // The alternative name is built from the current general record, so that record must belong to
  // the same inspection as the row.
  return foto_zoeken(map, foto, alternatieve_fotonaam(foto, alg[5], alg[7]));
}

QImage geenfoto() {
  QImage beeld = platform::beeld_lezen(Module1::programmabestand("geenfoto.jpg"));
  if (beeld.isNull()) {
    // A plain grey picture stands in when the file can't be read, so callers get a picture with a
    // real width and height.
    beeld = QImage(400, 300, QImage::Format_RGB32);
    beeld.fill(Qt::lightGray);
  }
  return beeld;
}

std::optional<QImage> fotobeeld_gevonden(const Module1::Tabelrij& rij) {
  const std::string pad = foto_van_rij(rij);
  if (pad.empty()) return std::nullopt;
  // A file that is no picture, is damaged or passes the reader's limit counts as none.
  QImage beeld = platform::beeld_lezen(pad);
  if (beeld.isNull()) return std::nullopt;
  return beeld;
}

QImage fotobeeld_van_rij(const Module1::Tabelrij& rij) {
  std::optional<QImage> beeld = fotobeeld_gevonden(rij);
  return beeld ? std::move(*beeld) : geenfoto();
}

std::vector<std::string> fotobijschrift(const Module1::Tabelrij& rij) {
  const auto& rec = Module1::records();
  const std::string code = Module1::bijsnijden(kol(rij, 2));
  std::string afstand = "0.00";
  if (!code.empty() && (code[0] == 'B' || code[0] == 'A')) {
    double lengte = Module1::getal_lezen(rec.riool_waarden[24]);
    // A pipe without a recorded length counts as 20 when the general field is "C" and as 50
    // otherwise, since a distance measured from the other end needs a length to subtract from.
    if (rec.alg_waarden[4] == "C" && lengte == 0) lengte = 20;
    if (lengte == 0) lengte = 50;
    const double a = rij[0].getal();
    // With "2" in column 13 the distance is turned round: length 50 and distance 12.5 give 37.5.
    afstand = afstand_tekst(kol(rij, 13) == "2" ? lengte - a : a);
  }
  // The code is looked up in growing pieces: "BABBA" as "BAB", "BABB" and "BABBA". An unknown
  // three- or five-character code shows question marks, while an unknown four-character one adds
  // no line.
  const auto* r1 = codetabelrij(links(code, 3), true);
  const std::string t1 = r1 ? (*r1)[3] : "??????";
  std::vector<std::string> regels{afstand + " m1 " + Module1::melding(kFoto) + " " + Module1::bijsnijden(kol(rij, 11)) + ": " +
                                  celtekst(t1)};
  if (!kol(rij, 3).empty())
    if (const auto* r2 = codetabelrij(links(code, 4), false); r2 && !Module1::bijsnijden(celtekst((*r2)[4])).empty())
      regels.push_back(celtekst((*r2)[4]));
  if (code.size() > 4) {
    // The five-character codes keep their text in the class column of the code tree.
    const auto* r3 = codetabelrij(links(code, 5), true);
    const std::string t3 = celtekst(r3 ? (*r3)[5] : "??????");
    if (!Module1::bijsnijden(t3).empty()) regels.push_back(t3);
  }
  if (!Module1::bijsnijden(kol(rij, 15)).empty()) regels.push_back(kol(rij, 15));
  return regels;
}

Fotomarges fotomarges_lezen() {
  return {marge_instelling("marge_boven"), marge_instelling("marge_onder"), marge_instelling("marge_links"),
          marge_instelling("marge_rechts")};
}

bool marges_bruikbaar(const Fotomarges& m, int breedte, int hoogte) {
  // The sums must stay below the size, so at least one pixel is left: on a width of 400, margins
  // 200 and 199 pass, 200 and 200 do not.
  return m.boven >= 0 && m.onder >= 0 && m.links >= 0 && m.rechts >= 0 && m.boven + m.onder < hoogte &&
         m.links + m.rechts < breedte;
}

QImage foto_bijsnijden(const QImage& beeld, const Fotomarges& m) {
  if (!marges_bruikbaar(m, beeld.width(), beeld.height())) return beeld;
  return beeld.copy(m.links, m.boven, beeld.width() - m.links - m.rechts, beeld.height() - m.boven - m.onder);
}

// The slots and the gaps between them fill 85% of the height, each gap being 5%. For height 1000
// and three slots: (850 - 100) / 3 = 250, with tops at 50, 350 and 650 and the last slot ending at
// 900.
double slothoogte(double hoogte, int n) { return (0.85 * hoogte - 0.05 * hoogte * (n - 1)) / n; }

double slotboven(double hoogte, int n, int slot) { return 0.05 * hoogte + slot * (slothoogte(hoogte, n) + 0.05 * hoogte); }

Fotovak fotovak_bepalen(double breedte, double hoogte, int n, int slot, int w, int h, const Fotomarges& m,
                        double bijschrift) {
  Fotovak v;
  // a photo keeps half its slot at the least
  const double slot_h = slothoogte(hoogte, n);
  // The gap below a slot already holds 5% of the height; only what the caption needs beyond that
  // is taken from the photo. Height 1000, three slots and a caption of 80 give 250 - 30 = 220,
  // with 125 as the floor.
  const double s = std::max(0.5 * slot_h, slot_h - std::max(0.0, bijschrift - 0.05 * hoogte));
  v.boven = slotboven(hoogte, n, slot);
  if (w <= 0 || h <= 0) return v;
  // The same test as in foto_bijsnijden, so frame and cropped picture agree when the margins are
  // refused.
  const Fotomarges mm = marges_bruikbaar(m, w, h) ? m : Fotomarges{};
  v.hoogte = s * (h - mm.boven - mm.onder) / h;
  // Divided by h as well, to keep the proportions: an uncropped 400 by 300 picture at s = 220
  // becomes about 293 wide.
  v.breedte = s * (w - mm.links - mm.rechts) / h;
  v.links = (breedte - v.breedte) / 2;
  return v;
}

namespace {
bool heeft_foto(const Module1::Tabelrij& rij) { return !Module1::bijsnijden(kol(rij, 11)).empty(); }
}  // namespace

bool fotobladen_te_printen(const Waarnemingen& tabel) { return std::any_of(tabel.begin(), tabel.end(), heeft_foto); }

int fotos_per_blad() { return platform::GetSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad", "3") == "2" ? 2 : 3; }

void fotos_per_blad_bewaren(int n) { platform::SaveSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad", std::to_string(n)); }

// Resets the photo-sheet flag and the window, then fixes page size, rows and margins for the whole
// run. Rows without a photo name are left out, so they take no slot; any n other than 2 means 3.
Fotobladrun::Fotobladrun(const Waarnemingen& tabel, int n, bool afdrukken, Fotobladvenster& venster)
    : n_(n == 2 ? 2 : 3), afdrukken_(afdrukken), venster_(venster) {
  auto& u = uitvoer();
  u.fotoblad_in_rapport = false;
  venster_.toon_bladen(false);
  leegmaken();
  if (Module1::state().printer_aanwezig) {
    auto& pr = platform::printer();
    breedte_ = pr.ScaleWidth();
    hoogte_ = pr.ScaleHeight();
    tpp_x_ = pr.TwipsPerPixelX();
    tpp_y_ = pr.TwipsPerPixelY();
  }
  venster_.pagina(breedte_, hoogte_);
  for (const auto& rij : tabel)
    if (heeft_foto(rij)) rijen_.push_back(rij);
  marges_ = fotomarges_lezen();
}

void Fotobladrun::leegmaken() {
  for (int slot = 0; slot < 3; ++slot) {
    venster_.vak(slot, nullptr, {});
    venster_.bijschrift(slot, "", 0, 0);
  }
}

void Fotobladrun::voet_en_pagina() {
  auto& u = uitvoer();
  auto& pr = platform::printer();
  // above the photos' frames, which start at the top margin
  rapportblad().paginanummer(u.pagina_teller, 2 * bovenmarge - 1.1 * pr.TextHeight("6"), bovenmarge);
  // A counter at 0 stays 0; any other value moves on for the next page.
  if (u.pagina_teller != 0) ++u.pagina_teller;
}

// Makes one sheet and tells whether another follows. Seven photos at three a sheet give true, true
// and false; the last sheet calls einde itself before returning.
bool Fotobladrun::volgend_blad() {
  if (klaar_) return false;
  if (volgende_ >= rijen_.size()) {
    einde();
    return false;
  }
  auto& u = uitvoer();
  auto& pr = platform::printer();
  if (volgende_ > 0) {
    if (afdrukken_) {
      if (u.fotoblad_in_rapport) {
        // Closes the previous sheet, so this must come before any drawing for the new one.
        voet_en_pagina();
        pr.NewPage();
      }
    } else {
      // A last sheet with fewer photos would otherwise still show those of the sheet before.
      leegmaken();
    }
  }
  const std::size_t eind = std::min(rijen_.size(), volgende_ + static_cast<std::size_t>(n_));
  // On paper the captions take the printer's font, whatever the report before left in force, and
  // go on on as many lines as they need up to the right margin; the sheet's photos leave room
  // for the longest.
  auto& s = Module1::state();
  const double rechts = 0.975 * breedte_;
  auto bijschriftregels = [&](const Module1::Tabelrij& rij, double links) {
    std::vector<std::string> regels;
    for (const auto& r : fotobijschrift(rij))
      for (auto& deel : platform::regels_in_ruimte(pr, r, rechts - links)) regels.push_back(std::move(deel));
    return regels;
  };
  double bijschrift = 0;
  if (afdrukken_) {
    if (!s.fontnaam_printer.empty()) pr.FontName(s.fontnaam_printer);
    pr.FontSize(s.fontgrootte_printer);
    pr.FontBold(false);
    pr.FontItalic(false);
    // measured from the margin: the narrowest room a caption can have
    for (std::size_t i = volgende_; i < eind; ++i)
      bijschrift = std::max(bijschrift, 50 + static_cast<double>(bijschriftregels(rijen_[i], 0.025 * breedte_).size()) * pr.TextHeight());
  }
  // the last caption ends above the page's footer: where the footer reaches higher than the
  // sheet's bottom slot leaves room for, the photos leave that much more room
  double voet = 0;
  if (afdrukken_) voet = std::max(0.0, 0.95 * hoogte_ - rapportblad().voet_boven());
  for (std::size_t i = volgende_; i < eind; ++i) {
    const int slot = static_cast<int>(i - volgende_);
    std::optional<QImage> gevonden = fotobeeld_gevonden(rijen_[i]);
    if (!gevonden) ontbrekend_.push_back(Module1::bijsnijden(kol(rijen_[i], 11)));
    const QImage beeld = gevonden ? std::move(*gevonden) : geenfoto();
    // Takes the size before cropping, because fotovak_bepalen subtracts the margins itself.
    const Fotovak v = fotovak_bepalen(breedte_, hoogte_, n_, slot, beeld.width(), beeld.height(), marges_, bijschrift + voet);
    const QImage bijgesneden = foto_bijsnijden(beeld, marges_);
    venster_.vak(slot, &bijgesneden, v);
    if (afdrukken_) {
      pr.Line(v.links, v.boven, v.links + v.breedte, v.boven + v.hoogte, std::nullopt, platform::Vorm::B);
      platform::Beeldbuffer buffer;
      buffer.laden(bijgesneden);
      // The buffer is drawn in pixels, while the frame is in the printer's scale units, hence the
      // division.
      buffer.tekenen(pr, v.links / tpp_x_, v.boven / tpp_y_, v.breedte / tpp_x_, v.hoogte / tpp_y_);
      u.fotoblad_in_rapport = true;
    }
    const auto regels = fotobijschrift(rijen_[i]);
    std::string tekst;
    for (const auto& r : regels) tekst += (tekst.empty() ? "" : "\n") + r;
    venster_.bijschrift(slot, tekst, v.links, v.boven + v.hoogte + 50);
    if (afdrukken_) {
      // a caption starts at its photo's left side, or at the margin where that leaves it more
      // lines than the room kept for it
      double links = v.links;
      // Compared with the caption room alone, without the footer's share. If two lines were kept
      // and the text needs three from the photo's left side, it starts at the margin, where it was
      // measured to fit.
      if (50 + static_cast<double>(bijschriftregels(rijen_[i], links).size()) * pr.TextHeight() > bijschrift) links = 0.025 * breedte_;
      pr.CurrentY = v.boven + v.hoogte + 50;
      for (const auto& r : bijschriftregels(rijen_[i], links)) {
        pr.CurrentX = links;
        pr.Print(r);
      }
      u.fotoblad_in_rapport = true;
    }
  }
  volgende_ = eind;
  if (volgende_ >= rijen_.size()) {
    einde();
    return false;
  }
  if (!afdrukken_) venster_.volgend_blad(true);
  return true;
}

void Fotobladrun::alles() {
  while (volgend_blad()) {
  }
  if (!klaar_) einde();
}

// Does its work once, guarded by klaar_. The last printed sheet still lacks its footer; after that
// a series gets a new page for what follows, and a single report ends the print job.
void Fotobladrun::einde() {
  if (klaar_) return;
  klaar_ = true;
  auto& u = uitvoer();
  if (afdrukken_ && u.fotoblad_in_rapport) {
    voet_en_pagina();
    auto& pr = platform::printer();
    if (u.reeks_afdrukken) pr.NewPage();
    else pr.EndDoc();
  }
  venster_.volgend_blad(false);
  venster_.toon_bladen(true);
}

void fotobladen_afdrukken(const Waarnemingen& tabel, int n, Fotobladvenster& venster) {
  auto& u = uitvoer();
  auto& pr = platform::printer();
  // The footers go to the printer, whichever output the report left behind.
  const auto object = u.uitvoer_object;
  const std::string naar = u.uitvoer_naar;
  u.uitvoer_object = &pr;
  u.uitvoer_naar = "printer";
  // Restores the report's output in its destructor, so also when printing throws.
  struct Terug {
    Uitvoer& u;
    platform::Tekenvlak* object;
    std::string naar;
    ~Terug() {
      u.uitvoer_object = object;
      u.uitvoer_naar = naar;
    }
  } terug{u, object, naar};
  const double m = Module1::getal_lezen(platform::GetSetting("Kartodeel_EN", "frm_tekst", "1 op 1 marge boven", "2.5"));
  // photo sheets are portrait pages, in whatever job they print
  pr.Orientation(1);
  Fotobladrun run(tabel, n, true, venster);
  // Set before alles(), since every footer is placed by it.
  run.bovenmarge = m * pr.ScaleHeight() / 100;
  run.alles();
  // a sheet of grey places says which photos it lacks, as a sheet without photos says why
  if (!run.ontbrekend().empty()) {
    constexpr std::size_t kGenoemd = 20;
    std::string namen;
    const auto& o = run.ontbrekend();
    // At most twenty names are listed and the rest counted: 23 missing photos end in "(+3)".
    for (std::size_t i = 0; i < o.size() && i < kGenoemd; ++i) namen += (i == 0 ? " " : ", ") + o[i];
    if (o.size() > kGenoemd) namen += " (+" + std::to_string(o.size() - kGenoemd) + ")";
    platform::MsgBox(Module1::schermmelding(kFotosZonderBestand) + namen, platform::vbOKOnly);
  }
}

}  // namespace Rapport
