#pragma once
// What every test needs: a temporary folder, settings and per-user folders pointed into it,
// an injected environment, scripted dialogs and a fresh program state.
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace testsupport {

class Omgeving {
 public:
  Omgeving();
  ~Omgeving();
  Omgeving(const Omgeving&) = delete;
  Omgeving& operator=(const Omgeving&) = delete;

  // The temporary root of this test; everything written lies below it.
  std::string map() const { return tmp_.path().toStdString(); }
  std::string pad(const std::string& naam) const { return map() + "/" + naam; }
  // Environment variables as the program sees them; unset ones are absent.
  std::map<std::string, std::string> env;
  platform::ScriptedDialogs& dialogs() { return *dialogs_; }

 private:
  QTemporaryDir tmp_;
  platform::ScriptedDialogsScope dialogs_;
};

// The description of the error `f` throws; empty when it throws none.
std::string foutmelding(const std::function<void()>& f);

// Another copy of the program: a child process that runs `doe` (true when it succeeded), then
// stays alive holding what it took until the object ends.
class AnderProgramma {
 public:
  explicit AnderProgramma(const std::function<bool()>& doe);
  ~AnderProgramma() { stoppen(); }
  AnderProgramma(const AnderProgramma&) = delete;
  AnderProgramma& operator=(const AnderProgramma&) = delete;
  bool gelukt() const { return gelukt_; }
  void stoppen();

 private:
  int pid_ = -1;
  bool gelukt_ = false;
};

std::string lees_bestand(const std::string& pad);
// Whether `nieuw` is `oud` with only the last character of its first line made "@" (the mark of
// a sorted inspection file); the reason when it is not.
std::string alleen_merkteken_anders(const std::string& oud, const std::string& nieuw);
// Whether `nieuw` holds every line of `oud` as often as `oud` does, in any order, its header lines
// (*ALGE, *ALGB) ending in "@": what sorting leaves of any inspection file. The reason when not.
std::string zelfde_regels_gemerkt(const std::string& oud, const std::string& nieuw);
void schrijf_bestand(const std::string& pad, const std::string& inhoud);
// The bytes this process has read from files so far (read, pread and the kernel's copies alike),
// for a test that counts how often a step reads a file; -1 when the system does not tell.
int64_t bytes_gelezen_tot_nu();
// An image written in `formaat` ("PNG", "PPM") to `pad` as the file system names it (its folders
// made): a path from outside (a folder a variable names) may hold bytes that are no UTF-8.
bool beeld_bewaren(const QImage& beeld, const std::string& pad, const char* formaat);
// A bound of `seconden` on how long the program may take, for the build the test runs in: the
// checked build (address, undefined-behaviour and leak checks) is some three times slower and says
// by how much in KV_TIJDFACTOR; the plain build keeps the bound as it is.
double tijdgrens(double seconden);
// The crew's language and the inspection's both `taal`, the messages loaded in it.
void taal_kiezen(int taal);
// The same, and both saved in the settings, as the settings menu leaves them for the next start.
void taal_bewaren(int taal);
// The printer step of the program's start on a computer without a print queue of its own: the
// print layer's PDF printer (or the queue of a test's print server), the printer's font as the
// start finds it. Whether a printer is there.
bool printer_zoals_bij_de_start();
// A bus error is still handled as at the process's start (it ends the program; a checked build's
// run-time reports it first): nothing of ours took it over.
bool busfout_zoals_bij_start();
// Copies a field file into `map` (a name of the repository's field folder, or a whole path as
// the listings below give it); returns the copy's path.
std::string kopieer_veldbestand(const std::string& naam, const std::string& map);
// The repository's folder of real field files: a test that needs one particular file reads it here.
std::string veldmap();
// Every file of the repository's field folder and, when the environment variable KV_FIELD_DIR
// names a folder at run time, every file there too: whole paths, sorted per folder. A KV_FIELD_DIR
// that is set but names no folder (or is empty), or a folder without files, fails the test that asks.
std::vector<std::string> alle_veldbestanden();
// The inspection files (.rib in any letter case) among them; a KV_FIELD_DIR whose folder holds
// none fails the test that asks.
std::vector<std::string> veldbestanden();
// The version a crew sets the program to before it opens a file that begins with `inhoud`: 2.0
// for a file whose header names 2.0, else 2.1 (a Belgian header names none). The inspecting
// function refuses a file of the other version.
bool sufrib21_voor(std::string_view inhoud);
// The lines of a file's bytes as the format has them, each with its 1-based byte position: a line
// ends at CR, a LF right after it belonging to the line end; a last line without one counts. Split
// here, apart from the program's readers, for tests to count against.
struct Regel {
  int64_t positie;
  std::string_view tekst;
};
std::vector<Regel> regels_van(std::string_view inhoud);
// `doe(positie, tekst)` for each of those lines in turn.
template <class F>
void elke_regel(std::string_view inhoud, F&& doe) {
  for (const Regel& r : regels_van(inhoud)) doe(r.positie, r.tekst);
}

}  // namespace testsupport
