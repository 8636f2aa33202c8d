#pragma once
// The panoramic viewer: shows a panoramic film (from a forward-looking wide-angle camera) in a
// window as a perspective view the user looks around in, and the unfolded pipe wall in a second
// window. The program builds the calls and their value lists; the viewer of this platform is
// `PanoramoViewer` (platform/media/forms/panoramoviewer.h). A window is passed as its widget.
#include <string>

class QWidget;

namespace platform::media {

class IPanoramoViewer {
 public:
  virtual ~IPanoramoViewer() = default;
  // Starts using the viewer for a window; `tekst` is "," followed by the program's folder.
  virtual void CreateUse(QWidget* venster, const std::string& tekst) = 0;
  virtual void SetLang(const std::string& taal) = 0;
  // The view stands in `ouder`.
  virtual void SetParent(QWidget* venster, QWidget* ouder) = 0;
  // The unfolded view stands in `ouder`.
  virtual void SetUnfoldedViewParent(QWidget* ouder) = 0;
  virtual void SetWindowPos(int soort, int links, int boven, int breedte, int hoogte) = 0;
  // Shows the film of the value list (see `Toonlijst`), or closes the view.
  virtual void Show(QWidget* venster, bool tonen, const std::string& lijst) = 0;
  virtual void OpenUnfoldedView() = 0;
  // Frees everything the viewer made for the window.
  virtual void FreeUse(QWidget* venster) = 0;
  // Adds the viewer's own menu to the context menu of `venster` at `positie` (-1: at the end);
  // `masker` says which items it shows.
  virtual void AddPanoramoViewerMenu(QWidget* venster, int positie, int masker) = 0;
};

}  // namespace platform::media
