#pragma once
// A file's bytes mapped read-only into memory, so that a reader takes them where the system keeps
// them instead of having them copied into a buffer of its own: on a large file that copy costs
// more than a third of splitting its lines. A mapped file that another program shortens while it
// is read would end the program (the system signals a bus error for a page past the new end):
// here such a page reads as zeros instead, and the mapping tells that it lost bytes, so that the
// reader can report a read that failed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Bestandskaart {
 public:
  // Maps `lengte` bytes of the open file `fd` from byte `van` (a multiple of the page size). The
  // file's descriptor may be closed afterwards.
  Bestandskaart(int fd, int64_t van, std::size_t lengte);
  ~Bestandskaart();
  Bestandskaart(const Bestandskaart&) = delete;
  Bestandskaart& operator=(const Bestandskaart&) = delete;

  // False when the system would not map the file (the reader then reads it as before).
  bool open() const { return adres_ != nullptr; }
  const char* adres() const { return adres_; }
  std::size_t lengte() const { return lengte_; }
  // Makes the pages of bytes [van, van + n) present at once: taken as they are first read, they
  // cost the processor a fault for every few of them.
  void inlezen(std::size_t van, std::size_t n) const;
  // A page was gone when it was read: the file was shortened (or its disk failed) meanwhile.
  bool bytes_verloren() const;

  static std::size_t paginagrootte();

 private:
  char* adres_ = nullptr;
  std::size_t lengte_ = 0;
  int plaats_ = -1;  // its place among the mappings the bus error handler knows
};

// The bytes of a mapping made present at once, from its start: a file beyond it (a large file, or
// one of zeros with no blocks on the disk) has its pages come as they are read, so that a reader
// that stops early never waits for, nor holds, the pages of the whole file.
inline constexpr std::size_t kInleesgrens = std::size_t{32} << 20;

// The whole regular file at `pad` mapped, its first kInleesgrens bytes made present, when it holds at least
// `minstens` bytes (and at least one); none for a pipe, a device or a file that cannot be opened
// or mapped, which the caller then reads as before. Opened without waiting for a pipe's writer.
std::unique_ptr<Bestandskaart> hele_bestand_in_kaart(const std::string& pad, std::size_t minstens = 1);

}  // namespace platform
