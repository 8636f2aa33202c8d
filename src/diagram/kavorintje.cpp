#include "diagram/kavorintje.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/klasse_be.h"
#include "diagram/lijntiepe.h"
#include "diagram/strookmerken.h"
#include "observation/codeboom.h"
#include "observation/toestandsklasse.h"
#include "observation/waarnemingen_ordenen.h"
#include "core/inspectiebestand.h"
#include "platform/afronden.h"
#include "platform/folders.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "records/editorstaat.h"

namespace diagram {

Evaluatiehaken& evaluatiehaken() {
  static Evaluatiehaken h;
  static const bool herstel = platform::herstel_aanmelden([] { h = Evaluatiehaken{}; });
  (void)herstel;
  return h;
}

namespace {

// One observation into the largest distances: a pipe code ("B...") by its side, a manhole code
// ("D...") by the manhole's vertical reference point.
template <typename Getal>
void maximum_bijwerken(const Module1::Waarrecord& w, const std::string& put9, Getal& max_b, Getal& max_e) {
  if (w.waar_opmerking.getrimd() == kGegenereerd) return;
  const std::string& hoofdcode = w.waar_hoofdcode.str();
  Getal* maximum = nullptr;
  if (!hoofdcode.empty() && hoofdcode[0] == 'B') {
    const std::string& richting = w.waar_putonderdeel.str();
    if (richting == " " || richting == "1") maximum = &max_b;
    else if (richting == "2") maximum = &max_e;
  } else if (!hoofdcode.empty() && hoofdcode[0] == 'D') {
    maximum = put9 == "A" ? &max_e : &max_b;
  }
  const Getal afstand = static_cast<Getal>(Module1::getal_lezen(w.waar_afstand.str()));
  if (maximum && afstand > *maximum) *maximum = afstand;
}

template <typename Getal>
void grootste_afstanden(platform::Knoop* node, Getal& afstand_max_b, Getal& afstand_max_e) {
  auto& r = Module1::records();
  afstand_max_b = 0;
  afstand_max_e = 0;
  if (!node || node->Count() == 0) return;
  for (int i = 0; i < node->Count(); ++i) {
    (void)Module1::waarregel_ontleden(Module1::regel_uit_tekst(node->Item(i)->Cells(1000)));
    maximum_bijwerken(r, r.put_waarden[9], afstand_max_b, afstand_max_e);
  }
}

}  // namespace

void laatste_waarneming_bepalen(platform::Knoop* node, float& afstand_max_b, float& afstand_max_e) {
  grootste_afstanden(node, afstand_max_b, afstand_max_e);
}

void laatste_waarneming_meters(platform::Knoop* node, double& afstand_max_b, double& afstand_max_e) {
  grootste_afstanden(node, afstand_max_b, afstand_max_e);
}

namespace {

using platform::Waarde;

// A run never goes on generating: after this many cycles it ends.
constexpr int kMaxCycli = 4;
constexpr int kGeenEinde = 99999;

bool begint_met(std::string_view s, std::string_view b) { return s.substr(0, b.size()) == b; }

bool een_van(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

// Characters from the 1-based place `van`, at most `n` of them (empty past the end).
std::string midden(std::string_view s, size_t van, size_t n = std::string_view::npos) {
  if (van == 0 || van > s.size()) return {};
  return std::string(s.substr(van - 1, n));
}

// A class compared as a number: a text that spells a number is that number, any other text is
// larger than every number, an empty class is 0.
double klasse_als_getal(const Waarde& k) {
  switch (k.soort()) {
    case Waarde::Soort::leeg: return 0;
    case Waarde::Soort::tekst: {
      const std::string t = Module1::bijsnijden(k.tekst());
      if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return std::numeric_limits<double>::infinity();
      return Module1::getal_lezen(t);
    }
    default: return k.getal();
  }
}

double rond_af_twee(double d) { return platform::afronden_even_getal(d * 100) / 100; }

bool gelijk_enkel(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

struct Kind {
  platform::Knoop* knoop = nullptr;
  std::string regel;  // the line of the node at the start of the cycle
  Module1::Waarrecord rec;
  std::string c;      // the code text (the node's text after ": ")
  std::string teken_vooraf;  // the continuous-defect marker the line held before the clearing
  bool herbouwen = false;
};

struct Run {
  platform::Knoop* node = nullptr;
  bool alleen = false;
  bool put = false;
  bool schrijven = false;        // in-place rewrites (inspecting function, not on CD/DVD)
  bool genereren = false;        // removal and generation
  bool wissen = false;           // clearing of the marks
  bool stationair = false;
  int systeem = 0;
  std::string put9;
  std::vector<Kind> k;
  std::array<bool, 100> in_gebruik{};
  std::array<bool, 100> gesloten{};
  float max_b = 0, max_e = 0;
  double L = 0;
  double eind = 0, begin = 0;  // stop distances of side 1 and side 2
  double live = 0;
  int rij = 0;
  bool vol = false;             // a 501st row was needed
  bool geweigerd = false;       // a write was refused: nothing more is written
  const Kind* behandeld = nullptr;  // the observation treated last
};

const std::string& zijde(const Kind& k) { return k.rec.waar_putonderdeel.str(); }
double afstand(const Kind& k) { return Module1::getal_lezen(k.rec.waar_afstand.str()); }
std::string hoofd(const Kind& k) { return k.c.substr(0, 3); }

// The continuous-defect number the line carries: -1 for none (blanks, or outside 0-99).
int nummer(const Kind& k) {
  const std::string& v = k.rec.waar_doorlopend_nummer.str();
  if (v == "  ") return -1;
  const double n = Module1::getal_lezen(v);
  if (n < 0 || n > 99) return -1;
  return static_cast<int>(n);
}

bool hoort_in_gang(const Run& r, const Kind& k, int gang) {
  if (r.put) return gang == (r.put9 == "A" ? 2 : 1);
  const std::string& z = zijde(k);
  if (z == "1") return gang == 1;
  if (z == "2") return gang == 2;
  return true;
}

// Whether an end candidate lies on the pass's side.
bool kandidaat_aan_zijde(const Run& r, const Kind& k, int gang) {
  if (r.put) return hoort_in_gang(r, k, gang);
  return zijde(k) == (gang == 1 ? "1" : "2");
}

// The class of an observation. `zoek`: as an end candidate (the joint width then counts only by
// a point in quantification 1 or quantification 2 above 5, and nothing is rewritten).
Waarde klasse_bepalen(const Run& r, const Kind& k, const std::string& c, bool zoek, std::string* nieuwe_c) {
  const bool voeg = een_van(std::string_view(c).substr(0, 3), {"BAI", "BAJ", "DAI", "DAJ"});
  if (r.alleen && zoek) return Waarde(midden(c, voeg ? 5 : 4, 1));
  if (r.systeem == 1) {
    // Emptied before every determination: an observation without a rule has no class.
    std::optional<int> klasse;
    const std::vector<std::string_view> velden = {{}, {}, {}, {}, {}, {}, k.rec.waar_hoofdcode.str(), k.rec.waar_kar1.str(),
                                                  k.rec.waar_kar2.str(), k.rec.waar_kwan1.str()};
    klasse_bepalen_BE(velden, klasse);
    return klasse ? Waarde(*klasse) : Waarde();
  }
  if (!voeg) return Waarde(midden(c, 4, 1));
  if (r.alleen || !begint_met(c + " ", "BAJA")) return Waarde(midden(c, 5, 1));
  const std::string kwan1 = k.rec.waar_kwan1.str();
  const double q1 = Module1::getal_lezen(kwan1), q2 = Module1::getal_lezen(k.rec.waar_kwan2.str());
  if (Module1::bijsnijden(kwan1) == "0" && q2 > 0) return Waarde(q2);
  const bool breedte = kwan1.find('.') != std::string::npos || (!zoek && q1 > 5) || q2 > 5;
  if (!breedte) return Waarde(q2);
  const auto& rw = Module1::records().riool_waarden;
  int klasse = 0;
  Module1::voegklasse_bepalen(q1, rw[28], rw[26], klasse, rw[39]);
  if (nieuwe_c) *nieuwe_c = "BAJA" + std::to_string(klasse);
  return Waarde(klasse);
}

std::string tekencode(const Run& r, const std::string& c) {
  if (een_van(std::string_view(c).substr(0, 3), {"BAI", "BAJ", "DAI", "DAJ"})) return c.substr(0, 4);
  if (c.size() > 4) {
    if (!r.alleen && (c == "BAK4B" || c == "DAK4B")) return c;
    return c.substr(0, 3) + c.substr(4);
  }
  return c.substr(0, 3);
}

// A candidate of the same main code that does not end the line.
bool eindigt_niet(const std::string& hoofdcode, const std::string& c) {
  if (hoofdcode == "BAB") return midden(c, 5, 1) == "B";
  if (hoofdcode == "BAF") return midden(c, 5, 1) == "A";
  if (hoofdcode == "BAK" || hoofdcode == "DAK") return midden(c, 4, 2) == "4B";
  if (hoofdcode == "BAM" || hoofdcode == "DAM") return midden(c, 4, 1) == "3";
  if (hoofdcode == "BDG" || hoofdcode == "DDG") return midden(c, 4, 1) == "B";
  return false;
}

int vrij_nummer(const Run& r) {
  for (int n = 1; n <= 98; ++n)
    if (!r.in_gebruik[n]) return n;
  return 99;
}

void nummer_zetten(Kind& k, int n, const char* teken) {
  k.rec.waar_doorlopend_nummer = n < 0 ? std::string() : std::to_string(n);
  k.rec.waar_doorlopend_teken = teken;
  k.herbouwen = true;
}

// The line of a child as the cycle left it, keeping the first character of its line kind.
std::string herbouwde_regel(Kind& k) {
  Module1::Waarrecord w = k.rec;
  std::string regel = Module1::waarregel_samenstellen(w);
  if (!k.regel.empty() && !regel.empty()) regel[0] = k.regel[0];
  return regel;
}

struct Einde {
  int index = -1;
  double positie = 0;
};

// The next candidate after `j`, in the pass's direction, that would end a line of `hc`; -1 when
// there is none.
int volgend_einde(const Run& r, int j, int gang, const std::string& hc) {
  const int n = static_cast<int>(r.k.size()), stap = gang == 1 ? 1 : -1;
  for (int i = j + stap; i >= 0 && i < n; i += stap) {
    const Kind& k = r.k[i];
    if (kandidaat_aan_zijde(r, k, gang) && hoofd(k) == hc && !eindigt_niet(hc, k.c)) return i;
  }
  return -1;
}

// Whether the crew ended its defect at candidate `j`: marked "B", and the next candidate of the
// code marked "A", the beginning of a new defect. Two defects the crew marked as two stay two;
// without this the end search would join them into one.
bool door_ploeg_beeindigd(const Run& r, int j, int gang, const std::string& hc) {
  if (r.k[j].teken_vooraf != "B") return false;
  const int volgend = volgend_einde(r, j, gang, hc);
  return volgend >= 0 && r.k[volgend].teken_vooraf == "A";
}

// One pass over the children; false when the table is full and the run stops.
bool gang_doen(Run& r, int gang) {
  auto& tabel = Module1::evaluatie().waarnemingentabel;
  const int n = static_cast<int>(r.k.size());
  double standaard_eind, stop;
  if (gang == 1) {
    standaard_eind = r.max_b;
    stop = r.eind;
  } else {
    standaard_eind = static_cast<float>(r.L - r.max_e);
    stop = static_cast<float>(r.L - r.begin);
  }
  if (r.alleen && r.put && (r.put9 == "A" || r.put9 == "B")) standaard_eind = 0;
  // Pass 2 measures from the far end; the difference is kept free of binary noise (73.1 - 66.34 is
  // 6.76, not 6.7599999...), so the table shows the positions the crew recorded.
  auto positie_van = [&](const Kind& k) {
    return gang == 1 ? afstand(k) : std::round((r.L - afstand(k)) * 1e9) / 1e9;
  };
  const int eerste = gang == 1 ? 0 : n - 1, laatste = gang == 1 ? n - 1 : 0, stap = gang == 1 ? 1 : -1;
  for (int i = eerste; gang == 1 ? i <= laatste : i >= laatste; i += stap) {
    Kind& k = r.k[i];
    std::string c = k.c;
    std::string nieuwe_c;
    const Waarde klasse = klasse_bepalen(r, k, c, false, &nieuwe_c);
    if (!nieuwe_c.empty()) {
      c = nieuwe_c;
      k.c = c;
      const size_t dp = k.knoop->Text.find(':');
      if (dp != std::string::npos) k.knoop->SetText(k.knoop->Text.substr(0, dp + 2) + c);
    }
    if (!hoort_in_gang(r, k, gang)) continue;
    const int eigen = nummer(k);
    if (eigen >= 0 && r.gesloten[eigen]) continue;
    Module1::state().huidig_filmpje = k.rec.waar_digitale_video.getrimd();
    r.behandeld = &k;
    const std::string code = tekencode(r, c);
    const Lijnstijl stijl = kavorint_lijntiepe(code, k.rec.waar_kar1.str(), r.systeem, Module1::evaluatie().tekening_breedte);
    if (stijl.nummer_99_wissen && k.rec.waar_doorlopend_nummer == "99") k.rec.waar_doorlopend_nummer = "  ";
    if (!stijl.OK) continue;
    const double p = positie_van(k);
    const bool lijn = stijl.tiepe == 1;
    const double kl = klasse_als_getal(klasse);
    if (lijn && r.alleen && kl == 1) continue;
    if (r.rij >= Module1::kTabelRijen - 1) {
      platform::MsgBox(Module1::schermmelding(82), platform::vbOKOnly);
      r.vol = true;
      return false;
    }
    Module1::Tabelrij& rij = tabel[r.rij];
    Einde einde;
    std::string nummer_tekst;
    std::string eigen_teken = k.rec.waar_doorlopend_teken.str();
    double eind_positie = standaard_eind;
    if (lijn) {
      const bool laatst = i == laatste;
      int nr = nummer(k);
      auto uitdelen = [&] {
        const int vrij = vrij_nummer(r);
        r.in_gebruik[vrij] = true;
        if (r.stationair && !r.alleen) nummer_zetten(k, -1, " ");
        else nummer_zetten(k, vrij, "A");
        eigen_teken = "A";
        return vrij;
      };
      if (kl == 1 && !r.alleen) {
        // No number: the next observation of this code starts its own line.
      } else if (laatst && !r.alleen) {
        if (kl > 1) {
          if (nr < 0) nr = uitdelen();
          else r.in_gebruik[nr] = true;
          nummer_tekst = std::to_string(nr);
        }
      } else {
        if (nr < 0) nr = uitdelen();
        else r.in_gebruik[nr] = true;
        nummer_tekst = std::to_string(nr);
        if (!laatst) {
          const std::string hc = hoofd(k);
          for (int j = i + stap; gang == 1 ? j <= laatste : j >= laatste; j += stap) {
            Kind& kand = r.k[j];
            if (!kandidaat_aan_zijde(r, kand, gang) || hoofd(kand) != hc) continue;
            if (eindigt_niet(hc, kand.c)) continue;
            const Waarde kk = klasse_bepalen(r, kand, kand.c, true, nullptr);
            einde.index = j;
            einde.positie = positie_van(kand);
            if (r.alleen && r.put && r.put9 == "B") einde.positie = afstand(kand);
            else if (r.alleen && r.put && r.put9 == "A") einde.positie = r.L - afstand(kand);
            bool sluiten;
            if (r.alleen) {
              sluiten = (kk.soort() == Waarde::Soort::tekst && kk.tekst() == "1") ||
                        (begint_met(kand.c, "B") && gelijk_enkel(einde.positie, stop)) || door_ploeg_beeindigd(r, j, gang, hc);
            } else {
              sluiten = klasse_als_getal(kk) == 1 || gelijk_enkel(einde.positie, stop) || door_ploeg_beeindigd(r, j, gang, hc);
            }
            if (sluiten) r.gesloten[nr] = true;
            if (r.stationair && !r.alleen) nummer_zetten(kand, -1, " ");
            else nummer_zetten(kand, nr, sluiten ? "B" : " ");
            eind_positie = einde.positie;
            break;
          }
        }
      }
    }
    // The row.
    rij.fill(Waarde());
    const std::string& zijde_tekst = zijde(k);
    const bool lijn_stationair = lijn && r.stationair && !r.alleen;
    if (lijn) {
      const double e = rond_af_twee(eind_positie);
      rij[0] = gang == 1 ? Waarde(p) : Waarde(e);
      rij[1] = gang == 1 ? Waarde(e) : Waarde(p);
      rij[6] = Waarde(nummer_tekst);
    } else {
      rij[0] = Waarde(p);
      rij[1] = Waarde(p);
      rij[6] = Waarde(std::string());
      const std::string hc = hoofd(k);
      if (hc == "BDA" || hc == "DDA") rij[7] = Waarde(k.rec.waar_foto.str());
      else if (hc == "BDB" || hc == "DDB") rij[7] = Waarde(k.rec.waar_opmerking.str());
    }
    rij[2] = Waarde(Module1::bijsnijden(c));
    rij[3] = klasse;
    rij[4] = Waarde(k.rec.waar_klok1.str());
    rij[5] = Waarde(k.rec.waar_klok2.str());
    rij[8] = Waarde(k.knoop->ItemId());
    rij[9] = Waarde(einde.index >= 0 ? r.k[einde.index].knoop->ItemId() : kGeenEinde);
    rij[10] = Waarde(k.rec.waar_digitale_video.str());
    rij[11] = Waarde(k.rec.waar_foto.getrimd());
    rij[12] = Waarde(einde.index >= 0 ? r.k[einde.index].rec.waar_foto.getrimd() : std::string());
    rij[13] = Waarde(lijn_stationair ? std::string() : zijde_tekst);
    rij[14] = Waarde(k.rec.waar_videotijd.str());
    rij[15] = Waarde(k.rec.waar_opmerking.str());
    std::string kar3 = k.rec.waar_kar3.str();
    Module1::karakterisering_vertalen(c, kar3);
    rij[16] = Waarde(kar3);
    rij[17] = Waarde(k.rec.waar_kwan1.str());
    rij[18] = Waarde(k.rec.waar_kwan2.str());
    if (!r.alleen) {
      rij[19] = Waarde(k.rec.waar_aan_de_voeg.str());
      rij[20] = Waarde(lijn_stationair ? std::string() : eigen_teken);
      if (lijn && einde.index >= 0 && !lijn_stationair) rij[21] = Waarde(r.k[einde.index].rec.waar_doorlopend_teken.str());
      else rij[21] = Waarde(std::string());
      rij[22] = Waarde(lijn && einde.index >= 0 && !lijn_stationair ? zijde(r.k[einde.index]) : std::string());
      rij[23] = Waarde(k.regel.substr(0, 1));
      // The mark on the strip.
      auto& merken = strookmerken();
      if (lijn) {
        if (merken.lijn) {
          Lijnmerk m;
          m.xpos = stijl.xpos;
          m.kleur = stijl.kleur;
          m.klasse = klasse;
          m.van = p;
          m.tot = eind_positie;
          if (!begint_met(c, "B")) m.putonderdeel = zijde_tekst;
          m.code = c;
          merken.lijn(m);
        }
      } else if (merken.symbool) {
        Symboolmerk m;
        m.tiepe = stijl.tiepe;
        m.klasse = klasse;
        m.xpos = stijl.xpos;
        m.positie = p;
        m.kleur = stijl.kleur;
        if (begint_met(c, "D")) m.putonderdeel = zijde_tekst;
        m.code = c;
        merken.symbool(m);
      }
    }
    ++r.rij;
  }
  return true;
}

// Stop distances of this object: the first side-1 BDC or BCE, the first side-2 BDC or BCD.
void stopafstanden(Run& r) {
  r.eind = 0;
  r.begin = 0;
  for (const Kind& k : r.k)
    if (zijde(k) == "1" && een_van(k.rec.waar_hoofdcode.str(), {"BDC", "BCE"})) {
      r.eind = afstand(k);
      break;
    }
  for (const Kind& k : r.k)
    if (zijde(k) == "2" && een_van(k.rec.waar_hoofdcode.str(), {"BDC", "BCD"})) {
      r.begin = afstand(k);
      break;
    }
}

void kinderen_lezen(Run& r) {
  r.k.clear();
  r.k.resize(r.node->Count());
  for (int i = 0; i < r.node->Count(); ++i) {
    Kind& k = r.k[i];
    k.knoop = r.node->Item(i);
    k.regel = records::regel_van_knoop(*k.knoop);
    (void)Module1::waarregel_ontleden(k.rec, k.regel);
    const std::string& t = k.knoop->Text;
    const size_t dp = t.find(':');
    k.c = dp == std::string::npos ? (t.empty() ? std::string() : t.substr(1)) : (dp + 2 <= t.size() ? t.substr(dp + 2) : std::string());
    k.teken_vooraf = k.rec.waar_doorlopend_teken.getrimd();
    if (r.wissen) nummer_zetten(k, -1, " ");
  }
}

// The largest distances of the object's sides, as laatste_waarneming_bepalen finds them.
void maxima(Run& r) {
  r.max_b = r.max_e = 0;
  for (const Kind& k : r.k) maximum_bijwerken(k.rec, r.put9, r.max_b, r.max_e);
}

// Whether the object on the side holds an observation (pipe: the side exactly; manhole: by its
// reference point).
bool aan_zijde(const Run& r, const Kind& k, int z) {
  if (r.put) return z == (r.put9 == "A" ? 2 : 1);
  return zijde(k) == (z == 1 ? "1" : "2");
}

// Writes the lines the cycle changed, in place; each written node takes its line.
void regels_schrijven(Run& r) {
  for (Kind& k : r.k) {
    if (!k.herbouwen || r.geweigerd) continue;
    const std::string nieuw = herbouwde_regel(k);
    // A line of another length cannot be replaced in place without harm to its neighbour.
    if (nieuw == k.regel || nieuw.size() != k.regel.size()) continue;
    const Module1::SchrijfUitkomst u = Module1::knoop_regel_herschrijven(k.knoop->Cells(1000), nieuw);
    if (!u.gelukt()) {
      r.geweigerd = true;
      return;
    }
    k.knoop->SetCell(1000, u.cel);
    k.regel = nieuw;
  }
}

bool gegenereerd(const Kind& k) { return k.rec.waar_opmerking.getrimd() == kGegenereerd; }

// Whether the generated line `i` repeats another generated line of its side (same distance, same
// code) that stays: one that closes its defect ("B"), or an earlier one. Such a copy closes
// nothing itself; left standing it would take up a number of its own on every run, and the
// ordering of the rows, which puts a start before an end at one place, would swap the two copies'
// numbers back and forth.
bool tweede_eindregel(const Run& r, size_t i) {
  const Kind& k = r.k[i];
  for (size_t j = 0; j < r.k.size(); ++j) {
    const Kind& ander = r.k[j];
    if (j == i || !gegenereerd(ander) || zijde(ander) != zijde(k) || !gelijk_enkel(afstand(ander), afstand(k)) ||
        Module1::bijsnijden(ander.c) != Module1::bijsnijden(k.c))
      continue;
    if (j < i || ander.rec.waar_doorlopend_teken.str() == "B") return true;
  }
  return false;
}

// Marks obsolete generated lines deleted and removes their rows; true when one went. Obsolete is a
// generated line beyond the side's last real observation, and a second copy of a generated line.
// Neither closes a defect: a line marked "B" is never removed.
bool verouderde_verwijderen(Run& r) {
  bool weg = false;
  for (int z = 1; z <= 2 && !r.geweigerd; ++z) {
    const float grens = z == 1 ? r.max_b : r.max_e;
    for (bool gevonden = true; gevonden && !r.geweigerd;) {
      gevonden = false;
      for (size_t i = 0; i < r.k.size(); ++i) {
        Kind& k = r.k[i];
        const std::string teken = k.rec.waar_doorlopend_teken.str();
        if (!aan_zijde(r, k, z) || (teken != " " && teken != "A") || !gegenereerd(k) ||
            !(static_cast<float>(afstand(k)) > grens || tweede_eindregel(r, i)))
          continue;
        const auto sleutel = Module1::regel_sleutel_lezen(k.knoop->Cells(1000));
        if (sleutel && sleutel->positie > 0 && !Module1::knoop_regel_markeren(k.knoop->Cells(1000), Module1::kVerwijderd).gelukt()) {
          r.geweigerd = true;
          break;
        }
        k.knoop->Delete();
        r.k.erase(r.k.begin() + static_cast<std::ptrdiff_t>(i));
        gevonden = weg = true;
        break;
      }
    }
  }
  return weg;
}

enum class Generatie { niets, gegenereerd, afgebroken };

Generatie genereren(Run& r) {
  auto& tabel = Module1::evaluatie().waarnemingentabel;
  const int rijen = Module1::waarnemingentabel_rijen();
  bool gegenereerd = false;
  for (int z = 1; z <= 2 && !r.geweigerd; ++z) {
    const Kind* stop = nullptr;
    for (const Kind& k : r.k) {
      const std::string hc = k.rec.waar_hoofdcode.str();
      if (aan_zijde(r, k, z) && (hc == "BDC" || hc == (z == 1 ? "BCE" : "BCD"))) {
        stop = &k;
        break;
      }
    }
    if (!stop) continue;
    const double d = afstand(*stop);
    const std::string stopcode = stop->rec.waar_hoofdcode.str();
    if (stopcode != "BDC" && d < 1) {
      const std::string ref = stop->rec.waar_referentie.str();
      if (z == 1)
        platform::MsgBox(Module1::schermmelding(731) + platform::blanco_teken(d) + Module1::schermmelding(732) + ref +
                             Module1::schermmelding(733),
                         platform::vbOKOnly);
      else
        platform::MsgBox(Module1::schermmelding(734) + platform::blanco_teken(d) + Module1::schermmelding(735) + ref,
                         platform::vbOKOnly);
      return Generatie::afgebroken;
    }
    const std::string zijde_tekst = z == 1 ? "1" : "2";
    const std::string afstand_tekst = Module1::getal_naar_tekst(d).substr(0, 6);
    for (int nr = 1; nr <= 99 && r.in_gebruik[nr] && !r.geweigerd; ++nr) {
      if (r.gesloten[nr]) continue;
      const Module1::Tabelrij* bron = nullptr;
      for (int i = 0; i < rijen; ++i)
        if (Module1::bijsnijden(tabel[i][6].tekst()) == std::to_string(nr) && tabel[i][13].tekst() == zijde_tekst) bron = &tabel[i];
      if (!bron) continue;
      const std::string code = (*bron)[2].tekst();
      const int boomrij = Module1::codeboom_rij_van_code(code);
      if (boomrij < 0) continue;
      // Never the same end line twice: an object that has it keeps it.
      bool al_daar = false;
      for (const Kind& k : r.k)
        if (k.rec.waar_opmerking.getrimd() == kGegenereerd && zijde(k) == zijde_tekst && gelijk_enkel(afstand(k), d) &&
            Module1::bijsnijden(k.c) == code)
          al_daar = true;
      if (al_daar) continue;
      auto& rec = Module1::records();
      Module1::waarneming_leegmaken();
      rec.waar_afstand = afstand_tekst;
      rec.waar_putonderdeel = zijde_tekst;
      rec.waar_doorlopend_teken = "B";
      rec.waar_doorlopend_nummer = std::to_string(nr);
      rec.waar_referentie = stop->rec.waar_referentie;
      Module1::knoopsleutel_ontleden(Module1::codeboom().codeboom_knopen[boomrij][1]);
      rec.waar_klok1 = (*bron)[4].tekst();
      rec.waar_klok2 = (*bron)[5].tekst();
      rec.waar_videotijd = stop->rec.waar_videotijd;
      rec.waar_digitale_video = stop->rec.waar_digitale_video;
      rec.waar_opmerking = kGegenereerd;
      std::string regel;
      Module1::waarregel_samenstellen(regel);
      auto& invoegen = evaluatiehaken().regel_in_boom_invoegen;
      if (!invoegen || !invoegen(r.node, regel)) {
        r.geweigerd = true;
        break;
      }
      gegenereerd = true;
    }
  }
  return gegenereerd ? Generatie::gegenereerd : Generatie::niets;
}

void uitvoeren(platform::Knoop* node, bool alleen) {
  auto& s = Module1::state();
  auto& e = Module1::evaluatie();
  const auto& rw = Module1::records().riool_waarden;
  Run r;
  r.node = node;
  r.alleen = alleen;
  const std::string& cel = node->Cells(1000);
  r.put = cel.find("*PUT") != std::string::npos;
  r.put9 = Module1::records().put_waarden[9];
  r.stationair = Module1::records().alg_waarden[4] == "C";
  r.systeem = s.inspectiesysteem == 1 ? 1 : 0;
  std::string& richting = records::staat().inspectierichting;
  if (richting.empty() || richting[0] == '\0') richting = "1";
  if (r.put) richting = r.put9 == "A" ? "2" : "1";

  // A file on a CD or DVD is only viewed: the evaluation writes nothing to it.
  std::string functie = s.programmafunctie;
  if (!alleen && functie != "kavorint") {
    const auto sleutel = Module1::regel_sleutel_lezen(cel);
    const std::string pad = sleutel ? sleutel->pad : s.huidig_inspectiebestand;
    const int type = platform::schijf_gegevens(pad).type;
    s.schijftype_bestand = type;
    if (type == platform::schijf_cdrom) functie = "kavorint";
    else s.huidig_inspectiebestand = pad;
  }
  r.schrijven = !alleen && functie == "inspecteren";
  r.genereren = !alleen && (functie == "inspecteren" || functie == "tijdelijk");
  r.wissen = alleen ? functie == "kavorint" : (functie == "inspecteren" || functie == "kavorint");
  const bool live = !alleen && s.inspecteren_actief;
  r.live = live ? Module1::huidige_afstand_getal() : 0;

  for (int cyclus = 1;; ++cyclus) {
    Module1::waarnemingentabel_legen();
    r.in_gebruik.fill(false);
    r.gesloten.fill(false);
    r.rij = 0;
    s.waarnemingen_geladen = true;
    if (node->Count() == 0) return;
    kinderen_lezen(r);
    stopafstanden(r);
    if (!alleen) {
      e.eind_knooppunt = r.eind;
      e.begin_knooppunt = r.begin;
    }
    maxima(r);
    if (alleen) {
      if (r.put && r.put9 == "B") r.max_e = 0, r.begin = 0;
      if (r.put && r.put9 == "A") r.max_b = 0, r.eind = 0;
      r.L = Module1::getal_lezen(rw[24]);
      if (r.stationair) {
        r.max_b = r.max_e = 5;
        if (r.L == 0) r.L = 20;
      }
      if (r.L == 0) r.L = 50;
      if (r.put) r.L = 0;
    } else {
      if (live) {
        if (richting == "1" && r.live > r.max_b) r.max_b = static_cast<float>(r.live);
        if (richting == "2" && r.live > r.max_e) r.max_e = static_cast<float>(r.live);
      }
      if (r.put) {
        r.L = static_cast<double>(r.max_b) + r.max_e;
        r.eind = r.begin = 50;
        e.eind_knooppunt = e.begin_knooppunt = 50;
      } else {
        r.L = Module1::getal_lezen(rw[24]);
      }
      if (r.stationair) {
        r.max_b = r.max_e = 5;
        if (r.L == 0) r.L = 20;
      }
      if (r.L == 0) {
        maxima(r);
        r.L = static_cast<double>(r.max_b) + r.max_e;
        if (r.L == 0) r.L = 50;
      }
    }
    const bool doorgaan = gang_doen(r, 1) && gang_doen(r, 2);
    // The record holds the last line treated, as the evaluation always left it.
    if (r.behandeld) static_cast<Module1::Waarrecord&>(Module1::records()) = r.behandeld->rec;
    r.behandeld = nullptr;
    if (!doorgaan) return;
    if (r.schrijven) {
      regels_schrijven(r);
      if (s.inspecteren_actief) Module1::alge_regel_controleren();
    }
    if (!r.genereren || r.geweigerd || cyclus >= kMaxCycli) break;
    if (verouderde_verwijderen(r)) {
      if (r.geweigerd) break;
      continue;
    }
    const Generatie g = genereren(r);
    if (g == Generatie::afgebroken) return;
    if (g == Generatie::niets) break;
    Module1::waarnemingentabel_legen();
    s.waarnemingen_geladen = false;
    if (node->Count() == 0) break;
    Module1::waarnemingen_van_knoop_bijwerken(node);
    if (r.geweigerd) break;
  }
  if (live && strookmerken().camera) {
    if (richting == "1") strookmerken().camera(r.live);
    else if (richting == "2") strookmerken().camera(Module1::getal_lezen(rw[24]) - r.live);
  }
}

}  // namespace

void kavorintje(platform::Knoop* node) {
  if (node) uitvoeren(node, false);
}

void kavorintje_alleen(platform::Knoop* node) {
  if (node) uitvoeren(node, true);
}

}  // namespace diagram
