#pragma once
// A copy of a field inspection file opened as the program opens one: its tree of pipe and
// manhole rows (cell 1000 = key + line + "|" + item id), the state of its version and standard,
// and the shipped message and caption tables.
#include <functional>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/regel_sleutel.h"
#include "core/registers.h"
#include "core/tabellen_lezen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "records/editorstaat.h"

struct Veldbestand {
  testsupport::Omgeving o;
  std::string pad;
  platform::Boom boom;
  int bestand = 0;
  std::string origineel;

  // `wijzig`, when given, changes the copy's bytes before it is opened.
  explicit Veldbestand(const std::string& naam = "224-4_DWA.rib",
                       const std::function<void(std::string&)>& wijzig = {}) {
    platform::programmamap_instellen(KV_DATA_DIR);
    pad = testsupport::kopieer_veldbestand(naam, o.map());
    origineel = testsupport::lees_bestand(pad);
    if (wijzig) {
      wijzig(origineel);
      testsupport::schrijf_bestand(pad, origineel);
    }
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.huidig_inspectiebestand = pad;
    Module1::meldingen_laden();
    Module1::registers_leegmaken();
    records::staat_wissen();
    const auto regels = Module1::regels_met_posities(origineel);
    Module1::versie_toepassen(regels.front().tekst);
    s.inspectiesysteem = regels.front().tekst.starts_with("*ALGB") ? 1 : 0;
    Module1::lengtes_uit_layouts();
    std::string kop = regels.front().tekst;
    (void)Module1::alge_regel_splitsen(kop);
    bestand = boom.Add(pad);
    platform::Knoop* wortel = boom.ExtractNode(bestand);
    wortel->SetCell(1000, pad);
    for (const auto& r : regels) {
      const bool riool = r.tekst.starts_with("*RIOO"), put = r.tekst.starts_with("*PUT");
      if (!riool && !put) continue;
      const auto delen = Module1::splitsen(r.tekst, '|');
      const std::string tekst = riool ? records::riool_knooptekst(delen[1], delen[4], delen[6]) : records::trim(delen[1]);
      const int id = wortel->Add(tekst);
      platform::Knoop* k = boom.ExtractNode(id);
      k->SetCell(1000, Module1::regel_sleutel(pad, r.positie, r.tekst) + "|" + std::to_string(id));
      if (put) Module1::registers().put_ids.toevoegen(records::trim(delen[1]));
      if (riool) Module1::registers().riool_ids.toevoegen(records::trim(delen[1]));
    }
  }

  // The node of a pipe or manhole by its ID.
  int knoop(const std::string& id) const {
    const platform::Knoop* w = boom.ExtractNode(bestand);
    for (int k = 0; k < w->Count(); ++k) {
      const auto delen = Module1::splitsen(w->Item(k)->Cells(1000), '|');
      if (records::trim(delen[1]) == id) return w->Item(k)->ItemId();
    }
    return 0;
  }

  std::vector<std::string> regels() const { return regels_van(testsupport::lees_bestand(pad)); }
  static std::vector<std::string> regels_van(const std::string& inhoud) {
    std::vector<std::string> uit;
    for (const auto& r : Module1::regels_met_posities(inhoud)) uit.push_back(r.tekst);
    return uit;
  }
};
