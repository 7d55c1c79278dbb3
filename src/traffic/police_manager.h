#pragma once
// The police chase (`police_manager`): a race within the race on a virtual chase track. After the
// arrival cut-scene ("graph/police_coming.xml") the police pursues the player along the track;
// the HUD shows both on the chase bar, the siren grows louder as the gap closes, and the chase
// ends in an arrest (the race is lost) or an escape when the player reaches the track's end.
// No car on the road takes part in the computation.

#include <string_view>

#include "platform/sound.h"
#include "race/timeline_links.h"

namespace tarvik {

class Game;
class PoliceCarSource;

class PoliceManager final : public PoliceChaseLink {
 public:
  static constexpr double MIN_DIST = 10;       // arrest gap, metres
  static constexpr double WARNING_DIST = 150;  // warning gap, metres
  static constexpr double m_resetInterval = 0.2;
  static constexpr std::string_view kGraph = "graph/police_coming.xml";

  explicit PoliceManager(Game& game) : m_game(game) {}

  // Race start: no chase, the track 3000 m, the police speed 0.
  void Init();
  // "policeSpeed_<v>": the police speed, which the next BeginChase adds to its own.
  void SetPoliceSpeed(double speed) { m_policeSpeed = speed; }
  void SetPoliceSpeed(std::string_view speed) override;
  // "police_<playerRate>_<policeRate>_<policeSpeed>": positions as shares of the track.
  void BeginChase(double playerRate, double policeRate, double policeSpeed);
  // The same from number texts; false (with a log line) when one is not a number.
  void BeginChase(std::string_view playerRate, std::string_view policeRate, std::string_view policeSpeed) override {
    BeginChaseText(playerRate, policeRate, policeSpeed);
  }
  bool BeginChaseText(std::string_view playerRate, std::string_view policeRate, std::string_view policeSpeed);
  // "police_<normal>_<nos>_<dist>_<min>_<max>": a chase sized by the player car's top speed.
  void BeginChaseByTime(double normalTime, double nosTime, double distTime, double minSpeed, double maxSpeed) override;
  // The cut-scene hands over: the chase runs.
  void StartChasing();
  // One frame of the running chase (called by the timeline while the race is going).
  void Update(double t) override;
  // The escape; also every race end and the aircraft's arrival while a chase runs.
  void GetEnd() override;

  // The cut-scene's siren: a second start stops the first channel. It loops until the chase
  // ends; the cut-scene's AlarmStop does nothing.
  void AlarmStart();

  bool m_bBegin = false;
  double m_totalLength = 3000;
  double m_playerPos = 0;
  double m_policePos = 0;
  double m_dist = 0;
  double m_playerRate = 0;
  double m_policeRate = 0;
  // km/h of the chase; also what the next BeginChase adds to its own speed (the last chase's
  // speed, or a preset).
  double m_policeSpeed = 0;
  bool m_bWarning = false;
  double m_resetTimer = 0;
  platform::SoundChannel m_soundChannel = 0;
  double m_volume = 0;
  // The arrival cut-scene graph runs (from BeginChase to StartChasing).
  bool m_bArriving = false;
  // The traffic spawner's police car maker; nullptr until a spawner offers one.
  PoliceCarSource* m_policeCarSource = nullptr;

 private:
  void GotArrest();
  void ResetVolume();
  void StopSiren();
  bool InFirstTutorial() const;

  Game& m_game;
};

}  // namespace tarvik
