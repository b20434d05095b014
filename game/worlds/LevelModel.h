#pragma once
// One level of the catalogue: its id (its index in its world), its world's id
// and its star. The catalogue owns it; the navigation writes the star when the
// level is finished, the world's scene when it has shown the new star.
#include <cstdint>

#include "framework/mvvm/ObservableModel.h"
#include "game/worlds/StarAwardStates.h"

namespace Game::Worlds {

class LevelModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(LevelModel, Framework::Mvvm::ObservableModel)

public:
    int32_t Id = 0;
    int32_t WorldId = 0;
    StarAwardStates StarAwardState = StarAwardStates::None;
};

}  // namespace Game::Worlds
