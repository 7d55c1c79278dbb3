#pragma once
// `tarvik play` in the test process: a session on a save file, the script runner's JSON lines
// collected and parsed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/records/record_account.h"
#include "core/records/record_login.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "headless/play/auto_player.h"
#include "headless/play/play_script.h"
#include "headless/play/play_session.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::testing {

class PlayRun {
 public:
  explicit PlayRun(headless::PlayOptions options = {}) {
    m_dir = std::filesystem::temp_directory_path() / ("tarvik_play_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_dir);
    m_options = std::move(options);
  }
  ~PlayRun() {
    script.reset();
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // A save file of a player past the race tutorials who took today's sign-in; `change` changes
  // it further.
  void SaveOfAPlayerPastTheRaceTutorials(const std::function<void(Game&)>& change = {}) {
    m_options.save = (m_dir / "save.db").string();
    headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(m_options.save);
    ASSERT_TRUE(opened.store) << opened.error;
    headless::HeadlessPlatform platform(std::move(opened.store));
    platform.ui.SetAcceptAllPages(true);
    platform.clock.SetLocalTime(m_options.localTime);
    Game game(platform.View());
    headless::StartByHand(game);
    headless::MarkRaceTutorialsDone(game);
    // Day 1 of the sign-in claimed today.
    game.record_login.login_step = 1;
    game.record_login.login_getflag[0] = true;
    game.record_login.m_isnewday = false;
    if (change) change(game);
    ASSERT_TRUE(game.SaveNow());
  }

  // Opens the session and runs the script; the exit code.
  int Script(const std::string& text) {
    Open();
    std::istringstream in(text);
    return script->Run(in);
  }
  int Auto() {
    Open();
    headless::AutoPlayer player(*session, autoOptions);
    return player.Play(*script);
  }
  void Open() {
    if (session) return;
    session = std::make_unique<headless::PlaySession>(m_options);
    std::string error;
    ASSERT_TRUE(session->Open(error)) << error;
    script =
        std::make_unique<headless::PlayScript>(*session, [this](const std::string& line) { lines.push_back(line); });
  }

  nlohmann::json Line(std::size_t i) const { return nlohmann::json::parse(lines.at(i)); }
  nlohmann::json Last() const { return nlohmann::json::parse(lines.back()); }
  std::vector<std::string> PagesOf(const nlohmann::json& line) const {
    return line["pages"].get<std::vector<std::string>>();
  }

  headless::PlayOptions& options() { return m_options; }

  // A short run: one day of 20 minutes' play.
  headless::AutoOptions autoOptions{.days = 1, .spendCrystals = false, .playSecondsADay = 1200, .progress = {}};
  std::unique_ptr<headless::PlaySession> session;
  std::unique_ptr<headless::PlayScript> script;
  std::vector<std::string> lines;

 private:
  std::filesystem::path m_dir;
  headless::PlayOptions m_options;
};

}  // namespace tarvik::testing
