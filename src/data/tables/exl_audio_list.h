#pragma once
// Sound cues: each cue name to its files with their shares of the draws.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlAudioVariant {
  std::string_view file;  // path under "audio/"
  double rate = 0;        // share of the draws; the shares of one cue add up to 1
};

struct ExlAudioRow {
  static constexpr std::size_t kMaxVariants = 3;
  std::array<ExlAudioVariant, kMaxVariants> variants{};  // in draw order; unused places have no file
  std::string_view cue;

  // The variants in draw order, without the unused places.
  std::span<const ExlAudioVariant> Variants() const;
};

extern const std::array<ExlAudioRow, 75> exl_audio_list;

// The row of that cue; nullptr when there is none.
const ExlAudioRow* FindAudioRow(std::string_view cue);

}  // namespace tarvik
