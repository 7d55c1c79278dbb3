#pragma once
#include <memory>
#include <string_view>

#include "platform/rank_board.h"
#include "platform/system_event.h"

namespace tarvik::platform {

class NodeScript;
struct NodeEvents;

// What the platform calls in the game.
class GameCallbacks {
 public:
  virtual ~GameCallbacks() = default;
  virtual void UiInit() = 0;
  virtual void UiOnLoaded() = 0;
  virtual void GlobalUpdate(double elapsed) = 0;
  // The frame's updates are done (the clock has not moved on yet): what a handler asked to run
  // after the frame, such as a save, runs now.
  virtual void AfterFrame() {}
  virtual void OnConsole(std::string_view command, std::string_view parameter) = 0;
  virtual void OnGiftCode(std::string_view name, double value) = 0;
  // A delivered product. A delivery with a transaction stays pending at the store, which may
  // deliver it again, until the game acknowledges it (PhoneBridge::FinishPurchase) once it is
  // saved; an empty transaction is a delivery that needs no acknowledgement.
  virtual void OnPurchased(int product_id, std::string_view transaction) = 0;
  virtual void OnRestored(int product_id) = 0;
  // The answer to a cloud request (SE_CLOUD_SAVE or SE_CLOUD_RESTORE). After a restore that
  // succeeded, the record store holds the restored records.
  virtual void OnCloudAnswer(SystemEvent request, bool succeeded) = 0;
  // A ranked race list reply, in this order: its header, each row best first, then its end. A
  // reply may stop anywhere (no end); every field is outside input.
  virtual void OnRankListStart(const RankHeader& /*header*/) {}
  virtual void OnRankRow(const RankRow& /*row*/) {}
  virtual void OnRankListOver() {}
  // Whether race time runs this frame: a race is going (not paused, over, reviving or in a
  // cut-scene). Graph delays count race time.
  virtual bool RaceTimeRuns() const = 0;
  // Script binding: a fresh instance of a node, item or unit module by the name that graph and
  // model files use, and the ports it declares; nothing for an unknown module.
  virtual std::shared_ptr<NodeScript> CreateScript(std::string_view module) = 0;
  virtual const NodeEvents* ScriptEvents(std::string_view module) const = 0;
};

}  // namespace tarvik::platform
