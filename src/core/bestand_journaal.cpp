// The journalled writes: a line rewritten or marked in place, lines or text appended, each first
// recorded beside the file so that an opening after a killed program completes or drops it.
#include "core/bestand_schrijven.h"
#include "platform/deur.h"
#include "core/schrijven_intern.h"
#include "core/schrijffout.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/regel_sleutel.h"
#include "core/waarnemingsindex.h"
#include "platform/bestandsattributen.h"
#include "platform/bomen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

namespace Module1 {

using namespace schrijfwerk;

namespace {

// The journal of an in-place write or append: where, the file's size before, the bytes that stood
// there and the bytes that replace them. It is flushed before the file is touched and removed
// once the file is flushed.
struct Journaal {
  int64_t off = 0;
  int64_t oude_grootte = 0;
  std::string oud;
  std::string nieuw;
};
constexpr std::string_view kJournaalKop = "KVJ1 ";
constexpr std::string_view kJournaalEinde = "KVJ-EINDE\n";

std::string journaal_tekst(const Journaal& j) {
  std::string s(kJournaalKop);
  s += std::to_string(j.off) + " " + std::to_string(j.oude_grootte) + " " + std::to_string(j.oud.size()) + " " +
       std::to_string(j.nieuw.size()) + "\n";
  s += j.oud;
  s += j.nieuw;
  s += kJournaalEinde;
  return s;
}

// What a journal on disk turned out to be.
enum class JournaalStaat {
  heel,       // whole: its write can be checked against the file
  afgebroken, // cut short while it was recorded: the file was not touched yet
  onleesbaar, // anything else
};

// Reads the numbers of the journal's first line: four decimal numbers, one blank between them.
bool kop_lezen(std::string_view kop, int64_t (&getallen)[4]) {
  const char* p = kop.data();
  const char* eind = kop.data() + kop.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == eind || *p != ' ') return false;
      ++p;
    }
    if (p == eind || *p < '0' || *p > '9') return false;
    const auto r = std::from_chars(p, eind, getallen[i]);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
  }
  return p == eind;
}

std::pair<JournaalStaat, std::optional<Journaal>> journaal_lezen(const std::string& tekst) {
  const size_t eol = tekst.find('\n');
  if (eol == std::string::npos) {
    // Cut inside its first line.
    const bool begin = tekst.size() <= kJournaalKop.size() ? kJournaalKop.substr(0, tekst.size()) == tekst
                                                           : tekst.compare(0, kJournaalKop.size(), kJournaalKop) == 0;
    return {begin && tekst.size() < 128 ? JournaalStaat::afgebroken : JournaalStaat::onleesbaar, std::nullopt};
  }
  if (tekst.compare(0, kJournaalKop.size(), kJournaalKop) != 0) return {JournaalStaat::onleesbaar, std::nullopt};
  int64_t g[4] = {};
  if (!kop_lezen(std::string_view(tekst).substr(kJournaalKop.size(), eol - kJournaalKop.size()), g))
    return {JournaalStaat::onleesbaar, std::nullopt};
  const int64_t off = g[0], grootte = g[1], n_oud = g[2], n_nieuw = g[3];
  // Every size is at most the journal's own, so no sum below can overflow.
  const int64_t lengte = static_cast<int64_t>(tekst.size());
  if (n_nieuw <= 0 || n_oud > lengte || n_nieuw > lengte || off > std::numeric_limits<int64_t>::max() - n_nieuw)
    return {JournaalStaat::onleesbaar, std::nullopt};
  const size_t begin = eol + 1;
  const size_t verwacht = begin + static_cast<size_t>(n_oud) + static_cast<size_t>(n_nieuw) + kJournaalEinde.size();
  if (tekst.size() < verwacht) return {JournaalStaat::afgebroken, std::nullopt};
  if (tekst.size() != verwacht || tekst.compare(verwacht - kJournaalEinde.size(), kJournaalEinde.size(), kJournaalEinde) != 0)
    return {JournaalStaat::onleesbaar, std::nullopt};
  Journaal j;
  j.off = off;
  j.oude_grootte = grootte;
  j.oud = tekst.substr(begin, static_cast<size_t>(n_oud));
  j.nieuw = tekst.substr(begin + static_cast<size_t>(n_oud), static_cast<size_t>(n_nieuw));
  return {JournaalStaat::heel, j};
}

// Records the journal; 0 or the error. Where the journal cannot be made for another reason
// than a full disk (a folder we may not write in) the write goes ahead without it, as one
// flushed write.
int journaal_vastleggen(const std::string& pad, const Journaal& j) {
  int fout = 0;
  if (!nieuw_bestand_schrijven(journaal_naam(pad), journaal_tekst(j), 0600, &fout, false)) return fout == 0 ? EIO : fout;
  map_synchroniseren(pad);
  return 0;
}

void journaal_verwijderen(const std::string& pad) {
  if (::unlink(journaal_naam(pad).c_str()) == 0) map_synchroniseren(pad);
}

bool bevat_regeleinde(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view tag_van(std::string_view regel) {
  const size_t p = regel.find('|');
  return regel.substr(1, p == std::string_view::npos ? std::string_view::npos : p - 1);
}

// The line copy of a node's key without the "|" + ItemId that the file reader puts after it.
std::optional<std::string_view> regelkopie(std::string_view rest, size_t lengte) {
  if (rest.size() < lengte) return std::nullopt;
  if (rest.size() > lengte) {
    const std::string_view staart = rest.substr(lengte);
    if (staart.size() < 2 || staart[0] != '|' || staart.find_first_not_of("0123456789", 1) != std::string_view::npos)
      return std::nullopt;
  }
  return rest.substr(0, lengte);
}

// Writes `data` at `off` of an open file with its journal, flushed; undoes it on failure.
// Returns 0 or the error number.
int vastgelegd_schrijven(const std::string& pad, int fd, const Journaal& j) {
  const int journaalfout = journaal_vastleggen(pad, j);
  // Without room for the journal there is none for a safe write either.
  if (schijf_vol(journaalfout)) return journaalfout;
  const bool met_journaal = journaalfout == 0;
  stap("journaal");
  int fout = 0;
  if (!schrijf_op(fd, j.off, j.nieuw)) fout = errno;
  stap("geschreven");
  if (fout == 0 && ::fsync(fd) != 0) fout = errno;
  if (fout != 0) {
    // Put back what stood there, so that the file is as it was.
    if (j.oud.empty()) {
      if (::ftruncate(fd, static_cast<off_t>(j.oude_grootte)) != 0) return fout;
    } else if (!schrijf_deel(fd, j.off, j.oud)) {
      return fout;
    }
    if (::fsync(fd) != 0) return fout;
  }
  stap("gesynchroniseerd");
  if (met_journaal) journaal_verwijderen(pad);
  stap("klaar");
  return fout;
}

// Records and writes the journal's bytes over the open file and closes it.
Weigering journaal_schrijven_en_sluiten(const std::string& pad, Fd& f, const Journaal& j, const std::string& niet_gedaan) {
  int fout = vastgelegd_schrijven(pad, f.get(), j);
  if (fout == 0 && f.sluiten() != 0) fout = errno;
  if (fout != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(fout) + niet_gedaan};
  return std::nullopt;
}

// The in-place write of both line writers: the n bytes read at the position (with the byte after
// them, when there is one) must pass `zelfde`; then `nieuwe_regel` goes over them, journalled and
// flushed.
Weigering ter_plaatse_schrijven(const std::string& pad, int64_t positie, size_t n, std::string_view nieuwe_regel,
                                bool attributen, const std::function<bool(const std::string&)>& zelfde) {
  const int64_t off = positie - 1;
  const Schrijfslot slot(pad);
  if (auto w = slot_weigering(slot)) return w;
  std::optional<Attribuutronde> ronde;
  if (attributen) ronde.emplace(pad);
  Fd f(platform::bestand_openen(pad, O_RDWR | O_CLOEXEC));
  if (!f.open()) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  const auto op_schijf = lees_op(f.get(), off, n + 1);
  if (!op_schijf) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  if (!zelfde(*op_schijf))
    return std::pair{SchrijfStatus::regel_wijkt_af, schermmelding(kOpPositie) + std::to_string(positie) +
                                                         schermmelding(kNietMeerGelezen) + schermmelding(kNietsGeschreven)};
  struct stat st {};
  if (::fstat(f.get(), &st) != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  Journaal j;
  j.off = off;
  j.oude_grootte = st.st_size;
  j.oud = op_schijf->substr(0, n);
  j.nieuw = std::string(nieuwe_regel);
  return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kRegelNietGeschreven));
}

SchrijfUitkomst past_niet(const std::string& pad) {
  return weigeren(SchrijfStatus::ongeldige_regel, pad,
                  schermmelding(kPastNiet) + schermmelding(kNietsGeschreven));
}

}  // namespace

SchrijfUitkomst regel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                   std::string_view nieuwe_regel) {
  if (positie < 1 || oude_regel.empty() || nieuwe_regel.empty() || bevat_regeleinde(nieuwe_regel) ||
      !is_markering(nieuwe_regel[0]) || tag_van(nieuwe_regel) != tag_van(oude_regel))
    return past_niet(pad);
  if (nieuwe_regel.size() != oude_regel.size()) return regel_vervangen(pad, positie, oude_regel, nieuwe_regel);
  if (auto w = vooraf_weigeren(pad)) return *w;
  const size_t n = oude_regel.size();
  // The attributes are put back before anything is shown.
  const Weigering weigering = ter_plaatse_schrijven(pad, positie, n, nieuwe_regel, true, [&](const std::string& s) {
    return s.size() >= n && is_markering(s[0]) && std::string_view(s).substr(1, n - 1) == oude_regel.substr(1) &&
           (s.size() == n || s[n] == '\r');
  });
  SchrijfUitkomst u = uitkomst(weigering, pad, positie, nieuwe_regel);
  if (u.gelukt()) waarnemingsindex_herschreven(pad, positie, oude_regel, nieuwe_regel);
  return u;
}

SchrijfUitkomst bestandsregel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                           std::string_view nieuwe_regel) {
  if (positie < 1 || oude_regel.empty() || nieuwe_regel.size() != oude_regel.size() || bevat_regeleinde(nieuwe_regel))
    return past_niet(pad);
  if (!bestaat(pad)) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(ENOENT) + schermmelding(kNietsGeschreven));
  if (auto w = cd_weigeren(pad, false)) return *w;
  const size_t n = oude_regel.size();
  const Weigering weigering = ter_plaatse_schrijven(pad, positie, n, nieuwe_regel, false, [&](const std::string& s) {
    return s.size() >= n && std::string_view(s).substr(0, n) == oude_regel && (s.size() == n || s[n] == '\r' || s[n] == '\n');
  });
  SchrijfUitkomst u = uitkomst(weigering, pad, positie, nieuwe_regel);
  if (u.gelukt()) waarnemingsindex_herschreven(pad, positie, oude_regel, nieuwe_regel);
  return u;
}

namespace {
// The node's line copy as long as the line on disk at its position: the cell may carry the
// "|" + ItemId that the file reader puts after the line, which is no part of it.
std::string_view regelkopie_op_schijf(int fd, const SleutelDelen& d) {
  std::string_view rest = d.rest;
  if (fd >= 0 && d.positie >= 1) {
    if (const auto s = lees_op(fd, d.positie - 1, rest.size() + 1)) {
      const size_t cr = s->find('\r');
      const size_t l = cr == std::string::npos ? s->size() : cr;
      if (l < rest.size() && regelkopie(rest, l)) return rest.substr(0, l);
    }
  }
  return rest;
}
}  // namespace

SchrijfUitkomst knoop_regel_herschrijven(std::string_view cel, std::string_view nieuwe_regel) {
  const auto d = regel_sleutel_lezen(cel);
  if (!d || d->rest.empty()) return past_niet(d ? d->pad : std::string());
  Fd f(platform::bestand_openen(d->pad, O_RDONLY | O_CLOEXEC));
  const std::string oud(regelkopie_op_schijf(f.get(), *d));
  f.sluiten();
  return regel_herschrijven(d->pad, d->positie, oud, nieuwe_regel);
}

SchrijfUitkomst knoop_regel_markeren(std::string_view cel, char teken) {
  const auto d = regel_sleutel_lezen(cel);
  if (!d || d->rest.empty() || !is_markering(teken))
    return weigeren(SchrijfStatus::ongeldige_regel, d ? d->pad : std::string(), schermmelding(kGeenRegel));
  Fd f(platform::bestand_openen(d->pad, O_RDONLY | O_CLOEXEC));
  const std::string oud(regelkopie_op_schijf(f.get(), *d));
  f.sluiten();
  return regel_herschrijven(d->pad, d->positie, oud, met_markering(oud, teken));
}

SchrijfUitkomst knoop_regels_markeren(const std::vector<std::string>& cellen, char teken) {
  std::vector<SleutelDelen> delen;
  for (const auto& cel : cellen) {
    auto d = regel_sleutel_lezen(cel);
    if (!d || d->rest.empty() || d->positie < 1 || !is_markering(teken) || (!delen.empty() && d->pad != delen[0].pad))
      return weigeren(SchrijfStatus::ongeldige_regel, d ? d->pad : std::string(), schermmelding(kGeenRegel) + schermmelding(kNietsGeschreven));
    delen.push_back(std::move(*d));
  }
  if (delen.empty()) return weigeren(SchrijfStatus::ongeldige_regel, std::string(), schermmelding(kGeenRegel));
  const std::string pad = delen[0].pad;
  if (auto w = vooraf_weigeren(pad)) return *w;

  std::vector<std::pair<int64_t, std::string>> regels;
  // Under the lock no other copy of the program writes between the check and the marks.
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    // Each line's place and copy, in file order; a line named twice is marked once.
    for (const auto& d : delen) regels.emplace_back(d.positie - 1, std::string(regelkopie_op_schijf(f.get(), d)));
    std::sort(regels.begin(), regels.end());
    regels.erase(std::unique(regels.begin(), regels.end()), regels.end());
    for (size_t i = 1; i < regels.size(); ++i)
      if (regels[i].first < regels[i - 1].first + static_cast<int64_t>(regels[i - 1].second.size()) + 1)
        return std::pair{SchrijfStatus::ongeldige_regel, schermmelding(kTweeRegels) + schermmelding(kNietsGeschreven)};
    // The marks are one range of the file, recorded and written as one.
    const int64_t begin = regels.front().first;
    const int64_t eind = regels.back().first + static_cast<int64_t>(regels.back().second.size());
    const auto bereik = lees_op(f.get(), begin, static_cast<size_t>(eind - begin) + 1);
    if (!bereik) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    Journaal j;
    j.off = begin;
    j.oude_grootte = st.st_size;
    j.oud = bereik->substr(0, std::min(bereik->size(), static_cast<size_t>(eind - begin)));
    j.nieuw = j.oud;
    for (const auto& [off, kopie] : regels) {
      const size_t p = static_cast<size_t>(off - begin);
      const size_t n = kopie.size();
      const bool zelfde = bereik->size() >= p + n && is_markering((*bereik)[p]) &&
                          std::string_view(*bereik).substr(p + 1, n - 1) == std::string_view(kopie).substr(1) &&
                          (bereik->size() == p + n || (*bereik)[p + n] == '\r');
      if (!zelfde)
        return std::pair{SchrijfStatus::regel_wijkt_af, schermmelding(kOpPositie) + std::to_string(off + 1) +
                                                             schermmelding(kNietMeerGelezen) + schermmelding(kNietsGeschreven)};
      j.nieuw[p] = teken;
    }
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kNietsGemarkeerd));
  });
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  for (const auto& [off, kopie] : regels) waarnemingsindex_herschreven(pad, off + 1, kopie, met_markering(kopie, teken));
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = delen[0].positie;
  return u;
}

namespace {

// Appends the lines, each followed by CR LF, in one recorded write, after a CR LF of its own
// where the file lacks one; the position is that of the first line.
SchrijfUitkomst toevoegen(const std::string& pad, const std::vector<std::string_view>& regels) {
  for (std::string_view regel : regels)
    if (bevat_regeleinde(regel))
      return weigeren(SchrijfStatus::ongeldige_regel, pad, schermmelding(kRegeleinde) + schermmelding(kNietsGeschreven));
  if (auto w = vooraf_weigeren(pad)) return *w;

  int64_t positie = 0;
  // Under the lock the size read is the file's end: no other writer adds to it meanwhile.
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    const int64_t grootte = st.st_size;
    // The last line keeps its last byte: a missing line end is added after it, never over it.
    std::string voor;
    if (grootte > 0) {
      const auto staart = lees_op(f.get(), grootte >= 2 ? grootte - 2 : 0, grootte >= 2 ? 2 : 1);
      if (!staart || staart->empty())
        return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
      if (staart->back() == '\r')
        voor = "\n";
      else if (*staart != "\r\n")
        voor = "\r\n";
    }
    Journaal j;
    j.off = grootte;
    j.oude_grootte = grootte;
    j.nieuw = voor;
    for (std::string_view regel : regels) j.nieuw += std::string(regel) + "\r\n";
    positie = grootte + static_cast<int64_t>(voor.size()) + 1;
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(regels.size() == 1 ? kRegelNietToegevoegd : kRegelsNietToegevoegd));
  });
  return uitkomst(weigering, pad, positie, regels.empty() ? std::string_view{} : regels.front());
}

}  // namespace

SchrijfUitkomst regel_toevoegen(const std::string& pad, std::string_view regel) {
  SchrijfUitkomst u = toevoegen(pad, {regel});
  if (u.gelukt()) waarnemingsindex_toegevoegd(pad, u.positie, regel);
  return u;
}

SchrijfUitkomst regels_toevoegen(const std::string& pad, const std::vector<std::string>& regels) {
  if (regels.empty()) {
    SchrijfUitkomst u;
    u.status = SchrijfStatus::geschreven;
    return u;
  }
  SchrijfUitkomst u = toevoegen(pad, std::vector<std::string_view>(regels.begin(), regels.end()));
  if (u.gelukt()) waarnemingsindex_vervallen(pad);
  return u;
}

SchrijfUitkomst tekst_toevoegen(const std::string& pad, std::string_view tekst) {
  if (auto w = cd_weigeren(pad, false)) return *w;
  if (!bestaat(pad)) {
    SchrijfUitkomst u = bestand_nieuw_aanmaken(pad);
    if (!u.gelukt()) return u;
  }
  if (platform::gecomprimeerd(pad)) return melden(SchrijfStatus::gecomprimeerd, schermmelding(kGecomprimeerdMelding));
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    Journaal j;
    j.off = st.st_size;
    j.oude_grootte = st.st_size;
    j.nieuw = tekst;
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kTekstNietToegevoegd));
  });
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  return u;
}

SchrijfUitkomst bestand_nieuw_aanmaken(const std::string& pad) {
  if (auto w = cd_weigeren(pad, false)) return *w;
  // Never opens an existing file for writing: a file made in the meantime by another is kept.
  const int fd = platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno != EEXIST) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(errno) + schermmelding(kNietsGeschreven));
  if (fd >= 0) {
    const int fout = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (fout != 0) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(fout) + schermmelding(kNietsGeschreven));
  }
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  return u;
}

SchrijfUitkomst knoop_regel_toevoegen(std::string_view ouder_cel, std::string_view regel) {
  const auto d = regel_sleutel_lezen(ouder_cel);
  if (!d || d->pad.empty())
    return weigeren(SchrijfStatus::ongeldige_regel, std::string(), schermmelding(kGeenSleutel) + schermmelding(kNietsGeschreven));
  return regel_toevoegen(d->pad, regel);
}

namespace {
SchrijfUitkomst record_wegschrijven(std::string_view cel, const std::string& regel, const std::string& opmerking) {
  if (kijkfunctie()) {
    SchrijfUitkomst u;
    u.status = SchrijfStatus::kijkfunctie;
    return u;
  }
  SchrijfUitkomst u = knoop_regel_herschrijven(cel, regel);
  if (u.gelukt() && opmerking.size() != 120) platform::MsgBox(std::to_string(opmerking.size()));
  return u;
}
}  // namespace

SchrijfUitkomst rioolregel_wegschrijven(std::string_view cel) {
  return record_wegschrijven(cel, rioolregel_bouwen(), records().riool_waarden[45]);
}

SchrijfUitkomst putregel_wegschrijven(std::string_view cel) {
  return record_wegschrijven(cel, putregel_bouwen(), records().put_waarden[37]);
}

namespace {

// Whether the journal's write fits the file as it is now, so that completing it touches only
// the bytes it was writing: an in-place write inside the file, on the old bytes or its own; an
// append at the end the journal names, the file holding nothing beyond its own bytes.
bool past_in_bestand(const Journaal& j, int fd, int64_t grootte) {
  const int64_t n = static_cast<int64_t>(j.nieuw.size());
  if (!j.oud.empty()) {
    if (j.oud.size() != j.nieuw.size() || grootte != j.oude_grootte || j.off + n > grootte) return false;
    const auto s = lees_op(fd, j.off, j.nieuw.size());
    if (!s || s->size() != j.nieuw.size()) return false;
    for (size_t i = 0; i < s->size(); ++i)
      if ((*s)[i] != j.nieuw[i] && (*s)[i] != j.oud[i]) return false;
    return true;
  }
  if (j.off != j.oude_grootte || grootte < j.off || grootte > j.off + n) return false;
  const auto s = lees_op(fd, j.off, static_cast<size_t>(grootte - j.off));
  return s && j.nieuw.compare(0, s->size(), *s) == 0;
}

// Keeps a journal that cannot be applied beside the file, under a name of its own, and tells
// the user where.
void journaal_bewaren(const std::string& pad) {
  const std::string naam = journaal_naam(pad) + "." + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (::rename(journaal_naam(pad).c_str(), naam.c_str()) == 0) map_synchroniseren(pad);
  platform::MsgBox(platform::pad_als_tekst(pad) + ": " + schermmelding(412) + " " + naam, platform::vbOKOnly | platform::vbExclamation);
}

}  // namespace

bool onderbroken_schrijven_afronden(const std::string& pad) {
  // A journal of another copy of the program that has the file open is a live one.
  const Schrijfslot slot(pad, std::chrono::milliseconds(0));
  if (!slot.gekregen()) return !slot.bezet && !bestaat(journaal_naam(pad));
  ::unlink(vervangbestand_naam(pad).c_str());
  ::unlink(vervangbestand_naam(backup_naam(pad)).c_str());
  const std::string jnaam = journaal_naam(pad);
  Fd jf(platform::bestand_openen(jnaam, O_RDONLY | O_CLOEXEC));
  if (!jf.open()) return true;
  struct stat jst {};
  if (::fstat(jf.get(), &jst) != 0) return false;
  const auto tekst = lees_op(jf.get(), 0, static_cast<size_t>(jst.st_size));
  jf.sluiten();
  if (!tekst) return false;
  const auto [staat, j] = journaal_lezen(*tekst);
  // Cut short: the program stopped while recording it, before it touched the file.
  if (staat == JournaalStaat::afgebroken) {
    journaal_verwijderen(pad);
    return true;
  }
  if (staat != JournaalStaat::heel) {
    journaal_bewaren(pad);
    return false;
  }

  const auto modus = platform::bestandsmodus(pad);
  if (modus) platform::bestandsmodus_instellen(pad, *modus | S_IWUSR);
  bool past = false, gelukt = false;
  {
    Fd f(platform::bestand_openen(pad, O_RDWR | O_CLOEXEC));
    struct stat st {};
    if (f.open() && ::fstat(f.get(), &st) == 0) {
      past = past_in_bestand(*j, f.get(), st.st_size);
      if (past) {
        kopieen_vastleggen();
        gelukt = schrijf_deel(f.get(), j->off, j->nieuw) && ::fsync(f.get()) == 0;
      }
    }
  }
  if (modus) platform::bestandsmodus_instellen(pad, *modus);
  waarnemingsindex_vervallen(pad);
  if (gelukt) journaal_verwijderen(pad);
  else if (!past) journaal_bewaren(pad);
  return gelukt;
}

}  // namespace Module1
