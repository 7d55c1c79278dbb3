#pragma once
// The contract of every save record: a module registered by name that fills a flat key table
// on Save and restores from the stored one on Load.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/value.h"
#include "platform/record_store.h"

namespace tarvik {

class Game;

// The keys of a stored list or of numbered slots: the prefix, a position written from 1 without
// leading zeros, and one of the fields ("" for plain numbered keys such as "trade_<i>").
struct KeyFamily {
  std::string_view prefix;
  std::span<const std::string_view> fields;

  // The position of a key of this family; nothing for any other key.
  std::optional<int> Position(std::string_view key) const;
  // The position, and the field it ends with, of a key of this family.
  std::optional<int> Position(std::string_view key, std::string_view& field) const;
};

class SaveRecordModule : public platform::SaveRecord {
 public:
  // `families`: the record's lists and slots, whose number of keys changes from save to save.
  SaveRecordModule(Game& game, std::string name, std::span<const KeyFamily> families = {})
      : m_game(game), m_name(std::move(name)), m_families(families) {}
  const std::string& Name() const { return m_name; }

  // The record's keys, then the stored keys that this version does not know, as they were: a save
  // that a newer version wrote loses nothing here (mend: written back without them, it lost them
  // for good). A key of one of the record's families that it no longer writes (a list entry gone,
  // a slot dropped) is its own, and goes.
  void Save(Table& table) final;
  void Load(const Table& table) final;

 protected:
  virtual void SaveKeys(Table& table) = 0;
  virtual void LoadKeys(const Table& table) = 0;

  Game& m_game;

 private:
  bool InFamily(std::string_view key) const;

  std::string m_name;
  std::span<const KeyFamily> m_families;
  // The stored keys outside the families, as loaded; those that SaveKeys does not write are
  // written back as they were.
  Table m_kept;
};

}  // namespace tarvik
