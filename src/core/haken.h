#pragma once
// The table of the program's up-calls: how code of a lower layer (the file reader, the tree rows,
// the record editors) reaches a window or a part above it: the classification of an observation,
// the overlay block, the evaluation and drawing of a pipe, the film and photo, the scanner view
// and the inspection window's own reactions. The higher layer installs its calls at start; until
// a part is built, each call does the least its callers rely on, so that a file opens and its
// rows load without it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Knoop;
}

namespace Module1 {

struct Haken {
  // The full code of the current observation record with its class into `waarnemingscode`.
  std::function<void()> toestandsklasse_bepalen;
  // The data block of a pipe or manhole row onto the overlay in the named layout ("layout_DE",
  // "layout_Z1"); records the row in `laatste_de_gegevens` (clearing `waarnemingen_geladen`) when
  // it is another row.
  std::function<void(platform::Knoop*, const std::string& layout)> gegevensblok_naar_de;
  // Evaluation and drawing of a pipe or manhole row; the evaluation sets `waarnemingen_geladen`.
  std::function<void(platform::Knoop*)> kavorintje;
  std::function<void(platform::Knoop*)> RIOOL_tekening;
  std::function<void(platform::Knoop*)> put_tekening;
  std::function<void(platform::Knoop*)> waarnemingen_van_knoop_bijwerken;
  std::function<void(platform::Knoop*, int index)> Waarneming_kleurtjes;
  std::function<void()> Inspectierichting_zetten;
  std::function<void()> Rijrichting_zetten;
  // Empties `waarnemingentabel` (core/waarnemingentabel.h).
  std::function<void()> waarnemingentabel_legen;
  std::function<void()> diagram_wissen;
  // The camera marker on the strip: erased at the old y, drawn at the new (twips).
  std::function<void(double ybvorig, double yb)> toestand_inspectie_camera_positie;
  // Film and photo: completes `huidig_filmpje` (and `videomap`), loads it, moves it, shows a photo.
  std::function<void()> filmpje_naam_controleren;
  // Whether the film-position timer runs (a film of the selected row is loaded).
  std::function<bool()> film_positie_timer_loopt;
  std::function<void()> LaadFilmpje;
  std::function<void(const std::string& seconden, const std::string& afstand)> zet_film_positie;
  std::function<void()> film_stoppen;
  std::function<void(const std::string& fotonaam, const std::string& map)> foto_zetten;
  std::function<void()> foto_wissen;
  // The pipe scanner's view of the selected pipe, and the marker at a distance.
  std::function<void()> Mnu_streng_RPP_viewer_Click;
  std::function<bool()> rpp_view_zichtbaar;
  std::function<void(bool zichtbaar)> rpp_view_zetten;
  std::function<void(const std::string& afstand)> rpp_positie;
  // Loads the scanner's hidden network client (frmMain); loading it again does nothing.
  std::function<void()> frmMain_laden;
  // The inspection window: its menu of the coding standard, the observation window, pending
  // window events, the hourglass.
  std::function<void(int systeem)> inspectiesysteem_aanvinken;
  // The observation window for the current observation record: loads it when needed, shows it
  // without waiting and gives its code label the code.
  std::function<void(const std::string& code)> waarneming_venster_tonen;
  std::function<void()> waarneming_venster_ontladen;
  // A hotkey's code typed into the open observation window as the operator would type it: the
  // code tree walked from its root, letter by letter.
  std::function<void(const std::string& code)> waarneming_code_intypen;
  // The inspection window's hotkey list anew, one item "key: code" per hotkey.
  std::function<void(const std::vector<std::string>& items)> sneltoetsenlijst_zetten;
  std::function<void()> gebeurtenissen;
  std::function<void(bool bezig)> zandloper;
  // The Belgian XML import: writes the inspection file of an XML file beside it; false when it
  // refused (its box said why), true when it wrote it or the user kept the one there.
  std::function<bool(const std::string& xml_bestand)> xml_naar_SUBRIB20;
  // The Belgian XML export of an inspection file: button 0 pipes for a crawler camera, 1 pipes
  // for a stationary camera, 2 manholes. Empty until the export is part of the program; its menu items stay
  // disabled until then.
  std::function<void(int knop, const std::string& pad)> xml_nbn_exporteren;
  // Data unit type 3 is told the photo number of a new file; the number comes back as the unit's
  // line shows it ("000" and the number).
  std::function<void(std::string& nummer)> dataregel_PC_DE_update_foto;
  // The photo numbering of the inspection window's settings: the scheme set (refused in the viewer
  // function), and fotonum.cfg of the photo folder written with the scheme and the last number.
  std::function<void(int soort)> fotonummering_zetten;
  std::function<bool(int soort, int nummer)> fotonummering_schrijven;
  // The list composer's "Ook hellinggrafieken" follows the contract data's "Hellingmeting".
  std::function<void(bool aan)> ook_hellinggrafieken;
  // The reports' page furniture for pages printed elsewhere (core/rapportuitvoer.h): the footer
  // of the current printed page at `marge` above its foot, and the composer's "Inhoudsopgave".
  // Without the reports: no footer, no contents entry.
  std::function<void(double marge, std::optional<double> kader_boven)> paginanummer;
  std::function<bool()> inhoudsopgave;
  // The live distance: the label on the video area shows the last read, and the reverse-driving
  // timer says whether it runs (no one is asked for a distance then).
  std::function<void(const std::string& tekst)> Label7_zetten;
  std::function<bool()> terugrijden_loopt;
  // The observation entry: the film in the player paused for a still (its first button then shows
  // ">"), the current observation written onto the overlay, and the clicks of the digital
  // recording button (Picture3) and the recorder button (Picture5). Until the player, the overlay
  // and the recording are built they do nothing.
  std::function<void()> film_pauzeren;
  std::function<void()> waarneming_op_scherm_zetten;
  std::function<void()> Picture3_Click;
  std::function<void()> Picture5_Click;
  // The digital recording button's picture ("dcwit", "dcrood", "dcgeel") as the pipe editor's
  // profiler film sets it, with the recorded-size panel shown when asked.
  std::function<void(const std::string& plaatje, bool picture4_tonen)> opname_plaatje;
  // A still of the active window saved as a JPEG file, where exam mode has no photo card to take
  // one; false with the cause when nothing can be captured or the file cannot be written.
  std::function<bool(const std::string& pad, std::string& fout)> scherm_vastleggen;
  // The management program's record windows showing management row `record`, whose records the
  // management module has just cut. This program has none: the least call does nothing.
  std::function<void(int record)> beheerrecords_tonen;
};

Haken& haken();
// Back to the least behaviour of every call (tests, and the window when it goes).
void haken_herstellen();

// The least classification: the main code and both characterisations, trimmed and joined.
void toestandsklasse_eenvoudig();
// The least overlay block: only records the row as the loaded one.
void gegevensblok_eenvoudig(platform::Knoop* knoop, const std::string& layout);

}  // namespace Module1
