#include "core/records/record_level.h"

#include <limits>
#include <string>

#include "common/number_text.h"
#include "core/records/record_reader.h"
#include "data/level_data.h"
#include "game/game.h"

namespace tarvik {

namespace {
// Entries grow by lookup of level names; a stored count past this is corrupt.
constexpr int kMaxEntries = 10000;
// The level list shows at most this many levels of one type.
constexpr int kMaxIndex = 30;

std::string Key(int i, std::string_view field) { return "lv" + std::to_string(i) + std::string(field); }
}  // namespace

LevelEntry& RecordLevel::GetRecordByName(std::string_view name) {
  if (auto it = m_byName.find(name); it != m_byName.end()) return *it->second;
  LevelEntry& e = m_levels.emplace_back();
  e.name = name;
  m_byName.emplace(e.name, &e);
  return e;
}

LevelEntry* RecordLevel::GetRecordByIndex(int type, int index) {
  auto row = m_game.level_data.GetLevelData(type, index);
  if (!row) return nullptr;
  return &GetRecordByName(row->m_name);
}

int RecordLevel::GetLevelStars(int type, int index) {
  LevelEntry* e = GetRecordByIndex(type, index);
  return e ? e->Stars() : 0;
}

int RecordLevel::GetAllLevelStars() {
  LevelData& levels = m_game.level_data;
  int stars = 0;
  const int types = levels.GetCareerTypeCount();
  for (int type = 1; type <= types; ++type) {
    const int count = levels.GetLevelCount(type);
    for (int index = 1; index <= count; ++index) {
      if (const LevelRow* row = levels.FindLevelData(type, index)) stars += GetRecordByName(row->m_name).Stars();
    }
  }
  return stars;
}

void RecordLevel::PlayLevel(std::string_view name) { GetRecordByName(name).playcount += 1; }

void RecordLevel::UnlockAll() {
  for (LevelEntry& e : m_levels) e.task1 = e.task2 = e.task3 = true;
}

bool RecordLevel::IsChapterRewardTaken(int chapter) const {
  if (chapter < 1 || chapter > kChapters) return false;
  return m_chapter_reward[static_cast<std::size_t>(chapter - 1)];
}

void RecordLevel::SetChapterRewardTaken(int chapter, bool taken) {
  if (chapter < 1 || chapter > kChapters) {
    m_game.Log("record_level: no chapter " + NumberText(chapter));
    return;
  }
  m_chapter_reward[static_cast<std::size_t>(chapter - 1)] = taken;
}

void RecordLevel::Save(Table& t) {
  t.Set("savetype", m_savetype);
  t.Set("savetypeindex", m_savetypeindex);
  t.Set("count", static_cast<int>(m_levels.size()));
  int i = 0;
  for (const LevelEntry& e : m_levels) {
    ++i;
    t.Set(Key(i, "name"), e.name);
    t.Set(Key(i, "t1"), e.task1);
    t.Set(Key(i, "t2"), e.task2);
    t.Set(Key(i, "t3"), e.task3);
    t.Set(Key(i, "pc"), e.playcount);
    t.Set(Key(i, "score"), e.score);
  }
  for (int n = 1; n <= kChapters; ++n) t.Set("chapter" + std::to_string(n), IsChapterRewardTaken(n));
}

void RecordLevel::Load(const Table& t) {
  RecordReader r(m_game, Name(), t);

  // The preselected level: both parts or neither, and only a level the catalogue has.
  int type = m_savetype;
  int index = m_savetypeindex;
  const bool has_type = r.ReadWritten("savetype", type, 0, kChapters);
  const bool has_index = r.ReadWritten("savetypeindex", index, 1, kMaxIndex);
  if (has_type || has_index) {
    const LevelData& levels = m_game.level_data;
    if (levels.IsInited() && index > levels.GetLevelCount(type)) {
      r.Reject("savetypeindex", "no level " + NumberText(type) + "_" + NumberText(index));
    } else {
      m_savetype = type;
      m_savetypeindex = index;
    }
  }

  if (!r.Has("count")) r.Missing("count");
  const int count = r.ReadCount("count", kMaxEntries);
  for (int i = 1; i <= count; ++i) {
    const std::string name_key = Key(i, "name");
    if (!r.Has(name_key)) continue;  // a stored entry without a name is skipped
    std::string name;
    if (!r.Read(name_key, name)) continue;
    if (name.empty()) {
      r.Reject(name_key, "empty level name");
      continue;
    }
    LevelEntry& e = GetRecordByName(name);
    r.ReadWritten(Key(i, "t1"), e.task1);
    r.ReadWritten(Key(i, "t2"), e.task2);
    r.ReadWritten(Key(i, "t3"), e.task3);
    r.ReadWritten(Key(i, "pc"), e.playcount, 0, std::numeric_limits<int>::max());
    r.ReadWritten(Key(i, "score"), e.score, 0.0);
  }

  // Older saves have no chapter keys: a missing one means the reward was not taken.
  for (int n = 1; n <= kChapters; ++n) {
    bool taken = false;
    r.Read("chapter" + std::to_string(n), taken);
    m_chapter_reward[static_cast<std::size_t>(n - 1)] = taken;
  }
}

}  // namespace tarvik
