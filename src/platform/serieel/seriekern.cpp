// The serial device under CommPoort on Qt's serial port library: the one source of the program
// that uses it.
#include "platform/seriekern.h"

#include <QSerialPort>

namespace platform {
namespace {

class QtSeriekern : public Seriekern {
 public:
  explicit QtSeriekern(const char* pad) { p_.setPortName(QString::fromUtf8(pad)); }
  QIODevice& apparaat() override { return p_; }
  void lijn_zetten(const Lijninstelling& l, int handshake) override {
    p_.setBaudRate(l.baud);
    p_.setParity(l.pariteit == 'o'   ? QSerialPort::OddParity
                 : l.pariteit == 'e' ? QSerialPort::EvenParity
                                     : QSerialPort::NoParity);
    p_.setDataBits(static_cast<QSerialPort::DataBits>(l.databits));
    p_.setStopBits(l.stopbits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    p_.setFlowControl(handshake == 1   ? QSerialPort::SoftwareControl
                      : handshake == 2 ? QSerialPort::HardwareControl
                                       : QSerialPort::NoFlowControl);
  }

 private:
  QSerialPort p_;
};

}  // namespace
}  // namespace platform

extern "C" platform::Seriekern* kv_seriekern_maken(const char* pad) { return new platform::QtSeriekern(pad); }
