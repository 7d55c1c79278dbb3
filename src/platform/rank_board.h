#pragma once
// The ranked race board as the phone delivers it. Every field is the server's text as it came:
// the game parses and checks the numbers itself.

#include <string>

namespace tarvik::platform {

// The header of one list reply.
struct RankHeader {
  std::string race_name;  // "" means no list
  std::string start_date;
  std::string end_date;
  std::string my_rank;
  std::string my_score;
  std::string my_name;
  std::string reward_type;   // tier kinds joined by "_"
  std::string reward_count;  // tier amounts joined by "_"
  std::string reward_pos;    // tier rank limits joined by "_"
};

// One player of the board, best first.
struct RankRow {
  std::string playername;
  std::string score;
  std::string car_name;
  std::string car_rank;
  std::string car_power;
};

// A score sent to a board.
struct RankUpload {
  std::string board;
  double score = 0;
  std::string car_name;
  int car_rank = 0;
  int car_power = 0;
};

}  // namespace tarvik::platform
