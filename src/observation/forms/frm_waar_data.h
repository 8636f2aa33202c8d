#pragma once
// The observation window: the code tree of the standard in force, the data boxes, the clock picker,
// the remark, the measured values and the measurement panels, over the whole screen. Loaded once,
// then hidden and shown for each observation; the inspection window shows it through the up-call
// table. Its decisions live in the observation logic (codeboom, klokkiezer, waardata_indeling,
// waardata); this class applies them to its controls.
#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "core/indeling.h"
#include "observation/codewandeling.h"

#include <memory>

class QAction;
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
  void klok_tonen();  // the picker's colours, "OK"'s caption and the Klaar buttons from the model

  // Layout.
  void indeling_zetten();
  void Form_DragDrop(const std::string& panel, double x, double y);
  void TreeView2_DragDrop(const std::string& panel, double x, double y);
  void Command9_Click(int index);

  // The least of the measurement panels: filled for the observation's line; the still.
  void voegwijdte_initialiseren();
  void image1_goedzetten();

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

  bool KeyPreview = false;

  // Positions of a control as they read back, in twips.
  Module1::Rechthoek plaats_van(const QWidget* w) const;

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* besturing(const std::string& naam) const;
  void plaatsen(const std::map<std::string, Module1::Rechthoek>& plaats);
  void code_tonen();
  void still_laden(bool exact);
  void putonderdeel_kiezen(char deel);
  void list1_maten();
  void klaar_focus();
  void sneltoetsen_bewaren(bool door_bediener);
  int toetscode(const QKeyEvent* k) const;

  QWidget* vlak_ = nullptr;
  Module1::Waardatascherm scherm_;
  Module1::Codeboomvorm vorm_;
  std::unique_ptr<Module1::Codewandeling> wandeling_;
  bool toepassen_bezig_ = false;
  platform::Boom* inspectieboom_ = nullptr;
  std::unordered_map<std::string, QTreeWidgetItem*> knopen_;
  bool geladen_ = false;
  bool rpp_verborgen_ = false;
  bool cd_gemeld_ = false;  // the hotkeys kept in memory only was said
  bool picture1_zichtbaar_ = false;
  bool ctrl_f_verwerkt_ = false;
  bool opgeslagen_ = false;       // the last Klaar stored its line  // Ctrl+F was taken on its key press; its release does nothing more
  double label1_0_wijdte_ = 1335;
  double frame2_hoogte_ = 1455;
  QPoint sleep_begin_;
  QWidget* sleep_panel_ = nullptr;
};
