#pragma once
// Saves as the first-run tutorial leaves them, for tests that play the shipped
// race scene as a returning player does.
#include "engine/storage/prefs.h"
#include "game/core/prefs_x.h"
#include "game/core/tutorial_flags.h"

namespace tutorial_test {

// Every race step shown. The step between races still comes while no gear level is bought.
inline void MarkRaceStepsShown(engine::Prefs& prefs) {
  for (std::string_view key : game::TutorialFlags::All) game::PrefsX::SetBool(prefs, key, true);
}

}  // namespace tutorial_test
