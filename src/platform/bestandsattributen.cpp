/*
 * Reads and changes the permission bits that serve as a file's read-only mark, and tests whether a
 * file is compressed. Setting and lifting the mark both fetch the mode through bestandsmodus
 * first, so a missing path or a folder gives false without a chmod. The compressed test asks an
 * installed provider if there is one, otherwise the inode.
 */
#include "platform/bestandsattributen.h"
#include "platform/deur.h"
#include "platform/herstel.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
std::function<bool(const std::string&)>& gecomprimeerd_bron() {
  static std::function<bool(const std::string&)> bron;
  // Being static, this registers the reset of the provider once, on the first call.
  static const bool herstel = platform::herstel_aanmelden([] { bron = nullptr; });
  (void)herstel;
  return bron;
}

mode_t huidig_masker() {
  // umask returns the old mask only by setting a new one, so the old one is put back at once.
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}
}  // namespace

bool geen_gewoon_bestand(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::optional<unsigned> bestandsmodus(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & 07777);
}

bool bestandsmodus_instellen(const std::string& pad, unsigned modus) {
  return ::chmod(pad.c_str(), static_cast<mode_t>(modus & 07777)) == 0;
}

bool alleen_lezen(const std::string& pad) {
  const auto m = bestandsmodus(pad);
  return m && (*m & 0222) == 0;
}

bool alleen_lezen_maken(const std::string& pad) {
  const auto m = bestandsmodus(pad);
  return m && bestandsmodus_instellen(pad, *m & ~0222u);
}

unsigned modus_zonder_markering(unsigned modus) {
  unsigned schrijven = S_IWUSR;
  if (modus & S_IRGRP) schrijven |= S_IWGRP;
  if (modus & S_IROTH) schrijven |= S_IWOTH;
  // Mode 0444 under mask 022 gains only 0200 and becomes 0644; 0440 under mask 002 becomes 0660.
  // The owner's bit is added again so that no mask can withhold it.
  schrijven &= ~static_cast<unsigned>(huidig_masker()) | S_IWUSR;
  return modus | schrijven;
}

bool schrijfbaar_maken(const std::string& pad) {
  const auto m = bestandsmodus(pad);
  return m && bestandsmodus_instellen(pad, modus_zonder_markering(*m));
}

bool gecomprimeerd_volgens_inode(const std::string& pad) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer.
  const int fd = platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int vlaggen = 0;
  const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0;
  ::close(fd);
  // A file system that does not answer the flags request counts as not compressed.
  return ok && (vlaggen & FS_COMPR_FL) != 0;
}

bool gecomprimeerd(const std::string& pad) {
  if (gecomprimeerd_bron()) return gecomprimeerd_bron()(pad);
  return gecomprimeerd_volgens_inode(pad);
}

void gecomprimeerd_instellen(std::function<bool(const std::string&)> bron) { gecomprimeerd_bron() = std::move(bron); }

}  // namespace platform
