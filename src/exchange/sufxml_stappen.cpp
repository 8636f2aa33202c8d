#include "exchange/sufxml_stappen.h"
#include "platform/deur.h"
#include "platform/deur_rust.h"
#include "platform/lijstregels.h"

#include "exchange/frm_xml_lees_in.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <span>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/bestand_sorteren.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/xml_lezer.h"
#include "platform/schermtekst.h"


namespace Sufxml {

namespace {

// The converter's texts are read on the screen: message numbers, in the user's language.
constexpr int kKanNietLezen = 500;          // followed by the path
constexpr int kRegeleinden = 501;           // followed by the path
constexpr int kGeenRib = 503;
constexpr int kRibxNietGeschreven = 504;    // followed by the writer's text or the path
constexpr int kGeenXml = 505;
constexpr int kGeenGoedeXml = 506;          // path ", " the parser's words
constexpr int kInInspectievenster = 507;    // followed by the path
constexpr int kGeenObjecten = 508;          // followed by the path
constexpr int kOverschrijven = 509;         // after the path
constexpr int kNietGeschreven = 510;        // followed by the path
constexpr int kRibNietGeschreven = 511;     // followed by the writer's text or the path
constexpr int kAndereSoort = 999;           // followed by the path

// The largest RIBX file the converter takes: its elements are held in memory four to five times
// its size before the RIB is written, and a district's inspections fill some tens of megabytes.
constexpr size_t kGrootsteRibx = size_t{256} << 20;

// What the converter reads of a RIBX file to see whether it is one: its root element stands in
// the first few kilobytes, after the declaration and a comment.
constexpr size_t kRibxBegin = 64 * 1024;

std::string stapmelding(int nummer) { return Module1::schermmelding(nummer); }

Stapuitkomst fout(std::string tekst) {
  Stapuitkomst u;
  u.info.push_back(tekst);
  u.meldingen.push_back(std::move(tekst));
  return u;
}

enum class Invoer { rib, rmb, ribx };

std::string geen_gewoon_bestand(const std::string& pad) {
  return platform::pad_als_tekst(pad) + stapmelding(Module1::kGeenGewoonBestand);
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Why the file at `pad` cannot be the converter's input, told at once and without reading more
// than its first line: no regular file (a pipe or a device, whose reading would wait for a writer
// or never end), unreadable, lines ending in LF alone, a first line longer than a line of any
// inspection file, or a beginning that is not its kind's: a RIB begins with a line of the format
// (its header line, or a pipe or manhole line where the header is missing), a RIBX with the root
// element DATA.
std::optional<std::string> niet_te_nemen(const std::string& pad, Invoer soort) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return stapmelding(kKanNietLezen) + platform::pad_als_tekst(pad);
  if (!S_ISREG(st.st_mode)) return geen_gewoon_bestand(pad);
  const Fd f{platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) return stapmelding(kKanNietLezen) + platform::pad_als_tekst(pad);
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return geen_gewoon_bestand(pad);
  std::string begin(soort == Invoer::ribx ? kRibxBegin : Module1::kLangsteRegel + 2, '\0');
  size_t n = 0;
  while (n < begin.size()) {
    const ssize_t r = ::read(f.fd, begin.data() + n, begin.size() - n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return stapmelding(kKanNietLezen) + platform::pad_als_tekst(pad);
    if (r == 0) break;
    n += static_cast<size_t>(r);
  }
  begin.resize(n);
  if (soort == Invoer::ribx) {
    // the first element, read by the reader of the whole file
    exchange::XmlLezer x(begin);
    exchange::XmlLezer::Stap stap = x.volgende();
    while (stap == exchange::XmlLezer::Stap::tekst) stap = x.volgende();
    if (stap != exchange::XmlLezer::Stap::begin || x.volle_naam() != "DATA") return stapmelding(kAndereSoort) + platform::pad_als_tekst(pad);
    return std::nullopt;
  }
  const size_t eind = begin.find_first_of("\r\n");
  if (eind == std::string::npos && n > Module1::kLangsteRegel) return Module1::te_lange_regel_melding(pad, 1);
  if (eind != std::string::npos && begin[eind] == '\n') return regeleinden_melding(pad);
  // Whether a RIB holds lines of the format is seen in all its lines (invoerregels): a crew's file
  // may begin with a blank line or an observation before its pipe.
  return std::nullopt;
}

// A line of the format: a mark and the tag of a record (a deleted or repaired one too).
bool regel_van_het_formaat(std::string_view r) {
  return r.size() >= 5 && Module1::is_markering(r[0]) &&
         Module1::record_soort("*" + std::string(r.substr(1, 4))) != Module1::RecordSoort::geen;
}

// Whether the lines of a RIB or RMB file that niet_te_nemen lets through can be read, each at most
// a line of an inspection file long: why not (a longer line, named by its number), else nothing;
// with `bestand` the file's bytes and its lines in them, with `bytes` the file's bytes. The file is
// read whole through the door, from one state of it that stood still: one rewritten while it is
// read is read again, and refused as changed when it changes on every try, so that what the
// converter takes is never a mixture of two versions. What a refused file took goes back at once.
std::optional<std::string> invoer_keuren(const std::string& pad, Invoer soort, std::shared_ptr<const platform::Bestandsregels>* bestand,
                                         std::optional<platform::Bytes>* bytes = nullptr) {
  if (auto r = niet_te_nemen(pad, soort)) return r;
  std::string reden;
  // A RIB without its header line is converted as the program opens it, its header fields blank,
  // and lines before the first record are passed over and named: only a file with no line of the
  // format at all is no RIB.
  bool van_het_formaat = soort != Invoer::rib;
  {
    platform::Weigering w = platform::Weigering::geen;
    auto gelezen = platform::bytes_lezen_in_rust(pad, platform::Leessoort::inspectiebestand, &w);
    if (!gelezen) {
      reden = platform::weigering_melding(pad, w);
      platform::leesgeheugen_teruggeven();
      return !reden.empty() ? reden : stapmelding(kKanNietLezen) + platform::pad_als_tekst(pad);
    }
    // the lines as views into the bytes, where they stay
    std::shared_ptr<platform::Bestandsregels> b;
    if (bestand) {
      b = std::make_shared<platform::Bestandsregels>();
      b->bytes = std::move(gelezen->inhoud);
    }
    const std::string_view inhoud = b ? std::string_view(b->bytes) : std::string_view(gelezen->inhoud);
    int64_t nummer = 0;
    std::string_view te_lang;
    int64_t te_lang_nummer = 0;
    Module1::regels_doorlopen(inhoud, [&](int64_t, std::string_view r) {
      ++nummer;
      if (te_lang_nummer != 0) return;
      if (r.size() > Module1::kLangsteRegel) {
        te_lang = r;
        te_lang_nummer = nummer;
        return;
      }
      if (!van_het_formaat) van_het_formaat = regel_van_het_formaat(r);
      if (b) b->regels.push_back(r);
    });
    if (te_lang_nummer != 0) {
      // a line holding a LF within the length of a line is lines that end in LF alone
      reden = te_lang.substr(0, Module1::kLangsteRegel + 1).find('\n') != std::string_view::npos
                  ? regeleinden_melding(pad)
                  : Module1::te_lange_regel_melding(pad, te_lang_nummer);
    } else if (!van_het_formaat) {
      reden = stapmelding(kAndereSoort) + platform::pad_als_tekst(pad);
    } else {
      if (bestand) *bestand = std::move(b);
      if (bytes) *bytes = std::move(gelezen);
      return std::nullopt;
    }
  }
  platform::leesgeheugen_teruggeven();
  return reden;
}

// The RIB's lines as the converter reads them in: the box of its counts; nothing with the reason
// in `u`.
std::shared_ptr<const platform::Bestandsregels> rib_regels_lezen(const std::string& pad, Stapuitkomst& u) {
  if (!Module1::eindigt_op(pad, ".RIB")) {
    u = fout(stapmelding(kGeenRib));
    return nullptr;
  }
  std::shared_ptr<const platform::Bestandsregels> bestand;
  if (auto reden = invoer_keuren(pad, Invoer::rib, &bestand)) {
    u = fout(std::move(*reden));
    return nullptr;
  }
  long long riolen = 0, putten = 0;
  for (const std::string_view r : bestand->regels) {
    if (r.starts_with("*RIO")) ++riolen;
    if (r.starts_with("*PUT")) ++putten;
  }
  // read on the screen: in the user's language
  u.meldingen.push_back(Module1::schermmelding(481) + " " + std::to_string(riolen) + "\r\n" + Module1::schermmelding(482) + " " +
                        std::to_string(putten));
  u.gelukt = true;
  return bestand;
}

// The RIBX of the RIB's lines `regels` written beside the RIB at `pad` (ribx_schrijven).
Stapuitkomst ribx_van_regels(const std::string& pad, std::span<const std::string_view> regels, std::string& titel) {
  std::optional<platform::Bytes> rmb;
  const std::string rmb_pad = Module1::rmb_naam(pad);
  // Only a measurement file that is not there is none: one whose name cannot be followed (a loop
  // of links, a folder that may not be read) is an error, not a file without measurements.
  struct stat st {};
  if (::stat(rmb_pad.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) {
    if (auto reden = invoer_keuren(rmb_pad, Invoer::rmb, nullptr, &rmb)) return fout(std::move(*reden));
  }
  // the measurement file's bytes as read: the writer takes its lines as invoer_keuren found them
  const Ribx x = ribx_maken(regels, rmb ? std::string_view(rmb->inhoud) : std::string_view());
  const std::string doel = ribx_naam(pad);
  Module1::SchrijfUitkomst w;
  {
    const Module1::Schrijfmeldingen_stil stil;
    w = Module1::bestand_aanmaken_of_vervangen(doel, x.inhoud);
  }
  // the writer's text names the file already
  if (!w.gelukt()) return fout(stapmelding(kRibxNietGeschreven) + (w.melding.empty() ? doel : w.melding));
  if (!x.laatst_gemeten.empty()) titel = x.laatst_gemeten;
  Stapuitkomst u;
  u.gelukt = true;
  u.info = x.weggelaten;
  u.info.insert(u.info.end(), x.zonder_element.begin(), x.zonder_element.end());
  u.meldingen.push_back(tellingen_tekst(x.tellingen));
  return u;
}

}  // namespace

std::string regeleinden_melding(const std::string& pad) { return stapmelding(kRegeleinden) + platform::pad_als_tekst(pad); }

Stapuitkomst rib_sorteren(const std::string& pad, const std::function<void(const std::string& pad)>& herlezen) {
  // every line is looked at first: the sort takes the file whole, as read for that look
  std::optional<platform::Bytes> gelezen;
  if (auto reden = invoer_keuren(pad, Invoer::rib, nullptr, &gelezen)) return fout(std::move(*reden));
  Stapuitkomst u;
  // The writer notes the drive of the file it writes; the program's drive stays that of the file
  // the tree shows, which this sort does not open.
  const int schijftype = Module1::state().schijftype_bestand;
  const Module1::SorteerUitkomst s = Module1::inspectiebestand_sorteren(pad, {.altijd_sorteren = true, .backup = true, .gelezen = &*gelezen});
  Module1::state().schijftype_bestand = schijftype;
  u.info = s.meldingen;
  u.gelukt = s.bruikbaar();
  if (!u.gelukt) {
    // the reason stands last among the lines; the box repeats it
    u.meldingen.push_back(s.meldingen.empty() ? stapmelding(Module1::kNietGesorteerd) + platform::pad_als_tekst(pad) : s.meldingen.back());
    return u;
  }
  if (s.herschreven && herlezen) herlezen(pad);
  return u;
}

Stapuitkomst rib_inlezen(const std::string& pad) {
  Stapuitkomst u;
  if (const auto bestand = rib_regels_lezen(pad, u)) u.info.assign(bestand->regels.begin(), bestand->regels.end());
  return u;
}

Stapuitkomst ribx_schrijven(const std::string& pad, const std::vector<std::string>& regels, std::string& titel) {
  const std::vector<std::string_view> views(regels.begin(), regels.end());
  return ribx_van_regels(pad, views, titel);
}

Stapuitkomst ribx_inlezen(const std::string& pad, Ribxinhoud& inhoud) {
  if (!Module1::eindigt_op(pad, ".RIBX")) return fout(stapmelding(kGeenXml));
  if (auto reden = niet_te_nemen(pad, Invoer::ribx)) return fout(std::move(*reden));
  // Parsed from one state of the file.
  Module1::Leesweigering weigering = Module1::Leesweigering::geen;
  std::string reden;
  auto gelezen = Module1::document_lezen(pad, kGrootsteRibx, weigering, [&reden](std::string_view bytes) {
    reden.clear();
    return ribx_ontleden(bytes, reden);
  });
  if (!gelezen) {
    const std::string waarom = Module1::leesweigering_melding(pad, weigering);
    return fout(!waarom.empty() ? waarom : stapmelding(kKanNietLezen) + platform::pad_als_tekst(pad));
  }
  auto& x = *gelezen;
  if (!x) return fout(stapmelding(kGeenGoedeXml) + platform::pad_als_tekst(pad) + ", " + reden);
  Stapuitkomst u;
  u.gelukt = true;
  u.info.push_back(Module1::schermmelding(491));
  u.info.insert(u.info.end(), x->info.begin(), x->info.end());
  for (auto& r : niet_gelezen_info(*x)) u.info.push_back(std::move(r));
  inhoud = std::move(*x);
  return u;
}

Stapuitkomst rib_schrijven(const std::string& pad, const Ribxinhoud& inhoud,
                           const std::function<bool(const std::string& vraag)>& overschrijven) {
  const std::string doel = rib_naam(pad);
  const std::string& open = Module1::state().huidig_inspectiebestand;
  std::error_code ec;
  if (!open.empty() && (open == doel || std::filesystem::equivalent(open, doel, ec)))
    return fout(stapmelding(kInInspectievenster) + platform::pad_als_tekst(doel));
  Ribregels r = rib_regels(inhoud);
  if (r.tekst.empty()) {
    Stapuitkomst u = fout(stapmelding(kGeenObjecten) + platform::pad_als_tekst(pad));
    for (auto& soort : niet_gelezen_info(inhoud)) u.info.push_back(std::move(soort));
    return u;
  }
  const std::string& tekst = r.tekst;
  Module1::SchrijfUitkomst w;
  // the file as the user was asked about it: one rewritten meanwhile is not replaced
  if (const auto gevraagd = Module1::bestandsstempel(doel)) {
    if (!overschrijven || !overschrijven(platform::pad_als_tekst(doel) + stapmelding(kOverschrijven))) {
      Stapuitkomst u;
      u.info.push_back(stapmelding(kNietGeschreven) + platform::pad_als_tekst(doel));
      return u;
    }
    const Module1::Schrijfmeldingen_stil stil;
    w = Module1::bestand_vervangen(doel, tekst, *gevraagd, Module1::backup_naam(doel));
  } else {
    const Module1::Schrijfmeldingen_stil stil;
    w = Module1::bestand_aanmaken_of_vervangen(doel, tekst);
  }
  if (!w.gelukt()) return fout(stapmelding(kRibNietGeschreven) + (w.melding.empty() ? doel : w.melding));
  Stapuitkomst u;
  u.gelukt = true;
  u.info = std::move(r.info);
  // what the info list tells of the conversion, also as text beside the file, which outlasts the window
  const std::string tekstbestand = exchange::bevindingenbestand(doel);
  const bool beschreven = exchange::bevindingen_schrijven(doel, platform::pad_als_tekst(doel), u.info);
  u.info.push_back(stapmelding(beschreven ? 345 : 346) + platform::pad_als_tekst(tekstbestand));
  return u;
}

namespace {
// What a step of the converter left free (the list and the contents it replaced, what its reading
// took besides its door's own, the lines of a refused file) goes back to the system once the step
// is done: the C library kept a RIBX's contents read and replaced (136 MB of a 22 MB file).
struct Teruggeven {
  Teruggeven() = default;
  Teruggeven(const Teruggeven&) = delete;
  Teruggeven& operator=(const Teruggeven&) = delete;
  ~Teruggeven() { platform::leesgeheugen_teruggeven(); }
};
}  // namespace

void Omzetter::bestand_geklikt(int index, const std::string& map, const std::string& naam) {
  if (index == 0) gekozen_bestand = naam.empty() ? std::string() : map + "/" + naam;
  knoppen.sorteer = knoppen.schrijf_ribx = knoppen.lees_ribx = knoppen.schrijf_rib = false;
  if (Module1::eindigt_op(gekozen_bestand, ".RIB"))
    knoppen.sorteer = true;
  else if (Module1::eindigt_op(gekozen_bestand, ".RIBX"))
    knoppen.lees_ribx = true;
}

std::vector<std::string> Omzetter::sorteren(const std::function<void(const std::string& pad)>& herlezen) {
  const Teruggeven teruggeven;
  Stapuitkomst u = rib_sorteren(gekozen_bestand, herlezen);
  lijst = std::move(u.info);
  bestand_.reset();
  if (u.gelukt) knoppen.lees_rib = true;
  // the list no longer holds the file's lines, and the file has changed: read it again first
  knoppen.schrijf_ribx = false;
  return u.meldingen;
}

std::vector<std::string> Omzetter::rib_lezen() {
  const Teruggeven teruggeven;
  Stapuitkomst u;
  bestand_ = rib_regels_lezen(gekozen_bestand, u);
  // the file's lines are shown as they were read, not copied
  lijst = bestand_ ? platform::Lijstregels(bestand_) : platform::Lijstregels(std::move(u.info));
  knoppen.schrijf_ribx = u.gelukt;
  return u.meldingen;
}

std::vector<std::string> Omzetter::ribx_maken() {
  const Teruggeven teruggeven;
  // the lines read stay in the list; what a previous run added below them goes
  const size_t bestandsregels = bestand_ ? bestand_->regels.size() : 0;
  lijst.resize_kleiner(bestandsregels);
  Stapuitkomst u = ribx_van_regels(gekozen_bestand, bestand_ ? std::span<const std::string_view>(bestand_->regels) : std::span<const std::string_view>(), titel);
  // the writer keeps the list: the lines it left out, or its failure, are added below
  lijst.toevoegen(std::move(u.info));
  return u.meldingen;
}

std::vector<std::string> Omzetter::ribx_lezen() {
  const Teruggeven teruggeven;
  Stapuitkomst u = ribx_inlezen(gekozen_bestand, ribx_);
  lijst = std::move(u.info);
  bestand_.reset();
  if (u.gelukt) knoppen.schrijf_rib = true;
  return u.meldingen;
}

std::vector<std::string> Omzetter::rib_maken(const std::function<bool(const std::string& vraag)>& overschrijven) {
  const Teruggeven teruggeven;
  Stapuitkomst u = rib_schrijven(gekozen_bestand, ribx_, overschrijven);
  lijst = std::move(u.info);
  bestand_.reset();
  return u.meldingen;
}

}  // namespace Sufxml
