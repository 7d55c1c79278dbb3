#pragma once
// What the level timeline drives in modules built on their own: the traffic spawner, the road
// streamer, the row generator, the police chase, the endless scheduler and the boss aircraft
// sequence. Each module derives from its link and sets itself into `levelinfo.m_links` when it
// comes into service; the timeline tests the slot before every call and logs a call it could not
// make, so a race runs (and is tested) with any of them missing or scripted.

#include <memory>
#include <span>
#include <string_view>

namespace tarvik {

// A receiver of the timeline's messages: acts before it returns and keeps the last parameter of
// each message name.
class RaceMessageTarget {
 public:
  virtual ~RaceMessageTarget() = default;
  virtual void HandleMsg(std::string_view msg, std::string_view param) = 0;
};

// The traffic spawner (`ai_manager`).
class TrafficSpawnerLink : public RaceMessageTarget {
 public:
  // Block level + delta, clamped to 1 .. 16, with the relative speed of the new level.
  virtual void BlockLevelUp(int delta) = 0;
  // No new rows until the player leads all traffic.
  virtual void WaitForClear() = 0;
  // The boss level grows by `dif`; the new boss level.
  virtual double AddBossLv(double dif) = 0;
};

// The row generator (`trafficgenerator`): the six rate levels and its eight one-value
// operations, each given the event's number text.
class RowGeneratorLink {
 public:
  virtual ~RowGeneratorLink() = default;
  // Parts 2 to 7 of a "traffic" event; fewer when the event has fewer.
  virtual void SetState(std::span<const std::string_view> rates) = 0;
  virtual void SetNailLv(std::string_view value) = 0;
  virtual void AddNailLv(std::string_view value) = 0;
  virtual void SetBlockRate(std::string_view value) = 0;
  virtual void SetCoinRate(std::string_view value) = 0;
  virtual void SetNosRate(std::string_view value) = 0;
  virtual void SetNailRate(std::string_view value) = 0;
  virtual void SetChestRate(std::string_view value) = 0;
  virtual void SetMagnetCount(std::string_view value) = 0;
};

// The police chase (`police_manager`).
class PoliceChaseLink {
 public:
  virtual ~PoliceChaseLink() = default;
  virtual void BeginChaseByTime(double normalTime, double nitroTime, double distanceTime, double minSpeed,
                                double maxSpeed) = 0;
  virtual void BeginChase(std::string_view playerRate, std::string_view policeRate, std::string_view policeSpeed) = 0;
  virtual void SetPoliceSpeed(std::string_view speed) = 0;
  // Ends a running chase (nothing when none runs).
  virtual void GetEnd() = 0;
  virtual void Update(double t) = 0;
};

// The endless event scheduler (`traffic_data_endless`).
class EndlessSchedulerLink {
 public:
  virtual ~EndlessSchedulerLink() = default;
  // `m_bBegin`: the scheduler writes the event track ahead.
  virtual bool IsBegun() const = 0;
  virtual void SetBegun(bool begun) = 0;
  virtual void AutoBegin() = 0;
  // The timeline is about to run `step`; the scheduler may write events ahead of it.
  virtual void OnStep(int step) = 0;
};

// The boss aircraft sequence (`helicopter_manager`).
class HelicopterLink {
 public:
  virtual ~HelicopterLink() = default;
  virtual void SetDifRate(double rate) = 0;
};

// The slots, on the race state. Nodes that live with a graph are held weakly, so a node whose
// graph has gone is never reached; the other modules live as long as the game.
struct TimelineLinks {
  std::weak_ptr<TrafficSpawnerLink> spawner;
  std::weak_ptr<HelicopterLink> helicopter;
  RaceMessageTarget* streamer = nullptr;
  RowGeneratorLink* generator = nullptr;
  PoliceChaseLink* police = nullptr;
  EndlessSchedulerLink* endless = nullptr;
};

}  // namespace tarvik
