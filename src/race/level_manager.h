#pragma once
// `level_manager`, the race's timeline: a node of "graph/game_start.xml" that turns the player's
// progress against the traffic stream (relative mileage) into numbered steps, runs the level
// row's event of each step, ends the race at the level's time or distance limit, starts the end
// graph of each way a race ends, relays the revive page's answer, counts the race time and holds
// the voice lock.

#include <array>
#include <span>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/value.h"
#include "race/nodes/graph_node.h"
#include "race/over_type.h"

namespace tarvik {

class Hud;
struct LevelRow;

// The end graph of each type; empty for a type that has none.
std::string_view OverGraphOf(int overType);

// Seconds a voice line holds the voice lock.
inline constexpr double kVoiceLockSeconds = 3;

class LevelManager : public NodeModule<LevelManager> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Input `Start`: the race's timeline comes into service.
  void Event_Start();
  void Update(double t) override;

  // Runs one event entry of the track: a text, a number (nothing) or a list to draw from.
  void HandleEvent(const Value& event);
  void HandleEvent(std::string_view event);
  // A message from the spawner or the road streamer.
  void HandleMsg(std::string_view msg, std::string_view param);
  // The last parameter received for a message name; nothing when none came.
  const std::string* LastMsg(std::string_view msg) const;

  // Race end of that type: stops the race and starts the type's end graph. A second call before
  // a revive does nothing, so one end runs one sequence.
  void GameOver(int overType);
  // The main task decides: TASK_FINISHED or TASK_FAILED.
  void CheckWinlose();
  // The revive page's answers.
  void Revive();
  void ReviveQuit();

  // Seconds left of a time-limited race, to a tenth, never below 0.
  double GetDownCount() const;
  // The player's speed against the traffic stream, m/s.
  double GetRelativeSpeed() const;
  // Always 0: the timeline counts no progress of its own (the spawner moves the HUD's icon).
  double GetLevelStepRate() const { return 0; }

  bool m_bStart = false;
  std::shared_ptr<LevelRow> m_levelData;
  int m_eventStep = 0;
  double m_eventMileage = 0;  // metres; may fall below 0
  double m_levelTimer = 0;    // race time, seconds
  bool m_bDelay = false;      // waiting for a layout ("data", "pause")
  bool m_bClear = false;      // waiting until the player leads all traffic ("clear"); the HUD ends it too
  int m_overType = 0;
  Hud* m_hud = nullptr;
  bool m_bVoicePlaying = false;  // the voice lock, taken by the sound service
  double m_voiceTimer = 0;

 protected:
  void OnInit() override;

 private:
  void Step();
  void RunList(const Table& list);
  void RunText(std::string_view event);
  void RunForm(std::string_view event, std::span<const std::string_view> parts);
  void RunFunc(std::string_view event, std::string_view name, std::string_view value);
  void SendToSpawner(std::string_view msg, std::string_view param);
  void SendToStreamer(std::string_view msg, std::string_view param);
  void Skip(std::string_view event, std::string_view why);
  bool WaitForClearOver() const;

  std::map<std::string, std::string, std::less<>> m_msgList;
  double m_topSpeedKmh = 0;  // the current car's MAX_SPEED, taken at Start
  // An end has started its sequence and no revive has followed yet.
  bool m_bEnding = false;
};

}  // namespace tarvik
