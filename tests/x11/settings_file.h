// The program's settings file as found on disk after a run.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace x11test {

inline constexpr char kSettingsName[] = "Ravelon.ini";
// The saver's settings file as found under the configuration folder.
inline constexpr char kSaverSettingsPath[] = "ravelon/Ravelon.ini";

// A settings file the program would have to rewrite if it saved: one key only.
inline constexpr char kFewBallsFile[] = "[CurrentSettings]\r\nBallCount=3\r\n";
inline constexpr int kFewBalls = 3;

// What a run that changes nothing writes where no file was.
extern const char *const kDefaultFile;

// The keys and values of a file in the INI layout with the one section "CurrentSettings" and
// CR LF line ends; nullopt when the bytes are laid out otherwise or a key comes twice.
std::optional<std::map<std::string, std::string>> ParseSettings(const std::string &bytes);

} // namespace x11test
