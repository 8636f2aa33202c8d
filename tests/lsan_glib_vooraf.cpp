// Checked build only, in every program: GLib is started before any other library, inside a window
// in which the leak check looks away. GLib's start-up makes the first block of its table of names
// and keeps it once the table grows; that block's stack holds nothing but GLib's own frames
// (without names) and the loader's. The loader's frames are also those of every static
// initialiser of our own libraries and components, so no leak rule can name them; the window
// holds only GLib and the system libraries it needs, started here ahead of the rest.
//
// The C library is among those: started this early, by the loader on our behalf, it takes the
// environment and the program's name from what the loader holds, which is nothing yet. So the
// environment is set before, where the loader takes it from, and the name after: without them
// the program would see an empty environment (no DISPLAY, no QT_QPA_PLATFORM, no HOME) and no
// name of its own.
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void glib_vooraf_starten(int argc, char** argv, char** envp) {
  environ = envp;
  __lsan_disable();
  // loaded with the program already: this only runs its start-up, and nothing where it is absent
  dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
  __lsan_enable();
  if (argc > 0 && argv[0]) {
    program_invocation_name = argv[0];
    char* schuin = std::strrchr(argv[0], '/');
    program_invocation_short_name = schuin ? schuin + 1 : argv[0];
  }
}

// Before the loader starts any library.
__attribute__((section(".preinit_array"), used)) void (*const glib_vooraf)(int, char**, char**) = glib_vooraf_starten;

}  // namespace
