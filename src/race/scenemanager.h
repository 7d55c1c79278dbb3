#pragma once
// The road streamer (`scenemanager`): which segment file the platform appends next (straights of
// the current scene, its turn file during a turn, the two link segments of a scene change), the
// preloads of a race, and the race state's turn and tunnel flags, judged each time a segment is
// handed out from the player's segment number.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "data/tables/exl_scene_data.h"
#include "platform/world.h"
#include "race/timeline_links.h"

namespace tarvik {

class Game;

// The two link segments that join one scene to the next.
struct LinkScene {
  std::string_view begin;
  std::string_view over;
};
inline constexpr LinkScene kLinkScene{"scene/levels/tunnel/tunnel.lv", "scene/levels/tunnel_03/tunnel_03.lv"};

// Start scenes of the endless race, and with low memory.
inline constexpr std::array<std::string_view, 4> RAND_SCENE_ENDLESS{"senlin", "desert", "shiqiang", "bridge"};
inline constexpr std::array<std::string_view, 3> RAND_SCENE_ENDLESS_LOW{"senlin", "desert", "shiqiang"};

class SceneManager final : public platform::SegmentSource, public RaceMessageTarget {
 public:
  explicit SceneManager(Game& game) : m_game(game) {}
  ~SceneManager() override;

  // Race reset: counters, markers, change and turn state cleared, the start scene chosen, the
  // race's segment files preloaded; this streamer becomes the world's segment source and the
  // timeline's streamer link.
  void Init();
  // The file of the next road segment; also judges the turn and tunnel flags.
  std::string_view GetNextScene() override;
  // "msg_switch_scene" ("scene_<name>") and "msg_turning" ("turn_<n>"); every message's last
  // parameter is kept.
  void HandleMsg(std::string_view msg, std::string_view param) override;
  // The record of the current scene.
  const ExlSceneRow* GetSceneData() const { return FindSceneRow(m_curScene); }
  // The current scene := that scene of the table; a name the table lacks keeps the scene.
  void SwitchScene(std::string_view scene);
  // Preloads the scene's straight and turn files; a name the table lacks preloads nothing.
  void PreLoadScene(std::string_view sceneName);

  // Start-up check: every scene a level row starts in or switches to is a scene of the table.
  // Logs each one that is not; true when all are.
  bool CheckLevelScenes() const;

  std::string_view m_curScene;  // the scene of the segments to come (table data)
  int m_sceneIndex = 0;         // segments handed out since race reset
  bool m_bSwitching = false;
  int m_switchCounter = 0;  // link segments of the change handed out, 0 to 2
  bool m_bTurning = false;
  int m_turnCounter = 0;
  int m_turningCount = 0;
  int m_switchBegin = 0;  // number of the first link segment
  int m_switchOver = 0;   // and of the segment two after it
  int m_turnBegin = 0;    // number of the first turn segment
  int m_turnOver = 0;     // and of the segment after the last
  int m_targetScene = 0;  // segments handed out at the last change request, + 3
  std::map<std::string, std::string, std::less<>> m_msgList;  // message -> its last parameter

 private:
  void Preload();
  void PreloadEventTrack();
  void PreloadFile(std::string_view file);
  // The scene of a "scene_<name>" text; nothing when the text names no scene of the table.
  const ExlSceneRow* SceneOfEvent(std::string_view text) const;
  void SendToLevelManager(std::string_view msg, std::string_view param);

  Game& m_game;
};

}  // namespace tarvik
