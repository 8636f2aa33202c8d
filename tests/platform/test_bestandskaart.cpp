// A mapped file shortened by another program: its lost pages read as zeros and the mapping says
// so, while a bus error anywhere else still ends the program as it would have.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "common/testsupport.h"
#include "platform/bestandskaart.h"

namespace {

// Under the address checker the bus error handed on reaches the checker's own handler, which
// reports it and ends the program with status 1 instead of dying of the signal.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAdrescontrole = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAdrescontrole = true;
#else
constexpr bool kAdrescontrole = false;
#endif
#else
constexpr bool kAdrescontrole = false;
#endif

bool beeindigd_door_busfout(int status) {
  if (kAdrescontrole) return ::testing::ExitedWithCode(1)(status);
  return ::testing::KilledBySignal(SIGBUS)(status);
}

TEST(Bestandskaart, LostPagesReadAsZerosAndOtherBusErrorsStillEndTheProgram) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("kaart.bin");
  const size_t pagina = platform::Bestandskaart::paginagrootte();
  testsupport::schrijf_bestand(pad, std::string(3 * pagina, 'k'));
  const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    platform::Bestandskaart kaart(fd, 0, 3 * pagina);
    ASSERT_TRUE(kaart.open());
    EXPECT_EQ(kaart.adres()[2 * pagina], 'k');
    EXPECT_FALSE(kaart.bytes_verloren());
    ASSERT_EQ(::truncate(pad.c_str(), static_cast<off_t>(pagina / 2)), 0);
    EXPECT_EQ(kaart.adres()[0], 'k');
    EXPECT_EQ(kaart.adres()[pagina + 7], 0);
    EXPECT_EQ(kaart.adres()[2 * pagina], 0);
    EXPECT_TRUE(kaart.bytes_verloren());
  }
  testsupport::schrijf_bestand(pad, std::string(3 * pagina, 'k'));
  EXPECT_EXIT(
      {
        const platform::Bestandskaart kaart(fd, 0, pagina);
        auto* eigen = static_cast<const volatile char*>(::mmap(nullptr, 3 * pagina, PROT_READ, MAP_SHARED, fd, 0));
        if (!kaart.open() || eigen == MAP_FAILED || ::truncate(pad.c_str(), 0) != 0) ::_exit(2);
        const char c = eigen[2 * pagina];
        ::_exit(c == 0 ? 0 : 1);
      },
      beeindigd_door_busfout, kAdrescontrole ? "AddressSanitizer: BUS" : "");
  ::close(fd);
}

}  // namespace
