#pragma once
// The observation window: the code tree of the standard in force, the data boxes, the clock picker,
// the remark, the measured values and the measurement panels, over the whole screen. Loaded once,
// then hidden and shown for each observation; the inspection window shows it through the up-call
// table. Its decisions live in the observation logic (codeboom, klokkiezer, waardata_indeling,
// waardata); this class applies them to its controls.
#include <QSize>
#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/indeling.h"
#include "observation/beeldmeting.h"
#include "observation/codewandeling.h"
#include "observation/waardata_indeling.h"

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QScrollArea;
class QTableWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QKeyEvent;

namespace platform {
class Boom;
}

class frm_waar_data : public QWidget {
  Q_OBJECT
 public:
  explicit frm_waar_data(QWidget* parent = nullptr);
  ~frm_waar_data() override;

  // The loaded window, nullptr when it is not loaded.
  static frm_waar_data* venster();
  // Loads the window when needed, shows it without waiting and puts the code into `Label4`.
  // `boom` is the inspection tree whose selected row is the observation.
  static void tonen(platform::Boom* boom, const std::string& code);
  // Unloads the window (a file is read, the standard changes).
  static void ontladen();

  // Life cycle.
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_DblClick();
  void Mnu_putten_Click();
  void Mnu_putten_x_Click(int index);
  void Mnu_vertraging_Click();

  // Code tree and its walk: the events of the tree and of the measured-value boxes. The walk's
  // decisions land in the screen state, which the window then shows.
  void laad_codes_en();
  void TreeView2_KeyUp(int& keycode, int shift);
  void TreeView2_NodeClick(const std::string& sleutel);
  void Text1_Change(int index);
  void Text11_KeyUp(int index, int keycode);
  void Command6_Click();
  Module1::Waardatascherm& scherm() { return scherm_; }
  Module1::Codewandeling& wandeling() { return *wandeling_; }
  void scherm_lezen();
  void scherm_toepassen();
  QTreeWidgetItem* knoop(const std::string& sleutel) const;

  // Clock picker.
  void Label2_Click(int index);
  void Label2_DblClick(int index);
  void Command2_KeyPress(int keyascii);
  void Command2_Click();
  void klokstanden_zetten();
  void klok_opmaken();
  int fotoknoppen_wijdte() const;
  void klaar_onder_klok();
  void klok_tonen();  // the picker's colours, "OK"'s caption and the Klaar buttons from the model
  QString ok_kaptie() const;

  // Layout.
  void indeling_zetten();
  // Tab runs through the controls in reading order: the panels from top to bottom and, at one
  // height, from left to right; inside a panel its own controls the same way.
  void tabvolgorde_zetten();
  void Form_DragDrop(const std::string& panel, double x, double y);
  void TreeView2_DragDrop(const std::string& panel, double x, double y);
  void Command9_Click(int index);

  // The measurements on the still (frm_waar_data_metingen.cpp): the standard joint-width panel,
  // the laser dots and the angle, the diameter frames, the lens height and the photo buttons.
  void voegwijdte_initialiseren();
  void image1_goedzetten();
  void metingen_maken();
  void standaardpaneel_maten();
  // A click on the still in image units; knop 2 is the right button.
  void Image1_MouseUp(int knop, double x, double y);
  void Command16_Click(int index);
  void leesijkingin_tonen();
  void rekenuit();
  void klassezoek();
  void standaard_klik(double x, double y);
  void Command101_Click(int index);
  void Command102_Click();
  void Command3_Click();
  void Text102_MouseUp();
  void Command103_Click();
  void Command105_Click();
  void Command106_Click();
  void Command107_Click();
  void Label1011_Click();
  void Label1012_Click();
  void Label1013_Click();
  void Text1013_Change();
  void Text107_Change();
  void Command7_Click();
  void Label12_Click();
  void Label13_Click();
  void Text12_Change();
  void Command108_Click();
  void Command4_Click();
  void Command5_Click();
  void Command8_Click();
  void Option101_Click(int wagen);
  void Command1010_Click();
  void Command1011_Click();
  void mnu_calibreer_Click();
  void mnu_meting_diameter_Click();
  void mnu_radiaal_Click();
  void Command11_Click(int index);
  void Command12_Click(int index);
  void Command14_Click();
  void Command17_Click();
  void Command18_Click();
  void Text21_Change();
  void Text29_Change();

  // The code label: a caption that changes adapts the window to the code (panels, presets,
  // manhole part, characterisation list, node reference, hint).
  void label4_zetten(const std::string& code);
  void Label4_Change();

  // The pick lists and the remark box.
  void list1_vullen(const std::string& tabel);
  void list2_vullen();
  void List1_Click();
  void List1_KeyDown(int keycode);
  void List2_Click();
  void List2_KeyPress(int keyascii);
  void List3_Click();
  void Text2_DblClick();
  void Text2_GotFocus();
  void Text2_KeyUp(int keycode);

  // Hotkeys: loaded with the window, played with Ctrl and a key, assigned with a right click on
  // the code label (or the key Klaar presets), listed and cleared from the menu.
  void laad_sneltoetsen();
  void Form_KeyUp(int& keycode, int shift);
  // A code typed as the inspection window's hotkey list hands it over: the code tree walked from
  // its root letter by letter, the clock picker's OK focused when the walk reaches the clock.
  void code_intypen(const std::string& code);
  void Label4_MouseUp(int button);
  void mnu_sneltoetsen_Click();
  // The finishing buttons: Klaar stores the observation, Klaar+foto names a photo first and grabs
  // the still after; the hint label follows the focus; Ctrl+F on either is Klaar+foto.
  void Command1_Click(int index);
  void Command1_GotFocus(int index);
  void Command1_LostFocus(int index);
  void Command1_KeyPress(int index, int keyascii, bool alleen_ctrl = true);
  void Command1_KeyUp(int index, int keycode, int shift);
  void foto_reeks();
  void foto_nemen(const std::string& bestand);

  // The window's key preview: keys released in any of its controls reach Form_KeyUp first.
  bool toets_vooraf_bekijken(QObject* o, QEvent* e);

  QMenuBar* menubalk = nullptr;
  QMenu* Mnu_putten = nullptr;
  std::array<QAction*, 2> Mnu_putten_x{};
  QAction* Mnu_vertraging = nullptr;
  QAction* mnu_sneltoetsen = nullptr;

  QTreeWidget* TreeView2 = nullptr;
  QLabel* Label4 = nullptr;
  QFrame* Frame1 = nullptr;
  std::array<QLabel*, 6> Label1{};
  std::array<QLineEdit*, 6> Text1{};
  std::array<QPushButton*, 2> Command9{};
  QGroupBox* Frame2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QGroupBox* Frame5 = nullptr;
  std::array<QLineEdit*, 2> Text11{};
  std::array<QLabel*, 2> Label9{};
  std::array<QLabel*, 2> Label10{};
  QPushButton* Command6 = nullptr;
  QFrame* Picture1_0 = nullptr;
  std::array<QLabel*, 12> Label2{};
  QPushButton* Command2 = nullptr;
  std::array<QPushButton*, 2> Command1{};
  QFrame* Picture3 = nullptr;
  std::array<QRadioButton*, 2> Option1{};
  QFrame* Picture2 = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  QListWidget* List3 = nullptr;
  QLabel* Image1 = nullptr;
  // Measurement panels (filled by the image measurements).
  QGroupBox* Frame3 = nullptr;
  QGroupBox* Frame10 = nullptr;
  QPushButton* Command7 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QLineEdit* Text101 = nullptr;
  QLineEdit* Text103 = nullptr;
  QLineEdit* Text104 = nullptr;
  QLineEdit* Text105 = nullptr;
  QLineEdit* Text107 = nullptr;
  QLabel* Label1011 = nullptr;
  QLabel* Label1012 = nullptr;
  QLabel* Label1013 = nullptr;
  QLineEdit* Text1014 = nullptr;
  QLineEdit* Text1015 = nullptr;
  QLineEdit* Text1016 = nullptr;
  QPushButton* Command101_2 = nullptr;
  QGroupBox* Frame6 = nullptr;
  QGroupBox* Frame12 = nullptr;
  QMenu* Mnu_metingen = nullptr;
  // The standard panel.
  QFrame* Picture101 = nullptr;
  std::array<QPushButton*, 2> Command101{};
  QPushButton* Command102 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label102 = nullptr;
  QLineEdit* Text102 = nullptr;
  QGroupBox* Frame101 = nullptr;
  std::array<QLineEdit*, 2> Text108{};
  std::array<QLineEdit*, 2> Text109{};
  QLineEdit* Text1010 = nullptr;
  QLineEdit* Text1013 = nullptr;
  QPushButton* Command103 = nullptr;
  QPushButton* Command106 = nullptr;
  QPushButton* Command108 = nullptr;
  QFrame* Picture103 = nullptr;
  QLineEdit* Text106 = nullptr;
  QGroupBox* Frame102 = nullptr;
  QPlainTextEdit* Text1011 = nullptr;
  QLineEdit* Text1012 = nullptr;
  QPushButton* Command105 = nullptr;
  QPushButton* Command107 = nullptr;
  // The Kavu-type wheel-set frame and the Tolm-type lift frame.
  std::array<QRadioButton*, 4> Option3{};
  std::array<QRadioButton*, 7> Option2{};
  std::array<QLineEdit*, 7> Text10{};
  QPushButton* Command4 = nullptr;
  QLineEdit* Text9 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command5 = nullptr;
  QGroupBox* Frame103 = nullptr;
  std::array<QRadioButton*, 3> Option101{};
  std::array<QRadioButton*, 6> Option102{};
  std::array<QRadioButton*, 2> Option103{};
  QLineEdit* Text1018 = nullptr;
  QLineEdit* Text1019 = nullptr;
  QPushButton* Command1011 = nullptr;
  // The laser-dot panel.
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  std::array<QLineEdit*, 2> Text5{}, Text6{}, Text7{}, Text8{};
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Text12 = nullptr;
  QLineEdit* Text13 = nullptr;
  QLineEdit* Text14 = nullptr;
  // The diameter calibration, measurement and radial displacement.
  QGroupBox* Frame11 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QLabel* Label20 = nullptr;
  std::array<QLineEdit*, 2> Text16{}, Text17{};
  QGroupBox* Frame17 = nullptr;
  QLineEdit* Text18 = nullptr;
  QLineEdit* Text28_0 = nullptr;
  QPushButton* Command17 = nullptr;
  QTableWidget* MSFlexGrid1 = nullptr;
  std::array<QPushButton*, 2> Command11{};
  QFrame* Picture5 = nullptr;
  QFrame* Shape14 = nullptr;
  QFrame* Shape15 = nullptr;
  QFrame* Line11 = nullptr;
  QFrame* Line12 = nullptr;
  std::array<QPushButton*, 5> Command12{};
  std::array<QLineEdit*, 5> Text21{};
  QLineEdit* Text15 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label22 = nullptr;
  QGroupBox* Frame13 = nullptr;
  std::array<QLineEdit*, 2> Text23{}, Text25{}, Text19{}, Text26{}, Text27{};
  QPushButton* Command18 = nullptr;
  QPushButton* Command14 = nullptr;
  QPushButton* Command13 = nullptr;
  QGroupBox* Frame18 = nullptr;
  std::array<QPushButton*, 2> Command19{};
  std::array<QLineEdit*, 2> Text29{};
  QLineEdit* Text30 = nullptr;
  QLineEdit* Text31 = nullptr;
  QPushButton* Command20 = nullptr;
  // The angle explanation and the photo buttons.
  QFrame* Picture4 = nullptr;
  QPushButton* Command10 = nullptr;
  std::array<QPushButton*, 3> Command16{};

  bool KeyPreview = false;

  // The measuring panels the window shows over its free ground (the joint-width panels, the
  // wheel sets, the diameter, the angle's explanation): one list the layout and the lists follow.
  std::vector<QWidget*> meetpanelen() const;

  // Positions of a control as they read back, in twips.
  Module1::Rechthoek plaats_van(const QWidget* w) const;

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* besturing(const std::string& naam) const;
  // The menu bar and the area under it at the window's size.
  void vlak_indelen();
  // Where a panel placed at (links, boven) twips stands fitted whole into the area, in pixels.
  QPoint paneel_gepast(const QWidget* paneel, double links, double boven) const;
  void plaatsen(const std::map<std::string, Module1::Rechthoek>& plaats);
  // What the layout reads of the window as it stands.
  Module1::WaardataMaten maten() const;
  // What the widest unit shown beside the value boxes needs, in twips.
  double eenheid_nodig() const;
  void waardenkader_zetten();
  // The pick lists that open beside the code tree stand where they cover no measuring panel shown.
  void lijsten_vrijhouden();
  bool lijsten_bezig_ = false;
  // Each measuring panel stands in a place of its own, which scrolls it where the window has not
  // the room to show it whole; the places of the panels shown follow the last layout.
  void panelen_plaatsen();
  QSize lijstmaat(const QListWidget* l) const;
  QWidget* paneelplaats(const QWidget* paneel) const;
  bool is_meetpaneel(const QObject* o) const;
  std::map<const QWidget*, QScrollArea*> paneelplaatsen_;
  Module1::WaardataIndeling indeling_;
  bool panelen_bezig_ = false;
  void code_tonen();
  void still_laden(bool exact);
  void putonderdeel_kiezen(char deel);
  void list1_maten();
  void klaar_focus();
  void sneltoetsen_bewaren(bool door_bediener);
  int toetscode(const QKeyEvent* k) const;

  void kop_draaien(double hoek, bool vast);
  void routering_toepassen(const Module1::Routering& r);
  Module1::Routeringsinvoer routeringsinvoer() const;
  void puntjes_afstand();
  std::array<double, Module1::kDiameterRijen> rooster_spacings() const;
  bool diameter_tabel_laden();

  static constexpr int kMeldingLiftwaarden = 433;
  double kop_mm_ = 0;    // the head's pivot below the axis, mm
  double kop_hoek_ = 0;  // the head's direction, radians clockwise from 12 o'clock
  bool wandafstand_vast_ = false;
  bool label4_bezig_ = false;  // the code label's handler runs: the walk's screen state is live
  std::optional<Module1::Voegijktabel> ijktabel_;
  Module1::Lifttabel lifttabel_;
  std::array<double, Module1::kDiameterRijen> diameter_tabel_{};
  Module1::Punt punt_, vorig_punt_;
  QWidget* vlak_ = nullptr;
  Module1::Waardatascherm scherm_;
  Module1::Codeboomvorm vorm_;
  std::unique_ptr<Module1::Codewandeling> wandeling_;
  // The key preview on the whole application; removed first when the window closes, so that no
  // event while the window's parts are destroyed reaches a window that is no longer whole.
  std::unique_ptr<QObject> toetsvoorbeeld_;
  bool toepassen_bezig_ = false;
  platform::Boom* inspectieboom_ = nullptr;
  std::unordered_map<std::string, QTreeWidgetItem*> knopen_;
  // The node the walk or a click chose last; the arrow keys move the tree's current node away
  // from it without choosing.
  std::string gekozen_knoop_;
  bool geladen_ = false;
  bool rpp_verborgen_ = false;
  bool cd_gemeld_ = false;  // the hotkeys kept in memory only was said
  bool picture1_zichtbaar_ = false;
  bool ctrl_f_verwerkt_ = false;
  bool opgeslagen_ = false;       // the last Klaar stored its line  // Ctrl+F was taken on its key press; its release does nothing more
  double label1_0_wijdte_ = 1335;
  double frame2_hoogte_ = 1455;
  double eenheid_nodig_ = 0;  // of the last layout pass
  QPoint sleep_begin_;
  QWidget* sleep_panel_ = nullptr;
};
