/*
 * Checks dates and seeds, picks the start time and the save's place, and answers whether a level
 * or car exists. The checks return an empty string for good input and a message otherwise, the
 * form CLI11 expects of a validator. Catalogue sets up a silent platform and game of its own and
 * loads just the car and level tables, so a lookup touches no other game instance.
 */
#include "apps/tarvik/common.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/headless_platform.h"

namespace tarvik::app {

namespace {

std::optional<SystemTime> ParseDate(const std::string& text) {
  // YYYY-MM-DD, each part all digits.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Succeeds only if all n characters are used, so "3-" or "1 " fails. from_chars does take a
  // minus sign for an int, but the range test below refuses the resulting negative or zero value.
  auto part = [&](std::size_t at, std::size_t n) -> std::optional<int> {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + n, value);
    if (ec != std::errc() || end != text.data() + at + n) return std::nullopt;
    return value;
  };
  const auto y = part(0, 4), m = part(5, 2), d = part(8, 2);
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 is a leap year and 2000 is one by the rule of 400, but 1900 is not. February 2024 thus
  // gets 28 + 1 = 29 days.
  const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
  const int days = kDays[*m - 1] + (*m == 2 && leap ? 1 : 0);
  if (*d > days) return std::nullopt;
  return SystemTime{*y, *m, *d, 12, 0, 0};
}

}  // namespace

std::string CheckDate(const std::string& date) {
  if (ParseDate(date)) return {};
  return "the date is a day of the calendar written YYYY-MM-DD, like 2026-03-10, not " + date;
}

SystemTime StartTime(const std::string& date) {
  if (!date.empty()) {
    // Text that is no date falls through to the real clock without a word, so callers that must
    // refuse it run CheckDate first.
    if (const std::optional<SystemTime> pinned = ParseDate(date)) return *pinned;
  }
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  return SystemTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<std::filesystem::path> DefaultSavePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset; otherwise the path would become relative to
  // the current folder.
  if (xdg && *xdg) return std::filesystem::path(xdg) / "tarvik" / "save.db";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tarvik" / "save.db";
  return std::nullopt;
}

std::optional<std::string> MakeSaveFolder(const std::filesystem::path& save) {
  const std::filesystem::path folder = save.parent_path();
  // A bare file name has no folder to create, and nullopt means success here.
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create the folder " + folder.string() + " for the save: " + ec.message();
  return std::nullopt;
}

std::string CheckSeed(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    return "the seed must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + text;
  }
  return {};
}

Catalogue::Catalogue() : m_platform(std::make_unique<headless::HeadlessPlatform>()) {
  m_platform->log.SetEnabled(false);
  // The game is built on the platform's view, so the platform comes first. It is also declared
  // first in the class and therefore destroyed last.
  m_game = std::make_unique<Game>(m_platform->View());
  m_game->car_data.Init();
  m_game->level_data.Init();
}

// Defined here because the header only forward-declares Game and HeadlessPlatform, and unique_ptr
// needs complete types to delete them.
Catalogue::~Catalogue() = default;

bool Catalogue::HasLevel(std::string_view level) const {
  // A malformed name is answered with false, just like a well-formed one that the table lacks.
  const std::optional<headless::LevelName> name = headless::ParseLevelName(level);
  return name && m_game->level_data.FindLevelData(name->type, name->index) != nullptr;
}

bool Catalogue::HasCar(std::string_view car) const { return m_game->car_data.GetCarRow(car) != nullptr; }

}  // namespace tarvik::app
