#include "apps/tarvik/race_session.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::app {

std::optional<RaceSession> OpenRaceSession(const RaceSessionOptions& o, std::string& error) {
  std::uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(o.seed.data(), o.seed.data() + o.seed.size(), seed);
  if (o.seed.empty() || ec != std::errc() || end != o.seed.data() + o.seed.size()) {
    error = "the seed must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + o.seed;
    return std::nullopt;
  }
  // A save given that does not exist yet is a fresh save, as no save at all is.
  bool fresh = true;
  std::unique_ptr<headless::RecordStoreBase> store;
  if (o.save.empty()) {
    store = std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>());
  } else {
    std::error_code exists_error;
    fresh = !std::filesystem::exists(o.save, exists_error);
    headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(o.save);
    if (!opened.store) {
      error = opened.error;
      return std::nullopt;
    }
    opened.store->SetNotice(
        [command = o.command](const std::string& line) { std::cerr << "tarvik " << command << ": " << line << '\n'; });
    store = std::move(opened.store);
  }
  headless::RecordStoreBase* records = store.get();
  RaceSession s;
  s.platform = std::make_unique<headless::HeadlessPlatform>(std::move(store), nullptr, seed);
  s.platform->ui.SetEdition(o.edition);
  s.platform->ui.SetAcceptAllPages(true);
  if (o.trace) {
    const headless::SimClock& clock = s.platform->clock;
    s.platform->log.SetSink([&clock](std::string_view line) {
      std::cerr << nlohmann::json{{"t", clock.Seconds()}, {"log", line}}.dump(-1, ' ', false,
                                                                              nlohmann::json::error_handler_t::replace)
                << '\n';
    });
  }
  s.game = std::make_unique<Game>(s.platform->View());
  headless::StartByHand(*s.game);
  if (records->LoadFailed()) {
    error = "cannot read the save " + o.save;
    return std::nullopt;
  }
  if (fresh) headless::MarkRaceTutorialsDone(*s.game);
  s.game->EnterGame();
  return s;
}

}  // namespace tarvik::app
