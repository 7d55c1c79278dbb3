/*
 * Lists the ten road scenes and finds one by its key. The reflection values are shared constants
 * copied into each row, so a scene can be given its own without touching the rest. Four scenes,
 * town, xuedi, xiagu and gorge, have no curve file, and their `turn` must be tested before it is
 * read.
 */
#include "data/tables/exl_scene_data.h"

namespace tarvik {

namespace {
// Used by all ten rows, so a change here alters every scene.
constexpr std::array<double, 3> kAreaReflect{2, 4, 4};
// Equal red, green and blue factors, so the colour has no tint.
constexpr std::array<double, 3> kAreaColor{0.7, 0.7, 0.7};
// Nine scenes share this cube map; only the tunnel names its own.
constexpr std::string_view kCube = "scene/cupemap/cubemap_1.dds";
}  // namespace

// texture, ReflectFactor, AreaReflectParams, AreaColor, forth, turn, key
const std::array<ExlSceneRow, 10> exl_scene_data{{
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/senlin/senlin.lv", .turn = "scene/levels/senlin_wan/senlin_wan.lv", .key = "senlin"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/desert/desert.lv", .turn = "scene/levels/desert_wan/desert_wan.lv", .key = "desert"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/town01/town01.lv", .turn = std::nullopt, .key = "town"},
    {.texture = "scene/cupemap/cube_dong.dds", .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/tunnel_02/tunnel_02.lv", .turn = "scene/levels/tunnel_wan/tunnel_wan.lv", .key = "tunnel"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/shiqiang/shiqiang.lv", .turn = "scene/levels/shiqiang_wan/shiqiang_wan.lv", .key = "shiqiang"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/qiaotou/qiaotou.lv", .turn = "scene/levels/bridge/bridge.lv", .key = "bridge"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/shandao/shandao.lv", .turn = "scene/levels/shandao_wan/shandao_wan.lv", .key = "shandao"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/xuedi/xuedi.lv", .turn = std::nullopt, .key = "xuedi"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/xiagu/xiagu.lv", .turn = std::nullopt, .key = "xiagu"},
    {.texture = kCube, .ReflectFactor = 1, .AreaReflectParams = kAreaReflect, .AreaColor = kAreaColor,
     .forth = "scene/levels/gorge/gorge.lv", .turn = std::nullopt, .key = "gorge"},
}};

// Walks the rows in order and returns the first exact, case-sensitive match. The key is not always
// the folder name: "town" loads town01 and "bridge" takes its straight road from qiaotou.
const ExlSceneRow* FindSceneRow(std::string_view key) {
  for (const ExlSceneRow& row : exl_scene_data) {
    // `row` is a reference, so this address points into the static table and outlives the call;
    // with a copy it would dangle.
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace tarvik
