#pragma once
// The work-list window "RS_COMM": the user's work list in the management database (grddatagrid),
// the list commands (Frame2: the system option, "Alles leeg", "Lees GBI in", the two manhole
// boxes of "&Add"), the connection boxes (Frame1, opened by "Connectstring", saved by "Sla op")
// and the button bar. The window is loaded hidden the first time a GBI command needs it; the
// commands call the same handlers its buttons call. The list's logic is reports/werklijst.h.
#include <functional>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "reports/werklijst.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace platform {
class Boom;
}

class frmRS_COMM : public QWidget {
  Q_OBJECT
 public:
  explicit frmRS_COMM(QWidget* parent = nullptr);
  ~frmRS_COMM() override;

  // The tree that "Lees GBI in" rebuilds (the inspection window's); without one it does nothing.
  void boom_instellen(platform::Boom* boom) { boom_ = boom; }

  // "Alles leeg" (1, after asking) and "Lees GBI in" (2).
  void Command3_Click(int index);
  void cmdAdd_Click();
  void cmdDelete_Click();
  void cmdRefresh_Click();
  void cmdClose_Click();
  // "Sla op": the connection file and the password setting; the password box is emptied.
  void Command1_Click();
  // "Connectstring": shows or hides the connection boxes.
  void Command2_Click();

  // The grid shows the user's work list read anew (nothing when the database failed).
  void grid_verversen();
  // The grid shows `lijst`.
  void grid_tonen(const std::vector<Module_RScom::Werklijstrij>& lijst);
  // "Lees GBI in" over the work list `lijst`; the not-found pipes are told.
  void lees_gbi_in(const std::vector<Module_RScom::Werklijstrij>& lijst);
  // Stelkader (Option1_1) chosen.
  bool stelkader() const;

  QTableView* grddatagrid = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QRadioButton* Option1[2] = {};
  QPushButton* Command3[3] = {};  // 1 "Alles leeg", 2 "Lees GBI in"; 0 has no action and is not built
  QLineEdit* Text2[3] = {};
  QLabel* Label2[3] = {};
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text1[4] = {};
  QLabel* Label1[4] = {};
  QPushButton* Command1 = nullptr;
  QWidget* picButtons = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdRefresh = nullptr;
  QPushButton* cmdClose = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* datPrimaryRS = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void kapties_passen();

 private:
  // Runs one of the window's commands on the database and shows the list as it then stands, read
  // in the same command. A command the database failed (locked, gone) or did not answer in time is
  // told once. `werk` runs off the window's thread and holds what it uses by value.
  std::optional<Module_RScom::Opdrachtuitkomst> opdracht_uitvoeren(std::function<void()> werk);

  QStandardItemModel* model_ = nullptr;
  platform::Boom* boom_ = nullptr;
};

namespace Rapport {
// The window, loaded hidden when it is not.
frmRS_COMM& werklijstvenster();
// The loaded window, or null.
frmRS_COMM* geladen_werklijstvenster();
// Closes the window (tests, the end of the program).
void werklijstvenster_sluiten();
// How a command's failures are told: the link to the management system checked first or not,
// the message of a connection that does not open, and the words before the database's failure.
struct Werklijstmeldingen {
  bool koppeling_nagaan = false;
  int geen_verbinding = 454;
  std::string kop;
};
// One command of the work list from a window (the list's own or the GBI menu's): the connection
// file read, then the command run as Module_RScom::opdracht, the crew's input to `venster` held and
// the pointer the hourglass meanwhile. A failure (the file, the link, the connection, the database,
// no answer within the limit) is told once and gives none; so does a second command while one runs.
// Done, `lijstvenster`'s grid shows the list the command read back.
std::optional<Module_RScom::Opdrachtuitkomst> werklijstopdracht(std::function<void()> werk, frmRS_COMM& lijstvenster,
                                                                QWidget* venster, const Werklijstmeldingen& m = {});
}  // namespace Rapport
