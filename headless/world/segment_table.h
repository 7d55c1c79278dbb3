#pragma once
// The road segment files the platform can lay, with their lengths and end-trigger modules.

#include <span>
#include <string_view>

namespace tarvik::headless {

struct SegmentRow {
  std::string_view file;
  double length = 0;              // m
  std::string_view triggerModule;  // script of the trigger at the segment's end
};

std::span<const SegmentRow> SegmentTable();
// The row of a segment file; nullptr for a file outside the table.
const SegmentRow* FindSegment(std::string_view file);

}  // namespace tarvik::headless
