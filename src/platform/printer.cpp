#include "platform/printer.h"

#include "platform/bestandsattributen.h"
#include "platform/deur_beeld.h"
#include "platform/geheugen.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"
#include "platform/printers.h"
#include "platform/schermtekst.h"

#include <QFile>
#include <QIODevice>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace platform {

namespace {

// A PDF written into a file the door opens when the first page begins (as the writer opens a file
// it is named), closed after the writer has ended. A file that cannot be opened then leaves the
// painter without an engine: the page fails, and the job says so.
struct Bestandhouder {
  std::unique_ptr<QIODevice> bestand;
};
struct PdfNaarBestand : Bestandhouder, QPdfWriter {
  explicit PdfNaarBestand(std::unique_ptr<QIODevice> b) : Bestandhouder{std::move(b)}, QPdfWriter(bestand.get()) {}
  QPaintEngine* paintEngine() const override {
    if (!bestand->isOpen() && !bestand->open(QIODevice::WriteOnly)) return nullptr;
    return QPdfWriter::paintEngine();
  }
};
Printeropener& opener() {
  static Printeropener o;
  return o;
}

QPageSize papiermaat(int papier) {
  switch (papier) {
    case 1: return QPageSize(QPageSize::Letter);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    default: return QPageSize(QPageSize::A4);
  }
}

constexpr double kTwipsPerMm = 1440.0 / 25.4;

// Resolution of the PDF device: ten pixels a point, so whole point sizes read back exactly.
constexpr int kPdfDpi = 720;
}  // namespace

void printeropener_instellen(Printeropener o) { opener() = std::move(o); }

Printer::Printer() {
  resolutie_zetten(kPdfDpi, kPdfDpi);
  FontName("Arial");
  FontSize(10);
}

Printer::~Printer() {
  schilder_beeindigen();
}

QPaintDevice* Printer::apparaat() { return apparaat_.get(); }

QPageLayout Printer::opmaak() const {
  QPageLayout l = apparaat_ ? apparaat_->pageLayout()
                            : QPageLayout(papiermaat(papier_), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
  l.setPageSize(papiermaat(papier_), l.margins());
  l.setOrientation(orientatie_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  return l;
}

// Twips from the exact sheet (A4 is 11,906 × 16,838), not from whole points.
double Printer::Width() const { return opmaak().fullRect(QPageLayout::Millimeter).width() * kTwipsPerMm; }
double Printer::Height() const { return opmaak().fullRect(QPageLayout::Millimeter).height() * kTwipsPerMm; }
double Printer::ScaleWidth() const { return opmaak().paintRect(QPageLayout::Millimeter).width() * kTwipsPerMm; }
double Printer::ScaleHeight() const { return opmaak().paintRect(QPageLayout::Millimeter).height() * kTwipsPerMm; }

void Printer::Orientation(int orientatie) {
  if (orientatie == 1 || orientatie == 2) orientatie_ = orientatie;
}

void Printer::PaperSize(int papier) { papier_ = papier; }

bool Printer::job_openen() {
  if (job_open()) return true;
  const auto doel = dialogs().AfdrukdoelKiezen(DeviceName);
  if (!doel) return false;
  job_openen(*doel);
  return true;
}

void Printer::job_openen(const Afdrukdoel& doel) {
  if (job_open()) return;
  fout_.clear();
  paginas_ = 0;
  pagina_begonnen_ = false;
  pdf_.clear();
  const bool naar_pdf = !doel.pdf.empty() || doel.printer.empty() || doel.printer == kPdfPrinter;
  if (naar_pdf) {
    if (doel.pdf.empty()) throw Printerfout(schermmelding(974, "Geen bestand gekozen"));
    // A name taken by a folder, a pipe or a device is refused before anything is written: no PDF
    // takes its place, and a pipe would hold the job until someone reads it.
    if (geen_gewoon_bestand(doel.pdf))
      throw Printerfout(doel.pdf + ": " + schermmelding(406, "is geen gewoon bestand (een map, pijp, apparaat of socket) en wordt niet vervangen"));
    // The file is tried now, so that a job that cannot be written is refused before anything is drawn.
    if (!schrijfapparaat(doel.pdf)->open(QIODevice::WriteOnly))
      throw Printerfout(pad_als_tekst(doel.pdf) + schermmelding(616, ": kan niet schrijven"));
  }
  std::unique_ptr<QPagedPaintDevice> apparaat;
  std::function<void()> afbreken;
  if (opener()) {
    Printerapparaat p = opener()(doel);
    apparaat = std::move(p.apparaat);
    afbreken = std::move(p.afbreken);
  }
  if (!apparaat && naar_pdf) {
    // Without a print layer (a program without screen) a PDF is written all the same.
    auto pdf = std::make_unique<PdfNaarBestand>(schrijfapparaat(doel.pdf));
    pdf->setResolution(kPdfDpi);
    pdf->setCreator("Kavorint_EN");
    apparaat = std::move(pdf);
    afbreken = nullptr;
  }
  if (!apparaat) {
    const std::string naam = printernaam_getoond(doel.printer);
    if (!opener()) throw Printerfout(schermmelding(975, "%1: geen printer beschikbaar", {naam}));
    throw Printerfout(schermmelding(976, "%1: de printer kan niet geopend worden", {naam}));
  }
  // A PDF file is the whole sheet, as the preview shows it; a printer's page is what its paper
  // takes: the sheet less the edges it cannot print, so a printer that prints to the edge gets
  // the page of the preview too.
  if (naar_pdf) {
    apparaat->setPageLayout(QPageLayout(papiermaat(papier_), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
  } else {
    QPageLayout l = apparaat->pageLayout();
    l.setMargins(l.minimumMargins());
    apparaat->setPageLayout(l);
  }
  apparaat_ = std::move(apparaat);
  afbreken_ = std::move(afbreken);
  geheugen_vasthouden(true);
  if (naar_pdf) pdf_ = doel.pdf;
  resolutie_zetten(apparaat_->logicalDpiX(), apparaat_->logicalDpiY());
  CurrentX = 0;
  CurrentY = 0;
}

bool Printer::streek_voorbereiden() {
  if (pagina_begonnen_) return true;
  apparaat_->setPageLayout(opmaak());
  if (!schilder_actief()) {
    if (!schilder_beginnen()) {
      fout_ = pdf_.empty() ? schermmelding(977, "%1: de printer weigert de opdracht", {printernaam_getoond(DeviceName)})
                           : schermmelding(978, "%1: kan niet geschreven worden", {pdf_});
      return false;
    }
  } else if (!apparaat_->newPage()) {
    fout_ = schermmelding(979, "Nieuwe pagina mislukt");
    return false;
  }
  pagina_begonnen_ = true;
  ++paginas_;
  return true;
}

void Printer::NewPage() {
  tekst_uitzetten();
  // The next stroke starts the next page; a page without strokes is not printed.
  pagina_begonnen_ = false;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::sluiten() {
  tekst_vergeten();
  // a job's orientation and paper end with it: the next job starts on portrait A4
  orientatie_ = 1;
  papier_ = 9;
  apparaat_.reset();
  geheugen_vasthouden(false);
  afbreken_ = nullptr;
  pagina_begonnen_ = false;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::EndDoc() {
  if (!job_open()) return;
  tekst_uitzetten();
  bool gelukt = true;
  if (schilder_actief()) {
    QPainter& s = schilder();
    gelukt = s.end();
  }
  std::string fout = fout_;
  if (fout.empty() && !gelukt)
    fout = pdf_.empty() ? schermmelding(980, "%1: afdrukken mislukt", {printernaam_getoond(DeviceName)})
                        : schermmelding(981, "%1: schrijven mislukt", {pdf_});
  // A job that printed nothing leaves no file (the opening tried it and left it empty).
  if ((!fout.empty() || paginas_ == 0) && !pdf_.empty()) QFile::remove(QString::fromStdString(pdf_));
  sluiten();
  fout_.clear();
  if (!fout.empty()) {
    paginas_ = 0;
    throw Printerfout(fout);
  }
}

void Printer::KillDoc() {
  if (!job_open()) return;
  if (afbreken_) afbreken_();
  tekst_vergeten();
  schilder_beeindigen();
  if (!pdf_.empty()) QFile::remove(QString::fromStdString(pdf_));
  sluiten();
  fout_.clear();
  paginas_ = 0;
}

Printer& printer() {
  static Printer* p = new Printer;
  static const bool herstel = herstel_aanmelden([] {
    p->KillDoc();
    delete p;
    p = new Printer;
  });
  (void)herstel;
  return *p;
}

}  // namespace platform
