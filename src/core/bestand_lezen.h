#pragma once
// Reading an inspection file's lines: from bytes in memory, streamed from the file through one
// small buffer, or picked at known byte positions. All three split lines the same way: a line ends
// at CR (a LF right after it belongs to the line end), and a last line without one counts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/deur.h"

namespace Module1 {

// Every line of a file's bytes with its 1-based byte position.
template <class F>
void regels_doorlopen(std::string_view inhoud, F&& doe) {
  size_t p = 0;
  while (p < inhoud.size()) {
    const size_t cr = inhoud.find('\r', p);
    const size_t eind = cr == std::string_view::npos ? inhoud.size() : cr;
    doe(static_cast<int64_t>(p) + 1, inhoud.substr(p, eind - p));
    p = eind;
    if (p < inhoud.size()) ++p;
    if (p < inhoud.size() && inhoud[p] == '\n') ++p;
  }
}

// What identifies one state of a file on disk: a write by anyone changes it.
struct Bestandsstempel {
  int64_t grootte = 0;
  int64_t gewijzigd_ns = 0;
  uint64_t inode = 0;
  uint64_t apparaat = 0;
  bool operator==(const Bestandsstempel&) const = default;
};
std::optional<Bestandsstempel> bestandsstempel(const std::string& pad);

// Why a file's bytes were not taken.
enum class Leesweigering { geen, niet_te_openen, geen_gewoon_bestand, te_groot, veranderd, leesfout };
inline constexpr size_t kGeenGrens = std::numeric_limits<size_t>::max();

// The whole file read once, with the state it was read in. Only a regular file of at most
// `grens` bytes is read, opened without waiting for a pipe's writer; a file that changed while
// it was read (its size, times or inode after the read are not those before it, a rewrite in
// place included) is read again, and refused when it changes on every try. `reden` says why
// nothing was read.
struct Gelezen {
  std::string inhoud;
  Bestandsstempel stempel;
};
std::optional<Gelezen> bestand_lezen(const std::string& pad, Leesweigering* reden = nullptr, size_t grens = kGeenGrens);
// The same within the bound of the file's kind: what every reader of a whole file calls (a test
// holds that no caller reads a file whole without naming its kind).
std::optional<Gelezen> bestand_lezen(const std::string& pad, platform::Leessoort soort, Leesweigering* reden = nullptr);

// What is no regular file (a pipe, a device, a socket) is never read as one: its reading would
// wait for a writer that never comes, or never find the end of a line. Its message follows the
// path.
inline constexpr int kGeenGewoonBestand = 995;
// Messages after the path: a file larger than its kind's files can be; a file that changed on
// every try to read it; a file whose lines end in LF alone.
inline constexpr int kTeGrootBestand = 403;
inline constexpr int kVeranderdBijLezen = 404;
inline constexpr int kRegeleindenLf = 405;
// The message of a refused read, the path first; empty for `geen` and for a read that failed
// otherwise (the caller says it cannot read the file).
std::string leesweigering_melding(const std::string& pad, Leesweigering reden);

// The first line of a file without its line end (CR LF, CR or LF), read as bestand_lezen reads: a
// regular file only, opened without waiting for a pipe's writer, and no more of it than a line of
// the formats; nothing when it cannot be read or its first line is longer than such a line.
std::optional<std::string> eerste_regel_lezen(const std::string& pad);

// `lees(bytes)` over the whole document at `pad` of at most `grens` bytes, for a reader that takes
// its bytes at once (an XML document): read as bestand_lezen reads, from one state of the file;
// nothing, with `reden` set, when it cannot be read or changed on every try.
// The memory the reader took for the bytes and what it made of them is given back once it is done.
template <class F>
auto document_lezen(const std::string& pad, size_t grens, Leesweigering& reden, F&& lees)
    -> std::optional<decltype(lees(std::string_view{}))> {
  std::optional<decltype(lees(std::string_view{}))> uit;
  {
    auto gelezen = bestand_lezen(pad, &reden, grens);
    if (!gelezen) return std::nullopt;
    uit = lees(std::string_view(gelezen->inhoud));
  }
  platform::leesgeheugen_teruggeven();
  return uit;
}
// The same within the bound of the document's kind.
template <class F>
auto document_lezen(const std::string& pad, platform::Leessoort soort, Leesweigering& reden, F&& lees) {
  return document_lezen(pad, platform::leesgrens(soort), reden, std::forward<F>(lees));
}

// The longest line a reading takes: the longest line of an inspection file (a pipe line of 45
// fields) is some 640 bytes, a line of the program's own lists and indexes holds one of those and
// a key. A line longer than this is no line of any of them: its reading stops there with a
// message that names the file and the line, and never takes the memory of a line without an end
// (a file of zeros, a device).
inline constexpr size_t kLangsteRegel = 8192;
// Message numbers: ", regel " before the line's number, and what follows it.
inline constexpr int kRegelMelding = 996;
inline constexpr int kTeLangeRegel = 997;
// The message of a line longer than kLangsteRegel: the path, the line's number (1 is the first).
std::string te_lange_regel_melding(const std::string& pad, int64_t regel);

inline constexpr size_t kLeesbuffer = 64 * 1024;
// The block a read keeps to in a buffer of at least two of them: a multiple of every disk's block.
inline constexpr size_t kBlok = 4096;
// The room of a stream that a copy reads along with: the copy writes the pieces it has been
// handed while the stream reads the next into the rest of it. A megabyte: the first opening in a
// process touches every page of it for the first time, which on a virtual machine costs more than
// reading the file through it (26 MB opened first through 4 MB took some 73 ms of the processor,
// through 1 MB 65 ms), while half of it still goes to the disk as one write.
inline constexpr size_t kMeeleesruimte = size_t{1} << 20;

// Told of every piece of a file as a Regelstroom reads it: `stuk` gets the bytes at 0-based
// offset `offset`, in the order of the file. The bytes of a piece stay as they are until the
// stream calls `wacht` with an offset at or past the piece's end (before it reads into them
// again, and with the largest offset when it ends). `einde` gets the offset where the read found
// the end of the file. A copy of the file is so written from the one read of it.
class Meelezer {
 public:
  virtual ~Meelezer() = default;
  // The room the stream reads into: once pieces of that many bytes wait, the stream waits too.
  virtual void ruimte(size_t bytes) { (void)bytes; }
  virtual void stuk(int64_t offset, const char* bytes, size_t n) = 0;
  virtual void einde(int64_t offset) = 0;
  // Returns once the pieces before file offset `tot` are done with.
  virtual void wacht(int64_t tot) = 0;
  // The stream ends: the reader along may take over the ring its pieces lie in (true), and
  // gives it back (ring_teruggeven) once done with them; else the stream waits for them and
  // gives it back.
  virtual bool ring_overnemen(void* ring) {
    (void)ring;
    return false;
  }
};

// The ring of a stream with a reader along is kept, once given back, for the next such stream: a
// ring's memory, its pages touched once, serves every opening after it (on a virtual machine a
// page touched for the first time costs far more than reading a page into it).
void ring_teruggeven(void* ring);
// The heap room the program makes ready while it waits for its user (platform::heap_klaarzetten):
// what the rows and indexes of a file of about 50 MB take when it is opened; an opening of a
// larger file makes the rest ready itself.
inline constexpr size_t kOpeningsheap = size_t{24} << 20;

// The lines of a file from 0-based byte offset `van` on, read through one buffer that grows only
// for a line longer than it. A line handed out stays valid until the next call. With a reader
// along (meelezer_instellen) a buffer of some blocks becomes a ring of parts read in turn: the
// reader along writes the parts read before while the stream reads and splits the next, and a
// part stays small enough to be split while the processor's cache still holds it.
class Regelstroom {
 public:
  // A line longer than `langste` ends the reading: it counts as a failed read (fout), and
  // te_lange_regel says where it began.
  explicit Regelstroom(const std::string& pad, int64_t van = 0, size_t buffer = kLeesbuffer,
                       size_t langste = kLangsteRegel);
  ~Regelstroom();
  Regelstroom(const Regelstroom&) = delete;
  Regelstroom& operator=(const Regelstroom&) = delete;

  bool open() const { return fd_ >= 0; }
  // The next line and its 1-based byte position; false at the end of the file or on an error.
  // A line that stands whole in the ring's part being split is handed out here, inline: a file has hundreds of thousands of lines, and the calls cost more than
  // finding the line's end.
  bool volgende(int64_t& positie, std::string_view& regel) {
    if (data_ && !lf_overslaan_ && begin_ < eind_) {
      const char* begin = data_ + begin_;
      if (const void* cr = std::memchr(begin, '\r', eind_ - begin_))
        return regel_nemen(data_, static_cast<size_t>(static_cast<const char*>(cr) - data_), positie, regel);
    }
    return volgende_elders(positie, regel);
  }
  // A read failed (or the file could not be opened, or is no regular file, or holds a line longer
  // than the stream takes): the lines given so far are not all there is.
  bool fout() const { return fout_; }
  // The 1-based byte position of the line that was too long; 0 when none was.
  int64_t te_lange_regel() const { return te_lang_op_; }
  // What was opened is no regular file (a pipe, a device): nothing was read.
  bool geen_bestand() const { return geen_bestand_; }
  // Hands every piece read from now on to `m` as well; set before the first line is asked for.
  void meelezer_instellen(Meelezer* m) { meelezer_ = m; }

 private:
  // Hands out the line from begin_ up to the CR at `eind` of `basis`, the part being split, and
  // steps past its line end; a CR that ends the part leaves its LF to the next one.
  bool regel_nemen(const char* basis, size_t eind, int64_t& positie, std::string_view& regel) {
    if (eind - begin_ > langste_) [[unlikely]]
      return te_lang();
    regel = std::string_view(basis + begin_, eind - begin_);
    positie = offset_ + 1;
    size_t volgend = eind + 1;
    if (volgend < eind_) {
      if (basis[volgend] == '\n') ++volgend;
    } else {
      lf_overslaan_ = true;
    }
    offset_ += static_cast<int64_t>(volgend - begin_);
    begin_ = volgend;
    return true;
  }
  // The line at offset_ is longer than the stream takes: the reading ends there, failed.
  bool te_lang() {
    te_lang_op_ = offset_ + 1;
    fout_ = eof_ = true;
    begin_ = eind_;
    return false;
  }
  bool volgende_elders(int64_t& positie, std::string_view& regel);  // every other case
  bool bijlezen();  // false at the end of the file or on an error
  bool volgende_uit_ring(int64_t& positie, std::string_view& regel);
  bool vak_lezen();  // the next part of the ring; false at the end of the file or on an error
  bool pread_tot_eind(char* doel, size_t n, size_t& gelezen);  // false on an error
  int fd_ = -1;
  std::string buf_;
  size_t begin_ = 0, eind_ = 0;  // the unread part of buf_ (of the ring's part in use)
  int64_t offset_ = 0;           // file offset of buf_[begin_] (of the line being read)
  bool lf_overslaan_ = false;    // the last line ended at a CR that stood at the buffer's end
  bool eof_ = false;
  bool fout_ = false;
  bool geen_bestand_ = false;
  size_t langste_ = kLangsteRegel;
  int64_t te_lang_op_ = 0;
  Meelezer* meelezer_ = nullptr;

  // The ring: `vakken_` parts of `vak_` bytes each, block-aligned in memory; none while the
  // stream reads through `buf_`.
  char* ring_ = nullptr;
  size_t ringgrootte_ = 0, vak_ = 0, vakken_ = 0;
  size_t vak_nu_ = 0;              // the part being split
  const char* data_ = nullptr;     // its start
  int64_t leesplek_ = 0;           // file offset of what is read next
  std::vector<int64_t> vak_tot_;   // per part: file offset where the piece read into it ends
  std::string naad_;               // a line that runs over from one part into the next
};

// The message of a stream's failed read of `pad`, for the user: what is no regular file, or the
// line that was too long, named; empty for any other failure (the caller says it cannot read).
std::string leesfout_melding(const std::string& pad, const Regelstroom& stroom);

// Streams the file's lines to `doe(positie, regel)`; `doe` may return false to stop. Returns
// false when the file could not be read to the end (or to the stop).
template <class F>
bool regels_lezen(const std::string& pad, int64_t van, F&& doe) {
  Regelstroom stroom(pad, van);
  int64_t positie = 0;
  std::string_view regel;
  while (stroom.volgende(positie, regel)) {
    if constexpr (std::is_same_v<decltype(doe(positie, regel)), bool>) {
      if (!doe(positie, regel)) return true;
    } else {
      doe(positie, regel);
    }
  }
  return !stroom.fout();
}

// The lines that begin at the given 1-based positions (ascending), each read up to its line end;
// neighbouring positions are read in one go. `doe(positie, regel)` gets them in order. Returns
// false when the file could not be read.
bool regels_op_posities(const std::string& pad, const std::vector<int64_t>& posities,
                        const std::function<void(int64_t, std::string_view)>& doe);

}  // namespace Module1
