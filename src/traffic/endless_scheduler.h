#pragma once
// The endless event scheduler (`traffic_data_endless`): the endless level row starts its track
// with "endless_auto"; from then on the scheduler writes the track itself, one block of 60 steps
// at a time, always at least 20 steps ahead of the timeline. Each block is a fixed frame of event
// positions whose contents come from tables indexed by the block number, so the race grows harder
// and richer until the tables' last entries are reached.
//
// It also holds the endless reward-item tables that the race results draw from.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "race/endless_reward_draw.h"
#include "race/timeline_links.h"

namespace tarvik {

class Game;
struct LevelRow;

// Block-relative event positions of an endless block.
struct EndlessEvents {
  int start = 1, turn_1 = 10, change_1 = 15, lvup_1 = 20, change_2 = 28, policeComing = 31, change_3 = 38,
      turn_2 = 40, change_4 = 49, bossComing = 51, sceneChange = 54, reward = 56;
};

class TrafficDataEndless final : public EndlessRewardDraw, public EndlessSchedulerLink {
 public:
  static constexpr int m_levelLength = 60;
  static constexpr EndlessEvents events{};
  enum class Section { Big, Police, Nail };
  static constexpr std::array<Section, 3> m_changeList{Section::Big, Section::Police, Section::Nail};
  static constexpr std::array<std::string_view, 8> allscenes{"scene_senlin", "scene_desert", "scene_town",
                                                            "scene_shiqiang", "scene_bridge", "scene_shandao",
                                                            "scene_xuedi", "scene_xiagu"};

  explicit TrafficDataEndless(Game& game) : m_game(game) {}

  // "endless_auto": restarts the scheduler at block 1.
  void AutoBegin() override;
  // The timeline enters `eventStep`: writes the next block when fewer than 20 written steps are
  // left ahead of it.
  void Update(int eventStep);
  bool IsBegun() const override { return m_bBegin; }
  void SetBegun(bool begun) override { m_bBegin = begun; }
  void OnStep(int step) override { Update(step); }
  // One item key from row itemNum (clamped to 1..9) of the endless reward items.
  std::optional<std::string> GetRewardItem(int itemNum) override;

  // The scheduler is running; the timeline clears it when it starts a race.
  bool m_bBegin = false;
  int m_curPos = 1;
  int m_level = 1;

  // Builds block `block` into the block entries (1 to 60) without writing the track; the scheduler
  // and its tests share it. An empty entry holds no event (0 on the track).
  const std::array<std::string, m_levelLength + 1>& BuildBlock(int block);
  // The scene events written in the current cycle of scenes.
  const std::vector<std::string>& SceneList() const { return scene_list; }

 private:
  std::string_view PickCarRate();
  void WriteStart(int b);
  void WritePolice(int b);
  void WriteScene(int b);
  void WriteTurns(int b);
  void WriteSections(int b);
  void Set(int pos, std::string_view event);
  void WriteBlock(LevelRow& row);

  Game& m_game;
  std::array<std::string, m_levelLength + 1> m_tempDataList;
  int m_stepCounter = 0;
  std::vector<std::string> scene_list;
};

}  // namespace tarvik
