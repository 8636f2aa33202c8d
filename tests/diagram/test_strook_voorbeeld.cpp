// The example strip: a 40 m pipe of five observations drawn as a row selection draws it
// (outline, observation lines, evaluation, inspection arrow), checked by pixel; written as an
// image into KAV_TEKENINGEN when that names a folder.
#include "common/testsupport.h"
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "diagram/strook.h"
#include "diagram/strookmerken.h"
#include "platform/boom.h"
#include "records/editorstaat.h"

namespace {

struct Waarneming {
  std::string afstand, hoofdcode, kar1, kar2, foto, tekst;
};

// Draws the evaluation's marks on `vlak` with the strip's scale in the shared state.
void merken_op(platform::Tekenvlak& vlak) {
  // Reads the scale from the shared state on each mark, not once at installation: the hooks are
  // set before rijselectie has stored the values of the outline.
  auto maat = [] {
    const auto& e = Module1::evaluatie();
    return diagram::Strookmaat{e.tekening_schaal, e.tekening_begin, e.tekening_midden, e.tekening_breedte};
  };
  auto& m = diagram::strookmerken();
  m.lijn = [&vlak, maat](const diagram::Lijnmerk& l) {
    diagram::lijn_tekenen(vlak, maat(), l.xpos, l.kleur, l.klasse, l.van, l.tot, l.putonderdeel);
  };
  m.symbool = [&vlak, maat](const diagram::Symboolmerk& s) {
    // The mark is const, so its class goes into a local that the drawing may change.
    platform::Waarde klasse = s.klasse;
    diagram::symbool_plaatsen(vlak, maat(), s.tiepe, klasse, s.xpos, s.positie, s.kleur, s.putonderdeel);
  };
}

// The row selection's drawing of a pipe row.
void rijselectie(platform::Tekenvlak& vlak, platform::Knoop* streng) {
  diagram::Rioolinvoer in;
  auto& r = Module1::records();
  in.veld16 = r.riool_waarden[16];
  in.veld24 = r.riool_waarden[24];
  // Runs before the outline because RIOOL_tekening receives max_b and max_e as part of its input.
  diagram::laatste_waarneming_bepalen(streng, in.max_b, in.max_e);
  const auto m = diagram::RIOOL_tekening(vlak, in);
  auto& e = Module1::evaluatie();
  // Has to be stored before kavorintje below: its marks reach the hooks of merken_op, which place
  // them with these four values.
  e.tekening_schaal = m.schaal;
  e.tekening_begin = m.begin;
  e.tekening_midden = m.midden;
  e.tekening_breedte = m.breedte;
  platform::Knoop* node = streng;
  diagram::Waarneming_kleurtjes(vlak, m, node, 0, diagram::laatste_waarneming_bepalen);
  diagram::kavorintje(streng);
  diagram::Inspectierichting_zetten(vlak, Module1::state().programmafunctie, records::staat().inspectierichting, false,
                                    "");
}

// Fills the shared pipe record, builds the pipe row from it and hangs one child row per
// observation under it. The row lives in `boom`, which must stay alive as long as the result is
// used.
platform::Knoop* voorbeeldstreng(platform::Boom& boom, const std::vector<Waarneming>& waarnemingen) {
  auto& r = Module1::records();
  // Clears what an earlier test may have left in the shared record; rioolregel_bouwen takes its
  // values from there, so the fields are set first.
  r.riool_waarden.fill("");
  r.riool_waarden[0] = "R1";
  r.riool_waarden[16] = "";
  r.riool_waarden[24] = "40";
  std::string regel = Module1::rioolregel_bouwen();
  platform::Knoop* streng = boom.ExtractNode(boom.Add("R1"));
  int64_t positie = 1;
  // Cell 1000 holds path, position and line text together. The pipe line sits at position 1 and
  // each observation 401 further: 402, 803, 1204, 1605 and 2006.
  streng->SetCell(1000, Module1::regel_sleutel("/tmp/voorbeeld.RIB", positie, regel));
  (void)Module1::rioolregel_splitsen(regel);
  for (const Waarneming& w : waarnemingen) {
    Module1::Waarrecord rec;
    rec.waar_regelsoort = "*WAAR";
    rec.waar_afstand = w.afstand;
    rec.waar_putonderdeel = "1";
    rec.waar_referentie = "R1";
    rec.waar_hoofdcode = w.hoofdcode;
    rec.waar_kar1 = w.kar1;
    rec.waar_kar2 = w.kar2;
    rec.waar_foto = w.foto;
    platform::Knoop* k = boom.ExtractNode(streng->Add(w.tekst));
    positie += 401;
    k->SetCell(1000, Module1::regel_sleutel("/tmp/voorbeeld.RIB", positie, Module1::waarregel_samenstellen(rec)));
  }
  return streng;
}

void bewaar(const QImage& beeld, const char* naam) {
  const char* map = std::getenv("KAV_TEKENINGEN");
  if (!map || !*map) return;
  testsupport::beeld_bewaren(beeld, std::string(map) + "/" + naam, "PPM");
}

}  // namespace

TEST(StrookVoorbeeld, StrengVanVijfWaarnemingen) {
  auto& s = Module1::state();
  // The viewer function, under which the evaluation leaves the file alone; the path in the row
  // keys is not created here.
  s.programmafunctie = "kavorint";
  s.inspectiesysteem = 0;
  platform::Boom boom;
  platform::Knoop* streng = voorbeeldstreng(boom, {{"0", "BCD", "A", "", "", "0: BCDA"},
                                                   {"10", "BAB", "C", "A", "", "10: BAB5CA"},
                                                   {"20", "BAB", "", "", "", "20: BAB1"},
                                                   {"25", "BBA", "B", "", "FOTO1", "25: BBA2B"},
                                                   {"40", "BCE", "A", "", "", "40: BCEA"}});
  platform::Beeldvlak vlak(160, 600, platform::RGB(128, 128, 128));
  // The hooks must be in place before the selection runs, since the marks are drawn during it.
  merken_op(vlak);
  rijselectie(vlak, streng);
  const QImage& b = vlak.beeld();
  bewaar(b, "strook_voorbeeld.ppm");
  // Accepts the colour in the 3 by 3 block around the point, which absorbs a pixel of rounding;
  // valid() keeps the block inside the image.
  auto bij = [&](int x, int y, QRgb k) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == k) return true;
    return false;
  };
  // A distance d lies at pixel row (180 + 216 * d) / 15. Row 228 is 15 m, halfway between the
  // crack's observations at 10 and 20; row 372 is 25 m and row 588 the pipe's end at 40 m.
  EXPECT_TRUE(bij(43, 228, qRgb(255, 192, 128)));  // the class-5 crack line
  EXPECT_TRUE(bij(103, 372, qRgb(255, 255, 0)));   // the roots disc
  EXPECT_TRUE(bij(8, 372, qRgb(255, 255, 0)));     // the photo dot
  EXPECT_TRUE(bij(80, 588, qRgb(0, 0, 0)));        // the end-node disc
  EXPECT_TRUE(bij(150, 500, qRgb(128, 128, 128)));
  // Distance 0 falls on row 180 / 15 = 12, so rows 11 to 13 cover the line of the first
  // observation with one row to spare on both sides.
  int rood = 0;
  for (int y = 11; y <= 13; ++y)
    for (int x = 10; x <= 60; ++x) rood += b.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(rood, 5);  // the selected observation's line
}
