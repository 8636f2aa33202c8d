#include "exchange/xml_schrijver.h"

#include "platform/cp1252.h"

namespace exchange {

namespace {

XmlStuk stuk(XmlStuk::Soort soort, std::string_view naam, std::string_view waarde = {}) {
  return XmlStuk{soort, std::string(naam), std::string(waarde)};
}

// A value as the document holds it: Windows-1252 decoded; control characters, which XML cannot
// carry, become blanks.
QString xml_tekst(const std::string& waarde) {
  QString t = platform::cp1252_naar_unicode(waarde);
  for (QChar& c : t)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
  return t;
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
void XmlBuffer::element(std::string_view naam, std::string_view waarde) {
  stukken.push_back(stuk(XmlStuk::Soort::element, naam, waarde));
}
void XmlBuffer::open(std::string_view naam) { stukken.push_back(stuk(XmlStuk::Soort::open, naam)); }
void XmlBuffer::sluit(std::string_view naam) { stukken.push_back(stuk(XmlStuk::Soort::sluit, naam)); }
void XmlBuffer::tekst(std::string_view waarde) { stukken.push_back(stuk(XmlStuk::Soort::tekst, {}, waarde)); }
void XmlBuffer::regeleinde() { stukken.push_back(stuk(XmlStuk::Soort::regeleinde, {})); }

XmlDocument::XmlDocument(const std::string& commentaar, const std::string& naamruimte, const std::string& schema)
    : apparaat_(std::make_unique<QBuffer>(&utf8_)) {
  apparaat_->open(QIODevice::WriteOnly);
  w_ = std::make_unique<QXmlStreamWriter>(apparaat_.get());
  w_->setAutoFormatting(false);
  w_->writeStartDocument(QStringLiteral("1.0"));
  w_->writeCharacters(QStringLiteral("\r\n"));
  w_->writeComment(xml_tekst(commentaar));
  w_->writeCharacters(QStringLiteral("\r\n"));
  const QString ns = QString::fromStdString(naamruimte);
  w_->writeStartElement(QStringLiteral("INSPECTION"));
  w_->writeAttribute(QStringLiteral("xmlns"), ns);
  w_->writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
  w_->writeAttribute(QStringLiteral("xsi:schemaLocation"), ns + u' ' + QString::fromStdString(schema));
}

XmlDocument::XmlDocument(std::string proloog, Tekenset set)
    : apparaat_(std::make_unique<QBuffer>(&utf8_)), proloog_(std::move(proloog)), set_(set), regeleinde_na_blok_(false) {
  apparaat_->open(QIODevice::WriteOnly);
  w_ = std::make_unique<QXmlStreamWriter>(apparaat_.get());
  w_->setAutoFormatting(false);
}

XmlDocument::~XmlDocument() = default;

void XmlDocument::blok(const XmlBuffer& buffer) {
  if (buffer.leeg()) return;
  for (const XmlStuk& s : buffer.stukken) {
    switch (s.soort) {
      case XmlStuk::Soort::regeleinde:
        w_->writeCharacters(QStringLiteral("\r\n"));
        break;
      case XmlStuk::Soort::open:
        w_->writeStartElement(QString::fromLatin1(s.naam));
        break;
      case XmlStuk::Soort::sluit:
        w_->writeEndElement();
        break;
      case XmlStuk::Soort::element:
        w_->writeTextElement(QString::fromLatin1(s.naam), xml_tekst(s.waarde));
        break;
      case XmlStuk::Soort::tekst:
        w_->writeCharacters(xml_tekst(s.waarde));
        break;
    }
  }
  if (regeleinde_na_blok_) w_->writeCharacters(QStringLiteral("\r\n"));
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
    // a sequence the stream writer made, so well-formed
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

std::string XmlDocument::tekst() const {
  const std::string_view utf8(utf8_.constData(), static_cast<size_t>(utf8_.size()));
  std::string uit;
  // room for the closing the caller adds
  uit.reserve(proloog_.size() + utf8.size() + utf8.size() / 16 + 64);
  uit.append(proloog_);
  met_verwijzingen_aanvullen(uit, utf8, set_);
  return uit;
}

}  // namespace exchange
