#pragma once
// Registers the tween components, data asset and records by name, with their field
// and method tables, so content can place tweeners and author tween data. Called once
// at start-up with the other Register…Types() functions.

namespace Framework::Tweens {

void RegisterTweensTypes();

}  // namespace Framework::Tweens
