#pragma once
// The five daily task slots and the last rewarded video.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/system_time.h"
#include "core/records/save_record.h"

namespace tarvik {

// One daily task slot: its place in the slot's chain, the progress, the reward taken, and the
// counter type of its current task (none for slots 1 and 2, which count race ends).
struct TaskSlot {
  int current = 1;
  int step = 0;
  bool flag = false;
  std::string currentType;
};

class RecordTask final : public SaveRecordModule {
 public:
  static constexpr int kSlots = 5;

  explicit RecordTask(Game& game);

  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;
  // Today's date for this run.
  void Init();

  // A progress report for slot "task_1" to "task_5"; counts when `type` is the slot's counter
  // type (no type for slots 1 and 2).
  void ChangeStep(std::string_view name, std::string_view type = {});
  // The slot's reward has been taken.
  void ChangeFlag(std::string_view name);
  // Some active slot has reached its goal with the reward not taken.
  bool CheckReward() const;
  // Active slot 1 to `max_task` has reached its goal with the reward not taken.
  bool IsClaimable(int index) const;
  // The number of active slots: 5, or 4 once the evolution chain is finished.
  int GetTastCount() const { return max_task; }

  // Slot 1 to 5; nullptr for any other.
  TaskSlot* GetSlot(int index);
  const TaskSlot* GetSlot(int index) const;
  // Slot "task_<i>"; nullptr for any other name.
  TaskSlot* GetSlot(std::string_view name);
  // The task key of the slot's current task; nothing when the slot or the task is unknown.
  std::optional<std::string_view> GetCurrentTaskName(int index) const;

  std::array<TaskSlot, kSlots> m_slots;
  int max_task = kSlots;
  SystemTime m_currenttime;
  // The date stored by the last save (year, month, day).
  std::optional<SystemTime> m_savetime;
  std::optional<SystemTime> m_lastwatchvideotime;

 private:
  // The counter type of the task at the slot's chain place (none for slots 1 and 2).
  std::string CounterType(int slot, int place) const;
  // A slot moved to a chain place: its counter type follows.
  void SetPlace(int slot, int place);
  // The daily change, when the stored date is another calendar date than today's.
  void UpdateTask();
};

}  // namespace tarvik
