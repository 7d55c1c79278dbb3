/*
 * Chooses the board id from the channel's flag at each call.
 */
#include "data/leaderboard_data.h"

#include "core/channel.h"
#include "game/game.h"

namespace tarvik {

std::string LeaderboardData::GetId() const { return m_game.channel.m_bGooglePlus ? m_id : "Rank"; }

}  // namespace tarvik
