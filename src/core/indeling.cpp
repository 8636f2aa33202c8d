/*
 * Computes the rectangles of the inspection window's controls from the main window's inner size
 * and the sizes that controls keep. Each rectangle builds on earlier ones: the frames fill the
 * space under the tabs, the tree and the diagram strip divide the last frame, and pictures and
 * buttons are hung on the strip's edges. Nothing is drawn or kept here.
 */
#include "core/indeling.h"

namespace Module1 {

std::map<std::string, Rechthoek> inspectievenster_indeling(const IndelingInvoer& in) {
  std::map<std::string, Rechthoek> r;
  if (in.H < 500 || in.W < 500) return r;
  const double W = in.W;
  const double H = in.H;
  r["SSTab1"] = {0, 0, W, in.tab_hoogte};
  for (const char* frame : {"Frame8_0", "Frame8_1", "Frame8_2"}) r[frame] = {0, in.tab_hoogte, W, H - in.tab_hoogte};
  const Rechthoek f0 = r["Frame8_0"];
  const Rechthoek ftv = {0, 0, f0.wijdte * 0.5, f0.hoogte};
  r["FolderTreeview1"] = ftv;
  r["File1"] = {ftv.wijdte, ftv.boven, ftv.wijdte, ftv.hoogte};

  const Rechthoek f2 = r["Frame8_2"];
  const Rechthoek tv = {0, 0, f2.wijdte * 0.4, f2.hoogte};
  r["TreeView1"] = tv;
  const Rechthoek p2 = {tv.links + tv.wijdte, tv.boven, f2.wijdte * 0.2, tv.hoogte - 200};
  r["Picture2"] = p2;
  Rechthoek img;
  // The image takes the width that tree and strip leave: in a frame 10000 wide the tree ends at
  // 4000 and the strip at 6000, so 4000 remains.
  img.links = p2.links + p2.wijdte;
  img.boven = p2.boven + p2.hoogte / 2;
  img.wijdte = f2.wijdte - img.links;
  img.hoogte = p2.hoogte / 2;
  r["Image1"] = img;
  // The video area and the hidden picture stand in the window itself, not in the inspection panel:
  // they are placed below the tab row, so that they never cover the tabs.
  r["Picture10"] = {img.links, in.tab_hoogte + img.boven, f2.wijdte - img.links, p2.hoogte / 2};
  r["Check5"] = {img.links, img.boven - in.check5_hoogte, img.wijdte, in.check5_hoogte};
  r["picVideoWindow"] = {img.links, in.tab_hoogte + p2.boven, f2.wijdte - img.links,
                         (p2.hoogte - 2 * in.picture2_rand) / 2};

  // The buttons form a column that ends 150 twips left of the strip, each hung under the one
  // before. Like the video area they are placed below the tab height; the frame starts at 0, so
  // its horizontal positions need no shift.
  const Rechthoek p3 = {p2.links - in.picture3_wijdte - 150, in.tab_hoogte, in.picture3_wijdte, in.picture3_hoogte};
  r["Picture3"] = p3;
  const Rechthoek p4 = {p3.links + p3.wijdte - in.picture4_wijdte, p3.boven + p3.hoogte, in.picture4_wijdte,
                        in.picture4_hoogte};
  r["Picture4"] = p4;
  const Rechthoek p5 = {p2.links - in.picture5_wijdte - 150, p4.boven + p4.hoogte, in.picture5_wijdte,
                        in.picture5_hoogte};
  r["Picture5"] = p5;
  r["Picture6"] = {p5.links + p5.wijdte - in.picture6_wijdte, p5.boven + p5.hoogte, in.picture6_wijdte,
                   in.picture6_hoogte};
  // Against the tree's right edge and centred on its height.
  r["Frame9"] = {tv.wijdte - in.frame9_wijdte, tv.boven + tv.hoogte / 2 - in.frame9_hoogte / 2, in.frame9_wijdte,
                 in.frame9_hoogte};
  return r;
}

}  // namespace Module1
