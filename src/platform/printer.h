#pragma once
// The program's printer: one object that reports and prints draw on, in twips from the top left
// of the printable area, with the drawing state of every canvas. A job goes to a printer or a PDF
// file; the print command opens it (asking the print dialog when no job is open) and ends it.
//
// A page starts at its first stroke: an orientation or paper size set after NewPage, or before
// the first stroke of the job, applies to that page, and a page that got no stroke is never
// printed (so EndDoc right after NewPage adds no blank page). The orientation and paper size a
// job set end with it: the next job starts on portrait A4. A PDF file gets the whole A4 sheet as
// its printable area; a printer its own. Whatever the device's resolution, a page is drawn in the
// same twips: text at its place and in its size.
#include "platform/dialogs.h"
#include "platform/tekenvlak.h"

#include <QPageLayout>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QPagedPaintDevice;

namespace platform {

// A job that could not be opened or ended in error; its text is the cause.
class Printerfout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device of a printer or a PDF file, made by the print layer (`qt_printers_installeren`) as
// its print dialog sets it up.
struct Printerapparaat {
  std::unique_ptr<QPagedPaintDevice> apparaat;
  std::function<void()> afbreken;  // drops what was sent
};
using Printeropener = std::function<Printerapparaat(const Afdrukdoel& doel)>;
void printeropener_instellen(Printeropener opener);

class Printer : public Tekenvlak {
 public:
  Printer();
  ~Printer() override;

  std::string DeviceName;

  double Width() const override;
  double Height() const override;
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  void Cls() override {}
  void NewPage() override;
  // Ends the job: what was drawn is printed. A job that failed throws Printerfout.
  void EndDoc() override;
  // Drops the job: nothing of it is printed.
  void KillDoc();
  int Orientation() const override { return orientatie_; }
  void Orientation(int orientatie) override;
  int PaperSize() const override { return papier_; }
  void PaperSize(int papier) override;

  bool job_open() const { return apparaat_ != nullptr; }
  // Opens a job unless one is open: asks the print dialog on `DeviceName`. False when the user
  // cancels; Printerfout when the device cannot be opened.
  bool job_openen();
  // Opens a job on a PDF file or a printer without asking, on the device the print layer gives
  // for it (the print dialog's own, when the dialog chose it).
  void job_openen(const Afdrukdoel& doel);
  // Pages printed by the job that is open, or by the last one ended.
  int paginas() const { return paginas_; }
  // The PDF file of the open or last job; empty for a printer.
  const std::string& pdf() const { return pdf_; }

 protected:
  QPaintDevice* apparaat() override;
  bool gladmaken() const override { return true; }
  bool punt_zonder_lengte() const override { return false; }
  bool bruikbaar() const override { return apparaat_ != nullptr && fout_.empty(); }
  bool tekst_bundelen() const override { return true; }
  bool streek_voorbereiden() override;

 private:
  QPageLayout opmaak() const;
  void sluiten();

  std::unique_ptr<QPagedPaintDevice> apparaat_;
  std::function<void()> afbreken_;
  std::string pdf_;
  std::string fout_;
  bool pagina_begonnen_ = false;
  int paginas_ = 0;
  int orientatie_ = 1;
  int papier_ = 9;
};

// The program's one printer.
Printer& printer();

}  // namespace platform
