#include "core/bestand_sorteren.h"

#include <unordered_map>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/referentietabel.h"
#include "core/tekst.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/cp1252.h"
#include "platform/deur_rust.h"
#include "platform/schermtekst.h"

namespace Module1 {

namespace {

enum class Soort { kop, riool, put, waarneming, overig };

// The kind of a line by its characters 2 to 4, whatever its mark: a deleted or repaired record
// goes with its live kind.
Soort soort_van(std::string_view regel) {
  if (regel.size() < 4) return Soort::overig;
  const std::string kern = platform::cp1252_hoofdletters(regel.substr(1, 3));
  if (kern == "ALG") return Soort::kop;
  if (kern == "RIO") return Soort::riool;
  if (kern == "PUT") return Soort::put;
  if (kern == "WAA") return Soort::waarneming;
  return Soort::overig;
}

std::string_view deel(std::string_view regel, size_t van, size_t lengte) {
  return van >= regel.size() ? std::string_view() : regel.substr(van, lengte);
}

// The length the header's layout gives it: *ALGB, or *ALGE of its own version.
size_t kop_lengte(std::string_view kop) {
  if (platform::cp1252_hoofdletters(deel(kop, 1, 4)) == "ALGB") return regel_lengte(RecordSoort::algb, false);
  return regel_lengte(RecordSoort::alge, versie_lezen(kop) == "2.1");
}

// One registry of pipe or manhole IDs: the groups in order of first appearance, looked up by
// the ID ignoring letter case (a second line whose ID equals a registered one so is a
// duplicate and joins its group), and by the trimmed ID for the observations, exactly and
// ignoring letter case.
struct Groepen {
  std::vector<std::vector<size_t>> regels;
  std::vector<std::string> ids;  // the ID of each group's first line, for messages
  std::unordered_map<std::string, size_t> op_id;
  std::unordered_map<std::string, size_t, TekstHash, std::equal_to<>> getrimd;
  std::unordered_map<std::string, size_t> getrimd_hoofdletters;

  // Adds the line to its ID's group; false when the ID was registered already.
  bool toevoegen(std::string_view id, size_t regel) {
    const auto [it, nieuw] = op_id.try_emplace(platform::cp1252_hoofdletters(id), regels.size());
    if (nieuw) {
      regels.emplace_back();
      ids.emplace_back(bijsnijden(id));
    }
    regels[it->second].push_back(regel);
    const std::string_view kort = bijsnijden_view(id);
    getrimd.try_emplace(std::string(kort), it->second);
    getrimd_hoofdletters.try_emplace(platform::cp1252_hoofdletters(kort), it->second);
    return nieuw;
  }
  const size_t* exact(std::string_view kort) const {
    const auto it = getrimd.find(kort);
    return it == getrimd.end() ? nullptr : &it->second;
  }
  const size_t* zonder_hoofdletters(const std::string& kort_hoofdletters) const {
    const auto it = getrimd_hoofdletters.find(kort_hoofdletters);
    return it == getrimd_hoofdletters.end() ? nullptr : &it->second;
  }
};

}  // namespace

bool gesorteerd_gemarkeerd(std::string_view eerste_regel) { return !eerste_regel.empty() && eerste_regel.back() == '@'; }

Ordening inspectiebestand_ordenen(std::string_view inhoud, const std::string& pad) {
  Ordening o;
  SorteerUitkomst& u = o.uitkomst;

  std::vector<std::string_view> regels;
  regels_doorlopen(inhoud, [&regels](int64_t, std::string_view r) { regels.push_back(r); });

  // The manhole ID has the width of the file's version, as the opening reads it: a header of
  // another version leaves the version in force.
  const std::string versie = regels.empty() ? std::string() : versie_lezen(regels.front());
  const bool sufrib21 = versie == "2.1" ? true : versie == "2.0" ? false : state().sufrib21;
  const size_t put_breedte = sufrib21 ? 30 : 10;

  std::vector<Soort> soorten(regels.size());
  std::vector<size_t> koppen, overige, waarnemingen;
  waarnemingen.reserve(regels.size());
  Groepen riolen, putten;
  std::vector<std::string> dubbel_riool, dubbel_put;
  for (size_t i = 0; i < regels.size(); ++i) {
    const std::string_view r = regels[i];
    soorten[i] = soort_van(r);
    switch (soorten[i]) {
      case Soort::kop: koppen.push_back(i); break;
      case Soort::riool:
        if (!riolen.toevoegen(deel(r, 6, 30), i)) dubbel_riool.push_back(bijsnijden(deel(r, 6, 30)));
        break;
      case Soort::put:
        if (!putten.toevoegen(deel(r, 5, put_breedte), i)) dubbel_put.push_back(bijsnijden(deel(r, 5, put_breedte)));
        break;
      case Soort::waarneming: waarnemingen.push_back(i); break;
      case Soort::overig: overige.push_back(i); break;
    }
  }
  for (const auto& id : dubbel_riool) u.meldingen.push_back(schermmelding(kDubbelId) + id + schermmelding(kInBestand) + platform::pad_als_tekst(pad));
  for (const auto& id : dubbel_put) u.meldingen.push_back(schermmelding(kDubbelId) + id + schermmelding(kInBestand) + platform::pad_als_tekst(pad));
  u.dubbel = !dubbel_riool.empty() || !dubbel_put.empty();

  // Each observation joins the first pipe, else manhole, that names it exactly, else ignoring
  // letter case; one that names neither stays right after the header lines, where every reader
  // sees it belongs to no record.
  std::vector<std::vector<size_t>> bij_riool(riolen.regels.size()), bij_put(putten.regels.size());
  std::vector<size_t> wees;
  for (const size_t i : waarnemingen) {
    const std::string_view kort = bijsnijden_view(deel(regels[i], 20, 30));
    if (const size_t* g = riolen.exact(kort)) {
      bij_riool[*g].push_back(i);
    } else if (const size_t* g2 = putten.exact(kort)) {
      bij_put[*g2].push_back(i);
    } else {
      const std::string groot = platform::cp1252_hoofdletters(kort);
      if (const size_t* g3 = riolen.zonder_hoofdletters(groot)) {
        bij_riool[*g3].push_back(i);
      } else if (const size_t* g4 = putten.zonder_hoofdletters(groot)) {
        bij_put[*g4].push_back(i);
      } else {
        wees.push_back(i);
        u.meldingen.push_back(schermmelding(kZonderStrengOfPut) + std::string(kort) + schermmelding(kInBestand) + platform::pad_als_tekst(pad));
      }
    }
  }

  // The mark takes the header's last character only where that holds no data.
  std::vector<std::string> gemerkt;
  gemerkt.reserve(koppen.size());
  for (const size_t i : koppen) {
    std::string kop(regels[i]);
    const size_t lengte = kop_lengte(kop);
    if (kop.size() < lengte) {
      u.meldingen.push_back(schermmelding(kFouteKoplengte) + platform::pad_als_tekst(pad) + schermmelding(kAanpassen));
      kop.resize(lengte, ' ');
    } else if (kop.back() != ' ' && kop.back() != '@') {
      u.meldingen.push_back(schermmelding(kKopZonderSpatie) + platform::pad_als_tekst(pad) + schermmelding(kAanpassen));
      u.status = SorteerStatus::geweigerd;
      return o;
    }
    kop.back() = '@';
    gemerkt.push_back(std::move(kop));
  }

  std::string& uit = o.inhoud;
  // a large file's room fresh from the system in large pages, as its read was
  platform::ruimte_maken(uit, inhoud.size() + 2 * regels.size() + 2);
  const auto schrijf = [&uit](std::string_view r) {
    uit.append(r);
    uit.append("\r\n");
  };
  // A group's observations go where they stood among its record lines.
  const auto groep_schrijven = [&](const std::vector<size_t>& eigen, const std::vector<size_t>& waar) {
    size_t a = 0, b = 0;
    while (a < eigen.size() || b < waar.size()) {
      if (b == waar.size() || (a < eigen.size() && eigen[a] < waar[b])) {
        schrijf(regels[eigen[a++]]);
      } else {
        schrijf(regels[waar[b++]]);
      }
    }
  };
  for (const auto& kop : gemerkt) schrijf(kop);
  for (const size_t i : wees) schrijf(regels[i]);
  for (size_t g = 0; g < riolen.regels.size(); ++g) groep_schrijven(riolen.regels[g], bij_riool[g]);
  for (size_t g = 0; g < putten.regels.size(); ++g) groep_schrijven(putten.regels[g], bij_put[g]);
  for (const size_t i : overige) schrijf(regels[i]);
  u.status = SorteerStatus::gesorteerd;
  return o;
}

SorteerUitkomst inspectiebestand_sorteren(const std::string& pad, const SorteerOpties& opties) {
  SorteerUitkomst u;
  const auto niet_gesorteerd = [&u, &pad](SorteerStatus status, const std::string& reden) {
    u.status = status;
    u.meldingen.push_back(schermmelding(kNietGesorteerd) + platform::pad_als_tekst(pad) + ": " + reden);
    return u;
  };
  // A marked file is left as it is: only its first line is read.
  if (!opties.altijd_sorteren) {
    Regelstroom kop(pad, 0, 4096);
    int64_t p = 0;
    std::string_view eerste;
    if (kop.volgende(p, eerste) && gesorteerd_gemarkeerd(eerste)) {
      u.status = SorteerStatus::al_gemarkeerd;
      return u;
    }
  }

  if (platform::schijf_gegevens(pad).type == platform::schijf_cdrom) return niet_gesorteerd(SorteerStatus::geweigerd, schermmelding(kCdDvdMelding));
  if (elders_geopend(pad)) return niet_gesorteerd(SorteerStatus::geweigerd, schermmelding(410));

  const Schrijfmeldingen_stil stil;
  // A write that a killed program left unfinished is settled before the file is read whole.
  if (!onderbroken_schrijven_afronden(pad)) return niet_gesorteerd(SorteerStatus::mislukt, schermmelding(kNietAfgerond));
  // Read once it stands still (a crew's program may be saving it), and written anew only while it
  // is still in the state read.
  std::optional<platform::Bytes> eigen;
  const platform::Bytes* gelezen = opties.gelezen;
  if (!gelezen || platform::stempel_van_pad(pad) != gelezen->stempel) {
    eigen = platform::bytes_lezen_in_rust(pad, platform::Leessoort::inspectiebestand);
    if (!eigen) return niet_gesorteerd(SorteerStatus::mislukt, schermmelding(kOnleesbaar));
    gelezen = &*eigen;
  }
  const std::string& inhoud = gelezen->inhoud;
  const Bestandsstempel stempel{gelezen->stempel.grootte, gelezen->stempel.gewijzigd_ns, gelezen->stempel.inode, gelezen->stempel.apparaat};
  if (regeleinden_alleen_lf(inhoud)) return niet_gesorteerd(SorteerStatus::geweigerd, schermmelding(413));

  const std::string_view eerste = std::string_view(inhoud).substr(0, inhoud.find('\r'));
  if (gesorteerd_gemarkeerd(eerste) && !opties.altijd_sorteren) {
    u.status = SorteerStatus::al_gemarkeerd;
    return u;
  }

  Ordening o = inspectiebestand_ordenen(inhoud, pad);
  if (o.uitkomst.status != SorteerStatus::gesorteerd) return o.uitkomst;
  u = std::move(o.uitkomst);
  if (o.inhoud == inhoud) return u;
  const SchrijfUitkomst w = bestand_vervangen(pad, o.inhoud, stempel, opties.backup ? backup_naam(pad) : std::string());
  if (!w.gelukt()) {
    u.status = w.status == SchrijfStatus::schrijffout ? SorteerStatus::mislukt : SorteerStatus::geweigerd;
    u.meldingen.push_back(schermmelding(kNietGesorteerd) + (w.melding.empty() ? pad : w.melding));
    return u;
  }
  u.herschreven = true;
  return u;
}

}  // namespace Module1
