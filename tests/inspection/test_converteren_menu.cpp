/*
 * Tests two items of the conversion menu through the real inspection form, with dialogs answered
 * from queues. The export test saves settings, triggers the item, parses the written registry file
 * with its own small reader and compares the result with the settings store, so both sides are
 * brought into the same nested map. It then goes through an existing target, an unwritable one and
 * a cancelled dialog. The other test triggers renaming with no file open and expects a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QAction>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

using Waarden = std::map<std::string, std::map<std::string, std::string>>;

// Reads a registry file back: sections by their last name, keys and values unescaped.
Waarden reg_lezen(const std::string& tekst) {
  // Splits at CRLF and accepts a last line without one; p then passes the end and the loop stops.
  // Lines that start with neither '[' nor a quote, such as the header and blank lines, are
  // skipped.
  Waarden w;
  std::string sectie;
  size_t p = 0;
  while (p < tekst.size()) {
    size_t e = tekst.find("\r\n", p);
    if (e == std::string::npos) e = tekst.size();
    const std::string regel = tekst.substr(p, e - p);
    p = e + 2;
    if (regel.size() > 2 && regel.front() == '[') {
      const std::string pad = regel.substr(1, regel.size() - 2);
      // A section name without a backslash is kept whole, because npos + 1 wraps to 0.
      sectie = pad.substr(pad.rfind('\\') + 1);
    } else if (!regel.empty() && regel.front() == '"') {
      std::string delen[2];
      int d = 0;
      bool binnen = false;
      for (size_t i = 0; i < regel.size(); ++i) {
        const char c = regel[i];
        if (c == '\\' && binnen && i + 1 < regel.size()) delen[d] += regel[++i];
        else if (c == '"' && !binnen) binnen = true;
        else if (c == '"') binnen = false, d = 1;
        else if (binnen) delen[d] += c;
      }
      w[sectie][delen[0]] = delen[1];
    }
  }
  return w;
}

// Gathers the stored settings in the same shape that reg_lezen gives, so that one comparison
// covers sections, keys and values, missing and surplus ones alike.
Waarden instellingen() {
  Waarden w;
  for (const auto& sectie : platform::GetAllSections("Kartodeel_EN"))
    for (const auto& [k, v] : platform::GetAllSettings("Kartodeel_EN", sectie)) w[sectie][k] = v;
  return w;
}

// Has to be created before the form, so that the program folder, the message texts and the
// redirected data folder are in place when the form is built.
struct Menu {
  testsupport::Omgeving o;
  Menu() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    // Save and input dialogs land in the same list as message boxes; only the boxes are returned,
    // so an empty result means that nothing was said to the user.
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox") v.push_back(g.tekst);
    return v;
  }
};

TEST(ConverterenMenu, SettingsExportWritesEverySectionAndReadsBackTheSame) {
  Menu m;
  // The values cover what could be lost on the way: blanks, backslashes, quotes, single-byte
  // accented letters, and slashes in a key.
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "rootfolder_r", "/home/ploeg/Inspecties 2026/");
  platform::SaveSetting("Kartodeel_EN", "MDIform", "Opslaan", "C:\\data\\\"oud\"");
  platform::SaveSetting("Kartodeel_EN", "frm_bestek", "Text18", "Jos\xE9 M\xFCller");
  platform::SaveSetting("Kartodeel_EN", "pek_standen", "/werk/Almere Noord/224-4_DWA.rib", "12");
  Frm_inspectie frm;
  QAction* item = frm.menu("mnu_converteren_exporteer_register");
  ASSERT_TRUE(item->isEnabled());

  std::filesystem::create_directories(m.o.pad("export map"));
  const std::string doel = m.o.pad("export map/Kavorint EN.reg");  // blanks in the name
  m.o.dialogs().invoer = {doel};
  item->trigger();
  ASSERT_EQ(m.o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(m.o.dialogs().getoond[0].soort, "save");
  EXPECT_EQ(m.o.dialogs().getoond[0].titel, Module1::schermmelding(1000));
  EXPECT_EQ(Module1::schermmelding(1000), "Registerbestand (*.REG)");
  // The suggested name has an underscore, while the chosen one has a blank and must be used as
  // given.
  EXPECT_EQ(m.o.dialogs().getoond[0].tekst, "Kavorint_EN.reg");
  const std::string tekst = lees_bestand(doel);
  EXPECT_EQ(tekst.rfind("REGEDIT4\r\n", 0), 0u);
  EXPECT_EQ(reg_lezen(tekst), instellingen());
  EXPECT_EQ(reg_lezen(tekst)["pek_standen"]["/werk/Almere Noord/224-4_DWA.rib"], "12");

  // an existing file: asked first; No keeps it, Yes replaces it
  schrijf_bestand(doel, "oud");
  for (int antwoord : {platform::vbNo, platform::vbYes}) {
    m.o.dialogs().getoond.clear();
    m.o.dialogs().invoer = {doel};
    m.o.dialogs().antwoorden = {antwoord};
    item->trigger();
    ASSERT_EQ(m.meldingen().size(), 1u);
    EXPECT_NE(m.meldingen()[0].find(doel), std::string::npos);
    // With No the content must still be "oud"; with Yes it must have become something else.
    EXPECT_EQ(lees_bestand(doel) == "oud", antwoord == platform::vbNo);
  }

  // a folder that cannot be written: said with the file's name, no file left
  schrijf_bestand(m.o.pad("geen_map"), "");
  // geen_map is an ordinary file, so no path below it can be created, whatever rights the user
  // has.
  m.o.dialogs().getoond.clear();
  m.o.dialogs().invoer = {m.o.pad("geen_map/Kavorint_EN.reg")};
  item->trigger();
  ASSERT_EQ(m.meldingen().size(), 1u);
  EXPECT_EQ(m.meldingen()[0].rfind(m.o.pad("geen_map/Kavorint_EN.reg") + ": ", 0), 0u);
  EXPECT_EQ(lees_bestand(m.o.pad("geen_map")), "");

  // cancelled: nothing
  m.o.dialogs().getoond.clear();
  item->trigger();
  EXPECT_TRUE(m.meldingen().empty());
}

// No file has been opened, so there is no pipe row to rename from; the item is enabled all the
// same and answers with the message.
TEST(ConverterenMenu, RenamingWithoutAPipeRowGivesMessage69) {
  Menu m;
  Frm_inspectie frm;
  QAction* item = frm.menu("mnu_converteren_wijzig_putnummers");
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(m.meldingen(), std::vector<std::string>{Module1::melding(69)});
}

}  // namespace
