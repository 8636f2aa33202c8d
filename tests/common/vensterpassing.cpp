#include "common/vensterpassing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolBar>

#include <functional>
#include <map>

namespace testsupport {
namespace {

std::string tekst(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

std::string naam(const QWidget* w) {
  std::string n = w->objectName().toStdString();
  if (n.empty()) n = "<" + std::string(w->metaObject()->className()) + ">";
  return n;
}

// Controls that hold others and are drawn under them; overlapping them is their purpose.
bool is_houder(const QWidget* w) {
  return !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QTabWidget*>(w) ||
         QString(w->metaObject()->className()) == "QWidget" || QString(w->metaObject()->className()) == "QFrame";
}

// Inside a scrolled area, or a part of a composite control (a combo's line edit, a scroll
// area's bars): the control lays these out itself.
bool binnen_samengesteld(const QWidget* w, const QWidget* venster) {
  for (const QWidget* p = w->parentWidget(); p && p != venster; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QMenuBar*>(p) || qobject_cast<const QToolBar*>(p) || qobject_cast<const QStatusBar*>(p))
      return true;
    if (QString(p->metaObject()->className()).startsWith("QDateTime") || QString(p->metaObject()->className()) == "QSpinBox" ||
        QString(p->metaObject()->className()) == "QDoubleSpinBox" || QString(p->metaObject()->className()) == "QTabBar")
      return true;
  }
  return false;
}

// The width a caption needs in its control, or 0 when the control shows no single-line caption.
int nodige_breedte(const QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  auto zonder_snelteken = [](QString t) {
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
  };
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()) return 0;
    int breedste = 0;
    for (const QString& regel : l->text().split('\n'))
      breedste = std::max(breedste, fm.horizontalAdvance(l->buddy() ? zonder_snelteken(regel) : regel));
    return breedste + 2 * l->margin() + l->frameWidth() * 2 + l->indent() * (l->indent() > 0);
  }
  // a read-only box that holds a note of the window, not a value: its text shows whole
  if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly() && !e->text().isEmpty()) {
    const QMargins m = e->textMargins();
    return fm.horizontalAdvance(e->text()) + m.left() + m.right() + 2 * 2 + 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return 0;
    int t = 0;
    for (const QString& regel : zonder_snelteken(b->text()).split('\n')) t = std::max(t, fm.horizontalAdvance(regel));
    const QStyle* st = w->style();
    if (qobject_cast<const QCheckBox*>(w))
      return t + st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    if (qobject_cast<const QRadioButton*>(w))
      return t + st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
             st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    if (qobject_cast<const QPushButton*>(w)) {
      const int rand = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) / 2 + st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      int pictogram = 0;
      if (!b->icon().isNull()) pictogram = b->iconSize().width() + 4;
      return t + pictogram + 2 * rand;
    }
    return t;
  }
  return 0;
}

}  // namespace

std::vector<std::string> passing_controleren(QWidget* venster) {
  std::vector<std::string> fouten;
  const std::string vn = naam(venster);
  if (QScreen* scherm = venster->screen()) {
    const QRect beschikbaar = scherm->availableGeometry();
    const QRect buiten = venster->frameGeometry();
    if (!beschikbaar.contains(buiten))
      fouten.push_back(vn + ": window " + tekst(buiten) + " outside the screen's available area " + tekst(beschikbaar));
  }
  const QRect binnen = venster->rect();
  // The order the window paints its controls in: a control before its children, a later sibling
  // over an earlier one.
  std::map<const QWidget*, int> verfvolgorde;
  std::function<void(const QWidget*)> verven = [&](const QWidget* w) {
    verfvolgorde.emplace(w, static_cast<int>(verfvolgorde.size()));
    for (const QObject* o : w->children())
      if (const auto* k = qobject_cast<const QWidget*>(o); k && !k->isWindow()) verven(k);
  };
  verven(venster);
  struct Blad {
    QWidget* w;
    QRect inhoud;   // where its caption or its field stands
    QRect geverfd;  // what it paints over the controls under it
  };
  std::vector<Blad> bladeren;
  for (QWidget* w : venster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(venster) || w->isWindow() || binnen_samengesteld(w, venster)) continue;
    if (w->width() <= 0 || w->height() <= 0) continue;
    const QRect r(w->mapTo(venster, QPoint(0, 0)), w->size());
    // inside the window and inside every control that holds it
    if (!binnen.contains(r)) {
      fouten.push_back(vn + ": " + naam(w) + " " + tekst(r) + " outside the window " + tekst(binnen));
      continue;
    }
    bool afgesneden = false;
    for (QWidget* p = w->parentWidget(); p && p != venster && !afgesneden; p = p->parentWidget()) {
      const QRect pr(p->mapTo(venster, QPoint(0, 0)), p->size());
      if (!pr.contains(r)) {
        fouten.push_back(vn + ": " + naam(w) + " " + tekst(r) + " cut by " + naam(p) + " " + tekst(pr));
        afgesneden = true;
      }
    }
    if (afgesneden) continue;
    // a wrapping caption needs its lines' height
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty() && l->textFormat() != Qt::RichText) {
      const int hoog = l->heightForWidth(l->width());
      if (hoog > l->height())
        fouten.push_back(vn + ": " + naam(w) + " \"" + l->text().toStdString() + "\" needs " + std::to_string(hoog) +
                         " pixels of height, has " + std::to_string(l->height()));
    }
    const int nodig = nodige_breedte(w);
    if (nodig > w->width()) {
      const auto* l = qobject_cast<const QLabel*>(w);
      const auto* b = qobject_cast<const QAbstractButton*>(w);
      const auto* e = qobject_cast<const QLineEdit*>(w);
      const std::string t = (l ? l->text() : b ? b->text() : e ? e->text() : QString()).toStdString();
      fouten.push_back(vn + ": " + naam(w) + " \"" + t + "\" needs " + std::to_string(nodig) + " pixels, has " +
                       std::to_string(w->width()));
    }
    // a caption is covered only where its text stands: a label taller than its lines may lie
    // under the next row
    QRect inhoud = r;
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty() && l->textFormat() != Qt::RichText) {
      const int hoog = l->wordWrap() ? l->heightForWidth(l->width()) : l->fontMetrics().height() * (int(l->text().count('\n')) + 1);
      if (l->alignment() & Qt::AlignTop) inhoud.setHeight(std::min(r.height(), std::max(1, hoog)));
    }
    // a label without a background or a frame paints its text alone; every other control its area
    QRect geverfd = r;
    if (const auto* l = qobject_cast<const QLabel*>(w);
        l && !l->autoFillBackground() && !l->styleSheet().contains("background") && l->frameShape() == QFrame::NoFrame)
      geverfd = inhoud;
    if (!is_houder(w)) bladeren.push_back({w, inhoud, geverfd});
  }
  // a tab page that scrolls shows its whole width where the screen has room for it: columns
  // beyond the page's right edge are out of sight until the user scrolls sideways
  for (QScrollArea* rol : venster->findChildren<QScrollArea*>()) {
    QWidget* blad = rol->widget();
    const bool tabblad = rol->parentWidget() && qobject_cast<QStackedWidget*>(rol->parentWidget()) &&
                         qobject_cast<QTabWidget*>(rol->parentWidget()->parentWidget());
    if (!blad || !tabblad || !rol->isVisibleTo(venster) || !rol->widgetResizable()) continue;
    const int nodig = blad->minimumSizeHint().width();
    const int ruimte = venster->screen() ? venster->screen()->availableGeometry().width() - venster->frameGeometry().width() : 0;
    if (nodig > rol->viewport()->width() && nodig - rol->viewport()->width() <= ruimte)
      fouten.push_back(vn + ": " + naam(rol) + " shows " + std::to_string(rol->viewport()->width()) + " pixels of its page " +
                       naam(blad) + ", which needs " + std::to_string(nodig));
  }
  auto over_elkaar = [](const QRect& a, const QRect& b) {
    const QRect over = a.intersected(b);
    return over.width() > 2 && over.height() > 2;
  };
  // no control lies over another of the same window, nor paints over another's caption or field
  for (size_t i = 0; i < bladeren.size(); ++i)
    for (size_t j = i + 1; j < bladeren.size(); ++j) {
      const Blad& a = bladeren[i];
      const Blad& b = bladeren[j];
      if (over_elkaar(a.inhoud, b.inhoud)) {
        fouten.push_back(vn + ": " + naam(a.w) + " " + tekst(a.inhoud) + " and " + naam(b.w) + " " + tekst(b.inhoud) +
                         " lie over each other");
        continue;
      }
      const bool b_boven = verfvolgorde[b.w] > verfvolgorde[a.w];
      const Blad& boven = b_boven ? b : a;
      const Blad& onder = b_boven ? a : b;
      if (over_elkaar(boven.geverfd, onder.inhoud))
        fouten.push_back(vn + ": " + naam(boven.w) + " " + tekst(boven.geverfd) + " covers " + naam(onder.w) + " " +
                         tekst(onder.inhoud));
    }
  return fouten;
}

}  // namespace testsupport
