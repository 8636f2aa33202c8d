#include "platform/media/speler.h"

#include <QPointer>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/media/spelerkern.h"

namespace platform::media {

namespace {

// What stands in for the engine when its library cannot be loaded: every film is unplayable,
// which the windows report as they report a damaged film.
class GeenKern : public Spelerkern {
 public:
  void meldingen_zetten(std::function<void()>, std::function<void()>, std::function<void()>) override {}
  void uitvoer_zetten(QObject*) override {}
  bool openen(const std::string&) override { return false; }
  bool onspeelbaar() const override { return true; }
  Mediabediening::Stand stand() const override { return Mediabediening::Stand::gestopt; }
  void starten() override {}
  void pauzeren() override {}
  void stoppen() override {}
  double duur() const override { return 0; }
  double positie() const override { return 0; }
  void positie_zetten(double) override {}
  double snelheid() const override { return 1; }
  void snelheid_zetten(double) override {}
  bool aan_einde() const override { return false; }
  QImage beeld() const override { return {}; }
  long beelden() const override { return 0; }
  // Returns at once instead of waiting out the limit, as no frame can come.
  bool beeld_afwachten(std::chrono::milliseconds) override { return false; }
};

// The engine's library lies beside the platform's own library, in the program's folder as in a
// build's; it stays loaded for the life of the program.
struct Bibliotheek {
  // The type follows the declaration in the header, so the cast and the call below keep to its
  // signature. Either this is set or `fout` holds the reason.
  decltype(&kv_spelerkern_maken) fabriek = nullptr;
  std::string fout;
};

const Bibliotheek& bibliotheek() {
  static std::once_flag eenmaal;
  static Bibliotheek b;
  // Tried once for the whole program: a failure is remembered too, and later players get the same
  // reason without a new attempt.
  std::call_once(eenmaal, [] {
    Dl_info eigen{};
    // The address of a function in this library tells which file it was loaded from, and so the
    // folder to look in.
    if (!::dladdr(reinterpret_cast<void*>(&bibliotheek), &eigen) || !eigen.dli_fname) {
      b.fout = "de eigen bibliotheek is niet te vinden";
      return;
    }
    const std::string pad = (std::filesystem::path(eigen.dli_fname).parent_path() / "libkv_platform_speler.so").string();
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, instead of at some
    // later call; RTLD_LOCAL keeps the library's symbols out of the lookup for others.
    void* h = ::dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      // Asked once and kept, because dlerror clears its message when read.
      const char* fout = ::dlerror();
      b.fout = pad + ": " + (fout ? fout : "kan niet laden");
      return;
    }
    b.fabriek = reinterpret_cast<decltype(&kv_spelerkern_maken)>(::dlsym(h, "kv_spelerkern_maken"));
    if (!b.fabriek) b.fout = pad + ": geen fabriek";
  });
  return b;
}

}  // namespace

std::unique_ptr<Spelerkern> spelerkern_maken(std::string* waarom) {
  const Bibliotheek& b = bibliotheek();
  // The factory hands over a bare pointer; from here the caller owns the engine. `waarom` is
  // written only on failure, so an empty text means a real engine.
  if (b.fabriek) return std::unique_ptr<Spelerkern>(b.fabriek());
  if (waarom) *waarom = b.fout;
  return std::make_unique<GeenKern>();
}

struct Speler::Staat {
  std::unique_ptr<Spelerkern> kern;
  // Becomes null by itself when the widget is destroyed, so an engine made later gets null and
  // uses its own sink rather than a dangling pointer.
  QPointer<QObject> houder;
};

Speler::Speler(QObject* ouder) : QObject(ouder), s_(std::make_unique<Staat>()) {}

// Defined here because the header only declares `Staat`, which must be complete to be destroyed.
Speler::~Speler() = default;

Spelerkern& Speler::kern() {
  if (!s_->kern) {
    std::string waarom;
    s_->kern = spelerkern_maken(&waarom);
    // once per player, on the program's error output: the windows show the film as unplayable
    if (!waarom.empty()) std::fprintf(stderr, "filmspeler: %s\n", waarom.c_str());
    // The callbacks hold `this`, which works because the engine belongs to the player. They and
    // the output are set before the engine is given any film.
    s_->kern->meldingen_zetten([this] { Q_EMIT einde(); }, [this] { Q_EMIT beeld_binnen(); }, [this] { Q_EMIT onspeelbaar_gebleken(); });
    s_->kern->uitvoer_zetten(s_->houder);
  }
  return *s_->kern;
}

void Speler::uitvoer_zetten(QObject* houder) {
  // Kept even without an engine; `kern` passes it on when it makes one.
  s_->houder = houder;
  if (s_->kern) s_->kern->uitvoer_zetten(houder);
}

bool Speler::openen(const std::string& pad) {
  // Kept even if opening fails, so `pad` gives the film last asked for.
  pad_ = pad;
  return kern().openen(pad);
}

bool Speler::onspeelbaar() const { return s_->kern && s_->kern->onspeelbaar(); }

Speler::Stand Speler::stand() const { return s_->kern ? s_->kern->stand() : Stand::gestopt; }

void Speler::starten() {
  // Without a film there is nothing to start, and the engine is not loaded for it.
  if (!pad_.empty()) kern().starten();
}

void Speler::pauzeren() {
  if (!pad_.empty()) kern().pauzeren();
}

void Speler::stoppen() {
  // Without an engine nothing can be playing, so none is made just to stop it.
  if (s_->kern) s_->kern->stoppen();
}

double Speler::duur() const { return s_->kern ? s_->kern->duur() : 0; }

double Speler::positie() const { return s_->kern ? s_->kern->positie() : 0; }

// Unlike the questions, this makes the engine if needed, so that the value has somewhere to go.
void Speler::positie_zetten(double seconden) { kern().positie_zetten(seconden); }

double Speler::snelheid() const { return s_->kern ? s_->kern->snelheid() : 1; }

void Speler::snelheid_zetten(double snelheid) { kern().snelheid_zetten(snelheid); }

bool Speler::aan_einde() const { return s_->kern && s_->kern->aan_einde(); }

QImage Speler::beeld() const { return s_->kern ? s_->kern->beeld() : QImage(); }

long Speler::beelden() const { return s_->kern ? s_->kern->beelden() : 0; }

bool Speler::beeld_afwachten(std::chrono::milliseconds limiet) { return kern().beeld_afwachten(limiet); }

}  // namespace platform::media
