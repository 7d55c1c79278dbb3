/*
 * Looks a road scene up by key in the scene table and logs a miss before returning nullptr.
 */
#include "data/scene_data.h"

#include <string>

#include "game/game.h"

namespace tarvik {

const ExlSceneRow* SceneData::GetScene(std::string_view key) const {
  const ExlSceneRow* row = FindSceneRow(key);
  if (!row) m_game.Log("error!!!scene_data: can not find scene:" + std::string(key));
  return row;
}

}  // namespace tarvik
