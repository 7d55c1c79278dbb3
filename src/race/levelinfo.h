#pragma once
// The race state `levelinfo`. This holds what the graph nodes need of it: the flags that stop
// the race and the fields in which race nodes register themselves; the race state work adds the
// level choice, the player car and the race flow.

#include "race/nodes/graph_node.h"

namespace tarvik {

class Game;
class LevelManager;
class AiManager;
class CameraManager;
class ControlDetect;
class DistDetect;
class SceneDetect;
class ReviveDetect;
class HelicopterManager;

class LevelInfo {
 public:
  explicit LevelInfo(Game& game) : m_game(game) {}

  // Race time runs only while this holds.
  bool IsRaceGoing() const { return !m_bPause && !m_bGameOver && !m_bReviving && !m_bOnCutscene; }

  bool m_bPause = false;
  bool m_bGameOver = false;
  bool m_bReviving = false;
  bool m_bOnCutscene = false;

  // Race nodes registered on the race state; the newest registration wins. A slot reads as empty
  // once its node has ended (its graph was removed).
  NodeHandle<LevelManager> m_levelManager;
  NodeHandle<AiManager> m_aiManager;
  NodeHandle<CameraManager> m_cameraManager;
  NodeHandle<ControlDetect> m_control_detect;
  NodeHandle<DistDetect> m_dist_detect;
  NodeHandle<SceneDetect> m_scene_detect;
  NodeHandle<ReviveDetect> m_revive_detect;
  NodeHandle<HelicopterManager> m_helicopter_manager;

 private:
  [[maybe_unused]] Game& m_game;
};

}  // namespace tarvik
