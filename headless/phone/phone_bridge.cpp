/*
 * Plays the phone's side from a script. Calls from the game are recorded in bounded lists, and
 * answers are stored as closures in m_queue, which DeliverQueued later runs against the game, so
 * an answer never arrives inside the call that asked for it. Purchases also pass through the
 * ledger: an entry stays pending until FinishPurchase acknowledges it and can be sent again until
 * then.
 */
#include "headless/phone/phone_bridge.h"

#include <algorithm>

#include "headless/base/history.h"
#include "headless/phone/rank_server.h"

namespace tarvik::headless {

// The result is the scripted availability, false for an id that was never set. Video answers are
// queued whatever that availability is.
bool ScriptedPhoneBridge::Request(SystemEvent id) {
  PushBounded(m_requests, kRecordedLimit, m_dropped, id);
  if (m_watchVideos && id == SE_VIDEO) QueueConsole("Video", "ok");
  if (m_watchVideos && id == SE_VIDEO_REVIVE) QueueConsole("Video", "revive");
  auto it = m_available.find(id);
  return it != m_available.end() && it->second;
}

void ScriptedPhoneBridge::ReportScore(std::string_view board, double score) {
  PushBounded(m_leaderboard, kRecordedLimit, m_dropped, LeaderboardReport{std::string(board), score});
}

void ScriptedPhoneBridge::RefreshMoreGames(platform::MoreGamesData what) {
  PushBounded(m_refreshes, kRecordedLimit, m_dropped, what);
  if (!m_symbolSink) return;
  std::vector<std::string> symbols;
  // One shared image plus three names per game: 2 promoted games give 1 + 2 * 3 = 7 symbols. With
  // none, the sink still receives an empty list.
  if (m_promotedGames > 0) symbols.emplace_back("_moregame_image_");
  for (int n = 1; n <= m_promotedGames; ++n) {
    const std::string slot = std::to_string(n);
    symbols.push_back("_moregame_icon_" + slot);
    symbols.push_back("_moregame_name_" + slot);
    symbols.push_back("_moregame_icon_" + slot + "_");
  }
  std::erase_if(symbols, [this](const std::string& s) {
    return std::find(m_droppedSymbols.begin(), m_droppedSymbols.end(), s) != m_droppedSymbols.end();
  });
  m_symbolSink(symbols);
}

void ScriptedPhoneBridge::OpenInstallPage(int slot) { PushBounded(m_installPages, kRecordedLimit, m_dropped, slot); }

void ScriptedPhoneBridge::QueueCloudAnswer(SystemEvent request, bool succeeded) {
  m_queue.emplace_back([request, succeeded](platform::GameCallbacks& g) { g.OnCloudAnswer(request, succeeded); });
}

void ScriptedPhoneBridge::Purchase(int product_id) {
  PushBounded(m_purchases, kRecordedLimit, m_dropped, product_id);
  // Product 0 stands for a restore request and never reaches the purchase answers below.
  if (product_id == 0) return AnswerRestore();
  if (m_nextAnswer) {
    const StoreAnswer answer = *m_nextAnswer;
    // The scripted answer serves one purchase and takes precedence over automatic delivery. An
    // answer that is neither Approve nor Later leaves the purchase without any reply.
    m_nextAnswer.reset();
    if (answer == StoreAnswer::Approve) QueuePurchase(product_id);
    if (answer == StoreAnswer::Later) {
      // The entry is held unsent, so the game hears nothing until DeliverLate or RedeliverPending
      // sends it.
      m_ledger->pending.push_back({"tx-" + std::to_string(m_ledger->next_transaction++), product_id});
    }
    return;
  }
  if (m_autoDeliver) QueuePurchase(product_id);
}

// Ownership is recorded once per product, so buying the same one twice restores it once. The
// closure takes its own copy of the delivery, because the ledger entry may be erased before the
// queue runs.
void ScriptedPhoneBridge::Send(StoreDelivery& d) {
  d.sent = true;
  std::vector<int>& owned = m_ledger->owned;
  if (std::find(owned.begin(), owned.end(), d.product_id) == owned.end()) owned.push_back(d.product_id);
  m_queue.emplace_back([d](platform::GameCallbacks& g) { g.OnPurchased(d.product_id, d.transaction); });
}

void ScriptedPhoneBridge::AnswerRestore() {
  if (m_restoreAnswer == StoreAnswer::Approve) Restore();
  if (m_restoreAnswer == StoreAnswer::Later) ++m_heldRestores;
}

void ScriptedPhoneBridge::Restore() {
  for (int product : m_ledger->owned) QueueRestore(product);
}

// The sent flag keeps a second call from repeating a purchase. Purchases go before held restores,
// so a product that becomes owned here is part of those restores as well.
void ScriptedPhoneBridge::DeliverLate() {
  for (StoreDelivery& d : m_ledger->pending) {
    if (!d.sent) Send(d);
  }
  for (; m_heldRestores > 0; --m_heldRestores) Restore();
}

std::size_t ScriptedPhoneBridge::HeldCount() const {
  return static_cast<std::size_t>(std::count_if(m_ledger->pending.begin(), m_ledger->pending.end(),
                                                [](const StoreDelivery& d) { return !d.sent; }));
}

double ScriptedPhoneBridge::PromotionValue(std::string_view section, std::string_view key) {
  auto it = m_promotion.find({std::string(section), std::string(key)});
  return it == m_promotion.end() ? 0 : it->second;
}

// A notice without a parameter stays distinct from one whose text is empty.
void ScriptedPhoneBridge::Notice(std::string_view name, const std::optional<platform::NoticeParam>& param) {
  PushBounded(m_notices, kRecordedLimit, m_dropped,
              RecordedNotice{std::string(name), param ? std::optional<std::string>(param->text) : std::nullopt});
}

void ScriptedPhoneBridge::SetPromotionValue(std::string section, std::string key, double value) {
  m_promotion[{std::move(section), std::move(key)}] = value;
}

void ScriptedPhoneBridge::QueuePurchase(int product_id) {
  m_ledger->pending.push_back({"tx-" + std::to_string(m_ledger->next_transaction++), product_id});
  // Send must get the ledger's own entry, not a copy, so that the sent mark stays with the pending
  // purchase.
  Send(m_ledger->pending.back());
}

// Ignores the sent flag: every unacknowledged purchase goes out again under its old transaction
// id, held ones included.
void ScriptedPhoneBridge::RedeliverPending() {
  for (StoreDelivery& d : m_ledger->pending) Send(d);
}

// The ledger is read at once and must not be null. Its unfinished purchases are queued again, as a
// store does when an app restarts.
void ScriptedPhoneBridge::UseLedger(std::shared_ptr<StoreLedger> ledger) {
  m_ledger = std::move(ledger);
  RedeliverPending();
}

void ScriptedPhoneBridge::FinishPurchase(std::string_view transaction) {
  // With acknowledgements lost, the entry stays pending and a later redelivery repeats it.
  if (m_loseAcks) return;
  auto& pending = m_ledger->pending;
  auto it = std::find_if(pending.begin(), pending.end(), [&](const StoreDelivery& d) { return d.transaction == transaction; });
  if (it != pending.end()) pending.erase(it);
  // Recorded even when no pending entry matches, so a repeated acknowledgement shows up twice.
  m_ledger->acknowledged.emplace_back(transaction);
}

void ScriptedPhoneBridge::QueueRestore(int product_id) {
  m_queue.emplace_back([product_id](platform::GameCallbacks& g) { g.OnRestored(product_id); });
}

void ScriptedPhoneBridge::QueueConsole(std::string command, std::string parameter) {
  m_queue.emplace_back([c = std::move(command), p = std::move(parameter)](platform::GameCallbacks& g) {
    g.OnConsole(c, p);
  });
}

void ScriptedPhoneBridge::QueueGiftCode(std::string name, double value) {
  m_queue.emplace_back([n = std::move(name), value](platform::GameCallbacks& g) { g.OnGiftCode(n, value); });
}

void ScriptedPhoneBridge::RequestRankList(std::string_view board, int count) {
  if (m_rankServer) m_rankServer->OnListRequest(board, count);
}

void ScriptedPhoneBridge::UploadRankScore(const platform::RankUpload& upload) {
  if (m_rankServer) m_rankServer->OnUpload(upload);
}

void ScriptedPhoneBridge::DeliverQueued(platform::GameCallbacks& game) {
  // Rank answers come before the queued batch and are delivered even when that queue is empty.
  if (m_rankServer) m_rankServer->Deliver(game);
  // Callbacks queued while delivering wait for the next frame. An empty queue costs nothing: a
  // moved-from deque allocates again, so a frame with nothing queued must not move it.
  if (m_queue.empty()) return;
  auto batch = std::move(m_queue);
  // A moved-from container has an unspecified content, so it is emptied explicitly before
  // callbacks add to it.
  m_queue.clear();
  for (auto& f : batch) f(game);
}

std::size_t ScriptedPhoneBridge::CountNotices(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(m_notices.begin(), m_notices.end(), [&](const RecordedNotice& n) { return n.name == name; }));
}

std::size_t ScriptedPhoneBridge::CountRequests(SystemEvent id) const {
  return static_cast<std::size_t>(std::count(m_requests.begin(), m_requests.end(), id));
}

}  // namespace tarvik::headless
