#pragma once
// The whole platform as the game sees it: one reference per interface group.

#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/effects.h"
#include "platform/entity_system.h"
#include "platform/log.h"
#include "platform/phone_bridge.h"
#include "platform/random.h"
#include "platform/record_store.h"
#include "platform/showroom.h"
#include "platform/sound.h"
#include "platform/ui_manager.h"
#include "platform/world.h"

namespace tarvik::platform {

struct Platform {
  Log& log;
  Random& random;
  Clock& clock;
  UiManager& ui;
  EntitySystem& entities;
  GameCamera& camera;
  Effects& effects;
  Sound& sound;
  RecordStore& records;
  Showroom& showroom;
  PhoneBridge& phone;
  World& world;
};

}  // namespace tarvik::platform
