#pragma once
// The coarse device size classes that layouts, text scalers and analytics pick
// by (ScreenSizeHelper::DeviceSize()); NotSet until the screen was measured.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Framework::Display {

enum class DeviceSizeEnum : int32_t { NotSet = 0, Small = 1, Medium = 2, Large = 3 };

}  // namespace Framework::Display

ENGINE_ENUM(Framework::Display::DeviceSizeEnum, NotSet, Small, Medium, Large)
