/*
 * Looks an effect up by name in the effect table and returns its file, logging a miss.
 */
#include "data/effect_data.h"

#include <string>

#include "data/tables/exl_effect_data.h"
#include "game/game.h"

namespace tarvik {

std::string_view EffectData::GetEffectFile(std::string_view name) const {
  if (const ExlEffectRow* row = FindEffectRow(name)) return row->file;
  m_game.Log("GetEffectFile failed: " + std::string(name));
  return {};
}

}  // namespace tarvik
