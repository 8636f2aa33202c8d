// The observation's photo: the candidate names, the last existing one winning, the Belgian name,
// names that would leave their folder, and the preview that loads a photo once.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "geopend_venster.h"
#include "inspection/observatiefoto.h"
#include "platform/folders.h"

namespace {

void foto(const std::string& pad, QColor kleur = Qt::red) {
  QImage beeld(40, 30, QImage::Format_RGB32);
  beeld.fill(kleur);
  ASSERT_TRUE(beeld.save(QString::fromStdString(pad), "JPG"));
}

TEST(Observatiefoto, TheLastExistingCandidateWins) {
  testsupport::Omgeving o;
  const std::string map = o.pad("fotos");
  std::filesystem::create_directories(map);
  auto& r = Module1::records();
  r.alg_waarden[7] = " 2200-19303 ";
  r.alg_waarden[5] = "D. IJssel/Schepper";
  const std::string belgisch = "2010-03-05_0151";
  for (const char* f : {"12.jpg", "foto12.jpg", "13.BMP", "14", "P_2200-19303_D. IJssel_2010-03-05_0151.jpg", "2010-03-05_0151"})
    testsupport::schrijf_bestand(map + "/" + f, "x");
  struct Geval {
    std::string naam, gevonden;
  };
  for (const auto& g : std::vector<Geval>{{"12", "foto12.jpg"},
                                          {"13", "13.BMP"},
                                          {" 14 ", "14"},
                                          {belgisch, "P_2200-19303_D. IJssel_2010-03-05_0151.jpg"},
                                          {"15", ""},
                                          {"../fotos/12", ""},
                                          {"", ""}}) {
    std::string m = map;
    const std::string pad = Inspectie::foto_zoeken(g.naam, m);
    EXPECT_EQ(pad, g.gevonden.empty() ? "" : map + "/" + g.gevonden) << g.naam;
    EXPECT_EQ(m, map);
  }
  // the Belgian name only for a year after 2005 and characters 10 and 11 below 25
  EXPECT_EQ(Inspectie::belgische_fotonaam("2005-03-05_0151", "A", "B"), "");
  EXPECT_EQ(Inspectie::belgische_fotonaam("2010-03-0X_0151", "A", "B"), "");
  EXPECT_EQ(Inspectie::belgische_fotonaam("2010-03-0251510", "A", "B"), "");
  EXPECT_EQ(Inspectie::belgische_fotonaam("2010-03-0241510", "A", "B/C"), "P_A_B_2010-03-0241510");
  EXPECT_EQ(Inspectie::fotokandidaten("9", "").size(), 5u);
  EXPECT_EQ(Inspectie::fotokandidaten("9", "B").size(), 10u);

  // A photo added later is found: the folder's listing is read again.
  std::string m = map;
  testsupport::schrijf_bestand(map + "/foto15.jpg", "x");
  EXPECT_EQ(Inspectie::foto_zoeken("15", m), map + "/foto15.jpg");
}

TEST(Observatiefoto, ViewerFunctionTakesThePhotoFolderSetting) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.foto_pad = o.pad("archief");
  std::filesystem::create_directories(o.pad("archief/224-4_DWA"));
  testsupport::schrijf_bestand(o.pad("archief/224-4_DWA/7.jpg"), "x");
  std::string map = "/elders/224-4_DWA";
  EXPECT_EQ(Inspectie::foto_zoeken("7", map), o.pad("archief/224-4_DWA/7.jpg"));
  EXPECT_EQ(map, o.pad("archief/224-4_DWA"));
}

TEST(Observatiefoto, ThePreviewLoadsAPhotoOnceAndShowsThePlaceholderElse) {
  GeopendVenster v("kavorint");
  const std::string map = v.map + "/fotos";
  std::filesystem::create_directories(map);
  foto(map + "/foto3.jpg");
  auto& h = Module1::haken();
  h.foto_zetten("3", map);
  EXPECT_EQ(v.frm.foto_getoond, map + "/foto3.jpg");
  const qint64 sleutel = v.frm.Image1->pixmap().cacheKey();
  EXPECT_FALSE(v.frm.Image1->pixmap().isNull());
  h.foto_zetten("3", map);
  EXPECT_EQ(v.frm.Image1->pixmap().cacheKey(), sleutel);
  // no photo, and a photo that is no picture: the placeholder
  for (const char* naam : {"4", "5"}) {
    if (std::string(naam) == "5") testsupport::schrijf_bestand(map + "/5.jpg", "geen beeld");
    h.foto_zetten(naam, map);
    EXPECT_EQ(v.frm.foto_getoond, platform::bestaand_pad(platform::programmamap(), "geenfoto.jpg")) << naam;
    EXPECT_FALSE(v.frm.Image1->pixmap().isNull()) << naam;
  }
}

// A pipe or a device under a photo's name is not waited on: the preview shows the placeholder at
// once and says, once, what the file is; the pointer passing over it again says nothing more.
TEST(Observatiefoto, APipeOrADeviceUnderAPhotosNameIsToldAtOnce) {
  GeopendVenster v("kavorint");
  const std::string map = v.map + "/fotos";
  std::filesystem::create_directories(map);
  ASSERT_EQ(::mkfifo((map + "/6.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", map + "/7.jpg");
  auto& dialogen = v.o.dialogs();
  for (const char* naam : {"6", "7"}) {
    dialogen.getoond.clear();
    const auto begin = std::chrono::steady_clock::now();
    Module1::haken().foto_zetten(naam, map);
    Module1::haken().foto_zetten(naam, map);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1)) << naam;
    ASSERT_EQ(dialogen.teksten().size(), 1u) << naam;
    EXPECT_NE(dialogen.teksten()[0].find(map + "/" + naam + ".jpg"), std::string::npos) << dialogen.teksten()[0];
    EXPECT_FALSE(v.frm.Image1->pixmap().isNull()) << naam;
  }
}

}  // namespace
