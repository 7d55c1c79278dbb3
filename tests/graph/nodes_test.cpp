// The small nodes of the race graphs: event_graph, param_bool, param_num, audio_player,
// car_controller and the three detectors with their registrations on the race state.

#include <gtest/gtest.h>

#include "graph/graph_fixture.h"
#include "race/levelinfo.h"
#include "race/nodes/car_controller.h"
#include "race/nodes/detectors.h"
#include "race/nodes/utility_nodes.h"
#include "race/player_car.h"

namespace tarvik::testing {
namespace {

using Lines = std::vector<std::string>;

// One node of the module under test, named "n", its outputs wired to probes.
class NodeTest : public ::testing::Test {
 protected:
  // T has to be the class registered for the module, because Node casts without a check. The
  // probes a and b are in the graph in any case, but hear from the node only through the given
  // links. Each call adds and starts the file again without removing a graph that an earlier call
  // started.
  template <class T>
  T* Build(const std::string& module, const std::string& links = "") {
    world.AddGraph("graph/node.xml", "<graph>\n<node id=\"n\" module=\"" + module +
                                          "\"/>\n<node id=\"a\" module=\"probe_a\"/>\n<node id=\"b\" module=\"probe_b\"/>\n" +
                                          links + "</graph>");
    EXPECT_TRUE(world.platform().entities.StartGraph("graph/node.xml"));
    return world.Node<T>("graph/node.xml", "n");
  }
  // Each Build brings the probes' Init lines, which are dropped here to leave what the outputs
  // delivered. The test goes by the end of the line, so a text note ending in " Init" would be
  // dropped too.
  Lines Notes() {
    Lines notes;
    for (const std::string& line : world.Journal()) {
      if (!line.ends_with(" Init")) notes.push_back(line);
    }
    return notes;
  }
  LevelInfo& levelinfo() { return world.game().levelinfo; }
  GraphWorld world;
};

TEST_F(NodeTest, EventGraphRemovesTheGraphOfThatFile) {
  world.AddGraph("graph/other.xml", "<graph><node id=\"p\" module=\"probe\"/></graph>");
  world.platform().entities.StartGraph("graph/other.xml");
  auto* n = Build<EventGraph>("event_graph");
  // The removal has taken effect when this call returns; no frame is needed. It goes by the file
  // named in the value, so the node's own graph runs on.
  n->FireInput("RemoveGraph", "graph/other.xml");
  EXPECT_FALSE(world.platform().entities.IsGraphRunning("graph/other.xml"));
  EXPECT_TRUE(world.platform().entities.IsGraphRunning("graph/node.xml"));
}

TEST_F(NodeTest, ParamBoolFiresOnEverySetAlsoWhenTheValueDoesNotChange) {
  auto* n = Build<ParamBool>("param_bool", "<link from=\"n.output\" to=\"a.Flag\"/>\n");
  // Repeated on purpose: the output reports each set, not each change, so four inputs give four
  // notes although the value changes less often.
  n->FireInput("SetTrue");
  n->FireInput("SetTrue");
  n->FireInput("SetFalse");
  n->FireInput("SetFalse");
  EXPECT_EQ(Notes(), (Lines{"probe_a Flag true", "probe_a Flag true", "probe_a Flag false", "probe_a Flag false"}));
}

TEST_F(NodeTest, ParamNumFiresTheNumberOfItsTextAndNothingForATextWithout) {
  auto* n = Build<ParamNum>("param_num", "<link from=\"n.Out\" to=\"a.Number\"/>\n");
  // Blanks around the number, a plus sign and an exponent are accepted, so "1e2" gives 100. Text
  // left over after the number, as in "12abc", and values that are not finite give nothing: nine
  // texts, four notes.
  for (const char* text : {"12", " -3.5 ", "+4", "1e2", "abc", "", "12abc", "inf", "nan"}) n->FireInput("Set", text);
  EXPECT_EQ(Notes(), (Lines{"probe_a Number 12", "probe_a Number -3.5", "probe_a Number 4", "probe_a Number 100"}));
  EXPECT_TRUE(world.platform().log.Contains("param_num: Set: no number in \"abc\"; nothing fired"));
  // A text without a number is logged but does not count as a violation.
  EXPECT_EQ(world.Violations(), 0);
}

TEST_F(NodeTest, AudioPlayerPlaysVoiceLinesAndSoundsByCue) {
  auto* n = Build<AudioPlayer>("audio_player");
  n->FireInput("PlayVoice", "resurgence");
  n->FireInput("PlaySound", "police_come");
  n->FireInput("PlaySound", "no_such_cue");
  const auto& played = world.platform().sound.Played();
  // Asserted rather than expected, because the entries are indexed below. Three inputs give two
  // sounds: the unknown cue adds no entry, just a log line.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].file, "audio/voice/go go S.ogg");
  EXPECT_EQ(played[1].file, "audio/voice/catch me.ogg");
  EXPECT_FALSE(played[1].loop);
  EXPECT_TRUE(world.platform().log.Contains("can not find sound:no_such_cue"));
}

TEST_F(NodeTest, CarControllerMakesEachCallOnThePlayerCarAndLogsItWhileThereIsNone) {
  struct Case {
    const char* input;
    PortValue value;
    const char* call;
  };
  // The expected text holds the call with its argument. Inputs without a value still pass a fixed
  // one, such as 1 for TiltOn and 6 for BulletTimeOn, while ResetTrack hands on the number it was
  // given.
  const Case cases[] = {
      {"CarBrake", {}, "Brake(0)"},          {"CarUseNos", {}, "SceneNos(0)"},
      {"CarUseNosOver", {}, "NosOver(0)"},   {"CarGoNormalSpeed", {}, "NormalPower(0)"},
      {"CarSlow", {}, "SlowDown(0)"},        {"Revive", {}, "Revive(0)"},
      {"MoveToMiddle", {}, "SetTrack(0)"},   {"ResetTrack", -1.0, "Reset(-1)"},
      {"VerySlow", {}, "VerySlow(0)"},       {"TiltOn", {}, "EnableTilt(1)"},
      {"TiltOff", {}, "EnableTilt(0)"},      {"BulletTimeOn", {}, "BulletTime(6)"},
      {"BulletTimeOff", {}, "BulletTime(0)"},
  };
  auto* n = Build<CarController>("car_controller");
  n->FireInput("Start");
  for (const Case& c : cases) {
    n->FireInput(c.input, c.value);
    // The log keeps the lines of earlier cases. Each case has a different call text, so a line
    // from one can not satisfy another.
    EXPECT_TRUE(world.platform().log.Contains(std::string("car_controller: ") + c.call + " not made: no player car"))
        << c.input;
  }
}

TEST_F(NodeTest, ControlDetectFiresWhileSwitchedOnAndKeepsItsRegistrationWhenOff) {
  const std::string links =
      "<link from=\"n.MoveLeft\" to=\"a.Pulse\"/>\n<link from=\"n.MoveDown\" to=\"b.Text\" value=\"down\"/>\n"
      "<link from=\"n.PoliceComing\" to=\"b.Text\" value=\"police\"/>\n";
  auto* n = Build<ControlDetect>("control_detect", links);
  EXPECT_FALSE(levelinfo().m_control_detect);  // registered by SwitchOn only
  n->FireInput("SwitchOn");
  ASSERT_EQ(levelinfo().m_control_detect.get(), n);
  // TiltLeft has no link and so leaves no note. It shows in the log alone, and raises no violation
  // because it is a declared output.
  for (const char* name : {"MoveLeft", "MoveDown", "PoliceComing", "TiltLeft"}) {
    levelinfo().m_control_detect.get()->ActivateOutput(name);
  }
  n->FireInput("SwitchOff");
  ASSERT_EQ(levelinfo().m_control_detect.get(), n);  // callers still reach it…
  levelinfo().m_control_detect.get()->ActivateOutput("MoveLeft");  // …and nothing fires
  EXPECT_EQ(Notes(), (Lines{"probe_a Pulse", "probe_b Text down", "probe_b Text police"}));
  EXPECT_TRUE(world.platform().log.Contains("control_detect: ActivateOutput TiltLeft"));
  EXPECT_EQ(world.Violations(), 0);
  // Switched on again because nothing fires while it is off, and an undeclared name could then not
  // show up as a violation.
  n->FireInput("SwitchOn");
  levelinfo().m_control_detect.get()->ActivateOutput("Jump");  // an undeclared name
  EXPECT_EQ(world.Violations(), 1);
}

TEST_F(NodeTest, TheNewestControlDetectWinsAndARemovedOneIsNeverReached) {
  auto* first = Build<ControlDetect>("control_detect");
  first->FireInput("SwitchOn");
  world.AddGraph("graph/second.xml", "<graph><node id=\"n\" module=\"control_detect\"/></graph>");
  world.platform().entities.StartGraph("graph/second.xml");
  auto* second = world.Node<ControlDetect>("graph/second.xml", "n");
  second->FireInput("SwitchOn");
  // The race state has one slot for this detector, and the later SwitchOn replaces the earlier
  // registration.
  EXPECT_EQ(levelinfo().m_control_detect.get(), second);
  world.platform().entities.RemoveGraph("graph/second.xml");
  // The slot is not handed back to the first detector, although that one is still running and
  // switched on. It would have to register again.
  EXPECT_EQ(levelinfo().m_control_detect.get(), nullptr);
  world.Frames(2);  // the removed graph is freed; the slot still holds nothing that dangles
  EXPECT_FALSE(levelinfo().m_control_detect);
}

// Gives the detector a distance set by the test in place of one worked out from the road, and is a
// car unless told otherwise.
struct FakeUnit : DetectableUnit {
  explicit FakeUnit(double d, int type = AI_TYPE_CAR) : distance(d) { m_type = type; }
  double PlayerDistance() const override { return distance; }
  double distance;
};

class DistDetectTest : public NodeTest {
 protected:
  // Leaves kind and range as they are in a new detector: cars, within a range of 50, as the cases
  // below bear out.
  DistDetect* Start() {
    auto* n = Build<DistDetect>("dist_detect", "<link from=\"n.Out\" to=\"a.Pulse\"/>\n");
    n->FireInput("Start");
    return n;
  }
  // Counts the notes other than Init, which equals the number of firings because the one link
  // leads to a.Pulse.
  int Fired() { return static_cast<int>(Notes().size()); }
};

TEST_F(DistDetectTest, FiresOnceForAUnitStrictlyWithinRange) {
  struct Case {
    double distance;
    bool fires;
  };
  // Both ends of the range are excluded: 49.99 fires and 50 does not, 0.01 fires and 0 does not. A
  // negative distance is out of range as well.
  for (const Case c : {Case{0, false}, Case{50, false}, Case{-10, false}, Case{0.01, true}, Case{49.99, true}}) {
    DistDetect* n = Start();  // a fresh instance each case
    FakeUnit unit(c.distance);
    // A hit shows in three places together: the result, the mark on the unit and the emptied slot.
    // A miss changes none of them.
    EXPECT_EQ(n->Detect(unit), c.fires) << c.distance;
    EXPECT_EQ(unit.bDetectOver, c.fires) << c.distance;
    EXPECT_EQ(levelinfo().m_dist_detect.get() == nullptr, c.fires) << c.distance;
  }
}

TEST_F(DistDetectTest, OnlyTheFirstOfTwoUnitsInRangeFiresAndTheSecondFindsNoDetector) {
  Start();
  FakeUnit first(20), second(30);
  for (FakeUnit* unit : {&first, &second}) {
    // The slot is read afresh for each unit. The hit at 20 empties it, so the unit at 30 gets null
    // and is not examined, though it is in range too.
    if (DistDetect* d = levelinfo().m_dist_detect.get()) d->Detect(*unit);
  }
  EXPECT_EQ(Fired(), 1);
  EXPECT_TRUE(first.bDetectOver);
  EXPECT_FALSE(second.bDetectOver);
}

TEST_F(DistDetectTest, AStartAgainKeepsKindAndRangeAndADetectedUnitIsNeverTakenAgain) {
  DistDetect* n = Start();
  n->FireInput("SetDist", 80.0);
  n->FireInput("SetType", static_cast<double>(AI_TYPE_NAIL));
  // 60 is beyond the starting range of 50 but within the 80 set above, so the nail's hit proves
  // the new range and the car is turned down for its type alone.
  FakeUnit car(60), nail(60, AI_TYPE_NAIL);
  EXPECT_FALSE(n->Detect(car));
  EXPECT_TRUE(n->Detect(nail));
  EXPECT_FALSE(n->Detect(nail));  // unregistered: at most once per Start
  n->FireInput("Start");
  EXPECT_FALSE(n->Detect(nail));  // marked: never detected again
  FakeUnit other(70, AI_TYPE_NAIL);
  // A nail at 70 would fail both the starting kind and the starting range, so this hit shows that
  // Start reset neither.
  EXPECT_TRUE(n->Detect(other));
  EXPECT_EQ(Fired(), 2);
}

TEST_F(DistDetectTest, PoliceModeFiresOnlyFromTheChaseGap) {
  DistDetect* n = Start();
  n->FireInput("SetType", static_cast<double>(AI_TYPE_POLICE));
  n->FireInput("SetDist", 30.0);
  FakeUnit car(10);
  // 10 is well within the range of 30; the detector's kind is what turns the car down.
  EXPECT_FALSE(n->Detect(car));
  n->PoliceDistDetect(30);
  EXPECT_EQ(Fired(), 0);
  // The gap has to be below the range: 30 did not fire, 29.5 does. That firing unregisters the
  // detector, so the gap of 10 adds nothing and the count stays at 1.
  n->PoliceDistDetect(29.5);
  n->PoliceDistDetect(10);
  EXPECT_EQ(Fired(), 1);
  EXPECT_FALSE(levelinfo().m_dist_detect);
}

TEST_F(DistDetectTest, ACarDetectorIgnoresTheChaseGap) {
  DistDetect* n = Start();
  // A gap of 1 would be in range, so the silence comes from the kind.
  n->PoliceDistDetect(1);
  EXPECT_EQ(Fired(), 0);
}

TEST_F(DistDetectTest, OverUnregistersWithoutFiringAndLeavesAnotherDetectorsRegistration) {
  DistDetect* n = Start();
  n->FireInput("Over");
  EXPECT_FALSE(levelinfo().m_dist_detect);
  FakeUnit car(10);
  EXPECT_FALSE(n->Detect(car));
  n->FireInput("Start");
  world.AddGraph("graph/other.xml", "<graph><node id=\"n\" module=\"dist_detect\"/></graph>");
  world.platform().entities.StartGraph("graph/other.xml");
  auto* other = world.Node<DistDetect>("graph/other.xml", "n");
  other->FireInput("Start");
  // The slot belongs to the other detector by now. Over may clear it only when it holds the
  // detector itself, or it would switch off a stranger.
  n->FireInput("Over");
  EXPECT_EQ(levelinfo().m_dist_detect.get(), other);
}

TEST_F(DistDetectTest, AFiringThatStartsTheDetectorAgainLeavesItRegistered) {
  world.AddGraph("graph/again.xml", R"(<graph>
  <node id="n" module="dist_detect"/>
  <link from="n.Out" to="n.Start"/>
</graph>)");
  world.platform().entities.StartGraph("graph/again.xml");
  auto* n = world.Node<DistDetect>("graph/again.xml", "n");
  n->FireInput("Start");
  FakeUnit car(10);
  // The output leads back to Start while Detect is still running, so the detector has to be
  // unregistered before it fires. In the opposite order, Detect would wipe out the registration
  // that the firing had just made.
  EXPECT_TRUE(n->Detect(car));
  EXPECT_EQ(levelinfo().m_dist_detect.get(), n);
}

TEST_F(NodeTest, ReviveDetectRegistersAtInitAndFiresReviveAndReviveQuit) {
  auto* n = Build<ReviveDetect>("revive_detect",
                                "<link from=\"n.Revive\" to=\"a.Pulse\"/>\n<link from=\"n.ReviveQuit\" to=\"b.Pulse\"/>\n");
  // No input was fired: unlike the other two detectors here, this one registers when its graph
  // starts.
  ASSERT_EQ(levelinfo().m_revive_detect.get(), n);
  levelinfo().m_revive_detect.get()->Revive();
  levelinfo().m_revive_detect.get()->ReviveQuit();
  EXPECT_EQ(Notes(), (Lines{"probe_a Pulse", "probe_b Pulse"}));
}

}  // namespace
}  // namespace tarvik::testing
