#pragma once
// A raw pseudo-terminal pair: the driver opens the slave's path as its serial port, the simulator
// reads and writes the master. The slave stays open here too, so that its line settings can be
// read and the pair lives on while the driver closes and opens again.
#include <string>

namespace sim {

class PtyPaar {
 public:
  PtyPaar();
  ~PtyPaar();
  PtyPaar(const PtyPaar&) = delete;
  PtyPaar& operator=(const PtyPaar&) = delete;

  const std::string& pad() const { return pad_; }
  int master() const { return master_; }
  void schrijven(const std::string& bytes);
  // What arrives within `limiet_ms` (monotonic), returning early once `n` bytes came.
  std::string lezen(std::size_t n, int limiet_ms);
  // The line settings the driver set, as "4800,o,8,1 0" (baud, parity, data bits, stop bits,
  // handshake). A pseudo-terminal keeps neither the parity-enable flag nor the data bits, so odd
  // parity shows by its odd flag alone and the data bits always read 8.
  std::string lijninstelling() const;

 private:
  int master_ = -1;
  int slaaf_ = -1;
  std::string pad_;
};

}  // namespace sim
