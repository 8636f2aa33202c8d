/*
 * Checks the texts that go into the exchanged XML. Small tables of input and expected text first
 * drive the value functions for numbers, masks, coordinates, times, remarks and line fields. After
 * that an XmlBuffer collects pieces, an XmlDocument turns them into bytes, and those bytes are
 * compared with a fixed text or with the same pieces replayed through QXmlStreamWriter. The number
 * tests depend on the decimal sign in the shared Module1 state, which their fixture sets.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "exchange/xml_schrijver.h"
#include "exchange/xml_waarden.h"
#include "platform/cp1252.h"

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamWriter>

using namespace exchange;

namespace {

// The number texts and masks do not follow the machine's decimal sign.
class OnderBeideDecimaaltekens : public ::testing::TestWithParam<const char*> {
 protected:
  // Goes into the shared state before each case, so the parameterised tables run once under a
  // point and once under a comma and must give the same texts.
  void SetUp() override { Module1::state().decimaalteken = GetParam(); }
};

TEST_P(OnderBeideDecimaaltekens, NumberTextsCarryAPointWithoutLeadingZero) {
  // Only a zero in front of a fraction is dropped: -0.25 gives -.25, while 0 itself keeps its
  // digit.
  const std::pair<double, const char*> gevallen[] = {
      {0.1, ".1"}, {2.5, "2.5"}, {3, "3"}, {0, "0"}, {-0.25, "-.25"}, {2.4 * 1000, "2400"}, {0.5 * 1000, "500"}, {100, "100"}};
  for (const auto& [getal, tekst] : gevallen) EXPECT_EQ(getal_tekst(getal), tekst) << getal;
}

TEST_P(OnderBeideDecimaaltekens, MasksRoundAndPadWithAPoint) {
  struct Geval {
    double getal;
    // cijfers is the least number of digits before the point, decimalen the exact number after it:
    // with 3 and 2, 45.5 gives 045.50 and 1234.5 keeps its four digits.
    int cijfers, decimalen;
    const char* tekst;
  };
  // Halves go away from zero: 104000.25 gives 104000.3 and -1.25 gives -1.3. A value that rounds
  // to zero loses its minus sign, as -0.01 does.
  const Geval gevallen[] = {
      {154123.456, 1, 1, "154123.5"}, {212345.678, 1, 1, "212345.7"}, {104000.25, 1, 1, "104000.3"},
      {194010, 1, 1, "194010.0"},     {12.5, 1, 2, "12.50"},          {0, 1, 2, "0.00"},
      {45.5, 3, 2, "045.50"},         {1.25, 3, 2, "001.25"},         {999, 3, 2, "999.00"},
      {1234.5, 3, 2, "1234.50"},      {-1.25, 1, 1, "-1.3"},          {-0.01, 1, 1, "0.0"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(masker(g.getal, g.cijfers, g.decimalen), g.tekst) << g.getal;
}

TEST_P(OnderBeideDecimaaltekens, CoordinatesNeedBothParts) {
  // Without a slash both parts get 999999.999, but a lone slash counts as two empty parts that
  // read as 0. A third part is ignored, and reading stops at a comma under either decimal sign, so
  // 12,5 gives 12.0.
  const std::tuple<const char*, const char*, const char*> gevallen[] = {
      {"154123.456/212345.678", "154123.5", "212345.7"},
      {"154123.4", "999999.999", "999999.999"},
      {"", "999999.999", "999999.999"},
      {"/", "0.0", "0.0"},
      {"1/2/3", "1.0", "2.0"},
      {"x/12,5", "0.0", "12.0"},
  };
  for (const auto& [veld, x, y] : gevallen) {
    const Coordinaat c = coordinaat(veld);
    EXPECT_EQ(c.x, x) << veld;
    EXPECT_EQ(c.y, y) << veld;
  }
}

INSTANTIATE_TEST_SUITE_P(Decimaalteken, OnderBeideDecimaaltekens, ::testing::Values(".", ","));

TEST(XmlWaarden, TimesAreWrittenWithHoursMinutesAndSeconds) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"14:30", "14:30:00"}, {"9:05", "09:05:00"}, {"00:00:00", "00:00:00"}, {"23:59:59", "23:59:59"},
      // what is no time of day becomes the empty time, so the document stays valid
      {"14.30", "00:00:00"}, {"25:00", "00:00:00"}, {"abc", "00:00:00"}, {"1:2:3:4", "00:00:00"}};
  for (const auto& [tekst, tijd] : gevallen) EXPECT_EQ(tijd_masker(tekst), tijd) << tekst;
}

TEST(XmlWaarden, RemarkEntriesAreFoundOnlyWhereAnEntryStarts) {
  // An entry is the code with a colon, at the start of the remark or after a quote or blank, and
  // it runs to the next quote. Without that closing quote it is not found, and the first of two
  // entries with one code wins.
  const std::tuple<const char*, const char*, const char*> gevallen[] = {
      {"AAL", "geen uitleg", "Onbekend"},
      {"AAL", "Wortels bij 12 m\"AAL: achter kerk\" ", "achter kerk"},
      {"AAL", "\"AAL:   achter de kerk   \" rest", "achter de kerk"},
      {"AAL", "AAL:\"", ""},
      {"AAL", "Aalst\"AAL: plein\" ", "plein"},
      {"AAL", "Aalst AALST: x\" ", "Onbekend"},  // the town and a longer word are no entries
      {"AAL", "opmerking AAL zonder dubbelepunt\"", "Onbekend"},
      {"AAL", "\"AAL: zonder afsluiting", "Onbekend"},
      {"AAL", "\"AAL: eerste\" \"AAL: tweede\" ", "eerste"},
      {"ABL", "\"AAL: a\"\"ABL: JPG\" ", "JPG"},
      {"ABC", "XABC: niet\" ABC: wel\"", "wel"},
  };
  // The fallback Onbekend comes back only when no entry is found; an entry with nothing in it
  // gives an empty text.
  for (const auto& [code, opmerking, uitleg] : gevallen)
    EXPECT_EQ(opmerking_opzoeken(code, opmerking, "Onbekend"), uitleg) << opmerking;
}

TEST(XmlWaarden, TheFreeRemarkLeavesTheEntriesOut) {
  // Entries go out together with their quotes and the rest is trimmed; if nothing is left the
  // result is one blank, not an empty text. Quoted words without a code stay in.
  const std::pair<const char*, const char*> gevallen[] = {
      {"Wortels bij 12 m\"AAL: achter kerk\" ", "Wortels bij 12 m"},
      {"Wortels & slib\"AAL: achter kerk\"\"ABL: JPG\" ", "Wortels & slib"},
      {"\"AAL: achter kerk\" daarna", "daarna"},
      {"\"AAL: achter kerk\"", " "},
      {"", " "},
      {"alleen tekst \"met\" aanhalingstekens", "alleen tekst \"met\" aanhalingstekens"},
      {"\"AAL: zonder afsluiting", "\"AAL: zonder afsluiting"},
  };
  for (const auto& [opmerking, vrij] : gevallen) EXPECT_EQ(vrije_opmerking(opmerking), vrij) << opmerking;
}

TEST(XmlWaarden, FieldsMissingFromALineAreEmpty) {
  const Velden v("*WAAR|  1.50 |2| x ");
  EXPECT_EQ(v[1], "1.50");
  EXPECT_EQ(v.ruw(1), "  1.50 ");
  EXPECT_EQ(v[3], "x");
  EXPECT_EQ(v[4], "");
  EXPECT_EQ(v[40], "");
  // a NUL is a blank, as every writer of the file writes it
  const Velden nul(std::string("*WAAR|\0|a\0b", 11));
  // The length 11 is passed because a string made from the bare literal would end at its first
  // NUL. Between two letters the blank survives the trimming.
  EXPECT_EQ(nul[1], "");
  EXPECT_EQ(nul[2], "a b");
}

TEST(XmlSchrijver, EveryCharacterOutsideAsciiBecomesItsReference) {
  XmlBuffer b;
  b.regel_open("A");
  // Windows-1252: e acute, euro, degree, i with diaeresis, and the markup characters
  b.regel("B", "\xE9\x80\xB0\xEF & <x> \"q\"");
  b.regel("C", "");
  b.regel_sluit("A");
  XmlDocument d("commentaar", kBefdssNaamruimte, "s.xsd");
  d.blok(b);
  const std::string t = d.tekst();
  // The byte value is not always the character's number: 0xE9 is 233 in both, but the euro sign
  // 0x80 has to become 8364, not 128.
  EXPECT_NE(t.find("\r\n<A>\r\n<B>&#233;&#8364;&#176;&#239; &amp; &lt;x&gt; &quot;q&quot;</B>\r\n<C></C>\r\n</A>\r\n"),
            std::string::npos)
      << t;
  for (char c : t) EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0);
}

// The same items through Qt's XML stream writer, turned into the document's character set: what
// the documents held before they were written byte by byte, and must still hold.
std::string door_stroomschrijver(const XmlBuffer& b, const std::string* commentaar, Tekenset set) {
  // XML 1.0 does not allow control characters below 0x20 other than tab, line feed and carriage
  // return, so the others become blanks.
  const auto tekst = [](const std::string& w) {
    QString t = platform::cp1252_naar_unicode(w);
    for (QChar& c : t)
      if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    return t;
  };
  QByteArray utf8;
  QBuffer apparaat(&utf8);
  apparaat.open(QIODevice::WriteOnly);
  QXmlStreamWriter w(&apparaat);
  if (commentaar) {
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeCharacters(QStringLiteral("\r\n"));
    w.writeComment(tekst(*commentaar));
    w.writeCharacters(QStringLiteral("\r\n"));
    const QString ns = QString::fromLatin1(kBefdssNaamruimte);
    w.writeStartElement(QStringLiteral("INSPECTION"));
    w.writeAttribute(QStringLiteral("xmlns"), ns);
    w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    w.writeAttribute(QStringLiteral("xsi:schemaLocation"), ns + QStringLiteral(" s.xsd"));
  }
  for (const XmlStuk& s : b.stukken()) {
    switch (s.soort) {
      case XmlStuk::Soort::regeleinde: w.writeCharacters(QStringLiteral("\r\n")); break;
      case XmlStuk::Soort::open: w.writeStartElement(QString::fromLatin1(s.naam)); break;
      case XmlStuk::Soort::sluit: w.writeEndElement(); break;
      case XmlStuk::Soort::element: w.writeTextElement(QString::fromLatin1(s.naam), tekst(s.waarde)); break;
      case XmlStuk::Soort::tekst: w.writeCharacters(tekst(s.waarde)); break;
    }
  }
  if (commentaar) w.writeCharacters(QStringLiteral("\r\n"));
  return met_verwijzingen(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), set);
}

// Every byte a field can hold, in an element, a bare text and the comment, with empty elements,
// elements closed at once and a closing tag too many: byte for byte what the stream writer wrote.
TEST(XmlSchrijver, EveryByteIsWrittenAsTheXmlStreamWriterWroteIt) {
  std::string alle;
  for (int c = 0; c < 256; ++c) alle += static_cast<char>(c);
  XmlBuffer b;
  b.regel_open("A");
  for (int c = 0; c < 256; ++c) b.regel("B", std::string(1, static_cast<char>(c)) + "x");
  b.regel("ALLE", alle);
  // LEEG is an element with an empty text and gets both tags. OPEN_EN_DICHT is opened and closed
  // with nothing between, which Qt's writer shortens to a single self-closing tag, so the two must
  // stay distinct.
  b.regel("LEEG", "");
  b.regel_open("OPEN_EN_DICHT");
  b.sluit("OPEN_EN_DICHT");
  b.open("C");
  b.tekst(alle);
  b.open("D");
  b.element("E", "\xE9");
  b.sluit("D");
  b.sluit("C");
  b.regel_open("F");
  b.regeleinde();
  b.regel_sluit("F");
  b.regel_sluit("A");
  {
    const std::string commentaar = "versie \xE9\x80 <1> & \x01";
    XmlDocument d(commentaar, kBefdssNaamruimte, "s.xsd");
    d.blok(b);
    // An empty block must add nothing, since the expected text is built from b alone.
    d.blok(XmlBuffer{});
    EXPECT_EQ(d.tekst(), door_stroomschrijver(b, &commentaar, Tekenset::ascii));
  }
  // a document whose root the caller opened and closes: the buffer closes one element too many
  for (Tekenset set : {Tekenset::latin1, Tekenset::ascii}) {
    // A copy, so that b is still balanced for the second character set. Qt's writer ignores a
    // closing call when no element is open, so the surplus A may leave its line end but no tag.
    XmlBuffer met_extra = b;
    met_extra.regel_sluit("A");
    XmlDocument d("<R>", set);
    d.blok(met_extra);
    EXPECT_EQ(d.tekst(), "<R>" + door_stroomschrijver(met_extra, nullptr, set));
  }
}

}  // namespace
