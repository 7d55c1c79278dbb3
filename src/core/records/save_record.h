#pragma once
// The contract of every save record: a module registered by name that fills a flat key table
// on Save and restores from the stored one on Load.

#include <string>
#include <string_view>

#include "common/value.h"
#include "platform/record_store.h"

namespace tarvik {

class Game;

class SaveRecordModule : public platform::SaveRecord {
 public:
  SaveRecordModule(Game& game, std::string name) : m_game(game), m_name(std::move(name)) {}
  const std::string& Name() const { return m_name; }

 protected:
  Game& m_game;

 private:
  std::string m_name;
};

}  // namespace tarvik
