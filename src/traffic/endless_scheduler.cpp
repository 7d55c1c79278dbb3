#include "traffic/endless_scheduler.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/script_utils.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/levelinfo.h"

namespace tarvik {

namespace {

using std::string_view_literals::operator""sv;

// Police chase settings.
constexpr double kNormalTimeMin = 15, kNormalTimeMax = 25;
constexpr double kDistTimeMin = 2, kDistTimeMax = 4;
constexpr std::array nosTime{1, 1, 2, 3, 5, 6, 7, 8, 8, 9, 10};
constexpr std::array minSpeed{250, 260, 270, 280, 290, 300, 310};
constexpr std::array maxSpeed{300, 300, 320, 350, 380, 400, 450, 460, 470, 480, 500, 520, 530, 540, 550, 600, 620};
constexpr std::array boss_dif{3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};

constexpr std::array TRAFFIC_DIF{9, 10, 11, 11, 12, 12, 13, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
constexpr std::array TRAFFIC_DATA_BIG{
    "autotrfc_grp_big1"sv, "autotrfc_grp_big1"sv, "autotrfc_grp_big1"sv, "autotrfc_grp_big2"sv,
    "autotrfc_grp_big2"sv, "autotrfc_grp_big2"sv, "autotrfc_grp_big2"sv, "autotrfc_grp_big3"sv,
    "autotrfc_grp_big3"sv, "autotrfc_grp_big3"sv, "autotrfc_grp_big4"sv};
constexpr std::array TRAFFIC_DATA_JINGCHE{
    "autotrfc_grp_jingche1"sv, "autotrfc_grp_jingche2"sv, "autotrfc_grp_jingche3"sv, "autotrfc_grp_jingche4"sv,
    "autotrfc_grp_jingche4"sv, "autotrfc_grp_jingche5"sv, "autotrfc_grp_jingche5"sv, "autotrfc_grp_jingche5"sv};
constexpr std::array NAIL_DIF{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr std::array TRAFFIC_DATA_REWARD{"data_coin30"sv, "data_coin30"sv, "data_coin30"sv, "data_coin50"sv,
                                         "data_coin50"sv, "data_coin50"sv, "data_coin60"sv, "data_coin60"sv,
                                         "data_coin60"sv, "data_coin70"sv, "data_coin70"sv, "data_coin70"sv};
// An empty text is the 0 of the first block: no turn.
constexpr std::array TRAFFIC_DATA_TURNING{""sv,      "turn_1"sv, "turn_1"sv, "turn_1"sv, "turn_2"sv,
                                          "turn_2"sv, "turn_2"sv, "turn_2"sv, "turn_3"sv, "turn_3"sv,
                                          "turn_3"sv, "turn_3"sv, "turn_4"sv, "turn_4"sv, "turn_4"sv};
constexpr std::array TURN_RATE{0.6, 0.7, 0.8, 0.9, 1.0};

constexpr std::array TRAFFIC_DATA_CAR_RATE{"traffic_10_0.5_0.1_0.33_0_0.33"sv, "traffic_10_1_0.2_0_0.33_0.33"sv,
                                           "traffic_10_1.5_0.3_0.33_0_0.33"sv};
constexpr std::array TRAFFIC_DATA_NAIL_RATE{"traffic_0_0.5_0_0_10_0"sv, "traffic_0_0.5_0_0.2_10_0"sv,
                                            "traffic_0_0.5_0_0.5_10_0"sv};

constexpr std::string_view kScene1[] = {"scene_shiqiang", "scene_town"};
constexpr std::string_view kScene2[] = {"scene_shiqiang", "scene_town", "scene_desert"};
constexpr std::string_view kScene3[] = {"scene_senlin", "scene_shiqiang", "scene_town", "scene_shandao"};
constexpr std::string_view kScene4[] = {"scene_desert", "scene_bridge", "scene_shandao", "scene_shandao"};
constexpr std::string_view kScene5[] = {"scene_desert",  "scene_bridge", "scene_shandao", "scene_shandao",
                                        "scene_shandao", "scene_xuedi",  "scene_xiagu"};
constexpr std::array<std::span<const std::string_view>, 5> TRAFFIC_DATA_SCENE{kScene1, kScene2, kScene3, kScene4,
                                                                             kScene5};

// Endless reward items: nine weight rows.
constexpr WeightEntry kReward12[] = {{"evo_kit_b", 0.7}, {"item_nos_use", 0.05}, {"money_1", 0.25}};
constexpr WeightEntry kReward3[] = {{"evo_kit_b", 0.3}, {"item_repair_use", 0.05}, {"oil_1", 0.25}};
constexpr WeightEntry kReward4[] = {{"evo_kit_b", 0.6},    {"evo_kit_a", 0.05},       {"evo_kit_s", 0.02},
                                    {"item_missile", 0.05}, {"item_repair_use", 0.05}, {"oil_2", 0.2}};
constexpr WeightEntry kReward5[] = {
    {"evo_kit_a", 0.7}, {"evo_kit_s", 0.1}, {"item_missile", 0.05}, {"item_magnet_use", 0.03}};
constexpr WeightEntry kReward6[] = {{"evo_kit_a", 0.3},
                                    {"evo_kit_s", 0.6},
                                    {"item_missile", 0.05},
                                    {"item_magnet_use", 0.03},
                                    {"frg_m6", 0.02}};
constexpr WeightEntry kReward78[] = {
    {"evo_kit_s", 0.6}, {"item_missile", 0.05}, {"item_magnet_use", 0.03}, {"frg_m6", 0.02}};
constexpr WeightEntry kReward9[] = {{"evo_kit_s", 0.6},
                                    {"item_missile", 0.05},
                                    {"item_magnet_use", 0.03},
                                    {"frg_m6", 0.02},
                                    {"frg_koeni", 0.01}};
constexpr std::array<std::span<const WeightEntry>, 9> reward_item_endless{
    kReward12, kReward12, kReward3, kReward4, kReward5, kReward6, kReward78, kReward78, kReward9};

// Entry min(max(b, 1), length) of a block-indexed table.
template <class T>
auto At(const T& table, int b) {
  return table[static_cast<std::size_t>(std::clamp(b, 1, static_cast<int>(std::size(table))) - 1)];
}

}  // namespace

void TrafficDataEndless::AutoBegin() {
  m_bBegin = true;
  m_curPos = 1;
  m_level = 1;
  m_stepCounter = 0;
  for (std::string& e : m_tempDataList) e.clear();
  scene_list.clear();
}

void TrafficDataEndless::Update(int eventStep) {
  if (!m_bBegin || m_curPos - eventStep >= 20) return;
  const std::shared_ptr<LevelRow>& row = m_game.levelinfo.m_levelData;
  if (!row) {
    m_game.Log("traffic_data_endless: no level row to write block ", m_level, " into");
    return;
  }
  BuildBlock(m_level);
  ++m_level;
  WriteBlock(*row);
}

void TrafficDataEndless::Set(int pos, std::string_view event) {
  m_tempDataList[static_cast<std::size_t>(pos)].assign(event);
}

const std::array<std::string, TrafficDataEndless::m_levelLength + 1>& TrafficDataEndless::BuildBlock(int b) {
  for (std::string& e : m_tempDataList) e.clear();
  WriteStart(b);
  Set(events.lvup_1, "blocklv_" + NumberText(At(TRAFFIC_DIF, b)));
  if (b % 2 == 0) WritePolice(b);
  if (b % 4 == 0) {
    Set(events.bossComing, "data_helicopter" + NumberText(At(boss_dif, b)));
    Set(events.bossComing + 1, "auto_begin");
  }
  std::string reward(At(TRAFFIC_DATA_REWARD, b));
  if (m_game.utils.RandChance(0.2)) reward += "mag";
  Set(events.reward, reward);
  Set(events.reward + 2, "auto_begin");
  if (b % 2 == 0 && !m_game.MEMORY_LOW) WriteScene(b);
  WriteTurns(b);
  WriteSections(b);
  return m_tempDataList;
}

std::string_view TrafficDataEndless::PickCarRate() {
  return TRAFFIC_DATA_CAR_RATE[static_cast<std::size_t>(m_game.utils.RandomInt(1, 3) - 1)];
}

void TrafficDataEndless::WriteStart(int b) {
  if (b == 1) {
    Set(1, "autotrfc_grp_little1_8");
    Set(2, "func_SetNailLv_5");
    Set(3, PickCarRate());
  } else {
    Set(1, "auto_begin");
    Set(2, PickCarRate());
  }
}

void TrafficDataEndless::WritePolice(int b) {
  const double normal = m_game.utils.RandomFloat(kNormalTimeMin, kNormalTimeMax);
  const double dist = m_game.utils.RandomFloat(kDistTimeMin, kDistTimeMax);
  Set(events.policeComing - 1, "clear");
  Set(events.policeComing, "police_" + NumberText(normal) + "_" + NumberText(At(nosTime, b)) + "_" +
                               NumberText(dist) + "_" + NumberText(At(minSpeed, b)) + "_" +
                               NumberText(At(maxSpeed, b)));
}

void TrafficDataEndless::WriteScene(int b) {
  const std::span<const std::string_view> list = At(TRAFFIC_DATA_SCENE, b);
  auto draw = [&] { return list[static_cast<std::size_t>(m_game.utils.RandomInt(1, static_cast<int>(list.size())) - 1)]; };
  if (scene_list.size() >= allscenes.size()) scene_list.clear();
  auto used = [&](std::string_view s) { return std::find(scene_list.begin(), scene_list.end(), s) != scene_list.end(); };
  std::string_view scene = draw();
  for (int redraw = 0; redraw < 5 && used(scene); ++redraw) scene = draw();
  scene_list.emplace_back(scene);
  Set(events.sceneChange, scene);
}

void TrafficDataEndless::WriteTurns(int b) {
  const double rate = At(TURN_RATE, b);
  const std::string_view turn = At(TRAFFIC_DATA_TURNING, b);
  if (m_game.utils.RandChance(rate)) Set(events.turn_2, turn);
  if (m_game.utils.RandChance(rate)) Set(events.turn_1, turn);
}

void TrafficDataEndless::WriteSections(int b) {
  // A uniformly random order of the three kinds.
  std::array<Section, 3> order = m_changeList;
  for (int i = 2; i > 0; --i) {
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(m_game.utils.RandomInt(0, i))]);
  }
  constexpr std::array<int, 3> start{events.change_1, events.change_2, events.change_3};
  constexpr std::array<int, 3> end{events.change_2 - 1, events.change_3 - 1, events.change_4 - 1};
  for (std::size_t k = 0; k < 3; ++k) {
    const int s = start[k];
    const int e = end[k];
    switch (order[k]) {
      case Section::Big:
        Set(s, At(TRAFFIC_DATA_BIG, b));
        Set(e, "autotrfc_grp_all");
        break;
      case Section::Police:
        Set(s, At(TRAFFIC_DATA_JINGCHE, b));
        Set(e, "autotrfc_grp_all");
        break;
      case Section::Nail:
        Set(s - 2, "clear");
        Set(s - 1, "func_SetNailLv_" + NumberText(At(NAIL_DIF, b)));
        Set(s, TRAFFIC_DATA_NAIL_RATE[static_cast<std::size_t>(m_game.utils.RandomInt(1, 3) - 1)]);
        Set(e, PickCarRate());
        break;
    }
  }
}

void TrafficDataEndless::WriteBlock(LevelRow& row) {
  for (m_stepCounter = 1; m_stepCounter <= m_levelLength; ++m_stepCounter, ++m_curPos) {
    const std::string& entry = m_tempDataList[static_cast<std::size_t>(m_stepCounter)];
    if (entry.empty()) {
      row.SetEvent(m_curPos, Value(0));
    } else {
      row.SetEvent(m_curPos, Value(entry));
    }
    // Keep the first block and the last two written; what goes lies wholly behind the timeline.
    if (m_curPos > 3 * m_levelLength) row.event_track.erase(m_curPos - 2 * m_levelLength);
  }
}

std::optional<std::string> TrafficDataEndless::GetRewardItem(int itemNum) {
  const std::span<const WeightEntry> row = reward_item_endless[static_cast<std::size_t>(std::clamp(itemNum, 1, 9) - 1)];
  int total = 0;
  for (const WeightEntry& e : row) total += static_cast<int>(std::floor(e.weight * 100));
  if (total <= 0) return std::nullopt;
  int ticket = m_game.utils.RandomInt(1, total);
  for (const WeightEntry& e : row) {
    ticket -= static_cast<int>(std::floor(e.weight * 100));
    if (ticket <= 0) return std::string(e.key);
  }
  return std::string(row.back().key);
}

}  // namespace tarvik
