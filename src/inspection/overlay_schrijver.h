#pragma once
// Writes onto the data unit's overlay whose failures wait for a check point: a text that fails
// does not stop the texts after it, and the check point shows the last failure once, a text the
// unit did not take as a failed read is shown (see `Module1::schrijffout_tonen`).
#include <functional>
#include <memory>
#include <string>

#include "core/de_koppeling.h"
#include "platform/dialogs.h"
#include "platform/schrijffout.h"
#include "platform/stuurprogrammas.h"
#include "platform/waarde.h"

namespace Inspectie {

class Overlayschrijver {
 public:
  explicit Overlayschrijver(std::shared_ptr<platform::de_stuurprogramma> de) : de_(std::move(de)) {}
  void doe(const std::function<void(platform::de_stuurprogramma&)>& f) {
    try {
      if (!de_) throw platform::Apparaatfout("Object variable or With block variable not set: objde");
      f(*de_);
    } catch (const platform::Schrijffout& e) {
      fout_ = e.what();
      niet_genomen_ = true;
    } catch (const std::exception& e) {
      fout_ = e.what();
      niet_genomen_ = false;
    }
  }
  void zettekst(int x, int y, const std::string& t) {
    doe([&](platform::de_stuurprogramma& de) {
      platform::Waarde wx(x), wy(y), wt(t);
      de.zettekst_x_y(wx, wy, wt);
    });
  }
  // Shows the pending failure after `label` and forgets it.
  void controle(const std::string& label) {
    if (fout_.empty()) return;
    Module1::schrijffout_tonen(label, fout_, niet_genomen_);
    fout_.clear();
  }
  void vergeten() { fout_.clear(); }

 private:
  std::shared_ptr<platform::de_stuurprogramma> de_;
  std::string fout_;
  bool niet_genomen_ = false;  // the last failure: the unit did not take the write
};

}  // namespace Inspectie
