#pragma once
// The door of the files: the one place where the program opens a path. What stands under a name
// may be anything (a pipe whose reader waits for ever for a writer, a device that never ends, a
// file of gigabytes, a file another program rewrites meanwhile): the door opens without waiting,
// reads only a regular file, no more of it than its kind's files can hold, and from one state of
// it; a picture is read as bytes through it and made from them in memory. Whatever else would
// open a path (a stream, a QFile, a picture or a settings object on a file name) is not used
// outside this door; a test scans the sources for it.
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ---- Opening -------------------------------------------------------------------------------

// Opens a file as open(2) does, never waiting: a pipe without writer or reader, or a terminal,
// does not hold the caller (O_NONBLOCK, O_NOCTTY and O_CLOEXEC are always added; a regular file
// reads and writes as without them). The descriptor, or -1 with errno set.
int bestand_openen(const std::string& pad, int vlaggen, mode_t modus = 0);
// A device (a serial port, a capture card): opened without waiting and without becoming the
// program's terminal, as the drivers talk to it. The descriptor, or -1 with errno set.
int apparaat_openen(const std::string& pad, int vlaggen);
// A folder, for flushing its names to the disk; -1 with errno set.
int map_openen(const std::string& pad);

// ---- Kinds and their bounds -----------------------------------------------------------------

// The kinds of file the program reads, each with the largest its files can be. A file larger
// than its kind's bound is refused unread, with a message that names it.
enum class Leessoort : int {
  instellingen,           // a settings file (INI) of the program or a component
  kapties,                // the caption table
  meldingen,              // the message table
  codetabel,              // a code table, a code list or a small table of the program's folder
  sneltoetsen,            // the hotkey file
  beeld,                  // a picture (a photo, a scanned strip, a logo)
  filmlijst,              // the film folder's list of films (daten.txt)
  beheer,                 // the management files rio2/rio3 and their neighbours
  werklijst,              // the work list and its connection file
  lijst,                  // a list of the program or the user (slope lists, pipe lists, filters)
  document,               // an XML or RIBX document
  inspectiebestand,       // an inspection file (SUF/RIB) read whole
};
inline constexpr std::array kLeessoorten = {
    Leessoort::instellingen, Leessoort::kapties, Leessoort::meldingen, Leessoort::codetabel,
    Leessoort::sneltoetsen,  Leessoort::beeld,   Leessoort::filmlijst, Leessoort::beheer,
    Leessoort::werklijst,    Leessoort::lijst,   Leessoort::document,  Leessoort::inspectiebestand,
};
// The largest file of the kind, in bytes.
std::size_t leesgrens(Leessoort soort);
// The kind's name, for a test's report.
const char* leessoort_naam(Leessoort soort);

// ---- Reading whole ---------------------------------------------------------------------------

// What identifies one state of a file on disk: a write by anyone changes it.
struct Stempel {
  int64_t grootte = 0;
  int64_t gewijzigd_ns = 0;
  uint64_t inode = 0;
  uint64_t apparaat = 0;
  bool operator==(const Stempel&) const = default;
};
std::optional<Stempel> stempel_van_pad(const std::string& pad);

// Why a file's bytes were not taken.
enum class Weigering { geen, niet_te_openen, geen_gewoon_bestand, te_groot, veranderd, leesfout };

struct Bytes {
  std::string inhoud;
  Stempel stempel;
};
// The whole file read once, with the state it was read in. Only a regular file of at most `grens`
// bytes is read; a file that changed while it was read (its size, times or inode at the end are
// not those of the first look, a rewrite in place during the read included) is read again, and
// refused when it changes on every try. Memory taken for a refused read is given back.
std::optional<Bytes> bytes_lezen(const std::string& pad, std::size_t grens, Weigering* reden = nullptr);
// The same with the bound of the file's kind.
std::optional<Bytes> bytes_lezen(const std::string& pad, Leessoort soort, Weigering* reden = nullptr);

// Message numbers told after the path: no regular file; larger than its kind's files can be;
// changed on every try.
inline constexpr int kMeldingGeenGewoonBestand = 995;
inline constexpr int kMeldingTeGroot = 403;
inline constexpr int kMeldingVeranderd = 404;
// A file that is not there or cannot be opened: the path, then this, in the user's language.
inline constexpr int kMeldingNietTeLezen = 889;
// The message of a refused read in the user's language, the path first; empty for `geen`.
std::string weigering_melding(const std::string& pad, Weigering reden);

// Gives back to the system the heap's free room a read left (more than the opening's room):
// called by every door once a read is refused or done with.
void leesgeheugen_teruggeven();

// Told by each of the program's writers of the file it has written whole under `nieuw`, just
// before that takes its name: the state it leaves is the program's own, which the read that waits
// for a file to stand still (bytes_lezen_in_rust) takes at once.
void eigen_stand_melden(const std::string& nieuw);

// ---- Writing ----------------------------------------------------------------------------------

// `inhoud` written whole beside the file, flushed, and renamed over it: a failure leaves the old
// file as it was. A name taken by what is no regular file, or by a read-only file, is refused
// before anything is written. `modus` for a new file. 0, or errno's reason.
int klein_bestand_schrijven(const std::string& pad, std::string_view inhoud, mode_t modus = 0666);

}  // namespace platform
