#pragma once
// The reader of the XML documents the program takes in (the Belgian XML documents, RIBX files):
// elements, their attributes and texts, and where a document breaks, read by expat, a conforming
// parser. Every document that is not well-formed XML 1.0 with namespaces is refused with the line
// where it breaks. A document type declaration is told to the caller, which refuses it: no entity
// of a document is ever declared, let alone expanded. Names and texts come as Windows-1252 bytes,
// the bytes of the inspection files: a character without a byte there becomes "?" and is counted.
// The document is read in steps of a fixed size, so that what is held besides it stays small; a
// step grows with a token longer than it, so that no token is scanned again for each piece of it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace exchange {

// The messages of a document past the reader's bounds, in the user's language: elements nested
// too deep, a text too long.
inline constexpr int kTeDiepMelding = 321;
inline constexpr int kTeLangeTekstMelding = 322;
// A name longer than a name of the formats, the name's beginning after it; the values of one
// element's attributes longer together than a value, the element and the attribute after it;
// more distinct names than the formats have, the element after it; a start tag longer than its
// name and attributes can be, the element after it.
inline constexpr int kTeLangeNaamMelding = 335;
inline constexpr int kTeLangeWaardeMelding = 336;
inline constexpr int kAttribuutMelding = 337;
inline constexpr int kTeveelNamenMelding = 338;
inline constexpr int kTeLangElementMelding = 339;

class XmlLezer {
 public:
  enum class Stap { begin, tekst, einde, klaar, dtd, fout };

  // No document of the formats nests its elements deeper than a few tens, nor holds a value (a
  // remark, a list of coordinates) of more than some kilobytes. An element deeper than kDiepste,
  // or a text between two tags longer than kLangsteTekst bytes, ends the reading there as a fout
  // with its line (of the element; of the text's start), before it takes memory of its size.
  static constexpr size_t kDiepste = 256;
  static constexpr size_t kLangsteTekst = size_t{1} << 20;
  // The names of the formats are some tens of bytes long, a few hundred of them in all (the
  // elements of a RIBX are three-letter codes and some block names, those of a Belgian document a
  // few hundred words). A name is kept once for as long as the document is read, by the parser and
  // by the reader: a name (with its namespace) longer than kLangsteNaam bytes, more than
  // kMeesteNamen distinct names, or the values of one element's attributes longer together than
  // kLangsteTekst end the reading at the element, before their memory is taken.
  static constexpr size_t kLangsteNaam = 1024;
  static constexpr size_t kMeesteNamen = 4096;
  // The parser holds a start tag whole, and takes some ten times its length for its attributes
  // before it hands one of them out: a start tag longer than kLangsteTag bytes (a name and its
  // attributes' names and values, within the bounds above) ends the reading at its element while
  // the parser still reads it.
  static constexpr size_t kLangsteTag = 2 * kLangsteTekst;

  struct Attribuut {
    std::string_view naam;    // as written, prefix and all ("xsi:type")
    std::string_view lokaal;  // without its prefix ("type")
    std::string waarde;       // Windows-1252 bytes
  };

  // `document` stays where it is while it is read.
  explicit XmlLezer(std::string_view document);
  ~XmlLezer();
  XmlLezer(const XmlLezer&) = delete;
  XmlLezer& operator=(const XmlLezer&) = delete;

  Stap volgende();

  // Of a begin or an einde: the element's name without its namespace prefix, and as written;
  // both last as long as the reader, and a name written the same way lies in one place throughout.
  std::string_view naam() const { return h_->naam; }
  std::string_view volle_naam() const { return h_->vol; }
  // Of a begin: its attributes with a value or not, namespace declarations aside.
  const std::vector<Attribuut>& attributen() const { return h_->attributen; }
  // Of a tekst: its bytes, whether it is white space only, and how many characters became "?".
  const std::string& tekst() const { return h_->tekst; }
  bool alleen_wit() const { return h_->wit; }
  int vervangen() const { return h_->vervangen; }
  // The line of the step (from 1), and of a fout what is wrong.
  long regel() const;
  const std::string& fout() const { return fout_; }
  // Where the step begins in the document, in bytes: kept by a caller that names the line only
  // when it has something to say of it (regel_op), which costs nothing for the steps it does not.
  size_t positie() const { return h_->positie; }
  // The line of a place positie() gave.
  long regel_op(size_t positie) const;

  struct Naam {
    std::string lokaal, vol;
  };
  struct Gebeurtenis {
    Stap stap = Stap::klaar;
    std::string_view naam, vol;
    std::vector<Attribuut> attributen;
    std::string tekst;
    bool wit = true;
    int vervangen = 0;
    // Its line where it was known at once (the end of the document, where it broke, a document
    // not written in bytes of ASCII), else 0: the line of `positie`, counted when asked.
    long regel = 0;
    size_t positie = 0;
  };
  struct Staat;  // the parser and what its handlers gather

 private:
  std::unique_ptr<Staat> s_;
  // The step handed out: one of those the parser gave last, which last until the next step, or
  // the reader's own at the end or where the document broke.
  Gebeurtenis eigen_;
  const Gebeurtenis* h_ = &eigen_;
  std::string fout_;
};

}  // namespace exchange
