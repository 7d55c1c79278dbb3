#pragma once
// Per-level progress, the preselected level and the chapter rewards.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/name_index.h"
#include "core/records/save_record.h"

namespace tarvik {

// The progress of one level; created empty the first time its name is asked for.
struct LevelEntry {
  std::string name;  // "<type>_<index>"
  bool task1 = false;
  bool task2 = false;
  bool task3 = false;
  int playcount = 0;  // races started
  double score = 0;   // best score (the best endless score for "0_1")

  int Stars() const { return (task1 ? 1 : 0) + (task2 ? 1 : 0) + (task3 ? 1 : 0); }
};

class RecordLevel final : public SaveRecordModule {
 public:
  static constexpr int kChapters = 5;

  explicit RecordLevel(Game& game);

  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;

  // The entry of that name, appended empty when there is none. The reference stays valid for the
  // whole run (entries are never removed).
  LevelEntry& GetRecordByName(std::string_view name);
  // The entry of the catalogue's level at that type and index; nullptr when the catalogue has none.
  LevelEntry* GetRecordByIndex(int type, int index);
  // Tasks done at that level, 0 to 3 (0 for a level the catalogue lacks).
  int GetLevelStars(int type, int index);
  // Stars of every career level, chapter 1 to 5; creates the entries of levels not yet recorded.
  int GetAllLevelStars();
  void PlayLevel(std::string_view name);
  // All three tasks done in every entry that exists.
  void UnlockAll();

  // Chapter 1 to 5: its full-star reward was taken; false outside 1 to 5.
  bool IsChapterRewardTaken(int chapter) const;
  void SetChapterRewardTaken(int chapter, bool taken = true);

  // Entries in the order they were first asked for (a deque keeps references stable).
  std::deque<LevelEntry> m_levels;
  int m_savetype = 1;
  int m_savetypeindex = 1;
  std::array<bool, kChapters> m_chapter_reward{};

 private:
  // Position in m_levels by name, so that a lookup does not walk the list.
  NameIndex m_byName;
};

}  // namespace tarvik
