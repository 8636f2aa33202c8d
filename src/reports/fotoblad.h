#pragma once
// The photo sheets of a pipe or manhole: for each observation with a photo, its picture (found in
// the photo folder of the inspection file, else the placeholder) cropped to the office's photo
// margins, two or three to a sheet with their captions, on the window's page area or on the
// printer within the report's print job. The window (forms/frm_fotoblad.h) only shows what a run
// hands it.
#include <QImage>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/waarnemingentabel.h"

namespace Rapport {

using Waarnemingen = std::array<Module1::Tabelrij, Module1::kTabelRijen>;

// --- The photo of a row ---
// The photo folder of the open file for a row, written to `fotomap`: in the viewer function the
// viewer's photo path with the folder's last part (unchanged without a photo path), else the
// inspection file without its extension; completed by the folder lookup.
std::string fotomap_bepalen();
// The time-stamp form of a photo name under its order and company prefix, or "" for a name of
// another form.
std::string alternatieve_fotonaam(const std::string& foto, const std::string& alg5, const std::string& alg7);
// The first existing file of the candidates of the name (and of the alternative name), found
// regardless of letter case in the folder; "" when none exists. Only a bare name is tried: a name
// with a separator, "..", or a drive finds nothing.
std::string foto_zoeken(const std::string& fotomap, const std::string& foto, const std::string& alternatief);
// The photo file of an observation row of the current pipe or manhole, or "".
std::string foto_van_rij(const Module1::Tabelrij& rij);
// The picture shown where no photo is found or readable.
QImage geenfoto();
// The picture of a row's photo; none when its file is not found or holds no picture.
std::optional<QImage> fotobeeld_gevonden(const Module1::Tabelrij& rij);
// The picture of a row: its photo, else the placeholder.
QImage fotobeeld_van_rij(const Module1::Tabelrij& rij);

// The one to four caption lines of a row: distance, photo and main-code text; characterisation
// (with a class); the five-character text; the remark.
std::vector<std::string> fotobijschrift(const Module1::Tabelrij& rij);

// --- The sheet ---
struct Fotomarges {
  int boven = 0, onder = 0, links = 0, rechts = 0;
};
// The photo margins of the settings (pixels).
Fotomarges fotomarges_lezen();
// Margins that leave at least one pixel and none negative; others leave the photo uncropped.
bool marges_bruikbaar(const Fotomarges& m, int breedte, int hoogte);
// The photo with its margins cut off (uncropped when the margins are not usable).
QImage foto_bijsnijden(const QImage& beeld, const Fotomarges& m);

// Slot height and slot tops of a sheet `hoogte` twips high with `n` photos.
double slothoogte(double hoogte, int n);
double slotboven(double hoogte, int n, int slot);
// The box of a photo of `w` × `h` pixels in its slot: the slot's height for the uncropped photo,
// the cropped part keeping the pixel's size, centred on the sheet. `bijschrift`: the room its
// caption takes below it; what the gap to the next slot does not hold is taken off the photo's
// height.
struct Fotovak {
  double links = 0, boven = 0, breedte = 0, hoogte = 0;
};
Fotovak fotovak_bepalen(double breedte, double hoogte, int n, int slot, int w, int h, const Fotomarges& m,
                        double bijschrift = 0);

// The photos per sheet of the settings: 2 or 3 (3 for anything else).
int fotos_per_blad();
void fotos_per_blad_bewaren(int n);

// What the photo sheet window offers a run.
class Fotobladvenster {
 public:
  virtual ~Fotobladvenster() = default;
  // The page area, this big in twips.
  virtual void pagina(double breedte, double hoogte) = 0;
  // The photo box of a slot with its picture; null hides it.
  virtual void vak(int slot, const QImage* beeld, const Fotovak& v) = 0;
  // The caption of a slot at its place; "" empties and hides it.
  virtual void bijschrift(int slot, const std::string& tekst, double links, double boven) = 0;
  virtual void volgend_blad(bool zichtbaar) = 0;
  virtual void toon_bladen(bool zichtbaar) = 0;
};

// A window without a screen (the print entry of a report run without the window).
class Geen_fotobladvenster : public Fotobladvenster {
 public:
  void pagina(double, double) override {}
  void vak(int, const QImage*, const Fotovak&) override {}
  void bijschrift(int, const std::string&, double, double) override {}
  void volgend_blad(bool) override {}
  void toon_bladen(bool) override {}
};

// One run over the photo rows of a table (in the table's order), `n` to a sheet. A preview run
// builds one sheet per step and waits between sheets for the next step; a print run draws every
// sheet on the printer with its footer.
class Fotobladrun {
 public:
  Fotobladrun(const Waarnemingen& tabel, int n, bool afdrukken, Fotobladvenster& venster);
  // The next sheet; false when the run is over (after its end).
  bool volgend_blad();
  // Every sheet and the end.
  void alles();
  bool klaar() const { return klaar_; }
  // The top margin of the report sheets (twips), for the footer's place.
  double bovenmarge = 0;
  int aantal_fotos() const { return static_cast<int>(rijen_.size()); }
  // The names of the photos the sheets so far showed as the placeholder: no file, or none that
  // holds a picture.
  const std::vector<std::string>& ontbrekend() const { return ontbrekend_; }

 private:
  void leegmaken();
  void einde();
  void voet_en_pagina();
  std::vector<Module1::Tabelrij> rijen_;
  int n_;
  bool afdrukken_;
  Fotobladvenster& venster_;
  std::size_t volgende_ = 0;
  bool klaar_ = false;
  double breedte_ = 12000, hoogte_ = 17000;
  double tpp_x_ = 15, tpp_y_ = 15;
  Fotomarges marges_;
  std::vector<std::string> ontbrekend_;
};

// The message that names the photos whose sheets printed the placeholder.
constexpr int kFotosZonderBestand = 352;

// Whether a row of the table has a photo, so that its photo sheets print a page.
bool fotobladen_te_printen(const Waarnemingen& tabel);
// The message that tells why the photo sheets of a table without photos print nothing.
constexpr int kGeenFotosTePrinten = 395;

// The print entry: the photo sheets of the table on the printer, ending with a new page while
// the report's series goes on, else with the end of the job; nothing for a table without photos.
void fotobladen_afdrukken(const Waarnemingen& tabel, int n, Fotobladvenster& venster);

}  // namespace Rapport
