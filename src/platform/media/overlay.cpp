/*
 * Holds the texts and pictures that are painted over frames, and burns a number into a frame as
 * blocks that can be read back. Setters and painter share both lists under one mutex; painting
 * works on copies, so a slow paint never holds the lock. Writer and reader of the number use the
 * same block constants, so a change of layout reaches both.
 */
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTime>

#include <algorithm>

#include "platform/media/media.h"

namespace platform::media {

std::chrono::nanoseconds Norm::beeldduur() const {
  // Multiplies before dividing, in 64 bits: 1001 thousand million does not fit in 32. NTSC gives
  // 33366666 ns, cut down to whole nanoseconds; 25 a second gives 40000000.
  return std::chrono::nanoseconds(std::int64_t(1000000000) * rate_noemer() / rate_teller());
}

void Overlay::tekst_zetten(const Tekst& t) {
  std::lock_guard l(m_);
  teksten_.push_back(t);
}

void Overlay::zetten(std::vector<Tekst> teksten, std::vector<Plaatje> plaatjes) {
  std::lock_guard l(m_);
  teksten_ = std::move(teksten);
  plaatjes_ = std::move(plaatjes);
}

void Overlay::reset() {
  std::lock_guard l(m_);
  teksten_.clear();
  plaatjes_.clear();
}

std::vector<Overlay::Tekst> Overlay::teksten() const {
  std::lock_guard l(m_);
  return teksten_;
}

void Overlay::tekenen(QImage& beeld) const {
  std::vector<Tekst> alle;
  std::vector<Plaatje> plaatjes;
  {
    std::lock_guard l(m_);
    alle = teksten_;
    plaatjes = plaatjes_;
  }
  if ((alle.empty() && plaatjes.empty()) || beeld.isNull()) return;
  QPainter p(&beeld);
  for (const auto& b : plaatjes) {
    p.setOpacity(std::clamp(b.alfa, 0, 255) / 255.0);
    p.drawImage(b.plek, b.beeld);
  }
  // The painter keeps its opacity, so without this the texts would take over that of the last
  // picture.
  p.setOpacity(1.0);
  for (const auto& t : alle) {
    QFont f(t.font);
    f.setPixelSize(std::max(1, t.grootte));
    f.setBold(t.vet);
    f.setItalic(t.cursief);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRect vak(t.plek, QSize(fm.horizontalAdvance(t.tekst), fm.height()));
    if (t.achtergrond_alfa >= 0) {
      QColor a = t.achtergrond;
      a.setAlpha(std::clamp(t.achtergrond_alfa, 0, 255));
      p.fillRect(vak, a);
    }
    QColor k = t.kleur;
    k.setAlpha(std::clamp(t.alfa, 0, 255));
    p.setPen(k);
    p.drawText(vak, Qt::AlignLeft | Qt::AlignTop, t.tekst);
  }
}

namespace {
// The blocks lie on whole 16-pixel macroblocks, so that encoding keeps them sharp.
constexpr int kBlok = 32;
constexpr int kLinks = 96;
// A height of 576 puts the blocks at y 512 and 480 puts them at 416, both multiples of 16.
int blokken_boven(const QImage& beeld) { return beeld.height() - 2 * kBlok; }
}  // namespace

void beeldnummer_branden(QImage& beeld, std::uint32_t nummer) {
  QPainter p(&beeld);
  const int y = blokken_boven(beeld);
  for (int i = 0; i < 16; ++i) {
    // Only the low 16 bits are burnt in, so 70000 reads back as 4464.
    const bool een = (nummer >> (15 - i)) & 1u;
    p.fillRect(kLinks + i * kBlok, y, kBlok, kBlok, een ? Qt::white : Qt::black);
  }
  QFont f("DejaVu Sans Mono");
  f.setPixelSize(24);
  p.setFont(f);
  const QRect vak(kLinks, y - 40, 16 * kBlok, 32);
  p.fillRect(vak, Qt::black);
  p.setPen(Qt::white);
  p.drawText(vak, Qt::AlignCenter, QTime::currentTime().toString("HH:mm:ss.zzz"));
}

long beeldnummer_lezen(const QImage& beeld) {
  if (beeld.width() < kLinks + 16 * kBlok || beeld.height() < 3 * kBlok) return -1;
  const QImage b = beeld.convertToFormat(QImage::Format_Grayscale8);
  const int y = blokken_boven(b);
  long nummer = 0;
  for (int i = 0; i < 16; ++i) {
    // the middle of a block, away from its edges that the encoder blurs
    long som = 0;
    for (int dy = 8; dy < kBlok - 8; ++dy) {
      const uchar* r = b.constScanLine(y + dy);
      for (int dx = 8; dx < kBlok - 8; ++dx) som += r[kLinks + i * kBlok + dx];
    }
    // Averages the inner 16 by 16 pixels, so that noise in single pixels cannot flip a bit.
    const long gemiddeld = som / ((kBlok - 16) * (kBlok - 16));
    nummer = (nummer << 1) | (gemiddeld > 128 ? 1 : 0);
  }
  return nummer;
}

}  // namespace platform::media
