#pragma once
// The program's frame: it starts the program in its fixed order, holds the inspection window and
// closes everything down.
#include <QMainWindow>

#include <functional>

#include "core/opstart.h"

class QMdiArea;
class QMdiSubWindow;
class Inspectievenster;

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  using VensterFabriek = std::function<Inspectievenster*()>;
  explicit MDIForm1(VensterFabriek maak_inspectievenster, QWidget* parent = nullptr);

  // The start-up; false when it ended the program (the platform check).
  bool laden(const std::string& opdrachtregel);
  // The layout of the inspection window inside the frame.
  void MDIForm_Resize();

  Inspectievenster* Frm_inspectie() const { return frm_inspectie_; }
  QMdiArea* mdi() const { return mdi_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MDIForm_Click();
  void MDIForm_Unload();

  VensterFabriek maak_inspectievenster_;
  QMdiArea* mdi_ = nullptr;
  Inspectievenster* frm_inspectie_ = nullptr;
  QMdiSubWindow* sub_ = nullptr;
  bool ontladen_ = false;
};
