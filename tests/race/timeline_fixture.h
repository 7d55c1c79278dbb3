#pragma once
// A race on the headless platform with the real level timeline, the race start and end graphs
// and scripted stand-ins for the modules the timeline drives: each records what reached it in
// one journal, in order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "data/car_data.h"
#include "headless/frame_loop.h"
#include "race/level_manager.h"
#include "race/race_graphs.h"
#include "race/timeline_links.h"
#include "race_fixture.h"

namespace tarvik::testing {

using Journal = std::vector<std::string>;

class ScriptedSpawner final : public TrafficSpawnerLink {
 public:
  explicit ScriptedSpawner(Journal& j) : journal(j) {}
  void HandleMsg(std::string_view msg, std::string_view param) override {
    // An empty parameter adds no trailing space, so a message without one reads "spawner NAME".
    journal.push_back("spawner " + std::string(msg) + (param.empty() ? "" : " " + std::string(param)));
  }
  void BlockLevelUp(int delta) override { journal.push_back("spawner BlockLevelUp " + NumberText(delta)); }
  void WaitForClear() override { journal.push_back("spawner WaitForClear"); }
  // Returns the running level, not the change: from the initial 1, a call with 0.5 returns 1.5 and
  // the next one 2.
  double AddBossLv(double dif) override {
    bossLevel += dif;
    journal.push_back("spawner AddBossLv " + NumberText(dif));
    return bossLevel;
  }
  Journal& journal;
  double bossLevel = 1;
};

class ScriptedStreamer final : public RaceMessageTarget {
 public:
  explicit ScriptedStreamer(Journal& j) : journal(j) {}
  void HandleMsg(std::string_view msg, std::string_view param) override {
    // The separating space is written even before an empty parameter, so expected lines for the
    // streamer need it, unlike those for the spawner.
    journal.push_back("streamer " + std::string(msg) + " " + std::string(param));
  }
  Journal& journal;
};

class ScriptedGenerator final : public RowGeneratorLink {
 public:
  explicit ScriptedGenerator(Journal& j) : journal(j) {}
  // Joins all rates into one line in the order given, so one call stays one journal entry.
  void SetState(std::span<const std::string_view> rates) override {
    std::string line = "generator SetState";
    for (std::string_view r : rates) line += " " + std::string(r);
    journal.push_back(line);
  }
  void SetNailLv(std::string_view v) override { Note("SetNailLv", v); }
  void AddNailLv(std::string_view v) override { Note("AddNailLv", v); }
  void SetBlockRate(std::string_view v) override { Note("SetBlockRate", v); }
  void SetCoinRate(std::string_view v) override { Note("SetCoinRate", v); }
  void SetNosRate(std::string_view v) override { Note("SetNosRate", v); }
  void SetNailRate(std::string_view v) override { Note("SetNailRate", v); }
  void SetChestRate(std::string_view v) override { Note("SetChestRate", v); }
  void SetMagnetCount(std::string_view v) override { Note("SetMagnetCount", v); }
  // Values go in as the text received, with no number formatting: "0.50" and "0.5" make different
  // lines.
  void Note(std::string_view op, std::string_view v) { journal.push_back("generator " + std::string(op) + " " + std::string(v)); }
  Journal& journal;
};

class ScriptedPolice final : public PoliceChaseLink {
 public:
  // The race as it stood when the chase was ended.
  struct End {
    bool raceGoing = false;
    int overType = 0;
    bool endGraphRunning = false;
  };
  explicit ScriptedPolice(Journal& j) : journal(j) {}
  void BeginChaseByTime(double a, double b, double c, double d, double e) override {
    journal.push_back("police BeginChaseByTime " + NumberText(a) + " " + NumberText(b) + " " + NumberText(c) + " " +
                      NumberText(d) + " " + NumberText(e));
  }
  void BeginChase(std::string_view a, std::string_view b, std::string_view c) override {
    journal.push_back("police BeginChase " + std::string(a) + " " + std::string(b) + " " + std::string(c));
  }
  void SetPoliceSpeed(std::string_view v) override { journal.push_back("police SetPoliceSpeed " + std::string(v)); }
  void GetEnd() override {
    journal.push_back("police GetEnd");
    // With no onEnd set, the call is journalled but no snapshot is kept, so ends can be shorter
    // than the number of GetEnd lines.
    if (onEnd) ends.push_back(onEnd());
  }
  // Adds up the time without a journal line; one line per update would bury the events the tests
  // compare.
  void Update(double t) override { updated += t; }
  Journal& journal;
  double updated = 0;
  std::function<End()> onEnd;
  std::vector<End> ends;
};

class ScriptedEndless final : public EndlessSchedulerLink {
 public:
  explicit ScriptedEndless(Journal& j) : journal(j) {}
  bool IsBegun() const override { return begun; }
  // Leaves no line in the journal, so a test reads begun to see this change; AutoBegin does both.
  void SetBegun(bool b) override { begun = b; }
  void AutoBegin() override {
    begun = true;
    journal.push_back("endless AutoBegin");
  }
  void OnStep(int step) override { journal.push_back("endless step " + NumberText(step)); }
  Journal& journal;
  // Starts as begun. A test of the automatic start has to set this to false first.
  bool begun = true;
};

class ScriptedHelicopter final : public HelicopterLink {
 public:
  explicit ScriptedHelicopter(Journal& j) : journal(j) {}
  void SetDifRate(double r) override { journal.push_back("helicopter SetDifRate " + NumberText(r)); }
  Journal& journal;
};

class TimelineRace : public RaceWorld {
 public:
  static constexpr double kRelativeSpeed = 220;  // km/h: a step is 61.1 m, one a second at top speed

  TimelineRace() {
    UseLevel(1, 4);
    UseScriptedLinks();
    // The callback holds this object's address and runs later, during the race, so a TimelineRace
    // must stay where it was built.
    police.onEnd = [this] {
      bool endGraph = false;
      for (std::string_view g : {GRAPH_GAME_OVER_REVIVE, GRAPH_GAME_OVER_REVIVE_ARREST, GRAPH_GAME_OVER_NO_REVIVE,
                                 GRAPH_GAME_WIN}) {
        endGraph = endGraph || platform().entities.graphs.IsRunning(g);
      }
      const LevelManager* t = info().m_levelManager.get();
      // A race without a timeline reports an over type of 0 instead of reading through a null
      // pointer.
      return ScriptedPolice::End{info().IsRaceGoing(), t ? t->m_overType : 0, endGraph};
    };
  }

  // The real spawner and streamer fill their links when they come into service: the scripted
  // ones take the slots again after them.
  void UseScriptedLinks() {
    TimelineLinks& links = info().m_links;
    links.spawner = spawner;
    links.helicopter = helicopter;
    // The last four links are plain addresses of members, which stay valid just as long as this
    // object; the spawner and the helicopter are handed over as shared pointers.
    links.streamer = &streamer;
    links.generator = &generator;
    links.police = &police;
    links.endless = &endless;
  }

  // The chosen level, as a row of our own: the tests write its track and limits.
  void UseLevel(int type, int index) {
    Choose(type, index);
    // The row is copied before it is emptied, so the tests' edits do not reach the level data it
    // came from. The race and this fixture then point to the same copy, and later Track calls are
    // seen by the race.
    row = std::make_shared<LevelRow>(*info().m_levelData);
    row->event_track.clear();
    row->m_timeLimit = 0;
    row->m_distLimit = 0;
    info().m_levelData = row;
  }

  // The race begins at the car's top speed: the start graph starts, its entry starts the
  // timeline on the first frame, and step 0 runs on the second.
  void Begin(double speedKmh = -1) {
    StartRace();
    info().m_relativeSpeed = kRelativeSpeed;
    topSpeedKmh = game().car_data.GetCurCarData("MAX_SPEED", row->m_type).value_or(0);
    const platform::EntityId player = info().m_player;
    SetSpeed(player, speedKmh < 0 ? topSpeedKmh : speedKmh);
    platform().world.Start(player);
    platform().entities.StartGraph("graph/game_start.xml");
    Frames(1);
    // The links are set between the two frames: after the first, in which the real modules may
    // have filled them, and before the second, in which step 0 already calls them.
    if (scriptedLinks) {
      UseScriptedLinks();
    } else {
      info().m_links = {};
    }
    Frames(1);
  }
  void SetSpeed(platform::EntityId unit, double kmh) {
    // The world takes metres per second, so 180 km/h is stored as 50.
    platform().world.SetParameter(unit, platform::MAX_SPEED, kmh / 3.6);
    platform().world.SetParameter(unit, platform::START_SPEED, kmh / 3.6);
  }
  void Frames(int n, double dt = headless::kFrameTime) {
    for (int i = 0; i < n; ++i) headless::RunFrame(platform(), game(), dt);
  }
  // Needs a timeline, so call it after Begin; before that the pointer may be null.
  LevelManager& timeline() { return *info().m_levelManager.get(); }
  void Track(std::initializer_list<std::pair<int, Value>> events) {
    for (const auto& [step, event] : events) row->SetEvent(step, event);
  }
  // Counts starts, not running graphs: a graph started twice gives 2 even after it has ended.
  int Starts(std::string_view graph) {
    int n = 0;
    for (const std::string& g : platform().entities.graphs.StartedGraphs()) n += g == graph;
    return n;
  }
  bool LogHas(std::string_view text) {
    for (const std::string& line : platform().log.Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::shared_ptr<LevelRow> row;
  double topSpeedKmh = 0;
  bool scriptedLinks = true;  // false: every link empty, as with no module in service
  Journal journal;
  std::shared_ptr<ScriptedSpawner> spawner = std::make_shared<ScriptedSpawner>(journal);
  std::shared_ptr<ScriptedHelicopter> helicopter = std::make_shared<ScriptedHelicopter>(journal);
  ScriptedStreamer streamer{journal};
  ScriptedGenerator generator{journal};
  ScriptedPolice police{journal};
  ScriptedEndless endless{journal};
};

}  // namespace tarvik::testing
