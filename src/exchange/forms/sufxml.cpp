/*
 * Builds the converter window widget by widget and passes what the user does on to omzetter_,
 * which holds the state of the conversion. A click in the folder tree points both file lists at
 * that folder, a click in a list hands the chosen file to omzetter_, and a button runs one
 * conversion step through stap(). After a file choice or a step, tonen() copies the info list,
 * title and button states back from omzetter_. While a step runs, bezig_ turns away a second step
 * or file choice.
 */
#include "exchange/forms/sufxml.h"

#include <QFont>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <QPushButton>

#include "core/bestand_lezen.h"
#include "core/forms/kapties_vertalen.h"
#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/infolijst.h"
#include "platform/forms/mappenboom.h"

namespace {

QString tekst(const std::string& s) { return platform::cp1252_naar_unicode(s); }

// Places are given in twips, as the window was laid out.
template <class T>
T* maak(QWidget* ouder, const char* naam, int x, int y, int b, int h) {
  // The parent owns the widget: Qt deletes it along with the window, so the raw pointers kept in
  // the class are never deleted by hand.
  auto* w = new T(ouder);
  w->setObjectName(naam);
  // Fifteen twips make one pixel, so a width of 4335 becomes 289. The division is on whole numbers
  // and drops any remainder.
  w->setGeometry(x / 15, y / 15, b / 15, h / 15);
  return w;
}
QLabel* label(QWidget* ouder, const char* naam, const char* t, int x, int y, int b, int h) {
  auto* l = maak<QLabel>(ouder, naam, x, y, b, h);
  l->setText(t);
  // Wrapping has to be on before the height is asked for below, as heightForWidth then counts the
  // wrapped lines at this width.
  l->setWordWrap(true);
  // a caption that wraps takes the height of its lines
  l->resize(l->width(), std::max(l->height(), l->heightForWidth(l->width())));
  return l;
}
QPushButton* knop(QWidget* ouder, const char* naam, const char* t, int x, int y, int b, int h) {
  auto* k = maak<QPushButton>(ouder, naam, x, y, b, h);
  k->setText(t);
  return k;
}

}  // namespace

// Qt::Window makes this a window of its own even when a parent is given; the parent then only owns
// it.
SUFXML::SUFXML(std::function<void(const std::string& pad)> herlezen, QWidget* parent)
    : QWidget(parent, Qt::Window), herlezen_(std::move(herlezen)) {
  setObjectName("SUFXML");
  setWindowTitle("Export naar SUF-XML");
  resize(13620 / 15, 11835 / 15);

  Picture1 = maak<QFrame>(this, "Picture1", 120, 480, 12255, 4335);
  Picture1->setFrameShape(QFrame::Box);
  Label3 = label(Picture1, "Label3",
                 "Zoek het bestand op dat geconverteerd moet worden. Van een RIB kun je een RIBX maken en van een RIBX een RIB", 120,
                 120, 11175, 375);
  FolderTreeview1 = maak<platform::Mappenboom>(Picture1, "FolderTreeview1", 120, 600, 4335, 2940);
  File1[0] = maak<platform::Bestandslijst>(Picture1, "File1_0", 4560, 600, 3255, 2820);
  File1[0]->setPattern("*.RIB;*.RIBX");
  Label1 = label(Picture1, "Label1", "RIB en RIBX bestanden", 4560, 3720, 3255, 375);
  File1[1] = maak<platform::Bestandslijst>(Picture1, "File1_1", 8040, 600, 3255, 2820);
  File1[1]->setPattern("*.RMB");
  Label2 = label(Picture1, "Label2", "De RMB-standen die bij de RIB-bestanden staan", 8040, 3720, 3015, 375);

  Picture2 = maak<QFrame>(this, "Picture2", 120, 5040, 4215, 1935);
  Picture2->setFrameShape(QFrame::Box);
  Label4 = label(Picture2, "Label4", "Conversie RIB naar RIBX", 360, 120, 3735, 255);
  Command6 = knop(Picture2, "Command6", "Sorteer RIB-bestand", 240, 480, 2295, 375);
  Command5 = knop(Picture2, "Command5", "Is al gesorteerd", 2520, 480, 1575, 375);
  Command2 = knop(Picture2, "Command2", "Lees RIB-bestand in in", 240, 840, 2295, 375);
  Command1 = knop(Picture2, "Command1", "Schrijf RIBX", 240, 1200, 2295, 375);

  Picture3 = maak<QFrame>(this, "Picture3", 4560, 5040, 3855, 1935);
  Picture3->setFrameShape(QFrame::Box);
  Label5 = label(Picture3, "Label5", "Conversie RIBX naar RIB", 360, 120, 3015, 375);
  Command3 = knop(Picture3, "Command3", "Lees RIBX in", 360, 480, 2295, 375);
  Command4 = knop(Picture3, "Command4", "Schrijf RIB", 360, 840, 2295, 375);

  Label6 = label(this, "Label6", "Info-scherm", 120, 7320, 3255, 375);
  QFont groot("MS Sans Serif", 12);
  groot.setBold(true);
  Label6->setFont(groot);
  List1 = maak<platform::Infolijst>(this, "List1", 120, 7800, 13455, 2580);
  List1->setFont(QFont("Courier New", 8));

  connect(FolderTreeview1, &platform::Mappenboom::Click, this, [this] { FolderTreeview1_Click(); });
  // The index is captured by value, so each list keeps reporting its own number after the loop has
  // ended.
  for (int i = 0; i < 2; ++i)
    connect(File1[static_cast<size_t>(i)], &platform::Bestandslijst::Click, this, [this, i] { File1_Click(i); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

  Form_Load();
  // The lists follow the folder the user moves to by keyboard as by mouse: an arrow or the first
  // letters of a name move the selection, Return confirms it. Connected after the load, which
  // sets the first list alone.
  connect(FolderTreeview1, &platform::Mappenboom::FolderChange, this, [this] { FolderTreeview1_Click(); });
  connect(FolderTreeview1, &platform::Mappenboom::KeyDown, this, [this](int toets, int) {
    if (toets == 13) FolderTreeview1_Click();
  });
}

std::string SUFXML::setup_pad() {
  // The file name is joined on without a separator, so the folder has to arrive with its own at
  // the end.
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return map + "setup.ini";
}

void SUFXML::Form_Load() {
  // a French crew reads the converter in French too
  Module1::kapties_vertalen(this, "SUFXML");
  // The tree is the whole file system, so that a file anywhere can be reached from it.
  FolderTreeview1->setRootFolder("/");
  // It opens at the folder of the last file chosen here; without one (a missing or empty
  // setup.ini, a folder that is gone) at the folder of the file open in the program, else at the
  // user's folder, else where the program was started.
  std::vector<std::string> kandidaten;
  if (const auto gelezen = Module1::bestand_lezen(setup_pad(), platform::Leessoort::instellingen)) {
    Module1::regels_doorlopen(gelezen->inhoud, [&kandidaten](int64_t positie, std::string_view r) {
      // Position 1 is where File1_Click puts the folder; the file name behind it is not used here.
      if (positie == 1) kandidaten.emplace_back(r);
    });
  }
  const auto& s = Module1::state();
  const std::string open = Module1::bijsnijden(s.huidig_inspectiebestand);
  if (!open.empty()) kandidaten.push_back(std::filesystem::path(open).parent_path().string());
  kandidaten.push_back(s.huidige_map);
  // With an error code the call does not throw. On failure it gives an empty path, which the loop
  // below skips.
  std::error_code fout;
  kandidaten.push_back(std::filesystem::current_path(fout).string());
  for (const std::string& map : kandidaten) {
    if (map.empty() || !FolderTreeview1->setSelectedFolder(map)) continue;
    // The path is read back from the tree, so list and tree show the same folder. The RMB list
    // stays unset until a folder is clicked or confirmed.
    File1[0]->setPath(FolderTreeview1->SelectedFolder());
    break;
  }
  tonen();
}

void SUFXML::FolderTreeview1_Click() {
  const std::string map = FolderTreeview1->SelectedFolder();
  // Without a selected folder both lists keep what they show.
  if (map.empty()) return;
  for (auto* lijst : File1) lijst->setPath(map);
}

void SUFXML::File1_Click(int index) {
  // A step in progress works on the file chosen earlier, so a click must not swap it halfway.
  if (bezig_) return;
  const auto* lijst = File1[static_cast<size_t>(index)];
  omzetter_.bestand_geklikt(index, lijst->Path(), lijst->FileName());
  // Only a choice in the RIB and RIBX list is remembered for the next start; an RMB choice leaves
  // setup.ini as it is. The folder comes first because Form_Load reads that entry.
  if (index == 0) {
    const Module1::Schrijfmeldingen_stil stil;
    Module1::bestand_aanmaken_of_vervangen(setup_pad(), lijst->Path() + "\r\n" + lijst->FileName() + "\r\n");
  }
  tonen();
}

void SUFXML::Command6_Click() {
  stap([this] { return omzetter_.sorteren(herlezen_); });
}
void SUFXML::Command5_Click() {
  // Declaring the file sorted yields no messages, so an empty list is returned to fit what stap()
  // expects.
  stap([this] {
    omzetter_.is_al_gesorteerd();
    return std::vector<std::string>{};
  });
}
void SUFXML::Command2_Click() {
  stap([this] { return omzetter_.rib_lezen(); });
}
void SUFXML::Command1_Click() {
  stap([this] {
    auto meldingen = omzetter_.ribx_maken();
    // The list is read again inside the step, so the new file is already there when the messages
    // appear.
    File1[0]->Refresh();
    return meldingen;
  });
}

void SUFXML::Command3_Click() {
  stap([this] { return omzetter_.ribx_lezen(); });
}
void SUFXML::Command4_Click() {
  stap([this] {
    // The question goes in as a callback, so the logic can ask the user without knowing about
    // dialogs. Any answer other than Yes counts as no.
    auto meldingen = omzetter_.rib_maken([](const std::string& vraag) { return platform::MsgBox(vraag, platform::vbYesNo) == platform::vbYes; });
    File1[0]->Refresh();
    return meldingen;
  });
}

// Marks the window busy, runs the step and only then shows its messages. The buttons are switched
// off here and get their new state from tonen(), which asks omzetter_ what is possible after the
// step.
void SUFXML::stap(const std::function<std::vector<std::string>()>& doe) {
  if (bezig_) return;
  bezig_ = true;
  for (QPushButton* k : {Command1, Command2, Command3, Command4, Command5, Command6}) k->setEnabled(false);
  setCursor(Qt::WaitCursor);
  const std::vector<std::string> meldingen = doe();
  unsetCursor();
  // Cleared before the message boxes, which belong to a finished step.
  bezig_ = false;
  tonen();
  platform::Meldingen(meldingen);
}

void SUFXML::tonen() {
  // the info list shows the lines of the files as they are
  List1->regels_tonen(omzetter_.lijst);
  // An empty title leaves the current one standing, at first the one set in the constructor.
  if (!omzetter_.titel.empty()) setWindowTitle(tekst(omzetter_.titel));
  const Sufxml::Knoppen& k = omzetter_.knoppen;
  Command6->setEnabled(k.sorteer);
  Command2->setEnabled(k.lees_rib);
  Command1->setEnabled(k.schrijf_ribx);
  // Declaring a file sorted is on offer whatever the state; the other five buttons follow
  // omzetter_.
  Command5->setEnabled(true);
  Command3->setEnabled(k.lees_ribx);
  Command4->setEnabled(k.schrijf_rib);
}
