/*
 * Fills, checks and reads back the fields of a record editor, and computes where its labels,
 * fields and buttons stand. A record line is split into values, which become field texts or chosen
 * list entries; gelezen_vastleggen then remembers both the values and the texts shown. The checks
 * rewrite the texts in place, and at saving te_schrijven compares each text with the remembered
 * one to decide between the bytes as read and the new value. Text and chosen position must agree,
 * so changes go mostly through tekst_zetten and kiezen.
 */
#include "records/editormodel.h"

#include <QDate>
#include <QTime>

#include <algorithm>

#include <cmath>

#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/registers.h"
#include "platform/dialogs.h"

namespace records {

void Editormodel::tekst_zetten(int i, std::string tekst) {
  Veld& v = (*this)[i];
  // This only drops a choice and never finds one: a text equal to some entry leaves keuze at -1 if
  // nothing was chosen before. Use kiezen to select.
  if (v.keuze >= 0 && (static_cast<size_t>(v.keuze) >= v.lijst.size() || v.lijst[static_cast<size_t>(v.keuze)] != tekst))
    v.keuze = -1;
  v.tekst = std::move(tekst);
}

void Editormodel::kiezen(int i, int positie) {
  Veld& v = (*this)[i];
  if (positie < 0 || static_cast<size_t>(positie) >= v.lijst.size()) {
    v.keuze = -1;
    // Only a drop-down list loses its text here; the other kinds may hold typed text that is in no
    // list, and that stays.
    if (v.soort == Veldsoort::keuzelijst) v.tekst.clear();
    return;
  }
  v.keuze = positie;
  v.tekst = v.lijst[static_cast<size_t>(positie)];
}

std::string Editormodel::getrimd(int i) const { return trim((*this)[i].tekst); }

void Editormodel::lijsten_wissen() {
  for (Veld& v : velden) {
    v.lijst.clear();
    v.tekst.clear();
    v.keuze = -1;
  }
}

std::string trim(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  // A text of blanks only has no first character to keep, and substr from npos would throw. Tabs
  // and line ends are not trimmed.
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string links_uitgelijnd(std::string_view s, size_t breedte) {
  std::string t = trim(s);
  t.resize(breedte, ' ');
  return t;
}

std::string rechts_uitgelijnd(std::string_view s, size_t breedte) {
  // The blanks in front make the text at least `breedte` long, so the subtraction below cannot go
  // under zero. With width 3, "7" gives "  7" and "12345" gives "345".
  const std::string t = std::string(breedte, ' ') + trim(s);
  return t.substr(t.size() - breedte);
}

bool tekens_vervangen(Editormodel& m, int i, bool komma_toegestaan) {
  Veld& v = m[i];
  for (char& c : v.tekst)
    if (c == '|') c = ' ';
  // The "|" replacement stands before this return, so it also happens where commas are allowed.
  if (komma_toegestaan || v.tekst.find(',') == std::string::npos) return false;
  platform::MsgBox(Module1::schermmelding(124), platform::vbOKOnly);
  for (char& c : v.tekst)
    if (c == ',') c = ' ';
  return true;
}

bool coordinaat_goed(std::string_view tekst) {
  const std::string t = trim(tekst);
  return tekst.find('/') != std::string_view::npos && !tekst.starts_with('/') && !t.ends_with('/');
}

bool id_tekens_goed(std::string_view id) { return id.find_first_of("/\\:*?<>|") == std::string_view::npos; }

namespace {
bool alle_cijfers(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A date as the user may type it: year first (2012-01-30) or day first (30-1-2012), with "-",
// "/" or "." between the parts.
QDate datum_lezen(const std::string& t) {
  std::vector<std::string> delen;
  std::string deel;
  for (char c : t) {
    if (c == '-' || c == '/' || c == '.') {
      delen.push_back(deel);
      deel.clear();
    } else {
      deel.push_back(c);
    }
  }
  // The last part has no separator behind it, so it is added here. Empty parts are kept, which
  // makes "2012--30" three parts with an empty middle one, refused below.
  delen.push_back(deel);
  if (delen.size() != 3) return {};
  // The limit of four figures also keeps std::stoi within range; without it a long row of figures
  // would throw.
  for (const auto& d : delen)
    if (!alle_cijfers(d) || d.size() > 4) return {};
  const int a = std::stoi(delen[0]), b = std::stoi(delen[1]), c = std::stoi(delen[2]);
  // The part with four figures is the year, and the first part is tried first. An impossible day
  // or month gives an invalid QDate, which datum_opmaken turns into an empty text.
  if (delen[0].size() == 4) return QDate(a, b, c);
  if (delen[2].size() == 4) return QDate(c, b, a);
  return {};
}
}  // namespace

std::string datum_opmaken(std::string_view tekst) {
  std::string t = trim(tekst);
  if (t.size() == 8 && t.find('-') == std::string::npos) t = t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2);
  const QDate d = datum_lezen(t);
  if (!d.isValid()) return {};
  if (d.year() < 1990 || d.year() > QDate::currentDate().year()) return {};
  return d.toString("yyyy-MM-dd").toStdString();
}

std::string vandaag() { return QDate::currentDate().toString("yyyy-MM-dd").toStdString(); }
std::string vandaag_kort() { return QDate::currentDate().toString("yyyyMMdd").toStdString(); }
std::string nu_uren_minuten() { return QTime::currentTime().toString("HH:mm").toStdString(); }

double beginnend_getal(std::string_view tekst) { return Module1::getal_lezen(tekst); }

void toelichting_vragen(Editormodel& m, int veld, int opmerking, const std::string& tag, const std::string& standaard) {
  if (m[opmerking].tekst.find(tag) != std::string::npos) return;
  const std::string vraag = m[veld].label + ": " + Module1::schermmelding(11);
  std::string antwoord;
  // The explanation is what makes "other" a usable code: the question comes back until answered.
  while (antwoord.empty()) antwoord = platform::InputBox(vraag, {}, standaard);
  for (char& c : antwoord)
    if (c == '|') c = ' ';
  // The remark "nat" with tag "T" and answer "x" becomes nat"T x" and a closing blank. The tag is
  // now in the remark, so a next call returns at once.
  m[opmerking].tekst = trim(m[opmerking].tekst) + "\"" + tag + " " + antwoord + "\" ";
}

void toelichtingen_vragen(Editormodel& m, int t, int opmerking, std::span<const Toelichting> tabel) {
  for (const Toelichting& z : tabel)
    if (z.veld == t && !m.getrimd(t).empty() && m.positie(t) == z.positie) toelichting_vragen(m, t, opmerking, z.tag, z.standaard);
}

bool datum_controleren(Editormodel& m, int veld) {
  const std::string d = datum_opmaken(m[veld].tekst);
  m.tekst_zetten(veld, d.empty() ? vandaag() : d);
  return d.empty();
}

bool getalveld_lezen(Editormodel& m, int veld, const std::string& opgeslagen, std::string& melding) {
  // Tested first, so a stored value that is no number raises no message as long as the user leaves
  // it alone.
  if (m.ongewijzigd(veld)) return true;
  std::string tekst = trim(m[veld].tekst);
  if (tekst.empty()) return true;
  if (Module1::is_getaltekst(tekst)) {
    std::replace(tekst.begin(), tekst.end(), ',', '.');
    m.tekst_zetten(veld, tekst);
    return true;
  }
  // The message quotes the typed text, so it is built before the field goes back to the stored
  // value.
  melding = "\"" + tekst + "\" " + Module1::schermmelding(kGeenGetal);
  m.tekst_zetten(veld, opgeslagen);
  return false;
}

bool begint_met_getal(std::string_view s) {
  const std::string t = trim(s);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i < t.size() && t[i] == '.') ++i;
  // At least one figure must follow: "-.5" and "5 m" pass, "-" and ".x" do not.
  return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

int code_positie(const Module1::Keuzelijst& lijst, std::string_view code) {
  for (size_t k = 0; k < lijst.size(); ++k) {
    if (lijst[k].tekst.empty()) return -1;
    if (lijst[k].code == code) return static_cast<int>(k);
  }
  return -1;
}

std::vector<std::string> lijstteksten(const Module1::Keuzelijst& lijst, size_t rijen) {
  std::vector<std::string> uit;
  // Skipping empty texts shifts later entries forward. Positions match those of the code list only
  // up to its first empty text, which is also where code_positie stops; kiezen and gekozen_waarde
  // rely on that match.
  for (size_t k = 0; k < lijst.size() && k < rijen; ++k)
    if (!lijst[k].tekst.empty()) uit.push_back(lijst[k].tekst);
  return uit;
}

std::string gekozen_waarde(const Editormodel& m, int i, const Module1::Keuzelijst& lijst) {
  const Veld& v = m[i];
  if (v.keuze >= 0 && v.lijst.size() >= 2 && static_cast<size_t>(v.keuze) < lijst.size())
    return lijst[static_cast<size_t>(v.keuze)].code;
  return v.tekst;
}

void codes_naar_tekst(Editormodel& m, int laatste, std::span<const Module1::Keuzelijst> lijsten,
                      bool (*codeveld)(int), int temperatuur, std::span<const std::string> waarden) {
  for (int i = 0; i <= laatste; ++i) {
    const std::string& w = waarden[static_cast<size_t>(i)];
    if (!codeveld(i) && i != temperatuur) {
      m.tekst_zetten(i, w);
      continue;
    }
    // An empty value leaves a code field as it was, and so does an unknown code, except in the
    // temperature field. Stale contents must be cleared beforehand, for instance with
    // lijsten_wissen.
    if (trim(w).empty()) continue;
    const int p = code_positie(lijsten[static_cast<size_t>(i)], trim(w));
    if (p >= 0) m.kiezen(i, p);
    else if (i == temperatuur) m.tekst_zetten(i, w);
  }
}

void velden_uit_regel(const std::string& regel, int laatste, int opmerking, std::span<std::string> waarden) {
  std::vector<std::string> delen;
  size_t b = 0;
  while (true) {
    const size_t e = regel.find('|', b);
    delen.push_back(regel.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    b = e + 1;
  }
  for (int i = 0; i <= laatste; ++i) {
    // Part 0, before the first "|", belongs to no field: in "H|a|b" field 0 gets "a" and field 1
    // "b". A line with too few parts leaves the remaining values empty.
    const size_t d = static_cast<size_t>(i) + 1;
    std::string w = d < delen.size() ? delen[d] : std::string();
    // Cut before trimming, so leading blanks count towards the 120 characters.
    if (i == opmerking) w = w.substr(0, 120);
    waarden[static_cast<size_t>(i)] = trim(w);
  }
}

bool temperatuur_code(const Veld& v, const std::string& tekst) {
  return (!v.lijst.empty() && tekst == v.lijst[0]) || (v.lijst.size() > 1 && tekst == v.lijst[1]);
}

std::string temperatuur_waarde(const Editormodel& m, int veld, const Module1::Keuzelijst& lijst, size_t breedte) {
  const Veld& v = m[veld];
  // The text decides here, not keuze, so a typed text equal to one of the two entries is stored as
  // its code. `lijst` must run parallel to the field's own list.
  for (size_t k = 0; k < 2 && k < v.lijst.size(); ++k)
    if (v.tekst == v.lijst[k]) return links_uitgelijnd(lijst[k].code, breedte);
  return rechts_uitgelijnd(v.tekst, breedte);
}

void verplicht_zetten(Editormodel& m, int veld, bool ja, Module1::Keuzelijst& lijst) {
  m[veld].verplicht = ja ? 1 : 0;
  lijst[0].verplicht = m[veld].verplicht;
  m[veld].labelkleur = ja ? kDonkerrood : kZwart;
}

void lijst_uit_register(Editormodel& m, int veld, const Module1::Register& r) {
  Veld& v = m[veld];
  v.lijst.clear();
  for (const auto& w : r.waarden())
    if (!trim(w).empty()) v.lijst.push_back(w);
  if (v.keuze >= static_cast<int>(v.lijst.size())) v.keuze = -1;
}

void id_wijziging_aanvaarden(Editormodel& m, Module1::Register& r, const std::string& oud, const std::string& nieuw,
                             bool opslaan, std::string& opgeslagen) {
  if (nieuw == oud) return;
  // The old ID must be out of the register before the list is rebuilt from it, or it would return
  // to the list. The new ID is not added to the register here.
  uit_register_halen(r, oud);
  lijst_uit_register(m, 0, r);
  if (!opslaan) return;
  m[0].lijst.push_back(nieuw);
  opgeslagen = nieuw;
}

void melding_tonen(const Editormodel& m, int i, const std::string& melding) {
  if (!melding.empty()) platform::MsgBox(m[i].label + ": " + melding, platform::vbOKOnly);
}

void uit_register_halen(Module1::Register& r, const std::string& waarde) { r.verwijderen(waarde, true); }

Indeling indeling_berekenen(const Indelingsmaten& m) {
  Indeling d;
  d.labels.resize(static_cast<size_t>(m.velden));
  d.velden.resize(static_cast<size_t>(m.velden));
  const double h = m.veldhoogte;
  d.labels[0] = {0, 0, m.labelbreedte, m.labelhoogte, true};
  d.velden[0] = {m.labelbreedte, 0, m.veldbreedte, h, true};
  const double hb = 1.1 * m.labelhoogte;
  const double knoppen_top = m.binnenhoogte - m.knoppen_boven * hb;
  const double opm_top = knoppen_top - 1.1 * h;
  d.rijen = h > 0 ? static_cast<int>(std::floor(m.binnenhoogte / (0.8 * h))) - m.rijen_aftrek : 0;
  // A column ends above the remark row: a field below its top would stand under the remark box,
  // which spans the window's width, with its caption.
  if (h > 0) d.rijen = std::min(d.rijen, static_cast<int>(std::floor((opm_top - (h - 0.8 * h)) / (0.8 * h))));
  if (d.rijen > 0) {
    const double kolom = m.labelbreedte + m.veldbreedte;
    double vorige_top = 0;
    // Field 0 already holds the first row, hence k + 1. With 28 rows, k = 0 stands at 0.8h in the
    // first column and k = 27 at top 0 of the second. Each top builds on the previous one, so
    // `stroom` must be in ascending order of k.
    for (const auto& [veld, k] : m.stroom) {
      const int r = d.rijen;
      const double top = (k + 1) % r == 0 ? 0 : vorige_top + 0.8 * h;
      const double links = kolom * std::floor((k + 1) / r);
      d.labels[static_cast<size_t>(veld)] = {links, top, m.labelbreedte, 2 * h, true};
      d.velden[static_cast<size_t>(veld)] = {links + m.labelbreedte, top, m.veldbreedte, h, true};
      vorige_top = top;
    }
  }
  const double wb = (m.veldbreedte + m.labelbreedte) / 3.05;
  const double top = knoppen_top;
  for (int i = 0; i < m.knoppen; ++i) d.knoppen.push_back({i * wb, top, wb, hb, true});
  d.labels[static_cast<size_t>(m.opmerking)] = {0, opm_top, m.labelbreedte, m.labelhoogte, true};
  d.velden[static_cast<size_t>(m.opmerking)] = {m.labelbreedte, opm_top, m.binnenbreedte - m.labelbreedte, h, true};
  if (m.profielrij) {
    const double pt = top + 1.2 * hb;
    double links = 0;
    // Two full buttons and three of a third fill the width of three ordinary buttons.
    for (double w : {wb, wb, wb / 3, wb / 3, wb / 3}) {
      d.profielknoppen.push_back({links, pt, w, hb, true});
      links += w;
    }
  }
  return d;
}

void Editormodel::gelezen_vastleggen(const std::string* gelezen, size_t aantal) {
  gelezen_.assign(gelezen, gelezen + aantal);
  // Call this once the fields show the record: the texts of this moment are what ongewijzigd
  // compares with.
  getoond_.clear();
  for (const Veld& v : velden) getoond_.push_back(v.tekst);
}

bool Editormodel::ongewijzigd(int i) const {
  const auto k = static_cast<size_t>(i);
  // Before gelezen_vastleggen has run, every field counts as changed. A text altered and then
  // typed back exactly counts as untouched again.
  return k < gelezen_.size() && k < getoond_.size() && k < velden.size() && velden[k].tekst == getoond_[k];
}

std::string Editormodel::te_schrijven(int i, std::string nieuw) const {
  return ongewijzigd(i) ? gelezen_[static_cast<size_t>(i)] : nieuw;
}

}  // namespace records
