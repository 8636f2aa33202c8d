#pragma once
// What the main window needs of the inspection window it holds: it lays it out, shows it and
// closes it. The inspection window itself lives with the inspection subsystem.
#include <QWidget>

#include "core/indeling.h"

class Inspectievenster : public QWidget {
 public:
  using QWidget::QWidget;
  // Places the window's controls by the layout (twips, each relative to its container).
  virtual void indeling_toepassen(const std::map<std::string, Module1::Rechthoek>& indeling) = 0;
  // The sizes the layout keeps and the tab strip's height, as they read back now (twips).
  virtual Module1::IndelingInvoer indeling_invoer() const = 0;
  virtual int huidige_tab() const = 0;
  virtual void tab_kiezen(int tab) = 0;
  // The window's own load: captions, settings, devices. The frame calls it once, after the frame
  // is on screen and outside any show or paint, since the load asks questions and rebuilds menus.
  virtual void laden() = 0;
  // Closes the devices that must be closed before the windows unload (the frame's shutdown).
  virtual void apparaten_sluiten() {}
  // The program ends during an observation entry: the entry ends as its Esc ends it.
  virtual void invoer_afbreken() {}
  // The window's own unload: saves its settings and releases what it holds.
  virtual void ontladen() = 0;
};
