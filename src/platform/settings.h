#pragma once
// The per-user program settings: application, section and key, as the registry's settings area
// offers them. One INI file per application in the user's config folder. Application, section
// and key names match regardless of letter case; any character may stand in a key or a value
// (a key can hold a whole file path) without it turning into a sub-section.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The folder that holds the INI files. Default: $XDG_CONFIG_HOME/Kavorint (or ~/.config/Kavorint).
std::string settings_map();
// Tests and portable installs point the settings elsewhere; an empty text returns to the default.
void settings_map_instellen(const std::string& map);

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& standaard = {});
// Returns false when the file could not be written; the value then stays in memory only. The
// file is written whole or not at all (a full disk leaves the old file), and a failure is told
// to the user once, until a write succeeds again. A file or folder the user made read-only is
// refused.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& waarde);
// An empty key deletes the whole section; an empty section the whole application.
bool DeleteSetting(const std::string& app, const std::string& section = {}, const std::string& key = {});
// Every key of a section with its value, in the order they were first saved.
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section);
// An application that keeps a secret (a password): its file is written readable and writable by
// its owner alone (mode 0600), from the next write on.
void besloten_toepassing(const std::string& app);

// The text of the failure shown to the user, from the program's messages in the user's language:
// the settings file and the reason (errno `fout`). Unset: a Dutch text and the system's reason.
void settings_melding_instellen(std::function<std::string(const std::string& pad, int fout)> tekst);
// Fault injection for tests: called at each step of a write ("schrijven" before each part of at
// most 8 KB, "fsync", "hernoemen"); a non-zero errno makes that step fail with it.
void settings_schrijfstap_instellen(std::function<int(std::string_view stap)> haak);

// Every section name of an application (for the settings export).
std::vector<std::string> GetAllSections(const std::string& app);

}  // namespace platform
