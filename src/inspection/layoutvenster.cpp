#include "inspection/layoutvenster.h"

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/kapties.h"
#include "core/meldingen.h"
#include "core/klantprofiel.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/settings.h"
#include "platform/waarde.h"

#include <chrono>
#include <thread>

namespace Inspectie {
namespace {

using platform::Waarde;
const char* const kMetingNamen[6] = {"Afstand", "Helling", "Tilt", "Pan", "Helling dwars", "Tijd"};

void opslaan(const std::string& sleutel, const std::string& waarde) {
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, sleutel, waarde);
}

// Fills lines from a stored text: the entry's own number chooses the boxes, its position the tick.
template <std::size_t N>
void vullen(std::array<Layoutregel, N>& regels, const std::string& tekst) {
  if (tekst.empty()) return;
  const auto posten = Module1::splitsen(tekst, '|');
  for (std::size_t p = 0; p < posten.size(); ++p) {
    const auto velden = Module1::splitsen(posten[p], '\t');
    auto veld = [&](std::size_t i) { return i < velden.size() ? velden[i] : std::string(); };
    const int nummer = Module1::layoutgetal(veld(0));
    if (nummer >= 0 && static_cast<std::size_t>(nummer) < N) {
      regels[static_cast<std::size_t>(nummer)].kolom = veld(1);
      regels[static_cast<std::size_t>(nummer)].rij = veld(2);
    }
    if (p < N) regels[p].vinkje = Module1::layoutgetal(veld(3)) == 1;
  }
}

void zettekst(platform::de_stuurprogramma& de, int x, int y, const std::string& t) {
  Waarde wx(x), wy(y), wt(t);
  de.zettekst_x_y(wx, wy, wt);
}

}  // namespace

std::string layout_uitleg(const std::string& de_layout) {
  // read on the screen before the editor opens: in the user's language
  if (de_layout == "Z1") return Module1::schermmelding(471) + "\n" + Module1::schermmelding(472);
  if (de_layout == "Algemeen") return Module1::schermmelding(473);
  return {};
}

Layoutinvoer layoutinvoer_laden(const std::string& de_layout) {
  Layoutinvoer v;
  auto& labels = Module1::tabellen().veldlabels;
  Module1::labels_riool_laden();
  for (int i = 0; i <= 44; ++i) v.items[static_cast<std::size_t>(i)].label = labels[static_cast<std::size_t>(i)];
  Module1::labels_rapport_laden();
  for (int i = 0; i <= 9; ++i) v.items[static_cast<std::size_t>(45 + i)].label = labels[static_cast<std::size_t>(i)];
  Module1::labels_waar_laden();
  for (int i = 0; i <= 11; ++i) v.items[static_cast<std::size_t>(55 + i)].label = labels[static_cast<std::size_t>(i)];
  // The company's name has no field label: its caption row names it in the language of the labels.
  v.items[67].label = "Naam inspectiebedrijf";
  try {
    Module1::kaptie_opzoeken("DE_algemeen", "Check1_67", v.items[67].label);
  } catch (const Module1::Kaptiefout&) {
  }
  for (int i = 0; i < 6; ++i) {
    auto& m = v.metingen[static_cast<std::size_t>(i)];
    m.label = kMetingNamen[i];
    m.kolom = i == 0 ? "1" : "30";
    m.rij = "20";
  }
  // the option as stored, whichever layout is edited
  v.altijd_f7 = Module1::layoutgetal(Module1::altijd_f7_tekst()) == 1;
  v.bedrijf = Module1::bedrijf();
  if (de_layout == "Z1") {
    vullen(v.items, Module1::layout_instelling(Module1::kLayoutBeginblok));
  } else if (de_layout == "Algemeen") {
    vullen(v.items, Module1::layout_instelling(Module1::kLayoutAlgemeen));
    std::string m = Module1::metingen_layout();
    const auto n = Module1::splitsen(m, '|').size();
    for (std::size_t i = n; i < 6; ++i) m += "| " + std::to_string(i) + "\t30\t20\t1";
    vullen(v.metingen, m);
  }
  return v;
}

std::string layouttekst(const Layoutinvoer& invoer) {
  std::vector<std::string> posten;
  for (std::size_t i = 0; i < invoer.items.size(); ++i) {
    const auto& r = invoer.items[i];
    posten.push_back(Module1::layoutpost_tekst(static_cast<int>(i), r.kolom, r.rij, r.vinkje));
  }
  return Module1::layout_samenvoegen(posten);
}

std::string metingentekst(const Layoutinvoer& invoer) {
  std::vector<std::string> posten;
  for (std::size_t i = 0; i < invoer.metingen.size(); ++i) {
    const auto& r = invoer.metingen[i];
    posten.push_back(Module1::metingpost_tekst(static_cast<int>(i), r.kolom, r.rij, r.vinkje));
  }
  return Module1::layout_samenvoegen(posten);
}

void layout_leeg(Layoutinvoer& invoer) {
  for (auto& r : invoer.items) r.kolom.clear(), r.rij.clear();
}

void layout_rijtje(Layoutinvoer& invoer) {
  for (int i = 0; i <= 66; ++i) {
    auto& r = invoer.items[static_cast<std::size_t>(i)];
    const int begin = i <= 21 ? 0 : i <= 43 ? 22 : 44;
    r.kolom = i <= 21 ? "1" : i <= 43 ? "15" : "30";
    r.rij = std::to_string(i - begin);
  }
}

void layout_wissel(Layoutinvoer& invoer) {
  for (auto& r : invoer.items) r.vinkje = !r.vinkje;
}

void layout_ok(const Layoutinvoer& invoer, const std::string& de_layout) {
  opslaan("Altijd F7", invoer.altijd_f7 ? "1" : "0");
  if (de_layout == "Z1") {
    opslaan(Module1::kLayoutBeginblok, layouttekst(invoer));
  } else if (de_layout == "Algemeen") {
    opslaan(Module1::kLayoutAlgemeen, layouttekst(invoer));
    opslaan(Module1::kLayoutMetingen, metingentekst(invoer));
  }
  opslaan("bedrijf", invoer.bedrijf);
  if (Module1::state().de_poort_open) layout_voorbeeld(invoer, true);
}

void layout_toepassen(const Layoutinvoer& invoer) {
  opslaan("Altijd F7", invoer.altijd_f7 ? "1" : "0");
  if (Module1::state().de_poort_open) layout_voorbeeld(invoer, false);
}

void layout_voorbeeld(const Layoutinvoer& invoer, bool ok) {
  using P = Module1::klantprofiel::Type9Plaatsing;
  const auto de = Module1::apparaten().objde;
  const int type = Module1::state().de_type;
  const auto plaatsing = Module1::klantprofiel::type9_plaatsing();
  std::array<std::string, 51> regels;
  regels.fill(std::string(100, ' '));
  // A failing write ends the preview; the overlay shows what came before it.
  Module1::apparaat_aanroepen("objde.zettekst_x_y: ", [&] {
    if (!de) throw platform::Apparaatfout("Object variable or With block variable not set: objde");
    de->schermwissen();
    for (const auto& item : invoer.items) {
      if (!item.vinkje) continue;
      std::string label = item.label;
      Module1::tekst_naar_de_tekenset(label);
      const int c = Module1::layoutgetal(item.kolom), r = Module1::layoutgetal(item.rij);
      const std::string t = Module1::bijsnijden(label);
      enum { normaal, verwisseld, regel, geen } variant = normaal;
      if (type == 9) variant = plaatsing == P::normaal ? normaal : plaatsing == P::verwisseld ? verwisseld : plaatsing == P::regels ? regel : geen;
      else if (type == 13 && ok) variant = (c != 0 && r != 0) ? regel : geen;
      switch (variant) {
        case normaal: zettekst(*de, c, r, t); break;
        case verwisseld: zettekst(*de, r, c, t); break;
        case regel:
          // outside the buffers the item is left out
          if (r >= 0 && r <= 50 && c >= 1 && c <= 100) {
            auto& b = regels[static_cast<std::size_t>(r)];
            const std::size_t van = static_cast<std::size_t>(c - 1);
            const std::size_t n = std::min(t.size(), b.size() - van);
            b.replace(van, n, label.substr(0, n));
          }
          break;
        case geen: break;
      }
    }
    if (type == 12)
      for (const auto& m : invoer.metingen) {
        if (!m.vinkje) continue;
        zettekst(*de, Module1::layoutgetal(m.kolom), Module1::layoutgetal(m.rij), Module1::bijsnijden(m.label));
        if (ok) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    const bool regels_sturen = (type == 9 && plaatsing == P::regels) || (ok && type == 13);
    if (regels_sturen)
      for (int i = 1; i <= 16; ++i)
        if (!Module1::bijsnijden(regels[static_cast<std::size_t>(i)]).empty()) zettekst(*de, i, 1, regels[static_cast<std::size_t>(i)]);
  });
}

}  // namespace Inspectie
