/*
 * Runs one race with the automatic driver and gathers its outcome for a JSON report. Run is Begin,
 * then Step until it returns false, then Finish; Join takes the place of Begin when a race is
 * already loading or running. Both ways in end in BeginDriving, which resets the driver, the
 * touches, the revive answers and the frame limit. The caller's RaceResult is passed through all
 * of these calls: Step adds to it frame by frame, and Finish reads the final values before it
 * stops the race.
 */
#include "headless/driver/race_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/tutorial.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/player_car.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/over_type.h"
#include "race/task_data.h"
#include "race/task_manager.h"
#include "traffic/endless_scheduler.h"
#include "traffic/police_manager.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

// The whole text has to be one number of at least `least`: empty text, "12a" and a value too large
// for int all give nullopt. from_chars accepts a minus sign, so it is `least` that keeps negative
// numbers out.
std::optional<int> WholeNumber(std::string_view text, int least) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
  return value;
}

}  // namespace

// --- the race ---

std::optional<LevelName> ParseLevelName(std::string_view name) {
  // The cut is at the first underscore: "3_12" gives chapter 3 and index 12, while "1_2_3" fails
  // because "2_3" is no whole number.
  const std::size_t cut = name.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  // Chapter 0 is the endless race, "0_1".
  const std::optional<int> type = WholeNumber(name.substr(0, cut), 0);
  const std::optional<int> index = WholeNumber(name.substr(cut + 1), 1);
  if (!type || !index) return std::nullopt;
  return LevelName{*type, *index};
}

void MarkRaceTutorialsDone(Game& game) {
  for (std::string_view step : {"TUTORIAL_STEP_MOVE", "TUTORIAL_STEP_BUY_CAR", "TUTORIAL_STEP_TILT",
                                "TUTORIAL_STEP_ITEM"}) {
    if (!game.tutorial.IsTutorialDone(step)) game.tutorial.SetTutorialDone(step);
  }
}

void RaceRunner::Frame() { RunFrame(m_platform, m_game); }

void RaceRunner::WatchedFrame() {
  if (!m_watch) return Frame();
  m_watch->Before();
  UpdateFrame(m_platform, m_game);
  // The watcher looks between the two halves of the frame, when the update is done but EndFrame
  // has not run yet.
  m_watch->After();
  EndFrame(m_platform, m_game);
}

bool RaceRunner::Load() {
  // The page resets the race on its second frame and closes once it has started it.
  for (int frame = 0; frame < kMaxLoadingFrames && m_game.ui.IsOpen("loading"); ++frame) Frame();
  // The phase decides, not the closed page: the loop also ends at its frame limit, and a page can
  // close without a race having started.
  return m_game.levelinfo.GetPhase() == LevelInfo::Phase::Racing;
}

RaceResult RaceRunner::Run(const RaceOptions& options) {
  RaceResult result;
  // After a failed Begin there is no race to finish; the result goes back with its error and
  // `started` still false.
  if (!Begin(options, result)) return result;
  while (Step(result)) {
  }
  Finish(result);
  return result;
}

bool RaceRunner::Begin(const RaceOptions& options, RaceResult& result) {
  LevelInfo& info = m_game.levelinfo;
  const std::shared_ptr<LevelRow> row = m_game.level_data.GetLevelData(options.level.type, options.level.index);
  if (!row) {
    result.error = "no such level";
    return false;
  }
  if (!info.SetLevel(options.level.type, options.level.index) || !info.StartLoading()) {
    result.error = "the level cannot start";
    // The names of missing layouts are added to the error, the first after a colon and the others
    // after commas.
    const std::vector<std::string> missing = m_game.level_data.GetMissingLayouts(*row);
    for (std::size_t i = 0; i < missing.size(); ++i) {
      result.error += (i == 0 ? ": layouts not authored yet: " : ", ") + missing[i];
    }
    return false;
  }
  if (!Load()) {
    result.error = "the loading page did not start the race";
    return false;
  }
  BeginDriving(options, result);
  return true;
}

// A race in its loading phase is first brought through the loading page; one already past it is
// taken over as it stands, and its earlier frames are not counted.
bool RaceRunner::Join(const RaceOptions& options, RaceResult& result) {
  const LevelInfo& info = m_game.levelinfo;
  if (info.GetPhase() == LevelInfo::Phase::Idle) {
    result.error = "no race is loading or running";
    return false;
  }
  if (info.GetPhase() == LevelInfo::Phase::Loading && !Load()) {
    result.error = "the loading page did not start the race";
    return false;
  }
  BeginDriving(options, result);
  return true;
}

// Has to run after loading, because m_inputs.Reset looks up the controls of the race's HUD. The
// driver is replaced as a whole, so nothing it learnt in the last race carries over.
void RaceRunner::BeginDriving(const RaceOptions& options, RaceResult& result) {
  result.started = true;
  result.endless = m_game.levelinfo.m_type == 0;
  m_chaseRan = m_bossRan = false;
  m_driver = Driver(options.policy);
  m_policy = options.policy;
  m_inputs.Reset();
  m_reviver.Reset(options.revive);
  // A cap beyond two years of race time is no cap a frame count can hold; no number is no time.
  const double seconds = options.maxSeconds > 0 ? std::min(options.maxSeconds, 7e7) : 0;
  // A limit of 0 or less gives 0 frames, so the first Step already returns false.
  m_maxFrames = static_cast<int>(seconds / kFrameTime);
}

void RaceRunner::AnswerRevive(RaceResult& result) {
  switch (m_reviver.Answer()) {
    case ReviveAnswerer::Outcome::None: break;
    case ReviveAnswerer::Outcome::Paid: result.reviveOffers.push_back({"paid", {}}); break;
    case ReviveAnswerer::Outcome::Video: result.reviveOffers.push_back({"video", {}}); break;
    case ReviveAnswerer::Outcome::Declined:
      result.declinedRevive = true;
      result.reviveOffers.push_back({"declined", m_reviver.DeclinedWhy()});
      break;
  }
}

// Plays one frame and returns false, without playing it, once the race is over or the limit is
// reached. Touches are injected before the frame runs, so the game acts on them in that same
// frame.
bool RaceRunner::Step(RaceResult& result) {
  LevelInfo& info = m_game.levelinfo;
  if (info.m_bGameOver || result.frames >= m_maxFrames) return false;
  m_inputs.BeginFrame();
  // While a tutorial's hand shows, the player does what it asks, and drives again once it is gone.
  if (info.IsRaceGoing() && !m_inputs.FollowHand()) m_driver.Drive(LookAhead(m_platform.world), m_inputs.Hud(), m_inputs);
  // Called whether or not the race is going, so that an offer is also answered while the driver
  // has nothing to do.
  AnswerRevive(result);
  if (result.endless) BeforeEndlessFrame();
  WatchedFrame();
  // Only ever set to true, so a wreck stays on record even if the car's own flag is cleared later.
  if (const tarvik::PlayerCar* car = info.GetPlayerClass(); car && car->m_bCrash) result.everCrashed = true;
  if (result.endless) AfterEndlessFrame(result);
  ++result.frames;
  return true;
}

// Notes what was running before the frame; AfterEndlessFrame compares it with the state afterwards
// to find a chase or an attack that ended in this very frame.
void RaceRunner::BeforeEndlessFrame() {
  m_chaseRan = m_game.police_manager.m_bBegin;
  m_bossRan = static_cast<bool>(m_game.levelinfo.m_helicopter);
}

void RaceRunner::AfterEndlessFrame(RaceResult& result) {
  const LevelInfo& info = m_game.levelinfo;
  // An arrest or a wreck also ends a chase or an attack, but stops the race in the same frame.
  const bool racing = !info.m_bGameOver && !info.m_bReviving;
  if (m_chaseRan && !m_game.police_manager.m_bBegin && racing) ++result.chasesEscaped;
  if (m_bossRan && !info.m_helicopter && racing) ++result.bossesSurvived;
  if (const LevelManager* timeline = info.m_levelManager.get()) {
    // Event steps count from 1, so with a length of 10 the steps 1 to 10 are block 1 and step 11
    // is block 2. The inner max puts step 0 in block 1 too, and the outer one keeps the highest
    // block reached.
    result.block = std::max(result.block, (std::max(timeline->m_eventStep, 1) - 1) / TrafficDataEndless::m_levelLength + 1);
  }
}

// The order matters: the result is read while the race's state still stands, BeginFrame levels a
// phone that the last step left tilted, and the closing frame runs only after the race is stopped
// and its page is gone.
void RaceRunner::Finish(RaceResult& result) {
  ReadResult(result);
  m_inputs.BeginFrame();
  m_game.levelinfo.Stop();
  CloseResultPage();
  Frame();
}

void RaceRunner::ReadResult(RaceResult& result) {
  const LevelInfo& info = m_game.levelinfo;
  result.closed = info.m_bGameOver;
  if (!result.closed) result.error = "the race did not close";

  const TaskManager& tasks = m_game.task_manager;
  result.win = info.IsWin();
  if (const LevelManager* timeline = info.m_levelManager.get()) result.overType = timeline->m_overType;
  // result.win is part of the loop condition, so it has to be set before this line.
  result.score = info.m_totalScore;
  // A loss earns no star, also for tasks that were met.
  for (int task = 1; task <= 3 && result.win; ++task) result.stars += tasks.IsTaskFinished(task) ? 1 : 0;
  if (const tarvik::PlayerCar* car = info.GetPlayerClass()) {
    result.coins = car->GetCoinCount();
    result.mileage = car->GetMileageNum();
    result.crashed = car->m_bCrash;
  }
  // What this race paid: a career race pays only on a win (the race state keeps the fields of the
  // last race that wrote them); an endless race pays its score gold and its coins.
  const bool endless = info.m_type == 0;
  // An endless race with 300 gold and 40 coins gives 340 whether or not it counts as a win; a
  // career race gives its level gold on a win and 0 on a loss. The coins come from the car read
  // above.
  result.cash = endless ? info.m_levelGoldVip + result.coins : result.win ? info.m_levelGoldTotal : 0;
  result.exp = !endless && result.win ? info.m_levelExp : 0;
  for (const LevelItemReward& item : info.m_levelItemReward) result.items.emplace_back(item.itemName, item.count);
  result.raceTime = info.GetGameTime();
  // The counter stands one above the revives used: a value of 1 means none.
  result.revives = info.m_reviveTimes - 1;
  if (m_policy == DriverPolicy::Crash && !result.everCrashed) {
    result.notes.push_back("--driver crash: the car was never wrecked in this race");
  }
  for (const TaskDataRow& row : task_data) {
    // Tasks for which the manager has no value are left out instead of being reported as 0.
    if (const std::optional<double> value = tasks.GetTaskValue(row.name)) result.counters.emplace_back(row.name, *value);
  }
}

void RaceRunner::CloseResultPage() {
  // The race is left as a player leaves it: its result page goes, so the next race starts on a
  // clear page stack.
  for (std::string_view page : {"winlose_win", "winlose_lose", "gameover_endless", "score_list"}) {
    if (m_game.ui.IsOpen(page)) m_game.ui.Close(page);
  }
}

std::string_view OverTypeName(int overType) {
  // The position in the table is the overType value, so the order must not change: 3 is
  // task_failed and 5 is time_out.
  static constexpr std::string_view kNames[] = {"none",     "arrest",   "broken",       "task_failed",
                                                "fallen",   "time_out", "task_finished"};
  if (overType < 0 || overType >= static_cast<int>(std::size(kNames))) return "unknown";
  return kNames[overType];
}

namespace {

// Whole numbers print without a fraction.
nlohmann::ordered_json Number(double v) {
  // The bound keeps the cast well inside long long and in the range where a double holds whole
  // numbers exactly. 12.0 prints as 12 and 12.5 stays as it is; NaN and infinity skip the cast,
  // and the JSON library writes them as null.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

}  // namespace

// The ordered JSON type keeps the keys in the order they are set here. Notes appear only when
// there are some, and the block, chase and boss keys only for an endless race, so a reader has to
// allow for their absence.
std::string RaceResultJson(std::string_view level, const RaceResult& r) {
  nlohmann::ordered_json out;
  out["level"] = level;
  // `closed` is tested first, so a race cut off by the frame limit is not reported as a loss.
  out["result"] = !r.closed ? "unfinished" : r.win ? "win" : "lose";
  out["end"] = OverTypeName(r.overType);
  out["score"] = Number(r.score);
  out["stars"] = r.stars;
  out["coins"] = Number(r.coins);
  out["cash"] = Number(r.cash);
  out["exp"] = Number(r.exp);
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const auto& [name, count] : r.items) items.push_back({{"item", name}, {"count", count}});
  out["items"] = std::move(items);
  out["race_time"] = Number(r.raceTime);
  out["mileage"] = Number(r.mileage);
  out["frames"] = r.frames;
  out["revives"] = r.revives;
  out["revive_declined"] = r.declinedRevive;
  nlohmann::ordered_json offers = nlohmann::ordered_json::array();
  for (const RaceResult::ReviveOffer& offer : r.reviveOffers) {
    nlohmann::ordered_json o{{"answer", offer.answer}};
    if (!offer.why.empty()) o["why"] = offer.why;
    offers.push_back(std::move(o));
  }
  out["revive_offers"] = std::move(offers);
  if (!r.notes.empty()) out["notes"] = r.notes;
  nlohmann::ordered_json counters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : r.counters) counters[name] = Number(value);
  out["counters"] = std::move(counters);
  if (r.endless) {
    out["block"] = r.block;
    out["chases_escaped"] = r.chasesEscaped;
    out["bosses_survived"] = r.bossesSurvived;
  }
  // Without an indent argument, dump writes everything on a single line.
  return out.dump();
}

}  // namespace tarvik::headless
