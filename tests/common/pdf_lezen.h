#pragma once
// Reading a printed report back: the words of a PDF with their boxes (pdftotext -bbox) and a
// page's pixels (pdftoppm). Positions are twips from the top left of the sheet.
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct PdfWoord {
  std::string tekst;  // UTF-8
  double links = 0, boven = 0, rechts = 0, onder = 0;
};

struct PdfPagina {
  double breedte = 0, hoogte = 0;  // twips
  std::vector<PdfWoord> woorden;
  // The first word with this text; null when there is none.
  const PdfWoord* woord(const std::string& tekst) const;
  // The words in reading order joined by blanks.
  std::string tekst() const;
};

// The words of every page in reading order, or with `tekenvolgorde` in the order they were drawn.
std::vector<PdfPagina> pdf_lezen(const std::string& pdf, bool tekenvolgorde = false);

// What is wrong with the places of a page's words, one text per fault: a word's box outside the
// sheet, a word lower than `kleinste_hoogte` twips (body text: 5 points), two words of one row on
// one spot (their boxes overlapping by more than a quarter of the narrower one). Empty: every word
// stands at its place.
std::vector<std::string> plaatsfouten(const PdfPagina& pagina, double kleinste_hoogte = 100);
// The same for every page of a document, each fault with its page number; a document without
// pages or without words is a fault too.
std::vector<std::string> plaatsfouten(const std::vector<PdfPagina>& paginas, double kleinste_hoogte = 100);
// What differs between one document printed twice: `gedrukt` as printed to a PDF file,
// `wachtrij` as it came back from a print queue, whose driver may rewrite the fonts so that the
// letters no longer read back as words. Each page is drawn at `dpi`: every dark dot of one has a
// dark dot within a dot of it on the other, but for a share `tolerantie` of them.
std::vector<std::string> beeldverschillen(const std::string& gedrukt, const std::string& wachtrij, int dpi = 72,
                                          double tolerantie = 0.03);
// A frame on a page, in twips from the top left of the sheet.
struct Kader {
  double links = 0, boven = 0, rechts = 0, onder = 0;
};
// What differs between the words of a page as the screen shows it and the same page printed:
// every word of `scherm` stands on `papier` in the same order (the printed page may hold more
// words between them), whole, and inside `kader`. Both pages read in the order they were drawn.
// One text per fault.
std::vector<std::string> woordverschillen(const PdfPagina& scherm, const PdfPagina& papier, const Kader& kader);
// The faults for a test's message: how many, and the first few.
std::string opsomming(const std::vector<std::string>& fouten);
// Page `pagina` (from 1) at `dpi`; a null image when it cannot be made.
QImage pdf_beeld(const std::string& pdf, int pagina, int dpi = 72);
// Page `pagina` (from 1) at `dpi` with its lines, fills and pictures but without its texts; a
// null image when it cannot be made.
QImage pdf_beeld_zonder_tekst(const std::string& pdf, int pagina, int dpi = 144);
// Every page of `pdf` so, drawn in one run; empty when they cannot be made.
std::vector<QImage> pdf_beelden_zonder_tekst(const std::string& pdf, int dpi = 144);
// Page `pagina` (from 1) at `dpi` with its texts alone (no lines, fills or pictures); a null image
// when it cannot be made.
QImage pdf_beeld_alleen_tekst(const std::string& pdf, int pagina, int dpi = 288);
// Whether the letters of two words touch or cross: on `tekst` (the page's texts alone), one stroke
// of ink runs from where only the one word stands into where only the other stands. Word boxes
// hold the font's whole room above and below the letters, so boxes of two lines can overlap while
// their letters stand apart; this tells the two apart.
bool letters_raken(const PdfPagina& pagina, const QImage& tekst, const PdfWoord& a, const PdfWoord& b);
// The words of a page that stand on something drawn: a line, hatching or a fill other than white
// within the word's box (its letters' height, a dot in from its sides) on `ondergrond`, the page
// drawn without its texts. `mee` chooses the words looked at (every word when it is empty). One
// text per word.
std::vector<std::string> woorden_op_lijnen(const PdfPagina& pagina, const QImage& ondergrond,
                                           const std::function<bool(const PdfWoord&)>& mee = {});

// Where a test writes its PDF `naam`: the folder KAV_RAPPORTEN names when it is set (so the
// pages can be looked at), else `map`.
std::string pdf_pad(const std::string& map, const std::string& naam);

}  // namespace testsupport
