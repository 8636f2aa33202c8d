// The Sorwen card component, loaded as the program loads it, on the simulated source; the films
// are read back through GStreamer.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QEvent>
#include <QWindow>
#include <QFile>
#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "core/apparaten.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/cGdiPlus.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/clsVC2_2.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/forms/vensters.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/vensterplaats.h"
#include "beeldvenster_proef.h"
#include "sim/film/film_lezen.h"

namespace {
using namespace std::chrono_literals;
using platform::fotokaart_stuurprogramma;
using platform::opname_stuurprogramma;

// The component beside the test program, the settings and the card's configuration in a folder
// of the test's own, and every message recorded.
struct SorwenKaart {
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogen;
  std::shared_ptr<platform::Component> object;
  SorwenKaart(const std::string& bron = "") {
    platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
    platform::settings_map_instellen(map.path().toStdString());
    if (!bron.empty()) {
      sorwen::Configuratie c;
      c.bron = bron;
      sorwen::configuratie_schrijven(sorwen::configuratie_schrijfpad(), c);
    }
    std::string waarom;
    object = platform::component_maken("DLL_Sorwen_VM2_2.clsVC2_2", &waarom);
    EXPECT_TRUE(object) << waarom;
  }
  ~SorwenKaart() {
    object.reset();
    platform::settings_map_instellen("");
  }
  opname_stuurprogramma& kaart() { return dynamic_cast<opname_stuurprogramma&>(*object); }
  fotokaart_stuurprogramma& foto() { return dynamic_cast<fotokaart_stuurprogramma&>(*object); }
  sorwen::clsVC2_2& klasse() { return dynamic_cast<sorwen::clsVC2_2&>(*object); }
  std::string pad(const char* naam) const { return map.filePath(naam).toStdString(); }
  std::vector<std::string> teksten() { return dialogen->teksten(); }
};

// The size that `OpnameBytes` tells, in bytes.
double bytes_van(const platform::Waarde& w) {
  std::string t = w.tekst();
  EXPECT_NE(t.find(" Mb"), std::string::npos) << t;
  for (auto& c : t)
    if (c == ',') c = '.';
  return std::stod(t) * 1e6;
}

// The mean difference of two frames over a rectangle.
double verschil(const QImage& a, const QImage& b, const QRect& r) {
  double som = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) som += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return som / (r.width() * r.height());
}

TEST(SorwenSimulator, RecordsWithPauseAndOverlayWhatTheClockSays) {
  SorwenKaart k;
  std::string map = "d:";
  ASSERT_TRUE(k.kaart().StartKaart(map));
  EXPECT_EQ(map, "d:\\");
  EXPECT_TRUE(k.kaart().BenJeEr());
  EXPECT_TRUE(k.kaart().KanPauze());

  std::string tekst = "P12";
  int x = 2, y = 1;
  k.klasse().TekstZetten(tekst, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 0);
  std::string film = k.pad("film.mpg");
  auto* bron = k.klasse().DeviceHandle()->bron();
  ASSERT_TRUE(bron);
  const auto geschreven = [&] {
    std::int32_t n = 0;
    k.klasse().DeviceHandle()->GetFrameCount("Video Encoder", n);
    return n;
  };
  // Waits for what the card or its source shows, however slowly a busy machine runs them.
  const auto wachten_tot = [](const std::function<bool()>& gebeurd) {
    const auto einde = std::chrono::steady_clock::now() + 30s;
    while (!gebeurd() && std::chrono::steady_clock::now() < einde) std::this_thread::sleep_for(10ms);
    return gebeurd();
  };
  ASSERT_TRUE(k.kaart().OpnameStarten(film));
  ASSERT_TRUE(wachten_tot([&] { return geschreven() >= 8; }));
  const double eerst = bytes_van(k.kaart().OpnameBytes());
  ASSERT_TRUE(wachten_tot([&] { return geschreven() >= 30; }));
  const double later = bytes_van(k.kaart().OpnameBytes());
  EXPECT_GT(eerst, 0);
  EXPECT_GT(later, eerst);
  // The source numbers its frames as they come: the frames numbered from the count after the
  // pause began up to the one before the last counted before it ended came while paused.
  k.kaart().OpnamePauze();
  const long pauze_van = long(bron->beelden());
  k.klasse().TekstReset();
  ASSERT_TRUE(wachten_tot([&] { return long(bron->beelden()) >= pauze_van + 25; }));
  const long pauze_tot = long(bron->beelden()) - 1;
  k.kaart().OpnameDoorgaan();
  const std::int32_t bij_doorgaan = geschreven();
  ASSERT_TRUE(wachten_tot([&] { return geschreven() >= bij_doorgaan + 25; }));
  k.kaart().OpnameStoppen();
  const auto grootte = std::filesystem::file_size(film);
  EXPECT_NEAR(bytes_van(k.kaart().OpnameBytes()), double(grootte), 65536.0 + 1000.0);

  // Frames in the order they came (a late one may be written twice to keep the rate, a busy
  // machine may drop some anywhere), none from the pause, and frames on both sides of it.
  const auto beelden = sim::film_lezen(film);
  ASSERT_GE(beelden.size(), 55u);
  std::size_t voor = 0, na = 0;
  for (std::size_t i = 0; i < beelden.size(); ++i) {
    ASSERT_EQ(beelden[i].size(), QSize(720, 576));
    const long nummer = platform::media::beeldnummer_lezen(beelden[i]);
    EXPECT_FALSE(nummer >= pauze_van && nummer < pauze_tot) << "beeld " << i << " nummer " << nummer << " uit de pauze "
                                                           << pauze_van << ".." << pauze_tot;
    if (nummer < pauze_van) ++voor;
    if (nummer >= pauze_tot) ++na;
    if (i > 0) {
      ASSERT_GE(nummer, platform::media::beeldnummer_lezen(beelden[i - 1])) << i;
    }
  }
  EXPECT_GE(voor, 30u);
  EXPECT_GE(na, 25u);
  // the text stands in the frames before the pause and is gone after it; the bars beside it stay
  const QImage& met = beelden[10];
  const QImage& zonder = beelden[beelden.size() - 5];
  EXPECT_GT(verschil(met, zonder, QRect(20, 0, 30, 17)), 10.0);
  EXPECT_LT(verschil(met, zonder, QRect(400, 0, 30, 17)), 5.0);
  k.kaart().StopKaart();
  EXPECT_FALSE(k.kaart().BenJeEr());
}

TEST(SorwenSimulator, StillOfTheLastSecondAsJpeg) {
  SorwenKaart k;
  std::string naam = k.pad("x");
  int status = 1;
  k.foto().Foto(naam, status);
  EXPECT_EQ(naam, k.pad("x.JPG"));
  QImageReader lezer(QString::fromStdString(naam));
  EXPECT_EQ(lezer.format(), "jpeg");
  const QImage still = lezer.read();
  ASSERT_EQ(still.size(), QSize(720, 576));
  auto* bron = k.klasse().DeviceHandle()->bron();
  ASSERT_TRUE(bron);
  EXPECT_LE(platform::media::beeldnummer_lezen(still), long(bron->beelden()) - 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(naam + ".bmp")));
  // the preview was off: it is switched on for the still and off again
  EXPECT_FALSE(k.klasse().PreviewAan());
  // With the source running, the still is its newest frame when the photo is taken: never one it
  // gave before the call, however long a busy machine takes to write the picture.
  const long voor_de_foto = long(bron->beelden()) - 1;
  std::string tweede = k.pad("y");
  k.foto().Foto(tweede, status);
  const long na_de_foto = long(bron->beelden()) - 1;
  const long nummer = platform::media::beeldnummer_lezen(QImage(QString::fromStdString(tweede)));
  EXPECT_GE(nummer, voor_de_foto);
  EXPECT_LE(nummer, na_de_foto);
}

TEST(SorwenSimulator, RefusesBadNamesAndRestartsCleanly) {
  SorwenKaart k;
  std::string map = "d:\\";
  ASSERT_TRUE(k.kaart().StartKaart(map));
  EXPECT_EQ(map, "d:\\");
  QFile(QString::fromStdString(k.pad("oud.mpg"))).open(QIODevice::WriteOnly);
  QDir(k.map.path()).mkdir("map.mpg");
  struct Geval {
    std::string naam;
    std::string melding;
  };
  for (const auto& g : {Geval{k.pad("x.avi"), "Naam heeft geen .MPG extensie!"}, Geval{k.pad("oud.mpg"), "Naam bestaat al! Geef andere naam!"},
                        Geval{k.pad("map.mpg"), "Naam bestaat al! Geef andere naam!"}}) {
    std::string naam = g.naam;
    k.dialogen->getoond.clear();
    EXPECT_FALSE(k.kaart().OpnameStarten(naam)) << g.naam;
    EXPECT_EQ(k.teksten(), std::vector<std::string>{g.melding}) << g.naam;
  }
  // pause while idle does nothing
  k.kaart().OpnamePauze();
  std::int32_t stand = 0;
  k.klasse().DeviceHandle()->GetState("Capture", stand);
  EXPECT_EQ(stand, 1);
  // a start while a film runs or is paused sends nothing and answers True: the crew's film goes
  // on whole, through the pause, until its own stop, and the second name gets no film
  std::string een = k.pad("een.mpg"), twee = k.pad("twee.mpg"), gepauzeerd = k.pad("pauze.mpg");
  const auto beelden = [&] {
    std::int32_t n = 0;
    k.klasse().DeviceHandle()->GetFrameCount("Video Encoder", n);
    return n;
  };
  const auto wachten_op_beelden = [&](std::int32_t n) {
    const auto einde = std::chrono::steady_clock::now() + 10s;
    while (beelden() < n && std::chrono::steady_clock::now() < einde) std::this_thread::sleep_for(10ms);
    return beelden() >= n;
  };
  k.dialogen->getoond.clear();
  ASSERT_TRUE(k.kaart().OpnameStarten(een));
  ASSERT_TRUE(wachten_op_beelden(5));
  EXPECT_TRUE(k.kaart().OpnameStarten(twee));
  const std::int32_t na_tweede = beelden();
  k.kaart().OpnamePauze();
  EXPECT_TRUE(k.kaart().OpnameStarten(gepauzeerd));
  k.kaart().OpnameDoorgaan();
  ASSERT_TRUE(wachten_op_beelden(na_tweede + 8));
  const std::int32_t voor_stop = beelden();
  k.kaart().OpnameStoppen();
  EXPECT_FALSE(std::filesystem::exists(twee));
  EXPECT_FALSE(std::filesystem::exists(gepauzeerd));
  EXPECT_GE(std::int32_t(sim::film_lezen(een).size()), voor_stop);
  EXPECT_TRUE(k.teksten().empty());
  // a new preparation drops the shell: its running film is closed whole
  std::string drie = k.pad("drie.mpg");
  ASSERT_TRUE(k.kaart().OpnameStarten(drie));
  ASSERT_TRUE(wachten_op_beelden(7));
  const std::int32_t voor_klaarzetten = beelden();
  k.kaart().KaartKlaarzetten();
  EXPECT_GE(std::int32_t(sim::film_lezen(drie).size()), voor_klaarzetten);
}

TEST(SorwenSimulator, MissingDeviceIsReportedAndTheCardStaysClosed) {
  SorwenKaart k("/dev/video_niet_hier");
  EXPECT_EQ(k.teksten(), std::vector<std::string>{"FOUT: VM2-2 niet gevonden"});
  std::string map = "d:";
  EXPECT_FALSE(k.kaart().StartKaart(map));
  EXPECT_EQ(k.teksten(), (std::vector<std::string>{"FOUT: VM2-2 niet gevonden", "FOUT: VM2-2 niet gevonden"}));
  EXPECT_FALSE(k.kaart().BenJeEr());
  EXPECT_EQ(k.kaart().OpnameBytes().tekst(), "");
}

TEST(SorwenSimulator, OneObjectServesCaptureAndPhotoCard) {
  SorwenKaart k;
  Module1::opname_componenten_installeren();
  auto objdigvid = Module1::fabrieken().opnamekaart(2);
  ASSERT_TRUE(objdigvid);
  auto objfoto = std::dynamic_pointer_cast<fotokaart_stuurprogramma>(objdigvid);
  ASSERT_TRUE(objfoto);
  bool aan = true;
  objfoto->Preview(aan);
  EXPECT_TRUE(dynamic_cast<sorwen::clsVC2_2&>(*objdigvid).PreviewAan());
  aan = false;
  objfoto->Preview(aan);
  EXPECT_FALSE(dynamic_cast<sorwen::clsVC2_2&>(*objdigvid).PreviewAan());
  // a photo card of type 2 is the same class; photo type 1 lies outside the system, capture
  // type 1 is the Quarnet card
  EXPECT_TRUE(Module1::fabrieken().fotokaart(2));
  EXPECT_FALSE(Module1::fabrieken().fotokaart(1));
  EXPECT_FALSE(std::dynamic_pointer_cast<sorwen::clsVC2_2>(Module1::fabrieken().opnamekaart(1)));
}

// The live picture shows once, where it belongs, above the main window and under the program's
// questions: a shown window that changes its band is made anew, a window manager may put it back
// elsewhere, and a window in the top band covers the OK buttons of the crew's questions.
TEST(SorwenSimulator, ThePreviewShowsOnceOverTheVideoAreaUnderTheQuestions) {
  SorwenKaart k;
  proef::Hoofdvenster hoofd;
  // the class with this program's own windows, whose preview window the test can reach
  const auto kaart = sorwen::klasse_maken();
  const QRect vlak(40, 60, 400, 300);
  platform::live_beeldvlak_instellen([vlak] { return std::optional<QRect>(vlak); });
  struct Tonen : QObject {
    int keer = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      keer += e->type() == QEvent::Show;
      return false;
    }
  } tonen;
  sorwen::frmPreview* v = sorwen::SorwenVensters::preview(true);
  v->installEventFilter(&tonen);
  bool aan = true;
  kaart->Preview(aan);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(tonen.keer, 1);
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(v, &hoofd.venster));
  // A window manager places a window it has just framed a moment later.
  proef::wachten_tot([&] { return v->geometry() == vlak; });
  EXPECT_EQ(v->geometry(), vlak);
  for (const char* vraag : {"Stel eerst de indeling van de beeldtekst in.",
                            "Geen underscore in naam digitale video. Naam digitale video automatisch nu aangemaakt"})
    EXPECT_TRUE(proef::vraag_blijft_voorop(v, &hoofd.venster, vraag)) << vraag;
  bool bovenop = true;
  kaart->FormOnTop(bovenop);
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(v, &hoofd.venster));
  aan = false;
  kaart->Preview(aan);
  EXPECT_FALSE(v->isVisible());
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(v, &hoofd.venster));
  // on again, as the live tab does after its first start
  aan = true;
  kaart->Preview(aan);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(v->windowHandle() && v->windowHandle()->isVisible());
  EXPECT_EQ(tonen.keer, 2);
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(v, &hoofd.venster));
  v->removeEventFilter(&tonen);
  platform::live_beeldvlak_instellen(nullptr);
}

// The preview comes back where the crew left it, in twips of the framed window's left and top and
// of the inside's size, whether it was closed while shown or after it was hidden.
TEST(SorwenSimulator, ThePreviewComesBackWhereItWasLeft) {
  SorwenKaart k;
  proef::Hoofdvenster hoofd;
  const auto kaart = sorwen::klasse_maken();
  for (const bool eerst_verbergen : {false, true}) {
    const QRect gelaten(150 + 30 * eerst_verbergen, 90 + 45 * eerst_verbergen, 420, 330);
    sorwen::frmPreview* v = sorwen::SorwenVensters::preview(true);
    bool aan = true;
    kaart->Preview(aan);
    ASSERT_TRUE(proef::wachten_tot([&] { return v->windowHandle() && v->windowHandle()->isExposed(); }));
    v->move(gelaten.topLeft());
    v->resize(gelaten.size());
    ASSERT_TRUE(proef::wachten_tot([&] { return v->pos() == gelaten.topLeft() && v->size() == gelaten.size(); }));
    const QRect frame = v->frameGeometry();
    if (eerst_verbergen) {
      aan = false;
      kaart->Preview(aan);
    }
    v->close();  // the close box unloads it and stores its place
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(sorwen::SorwenVensters::preview(false));
    const auto twips = [](const char* sleutel) { return platform::GetSetting("DLL_Sorwen_VM2_2", "DLL_Sorwen_VM2_2", sleutel, ""); };
    EXPECT_EQ(twips("Left"), std::to_string(gelaten.x() * 15));
    EXPECT_EQ(twips("Top"), std::to_string(gelaten.y() * 15));
    EXPECT_EQ(twips("Width"), std::to_string(gelaten.width() * 15));
    EXPECT_EQ(twips("Height"), std::to_string(gelaten.height() * 15));
    v = sorwen::SorwenVensters::preview(true);
    aan = true;
    kaart->Preview(aan);
    proef::wachten_tot([&] { return v->pos() == gelaten.topLeft(); });
    EXPECT_EQ(v->pos(), gelaten.topLeft()) << eerst_verbergen;
    EXPECT_EQ(v->size(), gelaten.size()) << eerst_verbergen;
    EXPECT_EQ(v->frameGeometry().topLeft(), frame.topLeft()) << eerst_verbergen;
    aan = false;
    kaart->Preview(aan);
    delete v;
  }
}

// Under a window manager the place stored at unloading is the frame the crew saw: also after the
// first showing was cut short (the live tab left at once, before the window was framed), and
// when it came back at its stored place and was never moved.
TEST(SorwenSimulator, ThePreviewStoresTheFrameItShowed) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  SorwenKaart k;
  proef::Hoofdvenster hoofd;
  const auto kaart = sorwen::klasse_maken();
  platform::live_beeldvlak_instellen([] { return std::optional<QRect>(QRect(300, 120, 400, 300)); });
  const auto twips = [](const char* sleutel) { return platform::GetSetting("DLL_Sorwen_VM2_2", "DLL_Sorwen_VM2_2", sleutel, ""); };
  for (int keer = 0; keer < 16; ++keer) {
    // half the times a fresh start: no stored place, the window opens over the video area
    if (keer % 4 < 2) platform::DeleteSetting("DLL_Sorwen_VM2_2", "DLL_Sorwen_VM2_2");
    sorwen::frmPreview* v = sorwen::SorwenVensters::preview(true);
    bool aan = true;
    kaart->Preview(aan);
    if (keer % 2 == 0) {
      // the live tab left at once; back when the window manager has let the window go
      aan = false;
      kaart->Preview(aan);
      ASSERT_TRUE(proef::wachten_tot([&] { return !v->windowHandle()->isExposed() && !proef::frame_op_scherm(*v).isValid(); }));
      aan = true;
      kaart->Preview(aan);
    }
    QRect frame;
    ASSERT_TRUE(proef::frame_staat(*v, frame)) << keer;
    if (keer % 8 < 4) {
      // the close box
      v->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      // the program's end: the card's release hides it, then it goes
      aan = false;
      kaart->Preview(aan);
      delete v;
    }
    ASSERT_FALSE(sorwen::SorwenVensters::preview(false));
    EXPECT_EQ(twips("Left"), std::to_string(frame.x() * 15)) << keer;
    EXPECT_EQ(twips("Top"), std::to_string(frame.y() * 15)) << keer;
  }
  platform::live_beeldvlak_instellen(nullptr);
}

// A shell that reports fixed sizes and records what it is told.
struct Proefshell : sorwen::LiveWireShell {
  std::vector<std::string> aanroepen;
  void LoadConfiguration(const std::string&) override {}
  void SetVideoWindow(const std::string&, sorwen::Videovenster*) override {}
  void GetParameter(const std::string&, const std::string&, std::int32_t& w) override { w = 1; }
  void GetDataSize(const std::string& c, std::int32_t& g) override {
    g = c == "Storage" ? 1000 : c == "Video Storage" ? 2000 : 500;
  }
  void SetParameter(const std::string& c, const std::string& n, std::int32_t w) override {
    aanroepen.push_back(c + " " + n + " " + std::to_string(w));
  }
  void SetParameterText(const std::string& c, const std::string& n, const std::string& t) override {
    aanroepen.push_back(c + " " + n + " " + t);
  }
  void StartComponent(const std::string& c, std::int32_t, std::int32_t) override { aanroepen.push_back("start " + c); }
  // a card that never writes the still's bitmap
  void GrabStill(const std::string&, std::int32_t, std::int32_t) override {}
};

TEST(Sorwen, SizeInTheLocaleAndOverlayCells) {
  platform::ScriptedDialogsScope dialogen;
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  auto shell = std::make_shared<Proefshell>();
  sorwen::clsVC2_2 kaart(nullptr, [shell] { return shell; });
  EXPECT_EQ(kaart.OpnameBytes().tekst(), "");
  std::string map = "d:";
  ASSERT_TRUE(kaart.StartKaart(map));
  EXPECT_EQ(kaart.OpnameBytes().tekst(), "3,5 Mb");

  struct Geval {
    int x, y;
    int x_uit, y_uit;
    bool overloop;
  };
  for (const auto& g : {Geval{1, 1, 0, 0, false}, Geval{2, 3, 20, 40, false}, Geval{1639, 1, 32760, 0, false},
                        Geval{1640, 1, 1640, 0, true}, Geval{1, 40000, 1, 40000, true}}) {
    std::string t = "P";
    int x = g.x, y = g.y;
    shell->aanroepen.clear();
    if (g.overloop) {
      EXPECT_THROW(kaart.TekstZetten(t, x, y), platform::Apparaatfout) << g.x;
      EXPECT_TRUE(shell->aanroepen.empty());
      continue;
    }
    kaart.TekstZetten(t, x, y);
    EXPECT_EQ(x, g.x_uit);
    EXPECT_EQ(y, g.y_uit);
    EXPECT_EQ(shell->aanroepen.back(), "OSD Update OSD 1");
  }
  kaart.TekstReset();
  EXPECT_EQ(shell->aanroepen.back(), "OSD Update OSD 1");
  EXPECT_EQ(shell->aanroepen[shell->aanroepen.size() - 2], "OSD Reset OSD 1");

  // a card that writes no bitmap: the message, then an error naming the still; nothing written
  QTemporaryDir fotomap;
  std::string naam = fotomap.filePath("f").toStdString();
  int status = 1;
  dialogen->getoond.clear();
  try {
    kaart.Foto(naam, status);
    ADD_FAILURE() << "geen fout";
  } catch (const platform::Apparaatfout& e) {
    EXPECT_NE(std::string(e.what()).find(naam), std::string::npos) << e.what();
  }
  EXPECT_EQ(naam, fotomap.filePath("f.JPG").toStdString());
  EXPECT_EQ(dialogen->teksten(), std::vector<std::string>{"BMP is niet gemaakt! " + naam + ".bmp"});
  EXPECT_TRUE(QDir(fotomap.path()).isEmpty());
}

TEST(Sorwen, ConfigurationDefaultsForWhatIsMissingOrBroken) {
  QTemporaryDir map;
  struct Geval {
    const char* inhoud;
    sorwen::Configuratie verwacht;
  };
  sorwen::Configuratie ntsc;
  ntsc.bron = "/dev/video1";
  ntsc.ntsc = true;
  ntsc.mpeg1 = true;
  for (const auto& g : {Geval{nullptr, {}}, Geval{"<configuratie><bron>", {}}, Geval{"niet eens xml", {}},
                        Geval{"<configuratie><bron>/dev/video1</bron><formaat>720x480</formaat><mpeg>1</mpeg><ingang>x</ingang></configuratie>", ntsc},
                        Geval{"<configuratie><bron>; rm -rf /</bron></configuratie>", {}}}) {
    const QString pad = map.filePath("c.xml");
    QFile::remove(pad);
    if (g.inhoud) {
      QFile f(pad);
      f.open(QIODevice::WriteOnly);
      f.write(g.inhoud);
    }
    EXPECT_EQ(sorwen::configuratie_lezen(pad.toStdString()), g.verwacht) << (g.inhoud ? g.inhoud : "(geen)");
  }
  sorwen::configuratie_schrijven(map.filePath("d.xml").toStdString(), ntsc);
  EXPECT_EQ(sorwen::configuratie_lezen(map.filePath("d.xml").toStdString()), ntsc);
}

TEST(cGdiPlus, StatusTextsAndEncoders) {
  for (const auto& [status, tekst] : std::vector<std::pair<int, std::string>>{
           {0, "Unknown GDI+ Error"}, {1, "Generic Error"}, {10, "File Not Found"}, {13, "Unknown Image Format"},
           {20, "Property Not Supported"}, {21, "Unknown GDI+ Error"}})
    EXPECT_EQ(sorwen::cGdiPlus::GdiErrorString(status), tekst) << status;
  sorwen::cGdiPlus gdi;
  const int jpeg = gdi.encoder_voor("*.JPG");
  ASSERT_GE(jpeg, 0);
  for (const char* p : {"*.jpeg", "*.JPE", "*.JFIF"}) EXPECT_EQ(gdi.encoder_voor(p), jpeg) << p;
  EXPECT_GE(gdi.encoder_voor("*.BMP"), 0);
  EXPECT_GE(gdi.encoder_voor("*.png"), 0);
  EXPECT_EQ(gdi.encoder_voor("*.MPG"), -1);
}

TEST(cGdiPlus, WritesByExtension) {
  QTemporaryDir map;
  QImage beeld(64, 48, QImage::Format_RGB32);
  beeld.fill(Qt::darkGreen);
  struct Geval {
    const char* naam;
    int resultaat;
    const char* formaat;
  };
  for (const auto& g : {Geval{"a.jpg", -1, "jpeg"}, Geval{"b.JPEG", -1, "jpeg"}, Geval{"c.jfif", -1, "jpeg"}, Geval{"d.bmp", -1, "bmp"},
                        Geval{"e.png", -1, "png"}, Geval{"zonder", 0, ""}, Geval{"map.d/naam", 0, ""}, Geval{"f.mpg", 0, ""}}) {
    sorwen::cGdiPlus gdi;
    int fouten = 0;
    gdi.Error = [&](int, const std::string&) { ++fouten; };
    const std::string pad = map.filePath(g.naam).toStdString();
    EXPECT_EQ(gdi.PictureBoxToFile(beeld, pad, 90), g.resultaat) << g.naam;
    EXPECT_EQ(fouten, 0) << g.naam;
    if (g.resultaat) {
      EXPECT_EQ(QImageReader(QString::fromStdString(pad)).format(), g.formaat) << g.naam;
    }
  }
  // a picture that is not there fails with the status of the picture library
  sorwen::cGdiPlus gdi;
  std::vector<int> fouten;
  gdi.Error = [&](int s, const std::string&) { fouten.push_back(s); };
  EXPECT_EQ(gdi.PictureBoxToFile(QImage(), map.filePath("leeg.jpg").toStdString()), 0);
  EXPECT_EQ(fouten, std::vector<int>{2});
}

TEST(cGdiPlus, LoadsWithRetriesAndGivesUpAfterFive) {
  platform::ScriptedDialogsScope dialogen;
  QTemporaryDir map;
  QImage beeld(32, 24, QImage::Format_RGB32);
  beeld.fill(Qt::red);
  const std::string later = map.filePath("later.bmp").toStdString();
  {
    // the file appears after the second failed attempt
    sorwen::cGdiPlus gdi;
    std::vector<std::string> fouten;
    gdi.Error = [&](int, const std::string& t) {
      fouten.push_back(t);
      if (fouten.size() == 2) beeld.save(QString::fromStdString(later), "BMP");
    };
    const auto geladen = gdi.FilenameToIPicture(later);
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->size(), QSize(32, 24));
    EXPECT_EQ(fouten, (std::vector<std::string>{"File Not Found", "File Not Found"}));
    EXPECT_TRUE(dialogen->getoond.empty());
  }
  struct Geval {
    const char* naam;
    const char* inhoud;
    int status;
  };
  for (const auto& g : {Geval{"weg.bmp", nullptr, 10}, Geval{"tekst.bmp", "geen plaatje", 13}}) {
    const QString pad = map.filePath(g.naam);
    if (g.inhoud) {
      QFile f(pad);
      f.open(QIODevice::WriteOnly);
      f.write(g.inhoud);
    }
    dialogen->getoond.clear();
    sorwen::cGdiPlus gdi;
    std::vector<int> fouten;
    gdi.Error = [&](int s, const std::string&) { fouten.push_back(s); };
    EXPECT_FALSE(gdi.FilenameToIPicture(pad.toStdString()));
    EXPECT_EQ(fouten, std::vector<int>(5, g.status)) << g.naam;
    EXPECT_EQ(dialogen->teksten(), std::vector<std::string>{"\r\n" + sorwen::cGdiPlus::GdiErrorString(g.status) + "\r\npoging 5"});
  }
}

}  // namespace

namespace {

// The console on the simulated card: the demo overlay only while "On" is ticked, the status line,
// and a split that goes on in the next numbered file.
TEST(SorwenConsole, DemoOnlyWhileOnStatusAndSplit) {
  platform::ScriptedDialogsScope dialogen;
  QTemporaryDir map;
  platform::settings_map_instellen(map.path().toStdString());
  {
    auto* venster = new sorwen::AppDlg;
    venster->Timer1->stop();
    venster->Timer2->stop();
    EXPECT_EQ(dialogen->teksten(), std::vector<std::string>{"Hardware in orde"});
    auto* bron = venster->shell().bron();
    ASSERT_TRUE(bron);
    venster->demo_tik();
    EXPECT_TRUE(bron->overlay().teksten().empty());
    venster->OsdOn->setChecked(true);
    EXPECT_TRUE(venster->OsdLoadText->isEnabled());
    venster->demo_tik();
    venster->demo_tik();
    const auto teksten = bron->overlay().teksten();
    ASSERT_EQ(teksten.size(), 3u);
    EXPECT_EQ(teksten[2].tekst, "1");
    EXPECT_EQ(venster->osdCounter, 2);

    venster->status_tik();
    EXPECT_EQ(venster->Status->text(), "Status : Idle");
    const QString film = map.filePath("c.mpg");
    venster->StorageFileName->setText(film);
    venster->Duration->setText("0");
    venster->Start->click();
    EXPECT_EQ(venster->captureState, 1);
    // The recorder's own frame count (it runs on through a split), awaited with a time limit.
    const auto beelden = [&] {
      std::int32_t n = 0;
      venster->shell().GetFrameCount("Video Encoder", n);
      return n;
    };
    const auto wachten_op = [&](std::int32_t n) {
      const auto einde = std::chrono::steady_clock::now() + 20s;
      while (beelden() < n && std::chrono::steady_clock::now() < einde) std::this_thread::sleep_for(10ms);
      return beelden() >= n;
    };
    ASSERT_TRUE(wachten_op(4));
    venster->status_tik();
    EXPECT_TRUE(venster->Status->text().endsWith(" frames")) << venster->Status->text().toStdString();
    venster->Split->click();
    // The count runs on over the split: the first film's count is final once the split has closed
    // it (with the frames it wrote on closing), so the second film's own frames are counted from
    // here, not from before the split.
    const std::int32_t na_splitsen = beelden();
    ASSERT_TRUE(wachten_op(na_splitsen + 4));
    venster->Stop->click();
    EXPECT_EQ(venster->captureState, 0);
    // Every frame the recorder counted is in one of the two films, the second going on from the
    // first, and each holds the frames awaited for it.
    const auto eerste = sim::film_lezen(film.toStdString());
    const auto tweede = sim::film_lezen(map.filePath("c_1.mpg").toStdString());
    EXPECT_GE(eerste.size(), 4u);
    EXPECT_GE(tweede.size(), 4u);
    EXPECT_EQ(std::int32_t(eerste.size() + tweede.size()), beelden());
    if (!eerste.empty() && !tweede.empty()) {
      EXPECT_GE(platform::media::beeldnummer_lezen(tweede.front()), platform::media::beeldnummer_lezen(eerste.back()));
    }
    delete venster;
  }
  EXPECT_EQ(platform::GetSetting("LiveWireVBShell Test App", "Current", "Storage File Name"), map.filePath("c.mpg").toStdString());
  platform::settings_map_instellen("");
}

}  // namespace

// The live picture window: framed with its caption, the first time over the live tab's video
// area at a usable size, then where the crew left it. The card makes the window at the program's
// start, while no video area is shown; it takes its place when the live tab shows it.
TEST(Sorwen, PreviewWindowOpensOverTheVideoAreaThenWhereItWasLeft) {
  QTemporaryDir map;
  platform::settings_map_instellen(map.path().toStdString());
  platform::live_beeldvlak_instellen(nullptr);
  sorwen::frmPreview* v = sorwen::SorwenVensters::preview(true);
  EXPECT_GE(v->width(), 360);
  EXPECT_GE(v->height(), 288);
  platform::live_beeldvlak_instellen([] { return std::optional<QRect>(QRect(40, 60, 400, 300)); });
  sorwen::SorwenVensters().preview_tonen(true);
  EXPECT_EQ(v->geometry(), QRect(40, 60, 400, 300));
  // shown again later it stays where it is
  v->hide();
  v->move(50, 70);
  v->show();
  EXPECT_EQ(v->pos(), QPoint(50, 70));
  EXPECT_TRUE(v->windowFlags() & Qt::WindowTitleHint);
  EXPECT_FALSE(v->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(v->windowTitle(), "Preview");
  v->setGeometry(70, 80, 500, 420);
  delete v;  // unloading stores the place
  platform::live_beeldvlak_instellen(nullptr);
  v = sorwen::SorwenVensters::preview(true);
  v->show();
  EXPECT_EQ(v->geometry(), QRect(70, 80, 500, 420));  // the picture where it was, not a frame lower
  delete v;
  platform::settings_map_instellen("");
}
