#include "slope/forms/waterstand_export.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/lange_actie.h"
#include "slope/forms/frm_helling.h"
#include "slope/waterstand.h"

namespace {

const platform::Actiesoort kWaterstandExport("Waterstanden exporteren");

// The right button released over the button; the left one keeps its own click.
class RechtsLosFilter : public QObject {
 public:
  RechtsLosFilter(frm_helling& venster) : QObject(&venster), venster_(venster) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      slope::waterstanden_exporteren(venster_);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  frm_helling& venster_;
};

}  // namespace

namespace slope {

void waterstand_export_koppelen(frm_helling& venster) { venster.Command5->installEventFilter(new RechtsLosFilter(venster)); }

void waterstanden_exporteren(frm_helling& venster) {
  auto& h = venster.helling();
  // The list shows the selection as the export builds it: each entry joins it as it runs.
  auto meting = [&venster, &h](int i) {
    {
      const QSignalBlocker stil(venster.List1);
      // one entry joins at a time: only what differs is set
      for (int j = 0; j < venster.List1->count() && j < static_cast<int>(h.List1.items.size()); ++j)
        if (const bool gekozen = h.List1.items[static_cast<std::size_t>(j)].gekozen; venster.List1->item(j)->isSelected() != gekozen)
          venster.List1->item(j)->setSelected(gekozen);
    }
    venster.List1_Click(i);
    QApplication::processEvents();
  };
  auto wachten = [](bool aan) {
    if (aan)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  // A close of the viewer, of the program, or its end stops the export after the measurement in
  // hand, with nothing written; the window closes after it.
  platform::LangeActie actie(kWaterstandExport, venster.eigen_venster());
  slope::waterstanden_exporteren(h, meting, wachten, [&actie] { return actie.stoppen(); });
  if (actie.sluiten_na_afloop()) return;
  const QSignalBlocker stil(venster.List1);
  for (int j = 0; j < venster.List1->count() && j < static_cast<int>(h.List1.items.size()); ++j)
    venster.List1->item(j)->setSelected(h.List1.items[static_cast<std::size_t>(j)].gekozen);
}

}  // namespace slope
