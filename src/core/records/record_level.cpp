#include "core/records/record_level.h"

#include <limits>
#include <unordered_set>
#include <string>

#include "common/number_text.h"
#include "core/records/record_reader.h"
#include "data/level_data.h"
#include "game/game.h"

namespace tarvik {

namespace {
// Entries grow by lookup of level names, of which the catalogue has 101: a list this long is
// far past anything the game makes (and past what a stored record may hold).
constexpr int kMaxEntries = 100000;
// The level list shows at most this many levels of one type.
constexpr int kMaxIndex = 30;

std::string Key(int i, std::string_view field) { return "lv" + std::to_string(i) + std::string(field); }

constexpr std::string_view kFields[] = {"name", "t1", "t2", "t3", "pc", "score"};
constexpr KeyFamily kEntries{"lv", kFields};
constexpr KeyFamily kFamilies[] = {kEntries};
}  // namespace

RecordLevel::RecordLevel(Game& game) : SaveRecordModule(game, "record_level", kFamilies) {}

LevelEntry& RecordLevel::GetRecordByName(std::string_view name) {
  auto it = m_byName.find(name);
  if (it != m_byName.end() && it->second < m_levels.size() && m_levels[it->second].name == name) {
    return m_levels[it->second];
  }
  LevelEntry& e = m_levels.emplace_back();
  e.name = name;
  m_byName.insert_or_assign(e.name, m_levels.size() - 1);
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

void RecordLevel::PlayLevel(std::string_view name) {
  int& count = GetRecordByName(name).playcount;
  if (count < std::numeric_limits<int>::max()) count += 1;
}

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

void RecordLevel::SaveKeys(Table& t) {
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

void RecordLevel::LoadKeys(const Table& t) {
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

  const std::vector<int> positions = r.ListPositions("count", kEntries, "name", kMaxEntries);
  m_byName.reserve(m_levels.size() + positions.size());
  std::unordered_set<std::string> read;  // the level names read so far
  std::string key;  // "lv<i>" and the field, built in place for each key
  for (int i : positions) {
    key = Key(i, "");
    const std::size_t prefix = key.size();
    auto field = [&](std::string_view name) -> const std::string& {
      key.resize(prefix);
      key += name;
      return key;
    };
    std::string name;
    if (!r.Read(field("name"), name)) continue;
    if (name.empty()) {
      r.Reject(field("name"), "empty level name");
      continue;
    }
    if (!read.insert(name).second) {
      // Two entries of one level: the later one is read, and the earlier one's values are lost.
      r.Problem("entry " + NumberText(i) + " names the level " + name + " of an earlier entry; its values are read");
    }
    // In the order the keys are stored (see RecordReader).
    LevelEntry& e = GetRecordByName(name);
    r.ReadWritten(field("pc"), e.playcount, 0);
    r.ReadWritten(field("score"), e.score, 0.0);
    r.ReadWritten(field("t1"), e.task1);
    r.ReadWritten(field("t2"), e.task2);
    r.ReadWritten(field("t3"), e.task3);
  }

  // Older saves have no chapter keys: a missing one means the reward was not taken.
  for (int n = 1; n <= kChapters; ++n) {
    bool taken = false;
    r.Read("chapter" + std::to_string(n), taken);
    m_chapter_reward[static_cast<std::size_t>(n - 1)] = taken;
  }
}

}  // namespace tarvik
