#pragma once
// One player's phone with the game on it, over one save: the phone opens the game (the first page
// it shows is the edition's first logo page), runs its frames, closes it, and opens it again later
// on the same save, the local clock and the store's books carried over.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/system_time.h"
#include "game/game.h"
#include "headless/phone/rank_server.h"
#include "headless/records/record_store_base.h"

namespace tarvik::headless {

class HeadlessPlatform;
struct StoreLedger;

struct PlayOptions {
  std::string save;  // SQLite file; empty: a fresh save kept in memory for the run
  std::string edition;
  std::uint64_t seed = 1;
  SystemTime localTime{2026, 1, 1, 9, 0, 0};  // the local clock at the first opening
  GameOptions game;
  // How the phone's ranked race server answers.
  RankServerMode rankServer = RankServerMode::Normal;
  // What the save store must tell the player (a damaged save and the copy kept of it).
  std::function<void(const std::string&)> notice;
};

class PlaySession {
 public:
  explicit PlaySession(PlayOptions options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // The phone opens the game: ui:Init, the layouts and the first page (the start screen runs
  // start-up when it first opens). False, with the reason, when the save cannot be opened.
  bool Open(std::string& error);
  // The phone closes the game; what the game did not save is gone.
  void Close();
  bool IsOpen() const { return m_game != nullptr; }
  // Phone frames of 1/30 s (nothing while the game is closed).
  void Frames(int n);
  // The local clock moves on by that many seconds (also while the game is closed).
  void MoveLocalTime(double seconds);
  // The save could not be read: the game writes nothing to it this run.
  bool SaveUnreadable() const;

  HeadlessPlatform& platform() { return *m_platform; }
  Game& game() { return *m_game; }
  const PlayOptions& options() const { return m_options; }
  int Openings() const { return m_openings; }

 private:
  PlayOptions m_options;
  SystemTime m_localTime;
  std::shared_ptr<StoredRecords> m_memorySave;  // the records of a save kept in memory
  std::shared_ptr<StoreLedger> m_ledger;
  std::unique_ptr<HeadlessPlatform> m_platform;
  std::unique_ptr<Game> m_game;
  RecordStoreBase* m_store = nullptr;
  int m_openings = 0;
};

}  // namespace tarvik::headless
