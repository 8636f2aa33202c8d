#pragma once
// Printing turned text on the program's printer: a text at a device position, turned by tenths of
// a degree, in an italic or upright font of a given size.
#include <QFont>

#include <memory>
#include <string>

class QPagedPaintDevice;
class QPainter;

class Beheer_Class1 {
 public:
  // `printer`: the program's printer (or a PDF writer standing in for it); not owned.
  explicit Beheer_Class1(QPagedPaintDevice* printer);
  ~Beheer_Class1();
  Beheer_Class1(const Beheer_Class1&) = delete;
  Beheer_Class1& operator=(const Beheer_Class1&) = delete;

  // Opens the print page (by printing one blank) and keeps the printer for the text calls.
  void StartDLL();
  // Prints `tekst` at device position x, y, turned counter-clockwise by `hoek` tenths of a degree,
  // with a font of height 20 × `desiredfontsize` device units. Before StartDLL it only says so.
  void APIEnPrinterObject(const std::string& tekst, int x, int y, int hoek, bool italic, double desiredfontsize);
  // Prints one more blank, ends the page and clears the started flag.
  void StopDLL();
  // A sample on a print job of its own: "Hello World" turned 45 degrees and upright.
  void TestAfdruk();

  bool gestart() const { return gestart_; }

 private:
  QPagedPaintDevice* printer_;
  std::unique_ptr<QPainter> painter_;
  QFont vorig_font_;
  bool gestart_ = false;
};
