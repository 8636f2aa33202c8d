// A new observation at the camera's distance, from one key press during a live inspection: the
// line goes to the end of the file at once, with the distance the data unit gave or the operator
// typed, and the observation window opens on it for the code. Under the Belgian standard the
// first observation of a pipe or manhole is preceded by its start line; observations beyond an
// abandoned inspection or the end manhole are refused.
#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "records/editorstaat.h"

#include <optional>

namespace Inspectie {

namespace {

// The pipe or manhole a new observation belongs to: the selected row, or the pipe or manhole of a
// selected observation; none for the file row and for deleted or repaired lines.
platform::Knoop* eigenaar(platform::Knoop* k) {
  while (k) {
    switch (knoopsoort(*k)) {
      case Knoopsoort::streng:
      case Knoopsoort::put: return k;
      case Knoopsoort::waarneming: k = k->Parent(); break;
      default: return nullptr;
    }
  }
  return nullptr;
}

// The distance a new observation is compared with: the farthest observation of this pipe (in its
// inspection direction) or manhole, as the open file holds it; none before its first.
std::optional<double> vorige_afstand(const platform::Knoop& eigenaar, bool streng, const std::string& richting) {
  std::optional<double> verste;
  for (int i = 0; i < eigenaar.Count(); ++i) {
    const std::string regel(Module1::regel_uit_tekst(eigenaar.Item(i)->Cells(1000)));
    if (regel.size() < 5 || regel.compare(1, 4, "WAAR") != 0 || (regel[0] != '*' && regel[0] != '%')) continue;
    const auto velden = Module1::splitsen(regel, '|');
    if (velden.size() < 3) continue;
    if (streng && Module1::bijsnijden(velden[2]) != Module1::bijsnijden(richting)) continue;
    const double d = Module1::getal_lezen(velden[1]);
    if (!verste || d > *verste) verste = d;
  }
  return verste;
}

}  // namespace

bool Waarnemingsinvoer::nieuwe_waarneming(std::string& ingave_c) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return false;
  }
  // 1.
  platform::Knoop* node = eigenaar(boom_.ExtractNode(boom_.Selected()));
  if (!node) return false;
  const bool streng = knoopsoort(*node) == Knoopsoort::streng;
  // A file on a CD or DVD is never written: said before anything is asked or read.
  if (knoop_op_cd(node->Cells(1000))) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly | platform::vbExclamation);
    return false;
  }
  // 2. the owner's own fields give the reference
  std::string lijn(Module1::regel_uit_tekst(node->Cells(1000)));
  if (streng) static_cast<void>(Module1::rioolregel_splitsen(lijn));
  else static_cast<void>(Module1::putregel_splitsen(lijn));
  Module1::waarneming_leegmaken();
  r.waar_referentie = streng ? r.riool_waarden[0] : r.put_waarden[0];
  const std::string staart = ingave_c.size() >= 2 ? ingave_c.substr(ingave_c.size() - 2) : ingave_c;
  ingave_c = std::string(streng ? "B" : "D") + staart;
  s.waarnemingscode = ingave_c;
  r.waar_hoofdcode = ingave_c;

  const std::string richting = records::staat().inspectierichting;
  auto gemeenschappelijk = [&] {
    r.waar_digitale_video = s.opname_bestand;
    r.waar_videotijd = records::staat().videotellerstand;
    r.waar_putonderdeel = streng ? richting : " ";
  };
  auto schrijven = [&]() -> platform::Knoop* {
    int id = 0;
    if (!rijen_.regel_in_boom_invoegen(node, Module1::waarregel_samenstellen(r), id).gelukt()) return nullptr;
    return boom_.ExtractNode(id);
  };

  // 3.
  if (venster.digvid_knop_zichtbaar && venster.digvid_knop_zichtbaar() && Module1::bijsnijden(s.opname_bestand).empty() &&
      platform::MsgBox(Module1::schermmelding(573), platform::vbYesNo) == platform::vbYes) {
    Module1::waarneming_leegmaken();
    return false;
  }

  // 4.
  if (s.inspectiesysteem == 1 && node->Count() == 0 &&
      platform::MsgBox(Module1::schermmelding(183), platform::vbYesNo) == platform::vbYes) {
    r.waar_afstand = "0";
    r.waar_hoofdcode = streng ? "BDB" : "DDB";
    gemeenschappelijk();
    r.waar_opmerking = "Start";
    if (platform::Knoop* start = schrijven()) boom_.SetSelected(start->ItemId());
    return false;
  }

  // 5. No distance given (the question cancelled) ends the new observation before anything is
  // written or asked further; the distance stays what it was.
  auto& afstand = Module1::evaluatie().huidige_afstand;
  const std::optional<double> vorige = vorige_afstand(*node, streng, richting);
  const platform::Waarde voor_de_vraag = afstand;
  if (!Module1::lees_afstand_uit_de(afstand)) {
    afstand = voor_de_vraag;
    Module1::haken().Label7_zetten(
        Module1::afstandlabel(Module1::huidige_afstand_getal(), Module1::state().afstand_correctie));
    Module1::waarneming_leegmaken();
    return false;
  }
  if (vorige && Module1::huidige_afstand_getal() - *vorige < 0) {
    platform::MsgBox(Module1::schermmelding(574));
    platform::MsgBox(Module1::schermmelding(575));
  }
  if (streng && r.alg_waarden[4] == "C") afstand = platform::Waarde(0);

  // 6. the first observation of a pipe or manhole has no limit yet
  const auto& e = Module1::evaluatie();
  const double grens = node->Count() == 0 ? 0 : richting == "1" ? e.eind_knooppunt : richting == "2" ? e.begin_knooppunt : 0;
  if (grens > 0 && Module1::huidige_afstand_getal() > grens) {
    platform::MsgBox(Module1::schermmelding(576));
    return false;
  }

  // 7.
  r.waar_afstand = afstand.tekst();
  gemeenschappelijk();
  platform::Knoop* nieuw = schrijven();
  if (!nieuw) return false;  // not written; the writer has said why
  const std::string cel = nieuw->Cells(1000);
  Module1::haken().waarnemingen_van_knoop_bijwerken(node);
  if (const platform::Knoop* rij = rij_van_regel(node, cel)) boom_.SetSelected(rij->ItemId());
  Mnu_waarneming_bewerken_Click();
  return true;
}

}  // namespace Inspectie
