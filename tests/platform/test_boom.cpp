#include <gtest/gtest.h>

#include "platform/boom.h"
#include "platform/forms/boomweergave.h"

#include <QApplication>

using namespace platform;

namespace {
// A file row with two pipes; the first has two observations.
struct Voorbeeld {
  Boom b;
  int bestand, p1, p2, w1, w2;
  Voorbeeld() {
    bestand = b.Add("/data/a.rib");
    Knoop* f = b.ExtractNode(bestand);
    p1 = f->Add("1 - 2...R1");
    p2 = f->Add("2 - 3...R2");
    w1 = b.ExtractNode(p1)->Add("  0.00: BDB");
    w2 = b.ExtractNode(p1)->Add("  3.20: BAB");
  }
};
}  // namespace

TEST(TreeModel, RowsIdsCellsAndGridRows) {
  Voorbeeld v;
  Knoop* f = v.b.GetNodeAtRow(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ItemId(), v.bestand);
  EXPECT_EQ(f->Count(), 2);
  EXPECT_EQ(v.b.GetNodeAtRow(1), nullptr);  // children of a collapsed row are not shown
  f->SetExpanded(true);
  v.b.ExtractNode(v.p1)->SetExpanded(true);
  EXPECT_EQ(v.b.GetNodeAtRow(2)->ItemId(), v.w1);
  EXPECT_EQ(v.b.ExtractNode(v.p2)->GetRow(), 4);
  v.b.ExtractNode(v.p1)->SetHidden(true);
  EXPECT_EQ(v.b.ExtractNode(v.p2)->GetRow(), 1);
  EXPECT_EQ(v.b.ExtractNode(v.w1)->GetRow(), -1);

  Knoop* w2 = v.b.ExtractNode(v.w2);
  w2->SetCell(1000, "sleutel en regel");
  EXPECT_EQ(w2->Cells(1000), "sleutel en regel");
  EXPECT_EQ(w2->Cells(2), "");
  EXPECT_EQ(w2->Parent()->ItemId(), v.p1);
  EXPECT_EQ(w2->Index(), 1);
  EXPECT_EQ(w2->Path(), "/data/a.rib\\1 - 2...R1\\  3.20: BAB");

  // A beginning that rows share is held once; read, the cell is whole, and it is made whole once.
  const std::string* begin = v.b.gedeeld("  /data/a.rib");
  EXPECT_EQ(v.b.gedeeld("  /data/a.rib"), begin);
  EXPECT_NE(v.b.gedeeld("  /data/b.rib"), begin);
  Knoop* p2 = v.b.ExtractNode(v.p2);
  p2->SetCell1000(begin, "  42*RIOO");
  EXPECT_EQ(p2->Cel1000Begin(), begin);
  EXPECT_EQ(p2->Cel1000Rest(), "  42*RIOO");
  const std::string& heel = p2->Cells(1000);
  EXPECT_EQ(heel, "  /data/a.rib  42*RIOO");
  EXPECT_EQ(&p2->Cells(1000), &heel);
  EXPECT_EQ(heel, "  /data/a.rib  42*RIOO");
  EXPECT_EQ(p2->Cel1000Begin(), nullptr);
  // Set whole, it holds no beginning any more.
  p2->SetCell1000(begin, "  43");
  p2->SetCell(1000, "eigen");
  EXPECT_EQ(p2->Cel1000Begin(), nullptr);
  EXPECT_EQ(p2->Cells(1000), "eigen");
}

TEST(TreeModel, SelectionRaisesTheEventAndDeleteForgetsRows) {
  Voorbeeld v;
  v.b.GetNodeAtRow(0)->SetExpanded(true);
  std::vector<int> rijen;
  v.b.OnSelectCell = [&](int rij) { rijen.push_back(rij); };
  v.b.SetSelected(v.p2);
  EXPECT_EQ(v.b.Selected(), v.p2);
  EXPECT_TRUE(v.b.ExtractNode(v.p2)->Selected());
  EXPECT_EQ(rijen, std::vector<int>{2});

  v.b.ExtractNode(v.p1)->DeleteChildren();
  EXPECT_EQ(v.b.ExtractNode(v.w1), nullptr);
  EXPECT_EQ(v.b.ExtractNode(v.p1)->Count(), 0);
  v.b.ExtractNode(v.p2)->Delete();
  EXPECT_EQ(v.b.Selected(), 0);  // the selected row is gone
  EXPECT_EQ(v.b.GetNodeAtRow(0)->Count(), 1);
  EXPECT_EQ(v.b.Count(), 2);
  v.b.Clear();
  EXPECT_EQ(v.b.GetNodeAtRow(0), nullptr);
  EXPECT_EQ(v.b.Count(), 0);
  // an id of a row gone never names another row
  const int nieuw = v.b.Add("/data/b.rib");
  EXPECT_GT(nieuw, v.w2);
  for (int oud : {v.bestand, v.p1, v.w2, 0, -1, nieuw + 1}) EXPECT_EQ(v.b.ExtractNode(oud), nullptr);
  EXPECT_EQ(v.b.ExtractNode(nieuw)->Text, "/data/b.rib");
  EXPECT_EQ(v.b.Count(), 1);
}

TEST(TreeView, FollowsTheModelBothWays) {
  BoomWeergave view(nullptr, {1});
  Boom& b = view.boom();
  b.BeginUpdate();
  const int f = b.Add("/data/a.rib");
  const int p = b.ExtractNode(f)->Add("1 - 2...R1");
  b.ExtractNode(p)->SetCell(1, "Video");
  b.ExtractNode(f)->SetExpanded(true);
  b.EndUpdate();
  auto* m = view.model_van_boom();
  ASSERT_EQ(m->rowCount(), 1);
  const QModelIndex fi = m->index(0, 0);
  EXPECT_TRUE(view.isExpanded(fi));
  EXPECT_EQ(m->data(m->index(0, 1, fi), Qt::DisplayRole).toString(), "Video");

  int gekozen = -1;
  b.OnSelectCell = [&](int rij) { gekozen = rij; };
  view.setCurrentIndex(m->index(0, 0, fi));  // the user clicks the pipe
  EXPECT_EQ(b.Selected(), p);
  EXPECT_EQ(gekozen, 1);
  b.SetSelected(f);  // the program selects the file row
  EXPECT_EQ(view.currentIndex(), fi);

  const int nieuw = b.ExtractNode(f)->Add("2 - 3...R2");  // added after loading: shown at once
  EXPECT_EQ(m->rowCount(fi), 2);
  b.ExtractNode(nieuw)->SetText("2 - 4...R2");
  EXPECT_EQ(m->data(m->index(1, 0, fi), Qt::DisplayRole).toString(), "2 - 4...R2");
  b.ExtractNode(nieuw)->Delete();
  EXPECT_EQ(m->rowCount(fi), 1);
}

// Long pipe IDs need the caption's width: a cell column that no row fills takes none of it.
TEST(TreeView, EmptyCellColumnsTakeNoWidth) {
  BoomWeergave view(nullptr, {1, 2});
  view.resize(1000, 400);
  Boom& b = view.boom();
  b.BeginUpdate();
  const int f = b.Add("/data/a.rib");
  const int p = b.ExtractNode(f)->Add("1 - 2...R1");
  b.EndUpdate();
  EXPECT_TRUE(view.isColumnHidden(1));
  EXPECT_TRUE(view.isColumnHidden(2));
  EXPECT_EQ(view.columnWidth(0), view.viewport()->width());
  b.ExtractNode(p)->SetCell(2, "P:1 / U:0");  // a mark after loading shows its column at once
  EXPECT_TRUE(view.isColumnHidden(1));
  EXPECT_FALSE(view.isColumnHidden(2));
  EXPECT_EQ(view.columnWidth(0) + view.columnWidth(2), view.viewport()->width());
  b.BeginUpdate();  // a reload with no marks hides it again
  b.ExtractNode(p)->SetCell(2, "");
  b.EndUpdate();
  EXPECT_TRUE(view.isColumnHidden(2));
}

TEST(TreeView, TheFileRowShowsItsPathAsTheFileSystemNamesItAndRowsTheirWindowsBytes) {
  BoomWeergave view(nullptr, {1});
  Boom& b = view.boom();
  const int f = b.Add("/data/Map met spaties \xC3\xA9 \xC3\xBC/a.RIB");  // the path's own bytes
  b.ExtractNode(f)->Add("1 - 2...Caf\xE9");                              // a line's Windows-1252 bytes
  auto* m = view.model_van_boom();
  const QModelIndex fi = m->index(0, 0);
  EXPECT_EQ(m->data(fi, Qt::DisplayRole).toString(), QString::fromUtf8("/data/Map met spaties \u00e9 \u00fc/a.RIB"));
  EXPECT_EQ(m->data(m->index(0, 0, fi), Qt::DisplayRole).toString(), QString::fromUtf8("1 - 2...Caf\u00e9"));
}
