#include "exchange/xml_lezer.h"

#include "platform/cp1252.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace exchange {

namespace {

// The byte of each character of the upper half of Windows-1252 that Latin-1 has not at its place.
struct Terugtabel {
  std::array<char16_t, 32> hoog{};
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

// The bytes of a text that need a closer look: markup, line ends, controls, "]" (of "]]>") and
// everything above ASCII.
struct Tekenklassen {
  std::array<bool, 256> bijzonder{};
  Tekenklassen() {
    for (int b = 0; b < 256; ++b) bijzonder[static_cast<size_t>(b)] = b < 0x20 || b >= 0x80 || b == '<' || b == '&' || b == ']';
  }
};

const Tekenklassen& tekenklassen() {
  static const Tekenklassen t;
  return t;
}

bool is_wit(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that begin a name, and those that go on in one: looked up, as every tag's name is
// read byte by byte (twice per element).
struct Naamtekens {
  std::array<bool, 256> begin{}, teken{};
  constexpr Naamtekens() {
    for (int c = 0; c < 256; ++c) {
      begin[static_cast<size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
      teken[static_cast<size_t>(c)] = begin[static_cast<size_t>(c)] || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
  }
};
constexpr Naamtekens kNaamtekens;

bool naam_begin(unsigned char c) { return kNaamtekens.begin[c]; }
bool naam_teken(unsigned char c) { return kNaamtekens.teken[c]; }

// A character XML may hold.
bool is_xml_teken(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0xFFFE || c == 0xFFFF) return false;
  return c <= 0x10FFFF;
}

bool gelijk_zonder_hoofdletters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The encoding that the declaration names; empty when it names none.
std::string_view gedeclareerde_codering(std::string_view doc) {
  if (!doc.starts_with("<?xml")) return {};
  const size_t einde = doc.find("?>");
  if (einde == std::string_view::npos) return {};
  const std::string_view decl = doc.substr(0, einde);
  size_t p = decl.find("encoding");
  if (p == std::string_view::npos) return {};
  p = decl.find_first_of("\"'", p);
  if (p == std::string_view::npos) return {};
  const size_t q = decl.find(decl[p], p + 1);
  if (q == std::string_view::npos) return {};
  return decl.substr(p + 1, q - p - 1);
}

}  // namespace

XmlLezer::XmlLezer(std::string_view document) : doc_(document) {
  // a document in UTF-16 or with another encoding declared is read from its UTF-8
  std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(QByteArrayView(document.data(), static_cast<qsizetype>(std::min<size_t>(document.size(), 4))));
  std::string codering;
  if (bom && *bom != QStringConverter::Utf8) {
    codering = QStringConverter::nameForEncoding(*bom);
  } else {
    if (doc_.starts_with("\xEF\xBB\xBF")) doc_.remove_prefix(3);
    const std::string_view c = gedeclareerde_codering(doc_);
    if (!c.empty() && !gelijk_zonder_hoofdletters(c, "UTF-8") && !gelijk_zonder_hoofdletters(c, "UTF8") &&
        !gelijk_zonder_hoofdletters(c, "US-ASCII") && !gelijk_zonder_hoofdletters(c, "ASCII"))
      codering = std::string(c);
  }
  if (codering.empty()) return;
  QStringDecoder decoder(codering.c_str());
  if (!decoder.isValid()) {
    fout_op("Encoding " + codering + " is unsupported");
    return;
  }
  const QString t = decoder.decode(QByteArrayView(document.data(), static_cast<qsizetype>(document.size())));
  kopie_ = t.toStdString();
  doc_ = kopie_;
  if (doc_.starts_with("\xEF\xBB\xBF")) doc_.remove_prefix(3);
}

XmlLezer::Stap XmlLezer::fout_op(std::string melding) {
  if (!fout_gezien_) fout_ = std::move(melding);
  fout_gezien_ = true;
  return Stap::fout;
}

void XmlLezer::regels_tellen(size_t van, size_t tot) {
  for (size_t i = van; i < tot; ++i) {
    if (doc_[i] == '\n') ++regel_;
    else if (doc_[i] == '\r' && (i + 1 >= doc_.size() || doc_[i + 1] != '\n')) ++regel_;
  }
}

void XmlLezer::wit_overslaan() {
  const size_t van = p_;
  while (p_ < doc_.size() && is_wit(doc_[p_])) ++p_;
  regels_tellen(van, p_);
}

bool XmlLezer::naam_lezen(std::string_view& naam) {
  const size_t van = p_;
  if (p_ >= doc_.size() || !naam_begin(static_cast<unsigned char>(doc_[p_]))) return false;
  while (p_ < doc_.size() && naam_teken(static_cast<unsigned char>(doc_[p_]))) ++p_;
  naam = doc_.substr(van, p_ - van);
  return true;
}

char32_t XmlLezer::utf8_teken() {
  const auto b = [this](size_t i) { return static_cast<unsigned char>(doc_[i]); };
  const unsigned char c = b(p_);
  int n;
  char32_t u;
  if (c >= 0xC2 && c <= 0xDF) n = 1, u = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 2, u = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 3, u = c & 0x07;
  else return 0;
  if (p_ + static_cast<size_t>(n) >= doc_.size()) return 0;
  for (int i = 1; i <= n; ++i) {
    const unsigned char v = b(p_ + static_cast<size_t>(i));
    if ((v & 0xC0) != 0x80) return 0;
    u = (u << 6) | (v & 0x3F);
  }
  // no longer form than needed, no surrogate
  if ((n == 2 && u < 0x800) || (n == 3 && (u < 0x10000 || u > 0x10FFFF))) return 0;
  if (!is_xml_teken(u)) return 0;
  p_ += static_cast<size_t>(n) + 1;
  return u;
}

void XmlLezer::teken_erbij(char32_t c) {
  if (c < 0x80) {
    if (!is_wit(static_cast<char>(c))) wit_ = false;
    tekst_ += static_cast<char>(c);
    return;
  }
  if (c > 0xFFFF) {  // two UTF-16 units, neither with a byte
    wit_ = false;
    tekst_ += "??";
    vervangen_ += 2;
    return;
  }
  if (!QChar(static_cast<char16_t>(c)).isSpace()) wit_ = false;
  if (c >= 0xA0 && c <= 0xFF) {
    tekst_ += static_cast<char>(c);
    return;
  }
  const auto& hoog = terugtabel().hoog;
  for (size_t i = 0; i < hoog.size(); ++i)
    if (hoog[i] == c) {
      tekst_ += static_cast<char>(0x80 + i);
      return;
    }
  tekst_ += '?';
  ++vervangen_;
}

bool XmlLezer::verwijzing(bool in_tekst) {
  const size_t puntkomma = doc_.find(';', p_);
  if (puntkomma == std::string_view::npos || puntkomma - p_ > 40) return false;
  const std::string_view r = doc_.substr(p_ + 1, puntkomma - p_ - 1);
  char32_t c = 0;
  if (r.starts_with('#')) {
    const bool hex = r.size() > 1 && r[1] == 'x';
    const std::string_view cijfers = r.substr(hex ? 2 : 1);
    if (cijfers.empty()) return false;
    for (char d : cijfers) {
      int v;
      if (d >= '0' && d <= '9') v = d - '0';
      else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
      else return false;
      c = c * (hex ? 16 : 10) + static_cast<char32_t>(v);
      if (c > 0x10FFFF) return false;
    }
    if (!is_xml_teken(c)) return false;
  } else if (r == "lt") c = '<';
  else if (r == "gt") c = '>';
  else if (r == "amp") c = '&';
  else if (r == "quot") c = '"';
  else if (r == "apos") c = '\'';
  else {
    fout_op("Entity '" + std::string(r) + "' not declared");
    return false;
  }
  if (in_tekst) teken_erbij(c);
  p_ = puntkomma + 1;
  return true;
}

XmlLezer::Stap XmlLezer::volgende() {
  if (fout_gezien_) return Stap::fout;
  if (leeg_element_) {
    leeg_element_ = false;
    const std::string_view n = open_.back();
    const size_t dubbelepunt = n.find(':');
    naam_ = dubbelepunt == std::string_view::npos ? n : n.substr(dubbelepunt + 1);
    while (!voorvoegsels_.empty() && voorvoegsels_.back().second >= open_.size()) voorvoegsels_.pop_back();
    open_.pop_back();
    return Stap::einde;
  }
  for (;;) {
    if (p_ >= doc_.size()) {
      if (!open_.empty() || !wortel_gezien_) return fout_op("Premature end of document");
      return Stap::klaar;
    }
    if (doc_[p_] != '<') {
      if (!open_.empty()) return tekst_lezen();
      // outside the root only white space
      wit_overslaan();
      if (p_ < doc_.size() && doc_[p_] != '<')
        return fout_op(wortel_gezien_ ? "Extra content at end of document" : "Start tag expected");
      continue;
    }
    // what follows "<" tells the markup
    const char na = p_ + 1 < doc_.size() ? doc_[p_ + 1] : '\0';
    if (na != '?' && na != '!') return na == '/' ? eindtag() : begintag();
    if (na == '?') {
      const size_t einde = doc_.find("?>", p_ + 2);
      if (einde == std::string_view::npos) return fout_op("Unterminated processing instruction");
      const size_t begin = p_;
      std::string_view doel;
      p_ += 2;
      if (!naam_lezen(doel)) return fout_op("Invalid processing instruction name");
      if (gelijk_zonder_hoofdletters(doel, "xml") && begin != 0) return fout_op("XML declaration not at start of document");
      regels_tellen(begin, einde + 2);
      p_ = einde + 2;
      continue;
    }
    if (is("<!--")) {
      const size_t streepjes = doc_.find("--", p_ + 4);
      if (streepjes == std::string_view::npos) return fout_op("Unterminated comment");
      if (streepjes + 2 >= doc_.size() || doc_[streepjes + 2] != '>') return fout_op("Invalid comment: '--' within it");
      regels_tellen(p_, streepjes + 3);
      p_ = streepjes + 3;
      continue;
    }
    if (is("<![CDATA[")) {
      if (open_.empty()) return fout_op("CDATA section outside the root element");
      return cdata();
    }
    if (is("<!DOCTYPE")) return Stap::dtd;
    return fout_op("Unexpected markup");
  }
}

XmlLezer::Stap XmlLezer::begintag() {
  if (open_.empty() && wortel_gezien_) return fout_op("Extra content at end of document");
  ++p_;
  std::string_view qnaam;
  if (!naam_lezen(qnaam)) return fout_op("Invalid element name");
  const size_t diepte = open_.size() + 1;
  // attributes: only namespace declarations count
  for (;;) {
    const size_t voor = p_;
    wit_overslaan();
    if (p_ >= doc_.size()) return fout_op("Premature end of document");
    if (doc_[p_] == '>') {
      ++p_;
      break;
    }
    if (is("/>")) {
      p_ += 2;
      leeg_element_ = true;
      break;
    }
    if (p_ == voor) return fout_op("Expected whitespace or the end of the tag");
    std::string_view anaam;
    if (!naam_lezen(anaam)) return fout_op("Invalid attribute name");
    wit_overslaan();
    if (p_ >= doc_.size() || doc_[p_] != '=') return fout_op("Expected '=' after the attribute name");
    ++p_;
    wit_overslaan();
    if (p_ >= doc_.size() || (doc_[p_] != '"' && doc_[p_] != '\'')) return fout_op("Expected a quoted attribute value");
    const char aanhalingsteken = doc_[p_++];
    const size_t begin = p_;
    while (p_ < doc_.size() && doc_[p_] != aanhalingsteken) {
      if (doc_[p_] == '<') return fout_op("Invalid character '<' in an attribute value");
      if (doc_[p_] == '&') {
        if (!verwijzing(false)) return fout_op("Invalid reference in an attribute value");
        continue;
      }
      ++p_;
    }
    if (p_ >= doc_.size()) return fout_op("Premature end of document");
    regels_tellen(begin, p_);
    ++p_;
    if (anaam.starts_with("xmlns:")) voorvoegsels_.emplace_back(anaam.substr(6), diepte);
  }
  const size_t dubbelepunt = qnaam.find(':');
  naam_ = qnaam;
  if (dubbelepunt != std::string_view::npos) {
    const std::string_view voorvoegsel = qnaam.substr(0, dubbelepunt);
    naam_ = qnaam.substr(dubbelepunt + 1);
    bool gekend = voorvoegsel == "xml";
    for (const auto& [v, d] : voorvoegsels_) gekend |= v == voorvoegsel;
    if (!gekend || voorvoegsel.empty() || naam_.empty() || naam_.find(':') != std::string_view::npos)
      return fout_op("Namespace prefix '" + std::string(voorvoegsel) + "' not declared");
  }
  open_.push_back(qnaam);
  wortel_gezien_ = true;
  return Stap::begin;
}

XmlLezer::Stap XmlLezer::eindtag() {
  p_ += 2;
  std::string_view qnaam;
  if (!naam_lezen(qnaam)) return fout_op("Invalid element name");
  wit_overslaan();
  if (p_ >= doc_.size() || doc_[p_] != '>') return fout_op("Expected '>' at the end of the closing tag");
  ++p_;
  if (open_.empty() || open_.back() != qnaam) return fout_op("Opening and ending tag mismatch");
  const size_t dubbelepunt = qnaam.find(':');
  naam_ = dubbelepunt == std::string_view::npos ? qnaam : qnaam.substr(dubbelepunt + 1);
  while (!voorvoegsels_.empty() && voorvoegsels_.back().second >= open_.size()) voorvoegsels_.pop_back();
  open_.pop_back();
  return Stap::einde;
}

XmlLezer::Stap XmlLezer::tekst_lezen() {
  tekst_.clear();
  wit_ = true;
  vervangen_ = 0;
  const auto& bijzonder = tekenklassen().bijzonder;
  while (p_ < doc_.size()) {
    // a run of plain printable ASCII goes over in one go
    const size_t van = p_;
    while (p_ < doc_.size() && !bijzonder[static_cast<unsigned char>(doc_[p_])]) ++p_;
    if (p_ > van) {
      if (wit_)
        for (size_t i = van; i < p_ && wit_; ++i) wit_ = doc_[i] == ' ';
      tekst_.append(doc_.substr(van, p_ - van));
    }
    if (p_ >= doc_.size()) break;
    const auto c = static_cast<unsigned char>(doc_[p_]);
    if (c == '<') return Stap::tekst;
    if (c == '&') {
      if (!verwijzing(true)) return fout_op("Invalid entity or character reference");
    } else if (c == '\n' || c == '\t') {
      if (c == '\n') ++regel_;
      tekst_ += static_cast<char>(c);
      ++p_;
    } else if (c == '\r') {
      // a line end is one "\n", whichever way it was written
      ++p_;
      if (p_ < doc_.size() && doc_[p_] == '\n') ++p_;
      ++regel_;
      tekst_ += '\n';
    } else if (c == ']') {
      if (is("]]>")) return fout_op("Sequence ']]>' not allowed in content");
      tekst_ += ']';
      wit_ = false;
      ++p_;
    } else if (c < 0x20) {
      return fout_op("Invalid XML character");
    } else {
      const char32_t u = utf8_teken();
      if (u == 0) return fout_op("Encountered incorrectly encoded content");
      teken_erbij(u);
    }
  }
  return fout_op("Premature end of document");
}

XmlLezer::Stap XmlLezer::cdata() {
  tekst_.clear();
  wit_ = true;
  vervangen_ = 0;
  p_ += 9;
  const size_t einde = doc_.find("]]>", p_);
  if (einde == std::string_view::npos) return fout_op("Unterminated CDATA section");
  while (p_ < einde) {
    const auto c = static_cast<unsigned char>(doc_[p_]);
    if (c == '\r') {
      ++p_;
      if (p_ < einde && doc_[p_] == '\n') ++p_;
      ++regel_;
      teken_erbij('\n');
    } else if (c == '\n') {
      ++p_;
      ++regel_;
      teken_erbij('\n');
    } else if (c < 0x80) {
      if (c < 0x20 && c != '\t') return fout_op("Invalid XML character");
      ++p_;
      teken_erbij(c);
    } else {
      const char32_t u = utf8_teken();
      if (u == 0 || p_ > einde) return fout_op("Encountered incorrectly encoded content");
      teken_erbij(u);
    }
  }
  p_ = einde + 3;
  return Stap::tekst;
}

}  // namespace exchange
