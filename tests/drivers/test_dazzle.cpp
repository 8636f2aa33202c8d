// The stream-capture control by itself: what it answers by identifier, before any source opens.
#include <gtest/gtest.h>

#include "drivers/capture/dazzle/dazzle.h"

namespace {
using platform::Waarde;

// Both controls run through the same checks by way of their common base; the second table then
// writes to the first control alone, so its cases share one object and run in order.
TEST(DazzleBesturing, UnknownIdentifiersAndRefusedValuesFailNamingThem) {
  dazzle::DazzleBesturing echt(dazzle::Bron{});
  dazzle::DazzleProef proef;
  // The casts give both entries one pointer type, without which the braced list has no single
  // element type to deduce.
  for (dazzle::DazzleStreamCapture* b : {static_cast<dazzle::DazzleStreamCapture*>(&echt), static_cast<dazzle::DazzleStreamCapture*>(&proef)}) {
    EXPECT_EQ(b->lezen(dazzle::id::ReadyState), Waarde(67));
    for (int id : {999, 204, 0}) {
      try {
        b->lezen(id);
        // Reached only when the read returns; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << id;
      } catch (const platform::Apparaatfout& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos) << e.what();
      }
    }
    // 151 can be set as a value, as the table below shows, but calling it as a method must fail.
    EXPECT_THROW(b->aanroepen(151, {}), platform::Apparaatfout);
    EXPECT_THROW(b->container_zetten("Caption", Waarde("x")), platform::Apparaatfout);
  }
  struct Geval {
    int id;
    Waarde waarde;
    bool goed;
  };
  for (const auto& g : {Geval{151, Waarde(23), true}, Geval{151, Waarde(5), false}, Geval{167, Waarde(69), true}, Geval{167, Waarde(70), false},
                        Geval{146, Waarde(43), true}, Geval{146, Waarde(39), false}, Geval{152, Waarde(21), true}, Geval{152, Waarde(1), false},
                        Geval{145, Waarde(0), false}, Geval{121, Waarde(999999), true}, Geval{171, Waarde(true), true}}) {
    if (g.goed) {
      // Read back as a number, so the boolean given to 171 is compared by its numeric value.
      echt.zetten(g.id, g.waarde);
      EXPECT_EQ(echt.lezen(g.id).getal(), g.waarde.getal()) << g.id;
    } else {
      EXPECT_THROW(echt.zetten(g.id, g.waarde), platform::Apparaatfout) << g.id << " " << g.waarde.tekst();
    }
  }
  // the simulated source keeps the picture values only
  echt.zetten(dazzle::id::Helderheid, Waarde(200));
  EXPECT_EQ(echt.lezen(dazzle::id::Helderheid), Waarde(200));
  // The accepted and refused writes above must leave the ready state as it was at the start.
  EXPECT_EQ(echt.lezen(dazzle::id::ReadyState), Waarde(67));
}

TEST(DazzleBesturing, SizeCodesUnderEachFormat) {
  struct Geval {
    int code, mpeg;
    std::optional<QSize> grootte;
  };
  // The same code means another size under another format: 0 gives 720x576 under 69 but 352x288
  // under 68. A code without a size, 7 under 68, must give an empty optional.
  for (const auto& g : {Geval{23, 68, QSize(352, 288)}, Geval{24, 69, QSize(176, 144)}, Geval{4, 69, QSize(480, 576)}, Geval{6, 68, QSize(176, 144)},
                        Geval{0, 69, QSize(720, 576)}, Geval{0, 68, QSize(352, 288)}, Geval{7, 68, std::nullopt}})
    EXPECT_EQ(dazzle::formaat_grootte(g.code, g.mpeg), g.grootte) << g.code << " " << g.mpeg;
}

}  // namespace
