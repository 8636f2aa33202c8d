#pragma once
// The reader of the Belgian XML documents: elements, their texts and where the document breaks,
// straight from the document's bytes. It reads XML as the documents use it (declaration,
// comments, processing instructions, CDATA, attributes, namespace prefixes, the five entities and
// character references) and refuses every document that is not well-formed XML with the line
// where it breaks. A document type declaration is told to the caller, which refuses it. Texts
// come as Windows-1252 bytes, the bytes of the inspection files: a character without a byte
// there becomes "?" and is counted.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exchange {

class XmlLezer {
 public:
  enum class Stap { begin, tekst, einde, klaar, dtd, fout };

  // `document` stays where it is while it is read; a document in another encoding than UTF-8
  // is read from a UTF-8 copy.
  explicit XmlLezer(std::string_view document);

  Stap volgende();

  // Of a begin or an einde: the element's name without its namespace prefix; it lies in the
  // document, so it lasts as long as the document.
  std::string_view naam() const { return naam_; }
  // Of a tekst: its bytes, whether it is white space only, and how many characters became "?".
  const std::string& tekst() const { return tekst_; }
  bool alleen_wit() const { return wit_; }
  int vervangen() const { return vervangen_; }
  // The line reached (from 1), and of a fout what is wrong.
  long regel() const { return regel_; }
  const std::string& fout() const { return fout_; }

 private:
  Stap fout_op(std::string melding);
  bool is(std::string_view begin) const { return doc_.substr(p_).starts_with(begin); }
  // Counts the line ends of doc_[van, tot).
  void regels_tellen(size_t van, size_t tot);
  void wit_overslaan();
  bool naam_lezen(std::string_view& naam);
  // A reference after "&" at p_, its character into tekst_; false when it is no valid one.
  bool verwijzing(bool in_tekst);
  void teken_erbij(char32_t c);
  // The UTF-8 sequence at p_ as one character; 0 when it is no valid one.
  char32_t utf8_teken();
  Stap begintag();
  Stap eindtag();
  Stap tekst_lezen();
  Stap cdata();

  std::string kopie_;
  std::string_view doc_;
  size_t p_ = 0;
  long regel_ = 1;
  std::string_view naam_;
  std::string tekst_;
  bool wit_ = true;
  int vervangen_ = 0;
  std::string fout_;
  bool fout_gezien_ = false;
  bool wortel_gezien_ = false;
  bool leeg_element_ = false;  // "<A/>": its end comes next
  std::vector<std::string_view> open_;  // the names of the open elements as written, prefix and all
  std::vector<std::pair<std::string_view, size_t>> voorvoegsels_;  // the namespace prefixes declared, by depth
};

}  // namespace exchange
