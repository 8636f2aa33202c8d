// The manhole editor's checks and saving over its model, and its window on a copy of a field file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "core/meldingen.h"
#include "common/kapties_controle.h"
#include "core/sufrib_layouts.h"
#include "platform/settings.h"
#include "records/forms/frm_put_data.h"
#include "records/puteditor.h"
#include "records/riooleditor.h"
#include "veldbestand.h"

using records::Puteditor;

namespace {
std::string valideer(Puteditor& e, int t, const std::string& tekst, bool opslaan = false) {
  e.model.tekst_zetten(t, tekst);
  std::string melding;
  e.combo1_valideren(t, melding, opslaan);
  return melding;
}
std::string kies(Puteditor& e, int t, int positie) {
  e.model.kiezen(t, positie);
  std::string melding;
  e.combo1_valideren(t, melding, false);
  return melding;
}
}  // namespace

TEST(Puteditor, TextsCoordinatesAndIds) {
  Veldbestand f;
  Puteditor e(f.boom, f.knoop("22D0201"));
  ASSERT_TRUE(e.geopend());
  EXPECT_EQ(e.laatste(), 38);
  EXPECT_EQ(e.model[6].tekst, e.model[6].lijst[0]);  // "A" right-aligned in 30
  EXPECT_EQ(valideer(e, 8, "a,b"), "");
  EXPECT_EQ(e.model[8].tekst, "a b" + std::string(27, ' '));
  valideer(e, 37, "x, y");
  EXPECT_EQ(e.model[37].tekst.substr(0, 5), "x, y ");
  valideer(e, 2, "Kerkstraat");
  EXPECT_EQ(e.model[2].tekst, "Kerkstraat" + std::string(20, ' '));
  valideer(e, 2, std::string(35, 'k'));
  EXPECT_EQ(e.model[2].tekst, std::string(30, 'k'));
  for (const char* fout : {"12/", "/12", "12"}) EXPECT_EQ(valideer(e, 1, fout), Module1::melding(4)) << fout;
  EXPECT_EQ(valideer(e, 1, ""), "");
  EXPECT_EQ(e.model.getrimd(1), "");  // not filled under NEN 3399

  struct Geval {
    std::string nieuw, melding, daarna;
  } gevallen[] = {
      {"P/1", Module1::schermmelding(records::kVerbodenTekens), "P/1"},
      {"22D0202", "Dit ID bestaat al. Veranderen !!", "22D0201"},
      {"", "Dit ID bestaat al. Veranderen !!", "22D0201"},
      {"2200231", "Deze naam bestaat al als ID en dat mag niet. Veranderen !!", "22D0201"},
      {"22D0201", "", "22D0201"},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(valideer(e, 0, g.nieuw), g.melding) << g.nieuw;
    EXPECT_EQ(e.model.getrimd(0), g.daarna) << g.nieuw;
  }
  EXPECT_EQ(valideer(e, 0, "PUT-NIEUW"), "");
  EXPECT_LT(Module1::registers().put_ids.zoek("22D0201"), 0);
  EXPECT_NE(Module1::records().put_waarden[0], "PUT-NIEUW");
  EXPECT_EQ(valideer(e, 0, "PUT-NIEUW", true), "");
  EXPECT_EQ(Module1::records().put_waarden[0], "PUT-NIEUW");
  // A manhole with observations keeps its ID.
  f.boom.ExtractNode(f.knoop("22D0203"))->Add("0.00: DAA");
  Puteditor m(f.boom, f.knoop("22D0203"));
  EXPECT_EQ(valideer(m, 0, "VRIJ"), Module1::schermmelding(records::kWaarnemingenAanwezig));
  EXPECT_EQ(m.model.getrimd(0), "22D0203");
}

TEST(Puteditor, RequiredFieldsUnderNbn) {
  Veldbestand f;
  Module1::state().inspectiesysteem = 1;
  Puteditor e(f.boom, f.knoop("22D0202"));
  EXPECT_EQ(valideer(e, 1, ""), "");
  EXPECT_EQ(e.model.getrimd(1), "99999.999/99999.999");
  EXPECT_EQ(valideer(e, 12, ""), "");
  EXPECT_EQ(e.model.getrimd(12).size(), 5u);
  EXPECT_EQ(kies(e, 9, -1), Module1::melding(3));
  EXPECT_EQ(e.model.positie(9), 1);
  EXPECT_EQ(kies(e, 9, 1), "");  // a second pass takes it
  EXPECT_EQ(kies(e, 36, -1), "");
  EXPECT_EQ(e.model.positie(36), 4);
  EXPECT_EQ(valideer(e, 26, ""), "");
  EXPECT_EQ(e.model.getrimd(26), "1800-" + std::to_string(QDate::currentDate().year()));
  EXPECT_EQ(valideer(e, 24, ""), "");
  EXPECT_EQ(e.model.getrimd(24), "xxxxxxxxxxxxx");
  EXPECT_EQ(valideer(e, 11, "20120131"), "");
  EXPECT_EQ(e.model.getrimd(11), "2012-01-31");
  EXPECT_EQ(valideer(e, 11, "31-01-2012"), "");
  EXPECT_EQ(e.model.getrimd(11), "2012-01-31");
  EXPECT_EQ(valideer(e, 11, "1989-01-01"), Module1::melding(9));
  EXPECT_EQ(e.model.getrimd(11), records::vandaag());
  struct Temp {
    std::string in, uit;
    int melding;
  } temperaturen[] = {{"12", "12", 0}, {"0", "0", 0}, {"-3.5", "-3.5", 0}, {"abc", "0", 6}, {"", "", 10}};
  for (const auto& t : temperaturen) {
    EXPECT_EQ(valideer(e, 34, t.in), t.melding ? Module1::melding(t.melding) : "") << t.in;
    EXPECT_EQ(e.model.getrimd(34), t.uit) << t.in;
  }
  EXPECT_EQ(kies(e, 34, 0), "");
  EXPECT_EQ(kies(e, 21, -1), Module1::melding(10));
}

TEST(Puteditor, ExplanationsAndDependentFields) {
  Veldbestand f;
  Puteditor e(f.boom, f.knoop("22D0202"));
  auto& d = f.o.dialogs();
  d.invoer = {"", "park"};
  kies(e, 3, 12);
  EXPECT_EQ(e.model.getrimd(37), "\"CAL: park\"");
  const size_t gevraagd = d.getoond.size();
  kies(e, 3, 12);
  EXPECT_EQ(d.getoond.size(), gevraagd);
  d.invoer = {"JPG"};
  kies(e, 14, 1);
  EXPECT_EQ(d.getoond.back().soort, "inputbox");
  EXPECT_NE(e.model[37].tekst.find("\"CBL: JPG\" "), std::string::npos);
  d.invoer = {"gemengd"};
  kies(e, 23, 5);  // F, two segments
  EXPECT_NE(e.model[37].tekst.find("CCK: gemengd"), std::string::npos);
  // A round cover takes its width from its length; a round access likewise.
  e.model.kiezen(27, 0);
  valideer(e, 29, "800");
  EXPECT_EQ(e.model.getrimd(30), "800");
  e.model.kiezen(27, 1);
  valideer(e, 29, "900");
  EXPECT_EQ(e.model.getrimd(30), "800");
  e.model.kiezen(18, 0);
  valideer(e, 19, "700");
  EXPECT_EQ(e.model.getrimd(20), "700");
  // The access shape sets whether the access width must be filled, and colours its own label.
  kies(e, 18, 1);
  EXPECT_EQ(e.model[20].verplicht, 1);
  EXPECT_EQ(e.model[20].labelkleur, records::kDonkerrood);
  EXPECT_EQ(e.model[27].labelkleur, records::kZwart);
  kies(e, 18, 0);
  EXPECT_EQ(e.model[20].verplicht, 0);
  // Video storage: none chosen becomes B and locks the video reference; A frees it.
  kies(e, 13, -1);
  EXPECT_EQ(e.model.positie(13), 1);
  EXPECT_FALSE(e.model[17].ingeschakeld);
  EXPECT_EQ(e.volgend_veld(16, false), 18);
  EXPECT_EQ(e.volgend_veld(18, true), 16);
  kies(e, 13, 0);
  EXPECT_TRUE(e.model[17].ingeschakeld);
  // No footholds: no climbing-iron material, and it need not be filled.
  e.model.kiezen(32, 2);
  kies(e, 31, 4);
  EXPECT_EQ(e.model.positie(32), -1);
  EXPECT_FALSE(e.model[32].ingeschakeld);
  EXPECT_EQ(e.model[32].verplicht, 0);
  kies(e, 31, 0);
  EXPECT_TRUE(e.model[32].ingeschakeld);
  EXPECT_EQ(e.model[32].verplicht, 1);
  EXPECT_EQ(e.model[32].labelkleur, records::kDonkerrood);
  // Enter routes of SUF-RIB 2.1.
  EXPECT_EQ(e.volgend_veld(0, true), 38);
  EXPECT_EQ(e.volgend_veld(38, false), 0);
}

// The manhole's number fields as the pipe's: a number with a point or a comma, or nothing.
TEST(Puteditor, NumberFieldsRefuseWhatIsNoNumber) {
  Veldbestand f;
  Puteditor e(f.boom, f.knoop("22D0201"));
  const auto& pw = Module1::records().put_waarden;
  for (int t : {19, 20, 22, 29, 30, 38}) {
    SCOPED_TRACE(t);
    const std::string melding = "\"abc\" " + Module1::schermmelding(records::kGeenGetal);
    EXPECT_EQ(valideer(e, t, "abc"), melding);
    EXPECT_EQ(e.model[t].tekst, pw[static_cast<size_t>(t)]);
    EXPECT_EQ(f.o.dialogs().teksten().back(), e.model[t].label + ": " + melding);
    EXPECT_EQ(valideer(e, t, "2,5"), "");
    EXPECT_EQ(e.model.getrimd(t), "2.5");
  }
  const auto voor = f.regels();
  e.model.tekst_zetten(29, "x1");
  f.o.dialogs().invoer = {"uitleg", "uitleg", "uitleg", "uitleg"};  // the explanations asked on the way
  int index = 0;
  e.combo1_opslaan(index);
  EXPECT_EQ(e.fout_veld, 29);
  EXPECT_EQ(f.regels(), voor);
}

TEST(Puteditor, SavingFormsTheValuesAndTheDirection) {
  Veldbestand f;
  Puteditor e(f.boom, f.knoop("22D0201"));
  f.o.dialogs().invoer = {"JPG"};
  e.model.kiezen(34, 0);
  e.model.kiezen(9, 0);
  int index = 3;
  e.combo1_opslaan(index);
  ASSERT_EQ(index, 3);
  const auto& pw = Module1::records().put_waarden;
  EXPECT_EQ(pw[3], " A");
  EXPECT_EQ(pw[34], "A   ");
  EXPECT_EQ(records::staat().inspectierichting, "2");
  EXPECT_EQ(Puteditor::opgeslagen_default(), records::regel_van_knoop(*e.knoop()));  // stored and written
  e.model.tekst_zetten(34, "12");
  e.model.kiezen(9, 1);
  index = 2;
  e.combo1_opslaan(index);
  EXPECT_EQ(pw[34], "  12");
  EXPECT_EQ(records::staat().inspectierichting, "1");
}

TEST(Puteditor, TheWindowChangesOnlyTheManholeLine) {
  Veldbestand f;
  const auto voor = f.regels();
  const int id = f.knoop("22D0201");
  size_t regel = 0;
  while (!voor[regel].starts_with("*PUT|22D0201")) ++regel;
  {
    frm_put_data w(f.boom, id);
    ASSERT_TRUE(w.geopend());
    w.resize(900, 700);
    w.combo(4)->setEditText("Wijk Oost");
    f.o.dialogs().invoer = {"JPG"};  // field 14 B, stills on the computer
    w.knop(0)->click();
    EXPECT_FALSE(w.isVisible());
    const auto c = testsupport::kapties_controleren(&w, "Putdata", std::string(KV_DATA_DIR) + "/kaptions.txt");
    EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
    EXPECT_TRUE(c.onvolledig.empty());
  }
  const auto na = f.regels();
  ASSERT_EQ(na.size(), voor.size());
  for (size_t r = 0; r < voor.size(); ++r) {
    if (r != regel) {
      ASSERT_EQ(na[r], voor[r]) << r;
    }
  }
  // Byte for byte: field 4 is the edit, the remark (37) gains the explanation of the stills.
  const auto& l = Module1::put_layout();
  std::string verwacht = voor[regel];
  verwacht.replace(l.veldpositie(4), 30, "Wijk Oost" + std::string(21, ' '));
  const std::string opm = "\"CBK: Panoramo \"\"CBL: JPG\"";
  verwacht.replace(l.veldpositie(37), 120, std::string(120 - opm.size(), ' ') + opm);
  EXPECT_EQ(na[regel], verwacht);
  EXPECT_EQ(records::regel_van_knoop(*f.boom.ExtractNode(id)), na[regel]);

  // Toepassen, then Annuleren: the file is as it was before this window.
  const std::string nu = testsupport::lees_bestand(f.pad);
  frm_put_data w(f.boom, id);
  w.combo(0)->setEditText("PUT-X");
  w.knop(2)->click();
  ASSERT_NE(testsupport::lees_bestand(f.pad), nu);
  EXPECT_EQ(f.boom.ExtractNode(id)->Text, "PUT-X");
  w.knop(1)->click();
  EXPECT_EQ(testsupport::lees_bestand(f.pad), nu);
  EXPECT_EQ(f.boom.ExtractNode(id)->Text, "22D0201");
}

// The window's caption names the window whichever field has the focus; it never becomes the
// focused field's number.
TEST(Puteditor, TheCaptionStaysAsTheFieldsTakeTheFocus) {
  Veldbestand f;
  frm_put_data w(f.boom, f.knoop("22D0201"));
  ASSERT_TRUE(w.geopend());
  w.show();
  const QString kaptie = w.windowTitle();
  ASSERT_FALSE(kaptie.isEmpty());
  for (const int veld : {0, 20, 29}) {
    w.combo(veld)->setFocus();
    w.Combo1_GotFocus(veld);
    EXPECT_EQ(w.windowTitle(), kaptie) << veld;
  }
  w.hide();
}

// Real lines carry commas and right-aligned values in free-text fields. Saved without touching
// them, both editors write such fields back byte for byte and ask nothing about the commas.
TEST(Puteditor, UntouchedFieldsOfPipeAndManholeKeepTheirBytes) {
  const auto veld_zetten = [](std::string& inhoud, const std::string& begin, size_t veld, const std::string& tekst) {
    const size_t regel = inhoud.find(begin);
    ASSERT_NE(regel, std::string::npos);
    size_t p = regel;
    for (size_t k = 0; k < veld; ++k) p = inhoud.find('|', p) + 1;
    const size_t eind = inhoud.find('|', p);
    ASSERT_GE(eind - p, tekst.size());
    inhoud.replace(p, tekst.size(), tekst);
  };
  Veldbestand f("224-4_DWA.rib", [&](std::string& inhoud) {
    veld_zetten(inhoud, "*RIOO|2200231", 13, "Wijk, Noord");
    veld_zetten(inhoud, "*PUT|22D0201", 5, "Oost, hoek");
  });
  f.o.dialogs().invoer = {"JPG", "JPG"};  // the stills field asks for their format at each save
  {
    records::Riooleditor e(f.boom, f.knoop("2200231"));
    ASSERT_TRUE(e.geopend());
    int index = 0;
    e.combo1_opslaan(index);
    EXPECT_EQ(index, 0);
  }
  {
    Puteditor e(f.boom, f.knoop("22D0201"));
    ASSERT_TRUE(e.geopend());
    int index = 0;
    e.combo1_opslaan(index);
    EXPECT_EQ(index, 0);
  }
  const std::string na = testsupport::lees_bestand(f.pad);
  const auto keer = [](const std::string& in, const std::string& wat) {
    int n = 0;
    for (size_t p = in.find(wat); p != std::string::npos; p = in.find(wat, p + 1)) ++n;
    return n;
  };
  for (const char* veld : {"Wijk, Noord", "Oost, hoek", "|   8.64|"})
    EXPECT_EQ(keer(na, veld), keer(f.origineel, veld)) << veld;
  for (const auto& t : f.o.dialogs().teksten()) EXPECT_NE(t, Module1::melding(124));
}
