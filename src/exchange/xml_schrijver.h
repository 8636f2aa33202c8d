#pragma once
// The one writer of the Belgian XML documents (pipes for both camera kinds, manholes). The writers
// of a document collect its text as items in a buffer, in the line layout the client's systems
// expect: an item as a rule starts a new line, and a few items stay on the line before. The
// document writes the buffer block by block straight into its bytes: every value is escaped as
// an XML writer escapes text, and the document is pure ASCII: every other character becomes its
// decimal character reference, which keeps the declared UTF-8 true whatever the inspection file
// held.
#include <cstddef>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace exchange {

struct XmlStuk {
  enum class Soort : unsigned char { regeleinde, open, sluit, element, tekst };
  Soort soort = Soort::regeleinde;
  std::string naam;    // element name (ASCII)
  std::string waarde;  // text of an element or a bare text: Windows-1252 bytes as the inspection file holds them
};

// The text of the document being built, as items. A value is kept as given; the writing escapes it.
// The names and values of all items stand one after the other in one text, which the buffer keeps
// when it is emptied: a writer that fills and empties it block after block takes no room per item.
class XmlBuffer {
 public:
  // A new line holding an element with its value.
  void regel(std::string_view naam, std::string_view waarde);
  // A new line holding an opening or a closing tag.
  void regel_open(std::string_view naam);
  void regel_sluit(std::string_view naam);
  // The same on the current line.
  void element(std::string_view naam, std::string_view waarde);
  void open(std::string_view naam);
  void sluit(std::string_view naam);
  // A bare text on the current line, inside the element open there.
  void tekst(std::string_view waarde);
  // A bare line end.
  void regeleinde();
  // An item as stukken() gave it.
  void toevoegen(const XmlStuk& stuk);

  bool leeg() const { return plaatsen_.empty(); }
  void legen() {
    plaatsen_.clear();
    tekst_.clear();
  }
  std::size_t aantal() const { return plaatsen_.size(); }
  // The items from the `van`th on, each with its own name and value.
  std::vector<XmlStuk> stukken(std::size_t van = 0) const;

  // Where an item's name stands in the buffer's text; its value follows the name.
  struct Plaats {
    XmlStuk::Soort soort;
    std::size_t begin, naam, waarde;
  };
  const std::vector<Plaats>& plaatsen() const { return plaatsen_; }
  std::string_view naam(const Plaats& p) const { return std::string_view(tekst_).substr(p.begin, p.naam); }
  std::string_view waarde(const Plaats& p) const { return std::string_view(tekst_).substr(p.begin + p.naam, p.waarde); }

 private:
  void toevoegen(XmlStuk::Soort soort, std::string_view naam, std::string_view waarde);
  std::vector<Plaats> plaatsen_;
  std::string tekst_;
};

// The characters a document holds as they are; every other becomes its character reference.
enum class Tekenset { ascii, latin1 };

// One document: the declaration, a comment and the root element with its namespace and schema,
// then blocks of items, each followed by a line end.
class XmlDocument {
 public:
  // `naamruimte` is the target namespace of the schema named `schema` (its file name).
  XmlDocument(const std::string& commentaar, const std::string& naamruimte, const std::string& schema);
  // A document whose opening (declaration, comments, root and what stands before the blocks)
  // the caller lays out byte for byte in `proloog`; the blocks follow it without a line end of
  // their own, and the caller closes the root after `tekst()`.
  XmlDocument(std::string proloog, Tekenset set);

  void blok(const XmlBuffer& buffer);
  // The whole document, in its character set; or, after `legen`, what has come since.
  const std::string& tekst() const { return uit_; }
  // Drops the text so far, which the caller has taken (a large document goes to its file while
  // it is built); what comes after continues it byte for byte, an opening tag left open included.
  void legen() { uit_.clear(); }
  // Room for a document of `bytes` made at once, so that a large one is not copied as it grows;
  // a large room fresh from the system in large pages.
  void ruimte_maken(std::size_t bytes);
  // The text so far handed over whole, without a copy; what comes after continues it as after
  // `legen`.
  std::string tekst_nemen() { return std::exchange(uit_, std::string()); }

 private:
  // An opening tag stays open until what follows it is known: a closing tag right after it makes
  // the element empty ("<A/>").
  void begintag_af();
  void sluiten();
  void naam(std::string_view naam);
  void waarde(std::string_view waarde);

  std::string uit_;
  std::vector<std::string> open_;  // the names of the elements open, innermost last
  bool in_begintag_ = false;
  Tekenset set_ = Tekenset::ascii;
  bool regeleinde_na_blok_ = true;
};

// UTF-8 text as bytes of the set (ASCII, or ISO-8859-1 one byte a character), with every
// character outside it as "&#" + its code point + ";".
std::string met_verwijzingen(std::string_view utf8, Tekenset set);
inline std::string ascii_met_verwijzingen(std::string_view utf8) { return met_verwijzingen(utf8, Tekenset::ascii); }

// The namespace of the Belgian documents, the same in each of their schemas.
inline constexpr const char* kBefdssNaamruimte = "urn:kavorint:befdss:01.01";

}  // namespace exchange
