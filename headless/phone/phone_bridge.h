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

class RankServer;

struct RecordedNotice {
  std::string name;
  std::optional<std::string> param;
};

// A score reported to a game-services leaderboard.
struct LeaderboardReport {
  std::string board;
  double score = 0;
};

// A delivery as the phone's store keeps it until the game acknowledges it. One not yet sent is
// paid for but has not reached the game (a slow network): it goes out late, or at the next start.
struct StoreDelivery {
  std::string transaction;
  int product_id = 0;
  bool sent = false;
};

// The store's own books, which outlive a run of the game: deliveries not yet acknowledged are
// delivered again at the next start. Share one between the bridges of successive runs to model
// a restart.
struct StoreLedger {
  std::vector<StoreDelivery> pending;
  std::vector<std::string> acknowledged;
  // Every product the store sent to the game, once each, in order: what a restore gives back.
  std::vector<int> owned;
  int next_transaction = 1;
};

// How the store answers a purchase: it delivers the product (approve), refuses it (decline), or
// keeps it pending and delivers it at the next start of the game (later), or earlier on
// DeliverLate.
enum class StoreAnswer { Approve, Decline, Later };

// A scriptable phone: records requests, purchases and notices (bounded histories), answers promotion
// values and availability, and delivers queued callbacks between frames on the test's command.
class ScriptedPhoneBridge final : public platform::PhoneBridge {
 public:
  bool Request(SystemEvent id) override;
  void ReportScore(std::string_view board, double score) override;
  void RefreshMoreGames(platform::MoreGamesData what) override;
  void OpenInstallPage(int slot) override;
  void Purchase(int product_id) override;
  double PromotionValue(std::string_view section, std::string_view key) override;
  void Notice(std::string_view name, const std::optional<platform::NoticeParam>& param) override;
  std::string_view OnlineName() override { return m_onlineName; }
  void FinishPurchase(std::string_view transaction) override;
  void OpenStorePage(std::string_view package) override { m_storePages.emplace_back(package); }
  int PromotedGameCount() override { return m_promotedGames; }
  void RequestRankList(std::string_view board, int count) override;
  void UploadRankScore(const platform::RankUpload& upload) override;

  // The ranked race service that answers list requests and takes uploads (none: no answer).
  void UseRankServer(RankServer* server) { m_rankServer = server; }

  void SetPromotionValue(std::string section, std::string key, double value);
  void SetAvailable(SystemEvent id, bool available) { m_available[id] = available; }
  void SetOnlineName(std::string name) { m_onlineName = std::move(name); }
  void SetPromotedGameCount(int count) { m_promotedGames = count; }
  // The store pages opened, in order.
  const std::vector<std::string>& StorePages() const { return m_storePages; }
  // When on, a purchase request queues its delivery at once (a store that always succeeds).
  void SetAutoDeliver(bool on) { m_autoDeliver = on; }
  // The answer to the next purchase only (a restore is no purchase); later ones follow
  // SetAutoDeliver again.
  void SetNextStoreAnswer(StoreAnswer answer) { m_nextAnswer = answer; }
  const std::optional<StoreAnswer>& NextStoreAnswer() const { return m_nextAnswer; }
  // How restore requests (product 0) are answered: approve gives back, once each, every product
  // the store sent before; later keeps them for DeliverLate; decline gives nothing back.
  void SetRestoreAnswer(StoreAnswer answer) { m_restoreAnswer = answer; }
  // Sends what the store holds (purchases answered later, restores answered later) to the game,
  // between the next frames.
  void DeliverLate();
  // Purchases paid for and not yet sent to the game.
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

  // Cloud saves: the answer to a cloud request, delivered like the other callbacks.
  void QueueCloudAnswer(SystemEvent request, bool succeeded);

  // Cross-promotion. The studio promotes `count` games: the first is the exit promotion's (slot 0,
  // symbol "_moregame_image_"), and game n fills slot n ("_moregame_icon_<n>", "_moregame_name_<n>"
  // and the banner's "_moregame_icon_<n>_"). The symbols reach the UI at the next refresh of the
  // more-games data; a symbol dropped is left out of every refresh (a download that failed).
  void DropMoreGameSymbol(std::string name) { m_droppedSymbols.push_back(std::move(name)); }
  // Where the refreshed symbols go: all names beginning "_moregame_" are replaced by these.
  void SetSymbolSink(std::function<void(const std::vector<std::string>&)> sink) { m_symbolSink = std::move(sink); }
  const std::vector<platform::MoreGamesData>& MoreGamesRefreshes() const { return m_refreshes; }
  const std::vector<int>& InstallPages() const { return m_installPages; }
  const std::vector<LeaderboardReport>& LeaderboardReports() const { return m_leaderboard; }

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
  // Sends a pending delivery to the game; its product counts as owned from then on.
  void Send(StoreDelivery& delivery);
  void AnswerRestore();
  void Restore();

  std::string m_onlineName = "player";
  std::vector<std::string> m_storePages;
  int m_promotedGames = 0;
  bool m_autoDeliver = false;
  std::optional<StoreAnswer> m_nextAnswer;
  StoreAnswer m_restoreAnswer = StoreAnswer::Approve;
  int m_heldRestores = 0;  // restore requests answered later
  bool m_watchVideos = false;
  std::size_t m_dropped = 0;  // history entries dropped to keep it bounded
  std::vector<std::string> m_droppedSymbols;
  std::function<void(const std::vector<std::string>&)> m_symbolSink;
  std::vector<platform::MoreGamesData> m_refreshes;
  std::vector<int> m_installPages;
  std::vector<LeaderboardReport> m_leaderboard;
  bool m_loseAcks = false;
  RankServer* m_rankServer = nullptr;
};

}  // namespace tarvik::headless
