#pragma once
// The per-user program settings: application, section and key, as the registry's settings area
// offers them. One INI file per application in the user's config folder. Application, section
// and key names match regardless of letter case; any character may stand in a key or a value
// (a key can hold a whole file path) without it turning into a sub-section.
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The folder that holds the INI files. Default: $XDG_CONFIG_HOME/Kavorint (or ~/.config/Kavorint).
std::string settings_map();
// Tests and portable installs point the settings elsewhere; an empty text returns to the default.
void settings_map_instellen(const std::string& map);

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& standaard = {});
// Returns false when the file could not be written; the value then stays in memory only.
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

// Every section name of an application (for the settings export).
std::vector<std::string> GetAllSections(const std::string& app);

}  // namespace platform
