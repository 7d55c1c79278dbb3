/*
 * Picks the file of each road segment when the world asks for one. HandleMsg only sets state, a
 * pending scene change or a turn with its length; GetNextScene later turns it into files, one per
 * call, numbered by m_sceneIndex. The numbers where a turn or change begins and ends are kept, and
 * the race state's flags flip when the player's own segment number meets them. Init must run
 * before the first GetNextScene, since it chooses the scene.
 */
#include "race/scenemanager.h"

#include <cmath>
#include <set>

#include "common/number_text.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/endless_scenes.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/nodes/scene_detect.h"
#include "race/player_car.h"
#include "traffic/layouts/layout_format.h"

namespace tarvik {

namespace {

constexpr std::string_view kTunnelScene = "tunnel";

// Part n (from 1) of an underscore-separated text; empty when missing.
std::string_view PartOf(std::string_view text, int n) {
  // Each pass drops one part and its underscore: "scene_desert" gives "desert" for n = 2 and an
  // empty view for n = 3. The result points into the caller's text.
  for (int i = 1; i < n; ++i) {
    const std::size_t cut = text.find('_');
    if (cut == std::string_view::npos) return {};
    text.remove_prefix(cut + 1);
  }
  return text.substr(0, text.find('_'));
}

// A whole number of turn segments from 1, or nothing.
std::optional<int> TurnCount(std::string_view text) {
  // Six digits at most keep n within int; "12" runs 1, then 12, while "0", "3a" and an empty text
  // give nothing.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace

SceneManager::~SceneManager() {
  // The world must not ask a streamer that is gone.
  m_game.platform.world.SetSegmentSource(nullptr);
}

void SceneManager::Init() {
  m_switchCounter = m_turningCount = m_turnCounter = m_sceneIndex = 0;
  m_bSwitching = m_bTurning = false;
  m_turnBegin = m_turnOver = m_switchBegin = m_switchOver = 0;
  // A marker of the last race would fire its message in this one.
  m_targetScene = 0;
  m_msgList.clear();

  const LevelInfo& info = m_game.levelinfo;
  std::string_view start = info.m_levelData ? std::string_view(info.m_levelData->m_levelData) : std::string_view{};
  if (info.m_type == 0) {
    // An endless race replaces the row's start scene with a drawn one: u = 0.6 gives index 2 of
    // four, or 1 of three with low memory. The index is in range only while u stays below 1.
    const double u = m_game.platform.random.Uniform();
    if (m_game.MEMORY_LOW) {
      start = RAND_SCENE_ENDLESS_LOW[static_cast<std::size_t>(u * RAND_SCENE_ENDLESS_LOW.size())];
    } else {
      start = RAND_SCENE_ENDLESS[static_cast<std::size_t>(u * RAND_SCENE_ENDLESS.size())];
    }
  }
  const ExlSceneRow* scene = FindSceneRow(start);
  if (!scene) {
    // Start-up refuses such rows; a road must still have a scene to hand out.
    m_game.Log("error!!!scenemanager:Init: no scene " + std::string(start) + "; the road starts in " +
               std::string(exl_scene_data.front().key));
    scene = &exl_scene_data.front();
  }
  // The key belongs to the table, unlike start, which may view the level row's own string.
  m_curScene = scene->key;
  m_game.platform.world.SetSegmentSource(this);
  m_game.levelinfo.m_links.streamer = this;
  Preload();
}

void SceneManager::Preload() {
  PreLoadScene(m_curScene);
  PreloadFile(kLinkScene.begin);
  PreloadFile(kLinkScene.over);
  PreloadEventTrack();
  // The scenes of the endless lists load up front, each name once however often it is listed; with
  // low memory this is skipped.
  if (m_game.levelinfo.m_type == 0 && !m_game.MEMORY_LOW) {
    std::set<std::string_view> done;
    for (std::span<const std::string_view> list : TRAFFIC_DATA_SCENE) {
      for (std::string_view entry : list) {
        const std::string_view name = PartOf(entry, 2);
        if (done.insert(name).second) PreLoadScene(name);
      }
    }
  }
}

// Finds the scenes the level's timeline switches to, both as direct "scene" events and as scene
// codes inside the layouts of "data" events.
void SceneManager::PreloadEventTrack() {
  const LevelRow* row = m_game.levelinfo.m_levelData.get();
  if (!row) return;
  for (const auto& [step, event] : row->event_track) {
    const std::string* text = event.AsString();
    if (!text) continue;
    // Ends the whole scan, so entries after "over" preload nothing.
    if (*text == "over") return;
    const std::string_view head = PartOf(*text, 1);
    if (head == "scene") {
      PreLoadScene(PartOf(*text, 2));
    } else if (head == "data") {
      const std::shared_ptr<const Layout> layout = m_game.level_data.GetLayoutForEvent(*text);
      if (!layout) continue;
      for (const LayoutRow& r : layout->rows) {
        for (const LayoutCell& cell : r.cells) {
          if (cell.IsCode() && PartOf(cell.code, 1) == "scene") PreLoadScene(PartOf(cell.code, 2));
        }
      }
    }
  }
}

void SceneManager::PreLoadScene(std::string_view sceneName) {
  const ExlSceneRow* scene = FindSceneRow(sceneName);
  if (!scene) {
    m_game.Log("error!!!!!!!!!!!!!!!!scenemanager:PreLoadScene:can not find scene:" + std::string(sceneName));
    return;
  }
  PreloadFile(scene->forth);
  if (scene->turn) PreloadFile(*scene->turn);
}

void SceneManager::PreloadFile(std::string_view file) {
  m_game.Log("scenemanager:PreScene:", file);
  m_game.platform.world.PreloadSegment(file);
}

// A scene change goes before a turn, so a turn asked for during a change waits until both link
// segments are out.
std::string_view SceneManager::GetNextScene() {
  LevelInfo& info = m_game.levelinfo;
  const int player = info.m_curSceneIndex;
  ++m_sceneIndex;
  if (m_targetScene == player) SendToLevelManager("msg_scene_switch_over", {});

  const ExlSceneRow* scene = FindSceneRow(m_curScene);  // always a scene of the table
  std::string_view file = scene->forth;
  if (m_bSwitching) {
    ++m_switchCounter;
    if (m_switchCounter == 1) {
      file = kLinkScene.begin;
      m_switchBegin = m_sceneIndex;
      m_switchOver = m_sceneIndex + 2;
    } else {
      file = kLinkScene.over;
      m_switchCounter = 0;
      m_bSwitching = false;
    }
  } else if (m_bTurning) {
    ++m_turnCounter;
    if (m_turnCounter == 1) {
      // With m_sceneIndex 21 and three turn segments, 21 to 23 use the turn file and m_turnOver is
      // 24.
      m_turnBegin = m_sceneIndex;
      m_turnOver = m_sceneIndex + m_turningCount;
    }
    file = *scene->turn;  // a turn starts only in a scene with a turn file
    if (m_turnCounter >= m_turningCount) {
      m_bTurning = false;
      m_turnCounter = 0;
    }
    m_game.Log("turning :", m_turnBegin, "  total:", m_turningCount, "  cur sceneIndex:", player);
  }

  // The flags follow the player, not the road: SwitchLevel raises m_curSceneIndex before it
  // advances the world, so player is the segment just entered.
  if (player == m_turnBegin) {
    info.m_bTurning = true;
    m_game.Log("Turning begin!!!!!!!!!!!!!!!!!!!!!!!!!!!++++++");
  } else if (player == m_turnOver) {
    info.m_bTurning = false;
    m_game.Log("Turning over!!!!!!!!!!!!!!!!!!!!!!!!!!!--------");
  }
  // The tunnel flag covers the two link segments. When the new scene is itself the tunnel, the
  // flag stays set past them.
  if (player == m_switchBegin) {
    info.m_bInTunnel = true;
    if (SceneDetect* detect = info.m_scene_detect.get()) detect->IntoTunnel();
    m_game.Log("switching begin!!!!!!!!!!!!!!!!!!!!!!!+++++");
  } else if (player == m_switchOver && m_curScene != kTunnelScene) {
    info.m_bInTunnel = false;
    m_game.Log("switching Over!!!!!!!!!!!!!!!!!!!!!!!-----");
  }
  if (PlayerCar* car = info.GetPlayerClass()) car->ResetReflection();
  return file;
}

// A message is stored even if it is then refused. The files change only from the next GetNextScene
// on.
void SceneManager::HandleMsg(std::string_view msg, std::string_view param) {
  const auto it = m_msgList.find(msg);
  if (it == m_msgList.end()) {
    m_msgList.emplace(std::string(msg), std::string(param));
  } else {
    it->second.assign(param);
  }
  if (msg == "msg_switch_scene") {
    const ExlSceneRow* scene = SceneOfEvent(param);
    if (!scene) {
      // The road keeps its scene: a change to no scene would leave nothing to hand out.
      m_game.Log("error!!!scenemanager: no scene in " + std::string(param) + "; the road stays in " +
                 std::string(m_curScene));
      return;
    }
    SwitchScene(scene->key);
    m_bSwitching = true;
    // Starting again from 0 lays both links anew when another change arrives between them.
    m_switchCounter = 0;
    // A running turn is dropped: the new scene may have no turn file, and GetNextScene relies on
    // one while m_bTurning is set.
    m_bTurning = false;
    m_turnCounter = 0;
    // Two links, then the new scene: asked for at 10, the links are 11 and 12 and this is 13, the
    // same number m_switchOver will get.
    m_targetScene = m_sceneIndex + 3;
  } else if (msg == "msg_turning") {
    // During a change this is already the new scene, so its turn file decides, not that of the
    // scene being left.
    const ExlSceneRow* scene = GetSceneData();
    if (!scene || !scene->turn) {
      m_game.Log("No turning file!!!!!" + std::string(m_curScene));
      return;
    }
    const std::optional<int> count = TurnCount(PartOf(param, 2));
    if (!count) {
      // A turn of no segments would never end.
      m_game.Log("error!!!scenemanager: no turn count in " + std::string(param) + "; ignored");
      return;
    }
    m_bTurning = true;
    m_turnCounter = 0;
    m_turningCount = *count;
  }
}

void SceneManager::SwitchScene(std::string_view scene) {
  if (const ExlSceneRow* row = FindSceneRow(scene)) {
    m_curScene = row->key;  // table data: the view never dangles
  } else {
    m_game.Log("error!!!scenemanager:SwitchScene: no scene " + std::string(scene) + "; kept " + std::string(m_curScene));
  }
}

const ExlSceneRow* SceneManager::SceneOfEvent(std::string_view text) const {
  if (PartOf(text, 1) != "scene") return nullptr;
  return FindSceneRow(PartOf(text, 2));
}

bool SceneManager::CheckLevelScenes() const {
  bool ok = true;
  // Endless rows need no start scene of their own, as Init draws one. Checking goes on after a
  // failure, so one run can report several bad names.
  for (const auto& [order, row] : m_game.level_data.m_orgData) {
    if (!row) continue;
    if (row->m_type != 0 && !FindSceneRow(row->m_levelData)) {
      m_game.Log("error!!!scenemanager: level " + row->m_name + " starts in no scene: " + row->m_levelData);
      ok = false;
    }
    for (const auto& [step, event] : row->event_track) {
      const std::string* text = event.AsString();
      if (text && PartOf(*text, 1) == "scene" && !SceneOfEvent(*text)) {
        m_game.Log("error!!!scenemanager: level " + row->m_name + " step " + NumberText(step) +
                   " switches to no scene: " + *text);
        ok = false;
      }
    }
  }
  for (std::span<const std::string_view> list : TRAFFIC_DATA_SCENE) {
    for (std::string_view entry : list) {
      if (!SceneOfEvent(entry)) {
        m_game.Log("error!!!scenemanager: endless scene list names no scene: " + std::string(entry));
        ok = false;
      }
    }
  }
  return ok;
}

void SceneManager::SendToLevelManager(std::string_view msg, std::string_view param) {
  m_game.Log("scenemanager: ", msg, " ", param, " to level_manager");
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) {
    timeline->HandleMsg(msg, param);
  } else {
    m_game.Log("scenemanager: ", msg, " not sent: no level timeline");
  }
}

}  // namespace tarvik
