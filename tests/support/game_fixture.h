#pragma once
// A fresh Game on a fresh headless platform; Restart() models quitting and starting again on the
// same save (a new platform and Game over the same stored records, the local time carried on).
// Its random source is scripted: draws a test pushes come first, then the seeded source's, so a
// test that pushes nothing sees the seeded draws.

#include <memory>
#include <string>

#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/base/random.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"

namespace tarvik::testing {

class GameWorld {
 public:
  explicit GameWorld(std::string edition = "", std::uint64_t seed = 1)
      : m_edition(std::move(edition)),
        m_seed(seed),
        m_storage(std::make_shared<headless::StoredRecords>()),
        m_ledger(std::make_shared<headless::StoreLedger>()) {
    Build(SystemTime{2026, 3, 10, 9, 0, 0});
  }

  headless::HeadlessPlatform& platform() { return *m_platform; }
  Game& game() { return *m_game; }
  headless::MemoryRecordStore& store() { return static_cast<headless::MemoryRecordStore&>(*m_platform->records); }
  headless::StoredRecords& stored() { return *m_storage; }
  // The random source of this run (a restart starts a fresh one).
  headless::ScriptedRandom& random() { return *m_random; }

  // ui:Init and ui:OnLoaded, as the platform does before the start page runs start-up.
  void StartUi() { headless::StartUi(*m_game); }
  // The platform's start, then start-up by hand: the first pages are closed, so that the start
  // screen does not open over what the test runs.
  void Boot() { headless::StartByHand(*m_game); }

  // Start-up of a player past the buy-car tutorial step, so that saving is on.
  void BootSaving() {
    Boot();
    m_game->record_account.m_tutorial_step = 3;
  }
  // Save, quit, and start again (saving on) `away` seconds later.
  void SaveAndRestart(double away = 0) {
    m_game->Save();
    Restart(away);
    BootSaving();
  }

  void Frame(double dt = headless::kFrameTime) { headless::RunFrame(*m_platform, *m_game, dt); }
  void Frames(int n, double dt = headless::kFrameTime) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // Quit and start again on the same stored records; the local time moves on by `away` seconds.
  void Restart(double away = 0) {
    SystemTime now = m_platform->clock.Now();
    m_game.reset();
    Build(now);
    if (away != 0) m_platform->clock.MoveLocalTime(away);
  }

 private:
  void Build(const SystemTime& local) {
    m_game.reset();
    auto random = std::make_unique<headless::ScriptedRandom>(m_seed);
    m_random = random.get();
    m_platform = std::make_unique<headless::HeadlessPlatform>(
        std::make_unique<headless::MemoryRecordStore>(m_storage), std::move(random), m_seed);
    m_platform->ui.SetEdition(m_edition);
    m_platform->ui.SetAcceptAllPages(true);
    m_platform->clock.SetLocalTime(local);
    // The phone's store keeps its books over a restart, and delivers again what is pending.
    m_platform->phone.UseLedger(m_ledger);
    m_game = std::make_unique<Game>(m_platform->View());
  }

  std::string m_edition;
  std::uint64_t m_seed;
  std::shared_ptr<headless::StoredRecords> m_storage;
  std::shared_ptr<headless::StoreLedger> m_ledger;
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  headless::ScriptedRandom* m_random = nullptr;
  std::unique_ptr<Game> m_game;
};

}  // namespace tarvik::testing
