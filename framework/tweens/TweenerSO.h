#pragma once
// A shared list of tween steps, authored once as a data asset and referenced by any
// number of tweeners (each takes its own copy of the list when it is created).
#include <vector>

#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"
#include "framework/tweens/TweenerSequence.h"

namespace Framework::Tweens {

class TweenerSO : public Engine::DataAsset {
    ENGINE_TYPE(TweenerSO, Engine::DataAsset)

public:
    static void DescribeFields(Engine::Fields<TweenerSO>& fields) {
        fields.Add<&TweenerSO::_tweenerSequences>("_tweenerSequences");
    }

    const std::vector<TweenerSequence>& TweenerSequences() const { return _tweenerSequences; }

    std::vector<TweenerSequence> _tweenerSequences;
};

}  // namespace Framework::Tweens
