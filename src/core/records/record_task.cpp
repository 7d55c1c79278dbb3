#include "core/records/record_task.h"

#include <algorithm>
#include <charconv>

#include "core/records/record_reader.h"
#include "data/daily_task_data.h"
#include "data/tables/exl_task_data.h"
#include "game/game.h"

namespace tarvik {

namespace {
// Slots 1 and 2 count race ends and have no counter type.
constexpr int kFirstTypedSlot = 3;
// Slot 5 is the one-way evolution chain; once finished the record keeps this many slots.
constexpr int kEvolveSlot = 5;
// Progress above this is not a count any play can reach.
constexpr int kMaxProgress = 1000000000;

std::string SlotKey(std::string_view prefix, int slot) { return std::string(prefix) + std::to_string(slot); }

// The slot keys: a dropped slot's keys are the record's own and go with the next save.
constexpr std::string_view kPlain[] = {""};
constexpr KeyFamily kFamilies[] = {{"step_task_", kPlain}, {"flag_task_", kPlain}, {"current_task_", kPlain}};
}  // namespace

RecordTask::RecordTask(Game& game) : SaveRecordModule(game, "record_task", kFamilies) {
  m_slots[2].currentType = "TASK_UPGRADE";
  m_slots[3].currentType = "TASK_ITEM_USE";
  m_slots[4].currentType = "TASK_EVOLVE_B";
}

void RecordTask::Init() { m_currenttime = m_game.platform.clock.Now(); }

TaskSlot* RecordTask::GetSlot(int index) {
  if (index < 1 || index > kSlots) return nullptr;
  return &m_slots[static_cast<std::size_t>(index - 1)];
}

const TaskSlot* RecordTask::GetSlot(int index) const {
  if (index < 1 || index > kSlots) return nullptr;
  return &m_slots[static_cast<std::size_t>(index - 1)];
}

TaskSlot* RecordTask::GetSlot(std::string_view name) {
  constexpr std::string_view prefix = "task_";
  if (!name.starts_with(prefix)) return nullptr;
  const std::string_view digits = name.substr(prefix.size());
  int index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.size() != 1) return nullptr;
  return GetSlot(index);
}

std::optional<std::string_view> RecordTask::GetCurrentTaskName(int index) const {
  const TaskSlot* slot = GetSlot(index);
  if (!slot) return std::nullopt;
  return m_game.daily_task_data.GetTaskName(index, slot->current);
}

std::string RecordTask::CounterType(int slot, int place) const {
  if (slot < kFirstTypedSlot) return {};
  auto name = m_game.daily_task_data.GetTaskName(slot, place);
  if (!name) return {};
  const ExlTaskRow* row = m_game.daily_task_data.GetTaskRow(*name);
  return row ? std::string(row->m_type) : std::string();
}

void RecordTask::SetPlace(int slot, int place) {
  TaskSlot* s = GetSlot(slot);
  if (!s) return;
  s->current = place;
  s->currentType = CounterType(slot, place);
}

void RecordTask::ChangeStep(std::string_view name, std::string_view type) {
  TaskSlot* slot = GetSlot(name);
  if (!slot) {
    m_game.Log("ERROR record_task:ChangeStep null:" + std::string(name));
    return;
  }
  // A dropped slot is no longer shown; its reports count for nothing.
  if (slot - m_slots.data() + 1 > max_task) return;
  if (type == slot->currentType && slot->step < kMaxProgress) slot->step += 1;
}

void RecordTask::ChangeFlag(std::string_view name) {
  TaskSlot* slot = GetSlot(name);
  if (!slot) {
    m_game.Log("ERROR record_task:ChangeFlag null:" + std::string(name));
    return;
  }
  slot->flag = true;
}

bool RecordTask::IsClaimable(int index) const {
  const TaskSlot* slot = GetSlot(index);
  if (!slot || index > max_task || slot->flag) return false;
  auto name = GetCurrentTaskName(index);
  const ExlTaskRow* row = name ? m_game.daily_task_data.GetTaskRow(*name) : nullptr;
  return row && slot->step >= row->m_condition;
}

bool RecordTask::CheckReward() const {
  for (int i = 1; i <= max_task; ++i) {
    if (IsClaimable(i)) return true;
  }
  return false;
}

void RecordTask::SaveKeys(Table& t) {
  for (int i = 1; i <= max_task; ++i) {
    const TaskSlot& slot = *GetSlot(i);
    t.Set(SlotKey("step_task_", i), slot.step);
    t.Set(SlotKey("flag_task_", i), slot.flag);
    t.Set(SlotKey("current_task_", i), slot.current);
  }
  // Without it a four-slot save would bring the finished evolution slot back.
  t.Set("max_task", max_task);
  // The date of this start, so the next start on another date is a new task day.
  t.Set("year", m_currenttime.year);
  t.Set("mon", m_currenttime.month);
  t.Set("day", m_currenttime.day);
  t.Set("lastwatchvideotime", m_lastwatchvideotime ? m_lastwatchvideotime->ToTable() : Table());
}

void RecordTask::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);

  int slots = kSlots;
  if (!r.Read("max_task", slots, kEvolveSlot - 1, kSlots)) {
    // Saves that predate the key: one written after the evolution chain ended has no slot 5.
    slots = (t.Has("current_task_1") && !t.Has(SlotKey("current_task_", kEvolveSlot))) ? kEvolveSlot - 1 : kSlots;
  }
  max_task = slots;
  if (max_task < kEvolveSlot) {
    const int last = std::max(1, m_game.daily_task_data.GetChainLength(kEvolveSlot));
    SetPlace(kEvolveSlot, last);
    GetSlot(kEvolveSlot)->step = 0;
    GetSlot(kEvolveSlot)->flag = false;
  }

  for (int i = 1; i <= max_task; ++i) {
    TaskSlot& slot = *GetSlot(i);
    r.ReadWritten(SlotKey("step_task_", i), slot.step, 0, kMaxProgress);
    r.ReadWritten(SlotKey("flag_task_", i), slot.flag);
    int place = slot.current;
    r.ReadWritten(SlotKey("current_task_", i), place, 1, std::max(1, m_game.daily_task_data.GetChainLength(i)));
    SetPlace(i, place);
  }

  int year = 0;
  int mon = 0;
  int day = 0;
  const bool has_year = r.ReadWritten("year", year, 1, 9999);
  const bool has_mon = r.ReadWritten("mon", mon, 1, 12);
  const bool has_day = r.ReadWritten("day", day, 1, 31);
  if (has_year && has_mon && has_day) {
    m_savetime = SystemTime{year, mon, day, 0, 0, 0};
  } else {
    m_savetime.reset();
  }

  r.Read("lastwatchvideotime", m_lastwatchvideotime);
  UpdateTask();
}

void RecordTask::UpdateTask() {
  if (!m_savetime) return;
  // Any other calendar date, later or earlier, is a new task day: a clock that was once set
  // ahead must not stop the daily reset until that date comes round.
  const SystemTime& today = m_currenttime;
  const SystemTime& stored = *m_savetime;
  if (stored.year == today.year && stored.month == today.month && stored.day == today.day) return;
  m_game.Log("record_task: new day");

  // Slots 3 and 4 alternate between the two tasks of their chain.
  for (int i : {3, 4}) {
    const TaskSlot& slot = *GetSlot(i);
    SetPlace(i, slot.current == 1 ? 2 : 1);
  }

  // Slot 5 moves on only once its reward was taken; after its last task it is dropped.
  if (max_task == kSlots) {
    TaskSlot& evolve = *GetSlot(kEvolveSlot);
    if (evolve.flag) {
      if (evolve.current < m_game.daily_task_data.GetChainLength(kEvolveSlot)) {
        SetPlace(kEvolveSlot, evolve.current + 1);
      } else {
        max_task = kEvolveSlot - 1;
      }
      evolve.flag = false;
      evolve.step = 0;
    }
  }

  for (int i = 1; i < kEvolveSlot; ++i) {
    TaskSlot& slot = *GetSlot(i);
    slot.step = 0;
    slot.flag = false;
  }
}

}  // namespace tarvik
