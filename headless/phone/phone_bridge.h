#pragma once
#include <deque>
#include <functional>
#include <map>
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

// A scriptable phone: records requests, purchases and notices (bounded histories), answers promotion values and
// availability, and delivers queued callbacks between frames on the test's command.
class ScriptedPhoneBridge final : public platform::PhoneBridge {
 public:
  bool Request(SystemEvent id) override;
  void Purchase(int product_id) override;
  double PromotionValue(std::string_view section, std::string_view key) override;
  void Notice(std::string_view name, const std::optional<platform::NoticeParam>& param) override;
  std::string OnlineName() override { return m_onlineName; }

  void SetPromotionValue(std::string section, std::string key, double value);
  void SetAvailable(SystemEvent id, bool available) { m_available[id] = available; }
  void SetOnlineName(std::string name) { m_onlineName = std::move(name); }
  // When on, a purchase request queues its delivery at once (a store that always succeeds).
  void SetAutoDeliver(bool on) { m_autoDeliver = on; }

  // Queue callbacks; they reach the game at the next DeliverQueued.
  void QueuePurchase(int product_id);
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
  std::string m_onlineName = "player";
  bool m_autoDeliver = false;
  std::size_t m_dropped = 0;  // history entries dropped to keep it bounded
};

}  // namespace tarvik::headless
