/*
 * Passes game on by reference; the segment triggers' factories keep that reference, so it must
 * outlive them.
 */
#include "race/road_scripts.h"

#include "race/items/missile.h"
#include "race/items/road_items.h"
#include "race/segment_trigger.h"

namespace tarvik {

void RegisterRoadScripts(Game& game) {
  RegisterSegmentTriggers(game);
  RegisterRoadItems(game);
  RegisterMissile(game);
}

}  // namespace tarvik
