#pragma once
// The repair-advice window "Reparatie advies": the observations of one pipe that call for a
// repair decision (List1, a click toggles an entry), the preview of the damage report (Picture1)
// with its two photo buffers, and the three report buttons. A window of its own, not a child of
// the main window; the list, texts, actions and sheets are reports/schadeverslag.h.
#include <QWidget>

#include <string>
#include <vector>

#include "platform/beeldbuffer.h"
#include "reports/schadeverslag.h"

class QListWidget;
class QPushButton;

namespace platform {
class Knoop;
class Tekenbox;
}  // namespace platform

class frm_schade_actie : public QWidget {
  Q_OBJECT
 public:
  explicit frm_schade_actie(QWidget* parent = nullptr);
  ~frm_schade_actie() override;

  void Form_Load();
  void alles_zetten();
  // "Op scherm" (0), "Naar printer" (1), "Alles naar printer" (2).
  void Command1_Click(int index);
  // The list of a pipe node; the window keeps the pipe's and the file's header for the report.
  void vullen(const platform::Knoop& streng);

  // The texts and the action of one entry, for the header this window was filled for.
  Rapport::Schadeteksten karkarkwankwan(const std::string& waarneming) const;

  QListWidget* List1 = nullptr;
  platform::Tekenbox* Picture1 = nullptr;
  platform::Beeldbuffer Picbuf1;
  platform::Beeldbuffer Picbuf2;
  QPushButton* Command1[3] = {};
  // The report margin in percent, with "." as its decimal sign.
  std::string marge = "2.5";
  // The letterhead line at the foot of every sheet; empty: none.
  std::string briefhoofd;

  const std::vector<std::string>& lijst() const { return lijst_; }
  const Rapport::Schadekop& kop() const { return kop_; }

 private:
  std::vector<std::string> lijst_;
  Rapport::Schadekop kop_;
};

namespace Rapport {
// The window, loaded (hidden) when it is not.
frm_schade_actie& schade_actie_laden();
// The loaded window, or null.
frm_schade_actie* geladen_schade_actie();
}  // namespace Rapport
