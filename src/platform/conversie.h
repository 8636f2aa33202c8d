#pragma once
// The member set of the converter components the program creates by class identifier: the
// program calls them by name, and a member a class lacks fails that one call with its error.
#include <cstdint>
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

// The DXF drawing writer ("KB_naar_Acad.clsKBnaarDXF"): a drawing of a sewer network from the
// drawing text files of a folder, a one-line test drawing, and the user's locale texts.
class clsKBnaarDXF : public virtual Component {
 public:
  ~clsKBnaarDXF() override;
  virtual void SchrijfTest();
  virtual void SchrijfTekening(std::string& DoelBestand, std::string& BronPutten, std::string& BronStrengen,
                               std::string& Verklaringbestand, std::string& MaatlijnBestand);
  virtual std::string GetUserLocaleInfo(std::int32_t Locale, std::int32_t LCType);
};

}  // namespace platform
