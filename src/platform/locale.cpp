#include "platform/locale.h"

#include "platform/cp1252.h"
#include "platform/herstel.h"

#include <QLocale>

namespace platform {
namespace {
std::function<std::string()>& bron() {
  static std::function<std::string()> b;
  static const bool herstel = platform::herstel_aanmelden([] { b = nullptr; });
  (void)herstel;
  return b;
}
}  // namespace

std::string locale_decimaalteken() {
  if (bron()) return bron()();
  return unicode_naar_cp1252(QLocale::system().decimalPoint());
}

void locale_decimaalteken_instellen(std::function<std::string()> b) { bron() = std::move(b); }

}  // namespace platform
