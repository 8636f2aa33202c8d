#pragma once
// The panoramic viewer kit: plays a panoramic film in a window and shows the unfolded view of the
// pipe wall in a second one. The program builds the calls and their value lists; no kit is
// present on this platform, so nothing implements this yet and a panoramic film shows the black
// film instead.
#include <string>

namespace platform::media {

class PanoramoViewer {
 public:
  virtual ~PanoramoViewer() = default;
  virtual void CreateUse(long venster, const std::string& tekst) = 0;
  virtual void SetLang(const std::string& taal) = 0;
  virtual void SetParent(long venster, long ouder) = 0;
  virtual void SetUnfoldedViewParent(long venster) = 0;
  virtual void SetWindowPos(int soort, int links, int boven, int breedte, int hoogte) = 0;
  virtual void Show(long venster, bool tonen, const std::string& lijst) = 0;
  virtual void OpenUnfoldedView() = 0;
  virtual void FreeUse() = 0;
};

}  // namespace platform::media
