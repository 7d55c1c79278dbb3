/*
 * Checks loaded layouts and the events that name them, collecting faults as data instead of
 * stopping at the first. CheckLayouts starts from the library's parse errors, looks for
 * unregistered layouts, runs CheckLayoutCells on each registered one, and finally resolves the
 * references. CellFault judges a single code cell by its rule and returns only the reason; its
 * caller adds the layout, row and cell.
 */
#include "traffic/layouts/startup_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/number_text.h"
#include "data/tables/exl_ai_car_data.h"
#include "data/tables/exl_scene_data.h"

namespace tarvik {

namespace {

// The car groups of the spawner's group table.
constexpr std::array<std::string_view, 12> kCarGroups{
    "grp_little1",  "grp_all",      "grp_big",      "grp_big1",     "grp_big2",     "grp_big3",
    "grp_big4",     "grp_jingche1", "grp_jingche2", "grp_jingche3", "grp_jingche4", "grp_jingche5"};
// The functions a chest can be given.
constexpr std::array<std::string_view, 6> kChestFunctions{"coin", "nos", "repair", "light", "wudi", "missile"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

std::optional<double> Number(std::string_view part) { return ParseLayoutNumber(part); }

// The floor comparison rejects fractions: 3 passes, while 2.5 fails because its floor is 2. Text
// that does not read as a number fails too.
bool IsWholeAtLeastOne(std::string_view part) {
  const auto v = Number(part);
  return v && *v >= 1 && *v == std::floor(*v);
}

// Both ends are allowed, so 0 and 1 are valid shares.
bool IsShare(std::string_view part) {
  const auto v = Number(part);
  return v && *v >= 0 && *v <= 1;
}

bool IsPositive(std::string_view part) {
  const auto v = Number(part);
  return v && *v > 0;
}

bool IsRoadObject(std::string_view key) { return FindAiCarRow(key) != nullptr; }

// What is wrong with a code cell; nothing when its rule can read it.
std::optional<std::string> CellFault(const CellCode& c) {
  // Gives the fault when the count differs and nothing when it matches, so a case can return it at
  // once. Parts are numbered from 1: a four-part police code has its values in parts 2 to 4.
  auto parts = [&](int n) -> std::optional<std::string> {
    if (c.part_count == n) return std::nullopt;
    return "takes " + NumberText(n) + " \"_\" parts";
  };
  switch (c.rule) {
    case CellRule::Nothing: return std::string("matches no cell code");
    case CellRule::CarGroup:
      if (!OneOf(kCarGroups, c.object)) return "no car group \"" + c.object + "\"";
      return std::nullopt;
    case CellRule::Police:
      // The count is tested first, so a cell with a missing part is reported for its shape and not
      // for a bad value.
      if (auto p = parts(4)) return p;
      if (!IsShare(c.Part(2)) || !IsShare(c.Part(3))) return std::string("the two track shares are numbers 0 to 1");
      if (!IsPositive(c.Part(4))) return std::string("the police speed is a number above 0");
      return std::nullopt;
    case CellRule::RoadObject:
      if (!IsRoadObject(c.object)) return "no road object \"" + c.object + "\"";
      return std::nullopt;
    case CellRule::CoinLine:
      if (auto p = parts(2)) return p;
      if (!IsWholeAtLeastOne(c.Part(2))) return std::string("the coin count is a whole number from 1");
      return std::nullopt;
    case CellRule::RampItemAt:
      if (!IsRoadObject(c.object)) return "no road object \"" + c.object + "\"";
      // Only whether the two parts read as numbers is tested; no range is imposed on them.
      if (!Number(c.Part(3)) || !Number(c.Part(4))) return std::string("distance and height are numbers");
      return std::nullopt;
    case CellRule::RampChest:
      if (!OneOf(kChestFunctions, c.Part(3))) return "no chest function \"" + std::string(c.Part(3)) + "\"";
      return std::nullopt;
    case CellRule::RampItems:
      if (!IsRoadObject(c.object)) return "no road object \"" + c.object + "\"";
      if (!IsWholeAtLeastOne(c.Part(3))) return std::string("the item count is a whole number from 1");
      return std::nullopt;
    case CellRule::Scene:
      if (auto p = parts(2)) return p;
      if (!FindSceneRow(c.Part(2))) return "no road scene \"" + std::string(c.Part(2)) + "\"";
      return std::nullopt;
    case CellRule::Turn:
      if (auto p = parts(2)) return p;
      if (!IsWholeAtLeastOne(c.Part(2))) return std::string("the curve length is a whole number from 1");
      return std::nullopt;
    case CellRule::Chest:
      // The function is optional: a one-part chest code passes, and a second part must be one of
      // the known functions.
      if (c.part_count > 2) return std::string("takes one function at most");
      if (c.part_count == 2 && !OneOf(kChestFunctions, c.Part(2))) {
        return "no chest function \"" + std::string(c.Part(2)) + "\"";
      }
      return std::nullopt;
    case CellRule::Helicopter:
      if (auto p = parts(2)) return p;
      if (!IsShare(c.Part(2))) return std::string("the difficulty is a number 0 to 1");
      return std::nullopt;
    case CellRule::RampNothing:  // places nothing, as the table says
    case CellRule::Nails:
    case CellRule::NailLeft:
    case CellRule::NailRight:
    case CellRule::Clear:
    case CellRule::Warning: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// A row or cell of 0 is left out: an issue for data_tutor1 at 0, 0 reads "data_tutor1: has no
// rows", while row 4 and cell 2 give "data_tutor1 row 4 cell 2: " and the reason.
std::string LayoutIssue::Text() const {
  std::string out = layout;
  if (row > 0) out += " row " + NumberText(row);
  if (cell > 0) out += " cell " + NumberText(cell);
  return out + ": " + reason;
}

std::vector<LayoutIssue> CheckLayoutCells(const Layout& layout) {
  std::vector<LayoutIssue> out;
  // An empty layout gets this one issue for the layout as a whole; the loop below then has nothing
  // to visit.
  if (layout.rows.empty()) out.push_back({layout.name, 0, 0, "has no rows"});
  for (const LayoutRow& row : layout.rows) {
    for (int i = 0; i < 3; ++i) {
      const LayoutCell& cell = row.cells[static_cast<std::size_t>(i)];
      if (!cell.IsCode()) continue;  // 0, bare numbers and missing values place nothing
      if (auto fault = CellFault(ReadCell(cell))) {
        // Cells are reported as 1 to 3, hence `i + 1`. The quoted code stands in front of the
        // reason, so the texts from CellFault are written to follow it.
        out.push_back({layout.name, row.number, i + 1, "\"" + cell.code + "\" " + *fault});
      }
    }
  }
  return out;
}

LayoutCheck CheckLayouts(const LayoutLibrary& library, const LayoutRegistry& registry,
                         std::span<const LayoutReference> references) {
  LayoutCheck check;
  check.parse_errors = library.errors;
  // A layout that no collection lists gets this one error. Its cells are not examined, because the
  // next loop walks the registry's entries only.
  for (const auto& [name, layout] : library.layouts) {
    if (!registry.IsListed(name)) check.errors.push_back({name, 0, 0, "no layout collection registers it"});
  }
  for (const RegisteredLayout& e : registry.Entries()) {
    // A twin has its own copy of the rows, so a bad cell in shared rows is reported once for each
    // registered layout that holds it.
    auto issues = CheckLayoutCells(*e.layout);
    check.errors.insert(check.errors.end(), issues.begin(), issues.end());
  }
  for (const LayoutReference& ref : references) {
    const auto key = LayoutRegistry::EventLayoutKey(ref.event);
    // The order of these tests sorts the references: not a data event, found, listed without a
    // layout, unknown. A listed layout whose file failed to parse also ends up as not authored,
    // but its parse error still makes the check fail.
    if (!key) {
      check.errors.push_back({ref.event, 0, 0, ref.by + " names it, and it is no data event"});
    } else if (registry.Find(*key)) {
      continue;
    } else if (registry.IsListed(*key)) {
      // Several references can share a key, since the parts after it are cut off. Only the first
      // is kept here, whereas the errors are added for each reference.
      const bool known = std::any_of(check.not_authored.begin(), check.not_authored.end(),
                                     [&](const MissingLayout& m) { return m.key == *key; });
      if (!known) check.not_authored.push_back({*key, ref.by});
    } else {
      check.errors.push_back({*key, 0, 0, ref.by + " names it, and no layout collection registers it"});
    }
  }
  return check;
}

}  // namespace tarvik
