#pragma once
// The first-run tutorial's stored flags: one boolean (through PrefsX) per race
// step, set the moment the step is shown, so that no step is ever shown twice.
// They live below the tutorial because the debug panel resets them too, and
// the save tool deletes them by these names (see the README).
#include <array>
#include <string_view>

namespace engine {
class Prefs;
}

namespace game::TutorialFlags {

inline constexpr std::string_view LaunchDone = "TutorialLaunchDone";    // the launch step was shown
inline constexpr std::string_view GearDone = "TutorialGearTurnedDone";  // the gear step was shown
inline constexpr std::string_view NosDone = "TutorialNosTurnedDone";    // the nitrous step was shown
inline constexpr std::array All{LaunchDone, GearDone, NosDone};

// Deletes the three flags in one write; the tutorial teaches again from the next app start.
void Reset(engine::Prefs& prefs);

}  // namespace game::TutorialFlags
