// Lines that other crews' programs wrote in another shape than the canonical one (a pipe line a
// byte short, manhole lines of 38 fields) are edited like any other: a save that keeps the line's
// length goes in place, one that changes it goes through a whole-file rewrite, and the rows behind
// it follow their lines.
#include <gtest/gtest.h>

#include <deque>

#include "core/bestand_schrijven.h"
#include "core/tekst.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_layouts.h"
#include "records/puteditor.h"
#include "records/riooleditor.h"
#include "veldbestand.h"

namespace {

std::string ploegbestand(const std::string& naam) { return std::string(KV_FIXTURES_DIR) + "/ploegen/" + naam; }

// The byte offset of the line that starts with `begin` in `inhoud`.
size_t regel_op(const std::string& inhoud, const std::string& begin) {
  const size_t p = inhoud.find("\r\n" + begin);
  return p == std::string::npos ? std::string::npos : p + 2;
}

std::string met(std::string tekst, size_t plek, const std::string& oud, const std::string& nieuw) {
  EXPECT_EQ(tekst.substr(plek, oud.size()), oud);
  return tekst.replace(plek, oud.size(), nieuw);
}

int64_t positie_van(const platform::Boom& boom, int id) {
  return Module1::regel_sleutel_lezen(boom.ExtractNode(id)->Cells(1000))->positie;
}

}  // namespace

TEST(Ploegregels, APipeLineAByteShortIsEditedInPlaceOrWrittenInFullWidths) {
  Veldbestand f(ploegbestand("korte_rioolregel.rib"));
  const std::string oud = f.origineel;
  const size_t kort = regel_op(oud, "*RIOO|2700062");
  const size_t volgend = regel_op(oud, "*RIOO|2700063");
  ASSERT_EQ(oud.find('\r', kort) - kort, 634u);
  const auto& l = Module1::riool_layout();
  const int id = f.knoop("2700062"), id2 = f.knoop("2700063");

  // Field 9 changes: the line keeps its 634 bytes and goes in place; field 46 keeps its 5.
  f.o.dialogs().invoer = {"JPG", "JPG", "JPG", "JPG"};
  {
    records::Riooleditor e(f.boom, id);
    ASSERT_TRUE(e.geopend());
    e.model.tekst_zetten(9, "Zuiderzee");
    int index = 2;
    e.combo1_opslaan(index);
    ASSERT_EQ(index, 2);
  }
  const std::string na_veld9 = testsupport::lees_bestand(f.pad);
  const std::string verwacht9 =
      met(oud, kort + l.veldpositie(9), "Veluwezoom" + std::string(20, ' '), "Zuiderzee" + std::string(21, ' '));
  // Only field 9 and the remark (where the save notes the stills' format) may differ.
  ASSERT_EQ(na_veld9.size(), oud.size());
  const size_t opm = kort + l.veldpositie(45);
  EXPECT_EQ(na_veld9.substr(0, opm), verwacht9.substr(0, opm));
  EXPECT_EQ(na_veld9.substr(opm + 120), verwacht9.substr(opm + 120));
  EXPECT_EQ(positie_van(f.boom, id2), static_cast<int64_t>(volgend) + 1);

  // Field 46 changes: the line takes its full 635 bytes, the file is written anew, and every line
  // after it stands a byte further on; the next pipe's row follows it and saves in place there.
  {
    records::Riooleditor e(f.boom, id);
    e.model.tekst_zetten(46, "-6.1");
    int index = 2;
    e.combo1_opslaan(index);
    ASSERT_EQ(index, 2);
  }
  const std::string na_veld46 = testsupport::lees_bestand(f.pad);
  const size_t eind = na_veld9.find('\r', kort);
  ASSERT_EQ(na_veld9.substr(eind - 13, 13), "|-5.99| -6.28");
  std::string verwacht46 = na_veld9;
  verwacht46.replace(eind - 13, 13, "|  -6.1| -6.28");
  EXPECT_EQ(na_veld46, verwacht46);
  EXPECT_EQ(na_veld46.find('\r', kort) - kort, 635u);
  EXPECT_EQ(records::regel_van_knoop(*f.boom.ExtractNode(id)), na_veld46.substr(kort, 635));
  EXPECT_EQ(positie_van(f.boom, id2), static_cast<int64_t>(volgend) + 2);
  EXPECT_EQ(na_veld46.compare(volgend + 1, 13, "*RIOO|2700063"), 0);

  {
    records::Riooleditor e(f.boom, id2);
    ASSERT_TRUE(e.geopend());
    e.model.tekst_zetten(9, "Zuiderzee");
    int index = 2;
    e.combo1_opslaan(index);
    ASSERT_EQ(index, 2);
  }
  const std::string na_tweede = testsupport::lees_bestand(f.pad);
  ASSERT_EQ(na_tweede.size(), na_veld46.size());
  EXPECT_EQ(na_tweede.substr(0, volgend + 1), na_veld46.substr(0, volgend + 1));
  EXPECT_EQ(na_tweede.substr(volgend + 1 + l.veldpositie(9), 30), "Zuiderzee" + std::string(21, ' '));
  const size_t opm2 = volgend + 1 + l.veldpositie(45);
  const size_t veld10 = volgend + 1 + l.veldpositie(10);
  EXPECT_EQ(na_tweede.substr(veld10, opm2 - veld10), na_veld46.substr(veld10, opm2 - veld10));
  EXPECT_EQ(na_tweede.substr(opm2 + 120), na_veld46.substr(opm2 + 120));
}

// Manhole lines of 38 fields: one whose separator before the cover level is missing, one without
// the cover level. A save writes both whole (498 bytes, the file written anew): the first with its
// separator, the remark and the cover level each in its own field, the second with an empty cover
// level. Its cover level given later goes in place.
TEST(Ploegregels, ManholeLinesOf38FieldsAreEditedAndCompleted) {
  Veldbestand f(ploegbestand("put_38_velden.rib"));
  const auto& l = Module1::put_layout();
  struct Geval {
    const char* id;
    size_t lengte, na;
    const char* peil;  // field 38 after the save
  };
  std::string nu = f.origineel;
  f.o.dialogs().invoer = std::deque<std::string>(8, "JPG");
  for (const Geval& g : {Geval{"27D0078", 497, 498, "-3.90 "}, Geval{"27D0079", 491, 498, "      "}}) {
    SCOPED_TRACE(g.id);
    const size_t p = regel_op(nu, std::string("*PUT|") + g.id);
    ASSERT_NE(p, std::string::npos);
    ASSERT_EQ(nu.find('\r', p) - p, g.lengte);
    const int id = f.knoop(g.id);
    {
      records::Puteditor e(f.boom, id);
      ASSERT_TRUE(e.geopend());
      e.model.tekst_zetten(4, "Zuiderzee");
      int index = 2;
      e.combo1_opslaan(index);
      ASSERT_EQ(index, 2) << e.fout_veld;
    }
    const std::string na = testsupport::lees_bestand(f.pad);
    ASSERT_EQ(na.size(), nu.size() + (g.na - g.lengte));
    ASSERT_EQ(na.find('\r', p) - p, g.na);
    // Field 4 is the edit, the remark (37) takes the stills' explanation and the kind of steps
    // (31), empty in the line, the save's default; every other field keeps its bytes.
    EXPECT_EQ(na.substr(0, p), nu.substr(0, p));
    const auto voor = Module1::splitsen(nu.substr(p, g.lengte), '|'), erna = Module1::splitsen(na.substr(p, g.na), '|');
    ASSERT_EQ(erna.size(), 40u);
    for (size_t i = 0; i < 37; ++i) {
      if (i == 4 || i == 31) continue;
      EXPECT_EQ(erna[i + 1], voor[i + 1]) << i;
    }
    EXPECT_EQ(erna[5], "Zuiderzee" + std::string(21, ' '));
    EXPECT_EQ(erna[38].substr(110), "\"CBL: JPG\"");
    EXPECT_EQ(erna[39], g.peil);
    EXPECT_EQ(na.substr(p + g.na), nu.substr(p + g.lengte));
    EXPECT_EQ(records::regel_van_knoop(*f.boom.ExtractNode(id)), na.substr(p, g.na));
    nu = na;
  }

  // The cover level of 27D0079, left-aligned in its 6, in place.
  const size_t p = regel_op(nu, "*PUT|27D0079");
  {
    records::Puteditor e(f.boom, f.knoop("27D0079"));
    e.model.tekst_zetten(38, "-3.54");
    int index = 2;
    e.combo1_opslaan(index);
    ASSERT_EQ(index, 2);
  }
  const std::string na = testsupport::lees_bestand(f.pad);
  std::string verwacht = nu;
  ASSERT_EQ(verwacht.substr(p + 491, 7), "|      ");
  verwacht.replace(p + 491, 7, "|-3.54 ");
  EXPECT_EQ(na, verwacht);
  EXPECT_EQ(na.find('\r', p) - p, l.regellengte());
}
