// Finding the slope data beside the open inspection file, listing its measurements in pipe
// order, choosing the selected pipe's entries and running one measurement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

#include "core/bestand_lezen.h"
#include "platform/deur.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/boom.h"
#include "platform/componenten.h"
#include "platform/conversie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "slope/bytemonsters.h"
#include "slope/helling.h"

namespace slope {

namespace {

std::string_view bijgesneden_lijst(std::string_view t) { return Module1::bijsnijden_view(t); }

std::string hoofdletters_bijgesneden(std::string_view t) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(t)); }

// Whether a field, trimmed and in capitals, is `id` (trimmed and in capitals), without building it:
// the lists of every pipe are gone through for each measurement.
bool zelfde_id(std::string_view veld, std::string_view id) { return platform::gelijk_zonder_hoofdletters(Module1::bijsnijden_view(veld), id); }

// Field 1 of a "|" line (the pipe id) without splitting the whole line; empty when it has none.
std::string_view veld1(std::string_view regel) {
  const auto a = regel.find('|');
  if (a == std::string_view::npos) return {};
  const auto b = regel.find('|', a + 1);
  return regel.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
}

std::string_view veld(const std::vector<std::string_view>& v, std::size_t i) { return i < v.size() ? v[i] : std::string_view{}; }

// The entry's five fields joined again with field 3 replaced.
std::string met_lengte(const std::string& tekst, std::string_view lengte) {
  auto v = velden(tekst, ',');
  while (v.size() < 5) v.push_back({});
  std::string uit;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) uit += ',';
    uit += i == 3 ? lengte : v[i];
  }
  return uit;
}

// The sort key: a number in its usual text form, sorted as text as the hidden list does.
std::string sleutel(double getal) { return Module1::getal_naar_tekst(getal); }

}  // namespace

std::optional<std::string> Helling::slope_bestand(const std::string& achtervoegsel) const {
  const std::string& pad = Module1::state().huidig_inspectiebestand;
  if (pad.size() < 4) return std::nullopt;
  const std::string basis = pad.substr(0, pad.size() - 4) + achtervoegsel;
  const auto p = basis.find_last_of("\\/");
  const std::string map = p == std::string::npos ? "." : basis.substr(0, p);
  return platform::zoek_zonder_hoofdletters(map, p == std::string::npos ? basis : basis.substr(p + 1));
}

namespace {

std::optional<Helling::Bronstand> stand_van(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return std::nullopt;
  Helling::Bronstand b;
  b.pad = pad;
  b.apparaat = static_cast<long long>(st.st_dev);
  b.inode = static_cast<long long>(st.st_ino);
  b.grootte = static_cast<long long>(st.st_size);
  b.gewijzigd_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  b.status_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return b;
}

// A slope list is read through a buffer of kLijstbuffer bytes: large enough that the calls to
// read cost little beside the copying (through 64 KiB the list of a 40 MB file took half as long
// again), small enough that its pages, when the process writes them for the first time, do not
// (1 MiB made the first list after the program's start half as long again as the next). A
// measurement is read kMetingstuk bytes at a time: a measurement of thousands of samples takes a
// few of them and no more of the file.
constexpr std::size_t kLijstbuffer = std::size_t{256} << 10;
constexpr std::size_t kMetingstuk = std::size_t{64} << 10;
// " cannot be read", after the path.
constexpr int kNietLeesbaar = 524;

// A slope file opened for reading as the read door opens a file: without waiting for a pipe's
// writer, a regular file only. `waarom` says why it was not opened.
struct Slopebestand {
  int fd = -1;
  std::string waarom;
  explicit Slopebestand(const std::string& pad) {
    fd = platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
      waarom = platform::pad_als_tekst(pad) + Module1::schermmelding(kNietLeesbaar);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      waarom = Module1::leesweigering_melding(pad, Module1::Leesweigering::geen_gewoon_bestand);
      ::close(fd);
      fd = -1;
    }
  }
  ~Slopebestand() {
    if (fd >= 0) ::close(fd);
  }
  Slopebestand(const Slopebestand&) = delete;
  Slopebestand& operator=(const Slopebestand&) = delete;
  // Up to n bytes at p from file offset `van`, their count; 0 at the end, negative on a failure.
  long lezen(char* p, std::size_t n, long long van) const {
    for (;;) {
      const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(van));
      if (r >= 0 || errno != EINTR) return static_cast<long>(r);
    }
  }
};

// The number of the line that begins at byte `offset` of the file (1 for the first): CR LF, CR
// and LF each end a line.
long long regelnummer(const std::string& pad, long long offset) {
  long long regel = 1;
  const int fd = platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return regel;
  std::string buf(std::size_t{64} << 10, '\0');
  char vorige = '\0';
  for (long long p = 0; p < offset;) {
    const ssize_t r = ::pread(fd, buf.data(), static_cast<std::size_t>(std::min<long long>(static_cast<long long>(buf.size()), offset - p)), p);
    if (r <= 0) break;
    for (ssize_t i = 0; i < r; ++i) {
      const char c = buf[static_cast<std::size_t>(i)];
      if (c == '\n' ? vorige != '\r' : c == '\r') ++regel;
      vorige = c;
    }
    p += r;
  }
  ::close(fd);
  return regel;
}

}  // namespace

bool Helling::Bron::meer(long long houden) {
  if (eind_) return false;
  tekst_.erase(0, static_cast<std::size_t>(houden - basis_));
  basis_ = houden;
  // a line longer than any line of a slope file ends the reading
  if (tekst_.size() > Module1::kLangsteRegel) {
    eind_ = fout_ = te_lang_ = true;
    return false;
  }
  const std::size_t oud = tekst_.size();
  tekst_.resize(oud + stuk_);
  const long n = lezen_(tekst_.data() + oud, stuk_);
  tekst_.resize(oud + static_cast<std::size_t>(std::max(n, 0L)));
  if (n > 0) return true;
  eind_ = true;
  fout_ = n < 0;
  return false;
}

std::string Helling::meting_lezen(long long van) {
  const std::string& pad = Module1::state().hellingbestand;
  const auto stand = stand_van(pad);
  const Slopebestand bestand(pad);
  if (!bestand.waarom.empty()) return bestand.waarom;
  if (!stand) return platform::pad_als_tekst(pad) + Module1::schermmelding(kNietLeesbaar);
  long long plek = van;
  bron.lezen_vanaf(van, [&](char* p, std::size_t n) {
    const long r = bestand.lezen(p, n, plek);
    if (r > 0) plek += r;
    return r;
  }, kMetingstuk);
  leespositie = static_cast<std::size_t>(van);
  // The reader lives no longer than this reading, whatever ends it.
  struct Loslaten {
    Helling& h;
    ~Loslaten() {
      h.bron.clear();
      h.leespositie = 0;
    }
  };
  bool fout = false, te_lang = false, eind = false;
  long long regel_begin = 0;
  {
    const Loslaten loslaten{*this};
    waardenin();
    fout = bron.fout(), te_lang = bron.te_lang(), eind = bron.eind();
    regel_begin = static_cast<long long>(leespositie);
  }
  std::string waarom;
  if (te_lang)
    waarom = Module1::te_lange_regel_melding(pad, regelnummer(pad, regel_begin));
  else if (fout)
    waarom = platform::pad_als_tekst(pad) + Module1::schermmelding(kNietLeesbaar);
  // What was read is the file as it stood when its reading began: read to its end where the
  // reader went so far, and the file at its path unchanged.
  else if ((eind && van < stand->grootte && plek != stand->grootte) || stand_van(pad) != stand)
    waarom = Module1::leesweigering_melding(pad, Module1::Leesweigering::veranderd);
  if (!waarom.empty()) waarden_legen();
  return waarom;
}

void Helling::converteren() {
  std::string waarom;
  auto conversie = std::dynamic_pointer_cast<platform::Conversie_slope_import>(
      platform::component_maken("slope_import.Conversie_slope_import", &waarom));
  if (!conversie) {
    // Without the converter the search goes on to the other kinds of slope data.
    platform::MsgBox(Module1::schermmelding(432), platform::vbOKOnly);
    return;
  }
  // The export lies beside the open file, whatever folder the file list shows.
  const std::string& pad = Module1::state().huidig_inspectiebestand;
  const auto p = pad.find_last_of("\\/");
  std::string map = p == std::string::npos ? std::string(".") : pad.substr(0, p);
  try {
    conversie->StartConversie(map);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("StartConversie: ") + e.what(), platform::vbOKOnly);
  }
}

void Helling::Command8_Click_HEL() {
  rmb_bron = false;
  if (uitgeschaald) return;
  auto& s = Module1::state();
  // The crew's own slope file comes first; byte samples and an .RMB only stand in for it.
  std::optional<std::string> gevonden = slope_bestand(".HEL");
  bool bytes = false;
  if (!gevonden) {
    for (const char* a : {"_VLG.HEL", "_ALG.HEL"})
      if ((gevonden = slope_bestand(a))) {
        bytes = true;
        break;
      }
  }
  if (!gevonden && slope_bestand(".i32")) {
    converteren();
    gevonden = slope_bestand(".HEL");
  }
  if (!gevonden && (gevonden = slope_bestand(".RMB"))) rmb_bron = true;
  if (!gevonden) {
    const std::string& pad = s.huidig_inspectiebestand;
    s.hellingbestand = pad.size() < 4 ? pad : pad.substr(0, pad.size() - 4) + ".HEL";
    if (s.overzicht_keuze != 99) platform::MsgBox(Module1::schermmelding(74));
    return;
  }
  s.hellingbestand = *gevonden;
  // The other system reads the byte-sample file: one beside the slope file follows its changes.
  if (!bytes && !rmb_bron && !Module1::kijkfunctie() && slope_bestand("_ALG.HEL")) {
    if (bytemonsters_verversen)
      bytemonsters_verversen(*gevonden);
    else
      bytemonsters_schrijven(*gevonden);
  }
  uitvoer_doel = "scherm1";
  List1.leeg();
  List2.leeg();
  sleutels.clear();
  bronstand = Bronstand{};
  const std::string& pad = *gevonden;
  std::string waarom;
  if (const auto stand = stand_van(pad); !stand) {
    waarom = platform::pad_als_tekst(pad) + Module1::schermmelding(kNietLeesbaar);
  } else if (const Slopebestand bestand(pad); !bestand.waarom.empty()) {
    waarom = bestand.waarom;
  } else {
    long long plek = 0;
    waarom = lijst_lezen(bytes ? Lijstsoort::bytes : rmb_bron ? Lijstsoort::rmb : Lijstsoort::hel, *stand,
                         [&](char* p, std::size_t n) {
                           const long r = bestand.lezen(p, n, plek);
                           if (r > 0) plek += r;
                           return r;
                         }, kLijstbuffer);
    if (waarom.empty()) bronstand = *stand;
  }
  if (!waarom.empty()) {
    platform::MsgBox(waarom, platform::vbOKOnly);
    return;
  }
  sorteren();
  if (bytes) List2_vullen();
}

namespace {

// The first CR or LF at or after `van`, npos for none; the last at or before `tot`. The lines they
// are looked for in are short (a header, a sample): a byte at a time, without a call per byte for
// each of the two.
std::size_t regeleinde_na(std::string_view d, std::size_t van) {
  for (std::size_t i = van; i < d.size(); ++i)
    if (d[i] == '\r' || d[i] == '\n') return i;
  return std::string_view::npos;
}
std::size_t regeleinde_voor(std::string_view d, std::size_t tot) {
  if (d.empty()) return std::string_view::npos;
  for (std::size_t i = std::min(tot, d.size() - 1) + 1; i-- > 0;)
    if (d[i] == '\r' || d[i] == '\n') return i;
  return std::string_view::npos;
}

// The measurements of slope data as they are listed: each line that begins with "*HEL" starts
// one, its block of sample lines runs to the first line that holds both a comma and "*HEL", and
// its entry takes the part before the first comma of the block's last line that holds a comma.
// A line ends at CR, LF or CR LF. The data come whole or piece by piece, each piece of whole lines
// and ending where a line ends. A block holds thousands of sample lines: its end is found by a
// search for "*HEL" over the bytes, and its last sample line by going back from the end, instead
// of looking into every line.
class Metingenlijst {
 public:
  Metingenlijst(Lijst& lijst, std::vector<std::string>& sleutels) : lijst_(lijst), sleutels_(sleutels) {}

  // The lines of `d`, which stands at byte `basis` of the data; `slot`: the data end with it.
  void verwerken(std::string_view d, std::size_t basis, bool slot) {
    constexpr auto geen = std::string_view::npos;
    for (std::size_t pos = 0; pos < d.size();) {
      if (in_blok_) {
        const std::size_t eind = blok_einde(d, pos);
        laatste_monster(d, pos, eind == geen ? d.size() : eind);
        if (eind == geen) break;  // the block goes on in the next piece
        blok_sluiten();
        pos = eind;
      }
      // the next header: "*HEL" where a line begins
      std::size_t q = d.find("*HEL", pos);
      while (q != geen && q != pos && d[q - 1] != '\r' && d[q - 1] != '\n') q = d.find("*HEL", q + 1);
      if (q == geen) break;
      const std::size_t e = regeleinde_na(d, q);
      std::size_t na = e == geen ? d.size() : e + 1;
      if (e != geen && d[e] == '\r' && na < d.size() && d[na] == '\n') ++na;
      kop(d.substr(q, (e == geen ? d.size() : e) - q), static_cast<long long>(basis + na) + 1);
      pos = na;
    }
    if (slot && in_blok_) blok_sluiten();
  }

 private:
  // The start of the first line from `van` (where a line starts) that holds both a comma and
  // "*HEL"; none in `d`.
  static std::size_t blok_einde(std::string_view d, std::size_t van) {
    constexpr auto geen = std::string_view::npos;
    for (std::size_t zoek = van; zoek < d.size();) {
      const std::size_t q = d.find("*HEL", zoek);
      if (q == geen) break;
      const std::size_t voor = regeleinde_voor(d, q);
      const std::size_t begin = voor == geen || voor < van ? van : voor + 1;
      const std::size_t na = regeleinde_na(d, q);
      const std::size_t regeleind = na == geen ? d.size() : na;
      if (d.substr(begin, regeleind - begin).find(',') != geen) return begin;
      zoek = regeleind;  // a line without a comma is no line of the block's end
    }
    return geen;
  }

  // The last line of [van, tot) that holds a comma gives the block's last sample so far; where none
  // does, the one of an earlier piece stays.
  void laatste_monster(std::string_view d, std::size_t van, std::size_t tot) {
    constexpr auto geen = std::string_view::npos;
    while (tot > van) {
      // the line that ends at `tot`, without its line end
      std::size_t t = tot;
      if (d[t - 1] == '\n' && t - 1 > van && d[t - 2] == '\r') t -= 2;
      else if (d[t - 1] == '\r' || d[t - 1] == '\n') t -= 1;
      const std::size_t voor = t == van ? geen : regeleinde_voor(d, t - 1);
      const std::size_t begin = voor == geen || voor < van ? van : voor + 1;
      const std::string_view regel = d.substr(begin, t - begin);
      if (const std::size_t komma = regel.find(','); komma != geen) {
        laatste_.assign(regel.substr(0, komma));
        return;
      }
      tot = begin;
    }
  }

  // The entry of a header: its fields 0 and 1 (the pipe), with the block's length between them
  // once the block is closed. Neither field holds a comma: the entry is joined at once.
  void kop(std::string_view regel, long long positie) {
    const std::size_t komma = regel.find(',');
    soort_.assign(regel.substr(0, komma));
    id_.clear();
    if (komma != std::string_view::npos) {
      const std::string_view rest = regel.substr(komma + 1);
      id_.assign(rest.substr(0, rest.find(',')));
    }
    lijst_.toevoegen(ingang({}), positie);
    std::string kopie = id_;
    for (auto& c : kopie)
      if (c == 'D' || c == 'd' || c == 'E' || c == 'e') c = ' ';
    sleutels_.push_back(sleutel(helling_getal(kopie) + 10001));
    in_blok_ = true;
    laatste_.clear();
  }

  void blok_sluiten() {
    // the first field of the block's last sample line, as it stands in the data, as field 3
    lijst_.items.back().tekst = ingang(laatste_);
    in_blok_ = false;
  }

  // The open block's entry with `lengte` as its field 3.
  std::string ingang(std::string_view lengte) const {
    std::string tekst;
    tekst.reserve(soort_.size() + 4 + lengte.size() + id_.size());
    tekst.append(soort_).append(",,,").append(lengte).append(",").append(id_);
    return tekst;
  }

  Lijst& lijst_;
  std::vector<std::string>& sleutels_;
  bool in_blok_ = false;
  std::string laatste_;
  std::string soort_, id_;  // fields 0 and 1 of the open block's header
};

}  // namespace

namespace {

// The lines of pieces of slope data, each piece of whole lines as Metingenlijst takes them: each
// line handed to `regel` with the file offset just past its line end.
template <class F>
void regels_van_stuk(std::string_view d, std::size_t basis, F&& regel) {
  // The next CR and the next LF, each searched for once: a file's lines end in one of them, or
  // in both, and a search for either alone runs on over the lines that end in the other.
  const std::size_t n = d.size();
  const auto zoek = [&](std::size_t van, char c) {
    const void* q = std::memchr(d.data() + van, c, n - van);
    return q ? static_cast<std::size_t>(static_cast<const char*>(q) - d.data()) : n;
  };
  std::size_t cr = 0, lf = 0;
  bool cr_gezocht = false, lf_gezocht = false;
  for (std::size_t p = 0; p < n;) {
    if (!cr_gezocht || cr < p) cr = zoek(p, '\r'), cr_gezocht = true;
    if (!lf_gezocht || lf < p) lf = zoek(p, '\n'), lf_gezocht = true;
    const std::size_t e = std::min(cr, lf);
    std::size_t na = e < n ? e + 1 : n;
    if (e < n && d[e] == '\r' && na < n && d[na] == '\n') ++na;
    regel(d.substr(p, e - p), basis + na);
    p = na;
  }
}

// The pipes of a measurement file as they are listed: each line that begins with "*RIOO" starts
// one, which takes the largest distance (field 1, "," or "." its point) of the lines up to the next.
class Pijpenlijst {
 public:
  Pijpenlijst(Helling& h) : h_(h) {}
  void verwerken(std::string_view d, std::size_t basis, bool slot) {
    regels_van_stuk(d, basis, [this](std::string_view regel, std::size_t na) {
      if (regel.starts_with("*RIOO")) {
        sluiten();
        if (h_.gebeurtenissen) h_.gebeurtenissen();
        const std::string_view id = veld1(regel);
        h_.List1.toevoegen("*HEL,,,," + std::string(id), static_cast<long long>(na) + 1);
        h_.sleutels.push_back(sleutel(helling_getal(id) + 10000));
        open_ = true;
        lengte_ = 0;
      } else if (open_) {
        lengte_ = std::max(lengte_, afstand(veld1(regel)));
      }
    });
    if (slot) sluiten();
  }

 private:
  // A distance with "," or "." as its point. Without the blanks around it the number is most
  // often a plain one, read at once.
  static double afstand(std::string_view veld) {
    veld = Module1::bijsnijden_view(veld);
    char buf[64];
    if (veld.size() > sizeof buf) {
      std::string d(veld);
      std::replace(d.begin(), d.end(), ',', '.');
      return helling_getal(d);
    }
    std::replace_copy(veld.begin(), veld.end(), buf, ',', '.');
    return helling_getal(std::string_view(buf, veld.size()));
  }
  void sluiten() {
    if (!open_) return;
    h_.List1.items.back().tekst = met_lengte(h_.List1.items.back().tekst, Module1::getal_naar_tekst(lengte_));
    open_ = false;
  }
  Helling& h_;
  bool open_ = false;
  double lengte_ = 0;
};

// The measurements of a byte-sample file: each line that begins with "*ALGE" or "*ALGB", keyed by
// the number after its fourth comma.
void bytes_verwerken(Helling& h, std::string_view d, std::size_t basis) {
  regels_van_stuk(d, basis, [&h](std::string_view regel, std::size_t na) {
    if (!regel.starts_with("*ALGE") && !regel.starts_with("*ALGB")) return;
    h.List1.toevoegen(std::string(regel), static_cast<long long>(na) + 1);
    std::size_t q = 0;
    for (int i = 0; i < 4 && q != std::string_view::npos; ++i) q = regel.find(',', i == 0 ? 0 : q + 1);
    h.sleutels.push_back(sleutel(helling_getal(q == std::string_view::npos ? std::string_view{} : regel.substr(q + 1)) + 10000));
  });
}

}  // namespace

std::string Helling::lijst_lezen(Lijstsoort soort, const Bronstand& stand, const std::function<long(char*, std::size_t)>& lezen,
                                 std::size_t buffer) {
  Metingenlijst metingen(List1, sleutels);
  Pijpenlijst pijpen(*this);
  const auto verwerken = [&](std::string_view d, std::size_t basis, bool slot) {
    switch (soort) {
      case Lijstsoort::hel: metingen.verwerken(d, basis, slot); break;
      case Lijstsoort::rmb: pijpen.verwerken(d, basis, slot); break;
      case Lijstsoort::bytes: bytes_verwerken(*this, d, basis); break;
    }
  };
  // Memory of the heap, which the program has touched before where it can: a page touched for the
  // first time costs this virtual machine more than reading a page into it.
  buffer = std::max<std::size_t>(buffer, 1);
  auto buf = std::make_unique_for_overwrite<char[]>(buffer);
  std::size_t heeft = 0;       // bytes in buf: the line carried over and what was read after it
  long long basis = 0;         // the file's byte at buf[0]
  bool gelukt = true;
  bool te_lang = false;
  for (bool eind = false; !eind;) {
    if (heeft == buffer) {
      // a line longer than the buffer; one longer than any line of a slope file ends the list
      if (heeft > Module1::kLangsteRegel) {
        gelukt = false;
        te_lang = true;
        break;
      }
      auto groter = std::make_unique_for_overwrite<char[]>(buffer * 2);
      std::copy(buf.get(), buf.get() + heeft, groter.get());
      buf = std::move(groter);
      buffer *= 2;
    }
    const long n = lezen(buf.get() + heeft, buffer - heeft);
    if (n < 0) {
      gelukt = false;
      break;
    }
    eind = n == 0;
    heeft += static_cast<std::size_t>(n);
    // Whole lines go on; a CR that ends what was read may have its LF still to come.
    std::size_t heel = heeft;
    if (!eind) {
      std::size_t k = heeft;
      if (k > 0 && buf[k - 1] == '\r') --k;
      while (k > 0 && buf[k - 1] != '\r' && buf[k - 1] != '\n') --k;
      heel = k;
    }
    verwerken(std::string_view(buf.get(), heel), static_cast<std::size_t>(basis), eind);
    std::memmove(buf.get(), buf.get() + heel, heeft - heel);
    basis += static_cast<long long>(heel);
    heeft -= heel;
  }
  if (gelukt && basis == stand.grootte && stand_van(stand.pad) == stand) return {};
  List1.leeg();
  sleutels.clear();
  if (te_lang) return Module1::te_lange_regel_melding(stand.pad, regelnummer(stand.pad, basis));
  if (gelukt) return Module1::leesweigering_melding(stand.pad, Module1::Leesweigering::veranderd);
  return platform::pad_als_tekst(stand.pad) + Module1::schermmelding(kNietLeesbaar);
}

void Helling::sorteren() {
  // Equal keys keep the order of the file.
  std::vector<std::size_t> volgorde(List1.items.size());
  for (std::size_t i = 0; i < volgorde.size(); ++i) volgorde[i] = i;
  std::stable_sort(volgorde.begin(), volgorde.end(), [&](std::size_t a, std::size_t b) { return sleutels[a] < sleutels[b]; });
  std::vector<Lijst::Item> nieuw;
  nieuw.reserve(volgorde.size());
  for (auto i : volgorde) nieuw.push_back(std::move(List1.items[i]));
  List1.items = std::move(nieuw);
  sleutels.clear();
}

std::string Helling::met_richting(platform::Knoop* riool) {
  const std::string& cel = riool->Cells(1000);
  std::string regel = cel.size() > 265 ? cel.substr(265) : std::string{};
  if (riool->Count() == 0 && boomrijen) boomrijen(riool);
  char teken = 'B';
  if (riool->Count() > 0) {
    const std::string& w = riool->Item(0)->Cells(1000);
    const std::string wregel = w.size() > 265 ? w.substr(265) : std::string{};
    if (hoofdletters_bijgesneden(veld(velden(wregel, '|'), 1)) == "2") teken = 'E';
  }
  if (regel.size() >= 5) regel[4] = teken;
  return regel;
}

void Helling::List2_vullen() {
  if (!boom || !boomrijen) return;
  platform::Knoop* wortel = boom->GetNodeAtRow(0);
  if (!wortel) return;
  for (int i = 0; i < wortel->Count(); ++i) {
    platform::Knoop* k = wortel->Item(i);
    const std::string& cel = k->Cells(1000);
    const std::string id = hoofdletters_bijgesneden(veld(velden(cel.size() > 265 ? std::string_view(cel).substr(265) : std::string_view{}, '|'), 1));
    bool hoort = false;
    for (const auto& e : List1.items) hoort = hoort || hoofdletters_bijgesneden(veld(velden(e.tekst, ','), 4)) == id;
    if (hoort) List2.toevoegen(met_richting(k));
  }
}

void Helling::gegevens_rioo_zoeken() {
  rioolgegevens.clear();
  if (!boom) return;
  const int geselecteerd = boom->Selected();
  platform::Knoop* wortel = boom->GetNodeAtRow(0);
  if (!wortel) return;
  const std::string id = hoofdletters_bijgesneden(veld(velden(List1.huidige_tekst(), ','), 4));
  platform::Knoop* riool = nullptr;
  std::string regel;
  for (int i = 0; i < wortel->Count() && !riool; ++i) {
    const std::string& cel = wortel->Item(i)->Cells(1000);
    const std::string_view r = cel.size() > 265 ? std::string_view(cel).substr(265) : std::string_view{};
    if (zelfde_id(veld1(r), id)) {
      riool = wortel->Item(i);
      regel = std::string(r);
    }
  }
  if (riool) {
    if (rmb_export) rmb_export(regel.substr(0, 635));
    const auto v = velden(regel, '|');
    if (!Check8 && List1.huidig >= 0 && List1.huidig < static_cast<int>(List1.items.size())) {
      // From here on the readers take the pipe's own length as the reference length.
      List1.items[static_cast<std::size_t>(List1.huidig)].tekst =
          std::string(veld(v, 0)) + ",,," + std::string(veld(v, 25)) + "," + std::string(veld(v, 1));
    }
    std::string gemarkeerd = met_richting(riool);
    if (std::none_of(List2.items.begin(), List2.items.end(), [&](const Lijst::Item& r) { return r.tekst == gemarkeerd; }))
      List2.toevoegen(std::move(gemarkeerd));
    const std::string& teken = Module1::state().decimaalteken;
    for (int i = 0; i < riool->Count(); ++i) {
      const platform::Knoop* w = riool->Item(i);
      const auto delen = velden(w->Text, ':');
      const std::string code = hoofdletters_bijgesneden(veld(delen, 1));
      if (code.rfind("BCA", 0) != 0) continue;
      Aansluiting a;
      for (char c : delen[0]) {
        if (c == '.' || c == ',')
          a.afstand += teken;
        else
          a.afstand += c;
      }
      const std::string c2 = std::string(bijgesneden_lijst(veld(delen, 1))) + "  ";
      a.teken4 = c2[3];
      a.teken5 = c2[4];
      a.beeld = w->SelectedIndex;
      rioolgegevens.push_back(std::move(a));
    }
  }
  if (boom->Selected() != geselecteerd) boom->SetSelected(geselecteerd);
}

void Helling::Command9_Click() {
  if (!boom) return;
  platform::Knoop* k = boom->ExtractNode(boom->Selected());
  if (!k || k->Path().empty()) return;
  auto regel_van = [](platform::Knoop* n) {
    const std::string& c = n->Cells(1000);
    return c.size() > 265 ? c.substr(265) : std::string{};
  };
  std::string regel = regel_van(k);
  std::string id;
  if (regel.find("*RIOO") != std::string::npos) {
    id = std::string(veld(velden(regel, '|'), 1));
  } else if (regel.find("*WAAR") != std::string::npos) {
    if (!k->Parent()) return;
    regel = regel_van(k->Parent());
    if (regel.find("*RIOO") == std::string::npos) return;
    id = std::string(veld(velden(regel, '|'), 1));
  }
  // A manhole gives no pipe id: only entries without one are chosen.
  id = hoofdletters_bijgesneden(id);
  for (auto& e : List1.items) e.gekozen = hoofdletters_bijgesneden(veld(velden(e.tekst, ','), 4)) == id;
}

void Helling::hellalg() {
  waarden_legen();
  if (uitvoer_doel != "printer") {
    uitvoer_doel = "scherm1";
    hoogte_factor = 1;
  }
  if (List1.huidig < 0 || List1.huidig >= static_cast<int>(List1.items.size())) return;
  const auto& item = List1.items[static_cast<std::size_t>(List1.huidig)];
  if (!item.gekozen) return;
  rioolregel = hoofdletters_bijgesneden(veld(velden(item.tekst, ','), 4));
  bool gevonden = false;
  std::vector<std::string_view> v;
  for (const auto& r : List2.items) {
    // field 1 alone is looked at; only the line found is split whole
    if (r.tekst.find('|') == std::string::npos || !zelfde_id(veld1(r.tekst), rioolregel)) continue;
    v = velden(r.tekst, '|');
    rioolregel = r.tekst;
    gevonden = true;
    break;
  }
  if (!gevonden) rioolregel = std::string(Module1::state().sufrib21 ? 48 : 45, '|');
  if (gevonden && v.size() > 33 && !hoofdletters_bijgesneden(v[33]).empty()) Text1 = std::string(v[32]);
  if (const std::string waarom = meting_lezen(std::max<long long>(item.positie - 1, 0)); !waarom.empty()) {
    platform::MsgBox(waarom, platform::vbOKOnly);
    return;
  }
  maximalen();
}

Stapgrootte stapgrootte(double eerste_positie, long aantal) {
  const double s = eerste_positie / static_cast<double>(aantal);
  if (s < 0.08) return Stapgrootte::klein;
  if (s <= 0.1) return Stapgrootte::normaal;
  if (s <= 0.2) return Stapgrootte::groot;
  return Stapgrootte::te_groot;
}

}  // namespace slope
