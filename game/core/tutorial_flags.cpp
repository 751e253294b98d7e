/*
 * Deletes every key listed in All, so a flag added there is covered.
 */
#include "game/core/tutorial_flags.h"

#include "engine/storage/prefs.h"

namespace game::TutorialFlags {

void Reset(engine::Prefs& prefs) {
  engine::Prefs::Batch batch(prefs);
  for (std::string_view key : All) prefs.DeleteKey(key);
  batch.Commit();
}

}  // namespace game::TutorialFlags
