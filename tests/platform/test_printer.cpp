// The program's printer on PDF jobs: pages start at their first stroke and take the orientation
// set before it; a failed job says so and leaves no file.
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "platform/beeldbuffer.h"
#include "platform/printer.h"

using platform::Afdrukdoel;
using platform::printer;

TEST(Printer, PaginaBegintBijDeEersteStreek) {
  testsupport::Omgeving o;
  auto& p = printer();
  EXPECT_EQ(p.PaperSize(), 9);
  EXPECT_NEAR(p.Width(), 11906, 1);
  EXPECT_NEAR(p.Height(), 16838, 1);
  const std::string pdf = o.map() + "/drie.pdf";
  p.job_openen(Afdrukdoel{{}, pdf});
  // A PDF gets the whole sheet as its printable area.
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), p.Width());
  p.Print("Staand");
  p.NewPage();
  // Set after NewPage: the next page is landscape, and Width follows at once.
  p.Orientation(2);
  EXPECT_NEAR(p.Width(), 16838, 1);
  p.NewPage();  // still no stroke: no blank page
  p.Print("Liggend");
  p.Orientation(1);
  p.NewPage();
  p.EndDoc();  // right after NewPage: no blank page either
  EXPECT_EQ(p.paginas(), 2);
  EXPECT_FALSE(p.job_open());
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_NE(paginas[0].woord("Staand"), nullptr);
  EXPECT_LT(paginas[0].breedte, paginas[0].hoogte);
  EXPECT_NE(paginas[1].woord("Liggend"), nullptr);
  EXPECT_GT(paginas[1].breedte, paginas[1].hoogte);
}

TEST(Printer, JobVragenAfbrekenEnMislukken) {
  testsupport::Omgeving o;
  auto& p = printer();
  p.DeviceName = "Kantoor";
  // No answer: cancelled, nothing open; the dialog was asked on the printer's name.
  EXPECT_FALSE(p.job_openen());
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Kantoor");
  // Inside an open job nothing is asked.
  o.dialogs().afdrukdoelen.push_back(o.map() + "/weg.pdf");
  EXPECT_TRUE(p.job_openen());
  EXPECT_TRUE(p.job_openen());
  EXPECT_EQ(o.dialogs().getoond.size(), 2u);
  p.Print("Niet bewaard");
  p.KillDoc();
  EXPECT_FALSE(p.job_open());
  EXPECT_FALSE(std::filesystem::exists(o.map() + "/weg.pdf"));
  // A file that cannot be written is refused at the opening.
  EXPECT_THROW(p.job_openen(Afdrukdoel{{}, o.map() + "/geen/map.pdf"}), platform::Printerfout);
  EXPECT_FALSE(p.job_open());
}

TEST(Printer, BeeldbufferRektInEenApparaatrechthoek) {
  QImage b(4, 2, QImage::Format_RGB32);
  b.fill(Qt::red);
  b.setPixel(3, 1, qRgb(0, 0, 255));
  platform::Beeldbuffer buf;
  buf.laden(b);
  EXPECT_EQ(buf.breedte_pixels(), 4);
  EXPECT_EQ(buf.hoogte_pixels(), 2);
  platform::Beeldvlak v(40, 20);
  buf.tekenen(v, 10, 5, 20, 10);
  const QImage& r = v.beeld();
  EXPECT_EQ(r.pixel(12, 6), qRgb(255, 0, 0));
  EXPECT_EQ(r.pixel(28, 13), qRgb(0, 0, 255));
  EXPECT_EQ(r.pixel(5, 5), qRgb(255, 255, 255));
  buf.bijsnijden(3, 1, 10, 10);
  EXPECT_EQ(buf.breedte_pixels(), 1);
  EXPECT_EQ(buf.beeld().pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_FALSE(buf.laden("/geen/beeld.png"));
  EXPECT_TRUE(buf.leeg());
}
