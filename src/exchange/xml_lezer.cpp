#include "exchange/xml_lezer.h"

#include <expat.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/meldingen.h"
#include "platform/cp1252.h"

namespace exchange {

namespace {

// Expat's names with namespaces: "uri SEP local SEP prefix", "uri SEP local", or "local".
constexpr char kScheiding = '\x01';
// The room of one step of the document: the steps the parser gives for it are kept until they
// are handed out, and stay in the processor's cache at this size (at 256 KiB they took megabytes
// of fresh memory and were cold again by the time they were read).
constexpr size_t kStap = 16 << 10;
// The parser scans a token it was given only part of again from its start when it is given more:
// with steps of one size, a token of megabytes was scanned once per step (a comment of 16 MB took
// 6.7 s, one of 32 MB half a minute). The next step is at least kGroei times what the parser
// holds unread, so that the scans of one token, however long, take together at most
// (1 + 1 / kGroei) times its length.
constexpr size_t kGroei = 2;
constexpr size_t kGrootsteStap = size_t{1} << 30;
// The steps the parser gives at most before it is paused until they are handed out: a step of the
// document grown for a long token gives no more of them at once than one of kStap.
constexpr size_t kGebeurtenissen = 512;
// Of a name in a message: its first bytes.
constexpr size_t kGetoond = 40;

// The Windows-1252 byte of each character of U+0152 to U+2122 that Latin-1 has not.
struct Terugtabel {
  std::array<char32_t, 32> hoog{};
  Terugtabel() {
    for (int b = 0x80; b < 0xA0; ++b) {
      const char c = static_cast<char>(b);
      hoog[static_cast<size_t>(b - 0x80)] = platform::cp1252_naar_unicode(std::string_view(&c, 1)).at(0).unicode();
    }
  }
};
const Terugtabel& terugtabel() {
  static const Terugtabel t;
  return t;
}

// The character of the sequence of two to four bytes at `i` of a text in valid UTF-8; `i` moves
// past it.
char32_t teken_na(std::string_view t, size_t& i) {
  const auto b = static_cast<unsigned char>(t[i]);
  char32_t c;
  size_t n;
  if (b < 0xE0) c = b & 0x1F, n = 2;
  else if (b < 0xF0) c = b & 0x0F, n = 3;
  else c = b & 0x07, n = 4;
  for (size_t k = 1; k < n && i + k < t.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
  i += n;
  return c;
}

// UTF-8 (as expat hands it, always valid) into Windows-1252 bytes appended to `uit`; a character
// without a byte there becomes "?". The count of those.
int naar_cp1252(std::string_view t, std::string& uit) {
  int vervangen = 0;
  for (size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      // ASCII runs go at once
      size_t j = i + 1;
      while (j < t.size() && static_cast<unsigned char>(t[j]) < 0x80) ++j;
      uit.append(t.substr(i, j - i));
      i = j;
      continue;
    }
    const char32_t c = teken_na(t, i);
    if (c >= 0xA0 && c <= 0xFF) {
      uit.push_back(static_cast<char>(c));
      continue;
    }
    const auto& hoog = terugtabel().hoog;
    const auto it = c >= 0x100 ? std::find(hoog.begin(), hoog.end(), c) : hoog.end();
    if (it != hoog.end()) {
      uit.push_back(static_cast<char>(0x80 + (it - hoog.begin())));
    } else {
      uit.push_back('?');
      ++vervangen;
    }
  }
  return vervangen;
}

// Whether a text (UTF-8, valid) is white space only, a no-break space and the other spaces of
// Unicode included: indentation, never a value.
bool is_wit(std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      if (!QChar(static_cast<char16_t>(b)).isSpace()) return false;
      ++i;
      continue;
    }
    const char32_t c = teken_na(t, i);
    if (c > 0xFFFF || !QChar(static_cast<char16_t>(c)).isSpace()) return false;
  }
  return true;
}

// A single-byte encoding expat does not know itself, by its name: each byte's character.
int onbekende_codering(void*, const XML_Char* naam, XML_Encoding* info) {
  QStringDecoder decoder(naam);
  if (!decoder.isValid()) return XML_STATUS_ERROR;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    QStringDecoder een(naam);
    const QString t = een.decode(QByteArrayView(&c, 1));
    info->map[b] = t.size() == 1 && t[0] != QChar(QChar::ReplacementCharacter) ? t[0].unicode() : -1;
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// A name as a message shows it: its first kGetoond bytes, "..." after them where it goes on.
std::string getoond(std::string naam) {
  if (naam.size() <= kGetoond) return naam;
  naam.resize(kGetoond);
  return naam + "...";
}

// The line ends the parser counts in `t`, code units of `breedte` bytes (1, or 2 of UTF-16, the
// first the higher where `groot_eind`): CR LF as one, a CR or LF alone as one.
long regeleinden_in(std::string_view t, size_t breedte, bool groot_eind) {
  if (breedte == 1) {
    const auto einde = [&t](size_t i) {
      const char c = t[i];
      return static_cast<long>(c == '\n' || (c == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')));
    };
    long n = 0;
    size_t i = 0;
    // in steps of a fixed number of bytes, which the compiler counts many at once
    constexpr size_t kSprong = 32;
    for (; i + kSprong < t.size(); i += kSprong) {
      unsigned in_sprong = 0;
      for (size_t k = i; k < i + kSprong; ++k)
        in_sprong += static_cast<unsigned>(t[k] == '\n') + static_cast<unsigned>(static_cast<int>(t[k] == '\r') & (t[k + 1] != '\n'));
      n += in_sprong;
    }
    for (; i < t.size(); ++i) n += einde(i);
    return n;
  }
  const auto eenheid = [&](size_t i) {
    const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
    return groot_eind ? (a << 8 | b) : (b << 8 | a);
  };
  long n = 0;
  for (size_t i = 0; i + 1 < t.size(); i += 2) {
    const int c = eenheid(i);
    n += c == '\n' || (c == '\r' && (i + 3 >= t.size() || eenheid(i + 2) != '\n'));
  }
  return n;
}

}  // namespace

struct XmlLezer::Staat {
  XML_Parser p = nullptr;
  std::string_view doc;
  size_t gelezen = 0;  // of doc, handed to the parser
  bool alles_gegeven = false;  // the last of doc was handed over
  bool gepauzeerd = false;     // the parser stopped in the step, to go on with it
  bool klaar = false;
  // The steps of the part of the document parsed last, from `eerste` to `aantal`; their room is
  // kept from part to part, so that a step costs no fresh memory.
  std::vector<Gebeurtenis> rij;
  size_t eerste = 0, aantal = 0;
  bool leeg() const { return eerste == aantal; }
  // A step where the parser stands.
  Gebeurtenis& nieuw(Stap stap) {
    if (aantal + 1 == kGebeurtenissen) pauzeren();
    if (aantal == rij.size()) rij.emplace_back();
    Gebeurtenis& g = rij[aantal++];
    g.stap = stap;
    g.naam = g.vol = {};
    g.attributen.clear();
    g.tekst.clear();
    g.wit = true;
    g.vervangen = 0;
    g.positie = positie();
    g.regel = 0;
    return g;
  }
  // by expat's name, looked up without a copy of it
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  std::unordered_map<std::string, Naam, Hash, std::equal_to<>> namen;
  std::string fout;
  long fout_regel = 0;
  size_t cdata_positie = 0;  // where the last CDATA section began
  bool in_cdata = false;     // a CDATA section began
  size_t diepte = 0;         // of the element open
  size_t tekstlengte = 0;    // of the text since the last tag, in bytes
  size_t tekst_positie = 0;  // where that text began

  // The line where the parser stands, counted by the parser.
  long regel() const { return static_cast<long>(XML_GetCurrentLineNumber(p)); }
  // Where the parser stands, in bytes of the document.
  size_t positie() const {
    const XML_Index i = XML_GetCurrentByteIndex(p);
    return i < 0 ? 0 : static_cast<size_t>(i);
  }

  // A step's line is counted in the document's bytes when it is asked for, from the place
  // counted last, forward or back: asked at every step, the parser's count took a tenth of the
  // reading. The code units of the document: bytes, or the two bytes of UTF-16 (with its byte
  // order mark, or "<" as its first character).
  size_t breedte = 1;
  bool groot_eind = false;
  size_t geteld_tot = 0;
  long geteld_regel = 1;
  long regel_op(size_t positie) {
    positie = std::min(positie, doc.size());
    if (positie >= geteld_tot) geteld_regel += regeleinden_in(doc.substr(geteld_tot, positie - geteld_tot), breedte, groot_eind);
    else geteld_regel -= regeleinden_in(doc.substr(positie, geteld_tot - positie), breedte, groot_eind);
    geteld_tot = positie;
    return geteld_regel;
  }

  // The names met last, by a quick sum of their length and their first and last eight bytes,
  // which tell a document's names apart nearly always: most are found here, without the map. (A
  // sum of every byte, one after the other, cost a tenth of the Belgian import.)
  struct Vak {
    std::string_view sleutel;
    const Naam* naam = nullptr;
  };
  std::array<Vak, 1024> vakken{};

  static size_t som_van(std::string_view v) {
    uint64_t voor = 0, achter = 0;
    const size_t n = std::min<size_t>(v.size(), 8);
    std::memcpy(&voor, v.data(), n);
    std::memcpy(&achter, v.data() + v.size() - n, n);
    const uint64_t h = (voor * 0x9E3779B97F4A7C15ull) ^ (achter * 0xC2B2AE3D27D4EB4Full) ^ v.size();
    return static_cast<size_t>(h ^ (h >> 29) ^ (h >> 47));
  }

  // The name kept for expat's name `n`, of the element `element`'s start tag; nothing where it
  // goes past the bounds of the names, and the reading stops there.
  const Naam* naam_van(const XML_Char* n, const XML_Char* element) {
    const std::string_view v(n);
    Vak& vak = vakken[som_van(v) & (vakken.size() - 1)];
    if (vak.naam && vak.sleutel == v) return vak.naam;
    auto it = namen.find(v);
    if (it == namen.end()) {
      if (v.size() > kLangsteNaam) {
        stoppen(Module1::schermmelding(kTeLangeNaamMelding) + getoond(nieuwe_naam(v).vol));
        return nullptr;
      }
      if (namen.size() >= kMeesteNamen) {
        stoppen(Module1::schermmelding(kTeveelNamenMelding) + getoond(nieuwe_naam(element).vol));
        return nullptr;
      }
      it = namen.emplace(std::string(v), nieuwe_naam(v)).first;
    }
    vak = {it->first, &it->second};
    return &it->second;
  }
  static Naam nieuwe_naam(std::string_view v) {
    std::vector<std::string_view> delen;
    for (size_t b = 0;;) {
      const size_t e = v.find(kScheiding, b);
      delen.push_back(v.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
      if (e == std::string_view::npos) break;
      b = e + 1;
    }
    Naam naam;
    const std::string_view lokaal = delen.size() == 1 ? delen[0] : delen[1];
    naar_cp1252(lokaal, naam.lokaal);
    naam.vol = naam.lokaal;
    if (delen.size() == 3) {
      std::string prefix;
      naar_cp1252(delen[2], prefix);
      naam.vol = prefix + ":" + naam.lokaal;
    }
    return naam;
  }

  // Lets the parser stop after the step it is in, to go on with the next from there.
  void pauzeren() {
    XML_ParsingStatus st;
    XML_GetParsingStatus(p, &st);
    if (st.parsing == XML_PARSING) XML_StopParser(p, XML_TRUE);
  }

  void stoppen(std::string melding, long op = 0) {
    if (fout.empty()) {
      fout = std::move(melding);
      fout_regel = op > 0 ? op : regel();
    }
    XML_StopParser(p, XML_FALSE);
  }

  static void begin(void* d, const XML_Char* naam, const XML_Char** attributen) {
    auto& s = *static_cast<Staat*>(d);
    // what the parser still hands out after it was stopped is not read
    if (!s.fout.empty()) return;
    s.tekstlengte = 0;
    if (++s.diepte > kDiepste) return s.stoppen(Module1::schermmelding(kTeDiepMelding));
    const Naam* n = s.naam_van(naam, naam);
    if (!n) return;
    size_t waarden = 0;  // the bytes of the attributes' values
    for (const XML_Char** a = attributen; *a; a += 2) {
      const Naam* an = s.naam_van(a[0], naam);
      if (!an) return;
      waarden += std::strlen(a[1]);
      if (waarden > kLangsteTekst)
        return s.stoppen(Module1::schermmelding(kTeLangeWaardeMelding) + n->vol + Module1::schermmelding(kAttribuutMelding) + an->vol);
    }
    Gebeurtenis& g = s.nieuw(Stap::begin);
    g.naam = n->lokaal;
    g.vol = n->vol;
    for (const XML_Char** a = attributen; *a; a += 2) {
      const Naam* an = s.naam_van(a[0], naam);
      Attribuut at{an->vol, an->lokaal, {}};
      naar_cp1252(a[1], at.waarde);
      g.attributen.push_back(std::move(at));
    }
  }
  static void einde(void* d, const XML_Char* naam) {
    auto& s = *static_cast<Staat*>(d);
    if (!s.fout.empty()) return;
    s.tekstlengte = 0;
    --s.diepte;
    const Naam* n = s.naam_van(naam, naam);
    if (!n) return;
    Gebeurtenis& g = s.nieuw(Stap::einde);
    g.naam = n->lokaal;
    g.vol = n->vol;
  }
  static void tekst(void* d, const XML_Char* t, int lengte) {
    auto& s = *static_cast<Staat*>(d);
    if (!s.fout.empty()) return;
    const std::string_view v(t, static_cast<size_t>(lengte));
    if (s.tekstlengte == 0) s.tekst_positie = s.positie();
    s.tekstlengte += v.size();
    if (s.tekstlengte > kLangsteTekst)
      return s.stoppen(Module1::schermmelding(kTeLangeTekstMelding), s.regel_op(s.tekst_positie));
    // the pieces expat hands out of one text make one step
    if (s.leeg() || s.rij[s.aantal - 1].stap != Stap::tekst) s.nieuw(Stap::tekst);
    Gebeurtenis& g = s.rij[s.aantal - 1];
    g.vervangen += naar_cp1252(v, g.tekst);
    g.wit = g.wit && is_wit(v);
  }
  static void cdata(void* d) {
    auto& s = *static_cast<Staat*>(d);
    s.cdata_positie = s.positie();
    s.in_cdata = true;
  }
  static void doctype(void* d, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto& s = *static_cast<Staat*>(d);
    s.nieuw(Stap::dtd);
    XML_StopParser(s.p, XML_FALSE);
  }
  // The declaration's version: XML 1.0 knows "1." and digits.
  static void declaratie(void* d, const XML_Char* versie, const XML_Char*, int) {
    auto& s = *static_cast<Staat*>(d);
    if (!versie) return;
    const std::string_view v(versie);
    if (v.size() < 3 || !v.starts_with("1.") || v.find_first_not_of("0123456789", 2) != std::string_view::npos)
      s.stoppen("XML version " + std::string(v) + " is not XML 1.0");
  }

  // The bytes of doc the parser holds unread after a step: the start of a token it was given
  // only part of.
  std::string_view onaf() const {
    const XML_Index bij = XML_GetCurrentByteIndex(p);
    if (bij < 0 || static_cast<size_t>(bij) > gelezen) return {};
    return doc.substr(static_cast<size_t>(bij), gelezen - static_cast<size_t>(bij));
  }

  // Whether `t`, a token the parser holds unread, is a start tag.
  static bool is_begintag(std::string_view t) {
    return t.size() >= 2 && t[0] == '<' && t[1] != '!' && t[1] != '?' && t[1] != '/';
  }

  // The reading stops at the start tag `t`, longer than kLangsteTag, with its element.
  void te_lange_tag(std::string_view t) {
    size_t e = 1;
    while (e < t.size() && e <= kGetoond + 1 && std::string_view(" \t\r\n/>").find(t[e]) == std::string_view::npos) ++e;
    // cut where a character begins, never inside one
    std::string_view naam = t.substr(1, e - 1);
    if (naam.size() > kGetoond) {
      size_t k = kGetoond;
      while (k > 0 && (static_cast<unsigned char>(naam[k]) & 0xC0) == 0x80) --k;
      naam = naam.substr(0, k);
    }
    std::string getoonde;
    naar_cp1252(naam, getoonde);
    if (e - 1 > naam.size()) getoonde += "...";
    fout = Module1::schermmelding(kTeLangElementMelding) + getoonde;
    fout_regel = regel();
  }

  // Hands the parser its next step of the document, or lets it go on with the one it paused in;
  // false when it has nothing more to say.
  bool voeden() {
    if (klaar) return false;
    eerste = aantal = 0;
    XML_Status st;
    if (gepauzeerd) {
      gepauzeerd = false;
      st = XML_ResumeParser(p);
    } else {
      const std::string_view open = onaf();
      // a start tag is given no more than its bound: one that goes on past it is never parsed
      const bool tag = is_begintag(open);
      if (tag && open.size() >= kLangsteTag) {
        te_lange_tag(open);
        klaar = true;
        return true;
      }
      size_t n = std::min({std::max(kStap, kGroei * open.size()), doc.size() - gelezen, kGrootsteStap});
      if (tag) n = std::min(n, kLangsteTag - open.size());
      alles_gegeven = gelezen + n == doc.size();
      st = XML_Parse(p, doc.data() + gelezen, static_cast<int>(n), alles_gegeven);
      gelezen += n;
    }
    if (st == XML_STATUS_SUSPENDED) {
      gepauzeerd = true;
      return true;
    }
    if (st == XML_STATUS_ERROR) {
      klaar = true;
      const XML_Error e = XML_GetErrorCode(p);
      if (e == XML_ERROR_ABORTED) return !leeg() || !fout.empty();
      fout_regel = e == XML_ERROR_UNCLOSED_CDATA_SECTION && in_cdata ? regel_op(cdata_positie) : regel();
      fout = XML_ErrorString(e);
      return true;
    }
    if (alles_gegeven) klaar = true;
    return true;
  }
};

XmlLezer::XmlLezer(std::string_view document) : s_(std::make_unique<Staat>()) {
  // A byte order mark says how the document is written, whatever its declaration names.
  const char* codering = nullptr;
  if (document.starts_with("\xEF\xBB\xBF")) codering = "UTF-8";
  s_->p = XML_ParserCreateNS(codering, kScheiding);
  XML_SetReturnNSTriplet(s_->p, XML_TRUE);
  XML_SetUserData(s_->p, s_.get());
  XML_SetElementHandler(s_->p, &Staat::begin, &Staat::einde);
  XML_SetCharacterDataHandler(s_->p, &Staat::tekst);
  XML_SetStartCdataSectionHandler(s_->p, &Staat::cdata);
  XML_SetStartDoctypeDeclHandler(s_->p, &Staat::doctype);
  XML_SetXmlDeclHandler(s_->p, &Staat::declaratie);
  XML_SetUnknownEncodingHandler(s_->p, &onbekende_codering, nullptr);
  s_->doc = document;
  const auto byte = [&document](size_t i) { return i < document.size() ? static_cast<unsigned char>(document[i]) : 1; };
  if (byte(0) == 0xFE && byte(1) == 0xFF) s_->breedte = 2, s_->groot_eind = true;
  else if (byte(0) == 0xFF && byte(1) == 0xFE) s_->breedte = 2;
  else if (byte(0) == 0) s_->breedte = 2, s_->groot_eind = true;
  else if (byte(1) == 0) s_->breedte = 2;
}

long XmlLezer::regel() const { return h_->regel > 0 ? h_->regel : s_->regel_op(h_->positie); }

long XmlLezer::regel_op(size_t positie) const { return s_->regel_op(positie); }

XmlLezer::~XmlLezer() {
  if (s_->p) XML_ParserFree(s_->p);
}

XmlLezer::Stap XmlLezer::volgende() {
  // a document that broke, or held a document type, stays so
  if (h_->stap == Stap::fout || h_->stap == Stap::dtd) return h_->stap;
  while (s_->leeg() && s_->fout.empty() && s_->voeden()) {
  }
  if (!s_->leeg()) {
    h_ = &s_->rij[s_->eerste++];
    return h_->stap;
  }
  eigen_ = Gebeurtenis{};
  h_ = &eigen_;
  if (!s_->fout.empty()) {
    fout_ = s_->fout;
    eigen_.stap = Stap::fout;
    eigen_.regel = s_->fout_regel;
    return eigen_.stap;
  }
  eigen_.stap = Stap::klaar;
  eigen_.regel = s_->regel();
  return eigen_.stap;
}

}  // namespace exchange
