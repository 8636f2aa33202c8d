#pragma once
// The member set of the converter components the program creates by class identifier: the
// program calls them by name, and a member a class lacks fails that one call with its error.
#include <string>

#include "platform/stuurprogrammas.h"

namespace platform {

// The slope-file converter ("slope_import.Conversie_slope_import"): turns every inclination
// export of a folder into a slope file of the same name. It may add the closing separator to
// `map`.
class Conversie_slope_import : public virtual Component {
 public:
  ~Conversie_slope_import() override;
  virtual void StartConversie(std::string& map);
};

}  // namespace platform
