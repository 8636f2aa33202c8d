/*
 * Supplies the decimal separator, from an injected source or else from the system locale, and
 * installs Qt's own translations for a chosen language. Both keep their state in function-local
 * statics.
 */
#include "platform/locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/cp1252.h"
#include "platform/herstel.h"

#include <QLocale>

namespace platform {
namespace {
std::function<std::string()>& taalbron() {
  static std::function<std::string()> b;
  // Registered once, on the first use; the callback drops an injected source.
  static const bool herstel = platform::herstel_aanmelden([] { b = nullptr; });
  (void)herstel;
  return b;
}
}  // namespace

std::string locale_decimaalteken() {
  if (taalbron()) return taalbron()();
  return unicode_naar_cp1252(QLocale::system().decimalPoint());
}

void locale_decimaalteken_instellen(std::function<std::string()> b) { taalbron() = std::move(b); }

bool qt_vertalingen_laden(int taal) {
  static QTranslator* vertaler = nullptr;
  if (vertaler) {
    QCoreApplication::removeTranslator(vertaler);
    delete vertaler;
    vertaler = nullptr;
  }
  // Flemish shares the Dutch file, so 5 loads qtbase_nl; 4 has no code and returns false, with the
  // earlier translator already removed.
  const char* code = taal == 1 || taal == 5 ? "nl" : taal == 2 ? "fr" : taal == 3 ? "de" : nullptr;
  if (!code || !QCoreApplication::instance()) return false;
  auto* t = new QTranslator;
  if (!t->load(QStringLiteral("qtbase_") + QLatin1String(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  vertaler = t;
  return true;
}

}  // namespace platform
