/*
 * Steps the node's local x once a frame, at a speed drawn once in Start.
 */
#include "game/worlds/CloudMover.h"

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "framework/core/RandomUtil.h"
#include "framework/display/ScreenSizeHelper.h"

namespace Game::Worlds {

void CloudMover::Start() {
    _speed = Framework::RandomUtil::Float(MIN_SPEED, MAX_SPEED);
}

void CloudMover::Move() {
    Engine::Node* node = GetNode();
    Engine::Vector3 position = node->LocalPosition();
    position.x += _speed;
    float halfWidth = Framework::Display::ScreenSizeHelper::Width() * 0.5f;
    // The wrap drops any overshoot: at a width of 1280, passing x = 840 puts the cloud at -840.
    if (position.x > halfWidth + OFF_SCREEN_MARGIN) position.x = -halfWidth - OFF_SCREEN_MARGIN;
    node->SetLocalPosition(position);
}

}  // namespace Game::Worlds
