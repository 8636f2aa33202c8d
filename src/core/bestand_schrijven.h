#pragma once
// Every write to an inspection file goes through here: a line rewritten in place, a line
// appended at the end, or the whole file written anew. The file stays whole if the program dies
// at any moment: an in-place write or an append is first recorded beside the file (its journal)
// so that the next opening completes it, and a whole-file rewrite goes through a new file and a
// rename. Failures are shown to the user with the file's name and returned; nothing that was not
// written passes as done.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

class Meelezer;
struct Bestandsstempel;

enum class SchrijfStatus {
  geschreven,
  gecomprimeerd,    // "Niet toegestaan op gecomprimeerde bestanden"; nothing written
  cd_dvd,           // "Niet vanaf CD/DVD": the file lies on a CD or DVD; nothing written
  regel_wijkt_af,   // the bytes at the position are not the line the caller read there
  ongeldige_regel,  // the new line has another tag, or holds a line end
  schrijffout,      // the file could not be opened, read or written
  kijkfunctie,      // the pipe and manhole writer does nothing in the viewer function
};

struct SchrijfUitkomst {
  SchrijfStatus status = SchrijfStatus::schrijffout;
  int64_t positie = 0;   // 1-based byte position of the line written
  std::string cel;       // cell 1000 of the node after the write: key + new line
  std::string melding;   // what the user was shown; empty when written
  bool gelukt() const { return status == SchrijfStatus::geschreven; }
};

// Message numbers of the writers' refusals, shown in the user's language (schermmelding).
inline constexpr int kGecomprimeerdMelding = 521;
inline constexpr int kCdDvdMelding = 520;
// "Kopie ": a copy made at an opening that could not be kept, its path and reason follow.
inline constexpr int kKopieMelding = 880;
// The reason of a copy not kept as the file changed while it was opened.
inline constexpr int kKopieVeranderd = 998;
// After the path: an output's name taken by a folder, a pipe or a device, which is not replaced.
inline constexpr int kGeenGewoonDoel = 406;

// Rewrites the line at 1-based `positie` of `pad`: the bytes there must be `oude_regel` (the
// caller's copy) but for its mark, then a line end or the end of the file; `nieuwe_regel` has its
// tag. One of another length goes in by a whole-file rewrite; the tree rows behind it follow.
SchrijfUitkomst regel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                   std::string_view nieuwe_regel);
// The same for the line of a tree node: path, position and old line come from its cell 1000 (key,
// line, "|" + ItemId for the file reader's nodes); the old line is as long as the one on disk.
SchrijfUitkomst knoop_regel_herschrijven(std::string_view cel, std::string_view nieuwe_regel);
// Gives the node's line the mark `teken` ("$" deleted, "%" repaired, "*" live) in place.
SchrijfUitkomst knoop_regel_markeren(std::string_view cel, char teken);
// The same for the lines of several nodes of one file, all or nothing: every line is checked at
// its position before the first byte changes, and the marks go to disk as one recorded write,
// so that a stale key refuses the whole and a killed program leaves all marks or none.
SchrijfUitkomst knoop_regels_markeren(const std::vector<std::string>& cellen, char teken);

// Appends `regel` and CR LF at the end of `pad`, after a CR LF of its own where the file lacks
// one; the result holds the new line's position and key.
SchrijfUitkomst regel_toevoegen(const std::string& pad, std::string_view regel);
// Several lines appended in one write, whole or not at all (a read-out group of a slope file).
SchrijfUitkomst regels_toevoegen(const std::string& pad, const std::vector<std::string>& regels);
// The bytes of `tekst` appended at the end of `pad` exactly as given (their own line ends, a lone
// CR too), whole or not at all; a missing file is made first. For the program's own text files,
// not for inspection files.
SchrijfUitkomst tekst_toevoegen(const std::string& pad, std::string_view tekst);
// A missing file made empty, exclusively: an existing one (also one made meanwhile by another
// program) is left as it is and counts as made.
SchrijfUitkomst bestand_nieuw_aanmaken(const std::string& pad);
// The same for a line of a pipe or manhole node: the path comes from the node's key.
SchrijfUitkomst knoop_regel_toevoegen(std::string_view ouder_cel, std::string_view regel);

// The same in-place rewrite for a line of another text file of the program (the search index):
// the bytes at `positie` must be `oude_regel` exactly, followed by a line end or the end of the
// file; `nieuwe_regel` has its length. No mark, tag or attributes are looked at.
SchrijfUitkomst bestandsregel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                           std::string_view nieuwe_regel);

// Writes the file anew with `inhoud`: a new file beside it, flushed, renamed over it. The file
// keeps its permission bits; a file the user may not write, and a name taken by what is no
// regular file, are refused; a symbolic link is followed to the file it names.
SchrijfUitkomst bestand_vervangen(const std::string& pad, std::string_view inhoud);
// The same for a file its caller read (or asked the user about) in the state `gelezen`: a file
// that is no longer in that state (another program wrote it since) is refused as changed, and
// nothing is written. With `backup` the old content is kept under that name first, only once
// it is found still in that state after its copy; a backup name taken by what is no regular file
// or by a read-only file is refused.
SchrijfUitkomst bestand_vervangen(const std::string& pad, std::string_view inhoud, const Bestandsstempel& gelezen,
                                  const std::string& backup = {});

// A small file of the program (bestek.cfg, the settings export, ...) written whole with `inhoud`:
// a new file beside it, flushed, renamed over it. The file need not exist yet; an existing one
// keeps its permission bits, and one that may not be written stays as it is.
SchrijfUitkomst bestand_aanmaken_of_vervangen(const std::string& pad, std::string_view inhoud);

// The same write handed over in parts, for a text too large to hold at once (the search index of
// a whole archive): the parts go straight into the new file beside it, and the disk starts taking
// them while more come. `afronden` flushes the new file, renames it over the old one and reports
// a refusal or failure as bestand_aanmaken_of_vervangen does. Until then the old file stays; one
// dropped unfinished leaves no new file behind. The bytes go to the disk in steps of `stap` while
// the rest is still coming, so that the flush at the end has little left to wait for.
class Bestandsopbouw {
 public:
  explicit Bestandsopbouw(std::string pad, int64_t stap = int64_t{8} << 20);
  ~Bestandsopbouw();
  Bestandsopbouw(const Bestandsopbouw&) = delete;
  Bestandsopbouw& operator=(const Bestandsopbouw&) = delete;
  void toevoegen(std::string_view deel);
  SchrijfUitkomst afronden();

 private:
  friend SchrijfUitkomst samen_afronden(const std::vector<Bestandsopbouw*>& opbouwen);
  friend std::vector<SchrijfUitkomst> elk_afronden(const std::vector<Bestandsopbouw*>& opbouwen);
  void doorschrijven(std::string_view data);
  void aanbieden();
  bool vastleggen();
  bool plaatsen();
  SchrijfUitkomst uitkomst();
  std::string pad_, nieuw_, buffer_;
  bool cd_ = false, klaar_ = false, geplaatst_ = false, geen_gewoon_ = false;
  int fd_ = -1;
  int fout_ = 0;  // the first failure, reported by afronden
  unsigned modus_ = 0;
  int64_t geschreven_ = 0, aangeboden_ = 0;  // bytes in the new file; of them handed to the disk
  int64_t stap_;
};

// Finishes several new files together (the search index and its pick lists), as afronden each in
// turn, but the disk takes the bytes of all before the first flush, and each folder is flushed
// once after the renames: the disk's log is written once for all instead of twice per file. The
// files take their names in the order given; the first that fails stops the rest, which stay as
// they were. The outcome is that of the first failure, or written.
SchrijfUitkomst samen_afronden(const std::vector<Bestandsopbouw*>& opbouwen);

// Finishes several new files that do not depend on each other (the files of one export) with the
// disk's log written once for all, as samen_afronden: each is flushed before any takes its name,
// and each folder is flushed once after the renames. A file that fails stays as it was and does
// not stop the others; the outcome of each in the order given.
std::vector<SchrijfUitkomst> elk_afronden(const std::vector<Bestandsopbouw*>& opbouwen);

// Copies `bron` to a new file `doel`, flushed. The copy takes the name `doel` only once it is
// whole: one that could not be written whole leaves no file; `fout` then holds the reason (a full
// disk says so). With `uitstellen` (the copy of a file as it was opened) the flush waits until
// the first write to an inspection file, which flushes it before it changes anything.
bool kopie_schrijven(const std::string& bron, const std::string& doel, std::string& fout, bool uitstellen = false);
// The copy of a file as it is opened, made beside the reading of it: `kopie_beginnen` starts it
// and `kopie_afwachten` waits for it and gives its outcome as kopie_schrijven with `uitstellen`
// does (true when none was started). The copy is made without a name, so that a program that
// dies meanwhile leaves none, and takes its name in kopie_afwachten when `houden`: the opening
// keeps it only when it holds the bytes its rows were read from. Not kept, it leaves nothing. A
// writer waits for it before it changes a file.
void kopie_beginnen(const std::string& bron, const std::string& doel);
// The same copy written from the opening's own read of the file: the Regelstroom that reads it
// whole from its start hands its pieces to the reader returned (valid until kopie_afwachten).
// A copy that does not come whole from that read is made from the file as kopie_beginnen makes it.
Meelezer* kopie_beginnen_bij_lezen(const std::string& bron, const std::string& doel);
bool kopie_afwachten(std::string& fout, bool houden = true);

// Which way the copy of an opening goes while the reader waits for the disk: through the page
// cache only while that goes faster than the disk itself. Writing through the cache needs as
// much fresh memory as it writes; on a machine where a page taken for the first time costs more
// than the disk's write of it (a virtual machine whose host took back the memory freed before)
// the cache held the opening up longer than the disk, and cost many times its processor time.
// Each write's bytes and seconds count, the later ones more, so that the choice follows a disk
// or memory that changes pace.
class Kopietempo {
 public:
  void direct(size_t bytes, double seconden) { meten(direct_, bytes, seconden); }
  void via_cache(size_t bytes, double seconden) { meten(cache_, bytes, seconden); }
  // Whether the next piece goes through the cache: unknown either way it is tried.
  bool cache_loont() const { return cache_ <= 0 || direct_ <= 0 || cache_ < direct_; }

 private:
  // Kept as time per byte: one slow write weighs as it held the reader up.
  static void meten(double& tempo, size_t bytes, double seconden) {
    if (bytes == 0) return;
    const double nu = std::max(seconden, 1e-9) / static_cast<double>(bytes);
    tempo = tempo <= 0 ? nu : (tempo + nu) / 2;
  }
  double direct_ = 0, cache_ = 0;  // seconds per byte; 0 until measured
};

// The lock of a file open for writing. While this program holds it, another copy of the program
// opens the file for viewing only and cannot write it; every write takes it for its own duration.
// False when another program holds it.
bool bestand_vasthouden(const std::string& pad);
// Whether another program holds the lock now.
bool elders_geopend(const std::string& pad);
void bestand_loslaten(const std::string& pad);
// Lets go of every file this program holds except those named.
void bestanden_loslaten_behalve(const std::vector<std::string>& paden);
// The program ends: every file it holds is let go, and no inspection file is written after;
// a writer called later writes nothing and shows nothing.
void schrijven_beeindigen();

// The current pipe record (riool_waarden) or manhole record (put_waarden), built in the layout in
// force, written over the line of the node whose cell 1000 is `cel`. Nothing in the viewer
// function. After the write a remark field (pipe field 45, manhole field 37) that is not 120
// long is reported with its length.
SchrijfUitkomst rioolregel_wegschrijven(std::string_view cel);
SchrijfUitkomst putregel_wegschrijven(std::string_view cel);

// Names of the scratch files beside an inspection file.
std::string journaal_naam(const std::string& pad);
std::string vervangbestand_naam(const std::string& pad);

// Completes or drops a write that a killed process left unfinished (see bij_openen_herstellen).
// A journal that does not fit the file is kept aside as <file>.journaal.<seconds> and the user
// is told; nothing is done while another program holds the file.
bool onderbroken_schrijven_afronden(const std::string& pad);

// While one lives, the writers show no box on a refusal or failure: it is only returned in
// `melding`, for a command that lists what it could not write (the sort of a whole archive).
class Schrijfmeldingen_stil {
 public:
  Schrijfmeldingen_stil();
  ~Schrijfmeldingen_stil();
  Schrijfmeldingen_stil(const Schrijfmeldingen_stil&) = delete;
  Schrijfmeldingen_stil& operator=(const Schrijfmeldingen_stil&) = delete;
};

// Fault injection for tests: called with the name of each step as the write reaches it.
void schrijfstap_instellen(std::function<void(std::string_view stap)> haak);

}  // namespace Module1
