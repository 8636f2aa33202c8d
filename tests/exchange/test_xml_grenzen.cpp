// The bounds of a document both XML readers take (the Belgian XML import, RIBX to RIB): elements
// nested deeper than any document of the formats, or one text longer than any value, end the
// reading at once with the line where it went past, and the memory of the reading stays small.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/bestand_lezen.h"
#include "exchange/frm_xml_lees_in.h"
#include "exchange/ribx_lezen.h"
#include "exchange/sufxml_stappen.h"
#include "exchange/xml_lezer.h"

#include <unistd.h>

#include <iostream>

namespace {

using exchange::XmlLezer;

// The process's resident memory and its peak since the peak was last set back (kB).
long long status_kb(const char* veld) {
  std::ifstream s("/proc/self/status");
  std::string regel;
  while (std::getline(s, regel))
    if (regel.starts_with(veld)) return std::stoll(regel.substr(regel.find(':') + 1));
  return -1;
}
void piek_terugzetten() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Lezer {
  const char* naam;
  std::function<std::string(const std::string& doc)> fout;  // why the document was refused
};

// A document of `diepte` elements nested inside a pipe's inspection, each on a line of its own,
// the innermost holding `tekst`: the declaration is line 1, the root 2, the inspection 3, its id
// 4, the first nested element 5. Both readers take it: the RIBX reader finds no block in it.
std::string document(size_t diepte, const std::string& tekst) {
  std::string d =
      "<?xml version=\"1.0\"?>\n<INSPECTION>\n<DIRECT_OPTICAL_PIPELINE_INSPECTION>\n<PIPELINE_IDNR>S1</PIPELINE_IDNR>\n";
  d.reserve(d.size() + diepte * 9 + tekst.size() + 64);
  for (size_t i = 1; i < diepte; ++i) d += "<Q>\n";
  d += "<Q>" + tekst + "</Q>\n";
  for (size_t i = 1; i < diepte; ++i) d += "</Q>\n";
  return d + "</DIRECT_OPTICAL_PIPELINE_INSPECTION>\n</INSPECTION>\n";
}

// A text of `n` bytes over many lines.
std::string tekst_van(size_t n) {
  std::string t(n, 'a');
  for (size_t i = 63; i < n; i += 64) t[i] = '\n';
  return t;
}

}  // namespace

TEST(XmlGrenzen, ADocumentPastTheBoundsIsRefusedAtOnceWithItsLine) {
  testsupport::programmameldingen_laden();
  const Lezer lezers[] = {
      {"Belgian import", [](const std::string& doc) { return exchange::xml_omzetten(doc).fout; }},
      {"RIBX",
       [](const std::string& doc) {
         std::string fout;
         const bool gelezen = Sufxml::ribx_ontleden(doc, fout).has_value();
         EXPECT_EQ(gelezen, fout.empty());
         return fout;
       }},
  };
  const size_t diepste = XmlLezer::kDiepste, langste = XmlLezer::kLangsteTekst;
  struct Geval {
    const char* naam;
    size_t diepte;  // of the elements nested inside the inspection
    size_t tekst;
    long regel;     // where the reading stops; 0: it is read
    int melding;
  };
  const Geval gevallen[] = {
      {"nested to the bound", diepste - 2, 1, 0, 0},
      {"one element deeper", diepste - 1, 1, 4 + static_cast<long>(diepste) - 1, exchange::kTeDiepMelding},
      {"two million elements deep", 2'000'000, 1, 4 + static_cast<long>(diepste) - 1, exchange::kTeDiepMelding},
      {"a text as long as the bound", 1, langste, 0, 0},
      {"a text one byte longer", 1, langste + 1, 5, exchange::kTeLangeTekstMelding},
      {"a text of 32 MB", 1, size_t{32} << 20, 5, exchange::kTeLangeTekstMelding},
  };
  for (const auto& g : gevallen) {
    const std::string doc = document(g.diepte, tekst_van(g.tekst));
    for (const auto& l : lezers) {
      SCOPED_TRACE(std::string(l.naam) + ": " + g.naam);
      piek_terugzetten();
      const long long voor = status_kb("VmRSS");
      const auto begin = std::chrono::steady_clock::now();
      const std::string fout = l.fout(doc);
      EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
      if (g.regel == 0) {
        EXPECT_EQ(fout, "");
        continue;
      }
      EXPECT_TRUE(fout.ends_with(std::to_string(g.regel) + ": " + Module1::schermmelding(g.melding))) << fout;
      // what is read of the document before the bound takes no more than the bound's room
      EXPECT_LT(status_kb("VmHWM") - voor, 16 * 1024) << "kB more at the peak";
    }
  }
}

namespace {

// A document with `binnen` inside a pipe's inspection from line 5, and `voor` between the
// declaration and the root.
std::string omhuld(const std::string& binnen, const std::string& voor = {}) {
  return "<?xml version=\"1.0\"?>\n" + voor + "<INSPECTION>\n<DIRECT_OPTICAL_PIPELINE_INSPECTION>\n<PIPELINE_IDNR>S1</PIPELINE_IDNR>\n" +
         binnen + "\n</DIRECT_OPTICAL_PIPELINE_INSPECTION>\n</INSPECTION>\n";
}

// `n` empty elements of distinct names, one a line, from "N0".
std::string namen(size_t n) {
  std::string d;
  d.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) d += "<N" + std::to_string(i) + "/>\n";
  return d;
}

// Attributes of distinct names and empty values, more than `n` bytes of them.
std::string attributen(size_t n) {
  std::string d;
  for (size_t i = 0; d.size() <= n; ++i) d += " a" + std::to_string(i) + "=''";
  return d;
}

const Lezer kLezers[] = {
    {"Belgian import", [](const std::string& doc) { return exchange::xml_omzetten(doc).fout; }},
    {"RIBX",
     [](const std::string& doc) {
       std::string fout;
       const bool gelezen = Sufxml::ribx_ontleden(doc, fout).has_value();
       EXPECT_EQ(gelezen, fout.empty());
       return fout;
     }},
};

}  // namespace

// One token of many megabytes (a comment, an attribute's value, an element's name) is read in the
// time of its bytes, not scanned again from its start for every piece of it the parser is given:
// at 16 MB that took 6 to 8 s. A comment is read past; a start tag longer than any of the formats
// is refused with its element while it is read.
TEST(XmlGrenzen, OneTokenOfManyMegabytesIsAnsweredAtOnce) {
  testsupport::programmameldingen_laden();
  const std::string groot(size_t{16} << 20, 'a');
  const auto m = [](int n) { return Module1::schermmelding(n); };
  struct Geval {
    const char* naam;
    std::string doc;
    long regel;  // where the reading stops; 0: it is read
    std::string melding;
  };
  const Geval gevallen[] = {
      {"a comment", omhuld("<!--" + groot + "-->"), 0, ""},
      {"a comment before the root", omhuld("", "<!--" + groot + "-->\n"), 0, ""},
      {"an attribute's value", omhuld("<Q a=\"" + groot + "\"/>"), 5, m(exchange::kTeLangElementMelding) + "Q"},
      {"an element's name", omhuld("<Q" + groot + "/>"), 5, m(exchange::kTeLangElementMelding) + "Q" + groot.substr(0, 39) + "..."},
  };
  for (const auto& g : gevallen) {
    for (const auto& l : kLezers) {
      SCOPED_TRACE(std::string(l.naam) + ": " + g.naam);
      const auto begin = std::chrono::steady_clock::now();
      const std::string fout = l.fout(g.doc);
      const std::chrono::duration<double> duur = std::chrono::steady_clock::now() - begin;
      EXPECT_LT(duur.count(), testsupport::tijdgrens(1.0)) << "s";
      if (g.regel == 0) EXPECT_EQ(fout, "");
      else EXPECT_TRUE(fout.ends_with(std::to_string(g.regel) + ": " + g.melding)) << fout.substr(0, 200);
    }
  }
}

// What the reading keeps of the names it meets (each distinct name once, for as long as it reads)
// and of an element's attributes is bounded as the document's size is: a name longer than any of
// the formats, the values of one element's attributes longer together than a value can be, or
// more distinct names than the formats have, end the reading at the element with its name, before
// the memory grows with them. Two million distinct names took 370 MB.
TEST(XmlGrenzen, NamesAndAttributesPastTheBoundsAreRefusedWithTheirElement) {
  testsupport::programmameldingen_laden();
  const auto m = [](int n) { return Module1::schermmelding(n); };
  const size_t langste_naam = XmlLezer::kLangsteNaam, langste = XmlLezer::kLangsteTekst;
  // the document's own names: INSPECTION, its inspection, the id
  const size_t namen_over = XmlLezer::kMeesteNamen - 3;
  struct Geval {
    const char* naam;
    std::string doc;
    long regel;  // where the reading stops; 0: it is read
    std::string melding;
  };
  const Geval gevallen[] = {
      {"a name as long as the bound", omhuld("<" + std::string(langste_naam, 'N') + "/>"), 0, ""},
      {"a name one byte longer", omhuld("<" + std::string(langste_naam + 1, 'N') + "/>"), 5,
       m(exchange::kTeLangeNaamMelding) + std::string(40, 'N') + "..."},
      {"an attribute's name one byte longer", omhuld("<Q\n" + std::string(langste_naam + 1, 'b') + "=\"1\"/>"), 5,
       m(exchange::kTeLangeNaamMelding) + std::string(40, 'b') + "..."},
      {"attribute values as long as the bound together", omhuld("<Q a=\"x\" b=\"" + std::string(langste - 1, 'v') + "\"/>"), 0, ""},
      {"attribute values one byte longer together", omhuld("<Q a=\"xy\" b=\"" + std::string(langste - 1, 'v') + "\"/>"), 5,
       m(exchange::kTeLangeWaardeMelding) + "Q" + m(exchange::kAttribuutMelding) + "b"},
      {"a start tag of attributes longer than the bound", omhuld("<Q" + attributen(XmlLezer::kLangsteTag) + "/>"), 5,
       m(exchange::kTeLangElementMelding) + "Q"},
      {"as many names as the bound", omhuld(namen(namen_over)), 0, ""},
      {"one name more", omhuld(namen(namen_over + 1)), 5 + static_cast<long>(namen_over),
       m(exchange::kTeveelNamenMelding) + "N" + std::to_string(namen_over)},
      {"two million names", omhuld(namen(2'000'000)), 5 + static_cast<long>(namen_over),
       m(exchange::kTeveelNamenMelding) + "N" + std::to_string(namen_over)},
  };
  for (const auto& g : gevallen) {
    for (const auto& l : kLezers) {
      SCOPED_TRACE(std::string(l.naam) + ": " + g.naam);
      piek_terugzetten();
      const long long voor = status_kb("VmRSS");
      const auto begin = std::chrono::steady_clock::now();
      const std::string fout = l.fout(g.doc);
      EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
      if (g.regel == 0) EXPECT_EQ(fout, "");
      else EXPECT_TRUE(fout.ends_with(std::to_string(g.regel) + ": " + g.melding)) << fout.substr(0, 300);
      EXPECT_LT(status_kb("VmHWM") - voor, 16 * 1024) << "kB more at the peak";
    }
  }
}

namespace {

long long rss_kb() {
  long long totaal = 0, aanwezig = 0;
  std::ifstream("/proc/self/statm") >> totaal >> aanwezig;
  return aanwezig * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A RIBX of some `n` bytes: pipes of one observation each.
std::string ribx_van(size_t n) {
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATA>\n";
  d.reserve(n + 1024);
  for (int i = 0; d.size() < n; ++i)
    d += "<ZB_A><AAA>R" + std::to_string(i) + "</AAA><AAB>K1</AAB><AAD>K1</AAD><AAF>K2</AAF><ZC><A>BAB</A><I>" +
         std::to_string(i % 100) + "</I></ZC></ZB_A>\n";
  return d + "</DATA>\n";
}

// A Belgian document of some `n` bytes: the inspection of the test file, again and again.
std::string belgisch_van(size_t n) {
  const std::string d = testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/belgisch_DP.XML");
  const size_t begin = d.find("<PIPELINE>") + 10, eind = d.find("</PIPELINE>");
  std::string uit = d.substr(0, begin);
  uit.reserve(n + d.size());
  while (uit.size() < n) uit += d.substr(begin, eind - begin);
  return uit + d.substr(eind);
}

// A RIB of some `n` bytes: pipes with an observation each; with `te_lang`, a last line longer than
// any line of the format.
std::string rib_van(size_t n, bool te_lang = false) {
  std::string d = "*ALGE|SUFRIB2.1\r\n";
  d.reserve(n + 16384);
  for (int i = 0; d.size() < n; ++i)
    d += "*RIOO|R" + std::to_string(i) + "        |K1        |K2        |\r\n*WAAR|" + std::to_string(i % 100) + "|BAB|A|B|\r\n";
  if (te_lang) d += "*WAAR|" + std::string(Module1::kLangsteRegel + 1, 'x') + "\r\n";
  return d;
}

// A document made to its end, or made to be refused at its end.
std::string afgekapt(std::string d, bool weigeren) {
  if (weigeren) d.resize(d.size() - 3);
  return d;
}

}  // namespace

// The memory a read takes for the file and what it made of it is given back when the read is
// refused at its end, or when what it read is done with (the converter's next read replaces it;
// the import has written its file): the converter's RIBX and RIB reads and the Belgian import,
// each in a process of its own in which the same read of a small file came first. The C library
// keeps the heap a read freed: a refused 22 MB RIBX left the process 48 to 73 MB larger with half
// a megabyte of it in use, a RIBX read and replaced 136 MB, a Belgian import 28 MB.
TEST(XmlGrenzen, AReadGivesItsMemoryBackWhenRefusedOrDone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "de adrescontrole heeft een eigen geheugen";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Deur {
    const char* naam;
    std::function<std::string(size_t bytes, bool weigeren)> bestand;
    std::function<bool(Sufxml::Omzetter& z, const std::string& pad)> lezen;  // whether it was read
    const char* extensie;
  };
  const auto omzetter = [](bool Sufxml::Knoppen::*knop, std::vector<std::string> (Sufxml::Omzetter::*stap)()) {
    return [knop, stap](Sufxml::Omzetter& z, const std::string& pad) {
      const size_t schuine = pad.rfind('/');
      z.bestand_geklikt(0, pad.substr(0, schuine), pad.substr(schuine + 1));
      (z.*stap)();
      return z.knoppen.*knop;
    };
  };
  const Deur deuren[] = {
      {"the converter's RIBX read", [](size_t n, bool w) { return afgekapt(ribx_van(n), w); },
       omzetter(&Sufxml::Knoppen::schrijf_rib, &Sufxml::Omzetter::ribx_lezen), ".RIBX"},
      {"the converter's RIB read", rib_van, omzetter(&Sufxml::Knoppen::schrijf_ribx, &Sufxml::Omzetter::rib_lezen), ".RIB"},
      {"the Belgian import", [](size_t n, bool w) { return afgekapt(belgisch_van(n), w); },
       [](Sufxml::Omzetter&, const std::string& pad) {
         frm_xml_lees_in l;
         std::string p = pad;
         l.xml_naar_SUBRIB20(p);
         return l.laatste.geschreven;
       },
       ".XML"},
  };
  for (const auto& deur : deuren) {
    for (const bool geweigerd : {true, false}) {
      SCOPED_TRACE(std::string(deur.naam) + (geweigerd ? ", refused at its end" : ", read and replaced"));
      EXPECT_EXIT(
          {
            testsupport::Omgeving o;
            testsupport::programmateksten_laden(o);
            // every overwrite question answered yes
            for (int i = 0; i < 8; ++i) o.dialogs().antwoorden.push_back(platform::vbYes);
            const std::string klein = o.pad(std::string("K") + deur.extensie);
            const std::string groot = o.pad(std::string("G") + deur.extensie);
            testsupport::schrijf_bestand(klein, deur.bestand(64 << 10, false));
            testsupport::schrijf_bestand(groot, deur.bestand(size_t{22} << 20, geweigerd));
            // the first read of the process, of the small file
            Sufxml::Omzetter z;
            const bool eerste = deur.lezen(z, klein);
            const long long voor = rss_kb();
            const bool gelezen = deur.lezen(z, groot);
            // what was read is replaced by the next read
            const bool daarna = geweigerd || deur.lezen(z, klein);
            const long long na = rss_kb();
            std::cerr << "first read " << eerste << ", read " << gelezen << ", next " << daarna << ", " << (na - voor) << " kB more after it\n";
            ::_exit(eerste && gelezen != geweigerd && daarna && na - voor < 8 * 1024 ? 0 : 1);
          },
          ::testing::ExitedWithCode(0), "");
    }
  }
}

// Each step's line as the parser counts lines (CR LF, a CR alone and a LF alone each end one), in
// a document of bytes and in one of UTF-16 either way round, read in order and asked again
// backwards after its end, also where a text runs over lines and the reader's steps are counted
// in pieces of the document far apart.
TEST(XmlGrenzen, EveryStepHasTheLineItBeginsOn) {
  struct Codering {
    const char* naam;
    std::string bom;
    int breedte;  // 1: bytes; 2: UTF-16, the first byte the higher where groot
    bool groot;
  };
  const Codering coderingen[] = {{"UTF-8", "", 1, false},         {"UTF-8 BOM", "\xEF\xBB\xBF", 1, false},
                                 {"UTF-16LE", "\xFF\xFE", 2, false}, {"UTF-16BE", "\xFE\xFF", 2, true},
                                 {"UTF-16LE without mark", "", 2, false}};
  const char* const einden[] = {"\r\n", "\n", "\r"};
  for (const Codering& c : coderingen) {
    // the document and, per begin and end of an element, its name and line
    std::string doc = c.breedte == 1 ? "<?xml version=\"1.0\"?>" : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    std::vector<std::pair<std::string, long>> verwacht;
    long regel = 1;
    const auto regeleinde = [&](size_t i) {
      doc += einden[i % 3];
      ++regel;
    };
    regeleinde(0);
    doc += "<a>";
    verwacht.emplace_back("a", regel);
    for (size_t i = 0; i < 40; ++i) {
      regeleinde(i);
      doc += "<b>";
      verwacht.emplace_back("b", regel);
      // a text over lines, with a line end of each kind
      doc += "x";
      for (size_t k = 0; k < i % 4; ++k) regeleinde(i + k);
      doc += std::string(i * 500, 'y') + "</b>";
      verwacht.emplace_back("b", regel);
    }
    regeleinde(1);
    doc += "</a>";
    verwacht.emplace_back("a", regel);
    regeleinde(0);
    std::string bytes = c.bom;
    for (const char t : doc) {
      if (c.breedte == 1) bytes += t;
      else bytes += c.groot ? std::string{'\0', t} : std::string{t, '\0'};
    }

    SCOPED_TRACE(c.naam);
    XmlLezer x(bytes);
    std::vector<std::pair<std::string, long>> gelezen;
    std::vector<size_t> posities;
    for (XmlLezer::Stap s = x.volgende(); s != XmlLezer::Stap::klaar; s = x.volgende()) {
      ASSERT_NE(s, XmlLezer::Stap::fout) << x.fout() << " (line " << x.regel() << ")";
      if (s == XmlLezer::Stap::tekst) continue;
      gelezen.emplace_back(std::string(x.naam()), x.regel());
      posities.push_back(x.positie());
    }
    EXPECT_EQ(x.regel(), regel);  // the end, after the last line end
    EXPECT_EQ(gelezen, verwacht);
    ASSERT_EQ(posities.size(), verwacht.size());
    for (size_t i = posities.size(); i-- > 0;) EXPECT_EQ(x.regel_op(posities[i]), verwacht[i].second) << i;
  }
}
