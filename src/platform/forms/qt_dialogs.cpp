#include "platform/forms/qt_dialogs.h"
#include "platform/forms/qt_printers.h"
#include "platform/schermtekst.h"

#include "platform/cp1252.h"
#include "platform/forms/beeldvenster.h"
#include "platform/forms/infolijst.h"
#include "platform/lange_actie.h"
#include "platform/meldingen.h"
#include "platform/printers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QDialog>
#include <QDialogButtonBox>
#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <optional>

namespace platform {
namespace {

QMessageBox::StandardButton qt_knop(int antwoord) {
  switch (antwoord) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
  }
}

QString titel_of_programma(const std::string& titel) {
  return titel.empty() ? QStringLiteral("Kavorint_EN") : cp1252_naar_unicode(titel);
}

// The width a window manager's title bar needs to show `titel` whole: the text in a bold face of
// the program's font, and beside it the bar's icon and its buttons. A question box is made at
// least this wide, so that its title ("Afstand ingeven") is not cut.
// The width the window manager's title bar needs for `titel` whole, never more than the screen
// the boxes open on has room for: a longer title is cut rather than the box pushed off the screen.
int titelbreedte(const QString& titel) {
  QFont vet = QApplication::font();
  vet.setBold(true);
  const int nodig = QFontMetrics(vet).horizontalAdvance(titel) + 120;
  const QScreen* scherm = QApplication::primaryScreen();
  return scherm ? std::min(nodig, scherm->availableGeometry().width() - 40) : nodig;
}

// A box's question or heading wraps at the screen's width instead of widening the box past it.
void tekst_laten_afbreken(QLabel* l) {
  if (!l) return;
  l->setWordWrap(true);
  if (const QScreen* scherm = QApplication::primaryScreen()) l->setMaximumWidth(scherm->availableGeometry().width() - 80);
}

}  // namespace

QString filter_naar_qt(const std::string& filter) {
  const QStringList delen = cp1252_naar_unicode(filter).split('|');
  QStringList uit;
  for (int i = 0; i + 1 < delen.size(); i += 2) {
    QString patronen = delen[i + 1];
    patronen.replace(';', ' ');
    uit << delen[i] + " (" + patronen + ")";
  }
  return uit.join(QStringLiteral(";;"));
}

QtDialogs::QtDialogs() {
  static const bool ingesteld = [] {
    bij_einde([] {
      // once the event that asked the end is handled; a box answered so gives its default answer
      QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) d->reject();
      });
    });
    return true;
  }();
  (void)ingesteld;
}

namespace {
// A message box of `stijl` under `titel`, all but its text.
void doos_inrichten(QMessageBox& box, int stijl, const std::string& titel) {
  box.setWindowTitle(titel_of_programma(titel));
  switch (stijl & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  for (int a : knoppen_van(stijl)) box.addButton(qt_knop(a));
  box.setDefaultButton(qt_knop(standaard_antwoord(stijl)));
  const auto knoppen = knoppen_van(stijl);
  if (knoppen.size() == 1) box.setEscapeButton(qt_knop(knoppen[0]));
  // The box sizes itself from its layout: a strut across its grid gives it the title's width.
  if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
    raster->addItem(new QSpacerItem(titelbreedte(box.windowTitle()) - raster->contentsMargins().left() -
                                        raster->contentsMargins().right(),
                                    0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                    raster->rowCount(), 0, 1, raster->columnCount());
}

// The box's text, the box to be placed as a new box is.
void doos_tekst_zetten(QMessageBox& box, const std::string& tekst) {
  box.setText(schermtekst(tekst));
  box.setAttribute(Qt::WA_Moved, false);
}
}  // namespace

int QtDialogs::MsgBox(const std::string& tekst, int stijl, const std::string& titel) {
  QMessageBox box(platform::vraag_ouder());
  doos_inrichten(box, stijl, titel);
  doos_tekst_zetten(box, tekst);
  const int gekozen = box.exec();
  const auto knoppen = knoppen_van(stijl);
  for (int a : knoppen)
    if (gekozen == qt_knop(a)) return a;
  return knoppen.back() == vbCancel ? vbCancel : standaard_antwoord(stijl);
}

namespace {
// The box of a series of messages, which stays on the screen from the first message to the answer
// to the last. The answer to a message with one after it (its OK or Escape, its ×, or the
// program's end answering it as Escape does) shows that next one in the box as it stands; only
// the last closes it. A box closed and shown again has its window destroyed and made anew, which
// the window manager maps again, and the main window repaints at each switch of the active
// window, twice a message.
class Reeksdoos : public QMessageBox {
 public:
  Reeksdoos(QWidget* ouder, const std::vector<std::string>& teksten) : QMessageBox(ouder), teksten_(teksten) {}

  // Shows the first message and waits until the last is answered. The box's buttons and title
  // are in place.
  void tonen() {
    // A button closes the box by a way of its own, past done(): its click is taken here, and a
    // click on the last message answers as done() does.
    if (auto* knoppen = findChild<QDialogButtonBox*>()) {
      QObject::disconnect(knoppen, &QDialogButtonBox::clicked, this, nullptr);
      QObject::connect(knoppen, &QDialogButtonBox::clicked, this,
                       [this](QAbstractButton* knop) { done(standardButton(knop)); });
    }
    // A text that wraps leaves the box wrapping: each message finds the box as a new one has it.
    label_ = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    afbreken_ = label_ && label_->wordWrap();
    tekst_zetten(teksten_.front());
    volgende_ = 1;
    (void)exec();
  }

  void done(int antwoord) override {
    if (!isVisible() || volgende_ >= teksten_.size()) {
      QMessageBox::done(antwoord);
      return;
    }
    tekst_zetten(teksten_[volgende_++]);
    // Placed, sized and announced as a box that shows: its show event lays it out for its text,
    // centres it over its parent again and tells the screen reader of the new message.
    QShowEvent toon;
    QCoreApplication::sendEvent(this, &toon);
  }

 private:
  void tekst_zetten(const std::string& tekst) {
    if (label_) label_->setWordWrap(afbreken_);
    doos_tekst_zetten(*this, tekst);
  }

  const std::vector<std::string>& teksten_;
  size_t volgende_ = 0;
  QLabel* label_ = nullptr;
  bool afbreken_ = false;
};
}  // namespace

// One box for them all, which stays on the screen: between two messages only its text changes
// (Reeksdoos). A new box builds its widgets, reads its buttons' icons from their images and lays
// itself out; a box closed and shown again has a new window, which the window manager maps.
void QtDialogs::Meldingen(const std::vector<std::string>& teksten, int stijl, const std::string& titel) {
  if (teksten.empty()) return;
  Reeksdoos box(platform::vraag_ouder(), teksten);
  doos_inrichten(box, stijl & ~7, titel);
  box.tonen();
}

void QtDialogs::Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) {
  QDialog d(platform::vraag_ouder());
  d.setWindowTitle(titel_of_programma(titel));
  auto* laag = new QVBoxLayout(&d);
  auto* tekst = new QLabel(schermtekst(kop), &d);
  tekst->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tekst_laten_afbreken(tekst);
  laag->addWidget(tekst);
  auto* lijst = new Infolijst(&d);
  lijst->setObjectName(QStringLiteral("Lijst"));
  lijst->regels_tonen(regels);
  laag->addWidget(lijst, 1);
  auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
  QObject::connect(knoppen, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  laag->addWidget(knoppen);
  // as wide as the screen allows the lines, as high as half of it: the list scrolls
  d.resize(std::max(titelbreedte(d.windowTitle()), 900), 480);
  d.exec();
}

std::string QtDialogs::InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) {
  QInputDialog d(platform::vraag_ouder());
  d.setWindowTitle(titel_of_programma(titel));
  d.setLabelText(schermtekst(vraag));
  d.setInputMode(QInputDialog::TextInput);
  d.setTextEchoMode(QLineEdit::Normal);
  d.setTextValue(cp1252_naar_unicode(standaard));
  tekst_laten_afbreken(d.findChild<QLabel*>());
  // the box's layout keeps its own minimum: the answer's field, as wide as the box's inside, takes
  // the width the title needs
  (void)d.sizeHint();  // lays the box out
  if (auto* vak = d.findChild<QLineEdit*>(); vak && d.layout()) {
    const QMargins m = d.layout()->contentsMargins();
    vak->setMinimumWidth(std::max(vak->minimumSizeHint().width(), titelbreedte(d.windowTitle()) - m.left() - m.right()));
  }
  if (d.exec() != QDialog::Accepted) return {};
  return unicode_naar_cp1252(d.textValue());
}

namespace {
std::function<void()>& schermbel() {
  static std::function<void()> bel;
  return bel;
}
}  // namespace

void schermbel_instellen(std::function<void()> bel) { schermbel() = std::move(bel); }

// A bell sounds for about a tenth of a second: the bells asked meanwhile are heard as that one.
// A file read with hundreds of duplicate IDs beeps for each as it is read; sent one by one, each
// with the screen's connection flushed, they cost its opening more than its tree's rows.
void QtDialogs::Beep() {
  using Klok = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kKlinkduur{100};
  static std::optional<Klok::time_point> geluid;
  const auto nu = Klok::now();
  if (geluid && nu - *geluid < kKlinkduur) return;
  geluid = nu;
  if (schermbel()) schermbel()();
  else QApplication::beep();
}

std::string QtDialogs::BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) {
  return QFileDialog::getOpenFileName(platform::vraag_ouder(), titel_of_programma(titel),
                                      pad_naar_qstring(map), filter_naar_qt(filter))
      .toStdString();
}

std::string QtDialogs::BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) {
  // The caller asks through these dialogs before it replaces an existing file.
  return QFileDialog::getSaveFileName(platform::vraag_ouder(), titel_of_programma(titel),
                                      pad_naar_qstring(map), filter_naar_qt(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite)
      .toStdString();
}

std::string QtDialogs::MapKiezen(const std::string& titel, const std::string& map) {
  return QFileDialog::getExistingDirectory(platform::vraag_ouder(), titel_of_programma(titel),
                                           pad_naar_qstring(map))
      .toStdString();
}

std::string QtDialogs::PrinterKiezen(const std::vector<std::string>& printers, const std::string& huidig) {
  QStringList namen;
  int begin = 0;
  for (const auto& p : printers) {
    if (p == huidig) begin = static_cast<int>(namen.size());
    namen << cp1252_naar_unicode(printernaam_getoond(p));
  }
  bool ok = false;
  const QString woord = cp1252_naar_unicode(schermmelding(982, "Printer"));
  const QString keuze = QInputDialog::getItem(platform::vraag_ouder(), woord, woord, namen, begin, false, &ok);
  if (!ok) return {};
  // the device name as the list holds it: the PDF file's stored name, whatever the language shows
  const auto i = namen.indexOf(keuze);
  return i < 0 ? std::string() : printers[static_cast<size_t>(i)];
}

std::optional<std::uint32_t> QtDialogs::KleurKiezen(std::uint32_t begin) {
  const QColor k = QColorDialog::getColor(QColor(int(begin & 0xFF), int((begin >> 8) & 0xFF), int((begin >> 16) & 0xFF)),
                                          platform::vraag_ouder());
  if (!k.isValid()) return std::nullopt;
  return std::uint32_t(k.red()) | std::uint32_t(k.green()) << 8 | std::uint32_t(k.blue()) << 16;
}

std::optional<Lettertype> QtDialogs::LettertypeKiezen(const Lettertype& begin, bool) {
  // The dialog lists installed families only: a Windows name in force (Arial) is opened on the
  // family it is mapped to, and OK on that family keeps the name in force.
  QFont f;
  if (!begin.naam.empty()) f.setFamily(QFontInfo(QFont(cp1252_naar_unicode(begin.naam))).family());
  if (begin.grootte > 0) f.setPointSizeF(begin.grootte);
  // The fonts in force are upright and of normal weight: the dialog opens on that style of the
  // family, which it would otherwise take as the first of its list (a bold or oblique one).
  const QString familie = f.family();
  for (const QString& stijl : QFontDatabase::styles(familie)) {
    const QFont vorm = QFontDatabase::font(familie, stijl, 10);
    if (QFontDatabase::weight(familie, stijl) == QFont::Normal && vorm.style() == QFont::StyleNormal &&
        !stijl.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive) &&
        !stijl.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) &&
        !stijl.contains(QStringLiteral("Condensed"), Qt::CaseInsensitive)) {
      f.setStyleName(stijl);
      break;
    }
  }
  bool ok = false;
  const QFont gekozen = QFontDialog::getFont(&ok, f, platform::vraag_ouder());
  if (!ok) return std::nullopt;
  const bool zelfde = !begin.naam.empty() && gekozen.family() == f.family();
  return Lettertype{zelfde ? begin.naam : unicode_naar_cp1252(gekozen.family()), gekozen.pointSizeF()};
}

std::optional<Afdrukdoel> QtDialogs::AfdrukdoelKiezen(const std::string& printer) {
  // Without a print queue the dialog offers its PDF file. The job is drawn on the dialog's own
  // device, as the user left it.
  std::unique_ptr<QPrinter> p = dialoogprinter(printer);
  QPrintDialog d(p.get(), platform::vraag_ouder());
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  Afdrukdoel doel;
  if (p->outputFormat() == QPrinter::PdfFormat || p->printerName().isEmpty()) {
    p->setOutputFormat(QPrinter::PdfFormat);
    doel.pdf = p->outputFileName().toStdString();
    if (doel.pdf.empty()) return std::nullopt;
  } else {
    doel.printer = unicode_naar_cp1252(p->printerName());
  }
  dialoogprinter_bewaren(std::move(p));
  return doel;
}

void QtDialogs::PopupMenu(const Popupmenu& menu) {
  if (menu.tonen) menu.tonen();
}

}  // namespace platform
