#pragma once
// The inspection window: the hub of all work. It holds the file panel, the inspection tree, the
// diagram strip, the video and photo areas, the recording buttons and every menu of the program,
// arranged by the main window's layout. Its members are split by role over several files:
// controls and layout (frm_inspectie.cpp), menus (frm_inspectie_menus.cpp), tab strip and hotkeys
// (frm_inspectie_tabs.cpp), load, working function and unload (frm_inspectie_laden.cpp), the
// switches of working function, standard and language (frm_inspectie_functie.cpp).
#include "core/forms/inspectievenster.h"
#include "platform/forms/schermbeeld.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/mappenboom.h"
#include "platform/forms/tekenbox.h"

#include <QFont>
#include <QFrame>
#include <QPixmap>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Inspectie {
enum class Mapsoort;
}

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeView;

namespace diagram {
class Strookbeeld;
}

namespace platform::media {
class Mediabediening;
class PanoramoViewer;
class Speler;
}  // namespace platform::media

namespace Inspectie {
class Boombewerking;
class Boombediening;
class Boomrijen;
class Waarnemingsinvoer;
class Livetoetsen;
class Opnamebediening;
class Filmspeler;
enum class Taalsoort;
}  // namespace Inspectie


class Frm_inspectie : public Inspectievenster {
  Q_OBJECT
 public:
  explicit Frm_inspectie(QWidget* parent = nullptr);

  void indeling_toepassen(const std::map<std::string, Module1::Rechthoek>& indeling) override;
  Module1::IndelingInvoer indeling_invoer() const override;
  int huidige_tab() const override;
  void tab_kiezen(int tab) override;
  void ontladen() override;
  void laden() override;
  void apparaten_sluiten() override;
  void invoer_afbreken() override;
  // The main window's caption names the file open in the tree, as its row does.
  void hoofdkaptie_zetten();

  // Load, working function and unload.
  void Form_Load();
  void Form_Unload(int& cancel);
  // False when the start dialog ended the program.
  bool vanallesladen();
  bool is_geladen() const { return geladen_; }

  // Tab strip and activation.
  void SSTab1_Click(int vorige_tab);
  void Form_Activate();

  // The settings items that switch the working function, the standard, the languages, and the
  // viewer submenu (frm_inspectie_functie.cpp).
  void mnu_instellingen_inspecteren_functie_Click();
  void mnu_instellingen_kavorint_functie_kavorint_Click();
  void mnu_instellingen_Inspectiesysteem_Click();
  void mnu_instellingen_Inspectiesysteem_x_Click(int index);
  void Mnu_taalx_Click(int index);
  void mnu_instellingen_inspecteren_Taalx_Click(int index);
  void mnu_instellingen_kavorint_Click();
  void mnu_instellingen_kavorint_niet_schrijven_Click();
  void mnu_instellingen_kavorint_digitale_videos_spelen_x_Click(int index);
  void mnu_instellingen_kavorint_RPP_x_Click(int index);
  void mnu_instellingen_kavorint_kavu_Click();
  // The repair-advice window made visible and given the focus (the file list's left click with
  // Ctrl+Alt); empty until the reports connect it.
  std::function<void()> schade_actie_tonen;

  // Menus.
  void menu_zichtbaar();
  void Instellingen_Click();
  // A menu or item by its control name ("Mnu_taalx_2" for an element of a menu array).
  QAction* menu(const std::string& naam) const;
  QMenu* submenu(const std::string& naam) const;
  // Enables or disables an item as the window asks; an item whose command is not built stays
  // disabled whatever is asked, and takes the asked state once its command is connected.
  void menu_inschakelen(const std::string& naam, bool aan);
  bool menu_gevraagd(const std::string& naam) const;
  void menu_koppelen(const std::string& naam, std::function<void()> opdracht);
  bool menu_gekoppeld(const std::string& naam) const { return opdrachten_.count(naam) > 0; }
  // Puts the check mark on element `index` of a menu array and takes it off the others.
  void menu_aanvinken(const std::string& reeks, int index, int eerste, int laatste);
  QMenuBar* menubalk() const { return menubalk_; }
  // The opening of "Instellen hardware", "Communicatie poorten" and "Foto": their check marks
  // (frm_inspectie_hardware.cpp, with the wiring of every item of the submenu).
  void mnu_instelling_instellen_hardware_Click();
  void mnu_instelling_instellen_hardware_commports_Click();
  void mnu_instelleingen_instellen_hardware_foto_Click();

  // Folder picks in the file browser, the management system, the vehicle number and the "Info"
  // menu (frm_inspectie_instellingen.cpp).
  void mapkeuze_voorbereiden(Inspectie::Mapsoort soort);
  void Command14_Click();
  void mnu_instelling_koppleing_beheersysteem_x_Click(int systeem);
  void mnu_instellingen_bus_Click();
  void mnu_info_reset_schermen_Click();

  // The file browser: the folder tree's root and selected folder, the file list's folder and pattern.
  void bestandslijst_tonen(const std::string& map);
  std::string File1_Path() const { return File1->Path(); }
  std::string File1_Pattern() const { return File1->Pattern(); }
  std::string folder_wortel() const { return FolderTreeview1->RootFolder(); }
  std::string folder_geselecteerd() const { return FolderTreeview1->SelectedFolder(); }

  // Events of the folder tree and the file list, and the commands of their pop-up menus
  // (frm_inspectie_bestandspaneel.cpp).
  void FolderTreeview1_Click();
  void FolderTreeview1_FolderChange(const std::string& pad);
  void FolderTreeview1_KeyDown(int keycode, int shift);
  void FolderTreeview1_MouseDown(int button, int shift, int x, int y);
  void File1_GotFocus();
  void File1_MouseDown(int button, int shift, int x, int y);
  void File1_DblClick();
  void Mnu_Bestand_Nieuwefolder_Click();
  void mnu_bestand_map_omhoog_Click();
  void mnu_bestand_instellen_verkennerboom_Click();
  void mnu_bestand_zet_als_opstartmap_Click(bool kavorint);
  void Mnu_nieuw_rapport_Click();
  void Mnu_verwijder_rapport_Click();

  // The rows of the tree, the quick check and the statistics check (frm_inspectie_boom.cpp,
  // frm_inspectie_bestanden.cpp).
  void ZoekInhoudBestand(const std::string& suf_bestand);
  void controle_snel();
  void mnu_converteren_statistiek_bestand_Click();
  // The settings export and the renaming of a pipe's manholes (frm_inspectie_converteren.cpp).
  void mnu_converteren_exporteer_register_Click();
  void mnu_converteren_wijzig_putnummers_Click();
  void mnu_converteren_dollarweg_Click();
  void mnu_converteren_autosweg_Click();
  void mnu_converteren_klik_id_aan_Click();
  void mnu_converteren_toestandaspecten_Click();
  void mnu_converteren_toestandaspecten_vervuiling_Click();
  void mnu_converteren_Maak_reparatie_bestand_Tarvelo_Click();
  void Command5_Click();
  void TreeView1_NodeClick(platform::Knoop* node);
  bool lees_waarnemingen_in(platform::Knoop* node);
  int regel_in_boom_invoegen(platform::Knoop* node, const std::string& tekst_o, int& itemid);
  void laatste_waarneming_bepalen(platform::Knoop* node, float& afstand_max_b, float& afstand_max_e);
  // The device start-up switches the header check on while inspecting.
  void alge_controle_zetten();
  Inspectie::Boomrijen& boomrijen() { return *boomrijen_; }

  // New, template-made and deleted pipes, manholes and observations, and the tree's views
  // (frm_inspectie_bewerken.cpp).
  Inspectie::Boombewerking& boombewerking() { return *boombewerking_; }
  void Mnu_streng_verwijder_Click();
  void Mnu_put_verwijder_put_Click();
  void Mnu_waarneming_verwijderen_Click();
  // The record editors on a pipe or manhole row, as the new pipe and manhole open them.
  void strenggegevens_bewerken(int item_id);
  void putgegevens_bewerken(int item_id);
  // Keys, focus, mouse and popups of the tree, the pipe and manhole editors and the explanation
  // of the row under the pointer (frm_inspectie_bediening.cpp).
  Inspectie::Boombediening& bediening() { return *bediening_; }
  // The window's own key handler; while key preview is on it sees every key typed in the tree
  // first. The hotkeys of live inspection come here.
  void Form_KeyDown(int& keycode, int shift);
  // A click on the hotkey list: a new observation with the item's code typed into its window.
  void List1_Click();
  // Opens a popup menu by name at a point of the screen and waits; the chosen item runs.
  void popup_openen(const std::string& naam, const QPoint& plek);
  // The selection panel: fills List4 with message 56 and the choices, shows Picture7 and waits
  // until OK is pressed (or the window goes). Returns whether each entry is ticked, the first
  // one included; empty when the window went before OK.
  std::vector<bool> keuze_laten_maken(const std::vector<std::string>& keuzes);
  void Command4_Click();
  // The explanation panel as the tree's pointer left it.
  void toelichting_tonen();
  // The observation entry from the tree and the start and end keys (frm_inspectie_invoer.cpp).
  Inspectie::Waarnemingsinvoer& waarnemingsinvoer() { return *invoer_; }
  void Mnu_waarneming_bewerken_Click();
  void TreeView1_DblClick();
  // The diagram strip: its drawing, the explanation of its marks, its clicks (Picture2 and the
  // controls on and beside it).
  diagram::Strookbeeld& strook();

  QTabBar* SSTab1 = nullptr;
  QFrame* Frame8[3] = {};
  platform::Mappenboom* FolderTreeview1 = nullptr;
  platform::Bestandslijst* File1 = nullptr;
  QPushButton* Command14 = nullptr;
  platform::BoomWeergave* TreeView1 = nullptr;
  // The diagram strip (its drawing and calls: diagram::Strookbeeld).
  platform::Tekenbox* Picture2 = nullptr;
  QLabel* Label1[2] = {};
  QLabel* Image1 = nullptr;
  QCheckBox* Check5 = nullptr;
  QFrame* Picture11 = nullptr;
  QListWidget* List1 = nullptr;
  QGroupBox* wat_is = nullptr;
  QLabel* Label10 = nullptr;
  QFrame* picVideoWindow = nullptr;
  QLabel* Picture10 = nullptr;
  QFrame* Picture3 = nullptr;
  QFrame* Picture4 = nullptr;
  QFrame* Picture5 = nullptr;
  QFrame* Picture6 = nullptr;
  // The reverse-driving panel: the distance in large type while the camera is driven back,
  // refreshed by `Terugrijden` (frm_inspectie_live.cpp).
  QGroupBox* Frame9 = nullptr;
  QLabel* Label11 = nullptr;
  QPushButton* Command13 = nullptr;
  QTimer* Terugrijden = nullptr;
  void Mnu_streng_terugrijden_Click();
  void Command13_Click();
  void Terugrijden_Timer();
  QFrame* Picture7 = nullptr;
  QListWidget* List4 = nullptr;
  QPushButton* Command4 = nullptr;
  QListWidget* List5 = nullptr;
  QPushButton* Command5 = nullptr;
  QTimer* alge_controle = nullptr;
  // The completion of an observation entry, after the observation window is done with it.
  QTimer* waarneming_afwerken = nullptr;

  // Timers of the live work; their handlers come with the live inspection.
  QTimer* Waarneming_poetsen = nullptr;
  QTimer* Timer_lees_beheer = nullptr;
  QTimer* Timer_camerapositie = nullptr;
  QTimer* Timer_overlay_verversen = nullptr;
  QTimer* meeloper_controle = nullptr;
  // The counters of the recorder and of the digital recording, and the film position on the
  // strip; an observation entry pauses them.
  QTimer* Timer_recorder = nullptr;
  QTimer* Timer_filmpositie = nullptr;
  QTimer* timer_digvid = nullptr;
  // A red box over the strip: the countdown of the start key, and the reminder of continuous
  // defects started and not ended (`meeloper_controle`), which blinks with their number.
  QFrame* Picture9 = nullptr;
  QLabel* Label6 = nullptr;
  void meeloper_controle_Timer();
  // The reminder's timer on or off; off hides the box.
  void meeloper_controle_zetten(bool aan);
  // Takes the still of exam mode.
  platform::Schermbeeld Picbuf1;
  // The distance of the last read, on the video area (frm_inspectie_live.cpp).
  QLabel* Label7 = nullptr;
  void Timer_camerapositie_Timer();
  // The current observation onto the overlay (the clearing timer takes it away), and the
  // observation menu's command that shows it again; the company name in Text3.
  void waarneming_op_scherm_zetten();
  void mnu_waarneming_Waarneming_op_scherm_Click();
  QLineEdit* Text3 = nullptr;
  void Timer_overlay_verversen_Timer();

  // The recording buttons, their panels and timers (frm_inspectie_opname.cpp): `Picture3` the
  // digital video, `Picture5` the recorder; `Picture4` shows the recorded bytes (`Label2`) and
  // the films' size (`Label9`), `Picture6` the tape counter (`Label4`), `Text2` the counter.
  void Picture3_Click();
  void Picture5_Click();
  Inspectie::Opnamebediening& opname() { return *opname_; }
  QLabel* Label2 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Text2 = nullptr;
  QTimer* Timer_dummy_video = nullptr;
  // The pictures of the two buttons by key ("dcwit", "dcrood", "dcgeel", "recwit", ...).
  std::map<std::string, QPixmap> ImageList2;
  // The key each button shows now.
  std::string Picture3_plaatje, Picture5_plaatje;

  // The observation's photo in `Image1` (frm_inspectie_foto.cpp); `lokatie_foto` may become the
  // viewer function's photo folder.
  void foto_zetten(const std::string& fotonaam, std::string& lokatie_foto);
  // The path of the picture shown, so that the same photo is not loaded again.
  std::string foto_getoond;

  // The film of the selected row in the video box (frm_inspectie_film.cpp): the player's picture
  // in `videobeeld` (made inside it when the first film loads) below the buttons `Command3`
  // (0 run/pause, 1 two seconds on, 2 back, 3 speed, 4 enlarge or shrink, 5 fast forward), the
  // film-position line on the strip and its timer.
  void LaadFilmpje();
  void zet_film_positie(const std::string& tekst_o, const std::string& afstand_o);
  void Timer_filmpositie_Timer();
  void Command3_Click(int index);
  void snelvooruit_film_Timer();
  Inspectie::Filmspeler& film() { return *film_; }
  platform::media::Speler& speler() { return *speler_; }
  // The window's panoramic viewer: shows a panoramic film over the video box and its unfolded
  // wall in Picture10; its menu joins the video box's context menu ("Menu Kavu viewer").
  platform::media::PanoramoViewer& panoramaviewer() { return *panoramaviewer_; }
  QPushButton* Command3[6] = {};
  QTimer* snelvooruit_film = nullptr;
  QWidget* videobeeld = nullptr;
  // The frame the film shows now; null without a film of the row.
  QImage filmbeeld() const;
  // What the scanner's viewer runs, pauses or stops; null until a film was loaded.
  platform::media::Mediabediening* m_objMediaControl = nullptr;

  // Form-level state.
  std::string digvid_icoon = "film_camera.gif";
  std::string recorder_icoon = "recorder.gif";
  bool pano_film_geladen = false;
  bool fotopreview_gestart = false;
  bool keuze_klaar = false;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void besturingen_maken();
  void menus_maken();
  // `gebouwd`: a command just built, which the menu `a` may hold (found without a walk through it).
  void menu_toepassen(QAction* a, const QAction* gebouwd = nullptr);
  void hardware_koppelen();
  void instellingen_koppelen();
  void Command14_plaatsen();
  void examenbestand_klaarzetten();
  void bestandspaneel_koppelen();
  void venster_afwerken();
  void boom_inrichten();
  void boombewerking_koppelen();
  void bediening_inrichten();
  void invoer_inrichten();
  void paneel_over_strook();
  // The diagram strip's drawing and its calls (frm_inspectie_strook.cpp).
  void strook_inrichten();
  void functiemenus_koppelen();
  void live_koppelen();
  void xml_menus_koppelen();
  void opname_koppelen();
  void foto_koppelen();
  void film_koppelen();
  void video_plaatsen();
  bool opname_of_invoer_bezig() const;
  void wissel_afronden();
  // The browser after a switch of function; `wortel` and `map` are the tree's root and the folder
  // the user was in before it.
  void bestandsbrowser_naar_wortel(const std::string& programmafunctie, const std::string& wortel,
                                   const std::string& map);
  void taal_gekozen(Inspectie::Taalsoort soort, int index);
  void herstarten();
  void foto_preview_zetten(bool aan, const char* label);
  // The live panels, the report and pipe menus, the photo card's live picture and the distance
  // polling off, the file list shown: the file tabs and the switch to the viewer function.
  void inspectiepaneel_sluiten();

  QMenuBar* menubalk_ = nullptr;
  std::map<std::string, QAction*> menus_;
  std::map<std::string, QMenu*> submenus_;
  std::map<std::string, std::function<void()>> opdrachten_;
  bool geladen_ = false;
  bool vraag_bij_klik_ = false;  // the last press on the file list asked about write permission
  bool ontladen_ = false;
  std::shared_ptr<Inspectie::Boomrijen> boomrijen_;
  std::shared_ptr<Inspectie::Boombewerking> boombewerking_;
  std::shared_ptr<Inspectie::Boombediening> bediening_;
  std::shared_ptr<Inspectie::Waarnemingsinvoer> invoer_;
  std::shared_ptr<Inspectie::Livetoetsen> toetsen_;
  std::shared_ptr<Inspectie::Opnamebediening> opname_;
  std::shared_ptr<platform::media::Speler> speler_;
  std::shared_ptr<Inspectie::Filmspeler> film_;
  // after the player, whose frames it takes
  std::shared_ptr<platform::media::PanoramoViewer> panoramaviewer_;
  QLabel* Picture3_beeld_ = nullptr;
  QLabel* Picture5_beeld_ = nullptr;
  std::shared_ptr<diagram::Strookbeeld> strook_;
  bool zandloper_ = false;
  QFont aftelletter_;
  bool aftellen_ = false;  // the countdown shows in Picture9
};
