#pragma once
// Frames of a live source shown in a picture box: frames may come from any thread, the newest
// wins, and the window's thread paints it scaled to the box. A box that is gone or hidden shows
// nothing.
#include <QImage>
#include <QLabel>

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class Beeldvak {
 public:
  // `doel`: the box at this moment (null when there is none).
  explicit Beeldvak(std::function<QLabel*()> doel);
  void tonen(const QImage& beeld);
  // No frame reaches a box any more.
  void loskoppelen();

 private:
  struct Deel {
    std::mutex m;
    QImage beeld;
    bool gepland = false;
    std::function<QLabel*()> doel;
  };
  std::shared_ptr<Deel> d_;
};

}  // namespace platform
