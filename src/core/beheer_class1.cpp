/*
 * Draws turned text with a QPainter on a printer owned by the caller. StartDLL begins the job, the
 * text calls share its painter, and StopDLL ends it. The started flag, set only once the painter
 * is active, decides whether a text is drawn or a message shown.
 */
#include "core/meldingen.h"
#include "core/beheer_class1.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

Beheer_Class1::Beheer_Class1(QPagedPaintDevice* printer) : printer_(printer) {}

Beheer_Class1::~Beheer_Class1() {
  // Ends a job that StopDLL did not, so the printer must still exist here.
  if (painter_ && painter_->isActive()) painter_->end();
}

void Beheer_Class1::StartDLL() {
  if (!painter_) painter_ = std::make_unique<QPainter>();
  if (!painter_->isActive() && !painter_->begin(printer_)) {
    platform::MsgBox(Module1::schermmelding(875));
    return;
  }
  vorig_font_ = painter_->font();
  painter_->drawText(0, 0, QStringLiteral(" "));
  gestart_ = true;
}

void Beheer_Class1::APIEnPrinterObject(const std::string& tekst, int x, int y, int hoek, bool italic,
                                       double desiredfontsize) {
  if (!gestart_) {
    platform::MsgBox(Module1::schermmelding(876));
    return;
  }
  QFont f = vorig_font_;
  // 12 gives 240 pixels; 0.02 rounds to 0 and is raised to 1, since Qt refuses a pixel size of
  // zero.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(20 * desiredfontsize))));
  f.setItalic(italic);
  painter_->save();
  painter_->setFont(f);
  // Moving the origin before turning makes x, y the pivot: a `hoek` of 450 turns the text 45
  // degrees about it.
  painter_->translate(x, y);
  painter_->rotate(-hoek / 10.0);  // the escapement turns counter-clockwise
  // the device position is the top left of the text cell
  painter_->drawText(0, QFontMetrics(f).ascent(), platform::cp1252_naar_unicode(tekst));
  painter_->restore();
}

void Beheer_Class1::StopDLL() {
  if (painter_ && painter_->isActive()) {
    painter_->setFont(vorig_font_);
    painter_->drawText(0, 0, QStringLiteral(" "));
    painter_->end();
  }
  gestart_ = false;
}

void Beheer_Class1::TestAfdruk() {
  QPainter p;
  // Fails while StartDLL's painter is still active, as Qt allows one painter on a device at a
  // time.
  if (!p.begin(printer_)) {
    platform::MsgBox(Module1::schermmelding(877));
    return;
  }
  QFont f = p.font();
  f.setPointSize(12);
  p.setFont(f);
  p.save();
  p.translate(1000, 1000);
  p.rotate(-45);
  p.drawText(0, 0, QStringLiteral("Hello World"));
  p.restore();
  p.drawText(1000, 1000, QStringLiteral("Hello World"));
  p.end();
}
