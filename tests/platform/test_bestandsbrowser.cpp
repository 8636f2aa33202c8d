#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QProcess>
#include <QProxyStyle>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/testsupport.h"
#include "platform/bestandsbrowser.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/mappenboom.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
constexpr const char* kPatroon = "*.SUF;*.xml;*.RIB";

// The arguments of every emission of a signal.
struct BrowserOpname {
  std::vector<std::vector<int>> keer;
  std::vector<QString> paden;
  int count() const { return static_cast<int>(keer.size() + paden.size()); }
};

void muis(QWidget* w, QEvent::Type soort, Qt::MouseButton knop, QPoint p, Qt::KeyboardModifiers mod = {}) {
  QMouseEvent e(soort, p, w->mapToGlobal(p), knop, soort == QEvent::MouseButtonRelease ? Qt::NoButton : knop, mod);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(FilePattern, MatchesRegardlessOfCase) {
  struct Geval {
    const char* naam;
    const char* patroon;
    bool past;
  } gevallen[] = {
      {"224-4_DWA.rib", kPatroon, true}, {"A.SUF", kPatroon, true},     {"export.Xml", kPatroon, true},
      {"notities.txt", kPatroon, false}, {"a.RIBX", kPatroon, false},   {"RIB", kPatroon, false},
      {"foto.JPG", "*.jpg;*.bmp", true}, {"x", "*.*", true},           {"a.rib", "", false},
      {"ab1.rib", "ab?.RIB", true},      {"ab12.rib", "ab?.RIB", false}, {"été.SUF", "ÉTÉ.suf", true},
  };
  for (const auto& g : gevallen) EXPECT_EQ(patroon_past(g.naam, g.patroon), g.past) << g.naam << " " << g.patroon;
}

TEST(FilePattern, ListsHiddenFilesSortedWithoutFolders) {
  testsupport::Omgeving o;
  const std::string m = o.pad("map");
  for (const char* n : {"b.SUF", ".verborgen.rib", "A.xml", "c.txt"}) testsupport::schrijf_bestand(m + "/" + n, "x");
  fs::create_directories(m + "/submap.RIB");
  EXPECT_EQ(bestanden_in_map(m, kPatroon), (std::vector<std::string>{".verborgen.rib", "A.xml", "b.SUF"}));
  EXPECT_TRUE(bestanden_in_map(o.pad("weg"), kPatroon).empty());
  EXPECT_EQ(submappen(m, 5), std::vector<std::string>{"submap.RIB"});
}

// Only regular files are listed: a pipe, a device (here through a link to one) or a link to
// nothing is no file that could be read, whatever its name; a link to a file is that file.
TEST(FilePattern, ListsOnlyRegularFiles) {
  testsupport::Omgeving o;
  const std::string m = o.pad("map");
  testsupport::schrijf_bestand(m + "/a.RIB", "x");
  ASSERT_EQ(::mkfifo((m + "/pijp.RIB").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", m + "/nul.RIB");
  fs::create_symlink(m + "/weg.RIB", m + "/kapot.RIB");
  fs::create_symlink(m + "/a.RIB", m + "/link.RIB");
  EXPECT_EQ(bestanden_in_map(m, kPatroon), (std::vector<std::string>{"a.RIB", "link.RIB"}));
}

// A name as the file system holds it, also one whose bytes are no UTF-8 (a crew's archive made
// where names are Windows-1252): listed, chosen and handed out with those bytes, so that it opens;
// the screen shows what it can of it. A folder of such a name is listed with its bytes too.
TEST(FileList, ANameThatIsNoUtf8KeepsItsBytes) {
  testsupport::Omgeving o;
  const std::string m = o.pad("map");
  const std::string naam = "Stra\xDF" "e \xE9\xE9n.RIB";  // "Straße één.RIB" in Windows-1252
  testsupport::schrijf_bestand(m + "/" + naam, "x");
  testsupport::schrijf_bestand(m + "/gewoon.RIB", "x");
  fs::create_directories(m + "/\xE9t\xE9");
  EXPECT_EQ(bestanden_in_map(m, kPatroon), (std::vector<std::string>{"gewoon.RIB", naam}));
  EXPECT_EQ(submappen(m, 5), std::vector<std::string>{"\xE9t\xE9"});
  Bestandslijst lijst;
  lijst.setPattern(kPatroon);
  ASSERT_TRUE(lijst.setPath(m));
  ASSERT_EQ(lijst.ListCount(), 2);
  EXPECT_EQ(lijst.List(1), naam);
  ASSERT_TRUE(lijst.kies(naam));
  EXPECT_EQ(lijst.FileName(), naam);
  EXPECT_EQ(lijst.geselecteerd(), std::vector<std::string>{naam});
  lijst.Refresh();
  EXPECT_EQ(lijst.FileName(), naam);
  EXPECT_TRUE(lijst.item(1)->text().startsWith(QStringLiteral("Stra")));
  // what the screen shows of a name is never taken for the name
  EXPECT_FALSE(lijst.kies(lijst.item(1)->text().toStdString()));
}

TEST(FileList, ShowsTheExampleFolder) {
  Bestandslijst lijst;
  lijst.setPattern(kPatroon);
  ASSERT_TRUE(lijst.setPath(std::string(KV_DATA_DIR) + "/voorbeeld"));
  ASSERT_GE(lijst.ListCount(), 1);
  EXPECT_EQ(lijst.List(0), "Lindelaan.RIB");
  EXPECT_EQ(lijst.ListIndex(), -1);
  EXPECT_FALSE(lijst.setPath(std::string(KV_DATA_DIR) + "/bestaat_niet"));
  EXPECT_EQ(lijst.Path(), std::string(KV_DATA_DIR) + "/voorbeeld");
}

TEST(FileList, RefreshKeepsTheSelectionAndEventsUseTheSystemNumbers) {
  testsupport::Omgeving o;
  const std::string m = o.pad("map");
  testsupport::schrijf_bestand(m + "/b.RIB", "x");
  Bestandslijst lijst;
  lijst.resize(200, 200);
  lijst.setPattern(kPatroon);
  lijst.setPath(m);
  ASSERT_TRUE(lijst.kies("b.RIB"));
  testsupport::schrijf_bestand(m + "/a.suf", "x");
  lijst.Refresh();
  EXPECT_EQ(lijst.ListCount(), 2);
  EXPECT_EQ(lijst.FileName(), "b.RIB");
  EXPECT_EQ(lijst.ListIndex(), 1);
  lijst.setListIndex(-1);
  EXPECT_EQ(lijst.FileName(), "");

  BrowserOpname omlaag, dubbel;
  QObject::connect(&lijst, &Bestandslijst::MouseDown, [&](int b, int s, int, int) { omlaag.keer.push_back({b, s}); });
  QObject::connect(&lijst, &Bestandslijst::DblClick, [&] { dubbel.keer.push_back({}); });
  const QPoint p = lijst.visualItemRect(lijst.item(0)).center();
  muis(lijst.viewport(), QEvent::MouseButtonPress, Qt::RightButton, p);
  EXPECT_EQ(lijst.FileName(), "a.suf");  // the entry under the pointer is selected first
  muis(lijst.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, p, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(omlaag.keer, (std::vector<std::vector<int>>{{2, 0}, {1, 6}}));
  muis(lijst.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, p);
  EXPECT_EQ(dubbel.count(), 1);
  // below the last name there is no file to double-click
  muis(lijst.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(p.x(), 190));
  EXPECT_EQ(dubbel.count(), 1);

  // Several entries can be selected, and stay so over a refresh.
  lijst.item(0)->setSelected(true);
  lijst.item(1)->setSelected(true);
  lijst.Refresh();
  EXPECT_EQ(lijst.geselecteerd(), (std::vector<std::string>{"a.suf", "b.RIB"}));
}

// Tab into the list puts the focus on a file without choosing it: Return (and the menu key) take
// the focused file as chosen, as a click or an arrow would, and open it.
TEST(FileList, ReturnOnTheFocusedFileOpensIt) {
  testsupport::Omgeving o;
  const std::string m = o.pad("map");
  for (const char* naam : {"a.RIB", "b.RIB", "c.RIB"}) testsupport::schrijf_bestand(m + "/" + naam, "x");
  Bestandslijst lijst;
  lijst.resize(200, 200);
  lijst.setPattern(kPatroon);
  lijst.setPath(m);
  BrowserOpname klik, dubbel;
  std::vector<std::string> geopend;
  QObject::connect(&lijst, &Bestandslijst::Click, [&] { klik.keer.push_back({}); });
  QObject::connect(&lijst, &Bestandslijst::DblClick, [&] {
    dubbel.keer.push_back({});
    geopend.push_back(lijst.FileName());
  });
  // the focus on the second file, none chosen
  lijst.setCurrentRow(1, QItemSelectionModel::NoUpdate);
  ASSERT_EQ(lijst.ListIndex(), -1);
  QKeyEvent in(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&lijst, &in);
  EXPECT_EQ(klik.count(), 1);
  EXPECT_EQ(geopend, std::vector<std::string>{"b.RIB"});
  EXPECT_EQ(lijst.FileName(), "b.RIB");
  // with no file focused at all Return opens nothing
  lijst.setCurrentRow(-1);
  lijst.clearSelection();
  QApplication::sendEvent(&lijst, &in);
  EXPECT_EQ(dubbel.count(), 1);
}

TEST(FolderTree, RootSelectionAndRefresh) {
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  fs::create_directories(w + "/2005/week1");
  fs::create_directories(o.pad("buiten"));
  Mappenboom boom;
  BrowserOpname wissel;
  QObject::connect(&boom, &Mappenboom::FolderChange, [&](const QString& p) { wissel.paden.push_back(p); });
  ASSERT_TRUE(boom.setRootFolder(w + "/"));
  EXPECT_EQ(boom.RootFolder(), w);
  EXPECT_EQ(boom.SelectedFolder(), "");
  // The root itself is the top row of the tree.
  ASSERT_EQ(boom.model()->rowCount(boom.rootIndex()), 1);
  EXPECT_EQ(boom.model()->index(0, 0, boom.rootIndex()).data().toString(), "wortel");

  ASSERT_TRUE(boom.setSelectedFolder(w + "/2005/week1"));
  EXPECT_EQ(boom.SelectedFolder(), w + "/2005/week1");
  ASSERT_GE(wissel.count(), 1);
  EXPECT_EQ(wissel.paden.back().toStdString(), w + "/2005/week1");
  EXPECT_FALSE(boom.setSelectedFolder(o.pad("buiten")));
  EXPECT_FALSE(boom.setSelectedFolder(w + "/weg"));
  EXPECT_FALSE(boom.setRootFolder(o.pad("weg")));
  EXPECT_EQ(boom.RootFolder(), w);

  fs::create_directories(w + "/2005/week2");
  boom.Refresh();
  EXPECT_EQ(boom.SelectedFolder(), w + "/2005/week1");
  EXPECT_TRUE(boom.setSelectedFolder(w + "/2005/week2"));

  ASSERT_TRUE(boom.setRootFolder("/"));
  EXPECT_EQ(boom.RootFolder(), "/");
  EXPECT_TRUE(boom.setSelectedFolder(w));
}

// The tree takes the style's folder picture as its first row is drawn, not as it is built: the
// program's start builds a tree its window keeps hidden, and the look-up of a style's picture
// (its icon theme searched, its images read) is a large part of that start. Every folder row
// shows the picture, also the folders the model reads after the first; the picture is made once.
TEST(FolderTree, TakesTheFolderPictureWhenARowIsDrawn) {
  struct Tellende_stijl : QProxyStyle {
    int mappen = 0;
    QIcon standardIcon(StandardPixmap p, const QStyleOption* o, const QWidget* w) const override {
      if (p == SP_DirIcon) ++const_cast<Tellende_stijl*>(this)->mappen;
      return QProxyStyle::standardIcon(p, o, w);
    }
  };
  const QString vorige = QApplication::style()->name();
  auto* stijl = new Tellende_stijl;  // the application takes it over
  QApplication::setStyle(stijl);
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  fs::create_directories(w + "/a");
  fs::create_directories(w + "/b");
  {
    Mappenboom boom;
    ASSERT_TRUE(boom.setRootFolder(w));
    EXPECT_EQ(stijl->mappen, 0);
    // the model reads the folders on a thread of its own: its rows come in as events
    const auto wortel = [&boom] { return boom.model()->index(0, 0, boom.rootIndex()); };
    QElapsedTimer klok;
    klok.start();
    while (boom.model()->rowCount(wortel()) < 2 && klok.elapsed() < 10000) {
      if (boom.model()->canFetchMore(wortel())) boom.model()->fetchMore(wortel());
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(boom.model()->rowCount(wortel()), 2);
    for (int rij = -1; rij < 2; ++rij) {
      const QModelIndex i = rij < 0 ? wortel() : boom.model()->index(rij, 0, wortel());
      EXPECT_FALSE(i.data(Qt::DecorationRole).value<QIcon>().isNull()) << i.data().toString().toStdString();
    }
    // made once for them all, not drawn anew per row
    EXPECT_LE(stijl->mappen, 1);
  }
  QApplication::setStyle(vorige);
}

// The tree's model asks the type of every entry of a folder it reads, the files among them,
// though the tree shows folders only: a file's type is not looked up in its contents (the crews'
// folders hold hundreds of inspection files, each opened and read for nothing).
TEST(FolderTree, ReadingAFolderOpensNoneOfItsFiles) {
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  fs::create_directories(w + "/a");
  testsupport::schrijf_bestand(w + "/253-0_DWA.RIB", "#A1 inspectie\r\n");
  Mappenboom boom;
  ASSERT_TRUE(boom.setRootFolder(w));
  const auto* model = boom.findChild<QFileSystemModel*>();
  ASSERT_TRUE(model && model->iconProvider());
  const int wacht = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(wacht, 0);
  ASSERT_GE(::inotify_add_watch(wacht, w.c_str(), IN_OPEN), 0);
  const QAbstractFileIconProvider& soorten = *model->iconProvider();
  (void)soorten.type(QFileInfo(QString::fromStdString(w + "/253-0_DWA.RIB")));
  // a folder is named as the toolkit names it
  EXPECT_EQ(soorten.type(QFileInfo(QString::fromStdString(w + "/a"))),
            QAbstractFileIconProvider().type(QFileInfo(QString::fromStdString(w + "/a"))));
  char gebeurtenissen[4096];
  const ssize_t n = ::read(wacht, gebeurtenissen, sizeof gebeurtenissen);
  ::close(wacht);
  EXPECT_LE(n, 0) << "a file of the folder was opened";
}

// A tree opened on the whole disk with the user's folder chosen shows that folder, also when its
// parents hold many folders that the tree reads only after it has opened: the folder is in sight
// once the reading is done, not scrolled away by the rows that came in before it.
TEST(FolderTree, TheChosenFolderIsInSightOnceTheFoldersAreRead) {
  testsupport::Omgeving o;
  const std::string ouder = o.pad("ploeg");
  for (int i = 0; i < 150; ++i) fs::create_directories(ouder + "/a" + std::to_string(1000 + i));
  fs::create_directories(ouder + "/zz_werk");
  for (int i = 0; i < 150; ++i) fs::create_directories(ouder + "/zz_werk/b" + std::to_string(1000 + i));
  const std::string doel = ouder + "/zz_werk/b1149";
  Mappenboom boom;
  boom.resize(300, 200);
  ASSERT_TRUE(boom.setRootFolder("/"));
  ASSERT_TRUE(boom.setSelectedFolder(doel));
  boom.show();
  // the tree reads the folders on the way in the background; wait until the chosen one has its
  // place among all of them (at most 10 s)
  auto rijen_gelezen = [&] {
    const QModelIndex i = boom.currentIndex();
    return i.isValid() && i.parent().isValid() && boom.model()->rowCount(i.parent()) == 150 &&
           boom.model()->rowCount(i.parent().parent()) == 151;
  };
  QElapsedTimer klok;
  klok.start();
  while (!rijen_gelezen() && klok.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(rijen_gelezen());
  // and let the view settle
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(boom.SelectedFolder(), doel);
  const QRect plek = boom.visualRect(boom.currentIndex());
  EXPECT_TRUE(boom.viewport()->rect().intersects(plek)) << "row at " << plek.y() << ", view " << boom.viewport()->height() << " high";
}

// A screen reader walks the tree's accessible rows at every change it is told of. Folders added
// and removed on disk under the shown root, and refreshes, must not leave it a row of a model
// that is gone.
TEST(FolderTree, ScreenReaderWhileFoldersComeAndGo) {
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  for (int i = 0; i < 6; ++i) fs::create_directories(w + "/m" + std::to_string(i) + "/sub");
  Mappenboom boom;
  boom.resize(300, 400);
  boom.show();
  static int gelezen = 0;
  std::function<void(QAccessibleInterface*, int)> lees = [&](QAccessibleInterface* a, int diepte) {
    if (!a || !a->isValid() || diepte > 4) return;
    gelezen += static_cast<int>(a->text(QAccessible::Name).size() >= 0);
    (void)a->rect();
    (void)a->state();
    for (int k = 0; k < a->childCount(); ++k) lees(a->child(k), diepte + 1);
  };
  static std::function<void(QAccessibleInterface*, int)>* lezer = &lees;
  QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
    if (QAccessibleInterface* a = e->accessibleInterface()) (*lezer)(a, 0);
  });
  QAccessible::setActive(true);
  ASSERT_TRUE(boom.setRootFolder(w));
  auto wacht = [] {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 40) QApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  for (int ronde = 0; ronde < 12; ++ronde) {
    boom.expandAll();
    wacht();
    lees(QAccessible::queryAccessibleInterface(&boom), 0);
    const std::string m = w + "/m" + std::to_string(ronde % 6);
    fs::remove_all(m);
    if (ronde % 3 == 0) boom.Refresh();
    wacht();
    lees(QAccessible::queryAccessibleInterface(&boom), 0);
    fs::create_directories(m + "/sub" + std::to_string(ronde));
    fs::create_directories(w + "/n" + std::to_string(ronde));
    if (ronde % 3 == 1) boom.Refresh();
    if (ronde % 4 == 2) boom.setSelectedFolder(m);
    wacht();
    lees(QAccessible::queryAccessibleInterface(&boom), 0);
  }
  QAccessible::setActive(false);
  QAccessible::installUpdateHandler(nullptr);
  EXPECT_GT(gelezen, 0);
  EXPECT_EQ(boom.RootFolder(), w);
}

TEST(FolderTree, EventsUseTheSystemNumbers) {
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  fs::create_directories(w + "/a");
  Mappenboom boom;
  boom.resize(300, 300);
  boom.setRootFolder(w);
  boom.setSelectedFolder(w + "/a");
  BrowserOpname toets, klik, omlaag;
  QObject::connect(&boom, &Mappenboom::KeyDown, [&](int k, int s) { toets.keer.push_back({k, s}); });
  QObject::connect(&boom, &Mappenboom::Click, [&] { klik.keer.push_back({}); });
  QObject::connect(&boom, &Mappenboom::MouseDown, [&](int b, int s, int, int) { omlaag.keer.push_back({b, s}); });
  for (auto [key, mod] : {std::pair{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::NoModifier},
                          {Qt::Key_Return, Qt::NoModifier}}) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(&boom, &e);
  }
  ASSERT_EQ(toets.count(), 3);
  EXPECT_EQ(toets.keer, (std::vector<std::vector<int>>{{39, 1}, {46, 0}, {13, 0}}));

  const QModelIndex i = boom.currentIndex();
  const QPoint p = boom.visualRect(i).center();
  muis(boom.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, p);
  muis(boom.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, p);
  EXPECT_EQ(klik.count(), 1);
  ASSERT_EQ(omlaag.count(), 1);
  EXPECT_EQ(omlaag.keer[0], (std::vector<int>{1, 0}));
  muis(boom.viewport(), QEvent::MouseButtonPress, Qt::RightButton, p, Qt::ControlModifier);
  ASSERT_EQ(omlaag.count(), 2);
  EXPECT_EQ(omlaag.keer[1], (std::vector<int>{2, 2}));
}

TEST(FolderTree, SpecialFoldersCanBeInjected) {
  speciale_mappen_instellen([](int n) { return n == kBureaublad ? std::string("/b") : std::string("/g"); });
  EXPECT_EQ(Mappenboom::SpecialFolderPath(0), "/b");
  EXPECT_EQ(Mappenboom::SpecialFolderPath(25), "/g");
  speciale_mappen_instellen(nullptr);
  EXPECT_FALSE(Mappenboom::SpecialFolderPath(0).empty());
}

// A key that types no character never reaches a key handler as a letter or a navigation key: the
// menu key came as "U" (the low byte of the window system's code), NumLock as the left arrow,
// Caps Lock as Home. The folder tree and a tree without its own popup get the system's numbers.
TEST(KeyCodes, AKeyWithoutACharacterIsNoLetterAndNoArrow) {
  struct Geval {
    Qt::Key toets;
    Qt::KeyboardModifiers mod;
    int code;
  };
  const Geval gevallen[] = {
      {Qt::Key_Menu, Qt::NoModifier, 93},       {Qt::Key_Menu, Qt::ControlModifier, 93},
      {Qt::Key_NumLock, Qt::NoModifier, 144},   {Qt::Key_CapsLock, Qt::NoModifier, 20},
      {Qt::Key_ScrollLock, Qt::NoModifier, 145}, {Qt::Key_Meta, Qt::NoModifier, 91},
      {Qt::Key_Print, Qt::NoModifier, 44},      {Qt::Key_Clear, Qt::NoModifier, 12},
      {Qt::Key_Help, Qt::NoModifier, 47},       {Qt::Key_VolumeUp, Qt::NoModifier, 0},
      {Qt::Key_U, Qt::NoModifier, 85},          {Qt::Key_Left, Qt::NoModifier, 37},
  };
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  fs::create_directories(w + "/a");
  Mappenboom mappen;
  mappen.setRootFolder(w);
  mappen.setSelectedFolder(w + "/a");
  std::vector<int> mapcodes;
  QObject::connect(&mappen, &Mappenboom::KeyDown, [&](int k, int) { mapcodes.push_back(k); });
  // a tree whose handler acts on the letter U
  platform::BoomWeergave boom(nullptr, {1});
  boom.boom().Add("rij");
  std::vector<int> boomcodes;
  int u = 0;
  boom.KeyDown = [&](int& k, int) {
    boomcodes.push_back(k);
    if (k == 'U') ++u;
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(QKeySequence(g.toets | g.mod).toString().toStdString());
    mapcodes.clear();
    boomcodes.clear();
    for (QWidget* doel : {static_cast<QWidget*>(&mappen), static_cast<QWidget*>(&boom)}) {
      QKeyEvent e(QEvent::KeyPress, g.toets, g.mod, QString());
      QApplication::sendEvent(doel, &e);
    }
    EXPECT_EQ(mapcodes, std::vector<int>{g.code});
    EXPECT_EQ(boomcodes, std::vector<int>{g.code});
  }
  EXPECT_EQ(u, 1);  // the letter U itself
}

// A folder shown open whose files keep changing (a temporary folder other programs write in) is
// not read again at every change: the tree shows folders, and reads a folder again only when its
// folders changed. Another program writes and removes files in it for a while and then makes a
// folder; the tree shows that folder, having read the busy folder hardly more than once for it.
TEST(FolderTree, AFolderWhoseFilesKeepChangingIsReadOnlyForItsFolders) {
  testsupport::Omgeving o;
  const std::string w = o.pad("wortel");
  const std::string druk = w + "/druk";
  fs::create_directories(druk + "/werk");
  Mappenboom boom;
  boom.resize(300, 300);
  boom.show();
  ASSERT_TRUE(boom.setRootFolder(w));
  ASSERT_TRUE(boom.setSelectedFolder(druk + "/werk"));
  auto* bron = boom.findChild<QFileSystemModel*>();
  ASSERT_NE(bron, nullptr);
  auto mappen_in_druk = [&] {
    QStringList namen;
    const QModelIndex i = bron->index(QString::fromStdString(druk));
    for (int r = 0; r < bron->rowCount(i); ++r)
      if (bron->isDir(bron->index(r, 0, i))) namen << bron->fileName(bron->index(r, 0, i));
    namen.sort();
    return namen;
  };
  auto wachten = [&](const std::function<bool()>& klaar) {
    QElapsedTimer klok;
    klok.start();
    while (!klaar() && klok.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return klaar();
  };
  ASSERT_TRUE(wachten([&] { return mappen_in_druk() == QStringList{"werk"}; }));
  int gelezen = 0;
  QObject::connect(bron, &QFileSystemModel::directoryLoaded, [&](const QString& p) {
    if (p.toStdString() == druk) ++gelezen;
  });
  QProcess schrijver;
  schrijver.setWorkingDirectory(QString::fromStdString(druk));
  schrijver.start("sh", {"-c", "i=0; while [ $i -lt 120 ]; do echo $i > f$i.tmp; rm -f f$((i-2)).tmp; i=$((i+1)); sleep 0.01; done; "
                               "mkdir nieuw"});
  ASSERT_TRUE(schrijver.waitForStarted());
  // On a busy machine the writer's 120 rounds may take longer than the tree is given: the tree's
  // time counts from the folder made, and the tree's events go on while the writer runs.
  QElapsedTimer schrijftijd;
  schrijftijd.start();
  while (schrijver.state() != QProcess::NotRunning && schrijftijd.elapsed() < 300000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(schrijver.state(), QProcess::NotRunning);
  EXPECT_EQ(schrijver.exitCode(), 0);
  EXPECT_TRUE(wachten([&] { return mappen_in_druk() == QStringList{"nieuw", "werk"}; })) << mappen_in_druk().join(",").toStdString();
  EXPECT_LE(gelezen, 3) << "the busy folder was read " << gelezen << " times";
  // a folder that goes is gone from the tree too
  fs::remove(druk + "/nieuw");
  EXPECT_TRUE(wachten([&] { return mappen_in_druk() == QStringList{"werk"}; })) << mappen_in_druk().join(",").toStdString();
}
