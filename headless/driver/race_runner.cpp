#include "headless/driver/race_runner.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/tutorial.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/over_type.h"
#include "race/task_data.h"
#include "race/task_manager.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

constexpr int kItemButtons = 3;

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

// --- the player's inputs ---

Car* CarInputs::TheCar() const { return dynamic_cast<Car*>(m_game.levelinfo.GetPlayerClass()); }

void CarInputs::ChangeLane(int direction) {
  LevelInfo& info = m_game.levelinfo;
  if (!info.m_player || direction == 0) return;
  // A left swipe moves the lane by +1, a right one by -1; the detector reports the gesture.
  m_game.platform.world.ChangeLane(info.m_player, direction > 0 ? 1 : -1);
  if (ControlDetect* detect = info.m_control_detect.get()) detect->ActivateOutput(direction > 0 ? "MoveLeft" : "MoveRight");
}

void CarInputs::UseNitro() {
  if (Car* car = TheCar()) car->OnNos(true);
  if (ControlDetect* detect = m_game.levelinfo.m_control_detect.get()) detect->ActivateOutput("MoveUp");
}

void CarInputs::UseItem(int button) {
  // Buttons 0 to 2, as the driver counts them (the HUD's item slots 1 to 3).
  if (button < 0 || button >= kItemButtons) return;
  // Buttons 0 and 1 wait for the shared cooldown; the third takes no part in it.
  if (m_bInCd && button != 2) return;
  Car* car = TheCar();
  const std::string_view key = kItemKeys[button];
  if (!car || m_game.item_data.GetItemCount(key) <= 0) return;  // the driver presses only what it has
  bool used = false;
  if (button == 0) used = car->OnMissile();
  if (button == 1) used = car->OnRampage(6);
  if (button == 2) used = car->OnBulletTime();
  if (!used) return;
  m_game.item_data.UseItem(key, -1);
  m_bInCd = true;
  m_cdTimer = 0;
}

void CarInputs::Update(double t) {
  if (!m_bInCd) return;
  if (m_cdTimer > m_game.levelinfo.GetItemCd()) {
    m_cdTimer = 0;
    m_bInCd = false;
    ++m_game.levelinfo.m_item_times;
  } else {
    m_cdTimer += t;
  }
}

HudValues CarInputs::Hud() const {
  HudValues hud;
  if (const Car* car = TheCar(); car && car->m_nosMax > 0) hud.nitro = car->m_curNos / car->m_nosMax;
  for (int i = 0; i < kItemButtons; ++i) {
    const bool waiting = m_bInCd && i != 2;
    hud.items[static_cast<std::size_t>(i)] = waiting ? 0 : m_game.item_data.GetItemCount(kItemKeys[i]);
  }
  return hud;
}

// --- the race ---

std::optional<LevelName> ParseLevelName(std::string_view name) {
  const std::size_t cut = name.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  const std::optional<int> type = WholeNumber(name.substr(0, cut));
  const std::optional<int> index = WholeNumber(name.substr(cut + 1));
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

RaceResult RaceRunner::Run(const RaceOptions& options) {
  RaceResult result;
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
    const std::vector<std::string> missing = m_game.level_data.GetMissingLayouts(*row);
    for (std::size_t i = 0; i < missing.size(); ++i) {
      result.error += (i == 0 ? ": layouts not authored yet: " : ", ") + missing[i];
    }
    return false;
  }
  // The loading page's part: the race is reset on its second frame and begins once loaded.
  Frame();
  info.StartLevel();
  while (m_platform.entities.GetRaceState() == platform::RaceWorldState::Loading) Frame();
  info.StartGame();
  result.started = true;
  m_driver = Driver(options.policy);
  m_inputs.Reset();
  m_reviver.Reset(options.revive);
  m_maxFrames = static_cast<int>(options.maxSeconds / kFrameTime);
  return true;
}

void RaceRunner::AnswerRevive(RaceResult& result) {
  if (m_reviver.Answer() == ReviveAnswerer::Outcome::Declined) result.declinedRevive = true;
}

bool RaceRunner::Step(RaceResult& result) {
  LevelInfo& info = m_game.levelinfo;
  if (info.m_bGameOver || result.frames >= m_maxFrames) return false;
  if (info.IsRaceGoing()) m_driver.Drive(LookAhead(m_platform.world), m_inputs.Hud(), m_inputs);
  AnswerRevive(result);
  Frame();
  m_inputs.Update(kFrameTime);
  ++result.frames;
  return true;
}

void RaceRunner::Finish(RaceResult& result) {
  LevelInfo& info = m_game.levelinfo;
  result.closed = info.m_bGameOver;
  if (!result.closed) result.error = "the race did not close";

  const TaskManager& tasks = m_game.task_manager;
  result.win = info.IsWin();
  if (const LevelManager* timeline = info.m_levelManager.get()) result.overType = timeline->m_overType;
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
  result.cash = endless ? info.m_levelGoldVip + result.coins : result.win ? info.m_levelGoldTotal : 0;
  result.exp = !endless && result.win ? info.m_levelExp : 0;
  for (const LevelItemReward& item : info.m_levelItemReward) result.items.emplace_back(item.itemName, item.count);
  result.raceTime = info.GetGameTime();
  result.revives = info.m_reviveTimes - 1;
  for (const TaskDataRow& row : task_data) {
    if (const std::optional<double> value = tasks.GetTaskValue(row.name)) result.counters.emplace_back(row.name, *value);
  }
  info.Stop();
  CloseResultPage();
  Frame();
}

void RaceRunner::CloseResultPage() {
  // The race is left as a player leaves it: its result page goes, so the next race starts on a
  // clear page stack.
  for (std::string_view page : {"winlose_win", "winlose_lose", "gameover_endless", "score_list"}) {
    if (m_game.ui.IsOpen(page)) m_game.ui.Close(page);
  }
}

std::string_view OverTypeName(int overType) {
  static constexpr std::string_view kNames[] = {"none",     "arrest",   "broken",       "task_failed",
                                                "fallen",   "time_out", "task_finished"};
  if (overType < 0 || overType >= static_cast<int>(std::size(kNames))) return "unknown";
  return kNames[overType];
}

namespace {

// Whole numbers print without a fraction.
nlohmann::ordered_json Number(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

}  // namespace

std::string RaceResultJson(std::string_view level, const RaceResult& r) {
  nlohmann::ordered_json out;
  out["level"] = level;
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
  nlohmann::ordered_json counters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : r.counters) counters[name] = Number(value);
  out["counters"] = std::move(counters);
  return out.dump();
}

}  // namespace tarvik::headless
