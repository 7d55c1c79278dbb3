/*
 * Checks the phone's reply about the ranked race and merges it into the saved record. A reply
 * arrives as ClearPlayerList with the header, AddRankList for each row, then RequestOver, which
 * raises m_over for the page that waits for it. The header step does the record work: it rolls the
 * race over when the name changes, then settles the score between server and device, and may call
 * UploadScore on its own. The free functions do the parsing and cleaning and touch no shared
 * state.
 */
#include "screens/ranked/rank_manager.h"

#include <cstdint>

#include "common/number_text.h"
#include "core/records/record_level.h"
#include "core/records/record_rank.h"
#include "data/car_data.h"
#include "game/game.h"

namespace tarvik {

namespace {

// The ranked race is the endless mode's: its scores are endless scores.
constexpr std::string_view kEndlessLevel = "0_1";

// Part `n` (from 0) of a "_"-joined text, and how many parts it has.
std::size_t PartCount(std::string_view text) {
  std::size_t n = 1;
  for (char c : text) n += c == '_' ? 1 : 0;
  return n;
}
// Cuts n leading parts away and takes what stands before the next separator: part 1 of "a_b_c"
// goes through "b_c" to "b". The view points into the caller's text.
std::string_view Part(std::string_view text, std::size_t n) {
  for (; n > 0; --n) {
    const std::size_t cut = text.find('_');
    if (cut == std::string_view::npos) return {};
    text.remove_prefix(cut + 1);
  }
  return text.substr(0, text.find('_'));
}

bool IsControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp < 0xa0); }

}  // namespace

std::optional<double> ParseRankNumber(std::string_view text, double most) {
  // Fifteen digits stay below 2^53, so each step of the sum is exact in a double. Leading zeros
  // count towards the fifteen.
  if (text.empty() || text.size() > 15) return std::nullopt;
  double value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// Types "crystal_cash", counts "50_200" and limits "1_10" give 50 crystals up to rank 1 and 200
// cash up to rank 10. One bad part refuses the whole set. The bounds of 1e9 and 1e7 keep both
// casts within an int.
std::optional<std::vector<RankTier>> ParseRankTiers(std::string_view type, std::string_view count,
                                                    std::string_view pos) {
  std::vector<RankTier> tiers;
  if (type.empty()) return tiers;
  const std::size_t n = PartCount(type);
  if (PartCount(count) != n || PartCount(pos) != n) return std::nullopt;
  tiers.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<double> amount = ParseRankNumber(Part(count, i), kMostRankReward);
    const std::optional<double> limit = ParseRankNumber(Part(pos, i), kMostRank);
    if (!amount || !limit || *limit < 1) return std::nullopt;
    tiers.push_back({Part(type, i) == "crystal", static_cast<int>(*amount), static_cast<int>(*limit)});
  }
  return tiers;
}

const RankTier* TierForRank(std::span<const RankTier> tiers, int rank) {
  // Mended: a rank of 0 or below is no placement and takes no tier (it would take the first).
  if (rank <= 0) return nullptr;
  // Goes by stored order, which is the order sent: with limits 1, 10 and 100, rank 7 takes the
  // second tier and rank 101 none. The pointer lasts only as long as the caller's tiers.
  for (const RankTier& tier : tiers) {
    if (tier.pos >= rank) return &tier;
  }
  return nullptr;
}

std::string CleanRankName(std::string_view raw, std::size_t chars) {
  std::string out;
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < raw.size() && kept < chars) {
    const auto b = static_cast<unsigned char>(raw[i]);
    // The leading bits of the first byte give the length: 0xe4 has 0xe on top and so starts three
    // bytes. A stray continuation byte gives 0.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > raw.size()) {
      ++i;  // a byte that starts no character
      continue;
    }
    // The mask keeps the payload bits of the first byte: 0x1f for two bytes, 0x0f for three, 0x07
    // for four.
    std::uint32_t cp = len == 1 ? b : b & (0x7f >> len);
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(raw[i + k]);
      if ((c & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past the last character are no characters either.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kLeast[len] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) {
      // Only the first byte is dropped, so a good character right behind a broken start is still
      // read.
      ++i;
      continue;
    }
    if (!IsControl(cp)) {
      out.append(raw.substr(i, len));
      ++kept;
    }
    i += len;
  }
  return out;
}

RankManager::RankManager(Game& game) : m_game(game) { m_playerList.rows.reserve(kMostRankRows); }

void RankManager::ClearPlayerList(const platform::RankHeader& h) {
  RankList& list = m_playerList;
  list.race_name = CleanRankName(h.race_name, 64);
  list.start_date = CleanRankName(h.start_date, 32);
  list.end_date = CleanRankName(h.end_date, 32);
  list.my_name = CleanRankName(h.my_name);
  list.my_rank.reset();
  list.my_score.reset();
  list.rows.clear();
  m_rowsCut = false;
  if (const std::optional<double> rank = ParseRankNumber(h.my_rank, kMostRank)) {
    list.my_rank = static_cast<int>(*rank);
  } else if (!h.race_name.empty()) {
    m_game.Log("rank_manager: my_rank refused: \"" + CleanRankName(h.my_rank, 24) + "\"");
  }
  list.my_score = ParseRankNumber(h.my_score, kMostRankScore);
  if (!list.my_score && !h.race_name.empty()) {
    m_game.Log("rank_manager: my_score refused: \"" + CleanRankName(h.my_score, 24) + "\"");
  }
  // The tiers are replaced even when the reply has no race name, since the early return comes
  // later.
  std::optional<std::vector<RankTier>> tiers = ParseRankTiers(h.reward_type, h.reward_count, h.reward_pos);
  m_RaceInfo.clear();
  if (tiers) {
    m_RaceInfo = std::move(*tiers);
  } else {
    m_game.Log("rank_manager: reward tiers refused: \"" + CleanRankName(h.reward_type, 64) + "\" \"" +
               CleanRankName(h.reward_count, 64) + "\" \"" + CleanRankName(h.reward_pos, 64) + "\"");
  }

  // Mended: a reply without a race name is no list: it rolls nothing over and re-arms no reward.
  if (list.race_name.empty()) return;
  RecordRank& rank = m_game.record_rank;
  // The current values move to the last-race fields before anything below overwrites them: a score
  // of 8000 at rank 12 becomes the last race's, and the current pair starts again at 0.
  if (list.race_name != rank.m_curracename) {
    rank.m_lastracescore = rank.m_curracescore;
    rank.m_curracename = list.race_name;
    rank.m_lastrank = rank.m_currank;
    rank.m_lastRewardType = rank.m_curRewardType;
    rank.m_lastRewardCount = rank.m_curRewardCount;
    rank.m_lastRewardPos = rank.m_curRewardPos;
    rank.m_lastRewardFlag = false;
    // Mended: the new race starts again, so that the next result is uploaded to it (the previous
    // race's best would otherwise hold back every score below it).
    rank.m_curracescore = 0;
    rank.m_currank = 0;
    rank.m_curRewardType.clear();
    rank.m_curRewardCount.clear();
    rank.m_curRewardPos.clear();
    m_game.Log("rank_manager: a new ranked race: " + list.race_name);
  }
  if (list.my_score) {
    const double server = *list.my_score;
    // After a roll-over the local best is 0, so a server score always passes here and nothing is
    // uploaded. Within one race, a server score of 5000 against a local 7000 takes the other
    // branch.
    if (server >= rank.m_curracescore) {
      rank.m_curracescore = server;
    } else {
      // Mended: a score from the server never lowers a better local best; a best the server does
      // not know was never confirmed, so it goes up again.
      m_game.Log("rank_manager: the server holds " + NumberText(server) + ", below " +
                 NumberText(rank.m_curracescore) + "; uploaded again");
      UploadScore(rank.m_curracescore);
    }
    LevelEntry& endless = m_game.record_level.GetRecordByName(kEndlessLevel);
    if (endless.score < server) endless.score = server;
  }
  if (list.my_rank) rank.m_currank = *list.my_rank;
  // The texts are stored as sent, and only once they parsed; refused ones leave the record's texts
  // as they are, which is empty after a roll-over.
  if (tiers) {
    rank.m_curRewardType = h.reward_type;
    rank.m_curRewardCount = h.reward_count;
    rank.m_curRewardPos = h.reward_pos;
  }
}

void RankManager::AddRankList(const platform::RankRow& row) {
  RankList& list = m_playerList;
  if (list.rows.size() >= kMostRankRows) {
    if (!m_rowsCut) m_game.Log("rank_manager: more than 50 rows; the rest are dropped");
    m_rowsCut = true;
    return;
  }
  RankPlayer& p = list.rows.emplace_back();
  p.username = CleanRankName(row.playername);
  p.score = ParseRankNumber(row.score, kMostRankScore);
  p.car_name = CleanRankName(row.car_name, 32);
  // The parser bounds the top and the second test excludes 0. A failed value stays absent but the
  // row remains, so later rows keep their positions.
  if (const std::optional<double> r = ParseRankNumber(row.car_rank, 4); r && *r >= 1) p.car_rank = static_cast<int>(*r);
  if (const std::optional<double> g = ParseRankNumber(row.car_power, kMostCarPower)) p.car_power = static_cast<int>(*g);
  if (!p.score || !p.car_rank || !p.car_power) {
    m_game.Log("rank_manager: row " + NumberText(static_cast<double>(list.rows.size())) +
               " has a malformed score, car rank or car power; shown as unknown");
  }
}

void RankManager::RequestOver() { m_over = true; }

void RankManager::RequestList() { m_game.platform.phone.RequestRankList(kRankBoard, static_cast<int>(kMostRankRows)); }

void RankManager::UploadScore(double score) {
  CarData& cars = m_game.car_data;
  platform::RankUpload upload;
  upload.board = std::string(kRankBoard);
  upload.score = score;
  if (const std::optional<std::string_view> key = cars.GetCarName(cars.GetCarIndex())) {
    upload.car_name = std::string(*key);
    upload.car_rank = cars.GetCarRank(*key).value_or(1);
    upload.car_power = cars.GetCurCarGrade(*key).value_or(0);
  }
  m_game.Log("rank_manager: upload " + NumberText(score) + " with " + upload.car_name);
  m_game.platform.phone.UploadRankScore(upload);
}

}  // namespace tarvik
