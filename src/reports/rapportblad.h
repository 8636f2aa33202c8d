#pragma once
// The renderer of report descriptions: the run over a description on the printer or on the
// report window's sheet, the page-end check and the column-header block, the page header and
// footer of every printed report page, the pictures of the descriptions, and the print, preview
// and next-page commands. Its state lives as long as the report window; the window itself is
// reached through `Venster`, so the renderer runs headless in tests.
#include "platform/tekenvlak.h"

#include <QImage>

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Rapport {

// What the report window offers the renderer.
class Venster {
 public:
  virtual ~Venster() = default;
  // The sheet (Picture1).
  virtual platform::Tekenvlak& blad() = 0;
  // A description's page set-up: the sheet this wide (twips) and as high as the window's inner
  // area, the window at the top left and as wide as the sheet and its scroll bar.
  virtual void blad_indelen(double breedte) = 0;
  // "Volgende pagina": enabled or not; made visible.
  virtual void volgende_pagina(bool aan) = 0;
  virtual void volgende_pagina_tonen() {}
  // The visible picture of a placement on the sheet (twips of the sheet); one picture: a second
  // placement moves it. Null hides it.
  virtual void overlay(const QImage* beeld, double links, double boven, double breedte, double hoogte) = 0;
  // Let pending window events run once.
  virtual void gebeurtenissen() {}
  // The run is asked to stop: a printed run ends at its next full page, without starting another.
  virtual bool stoppen() { return false; }
};

// A window without a screen: the sheet is an image of the printer's paper size (12,000 twips
// wide without a printer).
class Geheugenvenster : public Venster {
 public:
  Geheugenvenster();
  platform::Tekenvlak& blad() override;
  void blad_indelen(double breedte) override;
  void volgende_pagina(bool aan) override { volgende_aan = aan; }
  void volgende_pagina_tonen() override { volgende_zichtbaar = true; }
  void overlay(const QImage* beeld, double links, double boven, double breedte, double hoogte) override;

  bool volgende_aan = false;
  bool volgende_zichtbaar = false;
  bool overlay_zichtbaar = false;
  double overlay_links = 0, overlay_boven = 0, overlay_breedte = 0, overlay_hoogte = 0;
  int binnenhoogte_pixels = 700;

 private:
  // The sheet is made when something is drawn on it: a print job only asks the window to let its
  // events pass, and making a sheet of the paper's size would hold up the job's first page.
  std::optional<platform::Beeldvlak> blad_;
  int breedte_pixels_ = 1, hoogte_pixels_ = 1;
};

// The image lists of the report pictures: the report window's first (5) and second (1), and the
// data window's (4).
enum class Beeldlijstsoort { rapportblad1, rapportblad2, bestanden1 };
const QImage& lijstbeeld(Beeldlijstsoort lijst, int nummer);

// `Overzichten_marge` as a margin percentage: twice the number, read with "." or "," as the
// decimal sign; 0 or no number counts as 2.5.
double marge_procent_uit(const std::string& instelling);

class Rapportblad {
 public:
  explicit Rapportblad(Venster* venster = nullptr);

  // The window the renderer works in; null: a window without a screen of its own.
  void venster_zetten(Venster* venster);
  Venster& venster();

  // The window's start-up: the margin from the settings.
  void laden();

  // The commands. Print: the whole description on the printer; preview: its first sheet; next
  // page: the sheet after. While a run is under way none starts.
  void mnu_printer_Click();
  void mnu_scherm_Click();
  void volgendepagina_Click();
  bool bezig() const { return bezig_; }
  // The last print command reached the printer (not cancelled, no printer, nothing unreadable).
  bool afgedrukt = false;
  // The last printed run stopped at a page end before the description's end, as it was asked.
  bool gestopt = false;

  // One run over a description (the contents of rapport.tyd).
  void rapport_tekenen(const std::string& beschrijving);
  void tekstregel_afdrukken(const std::string& regel);
  void pagina_einde_controleren();
  void kolomkoppen_afdrukken();

  // The page header and footer of the current printed page (nothing on the screen or with the
  // page counter at 0). Errors of the logo are the caller's, but under the second profile.
  // A sheet whose frame's top line lies at `kader_boven` has its number above that line, clear of
  // it in the number's own font, whatever font the sheet had in force.
  void paginanummer(int nummer, double marge, std::optional<double> kader_boven = std::nullopt);
  // Where the printed page's footer begins: what a page's rows and blocks end above (under NBN
  // the lines of version, date and order code above the frame's bottom; else the frame's bottom,
  // 2.5 % of the sheet above its edge).
  double voet_boven();
  // Where a list page's first line begins: at the top margin, or under the page number where
  // the number, just under the border's top line, reaches below that margin (a large font).
  double inhoud_boven() const;
  // A picture of the image lists at `top` (a fraction of the page height); width and left as
  // fractions of the page width, written with "." (rewritten with the locale's sign).
  void embleem_zetten(std::string& best, std::string& breedte, std::string& hoogte, std::string& marge, double top);

  // The window's state.
  double marge_procent = 5;
  double linker_marge = 0;
  double boven_marge = 0;
  // The interpreter's state.
  std::size_t vervolg_positie = 0;
  int pagina_vol = 0;
  int kolom_modus = 0;
  std::array<double, 51> kolom_breedtes{};
  int aantal_kolommen = 0;
  double kolom_som = 0;
  double rechter_rand = 0;
  std::array<std::string, 51> koprij_kolomtekst, koprij_kolomtekst1, koprij_kolomtekst3, koprij_kolomtekst2;

 private:
  platform::Tekenvlak& vlak();
  // The foot of the page number printed on the current list page; 0 when none stands there.
  double nummer_voet_ = 0;
  // The NBN footer's lines in the surface's current font, and where the first of `regels` lines
  // stands.
  std::vector<std::string> voetregels(platform::Tekenvlak& o);
  static double voetregel_y(platform::Tekenvlak& o, std::size_t regels);
  void pagina_rand();
  void hoofd(const std::string& titel);
  void hoofd2(const std::string& titel);
  void layout(const std::string& parameters);
  void formkop(const std::string& titel);
  // A line of a title at the left margin as it is, the position on the line after it.
  void titelregel_afdrukken(const std::string& regel);
  void logo(const QImage& beeld, double marge);
  double kolom_tot(int kolom) const;
  // The columns of a row of cells widened so that each value stands whole before the next cell
  // that holds text (in a row of captions `kop`, also the first word of a caption of words);
  // returns the width the row takes from the left margin at the current font.
  // And the same for every row of the table that starts at byte `vanaf`, with its columns and
  // rules: the width the table takes.
  double rij_indelen(const std::string& regel, bool kop = false);
  double tabel_indelen(const std::string& beschrijving, std::size_t vanaf);
  // The cells of a row of a table: each where it starts from the left margin, its text as it
  // fits its room (free text up to the next cell that holds text, the last one up to the page's
  // border, ending in an ellipsis where it is cut; a value whole), and its colour when the row
  // names one; `passend` false: each text whole.
  struct Cel {
    double x = 0;
    std::string tekst;
    std::optional<long> kleur;
  };
  std::vector<Cel> celrij(const std::string& regel, bool passend = true);

  Venster* venster_ = nullptr;
  std::unique_ptr<Geheugenvenster> eigen_;
  bool bezig_ = false;
  double kop_x_ = 0;
  double kop_y_ = 0;
  // What each column of the table took beyond its width so that its values stand whole.
  std::array<double, 51> kolom_verbreding_{};
  // The font size before a table was made to fit the page; none while no table was.
  std::optional<double> lettergrootte_voor_tabel_;
};

// The renderer of the loaded report window; tests reset it.
Rapportblad& rapportblad();
// The window is unloaded: its state goes (output left on its sheet goes back to none).
void rapportblad_ontladen();

}  // namespace Rapport
