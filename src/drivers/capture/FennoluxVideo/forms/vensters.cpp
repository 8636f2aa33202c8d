/*
 * Builds the video window and the settings window and carries choices from the settings window to
 * the capture control. The sliders write to the control as they move; format, level and bitrate
 * are written by zetten, which runs on a press of "Zetten" or through LaadInstellingen. Both
 * windows store their state in their destructors, so closing or unloading one is also what saves
 * it. A set file is a second store: set_bewaren writes the fields as they stand, and set_laden
 * puts them back. FennoluxVensters keeps no data of its own and finds the windows through its
 * static functions.
 */
#include "drivers/capture/FennoluxVideo/forms/vensters.h"

#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/cp1252.h"
#include "platform/forms/beeldvenster.h"
#include "platform/forms/schermpassing.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "platform/twips.h"

namespace fennolux {

using dazzle::plaatsen;
using platform::Waarde;

namespace {

void bewaren(const char* sleutel, const std::string& waarde) { platform::SaveSetting(kApp, kSectie, sleutel, waarde); }

// The video window's place and size in twips, as a single-precision number's text.
void plek_bewaren(const QWidget* v) {
  // The text has at most seven significant digits, and 'g' drops trailing zeros.
  auto zet = [](const char* sleutel, int px) {
    bewaren(sleutel, QString::number(pixels_naar_twips(px), 'g', 7).toStdString());
  };
  // where it was last on screen, in the kind the window is placed by when it loads
  const QRect plek = platform::beeldvenster_plek(v);
  zet("FormTop", plek.y());
  zet("FormLeft", plek.x());
  zet("FormWidth", plek.width());
  zet("FormHeight", plek.height());
}

}  // namespace

dazzle::Besturingmaker& besturingmaker() {
  static dazzle::Besturingmaker m;
  // The static runs the registration once, on the first call; the registered function empties the
  // maker again, after which the video window takes its control from the source setting.
  static const bool herstel = platform::herstel_aanmelden([] { m = {}; });
  (void)herstel;
  return m;
}

// ---- frmFennoluxVideo

frmFennoluxVideo::frmFennoluxVideo() : Componentvenster("Fennolux frmFennoluxVideo", nullptr, Qt::Tool) {
  setObjectName("frmFennoluxVideo");
  setWindowTitle("");
  // Closing the window deletes it, which runs the destructor and stores its place. Code that needs
  // the window must ask for it again and allow for null from video(false).
  setAttribute(Qt::WA_DeleteOnClose);
  auto& maker = besturingmaker();
  DazzleStreamCapture1 = new dazzle::Dazzlevak(
      maker ? maker() : dazzle::besturing_voor_bron(platform::GetSetting(kApp, kPreviewSectie, "Bron", "simulatie")), this);
  // the place the crew left it; none stored yet: over the live tab's video area
  const auto twips = [](const char* sleutel) {
    return platform::punt_of_komma_getal(platform::GetSetting(kApp, kSectie, sleutel));
  };
  const auto top = twips("FormTop"), links = twips("FormLeft"), breed = twips("FormWidth"), hoog = twips("FormHeight");
  std::optional<QRect> bewaard;
  // One missing or unreadable value discards all four, so the window is never placed by half a
  // rectangle. A stored width or height of 0 becomes 1 pixel.
  if (top && links && breed && hoog)
    bewaard = QRect(twips_naar_pixels(*links), twips_naar_pixels(*top), std::max(1, twips_naar_pixels(*breed)),
                    std::max(1, twips_naar_pixels(*hoog)));
  platform::beeldvenster_plaatsen(this, bewaard);
}

frmFennoluxVideo::~frmFennoluxVideo() { plek_bewaren(this); }

// The control follows the window's size, so the constructor must create it before placing the
// window. The first refused step skips the rest, and the catch keeps the exception from passing
// through Qt's event handling.
void frmFennoluxVideo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  try {
    DazzleStreamCapture1->container_zetten("Left", Waarde(0));
    DazzleStreamCapture1->container_zetten("Top", Waarde(0));
    DazzleStreamCapture1->container_zetten("Width", Waarde(pixels_naar_twips(width())));
    DazzleStreamCapture1->container_zetten("Height", Waarde(pixels_naar_twips(height())));
    DazzleStreamCapture1->besturing().zetten(dazzle::id::Beeld, Waarde(true));
  } catch (const std::exception&) {
    // a control that refuses keeps its place: the window must still size
  }
}

// ---- frmInstellingen

frmInstellingen::frmInstellingen() : Componentvenster("Fennolux frmInstellingen") {
  setObjectName("frmInstellingen");
  setWindowTitle("Form2");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twips_naar_pixels(3555), twips_naar_pixels(5100));
  Kleuren = new QGroupBox("Kleuren", this);
  Kleuren->setObjectName("Kleuren");
  plaatsen(Kleuren, 0, 0, 2055, 2715);
  // These tables share one index with Label2, Label1, HScroll1 and kSchuifMaximum, and
  // schuif_veranderd uses the same index in kSchuifEigenschap. A new order must be made in all of
  // them.
  const char* kapties[] = {"Contrast", "Brightness", "Hue", "Saturation", "Sharpness"};
  const int toppen[] = {300, 720, 1140, 1560, 1980};
  const int begin[] = {50, 50, 50, 50, 3};
  for (int i = 0; i < 5; ++i) {
    Label2[i] = new QLabel(kapties[i], Kleuren);
    Label2[i]->setObjectName(QString("Label2_%1").arg(i));
    HScroll1[i] = dazzle::schuifbalk(Kleuren, QString("HScroll1_%1").arg(i), kSchuifMaximum[i], begin[i]);
    dazzle::kaptie_boven_schuif(Label2[i], HScroll1[i], 120, toppen[i], i == 2 ? 1635 : 1815, 1515);
    // the value beside its slider, as wide as the frame leaves for three digits
    Label1[i] = new QLabel("100", Kleuren);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    // Takes its top and height from the slider, so it must stay after the call that lays out
    // caption and slider.
    Label1[i]->setGeometry(twips_naar_pixels(1680), HScroll1[i]->y(), twips_naar_pixels(315), HScroll1[i]->height());
    platform::breed_genoeg(Label1[i]);
  }
  Check1 = dazzle::geplaatst(new QCheckBox("Preview", this), "Check1", 2100, 60, 1335, 315);
  const auto bron = dazzle::bronkader_bouwen(this, "Bron", 2100, 360);
  Bron = bron.frame;
  Option1 = bron.Option1;
  Check2 = dazzle::geplaatst(new QCheckBox("On top", this), "Check2", 2100, 1380, 1275, 315);
  QStringList voorinstellingen;
  // The presets keep the order of kVoorinstellingen and "Custom" comes last, because zetten uses
  // the list position as the index into that table.
  for (const auto& v : kVoorinstellingen) voorinstellingen << v.naam;
  Combo1 = dazzle::geplaatst(new dazzle::Keuzelijst(this, voorinstellingen << "Custom"), "Combo1", 2100, 1740, 1395, 315);
  Command2 = dazzle::geplaatst(new QPushButton("Zetten", this), "Command2", 2100, 2100, 1395, 315);
  Command1[1] = dazzle::geplaatst(new QPushButton("open", this), "Command1_1", 2100, 2460, 675, 255);
  Command1[0] = dazzle::geplaatst(new QPushButton("save", this), "Command1_0", 2820, 2460, 675, 255);

  Custom = dazzle::geplaatst(new QGroupBox("Custom", this), "Custom", 0, 2940, 3555, 2175);
  Custom->hide();
  const auto eigen = dazzle::eigenformaat_bouwen(Custom);
  Combo2 = eigen.Combo2;
  Combo3 = eigen.Combo3;
  Text4 = eigen.Text4;
  // The sixth slider sits in the Custom frame and has no value label; schuif_veranderd passes it
  // over, but it is stored and loaded with the other five.
  HScroll1[5] = eigen.HScroll1_5;

  Open = dazzle::geplaatst(new QGroupBox("Open", this), "Open", 2100, 360, 1455, 255);
  Open->hide();
  File1 = dazzle::geplaatst(new QListWidget(Open), "File1", 120, 240, 1215, 1650);
  Command3[1] = dazzle::geplaatst(new QPushButton("cancel", Open), "Command3_1", 120, 1980, 615, 255);
  Command3[0] = dazzle::geplaatst(new QPushButton("open", Open), "Command3_0", 780, 1980, 555, 255);

  // Connected after the sliders have their starting values, so building the window writes nothing
  // to the control.
  for (int i = 0; i < 6; ++i)
    connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i](int v) { schuif_veranderd(i, v); });
  // The signal is clicked, so only a press switches the preview, not a setChecked from code. A
  // local FennoluxVensters will do, since it reaches the windows through static functions.
  connect(Check1, &QCheckBox::clicked, this, [](bool aan) {
    FennoluxVensters v;
    preview_zetten(v, aan);
  });
  // Here it is toggled, so the setChecked calls in zetten and set_laden also move the video window
  // when they change the box.
  connect(Check2, &QCheckBox::toggled, this, [](bool aan) { dazzle::bovenop_zetten(FennoluxVensters::video(true), aan); });
  connect(Command2, &QPushButton::clicked, this, [this] { zetten(); });
  connect(Command1[0], &QPushButton::clicked, this, [this] { set_bewaren(); });
  connect(Command1[1], &QPushButton::clicked, this, [this] { kiezer_openen(); });
  connect(Command3[0], &QPushButton::clicked, this, [this] { set_laden(); });
  connect(Command3[1], &QPushButton::clicked, Open, &QWidget::hide);
}

frmInstellingen::~frmInstellingen() {
  for (int i = 0; i < 6; ++i) bewaren(("HScroll1_" + std::to_string(i)).c_str(), std::to_string(HScroll1[i]->value()));
  // With neither button checked nothing is written and the earlier stored input stays.
  for (int i = 0; i < 2; ++i)
    if (Option1[i]->isChecked()) bewaren("Option1", std::to_string(i));
  bewaren("VideoOnTop", Check2->isChecked() ? "1" : "0");
  bewaren("Preview", Check1->isChecked() ? "1" : "0");
  bewaren("VideoSoort", std::to_string(voorinstelling()));
  bewaren("VideoSoort_Size", std::to_string(Combo2->currentIndex()));
  bewaren("VideoSoort_BRLevel", std::to_string(Combo3->currentIndex()));
  bewaren("VideoSoort_BR", platform::unicode_naar_cp1252(Text4->text()));
  // the place of a video window that is still there; one already gone stored its own
  if (auto* v = FennoluxVensters::video(false)) plek_bewaren(v);
}

int frmInstellingen::voorinstelling() const { return Combo1->positie(); }

// The click emits its signal directly, so zetten has finished when this returns; klaarzetten in
// the driver class relies on that before it shows the video.
void frmInstellingen::LaadInstellingen() { Command2->click(); }

void frmInstellingen::schuif_veranderd(int n, int waarde) {
  // Only sliders 0 to 4 have a label and a control property; index 5 would run past Label1.
  if (n >= 5) return;
  Label1[std::size_t(n)]->setText(QString::number(waarde));
  try {
    FennoluxVensters().besturing().zetten(kSchuifEigenschap[std::size_t(n)], Waarde(waarde));
  } catch (const std::exception&) {
    // the label shows the value; the control keeps its own
  }
}

// Index 0 selects the first button and sends 20, index 1 the second and sends 21; another index
// would run past Option1.
void frmInstellingen::ingang_kiezen(int n) {
  Option1[std::size_t(n)]->setChecked(true);
  try {
    FennoluxVensters().besturing().zetten(dazzle::id::Ingang, Waarde(n == 0 ? 20 : 21));
  } catch (const std::exception&) {
    // the choice stands; the control keeps its input
  }
}

// Sliders, input and "On top" are first put back to their stored values, so moves made since then
// are lost. The preset is taken from the screen. A slider already at its stored value signals no
// change and so sends nothing to the control.
void frmInstellingen::zetten() {
  for (int i = 0; i < 6; ++i) HScroll1[i]->setValue(schuif_opgeslagen(i));
  ingang_kiezen(ingang_opgeslagen());
  Check2->setChecked(bovenop_opgeslagen() == 1);
  // from here a write the control refuses is skipped and the next one made
  auto schrijf = [](int eigenschap, const std::optional<long>& waarde) {
    if (!waarde) return;
    try {
      FennoluxVensters().besturing().zetten(eigenschap, Waarde(double(*waarde)));
    } catch (const std::exception&) {
    }
  };
  // Position -1, with nothing chosen or a typed text, matches neither branch and leaves format,
  // level and bitrate as they are.
  const int p = voorinstelling();
  if (p >= 0 && p < kCustom) {
    const auto& v = kVoorinstellingen[std::size_t(p)];
    schrijf(dazzle::id::Formaat, v.formaat);
    schrijf(dazzle::id::Niveau, v.niveau);
    schrijf(dazzle::id::Bitrate, v.bitrate);
  } else if (p == kCustom) {
    const int f = Combo2->currentIndex();
    schrijf(dazzle::id::Formaat, f >= 0 ? std::optional<long>(dazzle::kEigenFormaat[f]) : std::nullopt);
    const int n = Combo3->currentIndex();
    // The level is the base plus the list position: the third entry gives kNiveauBasis + 2. No
    // choice is -1 and writes nothing.
    schrijf(dazzle::id::Niveau, n >= 0 ? std::optional<long>(dazzle::kNiveauBasis + n) : std::nullopt);
    bool getal = false;
    // " 6000 " gives 6000; an empty text or "6,5" is no whole number, and the bitrate is then not
    // written.
    const long br = Text4->text().trimmed().toLong(&getal);
    schrijf(dazzle::id::Bitrate, getal ? std::optional<long>(br) : std::nullopt);
  }
}

// Takes what the window shows, whether or not zetten has sent it to the control. The preset
// position may be -1, which set_laden restores as no choice.
void frmInstellingen::set_bewaren() {
  Instellingset s;
  for (int i = 0; i < 6; ++i) s.schuif[std::size_t(i)] = HScroll1[i]->value();
  s.ingang = Option1[1]->isChecked() ? 1 : 0;
  s.bovenop = Check2->isChecked() ? 1 : 0;
  s.voorinstelling = voorinstelling();
  // the entries' values, whatever the language of their captions
  s.formaat = platform::unicode_naar_cp1252(platform::keuzewaarde(Combo2));
  s.niveau = platform::unicode_naar_cp1252(platform::keuzewaarde(Combo3));
  s.bitrate = platform::unicode_naar_cp1252(Text4->text());
  set_opslaan(set_tekst(s));
}

void frmInstellingen::kiezer_openen() {
  // The constructor makes this frame 255 twips high, while its buttons end at 1980 + 255 = 2235;
  // 2355 makes room for them.
  Open->resize(Open->width(), twips_naar_pixels(2355));
  File1->clear();
  const QDir map(QString::fromStdString(setmap()));
  // The name filter ignores case, so a.fnx is listed too. The list was cleared above, or a second
  // opening would show each file twice.
  for (const QString& n : map.entryList({"*.FNX"}, QDir::Files, QDir::Name)) File1->addItem(n);
  Open->show();
}

// Without a selection set_openen gets an empty name. No content changes nothing, and a field
// absent from the set keeps its present value. Slider changes and the input go to the control at
// once; format, level and bitrate only fill the fields that zetten reads.
void frmInstellingen::set_laden() {
  auto* gekozen = File1->currentItem();
  const auto inhoud = set_openen(gekozen ? platform::unicode_naar_cp1252(gekozen->text()) : std::string());
  if (inhoud) {
    const Instellingset s = set_lezen(*inhoud);
    for (int i = 0; i < 6; ++i)
      if (s.schuif[std::size_t(i)]) HScroll1[i]->setValue(*s.schuif[std::size_t(i)]);
    if (s.ingang) ingang_kiezen(*s.ingang);
    if (s.bovenop) Check2->setChecked(*s.bovenop == 1);
    if (s.voorinstelling) Combo1->setCurrentIndex(*s.voorinstelling);
    // by the stored value, which the old sets and the new store alike
    if (s.formaat) Combo2->setCurrentIndex(platform::keuze_zoeken(Combo2, platform::cp1252_naar_unicode(*s.formaat)));
    // An empty stored text means that nothing was chosen, so -1 replaces whatever the search gave.
    // The level below follows the same rule.
    if (s.formaat && s.formaat->empty()) Combo2->setCurrentIndex(-1);
    if (s.niveau) Combo3->setCurrentIndex(platform::keuze_zoeken(Combo3, platform::cp1252_naar_unicode(*s.niveau)));
    if (s.niveau && s.niveau->empty()) Combo3->setCurrentIndex(-1);
    if (s.bitrate) Text4->setText(platform::cp1252_naar_unicode(*s.bitrate));
  }
  Open->hide();
}

// ---- the windows as the class uses them

frmFennoluxVideo* FennoluxVensters::video(bool laden) { return dazzle::eenmalig<frmFennoluxVideo>(laden); }

frmInstellingen* FennoluxVensters::instellingen(bool laden) { return dazzle::eenmalig<frmInstellingen>(laden); }

// Loads the window when needed. Fetch the control anew for each task, because a closed window is
// deleted and a kept reference could outlive it.
dazzle::DazzleStreamCapture& FennoluxVensters::besturing() { return video(true)->DazzleStreamCapture1->besturing(); }

// Showing may load the window; hiding never does, so a window that is not there stays unloaded.
void FennoluxVensters::video_tonen(bool zichtbaar) {
  if (zichtbaar)
    video(true)->show();
  else if (auto* v = video(false))
    v->hide();
}

void FennoluxVensters::LaadInstellingen() { instellingen(true)->LaadInstellingen(); }

void FennoluxVensters::instellingen_tonen() { instellingen(true)->show(); }

// Each delete runs the destructor that stores the window's state before the next line starts;
// deleting a null does nothing.
void FennoluxVensters::ontladen() {
  delete video(false);
  delete instellingen(false);
}

namespace {
// The windows the component shows by name.
const platform::Vensterlijst& vensters() {
  // One list serves both venster_namen and venster_tonen, so the names given out are the ones that
  // can be shown. It is static because venster_namen hands out a pointer obtained from it.
  static const platform::Vensterlijst lijst{
      {"frmFennoluxVideo", []() -> QWidget* { return FennoluxVensters::video(true); }},
      {"frmInstellingen", []() -> QWidget* { return FennoluxVensters::instellingen(true); }},
  };
  return lijst;
}
}  // namespace

const char* const* venster_namen() { return vensters().namen(); }

bool venster_tonen(const std::string& naam) { return vensters().tonen(naam); }

}  // namespace fennolux
