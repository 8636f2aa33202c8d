#pragma once
// The connection under Databank. It stands in a library of its own beside the platform's
// (libkv_platform_databank.so), which brings Qt's SQL library: a connection loads it when it is
// first used, so that the program starts without it. Its members do what Databank's say.
#include <string>
#include <vector>

#include "platform/databank.h"

namespace platform {

class Databankkern {
 public:
  virtual ~Databankkern() = default;
  virtual bool openen(const Databankgegevens& g, std::string& fout) = 0;
  virtual bool is_open() const = 0;
  virtual void sluiten() = 0;
  virtual Rijen uitvoeren(const std::string& opdracht, const std::vector<QVariant>& waarden) = 0;
  virtual void beginnen() = 0;
  virtual void vastleggen() = 0;
  virtual void terugdraaien() = 0;
};

}  // namespace platform

// What the connection's library exports: a new connection, not yet open.
extern "C" platform::Databankkern* kv_databankkern_maken();
