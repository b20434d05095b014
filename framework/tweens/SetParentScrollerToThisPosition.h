#pragma once
// Brings its own node to the centre of the enclosing scroll view: "_invoke"
// glides the scroll view's content for 0.3 s (cubic ease-out) until this node
// stands in the middle of the viewport. The content never leaves its range: an
// item near an end stops the glide where the content meets the viewport's edge.
// Expects content whose local x is 0 with its left edge at the viewport's, as
// a horizontal list laid out from the left has.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TweenerManager.h"

namespace Framework::Tweens {

class SetParentScrollerToThisPosition : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(SetParentScrollerToThisPosition, Mvvm::ObservableBehaviour)
public:
    static constexpr float DURATION = 0.3f;

    static void DescribeFields(Engine::Fields<SetParentScrollerToThisPosition>& fields) {
        fields.Add<&SetParentScrollerToThisPosition::_scrollRect>("_scrollRect");
    }

    SetParentScrollerToThisPosition();

    void Invoke();

    // The manager of the scroll view's content (null before the first glide).
    TweenerManager* Tweener() const { return _tweener.get(); }

    std::shared_ptr<Mvvm::ObservableAction<>> _invoke;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    std::unique_ptr<TweenerManager> _tweener;

protected:
    // The glide reads the manager: it ends before the manager goes.
    void OnDestroy() override;

private:
    Engine::Routine Glide();

    Engine::RoutineHandle _glide;
};

}  // namespace Framework::Tweens
