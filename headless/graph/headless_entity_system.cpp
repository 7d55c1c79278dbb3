/*
 * Runs the race lifecycle as a small state machine. The normal path is InitGame, StartLoading,
 * StepLoading once per frame until the state is Loaded, then StartRace, with pause and resume
 * switching between Running and Paused. These requests pass through Request, which refuses them in
 * the wrong state; StopRace skips that check and StepLoading simply does nothing outside Loading.
 */
#include "headless/graph/headless_entity_system.h"

#include <algorithm>

namespace tarvik::headless {

using platform::RaceWorldState;

namespace {

std::string_view StateName(RaceWorldState state) {
  switch (state) {
    case RaceWorldState::Idle: return "idle";
    case RaceWorldState::Ready: return "ready";
    case RaceWorldState::Loading: return "loading";
    case RaceWorldState::Loaded: return "loaded";
    case RaceWorldState::Running: return "running";
    case RaceWorldState::Paused: return "paused";
  }
  return "idle";
}

}  // namespace

// Refused requests are recorded too, since the history is written before the check. The state is
// left alone here: the caller changes it after a true result.
bool HeadlessEntitySystem::Request(std::string_view name, std::initializer_list<RaceWorldState> from) {
  PushBounded(m_requests, kRecordedLimit, m_droppedRequests, name);
  if (std::find(from.begin(), from.end(), m_state) != from.end()) return true;
  ++m_violations;
  m_log.Write("strict: entity " + std::string(name) + " refused while " + std::string(StateName(m_state)));
  return false;
}

void HeadlessEntitySystem::InitGame() {
  if (!Request("init", {RaceWorldState::Idle})) return;
  m_initialised = true;
  m_state = RaceWorldState::Ready;
}

void HeadlessEntitySystem::StartLoading() {
  // Loading again from Loaded is allowed and restarts the progress, but a second request while
  // Loading is refused.
  if (!Request("load", {RaceWorldState::Ready, RaceWorldState::Loaded})) return;
  m_state = RaceWorldState::Loading;
  m_progress = 0;
  m_loadingFrames = 0;
}

void HeadlessEntitySystem::StepLoading() {
  if (m_state != RaceWorldState::Loading) return;
  ++m_loadingFrames;
  // The cast avoids integer division, which would give 0 until the last frame; after 3 of 10
  // frames the progress is 0.3.
  m_progress = std::min(1.0, static_cast<double>(m_loadingFrames) / kLoadingFrames);
  if (m_loadingFrames >= kLoadingFrames) m_state = RaceWorldState::Loaded;
}

void HeadlessEntitySystem::StartRace() {
  if (!Request("start", {RaceWorldState::Loaded})) return;
  m_state = RaceWorldState::Running;
  if (m_contents) m_contents->BeginRoad();
}

void HeadlessEntitySystem::PauseRace() {
  if (Request("pause", {RaceWorldState::Running})) m_state = RaceWorldState::Paused;
}

void HeadlessEntitySystem::ResumeRace() {
  if (Request("resume", {RaceWorldState::Paused})) m_state = RaceWorldState::Running;
}

void HeadlessEntitySystem::StopRace() {
  // Leaving is allowed from anywhere: the loading page and the pause page both leave.
  PushBounded(m_requests, kRecordedLimit, m_droppedRequests, "stop");
  if (m_contents) m_contents->RemoveAllUnitsAndItems();
  // Before InitGame has succeeded a stop must lead to Idle, or loading would be accepted without
  // initialisation.
  m_state = m_initialised ? RaceWorldState::Ready : RaceWorldState::Idle;
  m_progress = 0;
  m_loadingFrames = 0;
}

}  // namespace tarvik::headless
