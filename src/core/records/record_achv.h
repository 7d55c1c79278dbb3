#pragma once
// The ten achievements with their counts and claimed steps.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/save_record.h"

namespace tarvik {

struct ExlAchvRow;

// One achievement: its cumulative count, the step to claim next (1 to `totalstep` + 1) and the
// claimed flag of each step.
struct AchvEntry {
  static constexpr int kMaxSteps = 5;

  std::string name;
  double curcount = 0;
  int curstep = 1;
  int totalstep = kMaxSteps;
  std::array<bool, kMaxSteps> flag{};

  // Step 1 to `kMaxSteps` claimed; false for any other step.
  bool Flag(int step) const;
  void SetFlag(int step, bool value);
  // The step the reward centre shows: `curstep`, or the last once all are claimed.
  int ShownStep() const { return curstep < totalstep ? curstep : totalstep; }
};

class RecordAchv final : public SaveRecordModule {
 public:
  explicit RecordAchv(Game& game);

  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;
  // One entry per achievement row, at its index, count 0, step 1, nothing claimed.
  void Init();
  // Adds to the count of the named achievement.
  void AddCount(std::string_view name, double count);
  // Some achievement has reached the goal of its shown step and that step is unclaimed.
  bool CheckAchc() const;
  // Claims the current step of achievement `index`, paying its crystals.
  void AddcurstepByIndex(int index);
  // Entry 1 to `GetAchvCount`; nullptr, with a log line, for any other index.
  AchvEntry* GetRecordByIndex(int index);
  int GetAchvCount() const { return static_cast<int>(m_achv.size()); }
  // The claimable state of one entry, as the reward centre shows it.
  bool IsClaimable(const AchvEntry& entry) const;

  int m_achv_step = 0;
  std::vector<AchvEntry> m_achv;

 private:
  AchvEntry* FindByName(std::string_view name);
  void LoadCurrent(const Table& table);
  void LoadOlder(const Table& table);
};

}  // namespace tarvik
