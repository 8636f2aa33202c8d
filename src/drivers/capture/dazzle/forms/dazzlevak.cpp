/*
 * Puts a capture control inside a label that paints its frames, and builds the widgets that two
 * settings windows share. Container properties arrive in twips, move or resize the label in
 * pixels, and then go on to the control unchanged. The free functions hand ownership of what they
 * create to the Qt parent passed in.
 */
#include "drivers/capture/dazzle/forms/dazzlevak.h"

#include <algorithm>

#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/forms/beeldvenster.h"
#include "platform/twips.h"

namespace dazzle {

Dazzlevak::Dazzlevak(std::unique_ptr<DazzleStreamCapture> besturing, QWidget* ouder)
    : QLabel(ouder), beeldvak_([this] { return this; }), besturing_(std::move(besturing)) {
  setObjectName("DazzleStreamCapture1");
  setStyleSheet("background: black");
  // Only the real control has a screen to connect; any other implementation leaves the box black.
  // The callback keeps its own copy of the picture holder because frames arrive on the source's
  // thread.
  if (auto* echt = dynamic_cast<DazzleBesturing*>(besturing_.get()))
    echt->scherm_zetten([vak = beeldvak_](const QImage& b) mutable { vak.tonen(b); });
}

Dazzlevak::~Dazzlevak() {
  beeldvak_.loskoppelen();
  // the control goes before the box it paints: a film it writes is closed whole
  besturing_.reset();
}

void Dazzlevak::container_zetten(const std::string& naam, const platform::Waarde& waarde) {
  // Converted before the name is looked at; a negative width or height becomes 0, while the
  // control below still gets the value as given.
  const int px = twips_naar_pixels(waarde.getal());
  if (naam == "Left")
    move(px, y());
  else if (naam == "Top")
    move(x(), px);
  else if (naam == "Width")
    resize(std::max(0, px), height());
  else if (naam == "Height")
    resize(width(), std::max(0, px));
  else if (naam == "Visible")
    setVisible(waarde.waar());
  besturing_->container_zetten(naam, waarde);
}

std::unique_ptr<DazzleStreamCapture> besturing_voor_bron(const std::string& bron_tekst) {
  return std::make_unique<DazzleBesturing>(bron_uit_tekst(bron_tekst));
}

Keuzelijst::Keuzelijst(QWidget* ouder, const QStringList& items) : QComboBox(ouder) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  addItems(items);
  // Adding to an empty combo box selects entry 0, so the selection is cleared to start with none.
  setCurrentIndex(-1);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) { positie_ = i; });
  // Qt emits this signal for the user's typing only, so the text that a chosen entry fills in does
  // not reset the position to -1.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { positie_ = -1; });
}

Eigenformaat eigenformaat_bouwen(QWidget* frame) {
  Eigenformaat e;
  const char* kapties[] = {"Image Size:", "Video BitrateLevel:", "Video Bitrate:"};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(kapties[i], frame);
    l->setObjectName(QString("Label3_%1").arg(i));
    plaatsen(l, 120, 360 + 300 * i, 1455, 255);
  }
  auto lijst = [frame](const char* naam, const std::vector<std::string>& items, int boven) {
    auto* c = new QComboBox(frame);
    c->setObjectName(naam);
    for (const auto& t : items) c->addItem(QString::fromStdString(t));
    c->setCurrentIndex(-1);
    plaatsen(c, 1800, boven, 1335, 315);
    return c;
  };
  e.Combo2 = lijst("Combo2", kFormaatlijst, 240);
  e.Combo3 = lijst("Combo3", kNiveaulijst, 600);
  e.Text4 = new QLineEdit("2000000", frame);
  e.Text4->setObjectName("Text4");
  plaatsen(e.Text4, 1800, 960, 1335, 285);
  e.HScroll1_5 = schuifbalk(frame, "HScroll1_5", 3000, 2000);
  plaatsen(e.HScroll1_5, 1800, 1260, 1335, 255);
  return e;
}

QScrollBar* schuifbalk(QWidget* ouder, const QString& naam, int maximum, int waarde) {
  auto* s = new QScrollBar(Qt::Horizontal, ouder);
  s->setObjectName(naam);
  // The range must come before the value: a new scroll bar ends at 99, so a start value of 2000
  // would be cut to 99.
  s->setRange(0, maximum);
  s->setValue(waarde);
  return s;
}

Bronkader bronkader_bouwen(QWidget* ouder, const QString& naam, int links, int boven) {
  Bronkader b;
  b.frame = geplaatst(new QGroupBox("Bron", ouder), naam, links, boven, 1395, 975);
  b.frame->hide();
  // Sharing one parent makes the two buttons exclude each other.
  b.Option1[0] = geplaatst(new QRadioButton("Composiet", b.frame), "Option1_0", 120, 240, 1095, 315);
  b.Option1[1] = geplaatst(new QRadioButton("S-Video", b.frame), "Option1_1", 120, 540, 975, 315);
  return b;
}

void bovenop_zetten(QWidget* venster, bool bovenop) { platform::beeldvenster_bovenop(venster, bovenop); }

void plaatsen(QWidget* w, int links, int boven, int breed, int hoog) {
  w->setGeometry(twips_naar_pixels(links), twips_naar_pixels(boven), twips_naar_pixels(breed), twips_naar_pixels(hoog));
}

void kaptie_boven_schuif(QLabel* kaptie, QWidget* schuif, int links, int boven, int kaptiebreed, int schuifbreed) {
  const int rij = twips_naar_pixels(420);
  // The slider keeps at least 12 pixels: in a row of 28, a font 20 high gets a caption of 16 and
  // the slider the other 12.
  const int hoog = std::min(kaptie->fontMetrics().height(), rij - 12);
  const int x = twips_naar_pixels(links), y = twips_naar_pixels(boven);
  kaptie->setGeometry(x, y, twips_naar_pixels(kaptiebreed), hoog);
  schuif->setGeometry(x, y + hoog, twips_naar_pixels(schuifbreed), rij - hoog);
}

}  // namespace dazzle
