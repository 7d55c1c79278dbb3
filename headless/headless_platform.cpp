/*
 * Wires the parts of the platform to each other once they are built, then hands them out as a
 * single Platform.
 */
#include "headless/headless_platform.h"

namespace tarvik::headless {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<RecordStoreBase> store, std::unique_ptr<platform::Random> rnd,
                                   std::uint64_t seed)
    : random(rnd ? std::move(rnd) : std::make_unique<SeededRandom>(seed)),
      records(store ? std::move(store) : std::make_unique<MemoryRecordStore>()) {
  records->SetLog(&log);
  entities.SetContents(&m_worldContents);
  phone.UseRankServer(&rankServer);
  camera.SetScene(&world, &ui);
  // The promoted games the phone downloads are symbols the UI can show.
  phone.SetSymbolSink([this](const std::vector<std::string>& names) { ui.SetNamedSymbols("_moregame_", names); });
}

platform::Platform HeadlessPlatform::View() {
  // Both owning pointers are dereferenced unchecked; this holds because the constructor puts a
  // default in place of a null argument.
  return platform::Platform{log, *random, clock, ui, entities, camera, effects, sound, *records, showroom, phone, world};
}

}  // namespace tarvik::headless
