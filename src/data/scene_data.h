#pragma once
// Road scenes by key.

#include <string_view>

#include "data/tables/exl_scene_data.h"

namespace tarvik {

class Game;

class SceneData {
 public:
  explicit SceneData(Game& game) : m_game(game) {}

  // The scene of that key; nullptr and a log line when the table has none.
  const ExlSceneRow* GetScene(std::string_view key) const;
  // True when the key names a scene (no log line).
  bool HasScene(std::string_view key) const { return FindSceneRow(key) != nullptr; }

 private:
  Game& m_game;
};

}  // namespace tarvik
