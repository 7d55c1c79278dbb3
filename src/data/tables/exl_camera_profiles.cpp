/*
 * Fills the one constant structure that describes the game's cameras. The lens values at the top
 * (two fields of view in radians, near and far distance) are given once, and the profiles below
 * them hold only what differs: a type, offsets and a name. The type goes with the fields a profile
 * fills in, so changing it usually means changing those fields too. For the angles, 100 * 3.1415 /
 * 180 gives 1.74528; working one out again with a more exact pi would shift it slightly, to
 * 1.74533 in this case.
 */
#include "data/tables/exl_camera_profiles.h"

namespace tarvik {

namespace {
// Used by the six numbered game cameras, Camera_4_1 and GameCamera_Reverse. This is the only type
// whose profiles set side_offset, either 6 or 50; Camera_4_1 leaves it out and so gets the default
// of the field. GameCamera_Reverse is also the only profile that sets reverse, and its third
// position offset is positive (10) where the numbered game cameras have a negative one (-6 in
// GameCamera_1).
constexpr std::string_view kRoad = "RoadCameraProfile";
// Used by most of the profiles. Each of them gives both a position and a focus offset and leaves
// side_offset and reverse at their defaults. A focus offset of zero is written out, as in
// Camera_3_1, and not dropped, which keeps these profiles distinct from those of the next type,
// where the field is absent.
constexpr std::string_view kFixed = "FixedLocalOffsetProfile";
// Used by Camera_BackPov, Camera_1_1, Camera_1_2 and Camera_Win_5, which give a position offset
// but no focus offset. As with the other two types, the text is plain data that the compiler
// cannot check, while a misspelt constant name in a profile stops the build; new profiles should
// use the constants for that reason.
constexpr std::string_view kPov = "POVProfile";
}  // namespace

// The fields of view are 100 and 60 degrees, converted with pi taken as 3.1415.
const platform::CameraProfiles exl_camera_profiles{
    .mass = 10,
    .radius = 1,
    .fov = 1.745277777777778,
    .fov2 = 1.0471666666666668,
    .near = 0.3,
    .far = 410,
    // type, pos_offset, focus_offset, side_offset, reverse, name (key)
    .profiles = {{
        {.type = kRoad, .pos_offset = {0, 4.5, -6}, .focus_offset = std::array<double, 3>{0, 1.5, 3}, .side_offset = 6, .name = "GameCamera_1"},
        {.type = kRoad, .pos_offset = {0, 6, -8}, .focus_offset = std::array<double, 3>{0, 2, 4}, .side_offset = 50, .name = "GameCamera_2"},
        {.type = kRoad, .pos_offset = {0, 3, -4}, .focus_offset = std::array<double, 3>{0, 1, 0}, .side_offset = 50, .name = "GameCamera_3"},
        {.type = kRoad, .pos_offset = {0, 6, -12}, .focus_offset = std::array<double, 3>{0, 1, 4}, .side_offset = 50, .name = "GameCamera_4"},
        {.type = kRoad, .pos_offset = {0, 4.5, -10}, .focus_offset = std::array<double, 3>{0, 0.5, 3}, .side_offset = 6, .name = "GameCamera_5"},
        {.type = kRoad, .pos_offset = {0, 3, -8}, .focus_offset = std::array<double, 3>{0, 1, 0}, .side_offset = 50, .name = "GameCamera_6"},
        {.type = kFixed, .pos_offset = {8, 4, 0}, .focus_offset = std::array<double, 3>{0, 2, 0}, .name = "GameCamera_Side"},
        {.type = kFixed, .pos_offset = {0, 5, -10}, .focus_offset = std::array<double, 3>{0, 2, 0}, .name = "Camera_Back"},
        {.type = kFixed, .pos_offset = {2, 0.5, 8}, .focus_offset = std::array<double, 3>{0, 0, 2}, .name = "Camera_Front"},
        {.type = kFixed, .pos_offset = {-5, 0.2, 0}, .focus_offset = std::array<double, 3>{0, 2, 0}, .name = "Camera_LeftFront"},
        {.type = kFixed, .pos_offset = {-2, 0.5, -10}, .focus_offset = std::array<double, 3>{5, 0, 5}, .name = "Camera_LeftBack"},
        {.type = kPov, .pos_offset = {1, 0.2, -5}, .name = "Camera_BackPov"},
        {.type = kPov, .pos_offset = {1.5, -0.2, -1}, .name = "Camera_1_1"},
        {.type = kPov, .pos_offset = {1, -0.2, -3}, .name = "Camera_1_2"},
        {.type = kFixed, .pos_offset = {-1, 1.5, 4}, .focus_offset = std::array<double, 3>{-0.5, 0, 2}, .name = "Camera_2_1"},
        {.type = kFixed, .pos_offset = {-1, 1.5, 2}, .focus_offset = std::array<double, 3>{-0.5, 0, 0}, .name = "Camera_2_2"},
        {.type = kFixed, .pos_offset = {3, 4, 5}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_3_1"},
        {.type = kFixed, .pos_offset = {3, 4, -6}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_3_2"},
        {.type = kRoad, .pos_offset = {-1, 2, -3}, .focus_offset = std::array<double, 3>{0, -1, 3}, .name = "Camera_4_1"},
        {.type = kFixed, .pos_offset = {0, 3, -5}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Over_1"},
        {.type = kFixed, .pos_offset = {-1, 1.5, 6}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Win_1"},
        {.type = kFixed, .pos_offset = {-2, 3, 2}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Win_2"},
        {.type = kFixed, .pos_offset = {-5, 6, -2}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Win_3"},
        {.type = kFixed, .pos_offset = {0, 8, -8}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Win_4"},
        {.type = kPov, .pos_offset = {1, 2, -5}, .name = "Camera_Win_5"},
        {.type = kFixed, .pos_offset = {2, 2, 20}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Arrest_1"},
        {.type = kFixed, .pos_offset = {0.5, 4, -6}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_Arrest_2"},
        {.type = kFixed, .pos_offset = {1, 8, 8}, .focus_offset = std::array<double, 3>{0, 1, 0}, .name = "Camera_HitOver"},
        {.type = kFixed, .pos_offset = {2, 15, -20}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_heli_start"},
        {.type = kFixed, .pos_offset = {0.5, 3, 5}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_heli_game_1"},
        {.type = kRoad, .pos_offset = {0, 4, 10}, .focus_offset = std::array<double, 3>{0, 2, 3}, .side_offset = 6, .reverse = true, .name = "GameCamera_Reverse"},
        {.type = kFixed, .pos_offset = {0, 1.5, 4}, .focus_offset = std::array<double, 3>{0, 1, 0}, .name = "Camera_Police_Coming_1"},
        {.type = kFixed, .pos_offset = {-2, 1.5, 4}, .focus_offset = std::array<double, 3>{-2, 1, 0}, .name = "Camera_Police_Coming_2"},
        {.type = kFixed, .pos_offset = {-4, 1.5, -26}, .focus_offset = std::array<double, 3>{0, 1, 0}, .name = "Camera_Police_Coming_3"},
        {.type = kFixed, .pos_offset = {1, 1.5, -26}, .focus_offset = std::array<double, 3>{0, 1, 0}, .name = "Camera_Police_Coming_4"},
        {.type = kFixed, .pos_offset = {1, 1, 2}, .focus_offset = std::array<double, 3>{0, 0, 1}, .name = "Camera_garage_1_1"},
        {.type = kFixed, .pos_offset = {1, 1, 4}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_garage_1_2"},
        {.type = kFixed, .pos_offset = {-2, 0.5, 1}, .focus_offset = std::array<double, 3>{0, 0, 1}, .name = "Camera_garage_2_1"},
        {.type = kFixed, .pos_offset = {-1.5, 0.5, -1}, .focus_offset = std::array<double, 3>{0, 0, -1}, .name = "Camera_garage_2_2"},
        {.type = kFixed, .pos_offset = {0, 0.5, -3}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_garage_3_1"},
        {.type = kFixed, .pos_offset = {0, 1.5, -3}, .focus_offset = std::array<double, 3>{0, 0, 0}, .name = "Camera_garage_3_2"},
    }},
};

}  // namespace tarvik
