#pragma once
// The rows of the inspection tree at work: selecting a row loads its pipe or manhole (reading its
// observation lines the first time) or its observation; a new line is appended to the file and
// becomes the last row of its pipe or manhole. The form state these share lives here, so the
// window and the tests drive the same code.
#include <functional>
#include <string>

#include "core/bestand_schrijven.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Inspectie {

// What a row selection asks of the window's controls.
struct Rijvenster {
  std::function<bool()> boom_zichtbaar;
  std::function<void(bool aan)> meeloper_controle;
  // Recording buttons for the storage field of the record ("A" analogue): which to show.
  std::function<void(bool digitaal, bool recorder)> opnameknoppen;
  // The popups: the pipe popup's `mnu_streng` and the observation popup's `mnu_waarneming`.
  std::function<void(bool streng, bool waarneming)> popups;
  std::function<void()> focus;
  // A recording runs: a recording button shows another icon than its idle one.
  std::function<bool()> opname_loopt;
  // The selected pipe's or manhole's film plays in the panoramic viewer.
  std::function<void(bool)> pano_film;
};

class Boomrijen {
 public:
  explicit Boomrijen(platform::Boom& boom);

  // The tree's OnSelectCell.
  void OnSelectCell(int rij);
  // Frm_inspectie.TreeView1_NodeClick.
  void TreeView1_NodeClick(platform::Knoop* node);
  // Frm_inspectie.lees_waarnemingen_in: the observation rows of a pipe or manhole row.
  // False when the file could not be read (message 305 was shown).
  bool lees_waarnemingen_in(platform::Knoop* node);
  // Frm_inspectie.regel_in_boom_invoegen: appends `tekst_o` to the row's file and adds it as the
  // row's last child, which is then selected. `itemid` receives the new row's id (0 when the line
  // could not be written; the user has been told).
  Module1::SchrijfUitkomst regel_in_boom_invoegen(platform::Knoop* node, const std::string& tekst_o, int& itemid);
  // Frm_inspectie.laatste_waarneming_bepalen: largest distances from the start and from the end.
  void laatste_waarneming_bepalen(platform::Knoop* node, float& afstand_max_b, float& afstand_max_e);

  Rijvenster venster;
  bool selectie_negeren = false;
  int vorige_knoop_id = 0;
  int geladen_rij = 0;
  int doorlopend_teller = 50;
  bool reparaties_niet_tonen = false;
  platform::Knoop* laatste_knoop = nullptr;
  // Set by every appended line: the completion of the entry writes the observation onto the
  // overlay while it is set.
  bool waarneming_naar_scherm = false;
  bool pano_film_geladen = false;

 private:
  bool opname_loopt() const { return venster.opname_loopt && venster.opname_loopt(); }
  void weigeren();
  void pano_zetten(bool ja);
  void afsluitrij(platform::Knoop* node, const std::string& sleutel, const std::string& regel);
  void streng_of_put(platform::Knoop* node, bool streng);
  void waarneming(platform::Knoop* node);
  void videomap_zetten(const std::string& cel);
  platform::Boom& boom_;
};

}  // namespace Inspectie
