#pragma once
// The player's two audio switches. The audio service owns the model and is its
// only writer; view models and controllers listen to its change notification.
#include "framework/mvvm/ObservableModel.h"

namespace Framework::Audio {

class AudioModel : public Mvvm::ObservableModel {
    ENGINE_TYPE(AudioModel, Mvvm::ObservableModel)

public:
    bool SoundsDisabled = false;
    bool MusicDisabled = false;
};

}  // namespace Framework::Audio
