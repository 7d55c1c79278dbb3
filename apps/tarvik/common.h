#pragma once
// What the subcommands share: exit codes, the clock of a run, the save's file and folder, and the
// catalogue checks that refuse an option before anything runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/system_time.h"

namespace tarvik {
class Game;
namespace headless {
class HeadlessPlatform;
}
}  // namespace tarvik

namespace tarvik::app {

// The command did what was asked.
inline constexpr int kExitOk = 0;
// The command ran and could not do it: a save that cannot be used or written, a race that did
// not start or close, a file that does not load or check.
inline constexpr int kExitFailed = 1;
// The command line asks for what cannot be: an unknown subcommand or option, a value out of
// range, a level, car or folder that does not exist. Nothing was run.
inline constexpr int kExitUsage = 2;

// The local time a run starts at: the real local clock, or noon of the day `date` names
// ("YYYY-MM-DD") for a run that is to be repeated exactly. Simulated time (frames, fuel waits,
// days away) moves on from there. Every command takes it (mend: boot ran on the real date and race
// and career on a fixed one, so one save's date jumped back and forth and its daily progress reset).
SystemTime StartTime(const std::string& date);
// Why `date` is no date of the form YYYY-MM-DD; empty when it is one. For a CLI11 check.
std::string CheckDate(const std::string& date);

// $XDG_DATA_HOME/tarvik/save.db, else ~/.local/share/tarvik/save.db; nothing without either.
std::optional<std::filesystem::path> DefaultSavePath();
// Creates the folder that is to hold the save; the cause when it cannot be.
std::optional<std::string> MakeSaveFolder(const std::filesystem::path& save);

// Why `text` is no seed (a whole number of 64 bits); empty when it is one.
std::string CheckSeed(const std::string& text);

// The level and car catalogues, for checks before a run.
class Catalogue {
 public:
  Catalogue();
  ~Catalogue();
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  // A level "<chapter>_<index>" of the catalogue ("0_1" the endless race).
  bool HasLevel(std::string_view level) const;
  bool HasCar(std::string_view car) const;

 private:
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  std::unique_ptr<Game> m_game;
};

}  // namespace tarvik::app
