#pragma once
// `rank_manager`: the last ranked race list the phone delivered, and the roll-over of the ranked
// race record when a new race begins. Everything the server sends is outside input: numbers are
// parsed and checked here, names cleaned, and at most kMostRows rows kept.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rank_board.h"

namespace tarvik {

class Game;

// One reward tier of a ranked race: ranks up to `pos` that no earlier tier covers.
struct RankTier {
  bool crystal = false;  // "crystal" pays crystals, every other kind cash
  int count = 0;
  int pos = 0;
};

// One player of the board, checked: a value the server sent malformed is absent.
struct RankPlayer {
  std::string username;  // valid UTF-8, no control characters, at most kNameChars characters
  std::optional<double> score;
  std::string car_name;
  std::optional<int> car_rank;   // 1 to 4
  std::optional<int> car_power;  // the car's grade
};

// The list as the pages read it: the header fields and the rows in delivery order.
struct RankList {
  std::string race_name;  // "" means no list
  std::string start_date;
  std::string end_date;
  std::optional<int> my_rank;
  std::optional<double> my_score;
  std::string my_name;
  std::vector<RankPlayer> rows;
};

// Bounds of what the server may send.
inline constexpr std::size_t kMostRankRows = 50;
inline constexpr std::size_t kRankNameChars = 16;
inline constexpr double kMostRank = 10'000'000;
inline constexpr double kMostRankScore = 1e12;
inline constexpr double kMostRankReward = 1e9;
inline constexpr double kMostCarPower = 1e6;
inline constexpr std::string_view kRankBoard = "Rank";

// A whole number from 0 to `most` written in plain digits; nothing for anything else.
std::optional<double> ParseRankNumber(std::string_view text, double most);
// The tiers of the three "_"-joined texts; none (an empty list) for an empty kind text; nothing
// when the texts do not match part for part or a part is no whole number in range.
std::optional<std::vector<RankTier>> ParseRankTiers(std::string_view type, std::string_view count,
                                                    std::string_view pos);
// The tier a rank takes: the first whose limit is at least the rank; none for a rank of 0 or
// below (no placement) or beyond every limit.
const RankTier* TierForRank(std::span<const RankTier> tiers, int rank);
// A name as the board shows it: valid UTF-8 without control characters, cut to `chars`
// characters.
std::string CleanRankName(std::string_view raw, std::size_t chars = kRankNameChars);

class RankManager {
 public:
  explicit RankManager(Game& game);
  RankManager(const RankManager&) = delete;
  RankManager& operator=(const RankManager&) = delete;

  // The platform's calls for one reply.
  void ClearPlayerList(const platform::RankHeader& header);
  void AddRankList(const platform::RankRow& row);
  void RequestOver();

  const RankList& OnGetPlayerList() const { return m_playerList; }
  std::span<const RankTier> OnGetRankList() const { return m_RaceInfo; }

  // Asks the phone for the board's first kMostRankRows players.
  void RequestList();
  // Uploads a score with the current car (its key, evolve rank and grade).
  void UploadScore(double score);

  // The list is complete; cleared by the endless result after it uploaded a better score.
  bool m_over = false;

 private:
  Game& m_game;
  RankList m_playerList;
  std::vector<RankTier> m_RaceInfo;
  bool m_rowsCut = false;  // rows beyond kMostRankRows were dropped (logged once a reply)
};

}  // namespace tarvik
