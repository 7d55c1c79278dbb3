#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/callbacks.h"
#include "platform/phone_bridge.h"

namespace tarvik::headless {

struct RecordedNotice {
  std::string name;
  std::optional<std::string> param;
};

// A delivery as the phone's store keeps it until the game acknowledges it. A held one is paid for
// but has not reached the game yet (a slow network): it goes out late, or at the next start.
struct StoreDelivery {
  std::string transaction;
  int product_id = 0;
  bool held = false;
};

// The store's own books, which outlive a run of the game: deliveries not yet acknowledged are
// delivered again at the next start. Share one between the bridges of successive runs to model
// a restart.
struct StoreLedger {
  std::vector<StoreDelivery> pending;
  std::vector<std::string> acknowledged;
  // Every product the store handed to the game, once each, in order: what a restore gives back.
  std::vector<int> owned;
  int next_transaction = 1;
};

// How the phone's store answers a purchase request, as the player and the network would.
enum class StoreAnswer {
  Approve,  // paid: the delivery reaches the game between the next frames
  Decline,  // cancelled or refused: nothing reaches the game (the default)
  Later,    // paid, but held: it reaches the game with DeliverLate, or at the next start
};

// A scriptable phone: records requests, purchases and notices (bounded histories), answers promotion
// values and availability, and delivers queued callbacks between frames on the test's command.
class ScriptedPhoneBridge final : public platform::PhoneBridge {
 public:
  bool Request(SystemEvent id) override;
  void Purchase(int product_id) override;
  double PromotionValue(std::string_view section, std::string_view key) override;
  void Notice(std::string_view name, const std::optional<platform::NoticeParam>& param) override;
  std::string OnlineName() override { return m_onlineName; }
  void FinishPurchase(std::string_view transaction) override;

  void SetPromotionValue(std::string section, std::string key, double value);
  void SetAvailable(SystemEvent id, bool available) { m_available[id] = available; }
  void SetOnlineName(std::string name) { m_onlineName = std::move(name); }
  // How every purchase request from now on is answered. A restore request (product 0) under
  // Approve gives back every product the store handed over before, under Later it waits for
  // DeliverLate, under Decline nothing comes back.
  void SetStoreAnswer(StoreAnswer answer) { m_answer = answer; }
  StoreAnswer GetStoreAnswer() const { return m_answer; }
  // Sends what the store holds (paid under Later, restores asked for under Later) to the game,
  // between the next frames.
  void DeliverLate();
  // Deliveries held by the store, not yet sent to the game.
  std::size_t HeldCount() const;
  // When on, every rewarded or revive video asked for is watched to its end: its console answer
  // ("Video" "ok" or "revive") is queued.
  void SetWatchVideos(bool on) { m_watchVideos = on; }

  // Queue callbacks; they reach the game at the next DeliverQueued. A purchase becomes a pending
  // delivery of the store, with its own transaction.
  void QueuePurchase(int product_id);
  // Delivers every pending delivery again (held ones too), as a store does at the start of the app.
  void RedeliverPending();
  // Books kept over a restart; the deliveries pending in them are delivered again.
  void UseLedger(std::shared_ptr<StoreLedger> ledger);
  const StoreLedger& Ledger() const { return *m_ledger; }
  // When on, acknowledgements never reach the store (the app killed right after its save).
  void SetLoseAcknowledgements(bool lose) { m_loseAcks = lose; }
  void QueueRestore(int product_id);
  void QueueConsole(std::string command, std::string parameter);
  void QueueGiftCode(std::string name, double value);
  void DeliverQueued(platform::GameCallbacks& game);

  const std::vector<SystemEvent>& Requests() const { return m_requests; }
  const std::vector<int>& Purchases() const { return m_purchases; }
  const std::vector<RecordedNotice>& Notices() const { return m_notices; }
  std::size_t CountNotices(std::string_view name) const;
  std::size_t CountRequests(SystemEvent id) const;

 private:
  std::vector<SystemEvent> m_requests;
  std::vector<int> m_purchases;
  std::vector<RecordedNotice> m_notices;
  std::map<std::pair<std::string, std::string>, double> m_promotion;
  std::map<int, bool> m_available;
  std::deque<std::function<void(platform::GameCallbacks&)>> m_queue;
  std::shared_ptr<StoreLedger> m_ledger = std::make_shared<StoreLedger>();
  // Sends a pending delivery to the game; the product counts as owned from then on.
  void Send(const StoreDelivery& delivery);
  void Restore();

  std::string m_onlineName = "player";
  StoreAnswer m_answer = StoreAnswer::Decline;
  int m_heldRestores = 0;  // restore requests answered Later
  bool m_watchVideos = false;
  std::size_t m_dropped = 0;  // history entries dropped to keep it bounded
  bool m_loseAcks = false;
};

}  // namespace tarvik::headless
