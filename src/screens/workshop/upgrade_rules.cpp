/*
 * Works out what feeding items does to one of a car's three parts, without taking any items or
 * gold itself. AutoSelect fills the slots from the item lists and the bag, and CapToOwned trims
 * slots to what the bag still holds. SelectedExp turns them into experience, from which
 * UpgradePrice gets the gold and ApplyExperience the level. ApplyExperience only returns its
 * result, so it can serve a preview; a car record changes only through SetPart.
 */
#include "screens/workshop/upgrade_rules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"

namespace tarvik::workshop {

namespace {

// The order must follow the part numbers, since PartName indexes this with part - 1.
constexpr std::array<std::string_view, kParts> kPartNames{"engine", "body", "nos"};

std::span<const std::string_view> SortList(int part) {
  const ExlSimpleValue& v = exl_simple_value_data.simple_value;
  switch (part) {
    case 1:
      return v.sort_engine;
    case 2:
      return v.sort_body;
    case 3:
      return v.sort_nos;
    default:
      return {};
  }
}

// An item without a catalogue row is worth 0, so AutoSelect passes over it and SelectedExp adds
// nothing for it.
double ItemExp(std::string_view item) {
  const ExlItemRow* row = FindItemRow(item);
  return row ? row->exp : 0;
}

}  // namespace

std::optional<std::string_view> PartName(int part) {
  if (part < 1 || part > kParts) return std::nullopt;
  return kPartNames[static_cast<std::size_t>(part - 1)];
}

// Any number other than 1 or 2 reads as nitro, here and in PartExp and SetPart; callers must pass
// 1 to 3.
int PartLevel(const CarRecord& r, int part) { return part == 1 ? r.lv_engine : part == 2 ? r.lv_body : r.lv_nos; }

double PartExp(const CarRecord& r, int part) { return part == 1 ? r.exp_engine : part == 2 ? r.exp_body : r.exp_nos; }

void SetPart(CarRecord& r, int part, int level, double exp) {
  int& lv = part == 1 ? r.lv_engine : part == 2 ? r.lv_body : r.lv_nos;
  double& ex = part == 1 ? r.exp_engine : part == 2 ? r.exp_body : r.exp_nos;
  lv = level;
  ex = exp;
}

bool AllEmpty(const Slots& slots) {
  return std::all_of(slots.begin(), slots.end(), [](const Slot& s) { return s.Empty(); });
}

int FilledCount(const Slots& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.Empty(); }));
}

double SelectedExp(const Slots& slots) {
  double exp = 0;
  for (const Slot& s : slots) {
    if (!s.Empty()) exp += ItemExp(s.item) * s.count;
  }
  return exp;
}

double UpgradePrice(double exp) { return std::max(10.0, std::floor(exp / 10)); }

Slots AutoSelect(Game& game, int part, double need) {
  Slots picks{};
  std::size_t slot = 0;
  double remaining = need;
  const auto take = [&](std::span<const std::string_view> list) {
    for (std::string_view item : list) {
      if (!(remaining > 0) || slot >= picks.size()) return;
      const int owned = game.item_data.GetItemCount(item);
      const double x = ItemExp(item);
      if (owned <= 0 || !(x > 0)) continue;
      // With 250 still needed, 100 per item and 5 owned, 250 < 500 gives ceil(2.5) = 3; the
      // remainder becomes -50, which ends the selection.
      const int count = remaining < x * owned ? static_cast<int>(std::ceil(remaining / x)) : owned;
      picks[slot++] = Slot{item, count};
      remaining -= x * count;
    }
  };
  take(SortList(part));
  // The slot counter carries over from the first call, so both lists together stay within the four
  // slots.
  if (remaining > 0) take(exl_simple_value_data.simple_value.sort_common);
  return picks;
}

bool CapToOwned(Game& game, Slots& slots) {
  bool changed = false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    if (s.Empty()) continue;
    int left = game.item_data.GetItemCount(s.item);
    // Earlier slots claim the bag first: with 5 owned and two slots of 3 and 4, the second is cut
    // to 2.
    for (std::size_t j = 0; j < i; ++j) {
      if (slots[j].item == s.item) left -= slots[j].count;
    }
    const int count = std::clamp(s.count, 0, std::max(left, 0));
    if (count == s.count) continue;
    changed = true;
    s.count = count;
    if (count == 0) s.item = {};
  }
  return changed;
}

Levelling ApplyExperience(const CarData& cars, std::string_view car, std::string_view part, int level, double exp,
                          double fed) {
  Levelling out{level, exp, 0};
  for (;;) {
    if (!cars.IsUpgradable(car, out.level)) {
      out.exp = 0;
      return out;
    }
    const std::optional<double> table = cars.GetUpgradeExp(part, out.level + 1);
    // Past the table, or a level that only an evolution passes: the experience is gathered.
    if (!table || !(*table > 0)) {
      out.exp += fed;
      return out;
    }
    // Experience already gathered may exceed the table's figure; a negative need would add to
    // `fed` below.
    const double need = std::max(0.0, *table - out.exp);
    if (need > fed) {
      out.exp += fed;
      return out;
    }
    // From level 3 with 40 gathered and 160 fed, a table value of 100 takes 60 and gives level 4;
    // if the next value is 150, the remaining 100 is gathered there.
    fed -= need;
    out.exp = 0;
    ++out.level;
    ++out.gained;
  }
}

}  // namespace tarvik::workshop
