#pragma once
// Keeps the lobby's page of worlds across sessions: when it starts it sends the
// page-snapping scroller on its node straight (no glide) to the page stored
// under "LobbyWorldsPage" (0 when none), then stores every new value of the
// page it observes there.
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/mvvm/Observer.h"

namespace Game::Worlds {

class ScrollRectPageSnapSave : public Engine::Component {
    ENGINE_TYPE(ScrollRectPageSnapSave, Engine::Component)

public:
    static constexpr std::string_view SAVE_KEY = Framework::Data::PreferenceKeys::LOBBY_WORLDS_PAGE;

    static void DescribeFields(Engine::Fields<ScrollRectPageSnapSave>& fields) {
        fields.Add<&ScrollRectPageSnapSave::_page>("_page");
    }

    Framework::Mvvm::Observer _page;

protected:
    void Start() override;
    void OnDestroy() override { _page.Dispose(); }

private:
    void OnPage(const int32_t& page);

    bool _listening = false;
};

}  // namespace Game::Worlds
