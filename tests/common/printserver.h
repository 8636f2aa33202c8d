#pragma once
// A print server of the test's own with a PDF queue, as a computer with the PDF printer driver
// has it: the scheduler started in a temporary folder on its own socket, the test process's print
// layer pointed at it, stopped again at the end. The queue writes each job as a PDF file into the
// output folder its driver names for the user, with the letters of the job's fonts: its words
// read back.
#include <QProcess>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"

namespace testsupport {

class PdfWachtrij {
 public:
  PdfWachtrij();
  ~PdfWachtrij();
  PdfWachtrij(const PdfWachtrij&) = delete;
  PdfWachtrij& operator=(const PdfWachtrij&) = delete;

  // Why the queue cannot be used on this computer; empty when it runs.
  const std::string& reden() const { return reden_; }
  // The queue's name, as the print layer lists it.
  static constexpr const char* kNaam = "KavPDF";
  // The PDF of the next job sent to the queue, once the queue has finished it (at most
  // `limiet_ms`); empty when none came. The file is removed when the object ends.
  std::string volgende_pdf(int limiet_ms = 90000);
  // The document the queue received for its last job, as the program sent it; empty when none.
  std::string ontvangen() const;
  // The end of the scheduler's log, for a test's message.
  std::string logboek() const;

 private:
  bool opdracht(const QStringList& args, QString* uit = nullptr);
  std::set<std::string> bestaande_pdfs() const;

  QTemporaryDir tmp_;
  QProcess server_;
  std::string reden_;
  std::string socket_;
  std::string uitvoer_;  // the driver's output folder
  std::set<std::string> gezien_;
  std::set<std::string> eigen_;  // files of our jobs
  std::string vorige_server_;
  bool had_server_ = false;
};

// What is wrong with the next job of the queue, the same document as the PDF file `gedrukt`: the
// job as the queue received it has each word where the file has it, in a readable size, drawn
// alike; the queue's own PDF came, with as many pages, drawn alike too when `uitvoer_vergelijken`
// (its driver turns a landscape page onto its portrait paper, so its pages are compared as
// drawn).
std::vector<std::string> wachtrijfouten(PdfWachtrij& wachtrij, const std::string& gedrukt, bool uitvoer_vergelijken = true);
// The first page of the next job of the queue, read in the order it was drawn: as the queue
// received it and as its driver wrote it. Empty pages when none came.
struct Wachtrijpagina {
  PdfPagina ontvangen, uitvoer;
};
Wachtrijpagina wachtrijpagina(PdfWachtrij& wachtrij);

}  // namespace testsupport
