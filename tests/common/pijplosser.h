#pragma once
// Lets a writer held in a pipe go after a while (a reader opens it and holds it until the end),
// so that a test whose writer waits on the pipe ends instead of waiting for ever.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class Pijplosser {
 public:
  explicit Pijplosser(std::string pad) : pad_(std::move(pad)), draad_([this] {
    for (int i = 0; i < 300 && !klaar_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int fd = klaar_ ? -1 : ::open(pad_.c_str(), O_RDONLY | O_NONBLOCK);
    while (fd >= 0 && !klaar_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fd >= 0) ::close(fd);
  }) {}
  ~Pijplosser() {
    klaar_ = true;
    draad_.join();
  }
  Pijplosser(const Pijplosser&) = delete;
  Pijplosser& operator=(const Pijplosser&) = delete;

 private:
  std::string pad_;
  std::atomic<bool> klaar_{false};
  std::thread draad_;
};

}  // namespace testsupport
