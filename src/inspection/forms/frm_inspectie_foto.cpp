// The photo of the observation selected in the tree or under the pointer on the strip, in the
// preview `Image1` beside the tree; a photo already shown is not loaded again.
#include "inspection/forms/frm_inspectie.h"

#include <QLabel>
#include <QPixmap>
#include <QTabBar>

#include "core/haken.h"
#include "core/module1.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/observatiefoto.h"
#include "platform/deur_beeld.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

void Frm_inspectie::foto_zetten(const std::string& fotonaam, std::string& lokatie_foto) {
  const std::string geen = platform::bestaand_pad(platform::programmamap(), "geenfoto.jpg");
  std::string pad = Inspectie::foto_zoeken(fotonaam, lokatie_foto);
  if (pad.empty()) pad = geen;
  if (pad == foto_getoond) return;
  // Read through the door: a pipe or a device under a photo's name is told, never waited on; it
  // stays the photo shown, so that the pointer passing over it again does not tell it again.
  std::string melding;
  QPixmap beeld = QPixmap::fromImage(platform::beeld_lezen(pad, melding));
  if (beeld.isNull()) {
    if (melding.empty()) pad = geen;
    beeld = QPixmap::fromImage(platform::beeld_lezen(geen));
  }
  foto_getoond = pad;
  if (!melding.empty()) platform::MsgBox(melding, platform::vbOKOnly | platform::vbExclamation);
  diagram::foto_schalen(Image1, beeld, SSTab1->width(), Picture2->height());
}

void Frm_inspectie::foto_koppelen() {
  auto& h = Module1::haken();
  h.foto_zetten = [this](const std::string& fotonaam, const std::string& map) {
    // The folder the viewer function's photo setting gives becomes the file's photo folder.
    std::string lokatie = map;
    foto_zetten(fotonaam, lokatie);
    if (lokatie != map) Module1::state().fotomap = lokatie;
  };
  h.foto_wissen = [this] {
    Image1->clear();
    foto_getoond.clear();
  };
}
