#include "common/pdf_lezen.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {
QString ontsnappen_terug(QString t) {
  t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&#39;", "'");
  return t.replace("&amp;", "&");
}
}  // namespace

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

std::vector<PdfPagina> pdf_lezen(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  std::vector<PdfPagina> paginas;
  if (!p.waitForFinished(60000)) return paginas;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression pagina_re(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression woord_re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  static const QRegularExpression deel_re(R"(<page |<word )");
  qsizetype pos = 0;
  while (true) {
    const auto m = deel_re.match(html, pos);
    if (!m.hasMatch()) break;
    if (m.captured(0) == "<page ") {
      const auto pm = pagina_re.match(html, m.capturedStart());
      PdfPagina pg;
      pg.breedte = pm.captured(1).toDouble() * 20;
      pg.hoogte = pm.captured(2).toDouble() * 20;
      paginas.push_back(pg);
      pos = m.capturedEnd();
    } else {
      const auto wm = woord_re.match(html, m.capturedStart());
      pos = m.capturedEnd();
      if (!wm.hasMatch() || wm.capturedStart() != m.capturedStart() || paginas.empty()) continue;
      PdfWoord w;
      w.links = wm.captured(1).toDouble() * 20;
      w.boven = wm.captured(2).toDouble() * 20;
      w.rechts = wm.captured(3).toDouble() * 20;
      w.onder = wm.captured(4).toDouble() * 20;
      w.tekst = ontsnappen_terug(wm.captured(5)).toStdString();
      paginas.back().woorden.push_back(w);
    }
  }
  return paginas;
}

std::vector<std::string> plaatsfouten(const PdfPagina& pg, double kleinste_hoogte) {
  std::vector<std::string> fouten;
  auto naam = [](const PdfWoord& w) {
    return "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ", " + std::to_string(std::lround(w.boven)) +
           ")";
  };
  for (const auto& w : pg.woorden) {
    if (w.links < -1 || w.boven < -1 || w.rechts > pg.breedte + 1 || w.onder > pg.hoogte + 1)
      fouten.push_back(naam(w) + " outside the sheet");
    if (w.onder - w.boven < kleinste_hoogte)
      fouten.push_back(naam(w) + " only " + std::to_string((w.onder - w.boven) / 20) + " pt high");
  }
  for (std::size_t i = 0; i < pg.woorden.size(); ++i) {
    const auto& a = pg.woorden[i];
    for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
      const auto& b = pg.woorden[j];
      const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
      if (hoog < 0.5 * std::min(a.onder - a.boven, b.onder - b.boven)) continue;  // not one row
      const double breed = std::min(a.rechts, b.rechts) - std::max(a.links, b.links);
      if (breed > 0.25 * std::min(a.rechts - a.links, b.rechts - b.links) && breed > 10)
        fouten.push_back(naam(a) + " and " + naam(b) + " on one spot");
    }
  }
  return fouten;
}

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

std::vector<std::string> plaatsverschillen(const std::vector<PdfPagina>& gedrukt, const std::vector<PdfPagina>& wachtrij,
                                           double tolerantie) {
  std::vector<std::string> fouten;
  if (gedrukt.size() != wachtrij.size()) {
    fouten.push_back(std::to_string(gedrukt.size()) + " pages printed, " + std::to_string(wachtrij.size()) + " from the queue");
    return fouten;
  }
  for (std::size_t p = 0; p < gedrukt.size(); ++p) {
    const auto& a = gedrukt[p].woorden;
    const auto& b = wachtrij[p].woorden;
    const std::string pg = "page " + std::to_string(p + 1) + ": ";
    if (a.size() != b.size())
      fouten.push_back(pg + std::to_string(a.size()) + " words printed, " + std::to_string(b.size()) + " from the queue");
    std::vector<bool> genomen(b.size(), false);
    for (const auto& w : a) {
      std::size_t beste = b.size();
      double afstand = tolerantie;
      for (std::size_t j = 0; j < b.size(); ++j) {
        if (genomen[j] || std::min(w.onder, b[j].onder) <= std::max(w.boven, b[j].boven)) continue;
        const double d = std::abs(w.links - b[j].links);
        if (d <= afstand) {
          afstand = d;
          beste = j;
        }
      }
      if (beste == b.size())
        fouten.push_back(pg + "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ", " +
                         std::to_string(std::lround(w.boven)) + ") not at its place");
      else
        genomen[beste] = true;
    }
  }
  return fouten;
}

std::string opsomming(const std::vector<std::string>& fouten) {
  std::string t = std::to_string(fouten.size()) + " faults";
  for (std::size_t i = 0; i < fouten.size() && i < 8; ++i) t += "\n  " + fouten[i];
  return t;
}

QImage pdf_beeld(const std::string& pdf, int pagina, int dpi) {
  QTemporaryDir tmp;
  const QString uit = tmp.path() + "/pagina";
  QProcess p;
  p.start("pdftoppm", {"-f", QString::number(pagina), "-l", QString::number(pagina), "-r", QString::number(dpi), "-png",
                       "-singlefile", QString::fromStdString(pdf), uit});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(uit + ".png");
}

std::string pdf_pad(const std::string& map, const std::string& naam) {
  const char* eigen = std::getenv("KAV_RAPPORTEN");
  if (eigen && *eigen) {
    std::filesystem::create_directories(eigen);
    return std::string(eigen) + "/" + naam;
  }
  return map + "/" + naam;
}

}  // namespace testsupport
