/*
 * Keeps the road segments in one compile-time table and serves it whole, as a span, or one row at
 * a time, by file path. Both ways give views into the same constant array, so spans and row
 * pointers stay valid for the whole run and no caller frees them. Nothing here changes at run
 * time.
 */
#include "headless/world/segment_table.h"

#include <array>

namespace tarvik::headless {

namespace {

// file, length (m), end-trigger module. Curves are shorter than straights; the two link
// segments make one tunnel of 240 m.
constexpr std::array<SegmentRow, 18> kSegments{{
    {"scene/levels/senlin/senlin.lv", 240, "senlin"},
    {"scene/levels/senlin_wan/senlin_wan.lv", 180, "senlin"},
    {"scene/levels/desert/desert.lv", 260, "desert"},
    {"scene/levels/desert_wan/desert_wan.lv", 180, "desert"},
    {"scene/levels/town01/town01.lv", 220, "town"},
    {"scene/levels/tunnel_02/tunnel_02.lv", 200, "tunnel"},
    {"scene/levels/tunnel_wan/tunnel_wan.lv", 160, "tunnel"},
    {"scene/levels/shiqiang/shiqiang.lv", 240, "shiqiang"},
    {"scene/levels/shiqiang_wan/shiqiang_wan.lv", 180, "shiqiang"},
    {"scene/levels/qiaotou/qiaotou.lv", 280, "bridge"},
    {"scene/levels/bridge/bridge.lv", 200, "bridge"},
    {"scene/levels/shandao/shandao.lv", 240, "shandao"},
    {"scene/levels/shandao_wan/shandao_wan.lv", 180, "shandao"},
    {"scene/levels/xuedi/xuedi.lv", 250, "xuedi"},
    {"scene/levels/xiagu/xiagu.lv", 230, "xiagu"},
    {"scene/levels/gorge/gorge.lv", 260, "switchlevel"},
    {"scene/levels/tunnel/tunnel.lv", 120, "tunnel"},
    {"scene/levels/tunnel_03/tunnel_03.lv", 120, "tunnel"},
}};

}  // namespace

std::span<const SegmentRow> SegmentTable() { return kSegments; }

// Scans linearly for an exact match: "scene/levels/tunnel/tunnel.lv" gives the 120 m row, while a
// shorter path or other letter case gives nullptr.
const SegmentRow* FindSegment(std::string_view file) {
  for (const SegmentRow& row : kSegments) {
    if (row.file == file) return &row;
  }
  return nullptr;
}

}  // namespace tarvik::headless
