#pragma once
// Fills the registry of tween-type names (TweenTypeValue::Types) once per process,
// before the first tween manager exists: every TweenerManager constructor asks for it.
// The operation families register here in a fixed order: the miscellaneous ones,
// then the interface-rectangle ones, then the scene-node ones.

namespace Framework::Tweens {

class TweenerTypeInitializer {
public:
    TweenerTypeInitializer() = delete;

    // Registers every operation family the first time it is called; later calls do nothing.
    static void EnsureRegistered();
    static bool IsRegistered();
};

}  // namespace Framework::Tweens
