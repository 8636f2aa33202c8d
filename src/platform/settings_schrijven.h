#pragma once
// How the settings file is written (platform/settings.h): whole or not at all, every write
// checked and flushed to the disk before the new file takes the old one's name, so that a full
// disk leaves the old file. A failed write is told to the user once, until a write succeeds
// again; the value stays in memory. A file or folder the user made read-only is refused.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The text of the failure shown to the user, from the program's messages in the user's language:
// the settings file and the reason (errno `fout`). Unset: a Dutch text and the system's reason.
void settings_melding_instellen(std::function<std::string(const std::string& pad, int fout)> tekst);
// Fault injection for tests: called at each step of a write ("schrijven" before each part of at
// most 8 KB, "fsync", "hernoemen"); a non-zero errno makes that step fail with it.
void settings_schrijfstap_instellen(std::function<int(std::string_view stap)> haak);

}  // namespace platform
