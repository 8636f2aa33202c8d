/*
 * Turns the type numbers of data units, capture cards and photo cards into component class
 * identifiers, and makes the driver objects from them. The makers are held as replaceable
 * functions in one shared factory record, the devices in use in another; both live as long as the
 * program. The two install functions must run before the data-unit and card factories can be used,
 * and again after a reset, which empties them. Calls to a device go through one wrapper that turns
 * the failures it catches into a message and a false result.
 */
#include "core/apparaten.h"

#include "core/de_koppeling.h"
#include "core/module1.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"
#include "platform/schrijffout.h"
#include "platform/uitvoerder.h"

namespace Module1 {
namespace {
// Pairs a type number with a component identifier; the part before the dot also serves as the
// driver's name in messages.
struct Klasse {
  int type;
  const char* identificatie;
};
// The delivered data-unit classes by their type number; 11 to 13 are other makers' units.
constexpr Klasse kKlassen[] = {
    {1, "Vokarel.clsVokarel"},   {2, "Zandrift.clsZandrift"},          {3, "Kavu.clsKavu"},
    {4, "Tolm.clsTolm"},         {5, "Vyn1214.clsVyn"},                {6, "dumo_nieuwer.clsDumo_nieuwer"},
    {7, "dumo_nieuw.clsDumo_nieuw"}, {8, "Brelix.clsBrelix"},          {9, "Kavu7.clsede7"},
    {10, "Tolm_SV.clsTolm_SV"},  {14, "Vokarel_ZOR10.clsVokarelZOR10"},
};
// Null for every other number, 12 included, so the caller tests the result before putting it in a
// string.
const char* andere_maker(int de_type) {
  switch (de_type) {
    case 11: return "Dumo USB";
    case 13: return "P350";
    default: return nullptr;
  }
}
}  // namespace

// The static flag registers the restore action once, on the first call. That action assigns a
// fresh value to the same object, so references obtained earlier stay valid.
Fabrieken& fabrieken() {
  static Fabrieken f;
  static const bool herstel = platform::herstel_aanmelden([] { f = Fabrieken{}; });
  (void)herstel;
  return f;
}

Apparaten& apparaten() {
  static Apparaten a;
  static const bool herstel = platform::herstel_aanmelden([] { a = Apparaten{}; });
  (void)herstel;
  return a;
}

// Also drops the factories, not just the devices.
void apparaten_reset() {
  apparaten() = Apparaten{};
  fabrieken() = Fabrieken{};
}

// True only when the call ran to its end. Handlers are tried in order, so the general one must
// stay last; an exception not derived from std::exception passes on to the caller.
bool apparaat_aanroepen(const std::string& label, const std::function<void()>& aanroep) {
  // nothing the crew clicks during the call's waits replaces the object it uses
  const platform::Apparaatgebruik gebruik;
  try {
    aanroep();
    return true;
  } catch (const platform::Wachten_beeindigd&) {
    // the program ends: the call is not done, and nothing is shown
  } catch (const platform::Schrijffout& e) {
    // a write the data unit did not take fails as a failed read does
    schrijffout_tonen(label, e.what(), true);
  } catch (const std::exception& e) {
    platform::MsgBox(label + e.what());
  }
  return false;
}

void fotokaart_voorbeeld(bool aan, const std::string& label) {
  // The missing card is raised inside the wrapped call, so it is handled in the same place as a
  // failing Preview.
  apparaat_aanroepen(label.empty() ? (aan ? "objfoto.Preview True: " : "objfoto.Preview False: ") : label, [aan] {
    auto foto = apparaten().objfoto;
    if (!foto) throw Apparaatfout(platform::schermmelding(891, "Fotokaart niet beschikbaar"));
    // The captured value is const in this lambda; Preview gets a modifiable copy.
    bool waarde = aan;
    foto->Preview(waarde);
  });
}

// An absent object counts as not busy.
bool apparaat_bezig(const std::shared_ptr<platform::Component>& object) {
  return object && object->uitvoerder().bezig();
}

// An installed port factory takes precedence; without one a CommPoort is made.
std::shared_ptr<platform::Poort> poortobject_maken() {
  if (fabrieken().poort) return fabrieken().poort();
  return std::make_shared<platform::CommPoort>();
}

std::string data_unit_klasse(int de_type) {
  for (const auto& k : kKlassen)
    if (k.type == de_type) return k.identificatie;
  return {};
}

bool data_unit_beschikbaar(int de_type) {
  const std::string klasse = data_unit_klasse(de_type);
  return !klasse.empty() && !platform::component_bibliotheek(klasse).empty();
}

// Null when the type has no class, the component cannot be made, or it lacks the data-unit
// interface. The description is written only on failure and when the caller passed a string for
// it.
std::shared_ptr<de_stuurprogramma> data_unit_maken(int de_type, std::string* beschrijving) {
  const std::string klasse = data_unit_klasse(de_type);
  std::string waarom;
  std::shared_ptr<de_stuurprogramma> object;
  if (!klasse.empty())
    object = std::dynamic_pointer_cast<de_stuurprogramma>(platform::component_maken(klasse, &waarom));
  if (!object && beschrijving) {
    // Type 9 gives "Kavu7"; type 11 has no class and takes "Dumo USB" instead; type 12 has
    // neither, so the message ends at the number.
    std::string naam = klasse.substr(0, klasse.find('.'));
    if (naam.empty() && andere_maker(de_type)) naam = andere_maker(de_type);
    // in the words of the hardware settings' own notice of a missing driver
    *beschrijving = platform::schermmelding(815, "geen stuurprogramma voor ") + platform::schermmelding(809, "DE") +
                    platform::schermmelding(814, "-type ") + std::to_string(de_type) + (naam.empty() ? "" : " (" + naam + ")");
  }
  return object;
}

void data_unit_componenten_installeren() {
  fabrieken().data_unit = [](int de_type) { return data_unit_maken(de_type); };
}

namespace {
// The other capture classes (FennoluxVideo.clsFennoluxVideo, Mirocap.clsMirocap) are created by
// their identifier only: no type number chooses them.
constexpr Klasse kOpnamekaarten[] = {{1, "DLL_Quarnet_EN.cls_Quarnet"}, {2, "DLL_Sorwen_VM2_2.clsVC2_2"}};
// Type 2 names the same class as in the capture table, but is asked for another interface; type 1
// has no photo card class.
constexpr Klasse kFotokaarten[] = {{2, "DLL_Sorwen_VM2_2.clsVC2_2"}};

// The array size is deduced, so one function serves tables of different lengths. Null means an
// unlisted type or a component without interface T.
template <class T, std::size_t N>
std::shared_ptr<T> kaart_maken(const Klasse (&tabel)[N], int type) {
  for (const auto& k : tabel)
    if (k.type == type) return std::dynamic_pointer_cast<T>(platform::component_maken(k.identificatie));
  return nullptr;
}
template <std::size_t N>
std::string klasse_van(const Klasse (&tabel)[N], int type) {
  for (const auto& k : tabel)
    if (k.type == type) return k.identificatie;
  return {};
}
}  // namespace

std::string opnamekaart_klasse(int kaart_type) { return klasse_van(kOpnamekaarten, kaart_type); }
std::string fotokaart_klasse(int kaart_type) { return klasse_van(kFotokaarten, kaart_type); }

bool opnamekaart_beschikbaar(int kaart_type) {
  const std::string k = opnamekaart_klasse(kaart_type);
  return !k.empty() && !platform::component_bibliotheek(k).empty();
}

bool fotokaart_beschikbaar(int kaart_type) {
  const std::string k = fotokaart_klasse(kaart_type);
  return !k.empty() && !platform::component_bibliotheek(k).empty();
}

void opname_componenten_installeren() {
  fabrieken().opnamekaart = [](int type) { return kaart_maken<opname_stuurprogramma>(kOpnamekaarten, type); };
  fabrieken().fotokaart = [](int type) { return kaart_maken<fotokaart_stuurprogramma>(kFotokaarten, type); };
}

// With the last argument true, the call does nothing unless the preview setting is on; without a
// photo card it does nothing either way.
void foto_preview(bool aan, const std::string& label, bool alleen_bij_preview_aan) {
  const auto& s = state();
  if (!s.fotokaart_aanwezig || (alleen_bij_preview_aan && !s.foto_preview_aan)) return;
  fotokaart_voorbeeld(aan, label);
}

}  // namespace Module1
