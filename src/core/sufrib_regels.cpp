#include "core/sufrib_regels.h"
#include "platform/deur.h"

#include "core/bestand_lezen.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/meldingen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Module1 {
namespace {

bool is_teken(char c) { return c == '*' || c == '$' || c == '%'; }

// The kind a line's tag names, whatever its mark: "RIOO", "PUT", "WAAR", "ALGE", ...
std::string_view soort_van_stuk(std::string_view stuk0) { return stuk0.empty() ? stuk0 : stuk0.substr(1); }

Ontleding verkeerde_soort(std::string_view regel, std::string_view verwacht) {
  const std::string_view stuk0 = regel.substr(0, regel.find('|'));
  if (stuk0.empty())
    return {platform::schermmelding(970, "Het programma probeert een lege regel te zien als een %1-regel", {verwacht})};
  return {platform::schermmelding(969, "Het programma probeert een %1-regel te zien als een %2-regel",
                                  {stuk0.substr(0, 10), verwacht})};
}

void veld_toevoegen(std::string& uit, std::string_view waarde, const Veld& veld) {
  veld_schrijven(uit, waarde, static_cast<size_t>(veld.breedte), veld.uitlijning);
}

// A line of fields in `waarden`; a value equal to what the split handed out is written as the
// bytes that split read.
template <size_t N>
std::string regel_bouwen(const Layout& l, const std::array<std::string, N>& waarden, const Records::Gelezen& g,
                         bool kort_laten = false) {
  std::vector<std::string_view> ruw;
  if (!g.regel.empty()) {
    ruw = splitsen_views(g.regel, '|');
    ruw.erase(ruw.begin());
  }
  // A manhole line read with fewer fields than its layout is written back as short as it was, as
  // long as the fields it lacks stay empty.
  size_t aantal = l.velden.size();
  if (kort_laten && !ruw.empty() && ruw.size() < aantal) {
    bool leeg = true;
    for (size_t i = ruw.size(); leeg && i < aantal && i < N; ++i) leeg = waarden[i].empty();
    if (leeg) aantal = ruw.size();
  }
  // A field nobody changed keeps the bytes it was read from, also where another program wrote it
  // narrower or wider than its width: the line keeps its length and goes back in place. A pipe
  // line short of fields (one of the other version) is the exception: it is written whole, every
  // field in its width.
  const bool ruw_houden = kort_laten || ruw.size() >= l.velden.size();
  std::string uit;
  uit.reserve(l.regellengte());
  uit.append(l.tag);
  for (size_t i = 0; i < aantal; ++i) {
    uit.push_back('|');
    const std::string& w = i < N ? waarden[i] : std::string();
    const bool ongewijzigd = i < g.velden && i < ruw.size() && w == g.uitgegeven[i];
    if (ongewijzigd && ruw_houden) uit.append(ruw[i]);
    else veld_toevoegen(uit, ongewijzigd ? ruw[i] : std::string_view(w), l.velden[i]);
  }
  return uit;
}

template <size_t N>
void onthouden(Records::Gelezen& g, std::string_view regel, const std::array<std::string, N>& waarden, size_t n) {
  if (regel.data() != g.regel.data()) g.regel.assign(regel);
  g.velden = n < N ? n : N;
  for (size_t i = 0; i < g.velden; ++i) g.uitgegeven[i] = waarden[i];
}

// The notes that wait in the thread's bundle (Notitiebundel), where one stands.
thread_local std::string* wachtende_notities = nullptr;

void notities_schrijven(std::string_view notities) {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  // The note is for whoever looks into a damaged file later; failing to write it must not stop
  // the file from being read. It goes only to a regular file, opened without waiting for a
  // pipe's reader: a pipe or a folder under its name takes no note.
  const std::string pad = platform::pad_samenvoegen(map, "foutesuffers.txt");
  const int fd = platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat st {};
  // one write, so that the notes stand whole among those of another copy of the program
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) (void)!::write(fd, notities.data(), notities.size());
  ::close(fd);
}

void foutesuffers_noteren(std::string_view regel, size_t velden) {
  std::string notitie = state().huidig_inspectiebestand + '\t' + std::to_string(velden) + '\t';
  notitie.append(regel).append("\r\n");
  if (wachtende_notities) wachtende_notities->append(notitie);
  else notities_schrijven(notitie);
}

// Field 24 as the split hands it out: its number right-aligned in 7, without a zero before the point.
std::string inspectielengte(std::string_view veld) {
  std::string g = getal_uit_veld(veld);
  if (g.rfind("0.", 0) == 0) g.erase(0, 1);
  else if (g.rfind("-0.", 0) == 0) g.erase(1, 1);
  if (g.size() < 7) g.insert(0, 7 - g.size(), ' ');
  return g;
}

}  // namespace

bool veld_houdt(std::string_view waarde, size_t breedte) {
  if (waarde.size() > breedte && bijsnijden_view(waarde).size() > breedte) return false;
  return waarde.find_first_of(std::string_view("|\r\n\0", 4)) == std::string_view::npos;
}

bool veld_schrijven(std::string& uit, std::string_view waarde, size_t breedte, Uitlijning uitlijning, bool einde_houden) {
  bool heel = true;
  if (waarde.size() > breedte) waarde = bijsnijden_view(waarde);
  if (waarde.size() > breedte) {
    waarde = einde_houden ? waarde.substr(waarde.size() - breedte) : waarde.substr(0, breedte);
    heel = false;
  }
  const size_t opvulling = breedte - waarde.size();
  if (uitlijning == Uitlijning::rechts) uit.append(opvulling, ' ');
  const size_t begin = uit.size();
  uit.append(waarde);
  for (size_t i = begin; i < uit.size(); ++i) {
    char& c = uit[i];
    if (c == '|') c = '/', heel = false;
    else if (c == '\r' || c == '\n' || c == '\0') c = ' ', heel = false;
  }
  if (uitlijning == Uitlijning::links) uit.append(opvulling, ' ');
  return heel;
}

std::string veld_tekst(std::string_view waarde, size_t breedte) {
  std::string uit;
  veld_schrijven(uit, waarde, breedte, Uitlijning::links);
  return bijsnijden(uit);
}

std::string getal_uit_veld(std::string_view veld) { return getal_naar_tekst(getal_lezen(veld)); }

std::string_view regel_uit_tekst(std::string_view tekst) {
  if (!tekst.empty() && is_teken(tekst[0])) return tekst;
  if (tekst.size() > kSleutelLengte) return tekst.substr(kSleutelLengte);
  return tekst;
}

Notitiebundel::Notitiebundel() : vorige_(std::exchange(wachtende_notities, &notities_)) {}

Notitiebundel::~Notitiebundel() {
  wachtende_notities = vorige_;
  if (notities_.empty()) return;
  if (vorige_) vorige_->append(notities_);
  else notities_schrijven(notities_);
}

Ontleding rioolregel_splitsen(std::string& regel) {
  const std::string_view lijn = regel_uit_tekst(regel);
  thread_local std::vector<std::string_view> delen;
  splitsen_views(lijn, '|', delen);
  if (soort_van_stuk(delen[0]) != "RIOO") return verkeerde_soort(lijn, "*RIOO");
  auto& r = records();
  const size_t n = riool_veldaantal();
  for (size_t i = 0; i < n; ++i) r.riool_waarden[i].assign(i + 1 < delen.size() ? delen[i + 1] : std::string_view());
  r.riool_gelezen.regel.assign(lijn);
  if (delen.size() - 1 < n) {
    foutesuffers_noteren(lijn, delen.size() - 1);
    regel.append(48, '|');  // `lijn` and `delen` may point into `regel`: not used after this
  }
  r.riool_waarden[24] = inspectielengte(r.riool_waarden[24]);
  onthouden(r.riool_gelezen, r.riool_gelezen.regel, r.riool_waarden, r.riool_waarden.size());
  return {};
}

namespace {

// Fields 0 to n-1 of a record line whose kind `soort` stands after its mark, as the split hands
// them out; false for another kind or a line with fewer fields than its layout's `aantal`.
bool velden_van(std::string_view lijn, std::string_view soort, size_t aantal, std::string_view* velden, size_t n) {
  const size_t begin = soort.size() + 2;
  constexpr size_t kMeeste = 64;
  if (n > aantal || aantal >= kMeeste || lijn.size() < begin || lijn[begin - 1] != '|' || lijn.substr(1, soort.size()) != soort)
    return false;
  // Separator k ends field k (counted after the tag); the last field of the layout ends at the
  // separator after it, when there is one. Past the fields asked for, the separators are only
  // counted.
  uint32_t scheiding[kMeeste];
  const std::string_view rest = lijn.substr(begin);
  const size_t gevonden = scheidingen_zoeken(rest, '|', scheiding, n);
  size_t alle = gevonden;
  if (gevonden == n && alle + 1 < aantal)
    alle += scheidingen_tellen(rest.substr(n == 0 ? 0 : scheiding[n - 1] + 1), '|', aantal - 1 - alle);
  if (alle + 1 < aantal) return false;
  for (size_t i = 0; i < n; ++i) {
    const size_t b = i == 0 ? 0 : scheiding[i - 1] + 1;
    velden[i] = rest.substr(b, i < gevonden ? scheiding[i] - b : std::string_view::npos);
  }
  return true;
}

}  // namespace

bool rioolregel_velden(std::string_view lijn, std::string_view* velden, size_t n) {
  return velden_van(lijn, "RIOO", riool_veldaantal(), velden, n);
}

bool putregel_velden(std::string_view lijn, std::string_view* velden, size_t n) {
  return velden_van(lijn, "PUT", put_veldaantal(), velden, n);
}

Ontleding putregel_splitsen(std::string& regel) {
  const std::string_view lijn = regel_uit_tekst(regel);
  thread_local std::vector<std::string_view> delen;
  splitsen_views(lijn, '|', delen);
  if (soort_van_stuk(delen[0]) != "PUT") return verkeerde_soort(lijn, "*PUT");
  auto& r = records();
  // A field the line lacks is empty, never what the previous manhole held there.
  for (size_t i = 0; i < r.put_waarden.size(); ++i) r.put_waarden[i].assign(i + 1 < delen.size() ? delen[i + 1] : std::string_view());
  // A line one field short whose last field is exactly as wide as the last two together lacks the
  // separator between them (other programs write such lines): the remark and the cover level are
  // taken apart by their widths, and the line is remembered with its separator, so that a save
  // writes both fields where they belong.
  const Layout& l = put_layout();
  const size_t n = l.velden.size();
  if (n >= 2 && delen.size() == n) {
    const auto b1 = static_cast<size_t>(l.velden[n - 2].breedte), b2 = static_cast<size_t>(l.velden[n - 1].breedte);
    if (delen.back().size() == b1 + b2) {
      const std::string hersteld = std::string(lijn.substr(0, lijn.size() - b2)) + "|" + std::string(lijn.substr(lijn.size() - b2));
      r.put_waarden[n - 2] = std::string(delen.back().substr(0, b1));
      r.put_waarden[n - 1] = std::string(delen.back().substr(b1));
      onthouden(r.put_gelezen, hersteld, r.put_waarden, r.put_waarden.size());
      return {};
    }
  }
  onthouden(r.put_gelezen, lijn, r.put_waarden, r.put_waarden.size());
  return {};
}

Ontleding alge_regel_splitsen(std::string& regel) {
  const std::string_view lijn = regel_uit_tekst(regel);
  const auto delen = splitsen_views(lijn, '|');
  const std::string_view soort = soort_van_stuk(delen[0]);
  if (soort != "ALGE" && soort != "ALGB") return verkeerde_soort(lijn, "*ALGE");
  auto& r = records();
  for (size_t i = 1; i <= 10; ++i) r.alg_waarden[i - 1] = i < delen.size() ? std::string(delen[i]) : std::string();
  onthouden(r.alg_gelezen, lijn, r.alg_waarden, r.alg_waarden.size());
  return {};
}

std::string rioolregel_bouwen() { return regel_bouwen(riool_layout(), records().riool_waarden, records().riool_gelezen); }
std::string putregel_bouwen() { return regel_bouwen(put_layout(), records().put_waarden, records().put_gelezen, true); }
std::string alge_regel_bouwen() { return regel_bouwen(alg_layout(), records().alg_waarden, records().alg_gelezen); }

std::string rioolregel_samenstellen(std::string& cel) {
  cel = regel_sleutel(state().huidig_inspectiebestand, records().riool_positie, rioolregel_bouwen());
  return cel;
}

std::string putregel_samenstellen(std::string& cel) {
  cel = regel_sleutel(state().huidig_inspectiebestand, records().put_positie, putregel_bouwen());
  return cel;
}

Ontleding waarregel_ontleden(std::string_view regel) { return waarregel_ontleden(records(), regel); }

Ontleding waarregel_ontleden(Waarrecord& w, std::string_view tekst) {
  if (tekst.empty()) return {};
  const std::string_view lijn = regel_uit_tekst(tekst);
  thread_local std::vector<std::string_view> delen;
  splitsen_views(lijn, '|', delen);
  if (soort_van_stuk(delen[0]) != "WAAR") return verkeerde_soort(lijn, "*WAAR");
  auto stuk = [&](size_t i) { return i < delen.size() ? delen[i] : std::string_view(); };
  w.waar_regelsoort = delen[0];
  w.waar_afstand = getal_uit_veld(stuk(1));
  for (size_t i = 2; i < Waarrecord::kVelden; ++i) {
    if (i == 9 || i == 10) {
      std::string kwan(stuk(i));
      for (char& c : kwan)
        if (c == ',') c = '.';
      w.veld(i) = kwan;
    } else {
      w.veld(i) = stuk(i);
    }
  }
  if (state().bestand_zonder_video) {
    const std::string nummer = "000" + std::string(bijsnijden_view(records().riool_waarden[23]));
    w.waar_digitale_video = "Video" + nummer.substr(nummer.size() - 3) + ".mpg";
  }
  w.waar_gelezen.assign(lijn);
  w.waar_uitgegeven.clear();
  for (size_t i = 0; i < Waarrecord::kVelden; ++i) w.waar_uitgegeven += w.veld(i).str();
  return {};
}

std::string waarregel_samenstellen(std::string& regel) {
  regel = waarregel_samenstellen(records());
  return regel;
}

std::string waarregel_samenstellen(Waarrecord& w) {
  w.waar_regelsoort = "*WAAR";
  const Layout& l = waar_layout();
  std::vector<std::string_view> ruw;
  if (!w.waar_gelezen.empty()) ruw = splitsen_views(w.waar_gelezen, '|');
  std::array<bool, Waarrecord::kVelden> ongewijzigd{};
  bool alles = true;
  size_t beeld = w.waar_regelsoort.breedte();  // offset of field i in waar_uitgegeven
  for (size_t i = 1; i < Waarrecord::kVelden; ++i) {
    const std::string& v = w.veld(i).str();
    ongewijzigd[i] = i < ruw.size() && w.waar_uitgegeven.size() >= beeld + v.size() &&
                     w.waar_uitgegeven.compare(beeld, v.size(), v) == 0;
    alles = alles && ongewijzigd[i];
    beeld += v.size();
  }
  // The film name of a file without video names is handed out in place of what the line holds:
  // only a record that is still the line as read writes the line's own name back.
  ongewijzigd[17] = ongewijzigd[17] && alles;
  std::string uit;
  uit.reserve(l.regellengte());
  uit.append(l.tag);
  for (size_t i = 1; i < Waarrecord::kVelden; ++i) {
    uit.push_back('|');
    if (ongewijzigd[i]) uit.append(ruw[i]);
    else veld_toevoegen(uit, w.veld(i).str(), l.velden[i - 1]);
  }
  return uit;
}

std::string alge_regel_fout(const std::string& pad) {
  // The first line only, up to the longest a line can be, and only of a regular file: the check
  // runs every few seconds on whatever the current file is, and a pipe or a device named so
  // never holds the window.
  const int fd = platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string eerste(kLangsteRegel, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(fd, eerste.data(), eerste.size(), 0);
  ::close(fd);
  if (n <= 0) return {};
  eerste.resize(static_cast<size_t>(n));
  eerste.resize(std::min(eerste.size(), eerste.find('\n')));
  if (eerste.find("Text1") == std::string::npos && eerste.find("Text2") == std::string::npos) return {};
  return schermmelding(896) + "\r\n" + schermmelding(897);
}

void alge_regel_controleren() {
  const std::string& pad = state().huidig_inspectiebestand;
  if (pad.empty()) return;
  const std::string fout = alge_regel_fout(pad);
  if (!fout.empty()) platform::MsgBox(fout);
}

}  // namespace Module1
