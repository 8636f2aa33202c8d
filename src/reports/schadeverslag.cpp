/*
 * Picks the damage observations out of a pipe's tree node, turns each into readable texts and an
 * SB250 action, and draws them one or two to a sheet on the screen or the printer.
 * schadeverslag_maken drives the drawing: it settles the selection and the output, reads the
 * decision table once, then per sheet measures with schadegeometrie and draws with
 * schadeblad_tekenen. An observation stays one text with fields parted by '|', split by each
 * function that needs it. Measuring and drawing both break the header through koprijen, so the
 * font must not change between the two.
 */
#include "reports/schadeverslag.h"

#include <QImage>

#include <algorithm>
#include <array>

#include "core/codetabel.h"
#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/codewandeling.h"
#include "platform/meldingen.h"
#include "platform/beeldbuffer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/schermtekst.h"
#include "platform/tekstomslag.h"
#include "reports/fotoblad.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

// Message numbers: this one goes through schermmelding, the four below through melding.
constexpr int kTabelOnvolledig = 438;
constexpr int kStreng = 273, kAfstand = 306, kGereinigd = 271, kNietGereinigd = 272;
constexpr const char* kKar1 = "Karakterisering 1:";
constexpr const char* kActie = "Actie conform SB250";

// A field past the end reads as an empty text, so a short record needs no length check by the
// caller.
std::string veld(const std::vector<std::string>& f, std::size_t n) { return n < f.size() ? f[n] : std::string(); }
std::string getrimd(const std::vector<std::string>& f, std::size_t n) { return Module1::bijsnijden(veld(f, n)); }

// A code-table text of the form "L=Text" from its third character; shorter ones give nothing.
std::string vanaf_derde(const std::string& t) { return t.size() < 3 ? std::string() : t.substr(2); }

void tekst(platform::Tekenvlak& o, double x, double y, const std::string& t) {
  o.CurrentX = x;
  o.CurrentY = y;
  o.Print(t, false);
}

}  // namespace

// ---- the list ----

bool schade_hoofdcode(std::string_view code) {
  static constexpr std::array<std::string_view, 26> kCodes = {
      "BAA", "BAB", "BAC", "BAD", "BAE", "BAF", "BAG", "BAH", "BAI", "BAJ", "BAK", "BAL", "BAM",
      "BAN", "BAO", "BAP", "BBA", "BBB", "BBC", "BBD", "BBE", "BBF", "BBG", "BBH", "BDC", "BDD"};
  return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

std::string schade_invoer(std::string_view cel) {
  // The first 265 characters and the last one are dropped: a cell of 300 gives the 34 characters
  // at positions 265 to 298. Without this test substr would throw on a shorter cell.
  if (cel.size() <= 265) return {};
  return std::string(cel.substr(265, cel.size() - 266));
}

std::vector<std::string> schade_waarnemingen(const platform::Knoop& streng) {
  std::vector<std::string> lijst;
  for (int i = 0; i < streng.Count(); ++i) {
    const platform::Knoop* kind = streng.Item(i);
    if (!kind) continue;
    // The caption is "distance: full code"; the main code is the start of its second part.
    const auto delen = Module1::splitsen(kind->Text, ':');
    if (delen.size() < 2) continue;
    // A caption "12.30: BABAA" gives "BAB"; schade_hoofdcode compares whole three-letter codes, so
    // the rest must be cut off first.
    const std::string code = Module1::bijsnijden(delen[1]).substr(0, 3);
    if (!schade_hoofdcode(code)) continue;
    std::string invoer = schade_invoer(kind->Cells(1000));
    const auto f = Module1::splitsen(invoer, '|');
    // With field 4 filled, the observation is kept only when field 3 is "A" or "a"; with field 4
    // blank, field 3 does not matter.
    if (!getrimd(f, 4).empty()) {
      std::string teken = veld(f, 3);
      std::transform(teken.begin(), teken.end(), teken.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      if (teken != "A") continue;
    }
    lijst.push_back(std::move(invoer));
  }
  return lijst;
}

// ---- texts and action ----

Schadeteksten karkarkwankwan(std::string_view waarneming, std::string_view methode) {
  // A text whose row is not found stays empty. The sheet prints tk1 to tk5 of the result.
  Schadeteksten t;
  const auto f = Module1::splitsen(waarneming, '|');
  const std::string code = getrimd(f, 6);
  std::string k1 = getrimd(f, 7);
  const std::string k2 = getrimd(f, 8);
  const bool nen = Module1::state().inspectiesysteem == 0;
  // NEN 3399 has no BAH "C" of its own: it is read as "D" (under NBN every letter has its row).
  if (nen && code.starts_with("BAH") && k1 == "C") k1 = "D";

  // Comes before the walker is built, so that it walks the table as this call leaves it.
  Module1::codetabel_bijwerken();
  Inspectie::Codewandeling w(Module1::codetabel());
  if (code.size() < 3) w.stoppen();
  // The code is sought by ever longer starts: BAB as B, BA and BAB, for the texts in columns 1, 2
  // and 3.
  if (w.naar_begin(code.substr(0, 1))) t.tk1 = w.kolom(1);
  if (w.naar_begin(code.substr(0, 2))) t.tk2 = w.kolom(2);
  if (w.naar_begin(code.substr(0, 3))) t.tk3 = w.kolom(3);
  // The characterisations are sought among the main code's own rows only: another code's row
  // with the same letter would print that code's text.
  const std::string hoofd = code.substr(0, std::min<std::size_t>(3, code.size()));
  auto eigen = [&](std::size_t kolom, const std::string& waarde) {
    return w.naar([&](const Module1::Codetabelrij& rij) { return rij[11].starts_with(hoofd) && rij[kolom] == waarde; });
  };
  // Under NEN these two codes are sought by the group baf_groep gives for the first
  // characterisation, not by the letter itself, and so have their own branch below.
  const bool groepen = nen && (code == "BAF" || code == "DAF");
  if (w.op_rij() && !groepen) {
    if (eigen(7, k1)) {
      t.tk4 = w.kolom(4);
      const std::string samen = code + k1;
      if (samen == "BAJA") {
        // both quantities with a slash between them; one alone stands without a dangling slash
        const std::string a = getrimd(f, 9), b = getrimd(f, 10);
        t.tk5 = a.empty() || b.empty() ? a + b : a + "/" + b;
      } else if (samen == "BAJB") {
        // For BAJB the second quantity picks the row, through column 10, where other codes use the
        // second characterisation and column 8.
        if (eigen(10, getrimd(f, 10))) t.tk5 = w.kolom(5);
      } else if (eigen(8, k2)) {
        t.tk5 = w.kolom(5);
      }
    }
  } else if (w.op_rij()) {
    const std::string groep = Inspectie::baf_groep(k1);
    // A characterisation without a group leaves both tk4 and tk5 empty.
    if (groep.empty()) {
      w.stoppen();
    } else if (eigen(7, groep)) {
      t.tk4 = w.kolom(4);
      if (eigen(8, k2)) t.tk5 = w.kolom(5);
    }
  }
  t.tk6 = veld(f, 18);
  Module1::karakterisering_vertalen(hoofd, t.tk6);
  t.tk7.clear();
  // The class text starts from the full code in column 11, so it can be asked for only while the
  // walker stands on a row. The call works on a local copy of that code.
  if (w.op_rij() && Module1::bijsnijden(methode) == "C") {
    std::string volle_code = w.kolom(11);
    Module1::klassetekst_bepalen(volle_code, t.tk4, t.tk5);
  }
  t.tk8 = veld(f, 16);
  return t;
}

std::string SB250(const std::optional<Sb250tabel>& tabel, std::string_view waarneming) {
  // No table, no row for the code and rows without a verdict all end as an empty text, for which
  // the sheet prints no action.
  if (!tabel) return {};
  const auto f = Module1::splitsen(waarneming, '|');
  const std::string k1 = getrimd(f, 7);
  // A column serves one letter; a longer characterisation meets only the row's defaults.
  const char letter = k1.size() == 1 ? k1[0] : '\0';
  return sb250_oordeel(*tabel, getrimd(f, 6), letter).value_or(std::string());
}

std::string actietekst(std::string_view actie) {
  // A letter outside this list gives no text, but the sheet still prints the letter itself.
  const std::string a = Module1::bijsnijden(actie);
  if (a == "A") return "Melding in het verslag van voorlopige aanvaarding";
  if (a == "B") return "Weigering; aanvaardig na herstel";
  if (a == "C") return "Weigering; aanvaardig na herstel en verlengde garantie";
  if (a == "D") return "Weigering; Ingrijpen noodzakelijk";
  if (a == "X") return "Evalueren a.d.h.v. meer specifieke gegevens";
  return {};
}

std::string schade_eenheid(std::string_view waarneming) {
  const auto f = Module1::splitsen(waarneming, '|');
  // The unit begins with a blank because it is put straight behind the quantity: "12" becomes "12
  // mm". One unit serves both quantities of the observation.
  const std::string c = veld(f, 6).substr(0, 3);
  auto een_van = [&](std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* x) { return c == x; });
  };
  if (een_van({"BAA", "BAG", "BBC", "BDD", "BDE"})) return " % H";
  if (een_van({"BAB", "BAC", "BAD", "BAE"})) return " mm";
  if (een_van({"BAI", "BAK", "BBB", "BBD", "BBE"})) return " % A";
  if (c == "BAJ") {
    const std::string k1 = getrimd(f, 7);
    if (k1 == "A" || k1 == "B") return " mm";
    // One byte, not a UTF-8 sequence: these texts are in a single-byte character set.
    if (k1 == "C") return " \xBA";
    return {};
  }
  if (c == "BBH") return {};
  if (c == "BCA") return " mm";
  if (c == "BCC") return " \xBA";
  if (c == "BDF") return " %";
  return {};
}

std::string schadefoto(const std::string& fotomap, const std::string& naam) {
  const std::string n = Module1::bijsnijden(naam);
  // A name from the file never leaves the photo folder.
  if (n.empty() || !platform::veilige_bestandsnaam(n) || n.find(':') != std::string::npos) return {};
  // The order decides between namesakes: "foto1" finds foto1.bmp before foto1.jpg. The bare name
  // comes last, for fields that already carry an extension.
  for (const std::string& kandidaat : {n + ".bmp", n + ".jpg", n})
    if (auto pad = platform::zoek_zonder_hoofdletters(fotomap, kandidaat); pad && platform::bestand_bestaat(*pad))
      return *pad;
  return {};
}

// ---- the report ----

Schadekop schadekop(std::string_view rioolregel) {
  Schadekop kop;
  const auto stukken = Module1::splitsen(rioolregel, '|');
  // Piece 0 of the line is skipped, so riool[0] holds field 1, whereas alg below keeps the index
  // of its source. Both are stored trimmed, which the comparisons with single letters in koprijen
  // rely on.
  for (std::size_t k = 0; k < kop.riool.size(); ++k) kop.riool[k] = getrimd(stukken, k + 1);
  const auto& alg = Module1::records().alg_waarden;
  for (std::size_t k = 0; k < kop.alg.size(); ++k) kop.alg[k] = Module1::bijsnijden(alg[k]);
  kop.fotomap = fotomap_bepalen();
  return kop;
}

namespace {

// A header value in its column: from `x`, `breedte` wide, broken into the lines that fit.
struct Kopcel {
  double x = 0, breedte = 0;
  std::vector<std::string> regels;
};
using Koprij = std::array<Kopcel, 3>;

// The header's second and third rows (the client, material and cleaning; the method, diameter and
// purpose), each value broken within its column at the printer's bold letters, so that a long
// value takes more lines and never runs past the frame.
std::array<Koprij, 2> koprijen(platform::Tekenvlak& o, double W, double m, const Schadekop& kop) {
  std::string materiaal_code = kop.veld(28), materiaal;
  Module1::rioolcode_vertalen(28, materiaal_code, materiaal);
  const std::string reiniging = kop.veld(37);
  std::string methode_code = kop.alg[4], methode, doel_code = kop.alg[8], doel;
  Module1::rapportcode_vertalen(4, methode_code, methode);
  Module1::rapportcode_vertalen(8, doel_code, doel);
  const std::array<std::array<std::string, 3>, 2> teksten = {{
      {veldlabel("@labels_rapport", 7) + ": " + kop.alg[7], veldlabel("@labels_riool", 28) + ": " + Module1::bijsnijden(materiaal),
       veldlabel("@labels_riool", 37) + ": " +
           (reiniging == "A" ? Module1::melding(kGereinigd) : reiniging == "B" ? Module1::melding(kNietGereinigd) : "?? ")},
      {veldlabel("@labels_rapport", 4) + ": " + methode, veldlabel("@labels_riool", 26) + ": " + kop.veld(26) + " mm",
       veldlabel("@labels_rapport", 8) + ": " + doel},
  }};
  // columns at the left margin, the middle and three quarters; each ends a blank before the next
  const std::array<double, 4> grens = {3 * m, W / 2, 3 * W / 4, W - 5.5 * m};
  // The header is printed bold, so it must be measured bold too; the setting found is put back
  // afterwards, because schadegeometrie goes on measuring in the caller's letters.
  const bool vet = o.FontBold();
  o.FontBold(true);
  const double tussen = o.TextWidth(" ");
  std::array<Koprij, 2> rijen;
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t k = 0; k < 3; ++k) {
      Kopcel& c = rijen[r][k];
      c.x = grens[k];
      // With W 1000 and m 10 the columns start at 30, 500 and 750 and the last ends at 945: widths
      // of 470 and 250, each less a blank, and 195.
      c.breedte = grens[k + 1] - grens[k] - (k < 2 ? tussen : 0);
      c.regels = platform::regels_in_ruimte(o, teksten[r][k], c.breedte);
    }
  o.FontBold(vet);
  return rijen;
}

std::size_t rijhoogte(const Koprij& rij) {
  // A row is as high as its tallest cell and never less than one line: cells of 1, 3 and 2 lines
  // make it 3.
  std::size_t n = 1;
  for (const Kopcel& c : rij) n = std::max(n, c.regels.size());
  return n;
}

}  // namespace

Schadegeometrie schadegeometrie(platform::Tekenvlak& o, double marge_procent, const Schadekop& kop, bool briefhoofd) {
  Schadegeometrie g;
  g.W = o.ScaleWidth();
  g.H = o.ScaleHeight();
  // The margin is a percentage of half the sheet height: 2 percent of a height of 12000 gives 120.
  g.m = marge_procent / 100 * g.H / 2;
  g.T = o.TextHeight("T");
  g.L = 1.2 * g.T;
  const auto rijen = koprijen(o, g.W, g.m, kop);
  // The 1 is the title line, which is not broken; the two rows below it grow with their longest
  // value, and everything under the header moves down with them.
  g.kopregels = static_cast<int>(1 + rijhoogte(rijen[0]) + rijhoogte(rijen[1]));
  g.B = 3 * g.m + g.kopregels * g.L;
  g.E = g.H - 4.5 * g.m;
  g.Hh = (g.E - g.B) / 2;
  g.Pw = 0.2 * g.W;
  // The photo slot has the proportions 36 to 24: a width of 3600 gives a height of 2400.
  g.Ph = g.Pw / 36 * 24;
  g.Pl = 3 * g.m;
  g.X = g.Pl + g.Pw + g.m;
  // The values start behind the longest label, measured in the current font, so a larger font
  // shifts them to the right.
  g.V = g.X + o.TextWidth("Karakterisering 1: ") + g.m / 2;
  // a quarter of a line clear between a block's foot and the next line drawn under it
  const double vrij = 0.25 * g.L;
  g.boven[0] = g.B;
  // The second block starts a line above the middle unless the first reaches further. With B 2000,
  // Hh 4500 and L 240 that is 6260; a first block of 4500 pushes it to 6560.
  g.boven[1] = std::max(g.B + g.Hh - g.L, g.B + g.blokhoogte(0) + vrij);
  // The letterhead stands on the last line inside the frame, so with one the second block has a
  // line less to fit in.
  const double eind = (briefhoofd ? g.E - g.L : g.E) - vrij;
  g.twee = g.boven[1] + g.blokhoogte(1) <= eind;
  return g;
}

namespace {

void kader_en_kop(platform::Tekenvlak& o, const Schadegeometrie& g, const Schadekop& kop, const std::string& briefhoofd) {
  const double W = g.W, m = g.m, L = g.L;
  o.DrawWidth = 5;
  o.Line(m, m, W - 3.5 * m, g.H - 3.5 * m, std::nullopt, platform::Vorm::B);
  o.DrawWidth = 1;
  o.Line(2 * m, 2 * m, W - 4.5 * m, 2 * m + g.kopregels * L, std::nullopt, platform::Vorm::B);
  o.Line(2 * m, g.B, W - 4.5 * m, g.E, std::nullopt, platform::Vorm::B);
  // This is the line schadegeometrie keeps free when it is told there is a letterhead.
  if (!briefhoofd.empty()) tekst(o, 2 * m, g.E - L, briefhoofd);
  o.Line(3 * m, 2 * m + L, W - 5.5 * m, 2 * m + L);

  // Bold goes on before the place and date are measured, otherwise the one would not be centred
  // and the other would run past its right edge.
  o.FontBold(true);
  const double y1 = 2 * m + L - g.T;
  tekst(o, 3 * m, y1, "Rapport van schade aan riolen");
  const std::string plaats = kop.alg[2];
  tekst(o, (W - o.TextWidth(plaats)) / 2, y1, plaats);
  const std::string datum = "Inspectie uitgevoerd op: " + kop.veld(17);
  tekst(o, W - 5.5 * m - o.TextWidth(datum), y1, datum);

  double y = y1 + L;
  // Broken again with the same widths and letters as in schadegeometrie, so the lines printed
  // match the kopregels the frame was drawn for.
  for (const Koprij& rij : koprijen(o, W, m, kop)) {
    for (const Kopcel& c : rij)
      for (std::size_t i = 0; i < c.regels.size(); ++i) tekst(o, c.x, y + static_cast<double>(i) * L, c.regels[i]);
    y += static_cast<double>(rijhoogte(rij)) * L;
  }
  // The blocks drawn next count on regular letters; V was measured in those.
  o.FontBold(false);
}

void blok(platform::Tekenvlak& o, const Schadegeometrie& g, const Schadekop& kop, int slot, const Schadeblok& b,
          platform::Beeldbuffer* buffer) {
  const double W = g.W, m = g.m, L = g.L;
  const auto f = Module1::splitsen(b.waarneming, '|');
  const Schadeteksten t = karkarkwankwan(b.waarneming, kop.alg[4]);
  const double Y0 = g.boven[slot == 0 ? 0 : 1];
  if (slot == 1) o.Line(3 * m, Y0, W - 4.5 * m, Y0);
  tekst(o, 3 * m, Y0 + 0.25 * L, Module1::melding(kStreng) + ": " + kop.veld(3) + " - " + kop.veld(5));
  tekst(o, g.X, Y0 + 0.25 * L, getrimd(f, 6) + "  " + t.tk1 + " " + t.tk2 + " " + vanaf_derde(t.tk3));

  // The photo, stretched into its slot.
  const double foto_boven = g.foto_boven(slot);
  if (buffer) {
    const std::string pad = schadefoto(kop.fotomap, veld(f, 15));
    // A missing or unreadable photo loads an empty image, otherwise the buffer would still hold
    // the photo of an earlier sheet and print it here.
    if (pad.empty() || !buffer->laden(pad)) buffer->laden(QImage());
    // The geometry is in twips and the buffer is drawn in pixels, hence the divisions.
    if (!buffer->leeg())
      buffer->tekenen(o, g.Pl / o.TwipsPerPixelX(), foto_boven / o.TwipsPerPixelY(), g.Pw / o.TwipsPerPixelX(),
                      g.Ph / o.TwipsPerPixelY());
  }

  const std::string eenheid = schade_eenheid(b.waarneming);
  struct Regel {
    const char* label;
    std::string waarde;
  };
  const std::string q1 = getrimd(f, 9), q2 = getrimd(f, 10);
  const std::string klok1 = veld(f, 11), klok2 = veld(f, 12);
  // A quantity gets its unit only when it is filled, so that no unit stands alone behind a label.
  const Regel regels[] = {
      {"Karakterisering 1: ", t.tk4},
      {"Karakterisering 2:", t.tk5},
      {"Kwantificering 1:", q1.empty() ? std::string() : q1 + eenheid},
      {"Kwantificering 2:", q2.empty() ? std::string() : q2 + eenheid},
      {"Klokstand 1:", Module1::bijsnijden(klok1).empty() ? std::string() : klok1},
      {"Klokstand 2:", Module1::bijsnijden(klok2).empty() ? std::string() : klok2},
  };
  // The six lines run from 2 to 7 line heights below the top of the block.
  for (std::size_t i = 0; i < std::size(regels); ++i) {
    const double y = Y0 + (2.0 + static_cast<double>(i)) * L;
    tekst(o, g.X, y, regels[i].label);
    if (!regels[i].waarde.empty()) tekst(o, g.V, y, regels[i].waarde);
  }

  // The foot of the photo is the anchor for the rest of the block: the distance, the action box
  // and the frame on the right all move with it.
  const double Yb = foto_boven + g.Ph;
  tekst(o, 3 * m, Yb, Module1::melding(kAfstand) + ": " + getrimd(f, 1) + " m");
  // The box takes its width from the text in it, so it grows with the font.
  o.Line(3 * m, Yb + 1.5 * L, 3 * m + o.TextWidth(kActie) + m / 2, Yb + 3 * L, std::nullopt, platform::Vorm::B);
  tekst(o, 3 * m + m / 4, Yb + 1.75 * L, kActie);
  // Only the first of these labels gets a value, the action below; the other three are printed
  // without one.
  const char* labels[] = {kKar1, "Karakterisering 2:", "Kwantificering 1:", "Kwantificering 2:"};
  for (std::size_t i = 0; i < std::size(labels); ++i) tekst(o, 3 * m, Yb + (3.25 + static_cast<double>(i)) * L, labels[i]);
  // No action prints neither a code nor a text.
  const std::string actie = Module1::bijsnijden(b.actie);
  if (!actie.empty()) {
    tekst(o, 3 * m + o.TextWidth(kKar1) + m / 4, Yb + 3.25 * L, actie);
    tekst(o, 3 * m + o.TextWidth(kKar1) + 1.5 * m, Yb + 3.25 * L, actietekst(actie));
  }

  // The right frame is 8 lines high. The inner box cuts it into a heading of 1.5 lines, a space of
  // 4.5 lines and a foot of 2 lines for the signatures.
  const double Ya = Yb - L;
  // Six tenths of the way across the frame: with W 1000 and m 10 it runs from 500 to 955, and this
  // is 773.
  const double Xq = W / 2 + 0.6 * (W - 4.5 * m - W / 2);
  o.Line(W / 2, Ya, W - 4.5 * m, Ya + 8 * L, std::nullopt, platform::Vorm::B);
  o.Line(W / 2, Yb + 0.5 * L, W - 4.5 * m, Ya + 6 * L, std::nullopt, platform::Vorm::B);
  tekst(o, W / 2 + m / 4, Ya + 0.25 * L, "Te nemen acties:");
  tekst(o, Xq, Ya + 0.25 * L, "Tegen wanneer:");
  tekst(o, W / 2 + m / 4, Ya + 6.25 * L, "Voor akkoord opdrachtgever:");
  tekst(o, Xq, Ya + 6.25 * L, "Uitvoerder:");
}

}  // namespace

void schadeblad_tekenen(platform::Tekenvlak& o, const Schadegeometrie& g, const Schadekop& kop,
                        const std::string& briefhoofd, const Schadeblok& boven, const Schadeblok* onder,
                        std::array<platform::Beeldbuffer*, 2> picbuf) {
  // Must come first: it sets the line width back to 1 and bold off, and the blocks set neither.
  kader_en_kop(o, g, kop, briefhoofd);
  blok(o, g, kop, 0, boven, picbuf[0]);
  if (onder) {
    blok(o, g, kop, 1, *onder, picbuf[1]);
  } else if (picbuf[1]) {
    // Without a lower block its buffer is emptied, so that it does not keep the photo of the sheet
    // before.
    picbuf[1]->laden(QImage());
  }
}

void schadeverslag_maken(int index, Schadeverslag& v) {
  auto& s = Module1::state();
  auto& u = uitvoer();
  // Index 1 prints the ticked observations and asks between sheets, 2 prints the whole list
  // without asking, and other values draw on the screen.
  const bool naar_papier = index == 1 || index == 2;
  if (v.scherm) v.scherm->Cls();
  // A reference to the caller's ticks: index 2 leaves them all set after the run. The pointers
  // lijst, geselecteerd and kop must be filled in; scherm may be null when printing.
  auto& gekozen = *v.geselecteerd;
  // Brings the ticks to the length of the list, so that the indexes gathered below are valid in
  // it; added ones start unticked.
  gekozen.resize(v.lijst->size(), false);
  if (index == 2) std::fill(gekozen.begin(), gekozen.end(), true);
  std::vector<std::size_t> rijen;
  for (std::size_t i = 0; i < gekozen.size(); ++i)
    if (gekozen[i]) rijen.push_back(i);
  if (rijen.empty()) {
    platform::MsgBox(Module1::schermmelding(725), platform::vbOKOnly);
    return;
  }

  auto& pr = platform::printer();
  platform::Tekenvlak* o = v.scherm;
  int orientatie = 1;
  if (naar_papier) {
    // The printer is chosen only while no job is open; a job already running keeps its device.
    if (!pr.job_open()) pr.DeviceName = s.printer_object;
    try {
      if (!pr.job_openen()) return;
    } catch (const platform::Printerfout& e) {
      platform::MsgBox(platform::schermmelding(982, "Printer") + ": " + e.what(), platform::vbOKOnly);
      return;
    }
    orientatie = pr.Orientation();
    pr.Orientation(2);
    // The font is set before the first measurement, since line heights, columns and the number of
    // blocks to a sheet follow from it.
    if (!s.fontnaam_printer.empty()) pr.FontName(s.fontnaam_printer);
    pr.FontSize(10);
    o = &pr;
  } else {
    if (!o) return;
    o->FontSize(8);
  }
  o->FontBold(false);
  u.uitvoer_soort = naar_papier ? "printer" : "scherm";
  u.uitvoer_object = o;

  // The decision table is read once for the whole run.
  std::string pad;
  const std::optional<Sb250tabel> tabel = sb250_lezen(v.kop->alg[8], &pad);
  // A missing or cut-off table does not end the run: after the message the sheets are still drawn,
  // without actions when there is no table.
  if (!tabel) {
    platform::MsgBox(platform::pad_als_tekst(pad) + Module1::schermmelding(726), platform::vbOKOnly);
  } else if (tabel->rijen_weggelaten || tabel->cellen_weggelaten) {
    platform::MsgBox(Module1::schermmelding(kTabelOnvolledig) + " " + platform::pad_als_tekst(pad), platform::vbOKOnly);
  }

  for (std::size_t i = 0; i < rijen.size();) {
    if (!naar_papier) o->Cls();
    const Schadegeometrie g = schadegeometrie(*o, v.marge_procent, *v.kop, !v.briefhoofd.empty());
    const std::string& boven = (*v.lijst)[rijen[i]];
    const Schadeblok b1{boven, SB250(tabel, boven)};
    std::optional<Schadeblok> b2;
    // two blocks to a sheet where both fit at this font, one otherwise
    if (g.twee && i + 1 < rijen.size()) {
      const std::string& onder = (*v.lijst)[rijen[i + 1]];
      b2 = Schadeblok{onder, SB250(tabel, onder)};
    }
    schadeblad_tekenen(*o, g, *v.kop, v.briefhoofd, b1, b2 ? &*b2 : nullptr, v.picbuf);
    if (!naar_papier && v.getekend) v.getekend();
    // Moves on by the blocks drawn: five observations at two to a sheet take three sheets, the
    // last with one.
    i += b2 ? 2 : 1;
    // Stands before the question and the new page, so the last sheet is followed by neither.
    if (i >= rijen.size()) break;
    // Answering no leaves the loop but not the method, so the sheets already drawn are still
    // closed off as a job below.
    if (index != 2 && platform::MsgBox(Module1::schermmelding(674), platform::vbYesNo) == platform::vbNo) break;
    if (naar_papier) o->NewPage();
  }

  if (naar_papier) {
    try {
      // A failure here is shown and not passed on, so the orientation is put back in that case as
      // well.
      pr.EndDoc();
    } catch (const platform::Printerfout& e) {
      platform::MsgBox(platform::schermmelding(982, "Printer") + ": " + e.what(), platform::vbOKOnly);
    }
    // The printer goes back to the orientation the run found.
    pr.Orientation(orientatie);
  }
}

}  // namespace Rapport
