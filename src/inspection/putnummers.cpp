/*
 * Renames the begin and end manhole of the selected pipe, in its inspection file, in the tree and
 * in the search index. The names sit at fixed places in the pipe line, so a new one is cut or
 * padded to the width of its field and the line keeps its length. Each name is asked for and
 * written on its own, the begin first. The index follows once, after both questions, because its
 * line is found by the two old names.
 */
#include "inspection/putnummers.h"

#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Inspectie {
namespace {

std::string gepast(std::string_view naam, size_t breedte) {
  std::string v(naam.substr(0, breedte));
  v.resize(breedte, ' ');
  return v;
}

// The size test comes first because it makes the index of the closing bar valid. For {68, 10} the
// bars must stand at 67 and 78, so a line of 78 characters is refused.
bool past_in_regel(const std::string& regel, Putnaamplaats p) {
  return regel.size() > p.begin + p.breedte && regel[p.begin - 1] == '|' && regel[p.begin + p.breedte] == '|';
}

// The pipe line of the row: its cell after the key, without the "|" + ItemId the file reader
// puts after it, when it has the length of a pipe line of the version in force.
std::optional<std::string> rioolregel_van(const Module1::SleutelDelen& d) {
  const size_t lengte = Module1::regel_lengte(Module1::RecordSoort::rioo, Module1::state().sufrib21);
  if (d.rest.size() < lengte) return std::nullopt;
  if (d.rest.size() > lengte) {
    const std::string_view staart = std::string_view(d.rest).substr(lengte);
    // Accepts "|12" as a tail, but not "|" alone or "|1a".
    if (staart.size() < 2 || staart[0] != '|' || staart.find_first_not_of("0123456789", 1) != std::string_view::npos)
      return std::nullopt;
  }
  return d.rest.substr(0, lengte);
}

// The index of the searches: the line of this file and pipe with the old names gets the new ones.
// No index yet (not built, or empty): nothing to bring in step.
void index_bijwerken(const std::string& bestand, const std::string& id, const std::string& oud_begin,
                     const std::string& oud_eind, const std::string& nieuw_begin, const std::string& nieuw_eind) {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string pad = platform::pad_samenvoegen(map, "inhoud.txt");
  if (!platform::bestand_bestaat(pad)) return;
  // A rename of the index that an earlier run left half done is completed first.
  Module1::onderbroken_schrijven_afronden(pad);
  std::string inhoud;
  if (!Module1::bestand_lezen(pad, inhoud, platform::Leessoort::lijst) || inhoud.empty()) return;
  // The first line that matches is rewritten and ends the search; later matches keep their old
  // names.
  for (const auto& r : Module1::regels_met_posities(inhoud)) {
    const auto nieuw = indexregel_hernoemen(r.tekst, bestand, id, oud_begin, oud_eind, nieuw_begin, nieuw_eind);
    if (!nieuw) continue;
    platform::Beep();
    (void)Module1::bestandsregel_herschrijven(pad, r.positie, r.tekst, *nieuw);
    return;
  }
}

}  // namespace

// Offsets count from 0 and exclude the bars: {68, 10} covers 68 to 77.
Putnaamplaats beginput_plaats(bool sufrib21) { return sufrib21 ? Putnaamplaats{88, 30} : Putnaamplaats{68, 10}; }
Putnaamplaats eindput_plaats(bool sufrib21) { return sufrib21 ? Putnaamplaats{139, 30} : Putnaamplaats{99, 10}; }

// Separators become blanks, since a "|" would shift the fields of the pipe line and a tab or line
// end would break up the index line: "A|1" turns into "A 1".
std::string putnaam_opschonen(std::string_view invoer) {
  std::string s(invoer);
  for (char& c : s)
    if (c == '|' || c == '\t' || c == '\r' || c == '\n') c = ' ';
  return Module1::bijsnijden(s);
}

std::optional<std::string> indexregel_hernoemen(std::string_view regel, std::string_view bestand, std::string_view id,
                                                std::string_view oud_begin, std::string_view oud_eind,
                                                std::string_view nieuw_begin, std::string_view nieuw_eind) {
  auto velden = Module1::splitsen(regel, '\t');
  if (velden.size() < 4 || velden[0] != bestand) return std::nullopt;
  auto stukken = Module1::splitsen(velden[3], '|');
  using Module1::bijsnijden_view;
  // Seven pieces are the minimum because piece 6, the end name, is read below. Number and both old
  // names must all agree, so another pipe of the same file is left alone.
  if (stukken.size() < 7 || bijsnijden_view(stukken[1]) != bijsnijden_view(id) ||
      bijsnijden_view(stukken[4]) != bijsnijden_view(oud_begin) || bijsnijden_view(stukken[6]) != bijsnijden_view(oud_eind))
    return std::nullopt;
  // The new name takes the width of the piece it replaces, which keeps the index line as long as
  // it was.
  stukken[4] = gepast(bijsnijden_view(nieuw_begin), stukken[4].size());
  stukken[6] = gepast(bijsnijden_view(nieuw_eind), stukken[6].size());
  std::string pijp;
  for (size_t i = 0; i < stukken.size(); ++i) pijp += (i ? "|" : "") + stukken[i];
  velden[3] = pijp;
  std::string uit;
  for (size_t i = 0; i < velden.size(); ++i) uit += (i ? "\t" : "") + velden[i];
  return uit;
}

void putnummers_wijzigen(platform::Boom& boom) {
  auto& s = Module1::state();
  platform::Knoop* knoop = boom.Selected() ? boom.ExtractNode(boom.Selected()) : nullptr;
  if (!knoop || knoopsoort(*knoop) != Knoopsoort::streng) {
    platform::MsgBox(Module1::schermmelding(69), platform::vbOKOnly);
    return;
  }
  const auto sleutel = Module1::regel_sleutel_lezen(knoop->Cells(1000));
  s.schijftype_bestand = platform::schijf_gegevens(sleutel->pad).type;
  if (Module1::kijkfunctie() || s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(49), platform::vbOKOnly);
    return;
  }
  const auto gelezen = rioolregel_van(*sleutel);
  const Putnaamplaats begin = beginput_plaats(s.sufrib21), eind = eindput_plaats(s.sufrib21);
  // Both places are checked before the first question, so a line in the wrong layout is refused
  // before anything is written.
  if (!gelezen || !past_in_regel(*gelezen, begin) || !past_in_regel(*gelezen, eind)) {
    platform::MsgBox(platform::pad_als_tekst(sleutel->pad) + Module1::schermmelding(885) + (s.sufrib21 ? "SUFRIB2.1" : "SUFRIB2.0") +
                         Module1::schermmelding(886),
                     platform::vbOKOnly);
    return;
  }
  std::string regel = *gelezen;
  // What the file reader put after the line stays after it.
  const std::string staart = sleutel->rest.substr(regel.size());
  const std::string id = Module1::splitsen(regel, '|')[1];
  // Reads from `regel` as it is at the time of the call. The old names are therefore taken now,
  // before a rename changes the line.
  const auto naam = [&](Putnaamplaats p) { return Module1::bijsnijden(std::string_view(regel).substr(p.begin, p.breedte)); };
  const std::string oud_begin = naam(begin), oud_eind = naam(eind);

  enum class Antwoord { gestopt, gelijk, gewijzigd };
  const auto wijzigen = [&](const std::string& vraag, Putnaamplaats p) {
    const std::string huidig = naam(p);
    const std::string antwoord = putnaam_opschonen(platform::InputBox(vraag, {}, huidig));
    if (antwoord.empty()) return Antwoord::gestopt;
    // A change of capitals alone counts as no change: "put12" to "PUT12" writes nothing.
    if (platform::gelijk_zonder_hoofdletters(antwoord, huidig)) return Antwoord::gelijk;
    std::string nieuw = regel;
    nieuw.replace(p.begin, p.breedte, gepast(antwoord, p.breedte));
    // The change is made in a copy, and `regel` takes it over only once the write has succeeded.
    // The cell is read again on each call because the begin rename has replaced its key.
    const auto u = Module1::knoop_regel_herschrijven(knoop->Cells(1000), nieuw);
    if (!u.gelukt()) return Antwoord::gestopt;  // the writer has said why; nothing else changes
    regel = nieuw;
    knoop->SetCell(1000, u.cel + staart);
    std::string record = regel;
    (void)Module1::rioolregel_splitsen(record);
    const auto& r = Module1::records();
    knoop->SetText(Module1::bijsnijden(r.riool_waarden[3]) + " - " + Module1::bijsnijden(r.riool_waarden[5]) + "..." +
                   Module1::bijsnijden(r.riool_waarden[0]));
    Module1::records().riool_positie = sleutel->positie;
    s.huidig_inspectiebestand = sleutel->pad;
    return Antwoord::gewijzigd;
  };

  const Antwoord a_begin = wijzigen(Module1::schermmelding(883), begin);
  // Nothing has been written at this point, so the index can stay as it is. An unchanged begin
  // name does go on to the end question.
  if (a_begin == Antwoord::gestopt) return;
  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  const Antwoord a_eind = wijzigen(Module1::schermmelding(884), eind);
  // Also runs when the end question was stopped after the begin was renamed; the end name then
  // goes in as both old and new.
  if (a_begin == Antwoord::gewijzigd || a_eind == Antwoord::gewijzigd)
    index_bijwerken(sleutel->pad, id, oud_begin, oud_eind, naam(begin), naam(eind));
  if (a_eind != Antwoord::gestopt && s.inspecteren_actief) Module1::alge_regel_controleren();
}

}  // namespace Inspectie
