#pragma once
// The numbers of the road world's rules (RULES.md beside this file says what each one does).

namespace tarvik::headless::world_rules {

inline constexpr double kLaneWidth = 3.5;          // m between lane centres
inline constexpr double kCarLength = 4.5;          // m, every vehicle
inline constexpr double kCarWidth = 0.6;           // lanes: two cars touch below this lateral gap
inline constexpr double kContactHeight = 1.5;      // m: a player higher than this passes over traffic
inline constexpr double kItemLength = 2;           // m
inline constexpr double kRampLength = 10;          // m
inline constexpr double kTriggerLength = 2;        // m, segment end triggers
inline constexpr double kItemReachLanes = 0.7;     // lanes between car and item centres
inline constexpr double kItemReachHeight = 2.5;    // m between car and item heights

inline constexpr double kAccel = 12;               // m/s² toward a higher target speed
inline constexpr double kDecel = 15;               // m/s² toward a lower one
inline constexpr double kLaneChangeTime = 0.3;     // s per lane
inline constexpr double kSlowMotionScale = 0.5;    // share of motion during slow motion
inline constexpr double kSlowMotionTime = 3;       // s of frame time

inline constexpr double kRearHitBounce = 0.8;      // share of the car's speed the player keeps
inline constexpr double kKnockedDecel = 10;        // m/s²
inline constexpr double kKnockedLife = 2;          // s until a knocked-over car is removed

inline constexpr double kFlightMinSpeed = 10;      // m/s to leave a ramp flying
inline constexpr double kAirTimePerSpeed = 1.0 / 30;  // s of air time per m/s
inline constexpr double kAirTimeMin = 0.5;         // s
inline constexpr double kAirTimeMax = 3;           // s
inline constexpr double kGravity = 9.81;           // m/s²
inline constexpr double kStuntAirTime = 1;         // s of air time for a stunt
inline constexpr double kTwoStuntsAirTime = 2.5;   // s of air time for a second one

inline constexpr double kMagnetRadius = 25;        // m
inline constexpr double kMagnetSpeed = 40;         // m/s relative to the attracting unit
inline constexpr double kThrowTime = 0.8;          // s a thrown coin flies
inline constexpr double kThrowHeight = 4;          // m at the top of its arc
inline constexpr double kThrowFirst = 10;          // m ahead of the car, first row of coins
inline constexpr double kThrowSpacing = 6;         // m between rows of thrown coins

inline constexpr double kMissileRange = 300;       // m ahead for homing targets
inline constexpr double kMissileHitRange = 2.5;    // m
inline constexpr double kAircraftMissileTravel = 1.2;  // s from launch to impact
inline constexpr int kAircraftMissileCapacity = 64;

inline constexpr double kTrafficRemoveBehind = 50;  // m behind the player
inline constexpr double kItemRemoveBehind = 30;     // m behind the player

inline constexpr int kSegmentLookAhead = 3;

}  // namespace tarvik::headless::world_rules
