#include "platform/printers.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"

#include <future>
#include <system_error>

namespace platform {
namespace {
// The list being read ahead, until printers() takes it.
std::future<PrinterOverzicht>& vooraf() {
  static std::future<PrinterOverzicht> f;
  return f;
}
std::function<PrinterOverzicht()>& bron() {
  static std::function<PrinterOverzicht()> b;
  static const bool herstel = platform::herstel_aanmelden([] {
    if (vooraf().valid()) vooraf().wait();
    vooraf() = {};
    b = nullptr;
  });
  (void)herstel;
  return b;
}
std::function<PrinterOverzicht()>& systeembron() {
  static std::function<PrinterOverzicht()> b;
  return b;
}
}  // namespace

void printers_vooraf_lezen() {
  if (vooraf().valid()) return;
  std::function<PrinterOverzicht()> lezen = bron() ? bron() : systeembron();
  if (!lezen) return;
  try {
    vooraf() = std::async(std::launch::async, std::move(lezen));
  } catch (const std::system_error&) {
    // no thread to spare: the list is read when it is asked for
  }
}

PrinterOverzicht printers() {
  if (vooraf().valid()) return vooraf().get();
  if (bron()) return bron()();
  if (systeembron()) return systeembron()();
  return {};
}

std::string printernaam_getoond(const std::string& naam) {
  return naam == kPdfPrinter ? schermmelding(968, kPdfPrinter) : naam;
}

void printers_instellen(std::function<PrinterOverzicht()> b) { bron() = std::move(b); }
void systeemprinters_instellen(std::function<PrinterOverzicht()> b) { systeembron() = std::move(b); }

}  // namespace platform
