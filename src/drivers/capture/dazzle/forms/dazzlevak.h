#pragma once
// The stream-capture control as a video window carries it: a picture box that shows the live
// picture of its control and takes the container's place and visibility.
#include <QLabel>

#include <functional>
#include <memory>

#include "drivers/capture/dazzle/dazzle.h"

namespace dazzle {

class Dazzlevak : public QLabel {
 public:
  Dazzlevak(std::unique_ptr<DazzleStreamCapture> besturing, QWidget* ouder);
  ~Dazzlevak() override;

  DazzleStreamCapture& besturing() { return *besturing_; }
  // A container property: the box takes it (twips, as the window's scale) and so does the control.
  void container_zetten(const std::string& naam, const platform::Waarde& waarde);

 private:
  struct Deel;
  std::shared_ptr<Deel> deel_;
  std::unique_ptr<DazzleStreamCapture> besturing_;
};

// The control a component's video window gets: ours over its source setting, or what a test puts.
using Besturingmaker = std::function<std::unique_ptr<DazzleStreamCapture>()>;
std::unique_ptr<DazzleStreamCapture> besturing_voor_bron(const std::string& bron_tekst);

// Puts a window above all others or back among them; place, size and visibility stay.
void bovenop_zetten(QWidget* venster, bool bovenop);
// Places a child by twips: left, top, width, height.
void plaatsen(QWidget* w, int links, int boven, int breed, int hoog);

}  // namespace dazzle
