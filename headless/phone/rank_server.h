#pragma once
// The ranked race service behind the headless phone: it answers list requests with a header and
// rows (a generated board of other players around the player's own best), keeps the best score
// uploaded in each race, and begins a new race every `raceDays` days of the local clock. It can
// be told to answer late, never, partly or with malformed data, as a real network and server may.
// Replies reach the game through the platform callbacks, between frames.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/callbacks.h"
#include "platform/rank_board.h"

namespace tarvik::headless {

class SimClock;

// normal: the whole list at the next frame; slow: the whole list after `slowSeconds`; none: no
// answer ever; bad: a list whose every field is malformed; partial: the header and some rows, and
// the list never completes.
enum class RankServerMode { Normal, Slow, None, Bad, Partial };
std::optional<RankServerMode> ParseRankServerMode(std::string_view name);
std::string_view RankServerModeName(RankServerMode mode);

class RankServer {
 public:
  static constexpr std::string_view kBoard = "Rank";
  // Players on the board besides the player, and the rows a partial answer sends.
  static constexpr int kOthers = 60;
  static constexpr int kPartialRows = 12;

  struct Settings {
    RankServerMode mode = RankServerMode::Normal;
    double slowSeconds = 4;  // within the ranking page's 10 s wait
    int raceDays = 7;
    // Uploads are taken but forgotten (a confirmation lost on the way).
    bool loseUploads = false;
  };

  explicit RankServer(const SimClock& clock) : m_clock(clock) {}

  void Configure(const Settings& settings) { m_settings = settings; }
  const Settings& GetSettings() const { return m_settings; }
  void SetMode(RankServerMode mode) { m_settings.mode = mode; }

  // From the phone bridge.
  void OnListRequest(std::string_view board, int count);
  void OnUpload(const platform::RankUpload& upload);
  // Sends the replies that are due to the game.
  void Deliver(platform::GameCallbacks& game);
  bool HasPending() const { return !m_pending.empty(); }

  // The race now: its number (from 0) and name.
  int RaceIndex() const;
  static std::string RaceName(int index);
  // The player's best in a race as the server keeps it (0 when none).
  double BestScore(int race) const;
  int ListRequests() const { return m_requests; }
  const std::vector<platform::RankUpload>& Uploads() const { return m_uploads; }
  // The reply the server would send now for that many rows, whole.
  void BuildReply(int count, platform::RankHeader& header, std::vector<platform::RankRow>& rows) const;
  // A reply whose every field is malformed.
  static void BuildBadReply(platform::RankHeader& header, std::vector<platform::RankRow>& rows);

  // Tests: a reply of their own, delivered at the next frame; `complete` ends it.
  void QueueReply(platform::RankHeader header, std::vector<platform::RankRow> rows, bool complete);

 private:
  struct Reply {
    double due = 0;
    platform::RankHeader header;
    std::vector<platform::RankRow> rows;
    bool complete = true;
  };

  const SimClock& m_clock;
  Settings m_settings;
  std::vector<Reply> m_pending;
  std::map<int, double> m_best;  // race -> the player's best score
  std::vector<platform::RankUpload> m_uploads;
  std::size_t m_droppedUploads = 0;
  int m_requests = 0;
};

}  // namespace tarvik::headless
