#pragma once
// Where the program finds its own files, the user's files and scratch files, and what kind of
// drive a path lies on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Environment variables; tests inject their own environment.
std::string omgeving(const std::string& naam);
void omgeving_instellen(std::function<std::optional<std::string>(const std::string&)> bron);

// The folder of the binary, where the files of data/ are copied. Tests point it elsewhere.
std::string programmamap();
void programmamap_instellen(const std::string& map);

// folder + "/" + name, the separator left out when the folder already ends with one (a drive root).
std::string pad_samenvoegen(const std::string& map, const std::string& naam);
// A path made absolute against the current folder (nothing else about it changes).
std::string absoluut_pad(const std::string& pad);
// Ensures a closing "/".
std::string met_scheidingsteken(std::string map);

// The system's temporary folder, always ending in "/" ($TMPDIR, else /tmp), whatever its length.
std::string temp_pad();
// Where per-user program data lives: the user's XDG data folder ($XDG_DATA_HOME, else
// ~/.local/share); empty when neither is known, so that callers fall back to the temporary folder.
std::string gebruikers_data_basis();

bool map_bestaat(const std::string& pad);
bool bestand_bestaat(const std::string& pad);
// Whether two paths lead to one file (links followed, by the file system's own identity).
bool zelfde_bestand(const std::string& a, const std::string& b);
bool map_maken(const std::string& pad);
// A folder only this user may enter: made with mode 0700 when missing; an existing one must be a
// real folder (no link) owned by the user, and is narrowed to 0700. False, with the reason in
// `fout`, when it is refused.
bool eigen_map(const std::string& pad, std::string& fout);

// Finds an entry of a folder whose name equals `naam` regardless of letter case: the exact name
// first, then any spelling. Returns the full path of the entry as it is on disk.
std::optional<std::string> zoek_zonder_hoofdletters(const std::string& map, const std::string& naam);
// While one lives, `zoek_zonder_hoofdletters` lists each folder at most once and answers from that
// listing, kept as the folder's case-folded names; the reading of a file into the tree holds one,
// so that the film and photo lookups of thousands of pipes cost one listing per folder. Entries
// made meanwhile are not seen. One made while another lives shares the other's listings.
class Maplijsten {
 public:
  Maplijsten();
  ~Maplijsten();
  Maplijsten(const Maplijsten&) = delete;
  Maplijsten& operator=(const Maplijsten&) = delete;
  // Forgets the listings (after the program itself wrote into a listed folder).
  static void vergeten();
  // Lists these folders beside the caller, who goes on meanwhile (the opening reads its file):
  // the first lookup in one of them waits for the listings that are not done yet. A folder of
  // thousands of films takes as long to list as a good part of the file to read.
  static void vooraf_lezen(std::vector<std::string> mappen);

 private:
  bool eigen_;
};
// Whether the folder holds an entry named `naam`: in exactly this letter case, or, with
// `letters_negeren`, in any. Asks the listings while a Maplijsten lives and builds no path, so
// that the films of thousands of pipes are matched at the cost of a hash each. A name that would
// leave its folder is never found.
bool naam_in_map(const std::string& map, std::string_view naam, bool letters_negeren);
// How often a folder was listed by the lookups (for the tests of the listings).
long maplijsten_gelezen();

// A file the system looks up beside the program, or a companion file: the path of the existing
// entry in whatever letter case it has, else the path as given.
std::string bestaand_pad(const std::string& map, const std::string& naam);

// A name that comes from data never leaves its folder: no separators, no "..".
bool veilige_bestandsnaam(const std::string& naam);

// Starts a program with an argument list (never through a shell) without waiting.
bool programma_starten(const std::string& programma, const std::vector<std::string>& argumenten);

// The Windows drive types the system distinguishes.
enum SchijfType : int {
  schijf_onbekend = 0,
  schijf_geen_wortel = 1,
  schijf_verwisselbaar = 2,
  schijf_vast = 3,
  schijf_netwerk = 4,
  schijf_cdrom = 5,
  schijf_ramdisk = 6,
};

struct SchijfGegevens {
  int type = schijf_onbekend;
  std::string label;
  std::string wortel;  // mount point, ending in "/"
};

// Drive type and volume label of the file system that holds `pad`: a read-only ISO 9660 or UDF
// mount counts as a CD-ROM drive. Tests inject their own provider.
SchijfGegevens schijf_gegevens(const std::string& pad);
void schijf_gegevens_instellen(std::function<SchijfGegevens(const std::string&)> bron);

// The mount table parser behind schijf_gegevens, given the text of /proc/self/mountinfo.
SchijfGegevens schijf_uit_mountinfo(const std::string& mountinfo, const std::string& pad);

}  // namespace platform
