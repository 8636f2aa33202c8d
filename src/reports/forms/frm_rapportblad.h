#pragma once
// The report window: the sheet on which report descriptions are previewed, with its scroll bars,
// the menus that preview, print and page through a description, and the hidden pictures of the
// placements. The renderer (reports/rapportblad.h) does the work; the window gives it the sheet.
#include <QMainWindow>

#include "reports/rapportblad.h"

class QAction;
class QAbstractScrollArea;
class QLabel;
class QScrollBar;

namespace platform {
class Tekenbox;
}

class frm_rapportblad : public QMainWindow, public Rapport::Venster {
  Q_OBJECT
 public:
  explicit frm_rapportblad(QWidget* parent = nullptr);
  ~frm_rapportblad() override;

  // The renderer's view of the window.
  platform::Tekenvlak& blad() override;
  void blad_indelen(double breedte) override;
  void volgende_pagina(bool aan) override;
  void volgende_pagina_tonen() override;
  void overlay(const QImage* beeld, double links, double boven, double breedte, double hoogte) override;
  void gebeurtenissen() override;
  bool stoppen() override;

  // The menus; none starts while a run is under way.
  void mnu_scherm_Click();
  void mnu_printer_Click();
  void volgendepagina_Click();

  void HScroll1_Change();
  void VScroll1_Change();

  platform::Tekenbox* Picture1 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QLabel* Picbuf1 = nullptr;
  QLabel* Picbuf2 = nullptr;
  QLabel* Picbuf3 = nullptr;
  QAction* mnu_scherm = nullptr;
  QAction* mnu_printer = nullptr;
  QAction* volgendepagina = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void opdracht(void (Rapport::Rapportblad::*doe)());
  int binnenhoogte() const;
  // the scroll bars and the page's view at the window's present size
  void balken_indelen();
  void laden();

  QAbstractScrollArea* bladvlak_ = nullptr;  // the page's view, between the scroll bars
  bool bezig_ = false;
  bool volgende_aan_ = false;
  bool rpp_verborgen_ = false;
};

namespace Rapport {
// The report window, loaded when first asked for (shown or not); its unloading switches the
// photo card's preview back on.
frm_rapportblad& rapportvenster();
// The loaded window, or null.
frm_rapportblad* geladen_rapportvenster();
void rapportvenster_sluiten();
}  // namespace Rapport
