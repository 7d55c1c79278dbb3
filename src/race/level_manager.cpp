/*
 * Drives a race from the player's progress against the traffic stream. Update adds up relative
 * mileage, and each time it reaches the mark of the next step, Step fetches that step's event from
 * the level row. Events are texts or lists of alternatives; whole words are tried first, then
 * forms split at underscores, and the work is handed on through the links in the race state.
 * Event_Start has to run first, since it takes the level row and resets the counters. All race
 * ends meet in GameOver, which lets one through until Revive or a new start opens it again.
 */
#include "race/level_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/number_text.h"
#include "common/script_utils.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/player_car.h"
#include "race/race_graphs.h"
#include "race/task_manager.h"
#include "race/timeline_links.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {

const InputPort kLevelManagerInputs[] = {
    In<&LevelManager::Event_Start>("Start", "Event_Start"),
};
// Fired by the revive relay; declared like every other output.
const OutputPort kLevelManagerOutputs[] = {{"Revive", PortKind::Any}, {"ReviveQuit", PortKind::Any}};

// Events have at most seven parts ("traffic" and six rates); more are not read.
constexpr std::size_t kMaxParts = 8;

// Splits on "_" into `parts`; an empty part reads as missing. The number of parts of the text.
std::size_t SplitParts(std::string_view text, std::array<std::string_view, kMaxParts>& parts) {
  // The count may exceed the size of `parts`, so the caller has to cap it. "loop_50" gives "loop"
  // and "50"; an empty text still gives one empty part, which keeps the first part readable.
  std::size_t count = 0;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find('_', begin);
    const std::string_view part = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (count < kMaxParts) parts[count] = part;
    ++count;
    if (end == std::string_view::npos) return count;
    begin = end + 1;
  }
}

// Tests for presence, not value, so a plain 0 counts as a number.
bool IsNumber(std::string_view text) { return NumberInText(text).has_value(); }

// The operations of the row generator that "func" may name.
using GeneratorOp = void (RowGeneratorLink::*)(std::string_view);
struct NamedOp {
  std::string_view name;
  GeneratorOp op;
};
// "func_SetNailLv_3" finds the first entry and passes it "3". Names must match exactly and cannot
// contain an underscore, because the event is split there.
constexpr NamedOp kGeneratorOps[] = {
    {"SetNailLv", &RowGeneratorLink::SetNailLv},       {"AddNailLv", &RowGeneratorLink::AddNailLv},
    {"SetBlockRate", &RowGeneratorLink::SetBlockRate}, {"SetCoinRate", &RowGeneratorLink::SetCoinRate},
    {"SetNosRate", &RowGeneratorLink::SetNosRate},     {"SetNailRate", &RowGeneratorLink::SetNailRate},
    {"SetChestRate", &RowGeneratorLink::SetChestRate}, {"SetMagnetCount", &RowGeneratorLink::SetMagnetCount},
};

}  // namespace

const NodeEvents LevelManager::kEvents{kLevelManagerInputs, kLevelManagerOutputs, {}};

std::string_view OverGraphOf(int overType) {
  switch (overType) {
    case OVER_TYPE_ARREST: return GRAPH_GAME_OVER_REVIVE_ARREST;
    case OVER_TYPE_BROKEN:
    case OVER_TYPE_FALLEN: return GRAPH_GAME_OVER_REVIVE;
    case OVER_TYPE_TASK_FAILED: return GRAPH_GAME_OVER_NO_REVIVE;
    case OVER_TYPE_TASK_FINISHED: return GRAPH_GAME_WIN;
    // An empty name tells GameOver that no end sequence exists for the type.
    default: return {};
  }
}

void LevelManager::OnInit() {
  const LevelRow* row = m_game.levelinfo.m_levelData.get();
  m_game.Log("level_manager:Init:", row ? row->m_distLimit : 0.0);
}

void LevelManager::Event_Start() {
  LevelInfo& info = m_game.levelinfo;
  m_bStart = true;
  // Shares ownership of the row, so a level chosen later in the race state does not change the
  // running timeline.
  m_levelData = info.m_levelData;
  m_eventStep = 0;
  m_levelTimer = 0;
  m_eventMileage = 0;
  // From here LevelInfo::GetGameTime reads this node's timer, which has just been set to 0.
  info.m_levelManager = HandleOf(*this);
  m_bVoicePlaying = false;
  m_voiceTimer = 0;
  m_bClear = false;
  m_bEnding = false;
  m_hud = m_game.ui.Script<Hud>("Battle");
  // Outside type 0 the perfect-stage count starts at 1.0. LevelInfo::AddHurtCount resets the same
  // count without a value, so the first hurt takes it away.
  if (m_levelData && m_levelData->m_type != 0) {
    m_game.task_manager.Reset("R_STAGE_PERFECT", 1.0);
  } else {
    m_game.task_manager.Reset("R_STAGE_PERFECT");
  }
  // Kept for the whole race as the reference speed in GetRelativeSpeed; a car without the value
  // counts as 0.
  m_topSpeedKmh = m_game.car_data.GetCurCarData("MAX_SPEED", m_levelData ? m_levelData->m_type : 0).value_or(0);
  info.LevelManagerStart();
  if (EndlessSchedulerLink* endless = info.m_links.endless) endless->SetBegun(false);
  // The level items chosen before the race reach the car here, so it must already exist.
  if (PlayerCar* car = info.GetPlayerClass()) {
    car->LvItem_full_nos();
    car->LvItem_magnet();
  }
}

void LevelManager::Update(double t) {
  LevelInfo& info = m_game.levelinfo;
  // Outside a going race everything below stands still: the voice lock, the race clock, the steps
  // and the police chase.
  if (!info.IsRaceGoing()) return;

  if (m_bVoicePlaying) {
    m_voiceTimer += t;
    // The lock opens after more than three seconds of going race, not of real time.
    if (m_voiceTimer > kVoiceLockSeconds) {
      m_voiceTimer = 0;
      m_bVoicePlaying = false;
    }
  }

  if (m_bStart) {
    m_levelTimer += t;
    // Both waits, for a layout and for clear traffic, stop the mileage but not the race clock, so
    // a time limit keeps running down.
    if (!m_bDelay) {
      if (!m_bClear) {
        m_eventMileage += GetRelativeSpeed() * t;
        // The stream speed in m/s doubles as the step length in metres. At 72 km/h a step is 20 m,
        // so a mileage of 45 m gives floor(2.25) = 2 and steps 0 to 2 are due. A player at top
        // speed passes one step a second.
        const double step = info.m_relativeSpeed / 3.6;
        // At least, not equal: a long frame or a shorter step leaves marks behind, and each
        // missed step then runs, one per frame, in order.
        if (step > 0 && std::floor(m_eventMileage / step) >= m_eventStep) Step();
      } else if (WaitForClearOver()) {
        m_bClear = false;
        m_game.Log("level_manager:WaitForClear over!!!");
      }
    }

    // Asked again because the step just run may have ended the race.
    if (m_levelData && info.IsRaceGoing()) {
      // A limit of 0 means none. The countdown is rounded down to a tenth, so a 60 second race
      // ends at 59.95 already.
      if (m_levelData->m_timeLimit > 0 && GetDownCount() <= 0) CheckWinlose();
    }
    // The time limit above may have ended the race in this same frame.
    if (m_levelData && info.IsRaceGoing() && m_levelData->m_distLimit > 0) {
      const PlayerCar* car = info.GetPlayerClass();
      if (car && car->GetMileageNum() > m_levelData->m_distLimit) CheckWinlose();
    }
  }

  // Runs even before the timeline has started, as it does not depend on m_bStart.
  if (PoliceChaseLink* police = info.m_links.police) police->Update(t);
}

void LevelManager::Step() {
  m_game.Log("level_manager:Update:step foward!!");
  // The number moves on before the event runs and even when the step has none, so a failed or
  // empty step is not repeated.
  const int step = m_eventStep++;
  EndlessSchedulerLink* endless = m_game.levelinfo.m_links.endless;
  // The endless scheduler hears of the step before the row's event runs, and also when there is no
  // row.
  if (endless && endless->IsBegun()) endless->OnStep(step);
  // Held for the step: an event may end the race and a new race may replace the row.
  const std::shared_ptr<LevelRow> row = m_levelData;
  if (!row) return;
  const Value* event = row->GetEvent(step);
  if (!event) return;
  m_game.Log("level_manager:HandleEvent!!");
  if (const Table* list = event->AsTable()) {
    RunList(*list);
  } else if (const std::string* text = event->AsString()) {
    m_game.Log("level_manager:handle event:", step, ":", *text);
    RunText(*text);
  } else {
    m_game.Log("level_manager:handle event:", step, ":", event->AsNumber().value_or(0));
  }
}

bool LevelManager::WaitForClearOver() const {
  const LevelInfo& info = m_game.levelinfo;
  // While a helicopter is present the wait cannot end, whatever the traffic does. A missing player
  // keeps it going as well.
  if (info.m_helicopter) return false;
  return info.m_player && m_game.platform.world.LeadsAllTraffic(info.m_player);
}

// Makes the same choice by kind as Step, without touching the step number; RunList also sends its
// chosen alternative through here.
void LevelManager::HandleEvent(const Value& event) {
  m_game.Log("level_manager:HandleEvent!!");
  if (const Table* list = event.AsTable()) {
    RunList(*list);
  } else if (const std::string* text = event.AsString()) {
    RunText(*text);
  }
  // A number is no event.
}

void LevelManager::HandleEvent(std::string_view event) {
  m_game.Log("level_manager:HandleEvent!!");
  RunText(event);
}

void LevelManager::RunList(const Table& list) {
  // The alternatives are the entries at the keys 1, 2 ...; the flag `clear` rides along.
  std::vector<std::pair<int, const Value*>> members;
  for (const auto& [key, value] : list) {
    // Kept out of the draw and read separately at the end.
    if (key == "clear") continue;
    const std::optional<double> index = NumberInText(key);
    // Keys such as "0", "1.5" or a word are passed over.
    if (index && *index >= 1 && *index == std::floor(*index)) members.emplace_back(static_cast<int>(*index), &value);
  }
  // Puts the entries in numeric order, since text keys may come as "10" before "2". Gaps do no
  // harm: keys 1, 2 and 4 make three members, and a pick of 3 takes key 4.
  std::sort(members.begin(), members.end());
  if (members.empty()) {
    m_game.Log("level_manager: a list event with no alternative; nothing run");
  } else {
    const int pick = m_game.utils.RandomInt(1, static_cast<int>(members.size()));
    const Value& chosen = *members[static_cast<std::size_t>(pick - 1)].second;
    // A list inside a list is not run, so nesting stops at one level. A number as an alternative
    // gives a chance that nothing happens.
    if (!chosen.IsTable()) HandleEvent(chosen);
  }
  // Comes after the chosen event and also when there was no alternative to run.
  if (list.GetBool("clear").value_or(false)) RunText("clear");
}

void LevelManager::Skip(std::string_view event, std::string_view why) {
  m_game.Log("level_manager: event \"", event, "\" skipped: ", why);
}

void LevelManager::RunText(std::string_view event) {
  LevelInfo& info = m_game.levelinfo;
  // Whole words are matched before any splitting; "auto_stop" would otherwise be cut to "auto",
  // which no form below knows.
  if (event == "over") {
    CheckWinlose();
  } else if (event == "loop") {
    m_eventMileage = 1;
  } else if (event == "pause") {
    // The mileage then stands still until HandleMsg receives "msg_traffic_data_over".
    m_bDelay = true;
  } else if (event == "auto_stop") {
    SendToSpawner("msg_auto_stop", {});
  } else if (event == "auto_begin") {
    SendToSpawner("msg_auto_begin", {});
  } else if (event == "speedup") {
    // Raises the stream speed and with it the step length, so later marks move away: step 6 is due
    // at 120 m at 72 km/h, but at about 136.7 m at 82 km/h.
    info.m_relativeSpeed += 10;
  } else if (event == "lvup" || event == "lvdown") {
    if (auto spawner = info.m_links.spawner.lock()) {
      spawner->BlockLevelUp(event == "lvup" ? 1 : -1);
    } else {
      Skip(event, "no traffic spawner");
    }
  } else if (event == "warning") {
    if (m_hud) {
      m_hud->ShowWarningInfo();
    } else {
      Skip(event, "no HUD");
    }
  } else if (event == "clear") {
    // Set before the spawner is looked up, so the timeline waits for clear traffic even without
    // one.
    m_bClear = true;
    if (auto spawner = info.m_links.spawner.lock()) {
      spawner->WaitForClear();
    } else {
      m_game.Log("level_manager: clear: no traffic spawner to wait likewise");
    }
  } else if (event == "endless_auto") {
    if (EndlessSchedulerLink* endless = info.m_links.endless) {
      endless->AutoBegin();
    } else {
      Skip(event, "no endless scheduler");
    }
  } else {
    std::array<std::string_view, kMaxParts> parts{};
    const std::size_t count = SplitParts(event, parts);
    // Caps the length at the array size, because the count covers parts that were not stored.
    RunForm(event, std::span<const std::string_view>(parts.data(), std::min(count, kMaxParts)));
  }
}

void LevelManager::RunForm(std::string_view event, std::span<const std::string_view> parts) {
  LevelInfo& info = m_game.levelinfo;
  const std::string_view first = parts[0];
  // Part n (from 1), empty when missing.
  auto part = [&](std::size_t n) { return n <= parts.size() ? parts[n - 1] : std::string_view{}; };
  // Parts from..to must all hold numbers.
  auto numbers = [&](std::size_t from, std::size_t to) {
    for (std::size_t n = from; n <= to; ++n) {
      if (!IsNumber(part(n))) return false;
    }
    return true;
  };

  if (first == "data") {
    // Receivers get the whole event text, first word included, and not the split parts.
    SendToSpawner("msg_traffic_data", event);
    m_bDelay = true;
  } else if (first == "blocklv") {
    if (!numbers(2, 2)) return Skip(event, "no block level");
    SendToSpawner("msg_blocklv", event);
  } else if (first == "scene") {
    SendToStreamer("msg_switch_scene", event);
  } else if (first == "turn") {
    if (!numbers(2, 2)) return Skip(event, "no segment count");
    SendToStreamer("msg_turning", event);
  } else if (first == "autoscene") {
    // Nothing: the scenes follow the events "scene".
  } else if (first == "autotrfc") {
    SendToSpawner("msg_auto", event);
  } else if (first == "autogrp") {
    SendToSpawner("msg_autogrp", event);
  } else if (first == "func") {
    RunFunc(event, part(2), part(3));
  } else if (first == "traffic") {
    // Five rates are read as numbers; the chest rate may be left out (it then stays).
    if (!numbers(2, 6) || (parts.size() >= 7 && !numbers(7, 7))) return Skip(event, "rates missing or not numbers");
    RowGeneratorLink* generator = info.m_links.generator;
    if (!generator) return Skip(event, "no row generator");
    // Leaves out the word itself and passes at most six rates. Six parts give five rates and seven
    // give six; an eighth part is dropped.
    generator->SetState(parts.subspan(1, std::min<std::size_t>(parts.size() - 1, 6)));
  } else if (first == "loop") {
    const std::optional<double> metres = NumberInText(part(2));
    if (!metres) return Skip(event, "no mileage");
    m_eventMileage = *metres;
  } else if (first == "police") {
    PoliceChaseLink* police = info.m_links.police;
    // The number of parts selects the kind of chase: five values start one by time, three start
    // the plain one, and any other number is refused.
    if (parts.size() == 6) {
      // Values are checked before the link, so a malformed event is logged as such even when no
      // chase exists.
      if (!numbers(2, 6)) return Skip(event, "chase values missing or not numbers");
      if (!police) return Skip(event, "no police chase");
      // Reading the numbers without a test is sound here because all five were checked above.
      police->BeginChaseByTime(*NumberInText(part(2)), *NumberInText(part(3)), *NumberInText(part(4)),
                               *NumberInText(part(5)), *NumberInText(part(6)));
    } else if (parts.size() == 4) {
      if (!numbers(2, 4)) return Skip(event, "chase values missing or not numbers");
      if (!police) return Skip(event, "no police chase");
      police->BeginChase(part(2), part(3), part(4));
    } else {
      Skip(event, "a chase takes four or six parts");
    }
  } else if (first == "policeSpeed") {
    if (!numbers(2, 2)) return Skip(event, "no speed");
    if (PoliceChaseLink* police = info.m_links.police) {
      police->SetPoliceSpeed(part(2));
    } else {
      Skip(event, "no police chase");
    }
  } else if (first == "helicopter") {
    const std::optional<double> dif = NumberInText(part(2));
    if (!dif) return Skip(event, "no difficulty");
    // The graph starts whether or not a spawner is found; without one, just the difficulty is left
    // out.
    m_game.platform.entities.StartGraph(GRAPH_HELICOPTER_MANAGER);
    auto spawner = info.m_links.spawner.lock();
    if (!spawner) return Skip(event, "no traffic spawner for the boss level");
    // The spawner turns the difficulty change into a boss level, and that result, not the event's
    // own number, goes to the helicopter.
    const double bossLevel = spawner->AddBossLv(*dif);
    if (auto helicopter = info.m_links.helicopter.lock()) {
      helicopter->SetDifRate(bossLevel);
    } else {
      m_game.Log("level_manager: helicopter: no aircraft sequence to take the difficulty");
    }
  }
  // Any other word is no event.
}

void LevelManager::RunFunc(std::string_view event, std::string_view name, std::string_view value) {
  const auto* found = std::find_if(std::begin(kGeneratorOps), std::end(kGeneratorOps),
                                   [&](const NamedOp& op) { return op.name == name; });
  if (found == std::end(kGeneratorOps)) return Skip(event, "no such generator operation");
  // The value must read as a number but is passed on as text, which is what the operations take.
  if (!IsNumber(value)) return Skip(event, "no number");
  RowGeneratorLink* generator = m_game.levelinfo.m_links.generator;
  if (!generator) return Skip(event, "no row generator");
  (generator->*(found->op))(value);
}

void LevelManager::SendToSpawner(std::string_view msg, std::string_view param) {
  // The link does not own the spawner, so it is locked for the call. Without a spawner the message
  // is logged and dropped, not kept for later.
  if (auto spawner = m_game.levelinfo.m_links.spawner.lock()) {
    spawner->HandleMsg(msg, param);
  } else {
    m_game.Log("level_manager: ", msg, " not sent: no traffic spawner");
  }
}

void LevelManager::SendToStreamer(std::string_view msg, std::string_view param) {
  if (RaceMessageTarget* streamer = m_game.levelinfo.m_links.streamer) {
    streamer->HandleMsg(msg, param);
  } else {
    m_game.Log("level_manager: ", msg, " not sent: no road streamer");
  }
}

void LevelManager::HandleMsg(std::string_view msg, std::string_view param) {
  // Holds one entry per message name, and a repeated message overwrites the parameter before it.
  auto it = m_msgList.find(msg);
  if (it == m_msgList.end()) {
    m_msgList.emplace(std::string(msg), std::string(param));
  } else {
    it->second.assign(param);
  }
  // The one message acted on here: it ends the wait begun by "data" or "pause".
  if (msg == "msg_traffic_data_over") m_bDelay = false;
}

const std::string* LevelManager::LastMsg(std::string_view msg) const {
  auto it = m_msgList.find(msg);
  // The pointer leads into the stored entry, so its text changes when the same message arrives
  // again; copy it to keep it.
  return it == m_msgList.end() ? nullptr : &it->second;
}

void LevelManager::GameOver(int overType) {
  LevelInfo& info = m_game.levelinfo;
  // Time limit, distance limit, an "over" event and outside calls may all report an end; the first
  // decides the type.
  if (m_bEnding || info.m_bGameOver) {
    m_game.Log("level_manager:GameOver type:", overType, " ignored: the race has ended already");
    return;
  }
  // Set before the police and the graph are called, so an end reported from inside those calls is
  // ignored.
  m_bEnding = true;
  m_game.Log("level_manager:GameOver type:", overType);
  info.m_bReviving = true;
  m_overType = overType;
  if (PoliceChaseLink* police = info.m_links.police) police->GetEnd();
  const std::string_view graph = OverGraphOf(overType);
  if (graph.empty()) {
    // No end sequence for this type: the results come at once, so the race never waits.
    info.GameOver();
    return;
  }
  // Clears what an earlier end in the same race may have left, so that the sequence starts afresh
  // after a revive.
  m_game.platform.entities.RemoveGraph(graph);
  m_game.platform.entities.StartGraph(graph);
}

void LevelManager::CheckWinlose() {
  TaskManager& tasks = m_game.task_manager;
  // Must come first, because the verdict below reads the main task's state straight after.
  tasks.CheckLevelTask();
  GameOver(tasks.IsTaskFinished(m_game.levelinfo.m_mainTaskNum) ? OVER_TYPE_TASK_FINISHED : OVER_TYPE_TASK_FAILED);
}

void LevelManager::Revive() {
  // Opens GameOver again, so the revived race can end a second time.
  m_bEnding = false;
  Fire("Revive", true);
  m_game.levelinfo.Revive();
}

void LevelManager::ReviveQuit() {
  // Unlike Revive, this leaves m_bEnding set, so further ends are ignored until the next start.
  Fire("ReviveQuit", true);
  if (ReviveDetect* detect = m_game.levelinfo.m_revive_detect.get()) {
    detect->ReviveQuit();
  } else {
    // No end graph to show the results: close the race here rather than leave it waiting.
    m_game.Log("level_manager:ReviveQuit: no revive detector; the results come at once");
    m_game.levelinfo.GameOver();
  }
}

double LevelManager::GetDownCount() const {
  const double limit = m_levelData ? m_levelData->m_timeLimit : 0;
  // Rounds down: 60 s less 12.34 s is 47.66, shown as 47.6. Without a time limit the result is 0
  // too, so callers must test the limit first, as Update does.
  return std::max(0.0, std::floor((limit - m_levelTimer) * 10) / 10);
}

double LevelManager::GetRelativeSpeed() const {
  const LevelInfo& info = m_game.levelinfo;
  const double speed = info.m_player ? m_game.platform.world.SpeedKmh(info.m_player) / 3.6 : 0;
  // Measures how far the player gains on the stream. At 190 km/h with a stream speed of 72 and a
  // top speed of 200 it is 62 km/h, about 17.2 m/s. At 120 km/h it is -8 km/h, and the event
  // mileage falls.
  return speed + info.m_relativeSpeed / 3.6 - m_topSpeedKmh / 3.6;
}

}  // namespace tarvik
