/*
 * Exports whole inspection files to the Belgian XML and checks the document, the files beside it
 * and the messages shown. Most tests write an input into the folder werk of a test environment,
 * press button 0 (crawler, _DP) or 1 (stationary camera, _IP) of the form through Export, and read
 * the result back from disk. The menu tests go through the inspection window instead, which takes
 * its file and program function from the shared state of Module1. Dialogs pile up in the
 * environment, so a test that runs more than one export clears them in between or looks at the
 * last one.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_schrijven.h"
#include "core/bestand_sorteren.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "exchange/belgisch_bestand.h"
#include "exchange/frm_xml.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/programmaversie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QAction>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

using exchange_test::vervangen;

// Holds the environment and a form of its own, so each object starts with a fresh form. The
// program folder is set before the messages are loaded, and XDG_DATA_HOME points into the
// environment so that the data folder of the user stays out of the test.
struct Export {
  testsupport::Omgeving o;
  frm_XML f;
  Export() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
    fs::create_directories(o.pad("werk"));
  }
  std::vector<std::string> meldingen() { return exchange_test::meldingen(o); }
  // Gives the path of the document, or an empty text when the export wrote none.
  std::string exporteren(const std::string& invoer, int knop) {
    f.Text2 = invoer;
    f.Command1_Click(knop);
    return f.laatste.uitvoer;
  }
};

// Fills the running program version into the fixture, so that the comparison can be made on the
// whole text. The fixture has to hold the placeholder, since replace throws when find returns
// npos.
std::string verwacht(const std::string& naam) {
  std::string t = lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/" + naam);
  const std::string plek = "@VERSIE@";
  t.replace(t.find(plek), plek.size(), Inspectie::programmaversie());
  return t;
}

// Whether a document parses, with the reader's complaint when it does not.
std::string leesfout(const std::string& tekst) {
  // The reader also reports its end after an error, so the loop stops on a broken document. This
  // checks the form of the XML alone; whether the elements are allowed is for schemafouten.
  QXmlStreamReader r(QByteArray::fromStdString(tekst));
  while (!r.atEnd()) r.readNext();
  return r.hasError() ? r.errorString().toStdString() : std::string();
}

TEST(PijpXml, BothVariantsOfTheSmallFileAsWorkedOutByHand) {
  for (const auto& [knop, naam, schema] :
       {std::tuple{0, "BELGIE_DP.XML", "BEFDSS_01_01_DP.xsd"}, std::tuple{1, "BELGIE_IP.XML", "BEFDSS_01_01_IP.xsd"}}) {
    Export e;
    const std::string invoer = e.o.pad("werk/belgie.suf");
    exchange_test::belgisch_bestand_schrijven(invoer);
    // Kept from before the export, to hold against the input afterwards.
    const std::string voor = lees_bestand(invoer);
    EXPECT_EQ(e.exporteren(invoer, knop), e.o.pad("werk/") + naam);
    const std::string uit = lees_bestand(e.o.pad("werk/") + naam);
    EXPECT_EQ(uit, verwacht(std::string("belgisch_") + (knop == 0 ? "DP" : "IP") + ".XML"));
    EXPECT_EQ(leesfout(uit), "");
    EXPECT_EQ(exchange_test::schemafouten(e.o.pad("werk/") + naam, exchange_test::schema_pad(schema)), "");
    EXPECT_EQ(lees_bestand(invoer), voor);  // the inspection file keeps every byte
    // the schema beside the export, the photos under their exported names
    EXPECT_EQ(lees_bestand(e.o.pad("werk/") + schema), lees_bestand(exchange_test::schema_pad(schema)));
    // A photo gets the prefix P_, the value 2024-15 and the inspector in front of its own name,
    // and lands in a folder named after the input without its extension.
    EXPECT_EQ(lees_bestand(e.o.pad("werk/belgie/P_2024-15_Jan Peeters_F001.jpg")), "foto 1");
    EXPECT_EQ(lees_bestand(e.o.pad("werk/belgie/P_2024-15_Jan Peeters_F002.jpg")), "foto 2");
    // One dialog carries everything: the closing message, and on a line of its own a count with
    // the id of the pipe concerned.
    EXPECT_EQ(e.meldingen(), std::vector<std::string>{Module1::melding(170) + "\r\n" + Module1::melding(422) + " 1: S2"});
  }
}

TEST(PijpXml, TheSchemaRejectsWhatTheExportNeverWrites) {
  Export e;
  const std::string invoer = e.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  const std::string goed = lees_bestand(e.exporteren(invoer, 0));
  const std::string schema = exchange_test::schema_pad("BEFDSS_01_01_DP.xsd");
  // Both texts begin with their line break, so that taking one out or swapping the two leaves the
  // other lines whole. The swap finds its text only while ABA stands directly before ABC in the
  // document.
  const std::string aba = "\r\n<ABA>NBN EN 13508-2:2003</ABA>";
  const std::string abc = "\r\n<ABC>\r\n<ABC_CODE1_1>A</ABC_CODE1_1>\r\n</ABC>";
  const std::pair<const char*, std::string> fouten[] = {
      {"decimal comma", vervangen(goed, "<LONGITUDINAL_LOCATION>1.50<", "<LONGITUDINAL_LOCATION>12,50<")},
      {"no ABA", vervangen(goed, aba, "")},
      {"ABA after ABC", vervangen(goed, aba + abc, abc + aba)},
      {"AAK twice", vervangen(goed, "<AAK>A</AAK>", "<AAK>A</AAK><AAK>A</AAK>")},
      {"no VIDEO_REF", vervangen(goed, "<VIDEO_REF>00:01:02</VIDEO_REF>", "")},
  };
  for (const auto& [wat, tekst] : fouten) {
    const std::string pad = e.o.pad("fout.xml");
    schrijf_bestand(pad, tekst);
    EXPECT_NE(exchange_test::schemafouten(pad, schema), "") << wat;
  }
}

TEST(PijpXml, TheOutputLiesBesideTheFileWithItsNameUpperCased) {
  // Only the part after the last slash changes: the folder keeps its case, and dots in it do not
  // count as the start of an extension. In UTF-8 the sharp s becomes SS; as the single byte DF it
  // stays, while E9 becomes C9. The literal is split after \xDF because the e would otherwise be
  // read as another hexadecimal digit.
  const std::pair<const char*, const char*> gevallen[] = {
      {"/data/Straat 12.suf", "/data/STRAAT 12_DP.XML"},
      {"/data/Straat 12.RIB", "/data/STRAAT 12_DP.XML"},
      {"/data/map.met.punt/put1", "/data/map.met.punt/PUT1_DP.XML"},
      {"/Data/kleine/rapport.Suf", "/Data/kleine/RAPPORT_DP.XML"},
      {"/data/Stra\u00dfe \u00e9\u00e9n.rib", "/data/STRASSE \u00c9\u00c9N_DP.XML"},
      // a name whose bytes are no UTF-8 (made where names are Windows-1252) is upper-cased as those
      {"/data/Stra\xDF" "e \xE9\xE9n.rib", "/data/STRA\xDF" "E \xC9\xC9N_DP.XML"},
  };
  for (const auto& [invoer, uitvoer] : gevallen) EXPECT_EQ(frm_XML::uitvoerpad(invoer, "_DP.XML"), uitvoer);
}

TEST(PijpXml, BadInputEndsWithTheMessageAndWritesNothing) {
  // An empty file, a file that starts with a pipe and a header mark in lower case are all refused
  // with the same message.
  const std::pair<const char*, const char*> gevallen[] = {
      {"", "Ongeldig bestand"},
      {"*RIOO|S1\r\n*WAAR|1\r\n", "Ongeldig bestand"},
      {"*alge|kleine letters\r\n", "Ongeldig bestand"},
  };
  for (const auto& [inhoud, melding] : gevallen) {
    Export e;
    schrijf_bestand(e.o.pad("werk/fout.suf"), inhoud);
    EXPECT_EQ(e.exporteren(e.o.pad("werk/fout.suf"), 0), "");
    EXPECT_EQ(e.meldingen(), std::vector<std::string>{melding});
    EXPECT_FALSE(platform::bestand_bestaat(e.o.pad("werk/FOUT_DP.XML")));
  }
  {
    Export e;
    EXPECT_EQ(e.exporteren(e.o.pad("werk/bestaat_niet.suf"), 0), "");
    ASSERT_EQ(e.meldingen().size(), 1u);
    // rfind with position 0 asks whether the message begins with the path. The reason after the
    // colon is left open.
    EXPECT_EQ(e.meldingen()[0].rfind(e.o.pad("werk/bestaat_niet.suf") + ": ", 0), 0u);
  }
  {
    Export e;
    // Makes the disk of the input look like a CD-ROM, which the export has to refuse before it
    // writes.
    platform::schijf_gegevens_instellen([](const std::string&) {
      platform::SchijfGegevens g;
      g.type = platform::schijf_cdrom;
      return g;
    });
    exchange_test::belgisch_bestand_schrijven(e.o.pad("werk/belgie.suf"));
    testsupport::programmateksten_laden(e.o);
    EXPECT_EQ(e.exporteren(e.o.pad("werk/belgie.suf"), 1), "");
    // The replacement holds for the whole process, so it is taken away before the checks and the
    // next test.
    platform::schijf_gegevens_instellen(nullptr);
    EXPECT_EQ(e.meldingen(), std::vector<std::string>{"Niet vanaf CD/DVD"});
  }
}

TEST(PijpXml, ShortLinesTextForNumbersAndLoneCoordinatesStillGiveAValidDocument) {
  for (int knop : {0, 1}) {
    Export e;
    // The lines break off early, down to a bare *WAAR, and put text in number fields and single
    // values where a coordinate pair is expected. The document must still follow the schema for
    // both cameras.
    schrijf_bestand(e.o.pad("werk/kort.suf"),
                    "*ALGB|NBN\r\n*RIOO|S9|K1|12/x|K1|abc|K2|5\r\n*WAAR|abc|1|A|x|S9|BAB\r\n*WAAR|2.5|||3|S9\r\n"
                    "*WAAR\r\n*RIOO|S10|||||||||||||||||||||||||||||||2,4|tekst|-1|||||2005-2010\r\n*WAAR|1||||S10\r\n");
    const std::string uit = e.exporteren(e.o.pad("werk/kort.suf"), knop);
    ASSERT_NE(uit, "");
    const std::string tekst = lees_bestand(uit);
    EXPECT_EQ(leesfout(tekst), "");
    EXPECT_EQ(exchange_test::schemafouten(
                  uit, exchange_test::schema_pad(knop == 0 ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd")),
              "");
    EXPECT_NE(tekst.find("<ACG>2000</ACG>"), std::string::npos);
    EXPECT_NE(tekst.find("<YEAR_RANGE_C_I_O>2005-2010</YEAR_RANGE_C_I_O>"), std::string::npos);
    if (knop == 0) {
      EXPECT_NE(tekst.find("<CODE>4</CODE>"), std::string::npos);
    }
  }
}

// A field the crew's file holds as stars (a value that overflowed its width) is no distance of 0:
// the document gets the value the rules give, and the findings name the object and the field.
TEST(PijpXml, ANumberFieldWithoutANumberIsNamedNotSilentlyZero) {
  Export e;
  // K2 is field 6 of this line. The loop adds the empty fields 7 to 24, so the stars land in field
  // 25, which the finding calls ABQ.
  std::string rioo = "*RIOO|S9|K1||K1||K2";
  for (int i = 7; i < 25; ++i) rioo += "|";
  rioo += "|******";
  schrijf_bestand(e.o.pad("werk/ster.suf"), "*ALGB|NBN\r\n" + rioo + "\r\n*WAAR|******|1|A|**|S9|BAB\r\n*WAAR| 2.5|1||||S9|BAC\r\n");
  const std::string uit = e.exporteren(e.o.pad("werk/ster.suf"), 0);
  ASSERT_NE(uit, "");
  EXPECT_NE(lees_bestand(uit).find("<LONGITUDINAL_LOCATION>0.00</LONGITUDINAL_LOCATION>"), std::string::npos);
  // Three findings and no more: the 2.5 with a blank before it in the second observation counts as
  // a number, and empty fields are not reported.
  EXPECT_EQ(e.f.laatste.bevindingen, (std::vector<std::string>{"S9: ABQ \"******\" is geen getal", "S9 1N: afstand \"******\" is geen getal",
                                                               "S9 1N: doorlopend nummer \"**\" is geen getal"}));
  // The findings must also have been shown, not just kept in the result.
  const auto& getoond = e.o.dialogs().getoond;
  EXPECT_TRUE(std::any_of(getoond.begin(), getoond.end(), [](const auto& g) { return g.tekst == "S9 1N: afstand \"******\" is geen getal"; }));
}

TEST(PijpXml, PhotoNamesThatWouldLeaveTheFolderAreNotCopiedAndCounted) {
  Export e;
  const std::string invoer = e.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  // This value is part of the exported photo name, so a slash in it would make P_2024 a folder.
  // The document keeps the name as it is, but the two photos stay uncopied and are counted in the
  // message. The bar in the search text ties the change to the start of a field.
  schrijf_bestand(invoer, vervangen(lees_bestand(invoer), "|2024-15", "|2024/15"));
  const std::string uit = lees_bestand(e.exporteren(invoer, 0));
  EXPECT_NE(uit.find("<PHOTO_REF>P_2024/15_Jan Peeters_F001</PHOTO_REF>"), std::string::npos);
  EXPECT_FALSE(fs::exists(e.o.pad("werk/belgie/P_2024")));
  ASSERT_EQ(e.meldingen().size(), 1u);
  EXPECT_NE(e.meldingen()[0].find("\r\n" + Module1::melding(423) + " 2"), std::string::npos);
}

// A file the export could not write is named in its one message, which is then no success
// message: a schema on a full disk beside a document that was written, and then a document in a
// folder the export may not write in as well.
TEST(PijpXml, AFileNotWrittenIsNamedOnceAndTheExportDoesNotSayItIsReady) {
  Export e;
  const std::string invoer = e.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  const std::string schema = e.o.pad("werk/BEFDSS_01_01_DP.xsd");
  // On Linux each write to /dev/full fails as if the disk were full, so the link makes the copy of
  // the schema fail while the folder itself still accepts files.
  fs::create_symlink("/dev/full", schema);
  EXPECT_EQ(e.exporteren(invoer, 0), e.o.pad("werk/BELGIE_DP.XML"));
  EXPECT_EQ(e.meldingen(), std::vector<std::string>{Module1::melding(460) + "\r\n" + schema + ": De schijf is vol\r\n" +
                                                    Module1::melding(422) + " 1: S2"});

  // both the schema and the document not written: both named, in one message (the failed copy
  // took its broken file away)
  EXPECT_FALSE(fs::exists(fs::symlink_status(schema)));
  fs::create_symlink("/dev/full", schema);
  // The dialogs and the document of the first run have to go, otherwise the checks below would
  // find those.
  e.o.dialogs().getoond.clear();
  fs::remove(e.o.pad("werk/BELGIE_DP.XML"));
  ::chmod(e.o.pad("werk").c_str(), 0555);
  EXPECT_EQ(e.exporteren(invoer, 0), "");
  ::chmod(e.o.pad("werk").c_str(), 0755);
  const std::vector<std::string> getoond = e.meldingen();
  ASSERT_EQ(getoond.size(), 1u);
  // Only the start is compared, because the reason the system gives for the refused schema is left
  // open here.
  EXPECT_TRUE(getoond[0].starts_with(Module1::melding(460) + "\r\n" + schema + ": ")) << getoond[0];
  EXPECT_NE(getoond[0].find("\r\n" + e.o.pad("werk/BELGIE_DP.XML") + ": "), std::string::npos) << getoond[0];
  EXPECT_EQ(getoond[0].find(Module1::melding(170)), std::string::npos) << getoond[0];
  EXPECT_FALSE(fs::exists(e.o.pad("werk/BELGIE_DP.XML")));

  // a photo the disk refuses is named among them, the document written
  fs::remove(schema);
  // The photo from the earlier run makes way for a link to the full device, so that this one copy
  // fails while the schema and the document can be written again.
  const std::string foto = e.o.pad("werk/belgie/P_2024-15_Jan Peeters_F002.jpg");
  fs::remove(foto);
  fs::create_symlink("/dev/full", foto);
  e.o.dialogs().getoond.clear();
  EXPECT_EQ(e.exporteren(invoer, 0), e.o.pad("werk/BELGIE_DP.XML"));
  EXPECT_EQ(e.meldingen(), std::vector<std::string>{Module1::melding(460) + "\r\n" + foto + ": De schijf is vol\r\n" +
                                                    Module1::melding(422) + " 1: S2"});
  // A photo that failed while being written is named by its path and does not add to this count,
  // which stays at 0. The other photo is copied all the same.
  EXPECT_EQ(e.f.laatste.fotos_niet_gekopieerd, 0);
  EXPECT_EQ(lees_bestand(e.o.pad("werk/belgie/P_2024-15_Jan Peeters_F001.jpg")), "foto 1");
}

TEST(PijpXml, ThePhotoKeepsANameThatHoldsTheExportPrefix) {
  Export e;
  e.f.abj_waarde = "J1";
  e.f.inspecteur = "An";
  // waar_regel is called without the button, so the test itself has to supply what the photo
  // needs: the two parts of the prefix and, in Text2, the path beside which the photos lie.
  e.f.Text2 = e.o.pad("werk/b.suf");
  long teller = 1;
  // The name already holds P_J1_An, so it gets no second prefix and only loses the blanks around
  // it. F9 on the next line does not, and becomes P_J1_An_F9.
  e.f.waar_regel("*WAAR|1.00|||| S1 |BAB|||||||| |x P_J1_An 3 |", teller);
  e.f.waar_regel("*WAAR|1.00||||S1|BAB|||||||||F9|", teller);
  exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
  d.blok(e.f.Text1);
  EXPECT_NE(d.tekst().find("<PHOTO_REF>x P_J1_An 3</PHOTO_REF>"), std::string::npos);
  EXPECT_NE(d.tekst().find("<PHOTO_REF>P_J1_An_F9</PHOTO_REF>"), std::string::npos);
  EXPECT_EQ(e.f.laatste.fotos_niet_gekopieerd, 1);  // F9 is not there; the kept name is not copied
}

TEST(PijpXml, TheCompanyOfTheCustomerProfile) {
  testsupport::Omgeving o;
  platform::SaveSetting("Kartodeel_EN", "frm_XML", "profiel_xml_2", "Rioolzorg Oost");
  // The name of the profile is looked up without regard to case: it was stored as profiel_xml_2.
  EXPECT_EQ(Module1::klantprofiel::xml_bedrijf("Profiel_XML_2"), "Rioolzorg Oost");
  EXPECT_EQ(Module1::klantprofiel::xml_bedrijf("profiel_xml_1"), "");  // not configured
  EXPECT_EQ(Module1::klantprofiel::xml_bedrijf("profiel_1"), "");
  EXPECT_EQ(Module1::klantprofiel::xml_bedrijf(""), "");

  Module1::state().klantprofiel = "PROFIEL_XML_2";
  frm_XML f;
  // Without a slash the company comes from the profile. With one, the header wins: the second part
  // is the company, a third part is dropped, and blanks beside the slash stay, so "Jan / Firma "
  // gives "Jan " and " Firma". The expected texts run on to the next "<" so that a longer company
  // would not match.
  const std::pair<const char*, const char*> gevallen[] = {
      {"*ALGB||||||Jan", "<NAME_INSPECTOR>Jan</NAME_INSPECTOR>\r\n<NAME_INSPECTORS_COMPANY>Rioolzorg Oost<"},
      {"*ALGB||||||Jan / Firma ", "<NAME_INSPECTOR>Jan </NAME_INSPECTOR>\r\n<NAME_INSPECTORS_COMPANY> Firma<"},
      {"*ALGB||||||a/b/c", "<NAME_INSPECTOR>a</NAME_INSPECTOR>\r\n<NAME_INSPECTORS_COMPANY>b<"},
  };
  for (const auto& [alge, verwacht] : gevallen) {
    f.Text1.legen();
    f.RIOOL_regel("*RIOO|S1", alge);
    exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
    d.blok(f.Text1);
    EXPECT_NE(d.tekst().find(verwacht), std::string::npos) << alge;
  }
  // The form keeps the inspector of the last header, without the company.
  EXPECT_EQ(f.inspecteur, "a");
}

TEST(PijpXml, EveryFieldFileExportsToAValidDocumentInBothVariants) {
  const auto bestanden = testsupport::veldbestanden();
  ASSERT_FALSE(bestanden.empty());
  for (const std::string& naam : bestanden) {
    // the listing gives a name in the field folder or a path
    const fs::path bron = naam.find('/') == std::string::npos ? fs::path(testsupport::veldmap()) / naam : fs::path(naam);
    // Each field file is exported from a copy in an environment of its own, so the originals are
    // not touched.
    Export e;
    const std::string kopie = e.o.pad("werk/" + bron.filename().string());
    fs::copy_file(bron, kopie);
    // a file that does not begin with its header line is refused
    const bool met_kop = lees_bestand(kopie).starts_with("*ALG");
    for (int knop : {0, 1}) {
      const std::string uit = e.exporteren(kopie, knop);
      if (!met_kop) {
        EXPECT_EQ(uit, "") << kopie;
        const std::vector<std::string> m = e.meldingen();
        // Both buttons add their message to the same environment, so the last one belongs to the
        // run just made.
        EXPECT_EQ(m.empty() ? std::string() : m.back(), "Ongeldig bestand") << kopie;
        continue;
      }
      EXPECT_NE(uit, "") << kopie;
      if (uit.empty()) continue;
      EXPECT_EQ(leesfout(lees_bestand(uit)), "") << uit;
      EXPECT_EQ(exchange_test::schemafouten(
                    uit, exchange_test::schema_pad(knop == 0 ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd")),
                "")
          << uit;
    }
  }
}

// A document of some megabytes, which goes to its file in parts while it is built: every pipe
// once, in the file's order, each written as the first is but for its id, and the document whole.
TEST(PijpXml, ALargeDocumentHoldsEveryPipeOnceInOrder) {
  Export e;
  std::string bestand = exchange_test::belgisch_bestand();
  // Keeps the header line with its line end and drops the rest of the sample file.
  bestand.resize(bestand.find("\r\n") + 2);
  auto& s = Module1::state();
  // These two settings are changed for rioolregel_bouwen and are shared by the whole process. The
  // old values are copied here and put back after the loop, before the export runs.
  const auto [systeem, versie] = std::pair{s.inspectiesysteem, s.sufrib21};
  s.inspectiesysteem = 1;
  s.sufrib21 = false;
  auto& r = Module1::records();
  const int pijpen = 3000;
  char id[16];
  for (int i = 0; i < pijpen; ++i) {
    std::snprintf(id, sizeof id, "S%05d", i);
    // The record is shared as well, so it is emptied for each pipe. Nothing but the id may differ
    // between the pipes, or the comparison at the end fails.
    r.riool_waarden.fill("");
    r.riool_gelezen = {};
    r.riool_waarden[0] = id;
    bestand += Module1::rioolregel_bouwen() + "\r\n";
    for (const char* code : {"BAB", "BBA", "BAF"}) bestand += exchange_test::lijn(exchange_test::Lijn(code, "A"), id) + "\r\n";
  }
  s.inspectiesysteem = systeem;
  s.sufrib21 = versie;
  const std::string invoer = e.o.pad("werk/groot.suf");
  schrijf_bestand(invoer, bestand);
  const std::string uit = e.exporteren(invoer, 0);
  ASSERT_NE(uit, "");
  const std::string doc = lees_bestand(uit);
  // 3 << 20 is 3145728 bytes, so 3000 pipes need a little over 1 KB each. Fewer pipes or shorter
  // blocks could bring the document below this limit.
  EXPECT_GT(doc.size(), 3u << 20);
  EXPECT_EQ(leesfout(doc), "");
  // the pipes, with the ids put back to the first's; the last one carries the document's end
  std::vector<std::string> blokken;
  const std::string open = "<DIRECT_OPTICAL_PIPELINE_INSPECTION>";
  for (size_t p = doc.find(open); p != std::string::npos;) {
    const size_t q = doc.find(open, p + 1);
    std::string blok = doc.substr(p, q == std::string::npos ? std::string::npos : q - p);
    // The id is made from the position of the block, not read from it. A pipe that is missing,
    // doubled or out of order keeps its own id and then differs from the first block.
    std::snprintf(id, sizeof id, "S%05zu", blokken.size());
    // An id is six characters long, a letter and five digits. Searching on from t + 6 skips the
    // text just put in, without which the first block, where both ids are S00000, would loop for
    // ever.
    for (size_t t = blok.find(id); t != std::string::npos; t = blok.find(id, t + 6)) blok.replace(t, 6, "S00000");
    blokken.push_back(std::move(blok));
    p = q;
  }
  ASSERT_EQ(blokken.size(), static_cast<size_t>(pijpen));
  EXPECT_TRUE(blokken.back().starts_with(blokken[0]));
  // The last block is left out because the end of the document follows it; it was compared by its
  // beginning above.
  for (size_t i = 1; i + 1 < blokken.size(); ++i) ASSERT_EQ(blokken[i], blokken[0]) << i;
}

// The conversion menu of the inspection window.
struct Venster : Export {
  std::unique_ptr<Frm_inspectie> frm;
  Venster() {
    exchange::xml_export_aansluiten();
    frm = std::make_unique<Frm_inspectie>();
    o.dialogs().getoond.clear();
  }
  QAction* item(const char* naam) { return frm->menu(naam); }
};

TEST(PijpXmlMenu, TheItemsExportTheOpenFileAfterTheirChecks) {
  Venster v;
  EXPECT_TRUE(v.item("mnu_converteren_XML_NBN_rijdend")->isEnabled());
  EXPECT_TRUE(v.item("mnu_converteren_XML_NBN_stationair")->isEnabled());
  EXPECT_TRUE(v.item("mnu_converteren_XML_NBN_putinspectie")->isEnabled());

  // With this program function both items stop at message 49, before they look for an open file.
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();
  v.item("mnu_converteren_XML_NBN_stationair")->trigger();
  EXPECT_EQ(v.meldingen(), (std::vector<std::string>{Module1::melding(49), Module1::melding(49)}));

  v.o.dialogs().getoond.clear();
  s.programmafunctie = "inspecteren";
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();
  v.item("mnu_converteren_XML_NBN_stationair")->trigger();
  // Two clicks give three messages because no file is open yet. The crawler item shows 29; the
  // stationary one first shows 171 and then 29.
  EXPECT_EQ(v.meldingen(),
            (std::vector<std::string>{Module1::melding(29), Module1::melding(171), Module1::melding(29)}));

  const std::string invoer = v.o.pad("werk/Belgi\xC3\xAB.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  const std::string voor = lees_bestand(invoer);
  s.huidig_inspectiebestand = invoer;
  v.o.dialogs().getoond.clear();
  v.item("mnu_converteren_XML_NBN_stationair")->trigger();
  EXPECT_EQ(lees_bestand(invoer), voor);  // the stationary export leaves the file alone
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();
  // the crawler export first puts the file into its record order; the export itself changes nothing
  const std::string gesorteerd = Module1::inspectiebestand_ordenen(voor, invoer).inhoud;
  EXPECT_EQ(lees_bestand(invoer), gesorteerd);
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();  // already marked: exported as it is
  EXPECT_EQ(lees_bestand(invoer), gesorteerd);
  for (const auto& [naam, element] :
       {std::pair{"werk/BELGI\xC3\x8B_IP.XML", "<INDIRECT_OPTICAL_PIPELINE_OBSERVATION>"},
        std::pair{"werk/BELGI\xC3\x8B_DP.XML", "<DIRECT_OPTICAL_PIPELINE_OBSERVATION>"}}) {
    const std::string uit = lees_bestand(v.o.pad(naam));
    ASSERT_FALSE(uit.empty()) << naam;
    // The document must be plain ASCII although the input is not: an e with an acute accent is
    // written as &#233;, as the street name below shows.
    for (char c : uit) ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0);
    EXPECT_NE(uit.find("<AAJ>Chauss&#233;e de Gand</AAJ>"), std::string::npos);
    EXPECT_EQ(exchange_test::schemafouten(v.o.pad(naam), exchange_test::schema_pad(
                                                            std::string(naam).find("_IP.") != std::string::npos ? "BEFDSS_01_01_IP.xsd" : "BEFDSS_01_01_DP.xsd")),
              "");
    // every live observation of the pipes: five of S1 (one appended after S3), two of S3
    size_t n = 0;
    for (size_t p = uit.find(element); p != std::string::npos; p = uit.find(element, p + 1)) ++n;
    EXPECT_EQ(n, 7u) << naam;
  }
  EXPECT_EQ(v.meldingen().front(), Module1::melding(171));
}

// The crawler export sorts the open file and the tree shows the sorted file: every pipe and
// manhole once, as an opening of that file shows them.
TEST(PijpXmlMenu, TheTreeShowsTheSortedFileOnce) {
  Venster v;
  const std::string invoer = v.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  // Lists the texts one level below the top of the tree, in order, so that two trees can be
  // compared as plain lists.
  const auto rijen = [](platform::Boom& boom) {
    std::vector<std::string> r;
    for (int i = 0; i < boom.TopCount(); ++i)
      for (int k = 0; k < boom.Top(i)->Count(); ++k) r.push_back(boom.Top(i)->Item(k)->Text);
    return r;
  };
  platform::Boom& boom = v.frm->TreeView1->boom();
  // Opened through the program, not just set in the state, because the tree has to be filled
  // before the export sorts the file.
  ASSERT_EQ(Inspectie::bestanden_openen(boom, {v.o.pad("werk"), "belgie.suf", {"belgie.suf"}}).bestanden, 1);
  ASSERT_EQ(s.huidig_inspectiebestand, invoer);
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();
  ASSERT_TRUE(platform::bestand_bestaat(v.o.pad("werk/BELGIE_DP.XML")));
  const std::vector<std::string> na_export = rijen(boom);
  // the same file opened anew in a tree of its own
  platform::Boom vers;
  ASSERT_EQ(Inspectie::bestanden_openen(vers, {v.o.pad("werk"), "belgie.suf", {"belgie.suf"}}).bestanden, 1);
  EXPECT_FALSE(na_export.empty());
  // The order is compared too: a tree left as it was before the sort, or filled a second time,
  // would differ from the new one.
  EXPECT_EQ(na_export, rijen(vers));
  EXPECT_EQ(boom.TopCount(), 1);
}

TEST(PijpXmlMenu, ARefusedSortWritesNoCrawlerDocument) {
  Venster v;
  const std::string invoer = v.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  const std::string voor = lees_bestand(invoer);
  Module1::state().programmafunctie = "inspecteren";
  Module1::state().huidig_inspectiebestand = invoer;
  // Holds the input as another program would, so that the sort cannot write it. The crawler export
  // then has to stop with one message other than the closing one, rather than export the unsorted
  // file.
  testsupport::AnderProgramma ander([&] { return Module1::bestand_vasthouden(invoer); });
  ASSERT_TRUE(ander.gelukt());
  v.item("mnu_converteren_XML_NBN_rijdend")->trigger();
  ASSERT_EQ(v.meldingen().size(), 1u);
  EXPECT_NE(v.meldingen()[0], Module1::melding(170));
  EXPECT_FALSE(platform::bestand_bestaat(v.o.pad("werk/BELGIE_DP.XML")));
  EXPECT_EQ(lees_bestand(invoer), voor);
}

TEST(PijpXmlMenu, WithoutTheExportTheItemsStayDisabled) {
  Export e;
  // Uses Export and not Venster, which would connect the export again. The hook has to be empty
  // before the window is built, and the item for manholes depends on it too.
  Module1::haken().xml_nbn_exporteren = nullptr;
  Frm_inspectie frm;
  EXPECT_FALSE(frm.menu("mnu_converteren_XML_NBN_rijdend")->isEnabled());
  EXPECT_FALSE(frm.menu("mnu_converteren_XML_NBN_stationair")->isEnabled());
  EXPECT_FALSE(frm.menu("mnu_converteren_XML_NBN_putinspectie")->isEnabled());
}

}  // namespace
