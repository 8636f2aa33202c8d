/*
 * Prints turned and upright text into a PDF through Beheer_Class1 and checks which words arrive on
 * the page. Printing counts only between StartDLL and StopDLL: text offered earlier gives a
 * message and stays out of the PDF. TestAfdruk is called without a StartDLL before it.
 */
#include <gtest/gtest.h>

#include "common/programma.h"
#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/beheer_class1.h"

#include <QPdfWriter>

#include <cctype>

namespace {
// The text of a PDF in drawing order, without white space (turned text comes out a letter a line).
std::string pdf_tekst(const std::string& pad) {
  // The cast to unsigned char is needed because isspace is undefined for negative values, which
  // bytes above 7F can be.
  std::string uit;
  for (char c : testsupport::draaien({"pdftotext", "-raw", pad, "-"}).uit)
    if (!std::isspace(static_cast<unsigned char>(c))) uit.push_back(c);
  return uit;
}
}  // namespace

TEST(TurnedPrint, TextOnlyAfterStartAndTheSamplePrintsTwice) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  {
    // The inner block destroys the writer, which completes the PDF, before pdftotext reads it.
    QPdfWriter pdf(QString::fromStdString(o.pad("gedraaid.pdf")));
    Beheer_Class1 c(&pdf);
    c.APIEnPrinterObject("Voordestart", 100, 100, 900, false, 10);
    EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{" DLL NIET GESTART!!!"});
    c.StartDLL();
    EXPECT_TRUE(c.gestart());
    c.APIEnPrinterObject("Putstraat", 300, 2000, 900, true, 10);
    c.APIEnPrinterObject("Rechtop", 300, 3000, 0, false, 10);
    c.StopDLL();
    EXPECT_FALSE(c.gestart());
  }
  const std::string tekst = pdf_tekst(o.pad("gedraaid.pdf"));
  EXPECT_NE(tekst.find("Putstraat"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Rechtop"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("Voordestart"), std::string::npos);

  {
    QPdfWriter pdf(QString::fromStdString(o.pad("proef.pdf")));
    Beheer_Class1(&pdf).TestAfdruk();
  }
  const std::string proef = pdf_tekst(o.pad("proef.pdf"));
  size_t n = 0;
  // The search text has no blank because pdf_tekst removed them all.
  for (size_t p = proef.find("HelloWorld"); p != std::string::npos; p = proef.find("HelloWorld", p + 1)) ++n;
  EXPECT_EQ(n, 2u) << proef;
}
