/*
 * Maps each cue name to the sound files that may be played for it. FindAudioRow turns a cue into
 * its row, and Variants on that row then gives the files to choose from together with their
 * shares; the draw itself is left to the caller. Rows have a fixed number of places, so most of
 * them are partly empty, and reading through Variants rather than the raw array keeps the empty
 * places out of a draw. The shares are plain data that no code here adds up or checks, so an edit
 * to one share of a cue has to be balanced in its others.
 */
#include "data/tables/exl_audio_list.h"

namespace tarvik {

// Returns a view into this row's own array, not a copy. It costs nothing to call, but it is valid
// only while the row lives: rows of exl_audio_list last for the whole run, whereas a view taken
// from a temporary copy of a row would dangle as soon as that copy is gone.
std::span<const ExlAudioVariant> ExlAudioRow::Variants() const {
  // Counts the filled places from the front. The bound is tested first, so a full row such as
  // "car_crash_back_voice" stops at n = 3 without reading a fourth place, and "resurgence" stops
  // at n = 1 on its first empty file. The variants must therefore stand without gaps: one placed
  // after an empty place would never be counted.
  std::size_t n = 0;
  while (n < variants.size() && !variants[n].file.empty()) ++n;
  // Only a missing file ends the list, not a share of 0. The cue "start" therefore yields two
  // variants with shares 1 and 0, and the code that draws has to cope with the zero. A row with no
  // file at all would give an empty view, on which taking the first element is undefined.
  return {variants.data(), n};
}

// variants (file, rate, in draw order), cue (key)
const std::array<ExlAudioRow, 75> exl_audio_list{{
    // Voice lines
    {.variants = {{{.file = "audio/voice/let's go.ogg", .rate = 1}, {.file = "audio/voice/ready to go.ogg", .rate = 0}}}, .cue = "start"},
    {.variants = {{{.file = "audio/voice/go go S.ogg", .rate = 1}}}, .cue = "resurgence"},
    {.variants = {{{.file = "audio/voice/seriously.ogg", .rate = 1}}}, .cue = "helicopter_come_1"},
    {.variants = {{{.file = "audio/voice/let's play,big guy.ogg", .rate = 1}}}, .cue = "helicopter_come_2"},
    {.variants = {{{.file = "audio/voice/ouch.ogg", .rate = 0.3}, {.file = "audio/voice/it really hurts.ogg", .rate = 0.7}}}, .cue = "helicopter_hurt"},
    {.variants = {{{.file = "audio/voice/catch me.ogg", .rate = 1}}}, .cue = "police_come"},
    {.variants = {{{.file = "audio/voice/now you see SS.ogg", .rate = 1}}}, .cue = "police_rid"},
    {.variants = {{{.file = "audio/voice/take this.ogg", .rate = 0.7}, {.file = "audio/voice/out of my way.ogg", .rate = 0.3}}}, .cue = "car_crash_side_voice"},
    {.variants = {{{.file = "audio/voice/yahoo.ogg", .rate = 0.6}, {.file = "audio/voice/wow.ogg", .rate = 0.4}}}, .cue = "car_overtake_voice"},
    {.variants = {{{.file = "audio/voice/ouch.ogg", .rate = 0.4}, {.file = "audio/voice/oh my.ogg", .rate = 0.3}, {.file = "audio/voice/it really hurts S.ogg", .rate = 0.3}}}, .cue = "car_crash_back_voice"},
    {.variants = {{{.file = "audio/voice/fly fly S.ogg", .rate = 0.4}, {.file = "audio/voice/yahoo.ogg", .rate = 0.6}}}, .cue = "car_stunt_voice"},
    {.variants = {{{.file = "audio/voice/good.ogg", .rate = 1}}}, .cue = "car_overtake_c_voice1"},
    {.variants = {{{.file = "audio/voice/nice.ogg", .rate = 1}}}, .cue = "car_overtake_c_voice2"},
    {.variants = {{{.file = "audio/voice/great.ogg", .rate = 1}}}, .cue = "car_overtake_c_voice3"},
    {.variants = {{{.file = "audio/voice/good.ogg", .rate = 0.2}, {.file = "audio/voice/nice.ogg", .rate = 0.4}, {.file = "audio/voice/great.ogg", .rate = 0.4}}}, .cue = "car_overtake_c_voice4"},
    {.variants = {{{.file = "audio/voice/cool S.ogg", .rate = 1}}}, .cue = "car_crash_c_voice1"},
    {.variants = {{{.file = "audio/voice/amazing.ogg", .rate = 1}}}, .cue = "car_crash_c_voice2"},
    {.variants = {{{.file = "audio/voice/unbelievable.ogg", .rate = 1}}}, .cue = "car_crash_c_voice3"},
    {.variants = {{{.file = "audio/voice/cool S.ogg", .rate = 0.2}, {.file = "audio/voice/amazing.ogg", .rate = 0.4}, {.file = "audio/voice/unbelievable.ogg", .rate = 0.4}}}, .cue = "car_crash_c_voice4"},
    {.variants = {{{.file = "audio/voice/i'm coming.ogg", .rate = 1}}}, .cue = "voice_nos"},
    {.variants = {{{.file = "audio/voice/it's show time.ogg", .rate = 0.5}, {.file = "audio/voice/crush them all.ogg", .rate = 0.5}}}, .cue = "voice_invincible"},
    {.variants = {{{.file = "audio/voice/byebye S.ogg", .rate = 1}}}, .cue = "voice_missile"},
    {.variants = {{{.file = "audio/voice/feel good.ogg", .rate = 1}}}, .cue = "chest_nos"},
    {.variants = {{{.file = "audio/voice/feel good.ogg", .rate = 1}}}, .cue = "chest_gold"},
    {.variants = {{{.file = "audio/voice/this gonna be great.ogg", .rate = 1}}}, .cue = "voice_magnet"},
    {.variants = {{{.file = "audio/voice/voice_wow.ogg", .rate = 1}}}, .cue = "voice_hits"},
    {.variants = {{{.file = "audio/voice/voice_yea_2.ogg", .rate = 1}}}, .cue = "voice_overtake"},
    {.variants = {{{.file = "audio/voice/voice_good_2.ogg", .rate = 1}}}, .cue = "voice_passblock"},
    {.variants = {{{.file = "audio/voice/voice_pass.ogg", .rate = 1}}}, .cue = "voice_pass"},
    // Sound effects
    {.variants = {{{.file = "audio/effect/pickup_nos_2.ogg", .rate = 1}}}, .cue = "effect_get_nos"},
    {.variants = {{{.file = "audio/effect/nos_acc.ogg", .rate = 1}}}, .cue = "effect_use_nos"},
    {.variants = {{{.file = "audio/effect/car_crash_side.ogg", .rate = 1}}}, .cue = "car_crash_side"},
    {.variants = {{{.file = "audio/effect/car_crash_back.ogg", .rate = 1}}}, .cue = "car_crash_back"},
    {.variants = {{{.file = "audio/effect/car_roadblock.ogg", .rate = 1}}}, .cue = "car_roadblock"},
    {.variants = {{{.file = "audio/effect/car_land.ogg", .rate = 1}}}, .cue = "car_land"},
    {.variants = {{{.file = "audio/effect/car_tire_skid.ogg", .rate = 1}}}, .cue = "car_tire_skid"},
    {.variants = {{{.file = "audio/effect/car_invincible.ogg", .rate = 1}}}, .cue = "car_invincible"},
    {.variants = {{{.file = "audio/effect/car_stunt.ogg", .rate = 1}}}, .cue = "car_stunt"},
    {.variants = {{{.file = "audio/effect/helicopter_loop.ogg", .rate = 1}}}, .cue = "helicopter_loop"},
    {.variants = {{{.file = "audio/effect/helicopter_shot.ogg", .rate = 1}}}, .cue = "helicopter_shot"},
    {.variants = {{{.file = "audio/effect/helicopter_explo_far.ogg", .rate = 1}}}, .cue = "helicopter_explo_far"},
    {.variants = {{{.file = "audio/effect/helicopter_explo_near.ogg", .rate = 1}}}, .cue = "helicopter_explo_near"},
    {.variants = {{{.file = "audio/effect/patrol_wagon.ogg", .rate = 1}}}, .cue = "patrol_wagon"},
    {.variants = {{{.file = "audio/effect/rocket_fly.ogg", .rate = 1}}}, .cue = "rocket_fly"},
    {.variants = {{{.file = "audio/effect/rocket_explo_aicar.ogg", .rate = 1}}}, .cue = "rocket_explo_aicar"},
    {.variants = {{{.file = "audio/effect/explosion_hitcar.ogg", .rate = 1}}}, .cue = "explosion_hitcar"},
    {.variants = {{{.file = "audio/effect/explosion_hitroad.ogg", .rate = 1}}}, .cue = "explosion_hitroad"},
    {.variants = {{{.file = "audio/effect/item_coin.ogg", .rate = 1}}}, .cue = "item_coin"},
    {.variants = {{{.file = "audio/effect/item_other.ogg", .rate = 1}}}, .cue = "item_other"},
    {.variants = {{{.file = "audio/effect/item_special.ogg", .rate = 1}}}, .cue = "item_special"},
    {.variants = {{{.file = "audio/effect/item_repair.ogg", .rate = 1}}}, .cue = "item_repair"},
    {.variants = {{{.file = "audio/effect/bullettime_start.ogg", .rate = 1}}}, .cue = "bullettime_start"},
    {.variants = {{{.file = "audio/effect/bullettime_end.ogg", .rate = 1}}}, .cue = "bullettime_end"},
    {.variants = {{{.file = "audio/effect/time_near.ogg", .rate = 1}}}, .cue = "event_time_near"},
    // Interface sounds
    {.variants = {{{.file = "audio/ui/result_win.ogg", .rate = 1}}}, .cue = "result_win"},
    {.variants = {{{.file = "audio/ui/result_lose.ogg", .rate = 1}}}, .cue = "result_lose"},
    {.variants = {{{.file = "audio/ui/result_draw.ogg", .rate = 1}}}, .cue = "result_draw"},
    {.variants = {{{.file = "audio/ui/ui_confirm.ogg", .rate = 1}}}, .cue = "ui_confirm"},
    {.variants = {{{.file = "audio/ui/ui_confirm2.ogg", .rate = 1}}}, .cue = "ui_confirm2"},
    {.variants = {{{.file = "audio/ui/ui_close.ogg", .rate = 1}}}, .cue = "ui_close"},
    {.variants = {{{.file = "audio/ui/ui_changecar.ogg", .rate = 1}}}, .cue = "ui_changecar"},
    {.variants = {{{.file = "audio/ui/ui_tag.ogg", .rate = 1}}}, .cue = "ui_tag"},
    {.variants = {{{.file = "audio/ui/ui_plus.ogg", .rate = 1}}}, .cue = "ui_plus"},
    {.variants = {{{.file = "audio/ui/ui_deal.ogg", .rate = 1}}}, .cue = "ui_deal"},
    {.variants = {{{.file = "audio/ui/ui_unlock.ogg", .rate = 1}}}, .cue = "ui_unlock"},
    {.variants = {{{.file = "audio/ui/ui_treasure.ogg", .rate = 1}}}, .cue = "ui_treasure"},
    {.variants = {{{.file = "audio/ui/ui_getitem.ogg", .rate = 1}}}, .cue = "ui_getitem"},
    {.variants = {{{.file = "audio/ui/ready.ogg", .rate = 1}}}, .cue = "ui_ready"},
    {.variants = {{{.file = "audio/ui/ui_zoom.ogg", .rate = 1}}}, .cue = "ui_zoom"},
    {.variants = {{{.file = "audio/ui/ui_useitem.ogg", .rate = 1}}}, .cue = "ui_useitem"},
    {.variants = {{{.file = "audio/ui/ui_achievment.ogg", .rate = 1}}}, .cue = "ui_achievment"},
    // Music
    {.variants = {{{.file = "audio/msc/stage_01.ogg", .rate = 1}}}, .cue = "stage_01"},
    {.variants = {{{.file = "audio/msc/stage_02.ogg", .rate = 1}}}, .cue = "stage_02"},
    {.variants = {{{.file = "audio/msc/stage_boss.ogg", .rate = 1}}}, .cue = "stage_boss"},
    {.variants = {{{.file = "audio/msc/main.ogg", .rate = 1}}}, .cue = "main"},
}};

// Searches by cue name alone, since a file cannot identify a row: "feel good.ogg" serves both
// "chest_nos" and "chest_gold". Cue and file names need not agree either; "effect_get_nos", for
// instance, plays pickup_nos_2.ogg. The cues in the table are distinct, and if one were added
// twice the later row would never be found.
const ExlAudioRow* FindAudioRow(std::string_view cue) {
  // Rows are taken by reference because the address of the match is returned; a copy made by the
  // loop would be gone by then. The scan is linear, so "start" is found at once while "main", the
  // last of the music rows, takes 75 comparisons.
  for (const ExlAudioRow& row : exl_audio_list) {
    // The whole name has to be equal, case included. Asking for "car_crash_side" passes over
    // "car_crash_side_voice", which stands earlier in the table, and goes on to the sound effect.
    if (row.cue == cue) return &row;
  }
  // There is no substitute sound for an unknown cue. The caller has to test the pointer before it
  // calls Variants or reads a field through it.
  return nullptr;
}

}  // namespace tarvik
