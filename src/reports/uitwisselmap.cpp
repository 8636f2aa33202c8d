/*
 * Runs one exchange from a single inventory: the menu command prepares the target folder, builds
 * entries with a source path and a changed flag, shows the counts and hands the same entries to
 * the copier. The state file in the target folder links one run to the next: the inventory
 * compares against it, and the copier updates the stamps of what it copied and writes it back. The
 * changed flag feeds only the count; copying goes by whether a source was found.
 */
#include "reports/uitwisselmap.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/meldingen.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/bestandsattributen.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Rapport {
namespace {

// The measures files that the planning writes into the per-user folder.
constexpr size_t kEersteMaatregelbestand = 62;

// Compared field by field with the file's present stamp, so both values must be kept in the units
// in which the stamp gives them.
struct Stand {
  int64_t grootte = 0;
  int64_t gewijzigd_ns = 0;
};

std::string uitwisselmap_van(const std::string& map) { return platform::bestaand_pad(map, kUitwisselmap); }

// The list the last exchange left: name, size and time of change of each file copied.
std::map<std::string, Stand> stand_lezen(const std::string& doelmap) {
  // Stays empty when the list cannot be read, which makes each file found count as changed.
  std::map<std::string, Stand> uit;
  const auto gelezen = Module1::bestand_lezen(platform::pad_samenvoegen(doelmap, kUitwisselstand), platform::Leessoort::lijst);
  if (!gelezen) return uit;
  Module1::regels_doorlopen(gelezen->inhoud, [&](int64_t, std::string_view regel) {
    const auto v = Module1::splitsen(regel, '\t');
    // A line such as "put.txt", 1200 and 5, parted by tabs, gives size 1200 and time 5 under
    // "put.txt". Shorter lines are skipped, and of two lines with one name the later wins.
    if (v.size() < 3) return;
    try {
      uit[v[0]] = {std::stoll(v[1]), std::stoll(v[2])};
    } catch (const std::exception&) {
      // an entry spoilt by hand counts as never exchanged
    }
  });
  return uit;
}

// An empty string is the single mark for "absent" in the inventory, the counts and the copier. An
// empty folder name also ends there, so an unset per-user folder simply finds nothing.
std::string gevonden(const std::string& map, const std::string& naam) {
  if (map.empty()) return {};
  const auto pad = platform::zoek_zonder_hoofdletters(map, naam);
  return pad && platform::bestand_bestaat(*pad) ? *pad : std::string();
}

std::string bestandsnaam(const std::string& pad) { return std::filesystem::path(pad).filename().string(); }

}  // namespace

// The position of a name has meaning: from index 62, "excel_en_maatregel.txt", onward the per-user
// folder may serve as source. A name inserted before that point shifts the boundary, and
// kEersteMaatregelbestand must move with it.
const std::vector<std::string>& vaste_uitwisselingsbestanden() {
  static const std::vector<std::string> namen = {
      "andere_zaken.txt", "arbeid OP.txt", "arbeid.txt", "Data.dat", "exploitatie.txt", "flexi_knopen.txt",
      "flexi_leidingen.txt", "gebroken_strengen.txt", "ged_pro_combi_ins.txt", "ged_pro_ins.txt",
      "gedragsgebied.txt", "gedragsgebied_procenten_inspecteren.txt", "gem_zetting.txt", "gemalen.txt",
      "grafiek.txt", "has.txt", "hasi.txt", "huisaansluitingen.txt", "inkomsten_laatste.txt",
      "inkomsten_RIOOLrecht.txt", "insp_plan.txt", "inspectie_kosten.dat", "inspectie_reiniging.kst",
      "invest.txt", "investeringslijn.txt", "Kapitaalslasten benoemd per jaar.txt", "Kapitaalslasten.txt",
      "lozingspunten.txt",
      // the decision matrix of the measure advice, kept in the management folder
      "beslismatrix.txt",
      "maximale_top_in_hellinggrafiek.txt", "Meerjaren.txt", "Meerjaren_begroting.txt", "Memo.txt",
      "modellen.txt", "overstort.txt", "overstorten_debiet.txt", "prioriteit.txt", "projecten.txt", "put.txt",
      "putten.txt", "putten2.txt", "putwijz.txt", "rio2.txt", "rio2wijz.txt", "rio3.txt", "rio3wijz", "rioo.txt",
      "rioo5.txt", "RIOOwijz.txt", "Kavorint_details.txt", "Kavorint_details_inlaten.txt", "strengen.txt",
      "strengen_niet_inspecteren.txt", "strengen_wel_inspecteren.txt", "strengen2.txt", "tekening_objecten.txt",
      "teksten_in_tekening.txt", "verloren_berging_max_waterstand.def", "verloren_berging_max_waterstand.txt",
      "vervang_door_gescheiden.txt", "zetting_jaar.txt", "maatregelen defenitief gekozen EN.txt",
      "excel_en_maatregel.txt", "maatregel_aantal.txt", "maatregelen voorgesteld.txt", "maat_filter.txt",
      "excel_en_maatregel_lekkage.txt", "maatregelen voorgesteld_lekkage.txt", "maat_filter_lekkage.txt",
  };
  return namen;
}

std::vector<Uitwisselbestand> uitwisseling_inventariseren(const std::string& map, const std::string& gebruikersmap) {
  std::vector<Uitwisselbestand> lijst;
  const auto& vast = vaste_uitwisselingsbestanden();
  for (size_t i = 0; i < vast.size(); ++i) {
    Uitwisselbestand b{vast[i], gevonden(map, vast[i])};
    // Both fallbacks run only while no source is found, so a file in the management folder wins
    // over one in the per-user folder.
    if (b.bron.empty() && vast[i] == "rio3wijz") b.bron = gevonden(map, "rio3wijz.txt");
    if (b.bron.empty() && i >= kEersteMaatregelbestand) b.bron = gevonden(gebruikersmap, vast[i]);
    lijst.push_back(std::move(b));
  }
  std::vector<std::string> gewichten;
  std::error_code fout;
  // With the error code given, a folder that cannot be opened yields an empty range, and the list
  // then holds just the fixed names.
  for (const auto& e : std::filesystem::directory_iterator(map, fout)) {
    const std::string naam = e.path().filename().string();
    std::error_code f2;
    if (e.is_regular_file(f2) && Module1::eindigt_op(naam, ".gew")) gewichten.push_back(naam);
  }
  // A directory is walked in no fixed order; sorting keeps the list the same from run to run.
  std::sort(gewichten.begin(), gewichten.end());
  for (auto& naam : gewichten) lijst.push_back({naam, platform::pad_samenvoegen(map, naam)});

  const auto stand = stand_lezen(uitwisselmap_van(map));
  for (auto& b : lijst) {
    if (b.bron.empty()) continue;
    const auto nu = Module1::bestandsstempel(b.bron);
    // The key is the name of the file found, not the listed one: "rio3wijz" found as
    // "rio3wijz.txt" is looked up under the latter, as the copier stores it.
    const auto it = stand.find(bestandsnaam(b.bron));
    // Any difference counts, not just a newer time, so an older file put back is also changed. A
    // file whose stamp cannot be taken counts as changed too.
    b.gewijzigd = !nu || it == stand.end() || it->second.grootte != nu->grootte ||
                  it->second.gewijzigd_ns != nu->gewijzigd_ns;
  }
  return lijst;
}

std::string uitwisseling_telling(const std::vector<Uitwisselbestand>& lijst) {
  // The changed flag is set only on entries with a source, so the third number cannot exceed the
  // second. With 69 fixed names and 2 weight files the first number is 71, however many are
  // present.
  const auto aanwezig = std::count_if(lijst.begin(), lijst.end(), [](const auto& b) { return !b.bron.empty(); });
  const auto gewijzigd = std::count_if(lijst.begin(), lijst.end(), [](const auto& b) { return b.gewijzigd; });
  // Each number with the space of its sign, as the counts were always shown.
  return Module1::schermmelding(722) + std::to_string(lijst.size()) + "\r\n" + Module1::schermmelding(723) +
         std::to_string(aanwezig) + "\r\n" + Module1::schermmelding(724) + std::to_string(gewijzigd) + "\r\n";
}

int uitwisseling_kopieren(const std::string& map, const std::vector<Uitwisselbestand>& lijst) {
  const std::string doelmap = uitwisselmap_van(map);
  // Starts from the old list, so a file that is absent or fails to copy now keeps its earlier
  // stamp and is compared against that next time.
  auto stand = stand_lezen(doelmap);
  int gekopieerd = 0;
  for (const auto& b : lijst) {
    if (b.bron.empty()) continue;
    const std::string naam = bestandsnaam(b.bron);
    const std::string doel = platform::pad_samenvoegen(doelmap, naam);
    const std::string nieuw = doel + ".nieuw";
    // Taken before the copy: if the source changes while it is being copied, the older stamp is
    // recorded and the next inventory sees the file as changed.
    const auto voor = Module1::bestandsstempel(b.bron);
    std::string fout;
    // A name taken by a folder, a pipe or a device is not replaced: nothing is written.
    if (platform::geen_gewoon_bestand(doel)) {
      platform::MsgBox(platform::pad_als_tekst(doel) + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel));
      continue;
    }
    // Through a new file: an office that takes the folder meanwhile finds the old copy or the new.
    if (!voor || !Module1::kopie_schrijven(b.bron, nieuw, fout)) {
      // An empty reason covers the case where no stamp could be taken and no copy was tried;
      // message 719 then stands in for it.
      platform::MsgBox((fout.empty() ? Module1::schermmelding(719) : fout + " ") + naam);
      continue;
    }
    std::error_code e;
    std::filesystem::rename(nieuw, doel, e);
    if (e) {
      std::filesystem::remove(nieuw, e);
      platform::MsgBox(e.message() + " " + naam);
      continue;
    }
    // Reached only after the rename succeeded, so the list does not record a copy that never took
    // its place.
    stand[naam] = {voor->grootte, voor->gewijzigd_ns};
    ++gekopieerd;
  }
  std::string tekst;
  // Must keep the form that stand_lezen splits: name, size, time, with tabs between. The list is
  // rewritten even when nothing was copied.
  for (const auto& [naam, s] : stand) tekst += naam + "\t" + std::to_string(s.grootte) + "\t" + std::to_string(s.gewijzigd_ns) + "\r\n";
  (void)Module1::bestand_aanmaken_of_vervangen(platform::pad_samenvoegen(doelmap, kUitwisselstand), tekst);
  return gekopieerd;
}

void mnu_info_uitwisseling() {
  const std::string map = Module1::state().beheermap;
  if (map.empty()) {
    platform::MsgBox(Module1::schermmelding(kEerstTekeningOpenen));
    return;
  }
  const std::string doelmap = uitwisselmap_van(map);
  // The folder is made before the question is asked, so answering no can leave it behind empty.
  if (!platform::map_bestaat(doelmap) && !platform::map_maken(doelmap)) {
    platform::MsgBox(Module1::schermmelding(718) + platform::pad_als_tekst(doelmap));
    return;
  }
  std::string gebruikersmap;
  Beheer_Module1::gebruikersmap_bepalen(gebruikersmap);
  const auto lijst = uitwisseling_inventariseren(map, gebruikersmap);
  platform::MsgBox(uitwisseling_telling(lijst));
  if (platform::MsgBox(Module1::schermmelding(kDoorgaanMetUitwisselen), platform::vbYesNo) != platform::vbYes) return;
  uitwisseling_kopieren(map, lijst);
}

}  // namespace Rapport
