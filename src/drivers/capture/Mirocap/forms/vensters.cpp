/*
 * Builds the video window and the settings window and connects them to the card's class. The
 * settings window keeps no pointer to the video window: its handlers make a MirocapVensters, which
 * holds no state and looks up the one window each time, loading it if asked. Choices travel from
 * the stored values into the controls when the settings window is built, to the capture control on
 * "Zetten", and back into storage when the window is destroyed.
 */
#include "drivers/capture/Mirocap/forms/vensters.h"

#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/beeldvenster.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/apparaatfouten.h"

namespace mirocap {

using dazzle::plaatsen;
using platform::Waarde;

namespace {

// A handler's failure is shown; the window stays.
void melden(const std::function<void()>& f) {
  // Used inside signal handlers, where an exception must not travel on into Qt's event loop.
  try {
    f();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

}  // namespace

dazzle::Besturingmaker& besturingmaker() {
  static dazzle::Besturingmaker m;
  // Being static, the registration is made once, at the first call. The registered function
  // empties the maker, after which new video windows choose their control by the source setting
  // again.
  static const bool herstel = platform::herstel_aanmelden([] { m = {}; });
  (void)herstel;
  return m;
}

// ---- frmMirocap

frmMirocap::frmMirocap() : Componentvenster("Mirocap frmMirocap") {
  setObjectName("frmMirocap");
  setWindowTitle("Mirocap");
  setAttribute(Qt::WA_DeleteOnClose);
  auto& maker = besturingmaker();
  // A maker that is set goes before the stored source. The control is chosen as the window is
  // built, so a change of either counts from the next video window on.
  DazzleStreamCapture1 = new dazzle::Dazzlevak(
      maker ? maker() : dazzle::besturing_voor_bron(platform::GetSetting(kApp, kSectie, "Bron", "simulatie")), this);
  // the window keeps no place of its own: it opens over the live tab's video area
  platform::beeldvenster_plaatsen(this, std::nullopt);
}

void frmMirocap::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  try {
    // The sizes go over in twips, not pixels. The four writes share one try, so a refusal also
    // skips the ones after it.
    DazzleStreamCapture1->container_zetten("Height", Waarde(pixels_naar_twips(height())));
    DazzleStreamCapture1->container_zetten("Left", Waarde(0));
    DazzleStreamCapture1->container_zetten("Top", Waarde(0));
    DazzleStreamCapture1->container_zetten("Width", Waarde(pixels_naar_twips(width())));
  } catch (const std::exception&) {
    // a control that refuses keeps its place: the window must still size
  }
}

// ---- frmInstellingen

frmInstellingen::frmInstellingen() : Componentvenster("Mirocap frmInstellingen") {
  setObjectName("frmInstellingen");
  setWindowTitle("Instellingen");
  // Closing destroys the window, and its destructor is what stores the values.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twips_naar_pixels(3690), twips_naar_pixels(4455));
  // the colour sliders and the input stay as the window shows them: nothing reads them
  Frame1 = dazzle::geplaatst(new QGroupBox("Kleuren", this), "Frame1", 0, 0, 2055, 2655);
  const char* kapties[] = {"Contrast", "Brightness", "Hue", "Saturation", "Sharpness"};
  const int maxima[] = {127, 255, 127, 127, 3};
  const int begin[] = {50, 50, 50, 50, 3};
  for (int i = 0; i < 5; ++i) {
    auto* kaptie = new QLabel(kapties[i], Frame1);
    kaptie->setObjectName(QString("Label2_%1").arg(i));
    HScroll1[i] = dazzle::schuifbalk(Frame1, QString("HScroll1_%1").arg(i), maxima[i], begin[i]);
    // The rows lie 420 apart: the first at 300, the last at 300 + 420 * 4 = 1980.
    dazzle::kaptie_boven_schuif(kaptie, HScroll1[i], 120, 300 + 420 * i, 1815, 1815);
  }
  Check1 = dazzle::geplaatst(new QCheckBox("Preview", this), "Check1", 2100, 0, 1335, 315);
  const auto bron = dazzle::bronkader_bouwen(this, "Frame2", 2100, 420);
  Frame2 = bron.frame;
  Option1 = bron.Option1;
  Check2 = dazzle::geplaatst(new QCheckBox("On top", this), "Check2", 2100, 1440, 1275, 315);
  QStringList voorinstellingen;
  for (const auto& v : kVoorinstellingen) voorinstellingen << v.naam;
  // "Custom" comes after the 13 presets and so gets position 13, which is kCustom; the code that
  // reads the list relies on this.
  Combo1 = dazzle::geplaatst(new dazzle::Keuzelijst(this, voorinstellingen << "Custom"), "Combo1", 2100, 1800, 1395, 315);
  Command2 = dazzle::geplaatst(new QPushButton("Zetten", this), "Command2", 2100, 2160, 1395, 315);

  Label1 = dazzle::geplaatst(new QLabel("Label1", this), "Label1", 120, 2820, 3375, 1455);
  Label1->setAutoFillBackground(true);
  Label1->setBackgroundRole(QPalette::ToolTipBase);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The frame covers the same area as Label1. Made later, it lies on top, and its filled
  // background hides the description while the free format is chosen.
  Frame3 = dazzle::geplaatst(new QGroupBox("Custom", this), "Frame3", 60, 2700, 3555, 1695);
  Frame3->setAutoFillBackground(true);
  Frame3->hide();
  const auto eigen = dazzle::eigenformaat_bouwen(Frame3);
  Combo2 = eigen.Combo2;
  Combo3 = eigen.Combo3;
  Text4 = eigen.Text4;
  HScroll1[5] = eigen.HScroll1_5;

  // The signals are connected before the stored values go in, so a value that changes a control
  // also runs its handler. A stored preview of 1 ticks Check1, and that shows the video window
  // while this constructor still runs.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { voorinstelling_gekozen(); });
  connect(Command2, &QPushButton::clicked, this, [this] { zetten(); });
  // This switches the picture and the window, but neither starts nor stops the preview itself.
  connect(Check1, &QCheckBox::toggled, this, [](bool aan) {
    melden([&] {
      MirocapVensters v;
      v.besturing().zetten(dazzle::id::Beeld, Waarde(aan));
      v.video_tonen(aan);
    });
  });
  connect(Check2, &QCheckBox::toggled, this, [](bool aan) { dazzle::bovenop_zetten(MirocapVensters::video(true), aan); });

  const Opgeslagen o = opgeslagen_lezen();
  Combo1->setCurrentIndex(o.voorinstelling);
  Combo2->setCurrentIndex(o.formaat);
  Combo3->setCurrentIndex(o.niveau);
  Text4->setText(platform::cp1252_naar_unicode(o.bitrate));
  Check1->setChecked(o.preview == 1);
  Check2->setChecked(o.bovenop == 1);
}

// The child controls can still be read here: Qt deletes them in the base class's destructor, after
// this body.
frmInstellingen::~frmInstellingen() {
  Opgeslagen o;
  o.voorinstelling = voorinstelling();
  o.formaat = Combo2->currentIndex();
  o.niveau = Combo3->currentIndex();
  o.bitrate = platform::unicode_naar_cp1252(Text4->text());
  o.preview = Check1->isChecked() ? 1 : 0;
  o.bovenop = Check2->isChecked() ? 1 : 0;
  opgeslagen_schrijven(o);
}

int frmInstellingen::voorinstelling() const { return Combo1->positie(); }

void frmInstellingen::voorinstelling_gekozen() {
  // Hidden first, so leaving "Custom" uncovers the description again. With nothing chosen, the
  // label keeps its last text.
  Frame3->hide();
  const int p = voorinstelling();
  if (p >= 0 && p < kCustom)
    Label1->setText(QString::fromStdString(omschrijving(kVoorinstellingen[std::size_t(p)])));
  else if (p == kCustom)
    Frame3->show();
}

void frmInstellingen::zetten() {
  setCursor(Qt::WaitCursor);
  MirocapVensters v;
  try {
    auto& b = v.besturing();
    // The picture goes off while the values change; preview_zetten at the end brings it back.
    b.zetten(dazzle::id::Beeld, Waarde(false));
    const int p = voorinstelling();
    // In this branch the first refusal ends the whole action: the outer catch shows it and the
    // preview is not switched on.
    if (p >= 0 && p < kCustom) {
      const auto& r = kVoorinstellingen[std::size_t(p)];
      b.zetten(dazzle::id::Mpeg, Waarde(r.mpeg));
      b.zetten(dazzle::id::Formaat, Waarde(r.formaat));
      b.zetten(dazzle::id::Niveau, Waarde(r.niveau));
      b.zetten(dazzle::id::Bitrate, Waarde(double(r.bitrate)));
      // The flag follows the format read back from the control. For "SVCD" the writes are 69, 4,
      // 41 and 2400000, and the flag becomes true.
      b.zetten(dazzle::id::Mpeg2Vlag, Waarde(b.lezen(dazzle::id::Mpeg).getal() == 69));
    } else {
      // the free values: each failure is shown and the next one made
      melden([&] {
        const int f = Combo2->currentIndex();
        // The list position is no size code: the table translates it, and -1, no choice, must not
        // index it.
        if (f >= 0) b.zetten(dazzle::id::Formaat, Waarde(dazzle::kEigenFormaat[f]));
      });
      melden([&] { b.zetten(dazzle::id::Niveau, Waarde(Combo3->currentIndex() + dazzle::kNiveauBasis)); });
      melden([&] {
        const auto d = platform::punt_of_komma_getal(platform::unicode_naar_cp1252(Text4->text()));
        if (!d || !std::isfinite(*d)) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist));
        // Larger values do not fit the 32-bit whole number that the control holds.
        if (std::fabs(*d) > 2147483647.0) throw platform::Apparaatfout("Overflow");
        b.zetten(dazzle::id::Bitrate, Waarde(double(platform::afronden_even(*d))));
      });
      try {
        // The free format writes no MPEG kind, so the flag follows the kind the control already
        // has. A failure here is passed over without a message.
        b.zetten(dazzle::id::Mpeg2Vlag, Waarde(b.lezen(dazzle::id::Mpeg).getal() == 69));
      } catch (const std::exception&) {
      }
    }
    // The preview is switched on here whatever the state of Check1.
    preview_zetten(v, true);
    unsetCursor();
  } catch (const std::exception& e) {
    // The cursor is restored before the message box, so the user does not get a wait cursor while
    // the box is open.
    unsetCursor();
    platform::MsgBox(e.what());
  }
}

// ---- the windows as the class uses them

frmMirocap* MirocapVensters::video(bool laden) { return dazzle::eenmalig<frmMirocap>(laden); }

frmInstellingen* MirocapVensters::instellingen(bool laden) { return dazzle::eenmalig<frmInstellingen>(laden); }

// The reference lasts as long as the video window, which is destroyed on close. Fetch it again for
// each action instead of keeping it.
dazzle::DazzleStreamCapture& MirocapVensters::besturing() { return video(true)->DazzleStreamCapture1->besturing(); }

void MirocapVensters::video_tonen(bool zichtbaar) {
  if (zichtbaar)
    video(true)->show();
  else if (auto* w = video(false))
    w->hide();
}

// click() runs the connected handler before it returns, so a caller can rely on the values having
// been offered to the control by then.
void MirocapVensters::zetten() { instellingen(true)->Command2->click(); }

void MirocapVensters::instellingen_tonen() { instellingen(true)->show(); }

namespace {
// The windows the component shows by name.
const platform::Vensterlijst& vensters() {
  // The functions run when a window is asked for, so building the list loads no window.
  static const platform::Vensterlijst lijst{
      {"frmMirocap", []() -> QWidget* { return MirocapVensters::video(true); }},
      {"frmInstellingen", []() -> QWidget* { return MirocapVensters::instellingen(true); }},
  };
  return lijst;
}
}  // namespace

const char* const* venster_namen() { return vensters().namen(); }

bool venster_tonen(const std::string& naam) { return vensters().tonen(naam); }

}  // namespace mirocap
