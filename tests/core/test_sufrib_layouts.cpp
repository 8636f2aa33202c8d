/*
 * Pins the SUFRIB line layouts for each record kind, in version 2.0 and 2.1: field widths, labels,
 * alignment, list and mandatory flags, and total line length. The first two tests ask for a layout
 * by kind and version, so they need no program state. The last one sets the switches in the shared
 * state, has the width tables in the shared records refilled, and checks that both the layouts in
 * force and those tables follow.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"

#include <numeric>

using namespace Module1;

namespace {
// Gathers the widths in field order, so that one comparison covers a whole layout and a failure
// prints both lists.
std::vector<int> breedtes(const Layout& l) {
  std::vector<int> b;
  for (const auto& v : l.velden) b.push_back(v.breedte);
  return b;
}
}  // namespace

// Every width list against the line lengths a file holds; a wrong width would shift every
// field after it and break the in-place rewrite.
TEST(SufribLayouts, WidthListsGiveTheLineLengths) {
  // The field count and line length are written out beside the widths rather than derived from
  // them, so a slip in a width list shows up against the other two.
  struct Geval {
    Recordsoort soort;
    bool sufrib21;
    std::string_view tag;
    size_t velden;
    size_t lengte;
    std::vector<int> breedtes;
  };
  const std::vector<int> riool20 = {30, 10, 19, 10, 19, 10, 19, 6, 2, 30, 1, 2, 30, 30, 1, 30, 1, 10, 5, 1, 1, 1, 15,
                                    15, 7, 2, 4, 4, 2, 1, 2, 5, 6, 6, 1, 1, 30, 1, 9, 1, 2, 2, 1, 4, 1, 120};
  std::vector<int> riool21 = riool20;
  // Version 2.1 widens three fields from 10 to 30 and appends two of 6. That is 60 + 12 characters
  // plus two separators, which takes the line from 561 to 635.
  riool21[1] = riool21[3] = riool21[5] = 30;
  riool21.push_back(6);
  riool21.push_back(6);
  const std::vector<int> put20 = {10, 19, 30, 2, 30, 30, 30, 2, 30, 1, 1, 10, 5, 1, 1, 1, 15, 15, 1,
                                  4,  4,  2,  4, 1,  30, 1,  9,  1, 2, 4, 4, 1,  1, 1, 4, 1, 1, 120};
  std::vector<int> put21 = put20;
  put21[0] = 30;
  put21.push_back(6);
  const std::vector<int> alge20 = {15, 30, 30, 15, 1, 60, 15, 15, 1, 60};
  std::vector<int> alge21 = alge20;
  alge21.push_back(64);
  const std::vector<int> algb = {25, 50, 30, 15, 1, 60, 50, 50, 1, 120};
  const std::vector<int> waar = {6, 1, 1, 2, 30, 3, 5, 2, 15, 15, 2, 2, 1, 11, 20, 120, 15, 1, 30, 30, 30, 30};

  const Geval gevallen[] = {
      {Recordsoort::alge, false, "*ALGE", 10, 257, alge20}, {Recordsoort::alge, true, "*ALGE", 11, 322, alge21},
      {Recordsoort::algb, false, "*ALGB", 10, 417, algb},   {Recordsoort::algb, true, "*ALGB", 10, 417, algb},
      {Recordsoort::rioo, false, "*RIOO", 46, 561, riool20}, {Recordsoort::rioo, true, "*RIOO", 48, 635, riool21},
      {Recordsoort::put, false, "*PUT", 38, 471, put20},    {Recordsoort::put, true, "*PUT", 39, 498, put21},
      {Recordsoort::waar, false, "*WAAR", 22, 399, waar},   {Recordsoort::waar, true, "*WAAR", 22, 399, waar},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.tag) + (g.sufrib21 ? " 2.1" : " 2.0"));
    const Layout& l = layout(g.soort, g.sufrib21);
    EXPECT_EQ(l.tag, g.tag);
    EXPECT_EQ(l.velden.size(), g.velden);
    EXPECT_EQ(breedtes(l), g.breedtes);
    EXPECT_EQ(l.regellengte(), g.lengte);
    // Each field costs its width plus the "|" in front of it. For the 2.0 *ALGE line that is 5 for
    // the tag, 10 separators and 242 of widths, 257 in all. This checks the table above against
    // itself, without the layout.
    EXPECT_EQ(g.tag.size() + g.velden + std::accumulate(g.breedtes.begin(), g.breedtes.end(), size_t{0}), g.lengte);
    // The line ends with its last field: no separator follows it.
    EXPECT_EQ(l.veldpositie(g.velden - 1) + static_cast<size_t>(g.breedtes.back()), g.lengte);
  }
  // The observation record's own fields carry the same widths, tag included.
  Waarrecord w;
  EXPECT_EQ(w.veld(0).breedte(), 5u);
  // Field 0 of the record is the tag, so record field i matches entry i - 1 of the list.
  for (size_t i = 1; i < Waarrecord::kVelden; ++i) EXPECT_EQ(static_cast<int>(w.veld(i).breedte()), waar[i - 1]) << i;
}

TEST(SufribLayouts, LabelsAlignmentListsAndMandatoryFlags) {
  const Layout& riool = layout(Recordsoort::rioo, true);
  EXPECT_EQ(riool.velden[0].label, "Strengreferentie");
  // Labels are compared byte by byte, so the ö must stay the single byte F6; a UTF-8 literal would
  // not match.
  EXPECT_EQ(riool.velden[4].label, "Co\xF6rdinaat knooppunt 1");  // Windows-1252 bytes
  EXPECT_EQ(riool.velden[5].label, "Knooppunrtreferentie 2");     // spelled as the tables store it
  EXPECT_EQ(riool.velden[47].label, "Diepte bij eindknoop absoluut");
  EXPECT_EQ(riool.velden[24].uitlijning, Uitlijning::links);
  EXPECT_EQ(riool.velden[43].uitlijning, Uitlijning::rechts);
  EXPECT_TRUE(riool.velden[28].lijst);
  EXPECT_FALSE(riool.velden[45].lijst);
  // The mandatory flags are numbers, not booleans: 2, 1 and 0 all occur, and the two standards can
  // differ for one field, as field 39 shows.
  EXPECT_EQ(riool.velden[1].verplicht_nen, 2);
  EXPECT_EQ(riool.velden[39].verplicht_nen, 1);
  EXPECT_EQ(riool.velden[39].verplicht_nbn, 0);

  const Layout& put = layout(Recordsoort::put, true);
  EXPECT_EQ(put.velden[1].label, "Knooppuntco\xF6rdinaat");
  EXPECT_EQ(put.velden[6].uitlijning, Uitlijning::rechts);
  EXPECT_TRUE(put.velden[6].lijst);
  EXPECT_EQ(put.velden[38].label, "Peil deksel absoluut");
  EXPECT_EQ(put.velden[37].verplicht_nbn, 1);

  EXPECT_EQ(layout(Recordsoort::algb, false).velden[9].label, "Commentaar");
  EXPECT_EQ(layout(Recordsoort::alge, true).velden[10].label, "Naam RMB-bestand");
  EXPECT_EQ(layout(Recordsoort::alge, true).velden[0].verplicht_nbn, 1);
}

// The switches choose the layouts in force, and the shared widths follow them.
TEST(SufribLayouts, SwitchesChooseTheLayoutsInForce) {
  testsupport::Omgeving omgeving;
  auto& s = state();
  // The widths follow the switches only when told to: from the program's start, as from a test
  // before this one, they may be those of other switches.
  lengtes_uit_layouts();
  EXPECT_EQ(alg_layout().regellengte(), 257u);
  EXPECT_EQ(riool_veldaantal(), 46u);
  EXPECT_EQ(records().riool_lengtes[1], 10);
  // The tables have more slots than the 2.0 layout has fields; a slot past the last field holds
  // width 0.
  EXPECT_EQ(records().riool_lengtes[46], 0);
  EXPECT_EQ(records().alg_lengtes[10], 0);

  s.sufrib21 = true;
  // Needed after every change of a switch, or the tables keep the previous widths.
  lengtes_uit_layouts();
  EXPECT_EQ(alg_layout().regellengte(), 322u);
  EXPECT_EQ(riool_layout().regellengte(), 635u);
  EXPECT_EQ(put_veldaantal(), 39u);
  EXPECT_EQ(records().riool_lengtes[1], 30);
  EXPECT_EQ(records().riool_lengtes[47], 6);
  EXPECT_EQ(records().put_lengtes[0], 30);
  EXPECT_EQ(records().put_lengtes[38], 6);
  EXPECT_EQ(records().alg_lengtes[10], 64);

  s.inspectiesysteem = 1;  // Belgian: one header layout whatever the version
  lengtes_uit_layouts();
  EXPECT_EQ(alg_layout().tag, "*ALGB");
  EXPECT_EQ(alg_layout().regellengte(), 417u);
  EXPECT_EQ(records().alg_lengtes[9], 120);
  // Slot 10 held 64 under the 2.1 header. The Belgian header has only 10 fields, so the refill
  // must also clear what the longer layout left behind.
  EXPECT_EQ(records().alg_lengtes[10], 0);
  // The Belgian switch changes the header alone here; pipe lines stay in the 2.1 layout.
  EXPECT_EQ(riool_layout().regellengte(), 635u);
}
