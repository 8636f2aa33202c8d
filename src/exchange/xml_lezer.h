#pragma once
// The reader of the XML documents the program takes in (the Belgian XML documents, RIBX files):
// elements, their attributes and texts, and where a document breaks, read by expat, a conforming
// parser. Every document that is not well-formed XML 1.0 with namespaces is refused with the line
// where it breaks. A document type declaration is told to the caller, which refuses it: no entity
// of a document is ever declared, let alone expanded. Names and texts come as Windows-1252 bytes,
// the bytes of the inspection files: a character without a byte there becomes "?" and is counted.
// The document is read in steps of a fixed size, so that what is held besides it stays small.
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

class XmlLezer {
 public:
  enum class Stap { begin, tekst, einde, klaar, dtd, fout };

  // No document of the formats nests its elements deeper than a few tens, nor holds a value (a
  // remark, a list of coordinates) of more than some kilobytes. An element deeper than kDiepste,
  // or a text between two tags longer than kLangsteTekst bytes, ends the reading there as a fout
  // with its line (of the element; of the text's start), before it takes memory of its size.
  static constexpr size_t kDiepste = 256;
  static constexpr size_t kLangsteTekst = size_t{1} << 20;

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
  long regel() const { return h_->regel; }
  const std::string& fout() const { return fout_; }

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
    long regel = 1;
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
