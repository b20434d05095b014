#include "game/worlds/ScrollRectPageSnapSave.h"

#include "framework/display/ScrollRectPageSnap.h"

namespace Game::Worlds {

void ScrollRectPageSnapSave::Start() {
    int page = Framework::Data::PlayerPrefsProxy::GetInt(SAVE_KEY, 0);
    if (auto* snap = GetComponent<Framework::Display::ScrollRectPageSnap>()) snap->GoToPage(page, true);
    // The page heard at once is the scroller's before it has gone to the stored
    // one: storing it would lose the stored page should the scroller never settle.
    _listening = false;
    Connections() += _page.Connect<int32_t>(
        Engine::Delegate<void(const int32_t&)>::Bind<&ScrollRectPageSnapSave::OnPage>(this));
    _listening = true;
}

void ScrollRectPageSnapSave::OnPage(const int32_t& page) {
    if (!_listening) return;
    Framework::Data::PlayerPrefsProxy::SetInt(SAVE_KEY, page);
}

}  // namespace Game::Worlds
