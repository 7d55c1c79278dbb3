/*
 * Builds the phone and the game at each opening and tears them down at each closing, while the
 * options, the local time, the in-memory records and the store's ledger outlive both. IsOpen
 * follows the game pointer, which Open sets after the platform and Close clears before it, so an
 * open session has both.
 */
#include "headless/play/play_session.h"

#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::headless {

PlaySession::PlaySession(PlayOptions options)
    : m_options(std::move(options)),
      m_localTime(m_options.localTime),
      m_memorySave(std::make_shared<StoredRecords>()),
      m_ledger(std::make_shared<StoreLedger>()) {}

PlaySession::~PlaySession() { Close(); }

bool PlaySession::Open(std::string& error) {
  if (IsOpen()) return true;
  std::unique_ptr<RecordStoreBase> store;
  if (m_options.save.empty()) {
    store = std::make_unique<MemoryRecordStore>(m_memorySave);
  } else {
    SqliteRecordStore::OpenResult opened = SqliteRecordStore::Open(m_options.save);
    if (!opened.store) {
      error = opened.error;
      return false;
    }
    if (m_options.notice) opened.store->SetNotice(m_options.notice);
    store = std::move(opened.store);
  }
  // Taken before the store moves into the platform, which owns it from here; Close clears this
  // pointer before it destroys the platform.
  m_store = store.get();
  // Each opening draws its own numbers, as a phone does, and the run stays the same on a seed.
  const std::uint64_t seed = m_options.seed + static_cast<std::uint64_t>(m_openings);
  m_platform = std::make_unique<HeadlessPlatform>(std::move(store), nullptr, seed);
  m_platform->ui.SetEdition(m_options.edition);
  m_platform->clock.SetLocalTime(m_localTime);
  m_platform->rankServer.SetMode(m_options.rankServer);
  // The store keeps its books over a restart and delivers again what is still pending.
  m_platform->phone.UseLedger(m_ledger);
  m_game = std::make_unique<Game>(m_platform->View(), m_options.game);
  ++m_openings;
  StartUi(*m_game);
  return true;
}

void PlaySession::Close() {
  if (!IsOpen()) return;
  m_localTime = m_platform->clock.Now();
  // The game was built on the platform's view, so it goes first, once the clock has been read for
  // the next opening.
  m_game.reset();
  m_store = nullptr;
  m_platform.reset();
}

void PlaySession::Frames(int n) {
  if (!IsOpen()) return;
  for (int i = 0; i < n; ++i) RunFrame(*m_platform, *m_game);
}

void PlaySession::MoveLocalTime(double seconds) {
  if (IsOpen()) {
    m_platform->clock.MoveLocalTime(seconds);
    return;
  }
  // With no platform to ask, a temporary clock moves the stored time, which the next opening hands
  // to the phone.
  SimClock shift;
  shift.SetLocalTime(m_localTime);
  shift.MoveLocalTime(seconds);
  m_localTime = shift.Now();
}

bool PlaySession::SaveUnreadable() const { return m_store && m_store->LoadFailed(); }

}  // namespace tarvik::headless
