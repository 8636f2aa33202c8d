// The water-level export: BDD observations from the standing water of every measurement, and the
// highest level per pipe, for the management system.
#include "slope/waterstand.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>

#include "core/beheer.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/lange_actie.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"
#include "platform/waarde.h"

namespace slope {

namespace {

constexpr int kGeenBeheermap = 295;
constexpr int kZonderProfielhoogte = 451;
constexpr int kWaterstandNietGeschreven = 460;  // the files an export could not write follow it
constexpr int kWaterstandAfgebroken = 1063;     // stopped after n of m measurements, nothing written
constexpr const char* kHerkomst = "Gegenereerd uit Kavorint ZQ";

// A text padded with blanks or cut to `breedte`.
std::string breed(std::string_view t, std::size_t breedte) {
  std::string uit(t.substr(0, std::min(t.size(), breedte)));
  uit.resize(breedte, ' ');
  return uit;
}

// A value cut (not rounded) to 1/`per` of its unit. The small lift keeps a value that stands
// exactly on a step in the file (0.29 m, an invert of 1.15 m) on that step after the multiplication.
double afgekapt(double v, double per) { return std::floor(v * per + 1e-7) / per; }

// The plain number text without its leading blank: ".5", "12.34", "-1".
std::string kaal_waterstand(double v) {
  std::string t = platform::blanco_teken(v);
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

std::string knoop(std::string_view t) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(t)); }

std::string_view veld_waterstand(const std::vector<std::string_view>& v, std::size_t i) { return i < v.size() ? v[i] : std::string_view{}; }

// A file of the management folder, in whatever letter case it has there.
std::string beheerpad(const char* naam) { return Beheer_Module1::beheerbestand(naam); }

}  // namespace

int vullingsband(double f) {
  // A filling that stands on a band's limit belongs to the lower band, also after the mean of a
  // window has left a trace of rounding on it.
  constexpr double e = 1e-9;
  if (f <= 0.10 + e) return 1;
  if (f <= 0.25 + e) return 2;
  if (f <= 0.50 + e) return 3;
  if (f <= 0.75 + e) return 4;
  return 5;
}

std::string bdd_regel(double afstand, const std::string& referentie, int band) {
  static const char* const grenzen[] = {"0", "10", "25", "50", "75", "100"};
  const int b = std::clamp(band, 1, 5);
  std::string r = "*WAAR|" + breed(kaal_waterstand(afgekapt(afstand, 100)), 6) + "|1| |  |" + breed(referentie, 30);
  r += "|BDD|" + std::string(5, ' ') + "|" + std::string(2, ' ');
  r += "|" + breed(grenzen[b - 1], 15) + "|" + breed(grenzen[b], 15);
  for (int w : {2, 2, 1, 11, 20, 120, 15, 1, 30, 30, 30}) r += "|" + std::string(static_cast<std::size_t>(w), ' ');
  r += "|" + breed(kHerkomst, 30);
  return r;
}

std::string export_kopregel() {
  const auto& alg = Module1::records().alg_waarden;
  std::string r = "*ALGE|" + breed("SUFRIB2.0", 15);
  r += "|" + breed(alg[1], 30) + "|" + breed(alg[2], 30) + "|" + breed(alg[3], 15) + "|B";
  r += "|" + breed(alg[5], 60) + "|" + breed(alg[6], 15) + "|" + breed(alg[7], 15) + "|C";
  r += "|" + breed("Diepteberekening uit hellinggrafiek", 59) + "@";
  return r;
}

std::vector<std::pair<double, int>> bandwisselingen(const Helling& h, double H) {
  std::vector<std::pair<double, int>> uit;
  if (H == 0) return uit;
  const long s0 = h.eerste_gebruikt(), n = std::min<long>(h.aantal_waarden, static_cast<long>(h.waarden.size()) - 1);
  if (n < s0 + 1) return uit;
  // each sample's filling once, summed per window in the same order as ever
  std::vector<double> diepte(static_cast<std::size_t>(n + 1));
  for (long j = s0 + 1; j <= n; ++j) {
    const auto& rij = h.waarden[static_cast<std::size_t>(j)];
    diepte[static_cast<std::size_t>(j)] = (getal(rij[6]) - getal(rij[5])) / H;
  }
  int vorige = 1;
  for (long k = n; k >= s0 + 1; --k) {
    const long tot = std::max(k - 10, s0 + 1);
    double som = 0;
    for (long j = k; j >= tot; --j) som += diepte[static_cast<std::size_t>(j)];
    const double f = som / static_cast<double>(k - tot + 1);
    if (f < 0) continue;
    const int band = vullingsband(f);
    if (band != vorige) {
      uit.emplace_back(h.x(k), band);
      vorige = band;
    }
  }
  return uit;
}

namespace {

// The dump's lines of `rijen` at p, which has room for them: each cell in its blank-signed form,
// tabs between, CR LF after each row. A value that stands in the cell before it or in the same
// cell of the row before (the water over a dry bottom, a level stretch of water) takes the text
// written there.
char* dumpregels(char* p, std::span<const Rij> rijen) {
  constexpr std::size_t kolommen = std::tuple_size_v<Rij>;
  struct Eerder {
    std::uint64_t bits = 0;
    const char* tekst = nullptr;
    std::size_t lengte = 0;
  };
  std::array<Eerder, kolommen> boven{};  // the cells of the row before
  for (const auto& rij : rijen) {
    Eerder links;  // the cell before in this row
    for (std::size_t k = 0; k < kolommen; ++k) {
      if (k) *p++ = '\t';
      if (!rij[k]) {
        boven[k] = links = {};
        continue;
      }
      const auto bits = std::bit_cast<std::uint64_t>(*rij[k]);
      char* begin = p;
      if (links.tekst && links.bits == bits) {
        std::memcpy(p, links.tekst, links.lengte);
        p += links.lengte;
      } else if (boven[k].tekst && boven[k].bits == bits) {
        std::memcpy(p, boven[k].tekst, boven[k].lengte);
        p += boven[k].lengte;
      } else {
        p = platform::blanco_teken(p, *rij[k]);
      }
      boven[k] = links = {bits, begin, static_cast<std::size_t>(p - begin)};
    }
    *p++ = '\r';
    *p++ = '\n';
  }
  return p;
}

// The dump written beside the run: threads of their own turn the measurements' rows into text
// and hand it to the new file in the measurements' order while the next measurements are read.
// A thread that has its text ready while another writes does not wait for its turn: it leaves
// the text for the one writing, which writes every text whose turn has come, and goes on with
// the next measurement. A few measurements wait at most.
class Dumpschrijver {
 public:
  explicit Dumpschrijver(Module1::Bestandsopbouw& dump) : dump_(dump) {
    try {
      for (auto& d : draden_) d = std::thread([this] { werken(); });
    } catch (...) {
      // a thread that could not start: those that did are stopped before the refusal goes up
      afsluiten();
      throw;
    }
  }
  ~Dumpschrijver() {
    try {
      afsluiten();
    } catch (...) {
    }
  }
  Dumpschrijver(const Dumpschrijver&) = delete;
  Dumpschrijver& operator=(const Dumpschrijver&) = delete;

  // Rows `van` to `tot` of the table. With `overnemen` the table itself is taken and `waarden`
  // left empty, with the room of a table written before: the next measurement is read into it
  // anew, and no row is copied. Otherwise the rows are copied.
  void toevoegen(std::vector<Rij>& waarden, long van, long tot, bool overnemen) {
    std::vector<Rij> blok;
    {
      std::unique_lock slot(m_);
      ruimte_.wait(slot, [this] { return volgend_ - geschreven_ < kOnderweg || fout_; });
      if (fout_) return;
      if (!vrije_rijen_.empty()) {
        blok = std::move(vrije_rijen_.back());
        vrije_rijen_.pop_back();
      }
    }
    std::size_t begin = 0, aantal = 0;
    if (overnemen) {
      std::swap(blok, waarden);
      waarden.clear();
      if (van <= tot) begin = static_cast<std::size_t>(van), aantal = static_cast<std::size_t>(tot - van + 1);
    } else if (van <= tot) {
      blok.assign(waarden.begin() + van, waarden.begin() + tot + 1);
      aantal = blok.size();
    } else {
      blok.clear();
    }
    std::lock_guard slot(m_);
    wachtrij_.push_back({volgend_++, std::move(blok), begin, aantal});
    werk_.notify_one();
  }

  // Every row handed to the file; a failure of a thread (no memory) is thrown here.
  void afsluiten() {
    {
      std::lock_guard slot(m_);
      klaar_ = true;
      werk_.notify_all();
    }
    for (auto& d : draden_)
      if (d.joinable()) d.join();
    if (fout_) std::rethrow_exception(std::exchange(fout_, nullptr));
  }

 private:
  static constexpr std::size_t kDraden = 2;
  // Measurements handed in and not yet in the file.
  static constexpr long kOnderweg = 2 * static_cast<long>(kDraden) + 1;
  struct Blok {
    long nummer;
    std::vector<Rij> rijen;
    std::size_t begin = 0, aantal = 0;  // the rows of the measurement in `rijen`
  };
  // A measurement's text, in room that is written before it is read: it is not cleared first,
  // and only the part the text fills is ever touched.
  struct Tekst {
    std::unique_ptr<char[]> ruimte;
    std::size_t grootte = 0;  // the room's size
    std::size_t lengte = 0;   // the text's
  };

  void werken() {
    for (;;) {
      Blok blok;
      Tekst tekst;
      {
        std::unique_lock slot(m_);
        werk_.wait(slot, [this] { return !wachtrij_.empty() || klaar_ || fout_; });
        if (wachtrij_.empty() || fout_) return;
        blok = std::move(wachtrij_.front());
        wachtrij_.pop_front();
        if (!vrije_teksten_.empty()) {
          tekst = std::move(vrije_teksten_.back());
          vrije_teksten_.pop_back();
        }
      }
      try {
        constexpr std::size_t kRijRuimte = std::tuple_size_v<Rij> * (platform::kGetalTekstRuimte + 2) + 2;
        if (tekst.grootte < blok.aantal * kRijRuimte) {
          tekst.ruimte.reset();
          tekst.ruimte.reset(new char[blok.aantal * kRijRuimte]);
          tekst.grootte = blok.aantal * kRijRuimte;
        }
        const char* eind = dumpregels(tekst.ruimte.get(), std::span<const Rij>(blok.rijen).subspan(blok.begin, blok.aantal));
        tekst.lengte = static_cast<std::size_t>(eind - tekst.ruimte.get());
        std::unique_lock slot(m_);
        vrije_rijen_.push_back(std::move(blok.rijen));
        gereed_.emplace(blok.nummer, std::move(tekst));
        // Another thread writes: it takes this text when its turn comes.
        if (schrijvend_) continue;
        schrijvend_ = true;
        for (auto volgende = gereed_.find(geschreven_); volgende != gereed_.end() && !fout_;
             volgende = gereed_.find(geschreven_)) {
          Tekst t = std::move(volgende->second);
          gereed_.erase(volgende);
          slot.unlock();
          dump_.toevoegen(std::string_view(t.ruimte.get(), t.lengte));
          slot.lock();
          ++geschreven_;
          vrije_teksten_.push_back(std::move(t));
          ruimte_.notify_one();
        }
        schrijvend_ = false;
      } catch (...) {
        std::lock_guard slot(m_);
        fout_ = std::current_exception();
        ruimte_.notify_all();
        werk_.notify_all();
        return;
      }
    }
  }

  Module1::Bestandsopbouw& dump_;
  std::mutex m_;
  std::condition_variable werk_, ruimte_;
  std::deque<Blok> wachtrij_;
  std::map<long, Tekst> gereed_;  // texts made, by measurement, waiting for their turn
  bool schrijvend_ = false;       // a thread is writing the texts whose turn has come
  std::vector<std::vector<Rij>> vrije_rijen_;  // tables handed back, their room kept
  std::vector<Tekst> vrije_teksten_;          // the same for the texts
  long volgend_ = 0, geschreven_ = 0;  // the number of the next measurement handed in; written
  bool klaar_ = false;
  std::exception_ptr fout_;
  std::array<std::thread, kDraden> draden_;
};

// The list's lines with the line of pipe B-E put in, or added at the end.
void toplijst_bijwerken(std::vector<std::string>& regels, const std::string& B, const std::string& E, double top) {
  std::string nieuw = B + "\t" + E + "\t";
  platform::blanco_teken_erbij(nieuw, afgekapt(top, 10) / 100);
  bool gevonden = false;
  for (auto& regel : regels) {
    // the first two fields of the line, without splitting the rest
    const std::string_view r = regel;
    const auto t1 = r.find('\t');
    const std::string_view a = r.substr(0, t1);
    std::string_view b;
    if (t1 != std::string_view::npos) b = r.substr(t1 + 1, r.find('\t', t1 + 1) - t1 - 1);
    if ((a == B && b == E) || (a == E && b == B)) {
      regel = nieuw;
      gevonden = true;
    }
  }
  if (!gevonden) regels.push_back(std::move(nieuw));
}

std::string samengevoegd(const std::vector<std::string>& regels) {
  std::string uit;
  for (const auto& regel : regels) uit += regel + "\r\n";
  return uit;
}

}  // namespace

std::string toplijst_bijwerken(const std::string& lijst, const std::string& B, const std::string& E, double top) {
  auto regels = Module1::tekstregels(lijst);
  toplijst_bijwerken(regels, B, E, top);
  return samengevoegd(regels);
}

WaterstandUitkomst waterstanden_exporteren(Helling& h, const std::function<void(int)>& meting,
                                           const std::function<void(bool)>& wachten, const std::function<bool()>& stoppen) {
  WaterstandUitkomst uitkomst;
  auto& s = Module1::state();
  if (s.schijftype_bestand == 5) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return uitkomst;
  }
  for (auto& e : h.List1.items) e.gekozen = false;
  if (wachten) wachten(true);
  if (s.beheermap.empty()) {
    if (wachten) wachten(false);
    platform::MsgBox(Module1::schermmelding(kGeenBeheermap), platform::vbOKOnly);
    return uitkomst;
  }

  // The list is kept across exports: an existing one that cannot be read is left alone.
  const std::string lijstpad = beheerpad(kMaximaleTopLijst);
  std::string lijst = "a\ta\t100\r\n";
  bool lijst_gelezen = true;
  // What could not be written is told once, after the run: one command, one message.
  std::vector<std::string> niet_geschreven;
  if (platform::bestand_bestaat(lijstpad) && !Module1::bestand_lezen(lijstpad, lijst, platform::Leessoort::lijst)) {
    lijst_gelezen = false;
    niet_geschreven.push_back(platform::pad_als_tekst(lijstpad) + ": " + std::strerror(errno));
  }

  s.met_max_waterstand = true;
  std::string uitvoer = export_kopregel() + "\r\n";
  // The dump holds every sample of every measurement, several times the slope file: it goes to
  // its new file measurement by measurement, and to the disk in small steps: the flush at the end
  // waits for little more than the last measurements.
  Module1::Bestandsopbouw dump(beheerpad(kHellingDump), int64_t{1} << 20);
  Dumpschrijver dumpschrijver(dump);
  std::vector<std::string> lijstregels = Module1::tekstregels(lijst);
  // The system's highest water levels are the same for every measurement of the run.
  struct Vast {
    Helling& h;
    ~Vast() { h.vaste_waterstanden.reset(); }
  } vast{h};
  h.vaste_waterstanden = Helling::VasteWaterstanden{max_waterstanden_lezen()};
  const bool lijst_bijgewerkt = !h.List1.items.empty();
  for (int i = 0; i < static_cast<int>(h.List1.items.size()); ++i) {
    h.List1.items[static_cast<std::size_t>(i)].gekozen = true;
    if (meting) {
      meting(i);
    } else {
      h.List1.huidig = i;
      h.gegevens_rioo_zoeken();
      h.hellalg();
      auto* vlak = h.uitvoer_object;
      h.uitvoer_object = nullptr;
      h.opschot_bepalen();
      h.uitvoer_object = vlak;
    }
    const auto v = velden(h.rioolregel, '|');
    const std::string B = knoop(veld_waterstand(v, 4)), E = knoop(veld_waterstand(v, 6));
    const long s0 = h.eerste_gebruikt(), n = std::min<long>(h.aantal_waarden, static_cast<long>(h.waarden.size()) - 1);
    double top = -999;
    for (long j = s0 + 1; j <= n; ++j) top = std::max(top, getal(h.waarden[static_cast<std::size_t>(j)][6]));
    top = std::max({top, 100 * Module1::locale_tekst_naar_getal(h.Text9[0]), 100 * Module1::locale_tekst_naar_getal(h.Text9[1])});
    toplijst_bijwerken(lijstregels, B, E, top);

    // An entry whose pipe was not found has no record to write.
    if (h.rioolregel.size() >= 49) {
      std::string record = h.rioolregel.substr(0, 561);
      record.replace(0, std::min<std::size_t>(5, record.size()), "*RIOO");
      uitvoer += record + "\r\n";
      const double H = helling_getal(veld_waterstand(v, 27)) / 10;
      if (H == 0) {
        uitkomst.zonder_hoogte.emplace_back(Module1::bijsnijden_view(veld_waterstand(v, 1)));
      } else {
        const std::string referentie(veld_waterstand(v, 1));
        for (const auto& [afstand, band] : bandwisselingen(h, H)) uitvoer += bdd_regel(afstand, referentie, band) + "\r\n";
      }
    }
    // The samples go to the dump last: the table is handed over whole, and only the last
    // measurement's stays with the viewer, which shows it after the run.
    const bool laatste = i + 1 == static_cast<int>(h.List1.items.size());
    dumpschrijver.toevoegen(h.waarden, s0 + 1, n, !laatste);
    if (!laatste) h.waarden_legen();
    if (!laatste && stoppen && stoppen()) {
      // The new files are dropped unfinished: the old ones stay as they were.
      s.met_max_waterstand = false;
      uitkomst.gestopt = true;
      if (wachten) wachten(false);
      if (!platform::einde_gevraagd())
        platform::MsgBox(platform::invullen(Module1::schermmelding(kWaterstandAfgebroken),
                                            {std::to_string(i + 1), std::to_string(h.List1.items.size())}),
                         platform::vbOKOnly | platform::vbExclamation);
      return uitkomst;
    }
  }
  s.met_max_waterstand = false;
  dumpschrijver.afsluiten();

  if (lijst_bijgewerkt) lijst = samengevoegd(lijstregels);
  {
    const Module1::Schrijfmeldingen_stil stil;
    const auto schrijven = [&niet_geschreven](const std::string& pad, const Module1::SchrijfUitkomst& w) {
      if (!w.gelukt()) niet_geschreven.push_back(w.melding.empty() ? platform::pad_als_tekst(pad) : w.melding);
    };
    // The three files are flushed together: the dump's bytes, most of them on the disk already,
    // go with one write of the disk's log, and the folder is flushed once for the three names.
    // The dump goes first: the flush that waits for its bytes takes the small files' along.
    Module1::Bestandsopbouw opschot(beheerpad(kOpschotBestand));
    opschot.toevoegen(uitvoer);
    std::optional<Module1::Bestandsopbouw> toplijst;
    if (lijst_gelezen) toplijst.emplace(lijstpad).toevoegen(lijst);
    std::vector<Module1::Bestandsopbouw*> opbouwen{&dump, &opschot};
    std::vector<std::string> paden{beheerpad(kHellingDump), beheerpad(kOpschotBestand)};
    if (toplijst) opbouwen.push_back(&*toplijst), paden.push_back(lijstpad);
    const auto uitkomsten = Module1::elk_afronden(opbouwen);
    // told in the order the files are named in elsewhere: the export, the list, the dump
    for (std::size_t i = 1; i <= uitkomsten.size(); ++i) schrijven(paden[i % uitkomsten.size()], uitkomsten[i % uitkomsten.size()]);
  }
  uitkomst.geschreven = niet_geschreven.empty();
  if (wachten) wachten(false);
  std::string tekst;
  if (!niet_geschreven.empty()) {
    tekst = Module1::schermmelding(kWaterstandNietGeschreven);
    for (const auto& n : niet_geschreven) tekst += "\r\n" + n;
  }
  if (!uitkomst.zonder_hoogte.empty()) {
    if (!tekst.empty()) tekst += "\r\n";
    tekst += Module1::schermmelding(kZonderProfielhoogte);
    for (const auto& id : uitkomst.zonder_hoogte) tekst += "\r\n" + id;
  }
  if (!tekst.empty()) platform::MsgBox(tekst, platform::vbOKOnly);
  return uitkomst;
}

}  // namespace slope
