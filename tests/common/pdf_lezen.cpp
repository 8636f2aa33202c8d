/*
 * Checks printed PDF files by running outside tools and studying what they produce. pdftotext
 * gives the words with their boxes, held in twips (a twentieth of a point), and pdftoppm or
 * Ghostscript draws pages as images. The checks work on those boxes, on the images, or on both,
 * with a scale of dots per twip to get from one to the other. Those that return a list put one
 * text in it per fault, so an empty list means that nothing was found.
 */
#include "common/pdf_lezen.h"

#include "common/programma.h"

#include <QTransform>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {
QString ontsnappen_terug(QString t) {
  t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&#39;", "'");
  // The ampersand goes last: "&amp;lt;" must end as the text "&lt;", and undoing "&amp;" first
  // would turn it into "<".
  return t.replace("&amp;", "&");
}
}  // namespace

// Returns the first word that matches exactly, or null. The pointer leads into woorden, so it
// holds only while that list is unchanged.
const PdfWoord* PdfPagina::woord(const std::string& tekst) const {
  for (const auto& w : woorden)
    if (w.tekst == tekst) return &w;
  return nullptr;
}

std::string PdfPagina::tekst() const {
  std::string t;
  for (const auto& w : woorden) t += (t.empty() ? "" : " ") + w.tekst;
  return t;
}

// The words come in the order pdftotext gives them; with tekenvolgorde, "-raw" asks for the order
// of the content stream instead. The last "-" sends the result to standard output, where draaien
// picks it up. A tool that did not finish gives no pages.
std::vector<PdfPagina> pdf_lezen(const std::string& pdf, bool tekenvolgorde) {
  std::vector<std::string> args = {"pdftotext", "-bbox", pdf, "-"};
  if (tekenvolgorde) args.insert(args.begin() + 1, "-raw");
  const Afloop a = draaien(args);
  std::vector<PdfPagina> paginas;
  if (!a.geeindigd) return paginas;
  // Read by hand, not by regular expression: a job of hundreds of pages gives megabytes of
  // output, which a pattern scans again from each match.
  const std::string& html = a.uit;
  // Reads one attribute of the tag between van and tot, and gives 0 if the tag lacks it. The bound
  // keeps it from taking the value of a later tag. Points become twips: width="595" gives 11900.
  auto getal = [&](std::size_t van, std::size_t tot, const char* naam) {
    const std::string sleutel = std::string(naam) + "=\"";
    const std::size_t b = html.find(sleutel, van);
    if (b == std::string::npos || b >= tot) return 0.0;
    return std::strtod(html.c_str() + b + sleutel.size(), nullptr) * 20;
  };
  for (std::size_t pos = 0;;) {
    // Whichever tag comes first is handled next, so words land on the page opened before them. A
    // tag that is not found gives npos, the largest value, and so loses the comparison below.
    const std::size_t pagina = html.find("<page ", pos), woord = html.find("<word ", pos);
    if (pagina == std::string::npos && woord == std::string::npos) break;
    if (pagina < woord) {
      const std::size_t eind = html.find('>', pagina);
      if (eind == std::string::npos) break;
      PdfPagina pg;
      pg.breedte = getal(pagina, eind, "width");
      pg.hoogte = getal(pagina, eind, "height");
      paginas.push_back(pg);
      pos = eind + 1;
      continue;
    }
    const std::size_t eind = html.find('>', woord);
    // A tag or word that is cut off ends the reading; what was read so far is kept.
    const std::size_t slot = eind == std::string::npos ? eind : html.find("</word>", eind);
    if (slot == std::string::npos) break;
    // Seven is the length of "</word>".
    pos = slot + 7;
    // A word before the first page tag has no page to go to and is dropped.
    if (paginas.empty()) continue;
    PdfWoord w;
    w.links = getal(woord, eind, "xMin");
    w.boven = getal(woord, eind, "yMin");
    w.rechts = getal(woord, eind, "xMax");
    w.onder = getal(woord, eind, "yMax");
    w.tekst = ontsnappen_terug(QString::fromUtf8(html.substr(eind + 1, slot - eind - 1))).toStdString();
    paginas.back().woorden.push_back(w);
  }
  return paginas;
}

// Looks for words that leave the sheet, are too low to read, or cover one another. Sizes are in
// twips, so a kleinste_hoogte of 100 asks for 5 points.
std::vector<std::string> plaatsfouten(const PdfPagina& pg, double kleinste_hoogte) {
  std::vector<std::string> fouten;
  auto naam = [](const PdfWoord& w) {
    return "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ", " + std::to_string(std::lround(w.boven)) +
           ")";
  };
  for (const auto& w : pg.woorden) {
    // One twip of slack takes up rounding in the boxes.
    if (w.links < -1 || w.boven < -1 || w.rechts > pg.breedte + 1 || w.onder > pg.hoogte + 1)
      fouten.push_back(naam(w) + " outside the sheet");
    if (w.onder - w.boven < kleinste_hoogte)
      fouten.push_back(naam(w) + " only " + std::to_string((w.onder - w.boven) / 20) + " pt high");
  }
  for (std::size_t i = 0; i < pg.woorden.size(); ++i) {
    const auto& a = pg.woorden[i];
    for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
      const auto& b = pg.woorden[j];
      // Two words share a row if their boxes overlap by at least half the lower one's height.
      // Words 200 high with tops at 1000 and 1080 overlap by 120 and are compared further; with
      // tops at 1000 and 1120 they overlap by 80 and are not. Boxes that lie apart give a negative
      // overlap and drop out too.
      const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
      if (hoog < 0.5 * std::min(a.onder - a.boven, b.onder - b.boven)) continue;  // not one row
      const double breed = std::min(a.rechts, b.rechts) - std::max(a.links, b.links);
      // Neighbours may touch a little: the overlap must pass both a quarter of the narrower word
      // and 10 twips. With a narrower word of 400, an overlap of 90 is accepted and one of 110 is
      // a fault.
      if (breed > 0.25 * std::min(a.rechts - a.links, b.rechts - b.links) && breed > 10)
        fouten.push_back(naam(a) + " and " + naam(b) + " on one spot");
    }
  }
  return fouten;
}

// A document without pages or without words is a fault in itself, since the checks per page would
// find nothing wrong with it. A single page without words is accepted as long as another page has
// some.
std::vector<std::string> plaatsfouten(const std::vector<PdfPagina>& paginas, double kleinste_hoogte) {
  std::vector<std::string> fouten;
  if (paginas.empty()) fouten.push_back("no pages");
  std::size_t woorden = 0;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    woorden += paginas[p].woorden.size();
    for (const auto& f : plaatsfouten(paginas[p], kleinste_hoogte)) fouten.push_back("page " + std::to_string(p + 1) + ": " + f);
  }
  if (!paginas.empty() && woorden == 0) fouten.push_back("no words");
  return fouten;
}

namespace {
// The dots of a page darker than mid-grey.
std::vector<std::vector<bool>> donker(const QImage& beeld) {
  // One byte per dot after this, so a scan line can be read directly by its x.
  const QImage g = beeld.convertToFormat(QImage::Format_Grayscale8);
  std::vector<std::vector<bool>> d(static_cast<std::size_t>(g.height()), std::vector<bool>(static_cast<std::size_t>(g.width())));
  for (int y = 0; y < g.height(); ++y) {
    const uchar* r = g.constScanLine(y);
    for (int x = 0; x < g.width(); ++x) d[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = r[x] < 128;
  }
  return d;
}

// The dark dots of `a` with no dark dot of `b` within one dot; and how many dark dots `a` has.
std::pair<long, long> zonder_buur(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b) {
  long los = 0, alle = 0;
  // Only the area that both images share is compared; beeldverschillen passes images of equal
  // size.
  const long h = static_cast<long>(std::min(a.size(), b.size()));
  for (long y = 0; y < h; ++y) {
    const long w = static_cast<long>(std::min(a[static_cast<std::size_t>(y)].size(), b[static_cast<std::size_t>(y)].size()));
    for (long x = 0; x < w; ++x) {
      if (!a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
      ++alle;
      bool buur = false;
      // The dot itself and its eight neighbours count, so an edge drawn one dot aside is no
      // difference. The search stops at the first hit.
      for (long dy = -1; dy <= 1 && !buur; ++dy)
        for (long dx = -1; dx <= 1 && !buur; ++dx) {
          const long yy = y + dy, xx = x + dx;
          buur = yy >= 0 && yy < h && xx >= 0 && xx < w && b[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)];
        }
      if (!buur) ++los;
    }
  }
  return {los, alle};
}
}  // namespace

// Draws both files page by page and compares their dark dots. The tolerance is the share of dark
// dots that may lack a counterpart: with 0.01 and 5000 dark dots, 50 may be loose and 51 is a
// fault.
std::vector<std::string> beeldverschillen(const std::string& gedrukt, const std::string& wachtrij, int dpi,
                                          double tolerantie) {
  std::vector<std::string> fouten;
  const std::size_t n = pdf_lezen(gedrukt).size();
  const std::size_t m = pdf_lezen(wachtrij).size();
  // With different page counts the pages cannot be paired, so the comparison ends here. Two files
  // without pages also fail, as they would otherwise count as equal.
  if (n != m || n == 0) {
    fouten.push_back(std::to_string(n) + " pages printed, " + std::to_string(m) + " from the queue");
    return fouten;
  }
  for (std::size_t p = 1; p <= n; ++p) {
    const QImage a = pdf_beeld(gedrukt, static_cast<int>(p), dpi);
    QImage b = pdf_beeld(wachtrij, static_cast<int>(p), dpi);
    if (a.isNull() || b.isNull()) {
      fouten.push_back("page " + std::to_string(p) + ": not drawn");
      continue;
    }
    // A landscape page comes out of the queue turned a quarter onto its portrait paper: it is
    // turned back (the way that fits best) before it is compared.
    std::vector<QImage> kandidaten = {b};
    if (a.size() != b.size() && a.size() == b.size().transposed())
      kandidaten = {b.transformed(QTransform().rotate(90)), b.transformed(QTransform().rotate(-90))};
    std::string beste;
    for (const QImage& k : kandidaten) {
      if (k.size() != a.size()) {
        beste = "page " + std::to_string(p) + ": not drawn alike";
        continue;
      }
      const auto da = donker(a), db = donker(k);
      std::string fout;
      // Compared both ways: the first finds marks that only the printed page has, the second marks
      // that only the queue's page has. One way alone would miss half of the differences.
      for (const auto& [los, alle] : {zonder_buur(da, db), zonder_buur(db, da)})
        if (fout.empty() && los > tolerantie * static_cast<double>(std::max(alle, 1L)))
          fout = "page " + std::to_string(p) + ": " + std::to_string(los) + " of " + std::to_string(alle) +
                 " dark dots have no counterpart";
      // One turn that fits is enough and wipes the fault of the turn tried before it. If neither
      // fits, the fault of the last one is reported.
      if (fout.empty()) {
        beste.clear();
        break;
      }
      beste = fout;
    }
    if (!beste.empty()) fouten.push_back(beste);
  }
  return fouten;
}

// Checks that the screen's words stand on paper in the same order and within the frame. Extra
// words on paper are passed over, so a printed header does no harm.
std::vector<std::string> woordverschillen(const PdfPagina& scherm, const PdfPagina& papier, const Kader& kader) {
  std::vector<std::string> fouten;
  if (scherm.woorden.empty()) fouten.push_back("the screen's page has no words");
  auto plaats = [](const PdfWoord& w) {
    return "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ", " + std::to_string(std::lround(w.boven)) + ")";
  };
  // The screen's words in their order, each found after the one before it.
  std::size_t p = 0;
  for (const auto& w : scherm.woorden) {
    std::size_t q = p;
    while (q < papier.woorden.size() && papier.woorden[q].tekst != w.tekst) ++q;
    if (q == papier.woorden.size()) {
      // The search position stays where it was, so one missing word does not spoil the rest. With
      // "A B C" on screen and "A C B" on paper, B is found last, and C, sought after it, is
      // reported as out of order.
      const bool elders = papier.woord(w.tekst) != nullptr;
      fouten.push_back("\"" + w.tekst + "\" " + (elders ? "printed out of order" : "not printed"));
      continue;
    }
    const auto& g = papier.woorden[q];
    if (g.links < kader.links - 1 || g.boven < kader.boven - 1 || g.rechts > kader.rechts + 1 || g.onder > kader.onder + 1)
      fouten.push_back(plaats(g) + " outside the frame");
    p = q + 1;
  }
  return fouten;
}

// Gives the full count but only the first eight faults, to keep a test's message readable.
std::string opsomming(const std::vector<std::string>& fouten) {
  std::string t = std::to_string(fouten.size()) + " faults";
  for (std::size_t i = 0; i < fouten.size() && i < 8; ++i) t += "\n  " + fouten[i];
  return t;
}

// Draws one page, counted from 1, and returns a null image if the tool fails. With "-singlefile"
// the tool adds no page number, so the name to load is known. The image is loaded before the
// temporary folder is removed at the end of the function.
QImage pdf_beeld(const std::string& pdf, int pagina, int dpi) {
  QTemporaryDir tmp;
  const std::string uit = tmp.path().toStdString() + "/pagina";
  const Afloop a = draaien({"pdftoppm", "-f", std::to_string(pagina), "-l", std::to_string(pagina), "-r", std::to_string(dpi), "-png",
                           "-singlefile", pdf, uit});
  if (!a.geeindigd || a.code != 0) return {};
  return QImage(QString::fromStdString(uit + ".png"));
}

// Ghostscript leaves the text out, so what remains is lines, fills and pictures; woorden_op_lijnen
// needs such a page as its background.
QImage pdf_beeld_zonder_tekst(const std::string& pdf, int pagina, int dpi) {
  QTemporaryDir tmp;
  const std::string uit = tmp.path().toStdString() + "/pagina.png";
  const Afloop a = draaien({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFILTERTEXT", "-sDEVICE=png16m", "-r" + std::to_string(dpi),
                           "-dFirstPage=" + std::to_string(pagina), "-dLastPage=" + std::to_string(pagina), "-sOutputFile=" + uit, pdf});
  if (!a.geeindigd || a.code != 0) return {};
  return QImage(QString::fromStdString(uit));
}

// The reverse filter: drawings and pictures are left out and the letters remain in grey, as
// letters_raken needs them.
QImage pdf_beeld_alleen_tekst(const std::string& pdf, int pagina, int dpi) {
  QTemporaryDir tmp;
  const std::string uit = tmp.path().toStdString() + "/pagina.png";
  const Afloop a = draaien({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFILTERVECTOR", "-dFILTERIMAGE", "-sDEVICE=pnggray",
                           "-r" + std::to_string(dpi), "-dFirstPage=" + std::to_string(pagina), "-dLastPage=" + std::to_string(pagina),
                           "-sOutputFile=" + uit, pdf});
  if (!a.geeindigd || a.code != 0) return {};
  return QImage(QString::fromStdString(uit));
}

// Tells whether the ink of two words is joined, which overlapping boxes alone do not prove. It
// starts from the ink that lies only in the first box, spreads over neighbouring ink dots, and
// answers true on reaching ink that lies only in the second box.
bool letters_raken(const PdfPagina& pagina, const QImage& tekst, const PdfWoord& a, const PdfWoord& b) {
  if (tekst.isNull() || pagina.breedte <= 0) return false;
  // The image is taken to show the whole page: 1240 dots across 11900 twips is about 0.104 dots
  // per twip, or 150 dpi.
  const double schaal = tekst.width() / pagina.breedte;  // dots per twip
  struct Vak {
    int x0, y0, x1, y1;
    bool in(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  const auto vak = [&](const PdfWoord& w) {
    // Rounded outwards, so that dots on the edge of a box still belong to it.
    return Vak{static_cast<int>(std::floor(w.links * schaal)), static_cast<int>(std::floor(w.boven * schaal)),
               static_cast<int>(std::ceil(w.rechts * schaal)), static_cast<int>(std::ceil(w.onder * schaal))};
  };
  const Vak va = vak(a), vb = vak(b);
  const auto inkt = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < tekst.width() && y < tekst.height() && qGray(tekst.pixel(x, y)) < 160;
  };
  // the strokes from where only the first word stands, within the two boxes
  const int x0 = std::min(va.x0, vb.x0), y0 = std::min(va.y0, vb.y0);
  // The edges of a box are inclusive, hence the extra one.
  const int w = std::max(va.x1, vb.x1) - x0 + 1, h = std::max(va.y1, vb.y1) - y0 + 1;
  if (w <= 0 || h <= 0) return false;
  std::vector<char> gezien(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  std::vector<std::pair<int, int>> rij;
  const auto nemen = [&](int x, int y) {
    // Staying within the two boxes keeps the spread from running through the ink of other words.
    // It also keeps the index into gezien in range, as that covers the rectangle around both.
    if (!(va.in(x, y) || vb.in(x, y)) || !inkt(x, y)) return;
    char& g = gezien[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0)];
    if (g) return;
    // Marked when it is put on the list, not when it is taken off, so a dot is handled only once
    // and the loop ends.
    g = 1;
    rij.emplace_back(x, y);
  };
  for (int y = va.y0; y <= va.y1; ++y)
    for (int x = va.x0; x <= va.x1; ++x)
      if (!vb.in(x, y)) nemen(x, y);
  while (!rij.empty()) {
    const auto [x, y] = rij.back();
    rij.pop_back();
    if (vb.in(x, y) && !va.in(x, y)) return true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) nemen(x + dx, y + dy);
  }
  return false;
}

// Draws the whole document in one run, which spares starting Ghostscript for each page. Index 0
// holds page 1; a failed run gives an empty list.
std::vector<QImage> pdf_beelden_zonder_tekst(const std::string& pdf, int dpi) {
  QTemporaryDir tmp;
  const Afloop a = draaien({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFILTERTEXT", "-sDEVICE=png16m", "-r" + std::to_string(dpi),
                           "-sOutputFile=" + tmp.path().toStdString() + "/pagina%05d.png", pdf},
                          600000);
  std::vector<QImage> beelden;
  if (!a.geeindigd || a.code != 0) return beelden;
  // The files are numbered from 1, and the first number without a readable image ends the list.
  for (int i = 1;; ++i) {
    QImage b(tmp.path() + QString::asprintf("/pagina%05d.png", i));
    if (b.isNull()) break;
    beelden.push_back(b);
  }
  return beelden;
}

// Reports words that have a drawn mark behind them. The background must be the same page drawn
// without its text, or the letters themselves would count as marks. Without a mee filter the words
// are all checked.
std::vector<std::string> woorden_op_lijnen(const PdfPagina& pagina, const QImage& ondergrond,
                                           const std::function<bool(const PdfWoord&)>& mee) {
  std::vector<std::string> fouten;
  if (ondergrond.isNull() || pagina.breedte <= 0) return {"no page drawn without its texts"};
  const double schaal = ondergrond.width() / pagina.breedte;  // dots per twip
  for (const auto& w : pagina.woorden) {
    if (mee && !mee(w)) continue;
    // the box's top and bottom hold the font's room above and below the letters
    const double h = w.onder - w.boven;
    // One dot is taken off at either side, so a line that only touches the box is no fault.
    const int x0 = static_cast<int>(std::ceil(w.links * schaal)) + 1, x1 = static_cast<int>(std::floor(w.rechts * schaal)) - 1;
    // Leaves out 15 percent at top and bottom: of a word 200 twips high, the middle 140 are
    // searched.
    const int y0 = static_cast<int>(std::ceil((w.boven + 0.15 * h) * schaal)), y1 = static_cast<int>(std::floor((w.onder - 0.15 * h) * schaal));
    int gevonden_x = -1, gevonden_y = -1;
    for (int y = std::max(0, y0); y <= y1 && y < ondergrond.height() && gevonden_x < 0; ++y)
      for (int x = std::max(0, x0); x <= x1 && x < ondergrond.width(); ++x) {
        const QRgb k = ondergrond.pixel(x, y);
        // One channel below 200 is enough, so a pure red line counts as a mark, while white and
        // very light fills do not.
        if (qRed(k) < 200 || qGreen(k) < 200 || qBlue(k) < 200) {
          gevonden_x = x;
          gevonden_y = y;
          break;
        }
      }
    if (gevonden_x >= 0)
      fouten.push_back("\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ".." + std::to_string(std::lround(w.rechts)) +
                       ", " + std::to_string(std::lround(w.boven)) + ".." + std::to_string(std::lround(w.onder)) +
                       ") stands on a drawn mark at (" + std::to_string(std::lround(gevonden_x / schaal)) + ", " +
                       std::to_string(std::lround(gevonden_y / schaal)) + ")");
  }
  return fouten;
}

std::string pdf_pad(const std::string& map, const std::string& naam) {
  const char* eigen = std::getenv("KAV_RAPPORTEN");
  // An unset or empty variable means the caller's own folder; otherwise the report goes to the
  // named folder, which is made if needed.
  if (eigen && *eigen) {
    std::filesystem::create_directories(eigen);
    return std::string(eigen) + "/" + naam;
  }
  return map + "/" + naam;
}

}  // namespace testsupport
