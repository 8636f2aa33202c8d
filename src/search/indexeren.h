#pragma once
// The indexing run: a folder tree of inspection files (or the one current file) becomes the
// search index inhoud.txt with the quality figures of every pipe, and the five pick lists, in
// the per-user folder. On the way every file is put in its record order. The old index and
// lists stay until the run has made the new ones whole; a run that is stopped or refused at
// its root writes nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zoeken {

// The step labels of the indexer window (Label3_0 ... Label3_7).
enum class Stap {
  bestanden_zoeken = 0,
  bestanden_controleren = 1,
  lijsten_maken = 2,
  lijsten_sorteren = 3,
  dubbelen_verwijderen = 4,
  bestanden_sorteren = 5,
  kwaliteitscijfers = 6,
  klaar = 7,
};

// What the window sees of a run while it goes. Every member may be left empty.
struct Voortgang {
  std::function<void(Stap)> stap;
  // Files (or folders) done of those to do in the step in hand, and the one in hand.
  std::function<void(size_t gedaan, size_t totaal, const std::string& pad)> bestand;
  // "Submappen ronde:" + the pass of the folder walk.
  std::function<void(int ronde)> ronde;
  // False when the user asked to stop: the run ends after the file in hand.
  std::function<bool()> doorgaan;
};

struct Indexopdracht {
  std::string wortel;      // the root folder of the run
  bool alleen_bestand = false;  // "Alleen het geselecteerde bestand"
  std::string bestand;     // the current inspection file, for that mode
  bool altijd_sorteren = false;  // "Altijd sorteren"
  std::string gebruikersmap;  // where the index and the lists go, ending in "/"
};

struct Indexuitkomst {
  // The run did not get past its root: the message shown (96, 97), nothing written.
  std::string weigering;
  bool gestopt = false;       // stopped by the user: nothing written
  std::string schrijffout;    // the new index or a list could not be written
  std::vector<std::string> mappen;    // Combo1: the folders walked, root first
  int rondes = 0;                     // the passes of the walk
  std::vector<std::string> bestanden;  // List2: the files whose pipes carry figures
  std::vector<std::string> meldingen;  // List1
  bool dubbel = false;        // a sorted file held a duplicate ID (List2 red)
  std::vector<std::string> niet_gesorteerd;  // files left out of the index, unmarked
  std::string niet_gesorteerd_melding;       // the one box that names them
  int64_t aantal_rioo = 0;
  int64_t aantal_waar = 0;
  double seconden = 0;
  // The four lines of the closing box.
  std::string samenvatting() const;
};

// The whole run. The program's standard and language are as before afterwards.
Indexuitkomst indexeren(const Indexopdracht& opdracht, const Voortgang& voortgang = {});

// The folder walk alone: the root, then every folder one level below it, then two levels, and so
// on; within a parent in name order. Hidden (dot) folders are left out; a folder reached again
// through a link is walked once. `weigering` holds message 96 or 97 when the root may not or
// cannot be walked.
struct Mappenwandeling {
  std::vector<std::string> mappen;  // each ending in "/"
  std::vector<std::vector<std::string>> bestanden;  // per folder: its .suf names, then its .rib names
  std::vector<std::string> meldingen;  // folders that could not be read
  int rondes = 0;
  std::string weigering;
  bool gestopt = false;
};
Mappenwandeling mappen_zoeken(const std::string& wortel, const Voortgang& voortgang = {});

// Whether a file is an inspection file the index takes: longer than 20 bytes, and its first line
// a SUF-RIB 2.0 or 2.1 header or the Belgian one.
bool inspectiebestand_kop(const std::string& pad);

// The file names of the index and the lists in the per-user folder.
inline constexpr const char* kIndex = "inhoud.txt";
inline constexpr const char* kIndexKopie = "inhoud.tmp";
inline constexpr const char* kPlaatsen = "plaats.txt";
inline constexpr const char* kStraten = "straten.txt";
inline constexpr const char* kKernen = "kernen.txt";
inline constexpr const char* kTekeningen = "tekening.txt";
inline constexpr const char* kRioolnamen = "naamRIOOL.txt";

}  // namespace Zoeken
