#pragma once
// The serial device under CommPoort. It stands in a library of its own beside the platform's
// (libkv_platform_serieel.so), which brings Qt's serial port library and the device library
// under it: a port loads it when it first opens, so that the program starts without them.
#include <memory>
#include <string>

#include "platform/poort.h"

class QIODevice;

namespace platform {

class Seriekern {
 public:
  virtual ~Seriekern() = default;
  // The device, to be opened, read, written and closed as any; its waits block.
  virtual QIODevice& apparaat() = 0;
  // The line's settings and handshake (0 none, 1 XON/XOFF, 2 RTS/CTS), before or after the open.
  virtual void lijn_zetten(const Lijninstelling& l, int handshake) = 0;
};

// The device on `pad` from its library, loaded at the first call; null when the library cannot be
// loaded, with the reason in `waarom`.
std::unique_ptr<Seriekern> seriekern_maken(const std::string& pad, std::string* waarom);

}  // namespace platform

// What the serial library exports: a new device on `pad`, not yet open.
extern "C" platform::Seriekern* kv_seriekern_maken(const char* pad);
