#pragma once
// The rules of a part upgrade that the upgrade dialog, its preview and the automatic player
// share: the four item slots, the experience and gold price of a selection, the automatic
// selection, and how fed experience raises a part along its experience table.

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

class Game;
class CarData;
struct CarRecord;

namespace workshop {

inline constexpr int MAX_SELECT = 4;
inline constexpr int kParts = 3;  // 1 engine, 2 body, 3 nitro
// The item kind of the universal parts, which feed any part.
inline constexpr int kUniversalKind = 4;

// One material slot: an item key of the catalogue ("" empty) and how many of it.
struct Slot {
  std::string_view item;
  int count = 0;
  bool Empty() const { return item.empty(); }
};
using Slots = std::array<Slot, MAX_SELECT>;

// The field name of part 1 to 3 ("engine", "body", "nos"); nothing for another number.
std::optional<std::string_view> PartName(int part);
// The record's level and gathered experience of part 1 to 3.
int PartLevel(const CarRecord& record, int part);
double PartExp(const CarRecord& record, int part);
void SetPart(CarRecord& record, int part, int level, double exp);

bool AllEmpty(const Slots& slots);
int FilledCount(const Slots& slots);
// The experience of the filled slots: each item's "exp" times its count.
double SelectedExp(const Slots& slots);
// The gold an upgrade charges for that much experience: the larger of 10 and floor(exp / 10).
double UpgradePrice(double exp);

// The automatic selection for part 1 to 3 aiming at `need` experience: the part's own items best
// first, then universal items best first, at most four kinds; of each item the fewest that cover
// what is still needed, or all that are owned. Every slot after the last pick is empty.
Slots AutoSelect(Game& game, int part, double need);

// Lowers the counts so that no item is fed more often than the bag holds it, counting slots of
// one item together (an item whose count falls to 0 leaves its slot); true when anything changed.
bool CapToOwned(Game& game, Slots& slots);

// Where fed experience takes a part: the levels it climbs one by one while the experience covers
// each next level's need (a remainder equal to the need gains that level), stopping at one of the
// car's evolve levels (the experience then becomes 0 and what is left is lost), at a level the
// table does not go beyond, or with the remainder gathered towards the next level.
struct Levelling {
  int level = 0;   // the level reached
  double exp = 0;  // the experience gathered towards the next level
  int gained = 0;  // levels climbed
};
Levelling ApplyExperience(const CarData& cars, std::string_view car, std::string_view part, int level, double exp,
                          double fed);

}  // namespace workshop
}  // namespace tarvik
