/*
 * Builds the component's Qt windows and links them to the card. The preview and its settings
 * window exist at most once, held in static guarded pointers that empty when closing deletes the
 * window; `SorwenVensters` is the route by which `clsVC2_2` reaches them. The test screen works
 * the card through a `clsVC2_2` made on first use, while `AppDlg` owns a `LiveWireShell` and polls
 * it with two timers. Card calls from buttons pass through `uitvoeren`, which turns an exception
 * into a message box. The shell must be configured and given its video window before the preview
 * component starts.
 */
#include "drivers/capture/DLL_Sorwen_VM2_2/forms/vensters.h"

#include <vector>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "platform/folders.h"
#include "platform/forms/beeldvak.h"
#include "platform/forms/beeldvenster.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/waarde.h"

namespace sorwen {
namespace {

// Serves as the application name in the stored settings, and for the preview's place as the
// section name too. Changing it cuts the windows off from what was stored earlier.
constexpr const char* kComponent = "DLL_Sorwen_VM2_2";
// The application name under which `AppDlg` keeps its fields, in the section "Current". The
// constructor and the destructor must use the same name and keys to find each other's values.
constexpr const char* kConsole = "LiveWireVBShell Test App";

// The shell and the card class take strings in code page 1252 while Qt's fields hold Unicode, so
// text is converted here on the way out and by `q` on the way in.
std::string tekst(const QLineEdit* v) { return platform::unicode_naar_cp1252(v->text()); }
QString q(const std::string& s) { return platform::cp1252_naar_unicode(s); }
// Text that is empty, not a number or too large for an int gives 0 without an error: "12" gives
// 12, "abc" gives 0. A caller that needs a range has to test it itself.
int geheel(const QLineEdit* v) { return v->text().trimmed().toInt(); }

// Frames of the source shown in a picture box.
class Beeldvak : public Videovenster {
 public:
  // Takes a function that looks the label up rather than the label itself, because the window can
  // be closed and rebuilt while this object lives on. The function answers null when there is no
  // label.
  explicit Beeldvak(std::function<QLabel*()> doel) : vak_(std::move(doel)) {}
  void beeld_tonen(const QImage& b) override { vak_.tonen(b); }
  void loskoppelen() { vak_.loskoppelen(); }

 private:
  platform::Beeldvak vak_;
};

// The guarded pointer turns null by itself when Qt deletes the window, so a closed window is not
// mistaken for a loaded one. It is returned by reference because `preview` stores the new window
// through it; `settings_venster` works the same way.
QPointer<frmPreview>& preview_venster() {
  static QPointer<frmPreview> v;
  return v;
}
QPointer<frmSettings>& settings_venster() {
  static QPointer<frmSettings> v;
  return v;
}

// "c:\" of the test window's fixed names is the per-user temporary folder.
std::string c_schijf(const std::string& naam) { return platform::pad_samenvoegen(platform::temp_pad(), naam); }

}  // namespace

// ---- frmPreview

frmPreview::frmPreview() : Componentvenster("Sorwen frmPreview") {
  setObjectName("frmPreview");
  setWindowTitle("Preview");
  // Closing deletes the window, and its destructor then stores the place. The next `preview(true)`
  // finds the guarded pointer empty and builds a new window, which reads that place back.
  setAttribute(Qt::WA_DeleteOnClose);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture2 = new QLabel(this);
  Picture2->setObjectName("Picture2");
  Picture2->hide();
  // the place the crew left it; none stored yet: over the live tab's video area
  std::optional<QRect> bewaard;
  // A missing key reads as an empty text, which has to come out as "no number" and not as 0, since
  // 0 is a valid left or top.
  const auto twips = [](const char* sleutel) {
    return platform::punt_of_komma_getal(platform::GetSetting(kComponent, kComponent, sleutel, ""));
  };
  const auto links = twips("Left"), boven = twips("Top"), breed = twips("Width"), hoog = twips("Height");
  // All four values must be there: with Left, Top and Width stored but no Height, the place counts
  // as not stored. The lower limit of 1 keeps a stored width or height of 0 from giving an empty
  // rectangle.
  if (links && boven && breed && hoog)
    bewaard = QRect(twips_naar_pixels(*links), twips_naar_pixels(*boven), std::max(1, twips_naar_pixels(*breed)),
                    std::max(1, twips_naar_pixels(*hoog)));
  platform::beeldvenster_plaatsen(this, bewaard);
}

// Writes the four keys that the constructor reads, converted from pixels to twips. With 'g' and 7
// digits a value below 10,000,000 is written as a plain decimal with a point, without an exponent.
frmPreview::~frmPreview() {
  auto zet = [](const char* sleutel, int px) {
    platform::SaveSetting(kComponent, kComponent, sleutel, QString::number(pixels_naar_twips(px), 'g', 7).toStdString());
  };
  // where it was last on screen, in the kind the window is placed by when it loads
  const QRect plek = platform::beeldvenster_plek(this);
  zet("Top", plek.y());
  zet("Left", plek.x());
  zet("Width", plek.width());
  zet("Height", plek.height());
}

// `Picture1` is in no layout, so it has to be given the window's size by hand. Without this the
// picture would keep its first size when the window is resized.
void frmPreview::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Picture1->setGeometry(0, 0, width(), height());
}

// ---- frmSettings

frmSettings::frmSettings() : Componentvenster("Sorwen frmSettings") {
  setObjectName("frmSettings");
  setWindowTitle("Instellingen");
  setAttribute(Qt::WA_DeleteOnClose);
  Check1 = new QCheckBox("Preview", this);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox("BMP verwijderen", this);
  Check2->setObjectName("Check2");
  Command2 = new QPushButton("OK", this);
  Command2->setObjectName("Command2");
  auto* l = new QVBoxLayout(this);
  l->addWidget(Check1);
  l->addWidget(Check2);
  l->addWidget(Command2);
  // Both boxes are ticked on first use through the default "True". The comparison is exact: a
  // stored "true" or "1" reads as not ticked, so the writer below must keep to "True" and "False".
  Check1->setChecked(platform::GetSetting(kComponent, "Instellingen", "Preview", "True") == "True");
  Check2->setChecked(platform::GetSetting(kComponent, "Instellingen", "BMP_Weg", "True") == "True");
  // The choices are stored here and not on closing, so closing the window by its frame leaves the
  // settings as they were. Ticking Preview also opens the preview at once; unticking it changes
  // the stored choice and leaves an open preview alone. `close()` comes last because it sets the
  // deletion of this window going.
  connect(Command2, &QPushButton::clicked, this, [this] {
    platform::SaveSetting(kComponent, "Instellingen", "Preview", Check1->isChecked() ? "True" : "False");
    platform::SaveSetting(kComponent, "Instellingen", "BMP_Weg", Check2->isChecked() ? "True" : "False");
    if (Check1->isChecked()) SorwenVensters::preview(true)->show();
    close();
  });
}

// ---- the card's settings dialog

Kaartinstellingen::Kaartinstellingen(const Configuratie& c, QWidget* ouder)
    : Componentvenster("Sorwen Kaartinstellingen", ouder), c_(c) {
  setObjectName("Kaartinstellingen");
  setWindowTitle("VM2-2");
  bron = new QComboBox(this);
  bron->setObjectName("bron");
  bron->addItem("simulatie");
  // Device nodes are not regular files, so `QDir::System` is needed to have them listed. Sorting
  // is by name, which puts video10 before video2.
  for (const QString& n : QDir("/dev").entryList({"video*"}, QDir::System | QDir::Files, QDir::Name)) bron->addItem("/dev/" + n);
  // A configured source that is not present now, such as an unplugged device, is added to the list
  // all the same. Otherwise it could not be selected, and pressing OK without touching the box
  // would replace it.
  if (platform::keuze_zoeken(bron, q(c.bron)) < 0) bron->addItem(q(c.bron));
  bron->setCurrentIndex(platform::keuze_zoeken(bron, q(c.bron)));
  ingang = new QLineEdit(QString::number(c.ingang), this);
  ingang->setObjectName("ingang");
  formaat = new QComboBox(this);
  formaat->setObjectName("formaat");
  formaat->addItems({"720x576", "720x480"});
  // The index follows the order of the two items added above: 0 is 720x576, 1 is 720x480.
  // `configuratie` relies on the same order when it sets `ntsc` from index 1.
  formaat->setCurrentIndex(c.ntsc ? 1 : 0);
  auto* f = new QFormLayout(this);
  auto label = [this](const char* naam, const char* tekst) {
    auto* l = new QLabel(tekst, this);
    l->setObjectName(naam);
    return l;
  };
  f->addRow(label("Label1", "Bron"), bron);
  f->addRow(label("Label2", "Ingang"), ingang);
  f->addRow(label("Label3", "Formaat"), formaat);
  auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knoppen->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  knoppen->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
  f->addRow(knoppen);
  connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Starts from the copy the dialog was opened with, so settings without a control here pass through
// unchanged.
Configuratie Kaartinstellingen::configuratie() const {
  Configuratie c = c_;
  // the source by its value: "simulatie" whatever the language shows
  c.bron = platform::unicode_naar_cp1252(platform::keuzewaarde(bron));
  bool goed = false;
  const int i = ingang->text().toInt(&goed);
  // An input that is no number or lies outside 0 to 255 is dropped and the old one stays: opened
  // with input 2 and left at "300", the result is still 2.
  if (goed && i >= 0 && i <= 255) c.ingang = i;
  c.ntsc = formaat->currentIndex() == 1;
  return c;
}

// Runs the dialog on the window's thread and returns whether OK was pressed; on Cancel `c` is left
// untouched. The lambda works on this function's locals by reference, so `op_vensterdraad` has to
// be finished with it before it returns.
bool kaartinstellingen_vragen(Configuratie& c) {
  bool ok = false;
  op_vensterdraad([&] {
    Kaartinstellingen d(c);
    if (d.exec() == QDialog::Accepted) {
      c = d.configuratie();
      ok = true;
    }
  });
  return ok;
}

// ---- the windows as the class uses them

frmPreview* SorwenVensters::preview(bool laden) {
  // With `laden` false this is a plain lookup that can return null; with true it builds the window
  // when there is none, still hidden. The reference matters: assigning to `v` is what registers
  // the new window.
  auto& v = preview_venster();
  if (!v && laden) v = new frmPreview;
  return v;
}

// One static sink serves the whole run, so the pointer handed out stays valid after the preview is
// closed. Its function looks up `Picture1` at each call, so a rebuilt window receives the picture
// without a new registration.
Videovenster* SorwenVensters::preview_beeldvak() {
  static Beeldvak vak([] { return preview_venster() ? preview_venster()->Picture1 : nullptr; });
  preview(true);
  return &vak;
}

// Asks without loading: a preview that is not loaded counts as not visible and is not built for
// the question.
bool SorwenVensters::preview_zichtbaar() { return preview_venster() && preview_venster()->isVisible(); }

void SorwenVensters::preview_tonen(bool zichtbaar) {
  // Showing loads the window if needed, whereas hiding one that is not loaded does nothing.
  // Building it just to hide it would be wasted work and would also store its place again when it
  // goes.
  if (zichtbaar)
    preview(true)->show();
  else if (preview_venster())
    preview_venster()->hide();
}

void SorwenVensters::preview_bovenop(bool bovenop) { platform::beeldvenster_bovenop(preview(true), bovenop); }

void SorwenVensters::instellingen_tonen() {
  // A second request brings up the same window with the ticks as they stand, since a new one is
  // built only when the pointer is empty.
  auto& v = settings_venster();
  if (!v) v = new frmSettings;
  v->show();
}

std::shared_ptr<Vensters> sorwen_vensters() {
  // A static initialiser runs once, however often and from whichever thread this function is
  // called, so the shell gets its settings dialog before the first `Vensters` object is handed
  // out. Each call returns a new object, yet they all work on the same static windows.
  static const bool dialoog = [] {
    LiveWireShell::instellingendialoog() = &kaartinstellingen_vragen;
    return true;
  }();
  (void)dialoog;
  return std::make_shared<SorwenVensters>();
}

std::shared_ptr<clsVC2_2> klasse_maken() { return std::make_shared<clsVC2_2>(sorwen_vensters()); }

// ---- frmTest

frmTest::frmTest() : Componentvenster("Sorwen frmTest") {
  setObjectName("frmTest");
  setWindowTitle("Testscherm");
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont("Courier New"));
  auto knop = [this](const QString& naam, const QString& tekst) {
    auto* k = new QPushButton(tekst, this);
    k->setObjectName(naam);
    return k;
  };
  auto vak = [this](const QString& naam, const QString& t) {
    auto* v = new QLineEdit(t, this);
    v->setObjectName(naam);
    return v;
  };
  Command1 = knop("Command1", "Open Kaart");
  Check1 = new QCheckBox("Preview", this);
  Check1->setObjectName("Check1");
  const char* opname[] = {"Start Opname", "Pauzeer", "Vervolg", "Stop Opname"};
  // The index is part of the object name, Command4_0 to Command4_3, and fixes the meaning: 0
  // start, 1 pause, 2 resume, 3 stop. The handlers below go by these indexes, so the captions must
  // keep their order.
  for (int i = 0; i < 4; ++i) Command4[i] = knop(QString("Command4_%1").arg(i), opname[i]);
  Command2 = knop("Command2", "Instellingen");
  Command3 = knop("Command3", "Maak foto");
  Command5 = knop("Command5", "test.jpg.bmp");
  Command5->hide();
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setMinimumSize(160, 40);
  Picture1->setFrameShape(QFrame::Box);
  // A label has no clicked signal, so the press is caught by `eventFilter`, which then shows the
  // hidden `Command5`.
  Picture1->installEventFilter(this);
  Command6 = knop("Command6", "Zet tekst");
  Command9 = knop("Command9", "Reset");
  Command7 = knop("Command7", "TekstKleur");
  Command8 = knop("Command8", "AchterKleur");
  Text1 = vak("Text1", "Kavorint");
  Text2 = vak("Text2", "100");
  Text3 = vak("Text3", "100");
  txtTekstTrans = vak("txtTekstTrans", "255");
  txtAchterTrans = vak("txtAchterTrans", "10");
  txtFontName = vak("txtFontName", "Arial");
  txtFontSize = vak("txtFontSize", "16");
  txtKleur = vak("txtKleur", "16777215");
  txtAchterKleur = vak("txtAchterKleur", "0");

  auto* l = new QGridLayout(this);
  l->addWidget(Command1, 0, 0);
  l->addWidget(Check1, 0, 1);
  l->addWidget(Command5, 0, 2);
  // a group and a row's label go by a name of their own, so that their captions find their rows
  auto benoemd = [](QWidget* w, const char* naam) {
    w->setObjectName(naam);
    return w;
  };
  auto* video = new QGroupBox("Video capture", this);
  video->setObjectName("Frame_video");
  auto* vl = new QHBoxLayout(video);
  for (auto* k : Command4) vl->addWidget(k);
  vl->addWidget(Command2);
  l->addWidget(video, 1, 0, 1, 3);
  auto* foto = new QGroupBox("Foto capture", this);
  foto->setObjectName("Frame_foto");
  (new QHBoxLayout(foto))->addWidget(Command3);
  l->addWidget(foto, 2, 0);
  l->addWidget(Picture1, 2, 1);
  auto* osd = new QGroupBox("OSD", this);
  osd->setObjectName("Frame_osd");
  auto* ol = new QFormLayout(osd);
  ol->addRow(Text1);
  ol->addRow(benoemd(new QLabel("X", osd), "lbl_Text2"), Text2);
  ol->addRow(benoemd(new QLabel("Y", osd), "lbl_Text3"), Text3);
  ol->addRow(Command6);
  ol->addRow(Command9);
  ol->addRow(Command7);
  ol->addRow(benoemd(new QLabel("TekstTrans", osd), "lbl_txtTekstTrans"), txtTekstTrans);
  ol->addRow(benoemd(new QLabel("AchterTrans", osd), "lbl_txtAchterTrans"), txtAchterTrans);
  ol->addRow(benoemd(new QLabel("Fontname", osd), "lbl_txtFontName"), txtFontName);
  ol->addRow(benoemd(new QLabel("FontSize", osd), "lbl_txtFontSize"), txtFontSize);
  ol->addRow(txtKleur);
  l->addWidget(osd, 3, 0, 1, 2);
  l->addWidget(Command8, 4, 0);
  l->addWidget(txtAchterKleur, 4, 1);

  // One button opens and closes the card, going by what the card object says and not by its own
  // caption. If `StopKaart` throws, the caption and the open flag keep their values, because
  // `uitvoeren` catches the exception outside these steps. After `StartKaart` the flag is set only
  // when it returned true.
  connect(Command1, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      auto& o = object();
      if (o.KaartOpen().waar()) {
        o.StopKaart();
        Command1->setText(kaptie("Command1_openen", "Open Kaart"));
        o.KaartOpen(false);
      } else {
        std::string map = "c:\\";
        if (o.StartKaart(map)) {
          o.KaartOpen(true);
          Command1->setText(kaptie("Command1_sluiten", "Sluit Kaart"));
        }
      }
    });
  });
  connect(Check1, &QCheckBox::clicked, this, [this] {
    uitvoeren([this] {
      bool aan = Check1->isChecked();
      object().Preview(aan);
    });
  });
  connect(Command4[0], &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      // The name is made from the seconds since midnight, so a later recording on the same day
      // gets another name. At 13:45:30.250 that is 49530.25, giving temp49530.25.mpg, or
      // temp49530,25.mpg where the decimal sign is a comma. Seven digits leave two decimals from
      // 10,000 seconds on.
      const double seconden = QTime(0, 0).msecsTo(QTime::currentTime()) / 1000.0;
      std::string getal = QString::number(double(float(seconden)), 'g', 7).toStdString();
      const auto punt = getal.find('.');
      if (punt != std::string::npos) getal.replace(punt, 1, platform::locale_decimaalteken());
      std::string naam = c_schijf("temp" + getal + ".mpg");
      object().OpnameStarten(naam);
    });
  });
  connect(Command4[1], &QPushButton::clicked, this, [this] { uitvoeren([this] { object().OpnamePauze(); }); });
  connect(Command4[2], &QPushButton::clicked, this, [this] { uitvoeren([this] { object().OpnameDoorgaan(); }); });
  connect(Command4[3], &QPushButton::clicked, this, [this] { uitvoeren([this] { object().OpnameStoppen(); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { uitvoeren([this] { object().settings(); }); });
  connect(Command3, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      std::string naam = c_schijf("foto.jpg");
      int status = 1;
      object().Foto(naam, status);
    });
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      std::string naam = c_schijf("test.jpg");
      int status = 1;
      object().FotoTest(naam, status);
    });
  });
  connect(Command6, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      std::string t = tekst(Text1);
      int x = geheel(Text2), y = geheel(Text3);
      // The coordinates must fit in 16 bits: 32767 passes, 32768 raises the overflow message
      // through `uitvoeren`. The test comes before the call so that nothing is drawn with a value
      // out of range.
      if (x < -32768 || x > 32767 || y < -32768 || y > 32767) throw platform::Apparaatfout("Overflow: X, Y");
      // `TekstZetten` gives the cells back as pixels in the same variables. They are locals, so
      // the fields keep the cell numbers and a second press starts from the same values.
      object().TekstZetten(t, x, y);
    });
  });
  connect(Command9, &QPushButton::clicked, this, [this] { uitvoeren([this] { object().TekstReset(); }); });
  // The colour is kept in the field as a decimal number, 16777215 being hexadecimal FFFFFF.
  // Reading it as a 64-bit number before narrowing lets values above 2147483647 through.
  // Cancelling gives no value and leaves the field as it was.
  auto kleur = [](QLineEdit* doel) {
    const auto k = platform::dialogs().KleurKiezen(std::uint32_t(doel->text().toLongLong()));
    if (k) doel->setText(QString::number(*k));
  };
  connect(Command7, &QPushButton::clicked, this, [kleur, this] { kleur(txtKleur); });
  connect(Command8, &QPushButton::clicked, this, [kleur, this] { kleur(txtAchterKleur); });
}

frmTest::~frmTest() = default;

// The card object is made at the first action that needs it, not when the window opens. If its
// preparation throws, `object_` stays empty, the message is shown by `uitvoeren`, and the next
// press tries again.
clsVC2_2& frmTest::object() {
  if (!object_) object_ = klasse_maken();
  return *object_;
}

// The result of the base class is passed on, so the press is watched here and not swallowed.
bool frmTest::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1 && e->type() == QEvent::MouseButtonPress) Command5->show();
  return QWidget::eventFilter(o, e);
}

// Calls `f` at once and on the same thread, so lambdas may capture locals by reference. Exceptions
// must be stopped here because they may not travel through Qt's event loop; this catches what
// derives from `std::exception`, so errors thrown by handlers have to derive from it.
void frmTest::uitvoeren(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

// ---- AppDlg

AppDlg::AppDlg() : Componentvenster("Sorwen AppDlg") {
  setObjectName("AppDlg");
  setWindowTitle("LiveWire control center");
  setAttribute(Qt::WA_DeleteOnClose);
  auto knop = [this](const char* naam, const char* t) {
    auto* k = new QPushButton(t, this);
    k->setObjectName(naam);
    return k;
  };
  auto vak = [this](const char* naam, const char* t = "") {
    auto* v = new QLineEdit(t, this);
    v->setObjectName(naam);
    return v;
  };
  auto vink = [this](const char* naam, const char* t) {
    auto* v = new QCheckBox(t, this);
    v->setObjectName(naam);
    return v;
  };
  auto lijst = [this](const char* naam) {
    auto* v = new QComboBox(this);
    v->setObjectName(naam);
    // Stands in the box until `lijst_vullen` clears it; it has no counterpart in the shell's
    // lists.
    v->addItem("None");
    return v;
  };
  Start = knop("Start", "Start");
  Pause = knop("Pause", "Pause");
  Resume = knop("Resume", "Resume");
  Stop = knop("Stop", "Stop");
  Split = knop("Split", "Split");
  Segments = vak("Segments");
  Duration = vak("Duration");
  StorageFileName = vak("StorageFileName");
  BrowseStorageFileName = knop("BrowseStorageFileName", "...");
  StillImageFileName = vak("StillImageFileName");
  BrowseStillImage = knop("BrowseStillImage", "...");
  Grab = knop("Grab", "Grab");
  Number = vak("Number");
  Interval = vak("Interval");
  Preview = vink("Preview", "Preview");
  PreviewWindow = new QLabel(this);
  PreviewWindow->setObjectName("PreviewWindow");
  PreviewWindow->setMinimumSize(360, 288);
  Assembly = lijst("Assembly");
  Profile = lijst("Profile");
  InputParam = lijst("InputParam");
  Settings = knop("Settings", "Settings...");
  BrowseSettings = knop("BrowseSettings", "...");
  Status = new QLabel("Status: Idle", this);
  Status->setObjectName("Status");
  OsdOn = vink("OsdOn", "On");
  OsdX = vak("OsdX", "100");
  OsdY = vak("OsdY", "100");
  OsdAlpha = vak("OsdAlpha", "255");
  OsdTextBackgroundAlpha = vak("OsdTextBackgroundAlpha", "255");
  OsdText = vak("OsdText", "OSD text");
  OsdFontName = vak("OsdFontName");
  OsdFontSize = vak("OsdFontSize");
  OsdFontBoldFlag = vink("OsdFontBoldFlag", "Bold");
  OsdFontItalicFlag = vink("OsdFontItalicFlag", "Italic");
  OsdLoadText = knop("OsdLoadText", "Load Text");
  OsdLoadImage = knop("OsdLoadImage", "Load Image");
  OsdReset = knop("OsdReset", "Reset");
  OsdTextColor = knop("OsdTextColor", "Text Color");
  OsdBgColor = knop("OsdBgColor", "BgColor");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Half a second between status readings; the handler is `status_tik`.
  Timer1->setInterval(500);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  // 40 ms makes 25 ticks a second, the pace at which `demo_tik` redraws and counts.
  Timer2->setInterval(40);

  auto* l = new QGridLayout(this);
  auto* capture = new QHBoxLayout;
  // a label goes by a name of its own (the control it stands before), so that its caption finds its row
  auto label = [this](const char* naam, const char* t) {
    auto* l = new QLabel(t, this);
    l->setObjectName(naam);
    return l;
  };
  for (QWidget* w : std::initializer_list<QWidget*>{Start, Pause, Resume, Stop, Split, Segments, label("lbl_Duration", "of"), Duration,
                                                    label("lbl_sec", "sec")})
    capture->addWidget(w);
  l->addLayout(capture, 0, 0, 1, 2);
  auto* opslag = new QHBoxLayout;
  opslag->addWidget(StorageFileName);
  opslag->addWidget(BrowseStorageFileName);
  l->addLayout(opslag, 1, 0, 1, 2);
  auto* still = new QGroupBox("Still Image", this);
  still->setObjectName("Frame_still");
  auto* sl = new QHBoxLayout(still);
  for (QWidget* w : std::initializer_list<QWidget*>{StillImageFileName, BrowseStillImage, Grab, Number, label("lbl_Interval", " ,one each"), Interval})
    sl->addWidget(w);
  l->addWidget(still, 2, 0, 1, 2);
  l->addWidget(Preview, 3, 0);
  l->addWidget(PreviewWindow, 4, 0, 4, 1);
  auto* keuzes = new QFormLayout;
  keuzes->addRow(label("lbl_Assembly", "Assembly:"), Assembly);
  keuzes->addRow(label("lbl_Profile", "Profile:"), Profile);
  keuzes->addRow(label("lbl_InputParam", "Input:"), InputParam);
  keuzes->addRow(Settings);
  keuzes->addRow(BrowseSettings);
  keuzes->addRow(Status);
  l->addLayout(keuzes, 4, 1);
  auto* osd = new QGroupBox("OSD", this);
  osd->setObjectName("Frame_osd");
  auto* ol = new QFormLayout(osd);
  ol->addRow(OsdOn);
  ol->addRow(label("lbl_OsdX", "X"), OsdX);
  ol->addRow(label("lbl_OsdY", "Y"), OsdY);
  ol->addRow(label("lbl_OsdAlpha", "A"), OsdAlpha);
  ol->addRow(label("lbl_OsdTextBackgroundAlpha", "Bg A"), OsdTextBackgroundAlpha);
  ol->addRow(OsdText);
  ol->addRow(label("lbl_OsdFontName", "Font Name:"), OsdFontName);
  ol->addRow(label("lbl_OsdFontSize", "Font Size:"), OsdFontSize);
  ol->addRow(OsdFontBoldFlag, OsdFontItalicFlag);
  ol->addRow(OsdLoadText, OsdLoadImage);
  ol->addRow(OsdReset);
  ol->addRow(OsdTextColor, OsdBgColor);
  l->addWidget(osd, 5, 1);

  // loading
  OsdLoadImage->setEnabled(false);
  OsdLoadText->setEnabled(false);
  OsdReset->setEnabled(false);
  auto instelling = [](const char* sleutel, const char* standaard) {
    return q(platform::GetSetting(kConsole, "Current", sleutel, standaard));
  };
  // The fields show the name as stored, with "c:\" in it. `c_pad` translates it at the moment of
  // use, so what is saved on closing is still what the user sees.
  StillImageFileName->setText(instelling("Still Image File Name", "c:\\default_%0.bmp"));
  StorageFileName->setText(instelling("Storage File Name", "c:\\default.mpg"));
  // Going through a number cleans up what was stored: a text that is no number becomes "0" in the
  // field.
  Number->setText(QString::number(instelling("Still Image Number", "1").toInt()));
  Interval->setText(QString::number(instelling("Still Image Interval", "10").toInt()));
  Duration->setText(QString::number(instelling("Capture Duration", "1").toInt()));
  Segments->setText(QString::number(instelling("Capture Segments", "10").toInt()));
  OsdFontName->setText(instelling("OSD Text Font", "Arial"));
  shell_ = std::make_unique<LiveWireShell>();
  // The path is kept in a member because `BrowseSettings` later saves to this file before it
  // switches to another.
  configurationFile = configuratie_leespad();
  shell_->LoadConfiguration(configurationFile);
  // Starts at 0, so the message reports good hardware only if the shell has really written 1.
  std::int32_t hardware = 0;
  shell_->GetParameter("VM2", "Hardware Status", hardware);
  platform::MsgBox(hardware == 1 ? platform::schermmelding(1025, "Hardware in orde") : platform::schermmelding(1026, "FOUT: hardware niet gevonden"));
  // The lambda holds a guarded pointer to the label, so the sink is given null, not a dangling
  // pointer, once the label is deleted. The sink itself must outlive the shell's use of it, which
  // the destructor sees to.
  beeldvak_ = std::make_unique<Beeldvak>([p = QPointer<QLabel>(PreviewWindow)] { return p.data(); });
  shell_->SetVideoWindow("Video Preview", beeldvak_.get());
  Preview->setChecked(instelling("Preview", "1").toInt() != 0);
  // `setChecked` does not fire the `clicked` signal, so the preview has to be started here by
  // hand. It comes after `SetVideoWindow` so that the first frames have somewhere to go.
  if (Preview->isChecked()) shell_->StartComponent("Preview", 0, 0);
  lijsten_lezen();
  std::int32_t waarde = 0;
  shell_->GetParameter("OSD", "Text Size", waarde);
  OsdFontSize->setText(QString::number(waarde));
  shell_->GetParameter("OSD", "Text Style", waarde);
  // Bit 1 is bold and bit 2 italic, so a style of 3 ticks both. `OsdLoadText` puts the number
  // together in the same way.
  OsdFontBoldFlag->setChecked(waarde & 1);
  OsdFontItalicFlag->setChecked(waarde & 2);

  // capture
  connect(Start, &QPushButton::clicked, this, [this] {
    if (captureState != 0) return;
    uitvoeren([this] {
      captureState = 1;
      // The file name has to be set on all four components before the capture starts.
      for (const char* c : {"Storage", "Video Storage", "Audio Storage", "MPEG4 Encoder"}) shell_->SetFileName(c, c_pad(tekst(StorageFileName)));
      // The duration is entered in seconds and passed in milliseconds: the defaults 10 and 1
      // become 10 segments of 1000.
      shell_->StartComponent("Capture", geheel(Segments), geheel(Duration) * 1000);
    });
  });
  connect(Pause, &QPushButton::clicked, this, [this] {
    if (captureState != 1) return;
    captureState = 2;
    uitvoeren([this] { shell_->PauseComponent("Capture"); });
  });
  connect(Resume, &QPushButton::clicked, this, [this] {
    if (captureState != 2) return;
    captureState = 1;
    uitvoeren([this] { shell_->ResumeComponent("Capture"); });
  });
  connect(Stop, &QPushButton::clicked, this, [this] {
    if (captureState == 0) return;
    // Cleared before the next status tick can run, so that a stop by hand shows as idle and not as
    // a completed capture.
    captureState = 0;
    uitvoeren([this] { shell_->StopComponent("Capture"); });
  });
  connect(Split, &QPushButton::clicked, this, [this] {
    if (captureState == 0) return;
    // Both requests go to the shell in a single call and in this order. A split is accepted while
    // recording and while paused; only state 0 is refused.
    const LiveWireRequest r[2] = {{1, 0, "Capture"}, {0, 0, "Capture"}};
    uitvoeren([&] { shell_->ExecuteRequests(r, 2); });
  });
  connect(Grab, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      shell_->SetFileName("Still Image Storage", c_pad(tekst(StillImageFileName)));
      shell_->GrabStill("Grab", geheel(Number), geheel(Interval));
    });
  });
  connect(Preview, &QCheckBox::clicked, this, [this] {
    uitvoeren([this] {
      if (Preview->isChecked())
        shell_->StartComponent("Preview", 0, 0);
      else
        shell_->StopComponent("Preview");
    });
  });
  // overlay
  connect(OsdOn, &QCheckBox::toggled, this, [this](bool aan) {
    // The component is started before the buttons come on and stopped after they go off, so no
    // button is enabled for an overlay that is not running. If the start throws, the buttons keep
    // their state.
    uitvoeren([&] {
      if (aan) shell_->StartComponent("OSD", 0, 0);
      for (auto* k : {OsdLoadText, OsdLoadImage, OsdReset}) k->setEnabled(aan);
      if (!aan) shell_->StopComponent("OSD");
    });
  });
  connect(OsdLoadText, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      auto& s = *shell_;
      // Gives 0 to 3: bold alone is 1, italic alone 2, both 3. All properties are set before "Draw
      // Text", and "Update OSD" closes the series; `demo_tik` leaves its own X, Y and text behind
      // in the same parameters, so each one used here has to be set again.
      s.SetParameter("OSD", "Text Style", 2 * OsdFontItalicFlag->isChecked() + OsdFontBoldFlag->isChecked());
      s.SetParameterText("OSD", "Font", tekst(OsdFontName));
      s.SetParameter("OSD", "Text Size", geheel(OsdFontSize));
      s.SetParameter("OSD", "X", geheel(OsdX));
      s.SetParameter("OSD", "Y", geheel(OsdY));
      s.SetParameter("OSD", "Text Alpha", geheel(OsdAlpha));
      s.SetParameter("OSD", "Text Background Alpha", geheel(OsdTextBackgroundAlpha));
      s.SetParameterText("OSD", "Text", tekst(OsdText));
      s.SetParameter("OSD", "Draw Text", 1);
      s.SetParameter("OSD", "Update OSD", 1);
    });
  });
  connect(OsdLoadImage, &QPushButton::clicked, this, [this] {
    const std::string pad = platform::dialogs().BestandOpenen("Select Still Image File Name", c_pad(tekst(StillImageFileName)),
                                                              "Bitmaps (*.bmp)|*.bmp|TGA (*.tga)|*.tga|All (*.*)|*.*");
    if (pad.empty()) return;
    uitvoeren([&] {
      auto& s = *shell_;
      s.SetParameter("OSD", "X", geheel(OsdX));
      s.SetParameter("OSD", "Y", geheel(OsdY));
      // The one field A serves two parameters: the image's alpha here and the text's alpha in
      // `OsdLoadText`.
      s.SetParameter("OSD", "BMP Alpha", geheel(OsdAlpha));
      s.SetParameterText("OSD", "File Name", pad);
      s.SetParameter("OSD", "Draw Image", 1);
      s.SetParameter("OSD", "Update OSD", 1);
    });
  });
  connect(OsdReset, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      shell_->SetParameter("OSD", "Reset OSD", 1);
      shell_->SetParameter("OSD", "Update OSD", 1);
    });
  });
  connect(OsdTextColor, &QPushButton::clicked, this, [this] { kleur_kiezen("Text Color"); });
  connect(OsdBgColor, &QPushButton::clicked, this, [this] { kleur_kiezen("Text BgColor"); });
  // configuration and lists
  connect(Settings, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      // Starts at 1, and only 0 counts as accepted. A shell that leaves the value alone is thus
      // treated as a cancel and the lists are not read again.
      std::int32_t resultaat = 1;
      shell_->ShowSettingsDialog(this, "VM2-2", resultaat);
      if (resultaat != 0) return;
      shell_->GetAssemblies(assemblyList);
      shell_->GetProfiles(profileList);
      lijst_vullen(Assembly, assemblyList, true);
      lijst_vullen(Profile, profileList, true);
    });
  });
  connect(BrowseSettings, &QPushButton::clicked, this, [this] {
    const std::string pad =
        platform::dialogs().BestandOpenen("Select XML Configuration File", configurationFile, "XML configuration files (*.xml)|*.xml");
    if (pad.empty()) return;
    uitvoeren([&] {
      // The running configuration is saved to its own file before the path changes; if that
      // throws, the switch has not begun. Then capture and preview are stopped, the new file is
      // loaded, the video window is set again and the preview restarted, the same order as at
      // loading. The lists come last because they belong to the new configuration.
      shell_->SaveConfiguration(configurationFile);
      configurationFile = pad;
      if (captureState != 0) {
        captureState = 0;
        shell_->StopComponent("Capture");
      }
      if (Preview->isChecked()) shell_->StopComponent("Preview");
      shell_->LoadConfiguration(configurationFile);
      shell_->SetVideoWindow("Video Preview", beeldvak_.get());
      if (Preview->isChecked()) shell_->StartComponent("Preview", 0, 0);
      lijsten_lezen();
    });
  });
  // `activated` fires on a choice by the user and not on `setCurrentIndex`, so refilling a box
  // does not set off another round. The profiles and inputs depend on the assembly and are both
  // read again; a new profile below renews the inputs alone. The index test covers an entry with
  // no item behind it.
  connect(Assembly, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(assemblyList.items.size())) return;
    uitvoeren([&] {
      assemblyList.huidig = assemblyList.items[std::size_t(i)].id;
      shell_->SetCurrentAssembly(assemblyList.huidig);
      shell_->GetProfiles(profileList);
      lijst_vullen(Profile, profileList, true);
      shell_->GetInputs(inputList);
      lijst_vullen(InputParam, inputList, true);
    });
  });
  connect(Profile, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(profileList.items.size())) return;
    uitvoeren([&] {
      profileList.huidig = profileList.items[std::size_t(i)].id;
      shell_->SetCurrentProfile(profileList.huidig);
      shell_->GetInputs(inputList);
      lijst_vullen(InputParam, inputList, true);
    });
  });
  connect(InputParam, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(inputList.items.size())) return;
    uitvoeren([&] {
      inputList.huidig = inputList.items[std::size_t(i)].id;
      shell_->SetCurrentInput(inputList.huidig);
    });
  });
  connect(BrowseStillImage, &QPushButton::clicked, this, [this] {
    const std::string p = platform::dialogs().BestandOpenen("Select Still Image File Name", tekst(StillImageFileName), "Bitmaps (*.bmp)|*.BMP");
    // An empty path means the dialog was cancelled, and the field then keeps its name.
    if (!p.empty()) StillImageFileName->setText(q(p));
  });
  connect(BrowseStorageFileName, &QPushButton::clicked, this, [this] {
    const std::string p = platform::dialogs().BestandOpenen("Select Output File Name", tekst(StorageFileName), "MPEG files (*.mpg)|*.mpg");
    if (!p.empty()) StorageFileName->setText(q(p));
  });
  connect(Timer1, &QTimer::timeout, this, [this] { status_tik(); });
  connect(Timer2, &QTimer::timeout, this, [this] { demo_tik(); });
  // Started last because both handlers use `shell_` and the fields, which must all exist by the
  // first tick.
  Timer1->start();
  Timer2->start();
}

std::string AppDlg::c_pad(const std::string& pad) {
  // the console's names on "c:\" stand in the per-user temporary folder
  if (pad.size() >= 3 && (pad[0] == 'c' || pad[0] == 'C') && pad[1] == ':' && pad[2] == '\\') return c_schijf(pad.substr(3));
  return pad;
}

AppDlg::~AppDlg() {
  // The timers stop first, because a message box below can let events run and a tick would then
  // reach a shell that is being closed down.
  Timer1->stop();
  Timer2->stop();
  // A destructor may not let an exception out, so errors from the shell are shown here and the
  // fields are still stored afterwards.
  try {
    if (captureState != 0) {
      captureState = 0;
      shell_->StopComponent("Capture");
    }
    // Goes to the per-user path, whichever file was loaded, unlike the save in `BrowseSettings`,
    // which writes back to the current file.
    shell_->SaveConfiguration(configuratie_schrijfpad());
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
  // The shell goes before `beeldvak_` and the preview label, so it can no longer deliver a frame
  // to either. The fields read below still exist: Qt deletes child widgets after this destructor's
  // body.
  shell_.reset();
  auto zet = [](const char* sleutel, const std::string& w) { platform::SaveSetting(kConsole, "Current", sleutel, w); };
  zet("OSD Text Font", tekst(OsdFontName));
  zet("Preview", Preview->isChecked() ? "1" : "0");
  zet("Still Image File Name", tekst(StillImageFileName));
  zet("Storage File Name", tekst(StorageFileName));
  zet("Still Image Number", tekst(Number));
  zet("Still Image Interval", tekst(Interval));
  zet("Capture Duration", tekst(Duration));
  zet("Capture Segments", tekst(Segments));
  zet("XmlConfigurationFile", configurationFile);
}

void AppDlg::uitvoeren(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

// The box must be emptied first if its indexes are to match those in `lijst.items`; the
// `activated` handlers use the box's index directly to find the id. The item whose id equals
// `huidig` becomes the selected one.
void AppDlg::lijst_vullen(QComboBox* vak, const LiveWireList& lijst, bool legen) {
  if (legen) vak->clear();
  for (const auto& i : lijst.items) {
    vak->addItem(q(i.naam));
    if (i.id == lijst.huidig) vak->setCurrentIndex(vak->count() - 1);
  }
}

// Reads from the top down, assembly, profile, input, as each list depends on the choice above it.
// Each is copied into its member as well as its box, since the handlers look the ids up there.
void AppDlg::lijsten_lezen() {
  shell_->GetAssemblies(assemblyList);
  lijst_vullen(Assembly, assemblyList, true);
  shell_->GetProfiles(profileList);
  lijst_vullen(Profile, profileList, true);
  shell_->GetInputs(inputList);
  lijst_vullen(InputParam, inputList, true);
}

void AppDlg::kleur_kiezen(const char* parameter) {
  const auto k = platform::dialogs().KleurKiezen(0);
  if (!k) return;
  std::int32_t waarde = std::int32_t(*k);
  // A background colour of 0 is sent as -1, whereas 0 for the text colour goes out as 0.
  // Cancelling the dialog has already returned above, so 0 here is a real choice.
  if (std::string(parameter) == "Text BgColor" && waarde == 0) waarde = -1;
  uitvoeren([&] { shell_->SetParameter("OSD", parameter, waarde); });
}

void AppDlg::status_tik() {
  uitvoeren([this] {
    std::int32_t stand = 0;
    shell_->GetState("Capture", stand);
    // State 1 means that no capture is running. If `captureState` still says otherwise, the
    // recording ended by itself: "Completed" is shown and the state cleared, so the next tick,
    // half a second later, shows "Idle".
    if (stand == 1) {
      if (captureState != 0) {
        Status->setText(kaptie("Status_klaar", "Status : Capture Completed"));
        captureState = 0;
      } else {
        Status->setText(kaptie("Status_rust", "Status : Idle"));
      }
      return;
    }
    std::int32_t grootte = 0, beelden = 0, w = 0;
    // The sizes are added over three components and the frames over two, so the line shows one
    // total whichever of them is doing the work.
    for (const char* c : {"Storage", "Video Storage", "MPEG4 Encoder"}) {
      shell_->GetDataSize(c, w);
      grootte += w;
    }
    for (const char* c : {"Video Encoder", "MPEG4 Encoder"}) {
      shell_->GetFrameCount(c, w);
      beelden += w;
    }
    // The sum divided by 1000 is shown as Mb: 12345 gives 12.345, or 12,345 with a decimal comma.
    // `QString::number` writes a point whatever the locale, hence the replacement.
    QString mb = QString::number(grootte / 1000.0, 'g', 15);
    mb.replace('.', q(platform::locale_decimaalteken()));
    Status->setText(stand == 3 ? "Status : Paused at " + mb + " Mb" : "Status : " + mb + " Mb and " + QString::number(beelden) + " frames");
  });
}

void AppDlg::demo_tik() {
  // the demo draws only while the overlay is on
  if (!OsdOn->isChecked()) return;
  uitvoeren([this] {
    // The overlay has one set of X, Y and text parameters, so each text must be drawn and updated
    // before the next overwrites them. The three stand side by side at height 20, at 20, 300 and
    // 560.
    auto tekst_op = [this](const QString& t, int x, int y) {
      shell_->SetParameter("OSD", "X", x);
      shell_->SetParameter("OSD", "Y", y);
      shell_->SetParameterText("OSD", "Text", platform::unicode_naar_cp1252(t));
      shell_->SetParameter("OSD", "Draw Text", 1);
      shell_->SetParameter("OSD", "Update OSD", 1);
    };
    tekst_op("  - LOGO -  ", 20, 20);
    tekst_op(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), 300, 20);
    tekst_op(QString::number(osdCounter), 560, 20);
    // Goes up once per tick, so about 25 a second while the overlay is on; a counter that falters
    // on the picture shows that ticks are late or failing.
    ++osdCounter;
  });
}

namespace {
// The windows the component shows by name.
const platform::Vensterlijst& vensters() {
  // Holds functions, not windows, so nothing is built until a name is asked for. The preview and
  // settings entries reuse a loaded window; the others make a new one each time.
  static const platform::Vensterlijst lijst{
      {"frmTest",
       []() -> QWidget* {
         platform::MsgBox("Start");
         return new frmTest;
       }},
      {"AppDlg", []() -> QWidget* { return new AppDlg; }},
      {"frmPreview", []() -> QWidget* { return SorwenVensters::preview(true); }},
      {"frmSettings",
       []() -> QWidget* { return settings_venster() ? settings_venster().data() : (settings_venster() = new frmSettings).data(); }},
      {"Kaartinstellingen",
       []() -> QWidget* {
         auto* w = new Kaartinstellingen(Configuratie{});
         // This one is on the heap without an owner, so closing has to delete it. It is set here
         // and not in the constructor because `kaartinstellingen_vragen` keeps its dialog on the
         // stack, where Qt must not delete it.
         w->setAttribute(Qt::WA_DeleteOnClose);
         return w;
       }},
  };
  return lijst;
}
}  // namespace

const char* const* venster_namen() { return vensters().namen(); }

bool venster_tonen(const std::string& naam) { return vensters().tonen(naam); }

}  // namespace sorwen
