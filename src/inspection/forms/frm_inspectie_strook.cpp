// The diagram strip of the window: its drawing calls go into the up-call table, so that the row
// selection, the evaluation and the live work draw on `Picture2`; its mouse, the zoom menu of the
// enlarged scanner image, and the hotkey panel dragged onto the photo preview or a panel.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"

namespace {

constexpr const char* kSleepsoort = "application/x-kavorint-besturing";

// Calls `doe` for the events of one control.
class Sleepfilter : public QObject {
 public:
  Sleepfilter(QObject* ouder, std::function<bool(QEvent*)> doe) : QObject(ouder), doe_(std::move(doe)) {}
  bool eventFilter(QObject*, QEvent* e) override { return doe_(e); }

 private:
  std::function<bool(QEvent*)> doe_;
};

}  // namespace

void Frm_inspectie::strook_inrichten() {
  diagram::Vensterdelen d;
  d.Picture2 = Picture2;
  d.Label1_0 = Label1[0];
  d.Label1_1 = Label1[1];
  d.boom = &TreeView1->boom();
  d.wat_is = wat_is;
  d.Image1 = Image1;
  d.SSTab1 = SSTab1;
  d.laatste_waarneming_bepalen = [this](platform::Knoop* node, float& b, float& e) {
    laatste_waarneming_bepalen(node, b, e);
  };
  d.opname_loopt = [this] { return digvid_icoon != "film_camera.gif" || recorder_icoon != "recorder.gif"; };
  d.check5 = [this] { return Check5->isChecked(); };
  d.boom_dubbelklik = [this] {
    if (TreeView1->DblClick) TreeView1->DblClick();
  };
  d.popup = [this](const std::string& naam, const QPoint& plek) { popup_openen(naam, plek); };
  strook_ = std::make_shared<diagram::Strookbeeld>(d);
  strook_->haken_installeren();
  for (int n = 1; n <= 4; ++n)
    menu_koppelen("mnu_vergroten_x_" + std::to_string(n), [this, n] { strook_->mnu_vergroten_x_Click(n); });

  // The hotkey panel can be dragged; dropped on the photo preview it stays where it was dropped
  // over the preview, dropped on a panel it moves to the drop point.
  Picture11->installEventFilter(new Sleepfilter(Picture11, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* drag = new QDrag(Picture11);
    auto* gegevens = new QMimeData;
    gegevens->setData(kSleepsoort, "Picture11");
    drag->setMimeData(gegevens);
    drag->exec(Qt::MoveAction);
    return false;
  }));
  auto ontvanger = [this](QWidget* doel, bool foto) {
    doel->setAcceptDrops(true);
    doel->installEventFilter(new Sleepfilter(doel, [this, doel, foto](QEvent* e) {
      if (e->type() == QEvent::DragEnter) {
        auto* de = static_cast<QDragEnterEvent*>(e);
        if (!de->mimeData()->hasFormat(kSleepsoort)) return false;
        de->acceptProposedAction();
        return true;
      }
      if (e->type() != QEvent::Drop) return false;
      auto* de = static_cast<QDropEvent*>(e);
      if (!de->mimeData()->hasFormat(kSleepsoort)) return false;
      if (foto) QApplication::beep();
      QWidget* houder = Picture11->parentWidget();
      Picture11->move(houder->mapFromGlobal(doel->mapToGlobal(de->position().toPoint())));
      de->acceptProposedAction();
      return true;
    }));
  };
  ontvanger(Image1, true);
  for (QFrame* paneel : Frame8) ontvanger(paneel, false);
}

diagram::Strookbeeld& Frm_inspectie::strook() { return *strook_; }
