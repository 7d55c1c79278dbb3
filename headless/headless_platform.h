#pragma once
// The whole headless platform in one object: every interface, inspectable by tests.

#include <memory>

#include "headless/av/recorders.h"
#include "headless/base/clock.h"
#include "headless/base/log.h"
#include "headless/base/random.h"
#include "headless/graph/headless_entity_system.h"
#include "headless/phone/phone_bridge.h"
#include "headless/phone/rank_server.h"
#include "headless/records/record_store_base.h"
#include "headless/ui/ui_manager.h"
#include "headless/world/road_world.h"
#include "platform/platform.h"

namespace tarvik::headless {

class HeadlessPlatform {
 public:
  // A platform on the given record store (a MemoryRecordStore when none is given) and random
  // source (a seeded one when none is given).
  explicit HeadlessPlatform(std::unique_ptr<RecordStoreBase> store = nullptr,
                            std::unique_ptr<platform::Random> random = nullptr, std::uint64_t seed = 1);

  platform::Platform View();

  HeadlessLog log;
  std::unique_ptr<platform::Random> random;
  SimClock clock;
  HeadlessUiManager ui{log};
  HeadlessEntitySystem entities{log};
  CameraRecorder camera;
  EffectsRecorder effects;
  SoundRecorder sound;
  std::unique_ptr<RecordStoreBase> records;
  ShowroomRecorder showroom;
  ScriptedPhoneBridge phone;
  RankServer rankServer{clock};  // the phone's ranked race service
  RoadWorld world{log};

 private:
  // A race stop clears the road world: every unit and item goes.
  struct WorldContents final : RaceContents {
    explicit WorldContents(RoadWorld& w) : world(w) {}
    void RemoveAllUnitsAndItems() override { world.Clear(); }
    void BeginRoad() override { world.BeginRoad(); }
    RoadWorld& world;
  };
  WorldContents m_worldContents{world};
};

}  // namespace tarvik::headless
