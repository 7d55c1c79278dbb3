#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace tarvik::platform {

// What the record store needs of a save record.
class SaveRecord {
 public:
  virtual ~SaveRecord() = default;
  // Fill the given empty key table.
  virtual void Save(Table& table) = 0;
  // Restore from the table an earlier save stored; never called when nothing was stored.
  virtual void Load(const Table& table) = 0;
};

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // Registers a record under its name; the record must outlive the store's use of it.
  virtual void Register(std::string_view name, SaveRecord& record) = 0;
  virtual void Unregister(std::string_view name) = 0;
  // Stores every registered record's table, all together or none; true when the save landed.
  virtual bool SaveAll() = 0;
  // As SaveAll, and on disk before it returns: for what may be acknowledged once it is saved.
  virtual bool SaveAllDurable() = 0;
  // Hands every registered record that has a stored table that table.
  virtual void LoadAll() = 0;
  // A record's load could not take a stored value as it is: a value of the wrong kind or out of
  // range, a key that every save writes missing, a list entry without its name or read twice, a
  // value put back within its bounds or converted from an older layout. `what` names the key and
  // what became of it. The player is told, and the whole storage is copied before it is next
  // written, so that nothing is lost unseen.
  virtual void ReportLoadProblem(std::string_view record, std::string_view what) = 0;
  virtual std::vector<std::string> RegisteredNames() const = 0;
};

}  // namespace tarvik::platform
