/*
 * Converts a slope file to byte samples along one path, whether a user or other code starts it.
 * Choosing a folder points the file list at it, choosing a file puts its full path in Text3, and
 * the button converts whatever path Text3 then holds. Code that needs a conversion fills the same
 * box and presses the same button.
 */
#include "slope/forms/hel_form3.h"

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/mappenboom.h"
#include "platform/forms/open_venster.h"
#include "platform/schermtekst.h"
#include "platform/twips.h"
#include "slope/bytemonsters.h"
#include "slope/forms/besturing.h"

Hel_Form3::Hel_Form3(QWidget* parent) : QWidget(parent) {
  setObjectName("Hel_Form3");
  setWindowTitle("KAVU naar VAREL conversie");
  auto* vak = new QVBoxLayout(this);
  Dir1 = new platform::Mappenboom(this);
  Dir1->setObjectName("Dir1");
  File1 = new platform::Bestandslijst(this);
  File1->setObjectName("File1");
  File1->setPattern("*.hel");
  Text1 = slope::maak<QLineEdit>(this, "Text1", "Klik op een bestand");
  Text1->setReadOnly(true);
  Text1->setStyleSheet("color: rgb(255, 0, 0); background-color: rgb(192, 192, 192);");
  Text3 = slope::maak<QLineEdit>(this, "Text3", "");
  Text3->setProperty(Module1::kGegevensvak, true);
  Command1 = slope::maak<QPushButton>(this, "Command1",
                                      "Converteer onderstaand bestand naar VAREL-formaat (er wordt bfi aan naam toegevoegd");
  vak->addWidget(Dir1, 2);
  vak->addWidget(File1, 2);
  vak->addWidget(Text1);
  vak->addWidget(Text3);
  vak->addWidget(Command1);

  connect(Dir1, &platform::Mappenboom::FolderChange, this, [this](const QString&) { File1->setPath(Dir1->SelectedFolder()); });
  // Folder and name are joined with a forward slash: D:/data and a.hel give D:/data/a.hel.
  connect(File1, &platform::Bestandslijst::Click, this, [this] {
    Text3->setText(slope::scherm(File1->Path() + "/" + File1->FileName()));
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Module1::kapties_vertalen(this, "KAVU naar VAREL conversie");
  resize(twips_naar_pixels(4140), twips_naar_pixels(4190));
}

// The path comes from Text3, not from the list's selection, so this also works with nothing
// selected. Override cursors stack, so the one set here needs its own restore.
void Hel_Form3::Command1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  slope::bytemonsters_schrijven(slope::bytes(Text3->text()));
  File1->Refresh();
  QApplication::restoreOverrideCursor();
}

namespace slope {

void bytemonsters_via_venster(const std::string& pad) {
  // A reference to the kept pointer: the assignment below stores the window, and while it is set
  // later calls skip the set-up.
  auto& v = platform::open_venster<Hel_Form3>();
  if (!v) {
    v = new Hel_Form3;
    // A child of the main window, in its top right corner, never shown.
    QMdiArea* gebied = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* hoofd = qobject_cast<QMainWindow*>(w); hoofd && !gebied) gebied = hoofd->findChild<QMdiArea*>();
    if (gebied) {
      QMdiSubWindow* blad = gebied->addSubWindow(v);
      blad->hide();
      // A viewport 1000 wide and a window 280 wide give x = 720; a viewport narrower than the
      // window gives 0 instead of a negative position.
      blad->move(std::max(0, gebied->viewport()->width() - blad->width()), 0);
    }
    v->hide();
  }
  v->Text3->setText(scherm(platform::pad_als_tekst(pad)));
  // The click runs its handler directly, so Text3 must be filled first and the conversion has
  // ended on return.
  v->Command1->click();
}

}  // namespace slope
