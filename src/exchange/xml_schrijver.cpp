#include "exchange/xml_schrijver.h"

#include "platform/cp1252.h"
#include "platform/geheugen.h"

#include <algorithm>

namespace exchange {

namespace {

// What each Windows-1252 byte of a value becomes in the document of each character set: control
// characters, which XML cannot carry, become blanks; the markup characters their entities; a
// character outside the set its reference. Worked out once, so that writing a value is looking
// up its bytes.
struct Tekentabel {
  std::string teken[2][256];
  Tekentabel() {
    for (int set = 0; set < 2; ++set) {
      const char32_t grens = set == 0 ? 0x80 : 0x100;
      for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        char32_t u = platform::cp1252_naar_unicode(std::string_view(&c, 1)).at(0).unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') u = u' ';
        std::string& t = teken[set][b];
        switch (u) {
          case u'<': t = "&lt;"; break;
          case u'>': t = "&gt;"; break;
          case u'&': t = "&amp;"; break;
          case u'"': t = "&quot;"; break;
          default:
            if (u < grens) t = std::string(1, static_cast<char>(u));
            else t = "&#" + std::to_string(static_cast<unsigned long>(u)) + ";";
        }
      }
    }
  }
};

const Tekentabel& tekentabel() {
  static const Tekentabel t;
  return t;
}

bool is_opmaak(char c) { return c == '<' || c == '>' || c == '&' || c == '"'; }

// A value's bytes in the document; `ontsnappen` false for a comment, whose text stands as it is.
void tekst_aanvullen(std::string& uit, std::string_view waarde, Tekenset set, bool ontsnappen = true) {
  const auto& tabel = tekentabel().teken[set == Tekenset::ascii ? 0 : 1];
  size_t i = 0;
  while (i < waarde.size()) {
    // a run of plain printable ASCII goes over as it stands, in one go
    size_t j = i;
    while (j < waarde.size()) {
      const auto c = static_cast<unsigned char>(waarde[j]);
      if (c < 0x20 || c >= 0x80 || is_opmaak(waarde[j])) break;
      ++j;
    }
    uit.append(waarde.substr(i, j - i));
    if (j == waarde.size()) break;
    if (!ontsnappen && is_opmaak(waarde[j])) uit += waarde[j];
    else uit += tabel[static_cast<unsigned char>(waarde[j])];
    i = j + 1;
  }
}

// An attribute value: escaped as a value, with its line ends and tabs as references.
void attribuut_aanvullen(std::string& uit, std::string_view waarde) {
  for (const char c : waarde) {
    switch (c) {
      case '\t': uit += "&#9;"; break;
      case '\n': uit += "&#10;"; break;
      case '\r': uit += "&#13;"; break;
      default: tekst_aanvullen(uit, std::string_view(&c, 1), Tekenset::ascii);
    }
  }
}

}  // namespace

void XmlBuffer::regel(std::string_view naam, std::string_view waarde) {
  regeleinde();
  element(naam, waarde);
}
void XmlBuffer::regel_open(std::string_view naam) {
  regeleinde();
  open(naam);
}
void XmlBuffer::regel_sluit(std::string_view naam) {
  regeleinde();
  sluit(naam);
}
void XmlBuffer::toevoegen(XmlStuk::Soort soort, std::string_view naam, std::string_view waarde) {
  plaatsen_.push_back({soort, tekst_.size(), naam.size(), waarde.size()});
  tekst_.append(naam).append(waarde);
}
void XmlBuffer::element(std::string_view naam, std::string_view waarde) { toevoegen(XmlStuk::Soort::element, naam, waarde); }
void XmlBuffer::open(std::string_view naam) { toevoegen(XmlStuk::Soort::open, naam, {}); }
void XmlBuffer::sluit(std::string_view naam) { toevoegen(XmlStuk::Soort::sluit, naam, {}); }
void XmlBuffer::tekst(std::string_view waarde) { toevoegen(XmlStuk::Soort::tekst, {}, waarde); }
void XmlBuffer::regeleinde() { toevoegen(XmlStuk::Soort::regeleinde, {}, {}); }
void XmlBuffer::toevoegen(const XmlStuk& stuk) { toevoegen(stuk.soort, stuk.naam, stuk.waarde); }

std::vector<XmlStuk> XmlBuffer::stukken(std::size_t van) const {
  std::vector<XmlStuk> uit;
  for (std::size_t i = van; i < plaatsen_.size(); ++i)
    uit.push_back({plaatsen_[i].soort, std::string(naam(plaatsen_[i])), std::string(waarde(plaatsen_[i]))});
  return uit;
}

XmlDocument::XmlDocument(const std::string& commentaar, const std::string& naamruimte, const std::string& schema) {
  uit_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--";
  tekst_aanvullen(uit_, commentaar, set_, false);
  uit_ += "-->\r\n<INSPECTION xmlns=\"";
  attribuut_aanvullen(uit_, naamruimte);
  uit_ += "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"";
  attribuut_aanvullen(uit_, naamruimte + " " + schema);
  uit_ += "\"";
  open_.emplace_back("INSPECTION");
  in_begintag_ = true;
}

XmlDocument::XmlDocument(std::string proloog, Tekenset set)
    : uit_(std::move(proloog)), set_(set), regeleinde_na_blok_(false) {}

void XmlDocument::begintag_af() {
  if (!in_begintag_) return;
  uit_ += '>';
  in_begintag_ = false;
}

void XmlDocument::naam(std::string_view naam) {
  // names are ASCII; a byte above it stands for the character of its own number
  if (set_ == Tekenset::latin1 || std::none_of(naam.begin(), naam.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    uit_.append(naam);
    return;
  }
  for (const char c : naam) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80 || set_ == Tekenset::latin1) uit_ += c;
    else uit_ += "&#" + std::to_string(b) + ";";
  }
}

void XmlDocument::waarde(std::string_view waarde) { tekst_aanvullen(uit_, waarde, set_); }

void XmlDocument::sluiten() {
  if (open_.empty()) return;
  if (in_begintag_) {
    uit_ += "/>";
    in_begintag_ = false;
  } else {
    uit_ += "</";
    naam(open_.back());
    uit_ += '>';
  }
  open_.pop_back();
}

void XmlDocument::ruimte_maken(std::size_t bytes) { platform::ruimte_maken(uit_, bytes); }

void XmlDocument::blok(const XmlBuffer& buffer) {
  if (buffer.leeg()) return;
  for (const XmlBuffer::Plaats& p : buffer.plaatsen()) {
    switch (p.soort) {
      case XmlStuk::Soort::regeleinde:
        begintag_af();
        uit_ += "\r\n";
        break;
      case XmlStuk::Soort::open:
        begintag_af();
        uit_ += '<';
        naam(buffer.naam(p));
        open_.emplace_back(buffer.naam(p));
        in_begintag_ = true;
        break;
      case XmlStuk::Soort::sluit:
        sluiten();
        break;
      case XmlStuk::Soort::element:
        begintag_af();
        uit_ += '<';
        naam(buffer.naam(p));
        uit_ += '>';
        waarde(buffer.waarde(p));
        uit_ += "</";
        naam(buffer.naam(p));
        uit_ += '>';
        break;
      case XmlStuk::Soort::tekst:
        begintag_af();
        waarde(buffer.waarde(p));
        break;
    }
  }
  if (regeleinde_na_blok_) {
    begintag_af();
    uit_ += "\r\n";
  }
}

namespace {

// Appends the UTF-8 text to `uit` as met_verwijzingen gives it.
void met_verwijzingen_aanvullen(std::string& uit, std::string_view utf8, Tekenset set) {
  const char32_t grens = set == Tekenset::ascii ? 0x80 : 0x100;
  for (size_t i = 0; i < utf8.size();) {
    // a run of ASCII goes over as it stands, in one go
    size_t j = i;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
    uit.append(utf8.substr(i, j - i));
    i = j;
    if (i == utf8.size()) break;
    const auto c = static_cast<unsigned char>(utf8[i]);
    // a sequence of well-formed UTF-8
    int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t punt = c & (0x3F >> n);
    ++i;
    for (; n > 0 && i < utf8.size(); --n, ++i) punt = (punt << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    if (punt < grens)
      uit += static_cast<char>(punt);
    else
      uit += "&#" + std::to_string(static_cast<unsigned long>(punt)) + ";";
  }
}

}  // namespace

std::string met_verwijzingen(std::string_view utf8, Tekenset set) {
  std::string uit;
  uit.reserve(utf8.size() + utf8.size() / 16);
  met_verwijzingen_aanvullen(uit, utf8, set);
  return uit;
}

}  // namespace exchange
