#pragma once
// Putting an inspection file into its fixed record order: the header lines first, then every
// pipe line followed by its observations, then every manhole line followed by its observations,
// last every other line. Readers that take a pipe's observations as the lines after its pipe line
// (the quality figures of the search index, the hits of a search) rely on it. A sorted file
// carries "@" as the last character of its header lines.
//
// This is the one sort of the program: the indexer, the crawler export and the RIBX converter
// all call it. No line is ever lost or changed, but for the header's mark: the sorted file holds
// every line of the file exactly once, each ending in CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct Bytes;
}

namespace Module1 {

struct SorteerOpties {
  // "Altijd sorteren": a file whose first line already carries the mark is sorted too.
  bool altijd_sorteren = false;
  // The old content is kept as the file's .BAK when the sort writes it anew (the converter).
  bool backup = false;
  // The file as its caller read it whole through the door just before (the converter, which looks
  // at every line first): sorted without a read of its own while the file is still in that state.
  const platform::Bytes* gelezen = nullptr;
};

enum class SorteerStatus {
  gesorteerd,     // the file stands in its order now (written, or already in order)
  al_gemarkeerd,  // the first line carried the mark: the file was left as it is
  geweigerd,      // the file may not be rewritten (CD or DVD, a header the mark would damage,
                  // lines not ending in CR LF, held by another copy of the program)
  mislukt,        // the file could not be read or written; it is as it was
};

// The sort's lines are read on the screen: message numbers, in the user's language.
inline constexpr int kNietGesorteerd = 502;     // "Niet gesorteerd: " path ": " reason
inline constexpr int kDubbelId = 512;           // ID kInBestand path
inline constexpr int kInBestand = 513;
inline constexpr int kZonderStrengOfPut = 514;  // ID kInBestand path
inline constexpr int kFouteKoplengte = 515;     // path kAanpassen
inline constexpr int kAanpassen = 516;
inline constexpr int kKopZonderSpatie = 517;    // path kAanpassen
inline constexpr int kNietAfgerond = 518;       // reasons after kNietGesorteerd
inline constexpr int kOnleesbaar = 519;

struct SorteerUitkomst {
  SorteerStatus status = SorteerStatus::mislukt;
  // The lines for the indexer's message list: duplicate IDs, short or unmarkable headers,
  // observations without their pipe or manhole, and why a file was not sorted.
  std::vector<std::string> meldingen;
  // A duplicate pipe or manhole ID was found (the file list turns red).
  bool dubbel = false;
  // The bytes were written anew (the open file's tree must read them again).
  bool herschreven = false;
  // The file is in order and marked: what may be exported or indexed.
  bool bruikbaar() const { return status == SorteerStatus::gesorteerd || status == SorteerStatus::al_gemarkeerd; }
};

// The sorted text of a file's bytes, for the file at `pad` (named in the messages). `status` is
// `gesorteerd`, or `geweigerd` when a header line cannot take the mark; `inhoud` is then empty.
struct Ordening {
  std::string inhoud;
  SorteerUitkomst uitkomst;
};
Ordening inspectiebestand_ordenen(std::string_view inhoud, const std::string& pad);

// Sorts the file at `pad` in place through the whole-file writer: a new file, flushed, renamed
// over it, its mode and owner kept. A file that is refused or fails is left byte for byte as
// it was. The writer's boxes are not shown: the outcome says what happened.
SorteerUitkomst inspectiebestand_sorteren(const std::string& pad, const SorteerOpties& opties = {});

// The mark of a sorted file: its first line ends in "@".
bool gesorteerd_gemarkeerd(std::string_view eerste_regel);

}  // namespace Module1
