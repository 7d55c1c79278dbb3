#pragma once
// The automatic player on the ranked race pages: on the ranking page it waits for the list, then
// taps continue twice (the fuel is paid there) while the fuel covers the race; on the endless
// result it races again while the fuel lasts, else it leaves for the lobby.

#include <string>

namespace tarvik::headless {

class PlaySession;

struct RankedMove {
  std::string command;  // empty: the player stops
  std::string stop;     // why it stops
};

RankedMove RankPageMove(PlaySession& session);
RankedMove EndlessResultMove(PlaySession& session);

}  // namespace tarvik::headless
