#include "apps/tarvik/race_session.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/tarvik/common.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::app {

std::optional<RaceSession> OpenRaceSession(const RaceSessionOptions& o, std::string& error) {
  std::uint64_t seed = 0;
  std::from_chars(o.seed.data(), o.seed.data() + o.seed.size(), seed);
  std::unique_ptr<headless::RecordStoreBase> store;
  if (o.save.empty()) {
    store = std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>());
  } else {
    if (const std::optional<std::string> why = MakeSaveFolder(o.save)) {
      error = *why;
      return std::nullopt;
    }
    headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(o.save);
    if (!opened.store) {
      error = opened.error;
      return std::nullopt;
    }
    // With --trace the log line of a notice is already on standard error, as JSON.
    if (!o.trace) {
      opened.store->SetNotice(
          [command = o.command](const std::string& line) { std::cerr << "tarvik " << command << ": " << line << '\n'; });
    }
    store = std::move(opened.store);
  }
  headless::RecordStoreBase* records = store.get();
  RaceSession s;
  s.platform = std::make_unique<headless::HeadlessPlatform>(std::move(store), nullptr, seed);
  s.platform->ui.SetEdition(o.edition);
  s.platform->ui.SetAcceptAllPages(true);
  s.platform->clock.SetLocalTime(StartTime(o.date));
  if (o.trace) {
    const headless::SimClock& clock = s.platform->clock;
    s.platform->log.SetSink([&clock](std::string_view line) {
      std::cerr << nlohmann::json{{"t", clock.Seconds()}, {"log", line}}.dump(-1, ' ', false,
                                                                              nlohmann::json::error_handler_t::replace)
                << '\n';
    });
  }
  s.game = std::make_unique<Game>(s.platform->View());
  headless::StartUi(*s.game);
  s.game->GameStart();
  if (records->LoadFailed()) {
    error = "cannot read the save " + o.save;
    return std::nullopt;
  }
  // A file that `boot` made for a new player holds no records yet: that is a fresh save too (mend:
  // only a file not there counted, so a race on such a file played at tutorial step 1 and never
  // ended).
  if (records->StoredCount() == 0) headless::MarkRaceTutorialsDone(*s.game);
  s.game->EnterGame();
  return s;
}

}  // namespace tarvik::app
