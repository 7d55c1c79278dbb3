/*
 * Plays the server side of a race ranking on the simulated clock. OnListRequest builds its reply
 * at once and parks it in m_pending with a due time; nothing reaches the game until Deliver is
 * called after that time. OnUpload raises the stored best of the current race, and BuildReply
 * reads it back, so an upload shows only in lists requested after it. RaceIndex ties both to the
 * same race, and since the rivals are derived from the race number, repeated requests agree.
 */
#include "headless/phone/rank_server.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "headless/base/clock.h"
#include "headless/base/history.h"

namespace tarvik::headless {

namespace {

// The first race began on Monday 2026-01-05.
constexpr long long kFirstRaceDay = 20458;
constexpr std::string_view kCars[] = {"scirocco", "r8",      "porsche911", "gtr",    "bmw_m6",
                                      "lamborghini", "bugatti", "koenigsegg", "pagani", "f1"};

// Scrambles the bits of a seed with no stored state, so the same race and rival number give the
// same result in each run.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::string Date(long long day) {
  const SystemTime t = SimClock::FromEpochSeconds(day * 86400);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::optional<RankServerMode> ParseRankServerMode(std::string_view name) {
  for (RankServerMode m : {RankServerMode::Normal, RankServerMode::Slow, RankServerMode::None, RankServerMode::Bad,
                           RankServerMode::Partial}) {
    // Comparing with RankServerModeName keeps the spellings in one place; a new mode must also
    // join the list above to be parsed.
    if (RankServerModeName(m) == name) return m;
  }
  return std::nullopt;
}

std::string_view RankServerModeName(RankServerMode mode) {
  switch (mode) {
    case RankServerMode::Normal: return "normal";
    case RankServerMode::Slow: return "slow";
    case RankServerMode::None: return "none";
    case RankServerMode::Bad: return "bad";
    case RankServerMode::Partial: return "partial";
  }
  return "normal";
}

int RankServer::RaceIndex() const {
  const SystemTime now = m_clock.Now();
  const long long day = SimClock::DaysFromCivil(now.year, now.month, now.day);
  const int days = std::max(1, m_settings.raceDays);
  const long long since = day - kFirstRaceDay;
  // Rounds down before the first race too, where plain division would round toward zero. With 7
  // days, 6 days after the start is race 0, while 1 and 7 days before it are both race -1.
  return static_cast<int>(since >= 0 ? since / days : -((-since + days - 1) / days));
}

std::string RankServer::RaceName(int index) { return "race_" + std::to_string(index); }

double RankServer::BestScore(int race) const {
  const auto it = m_best.find(race);
  return it == m_best.end() ? 0 : it->second;
}

void RankServer::BuildReply(int count, platform::RankHeader& h, std::vector<platform::RankRow>& rows) const {
  const int race = RaceIndex();
  const int days = std::max(1, m_settings.raceDays);
  const long long first = kFirstRaceDay + static_cast<long long>(race) * days;
  const double mine = BestScore(race);
  // The others stand around the player's best (around 20000 before the first score).
  const double around = mine > 0 ? mine : 20000;
  struct Entry {
    std::string name;
    double score;
    int car;
    int rank;
  };
  std::vector<Entry> board;
  for (int k = 0; k < kOthers; ++k) {
    const std::uint32_t r = Mix(static_cast<std::uint32_t>(race * 1000 + k + 1));
    // Shares fall by 0.02 a rival, from about 1.6 to 0.42, and the added part stays below 0.01.
    // For a best of 20000 the first rival gets at least 32000 and the last about 8400.
    const double share = 1.6 - 0.02 * k + static_cast<double>(r % 100) / 10000.0;
    board.push_back({"driver_" + std::to_string(k + 1), std::floor(around * share), static_cast<int>(r % 10),
                     static_cast<int>(r / 10 % 4) + 1});
  }
  int myRank = 0;
  if (mine > 0) {
    // Only strictly higher scores count, so a tie does not worsen the rank; without a score the
    // rank stays 0.
    myRank = 1 + static_cast<int>(std::count_if(board.begin(), board.end(), [&](const Entry& e) { return e.score > mine; }));
    board.push_back({"me", mine, 0, 1});
  }
  std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
  h = {};
  h.race_name = RaceName(race);
  h.start_date = Date(first);
  // The end date is inclusive: a 7-day race from 2026-01-05 ends on 2026-01-11.
  h.end_date = Date(first + days - 1);
  h.my_rank = std::to_string(myRank);
  h.my_score = Whole(mine);
  h.my_name = "me";
  h.reward_type = "crystal_crystal_cash";
  h.reward_count = "100_50_5000";
  h.reward_pos = "1_10_50";
  rows.clear();
  // The cut comes after sorting, so a short list can omit the player's row while the header still
  // carries the rank.
  for (int i = 0; i < count && i < static_cast<int>(board.size()); ++i) {
    const Entry& e = board[static_cast<std::size_t>(i)];
    rows.push_back({e.name, Whole(e.score), std::string(kCars[e.car]), std::to_string(e.rank),
                    std::to_string(100 + 40 * e.car + 10 * e.rank)});
  }
}

void RankServer::BuildBadReply(platform::RankHeader& h, std::vector<platform::RankRow>& rows) {
  h = {};
  h.race_name = "race_bad";
  h.start_date = "2026-13-45";
  h.end_date = "\x01yesterday";
  h.my_rank = "-3";
  h.my_score = "lots";
  // The literal is split because the b, a and d of "bad" are hex digits and would otherwise join
  // the \xfe escape.
  h.my_name = std::string("\xff\xfe" "bad\x07name_that_is_far_too_long_for_the_label");
  h.reward_type = "crystal_cash";
  h.reward_count = "100_x";
  h.reward_pos = "1";
  rows.clear();
  for (int i = 0; i < 60; ++i) {
    rows.push_back({std::string("\xc3(") + "row\n" + std::to_string(i), i % 2 ? "-1" : "1e99", "nosuchcar",
                    i % 3 ? "9" : "0", "power"});
  }
}

void RankServer::OnListRequest(std::string_view board, int count) {
  ++m_requests;
  if (board != kBoard) return;
  const RankServerMode mode = m_settings.mode;
  if (mode == RankServerMode::None) return;
  Reply reply;
  reply.due = m_clock.Seconds() + (mode == RankServerMode::Slow ? m_settings.slowSeconds : 0);
  if (mode == RankServerMode::Bad) {
    BuildBadReply(reply.header, reply.rows);
  } else {
    BuildReply(std::max(0, count), reply.header, reply.rows);
  }
  if (mode == RankServerMode::Partial) {
    // The minimum keeps resize from adding blank rows when fewer than 12 were asked for.
    reply.rows.resize(std::min<std::size_t>(reply.rows.size(), kPartialRows));
    reply.complete = false;
  }
  m_pending.push_back(std::move(reply));
}

void RankServer::OnUpload(const platform::RankUpload& upload) {
  PushBounded(m_uploads, kRecordedLimit, m_droppedUploads, upload);
  if (upload.board != kBoard || m_settings.loseUploads || m_settings.mode == RankServerMode::None) return;
  // The race is the one running when the upload arrives; a new entry starts at 0, and a lower
  // score leaves the best unchanged.
  double& best = m_best[RaceIndex()];
  best = std::max(best, upload.score);
}

void RankServer::QueueReply(platform::RankHeader header, std::vector<platform::RankRow> rows, bool complete) {
  m_pending.push_back({m_clock.Seconds(), std::move(header), std::move(rows), complete});
}

void RankServer::Deliver(platform::GameCallbacks& game) {
  if (m_pending.empty()) return;
  const double now = m_clock.Seconds();
  // Replies whose time has come, in the order they were asked for.
  std::vector<Reply> due;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    // Due replies leave m_pending before any callback runs, so a callback that requests another
    // list cannot disturb this loop; its reply waits for a later Deliver.
    due.push_back(std::move(*it));
    it = m_pending.erase(it);
  }
  for (const Reply& r : due) {
    game.OnRankListStart(r.header);
    for (const platform::RankRow& row : r.rows) game.OnRankRow(row);
    if (r.complete) game.OnRankListOver();
  }
}

}  // namespace tarvik::headless
