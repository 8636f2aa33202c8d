#pragma once
// The water-level export on the slope viewer's "Alles printen": released with the right button it
// runs every measurement against the sewer system's highest water levels and writes the
// observations for the management system.
class frm_helling;

namespace slope {
// Lets `venster`'s "Alles printen" start the export on a release of the right button.
void waterstand_export_koppelen(frm_helling& venster);
// The export over every measurement of the window's list, each drawn in turn.
void waterstanden_exporteren(frm_helling& venster);
}  // namespace slope
