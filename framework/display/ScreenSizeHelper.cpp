/*
 * Keeps shared measurements of the screen in scene units, pixels and inches, and adjusts the main
 * camera to tall screens. Init sets up the camera and a timer whose callback is
 * CheckIfScreenResized; when the screen or safe-area size has changed, that method measures
 * everything again and then calls the registered resize delegates. Measuring runs from the camera
 * to the visible height, and from there to the width, the safe area and the device class.
 */
#include "framework/display/ScreenSizeHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "framework/core/TickerTimeout.h"
#include "framework/devtools/GameConsole.h"

namespace Framework::Display {

using Engine::Screen;
using Engine::Text::GeneralNumber;

void ScreenSizeHelper::Init(Engine::Camera* mainCamera) {
    Screen::SetTargetFrameRate(60);
    Screen::SetVSyncCount(0);
    Devtools::GameConsole::AddCallback("Device", "Resolution",
                                       Engine::Delegate<void()>::Bind<&ScreenSizeHelper::PrintResolution>(),
                                       "Show resolution parameters");
    // The camera comes before the first check, because its default size is the base of the visible
    // height.
    SetMainCamera(mainCamera);
    CheckIfScreenResized();
    // A repeated Init drops the earlier timer, so two checks do not run side by side.
    if (_checkTimeout) _checkTimeout->Dispose();
    _checkTimeout = TickerTimeout::Create(
        CHECK_INTERVAL, Engine::Delegate<void()>::Bind<&ScreenSizeHelper::CheckIfScreenResized>(), true);
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
}

void ScreenSizeHelper::SetMainCamera(Engine::Camera* camera) {
    _mainCamera = camera;
    // The size and z found now become the base for later framing, so the camera must not be
    // already widened when it is passed in, or the widening would be applied twice. This call does
    // not reframe by itself; that waits for the next detected size change. Without a camera both
    // bases are 0, and so is the visible height.
    _defaultOrthographicSize = camera ? camera->OrthographicSize() : 0;
    _defaultProspectiveSize = camera && camera->GetNode() ? camera->GetNode()->LocalPosition().z : 0;
}

void ScreenSizeHelper::CheckIfScreenResized() {
    const Engine::Rect safe = Screen::SafeArea();
    const int width = Screen::Width();
    const int height = Screen::Height();
    // Fractions are dropped, so the comparison works in whole pixels.
    const auto safeWidth = static_cast<int32_t>(safe.width);
    const auto safeHeight = static_cast<int32_t>(safe.height);
    if (width == _screenWidth && height == _screenHeight && safeWidth == _safeAreaWidth &&
        safeHeight == _safeAreaHeight) {
        return;
    }
    // Stored before Measure, which reads the screen size from these fields.
    _screenWidth = width;
    _screenHeight = height;
    _safeAreaWidth = safeWidth;
    _safeAreaHeight = safeHeight;
    Measure();
    // Listeners are called after measuring, so they read the new width, height and safe area.
    _onResizeDelegate.Invoke();
    PrintResolution();
}

void ScreenSizeHelper::Measure() {
    _isLandscape = _screenWidth > _screenHeight;
    _aspectRatio =
        _screenHeight > 0 ? static_cast<float>(_screenWidth) / static_cast<float>(_screenHeight) : 0;
    // Must run first, since it sets _height, from which the rest follows. With a height of 1350 on
    // 1080 × 2400 pixels, the aspect is 0.45, the width is 607.5 rounded up to 608, and the scale
    // is 0.5625 units a pixel.
    FrameCamera();
    _width = std::ceil(_height * _aspectRatio);
    const float scale = _screenHeight > 0 ? _height / static_cast<float>(_screenHeight) : 0;
    _safeArea = SafeArea::FromPixels(Screen::SafeArea(), _screenWidth, _screenHeight, scale);
    MeasureDensity();
}

void ScreenSizeHelper::FrameCamera() {
    float orthographicSize = _defaultOrthographicSize;
    float z = _defaultProspectiveSize;
    if (!_isLandscape && _aspectRatio > 0 && _aspectRatio < TALL_ASPECT) {
        // Size times aspect stays equal to the default size times REFERENCE_ASPECT, so a narrower
        // screen keeps the same visible width and gains height. Working from the stored default
        // keeps repeated resizes from adding up.
        orthographicSize = _defaultOrthographicSize * REFERENCE_ASPECT / _aspectRatio;
        // The camera moves back by the same factor, so a perspective view of the
        // scene widens like the orthographic one.
        if (_defaultProspectiveSize != 0 && _defaultOrthographicSize != 0) {
            // This is the default z times the growth of the size: a size going from 5 to 6 takes z
            // from -10 to -12. The check above keeps both divisors from being zero.
            z = orthographicSize / (_defaultOrthographicSize / _defaultProspectiveSize);
        }
    }
    if (Engine::Camera* camera = _mainCamera.Get()) {
        camera->SetOrthographicSize(orthographicSize);
        if (Engine::Node* node = camera->GetNode()) {
            Engine::Vector3 position = node->LocalPosition();
            position.z = z;
            node->SetLocalPosition(position);
        }
    }
    // An orthographic size is half of the visible height.
    _height = 2 * orthographicSize;
}

void ScreenSizeHelper::MeasureDensity() {
    float dpi = Screen::Dpi();
    if (dpi <= 0) {
        // The substitute density is used on every measurement, but the notice is logged once until
        // Reset.
        if (!_unknownDpiLogged) Engine::Log::Info(UNKNOWN_DPI_LINE);
        _unknownDpiLogged = true;
        dpi = UNKNOWN_DPI;
    }
    const float capped = std::min(TargetDPI, dpi);
    // At or below TargetDPI the factor is 1 and the pixel counts stay as they are. On a denser
    // screen it is smaller and the counts grow: with a density twice TargetDPI, the factor is 0.5
    // and 1080 becomes 2160.
    const float factor = capped / dpi;
    // Default rounding: halves go to the even neighbour.
    _realWidthPixels = static_cast<int32_t>(std::nearbyint(static_cast<float>(_screenWidth) / factor));
    _realHeightPixels = static_cast<int32_t>(std::nearbyint(static_cast<float>(_screenHeight) / factor));
    _realWidthInches = static_cast<float>(_realWidthPixels) / dpi;
    _realHeightInches = static_cast<float>(_realHeightPixels) / dpi;
    // The shorter side decides, so turning the device does not change its class; a value exactly
    // on a limit belongs to the smaller class.
    const float smaller = std::min(_realWidthInches, _realHeightInches);
    if (smaller <= SMALL_INCHES) {
        _deviceSize = DeviceSizeEnum::Small;
    } else if (smaller <= MEDIUM_INCHES) {
        _deviceSize = DeviceSizeEnum::Medium;
    } else {
        _deviceSize = DeviceSizeEnum::Large;
    }
}

void ScreenSizeHelper::SetResizeDelegate(const Engine::Delegate<void()>& callback, bool add) {
    // Removing first keeps a callback that is added again from being called twice for one resize.
    _onResizeDelegate.Remove(callback);
    if (add) _onResizeDelegate.Add(callback);
}

std::string ScreenSizeHelper::ResolutionLine() {
    // The density is asked for again here, so an unknown one appears as the platform reports it,
    // not as the substitute used for the inches.
    return std::string(TAG) + " Width: " + GeneralNumber(_width) + ", Height: " + GeneralNumber(_height) +
           ", RealWidthPixels: " + std::to_string(_realWidthPixels) +
           ", RealHeightPixels: " + std::to_string(_realHeightPixels) +
           ", RealWidthInches: " + GeneralNumber(_realWidthInches) +
           ", RealHeightInches: " + GeneralNumber(_realHeightInches) +
           ", Screen.dpi: " + GeneralNumber(Screen::Dpi()) + ", AspectRatio: " + GeneralNumber(_aspectRatio) +
           ", SafeArea: " + _safeArea.ToString() +
           ", DeviceSize: " + std::string(Engine::EnumName(_deviceSize)) +
           ", ScaledTargetDPI: " + GeneralNumber(TargetDPI) +
           ", Screen.height: " + std::to_string(_screenHeight) +
           ", Screen.safeArea.height: " + std::to_string(_safeAreaHeight);
}

void ScreenSizeHelper::PrintResolution() {
    Engine::Log::Info(ResolutionLine());
}

void ScreenSizeHelper::Reset() {
    if (_checkTimeout) _checkTimeout->Dispose();
    _checkTimeout.reset();
    // Drops all resize listeners, so objects that still need the event have to register again.
    _onResizeDelegate = Engine::Event<>();
    _deviceSize = DeviceSizeEnum::NotSet;
    _isLandscape = false;
    _width = _height = _aspectRatio = 0;
    _safeArea = {};
    _realWidthInches = _realHeightInches = 0;
    _realWidthPixels = _realHeightPixels = 0;
    _mainCamera = nullptr;
    _defaultOrthographicSize = _defaultProspectiveSize = 0;
    // With the remembered sizes at zero, the next check on a real screen counts as a change and
    // measures anew.
    _screenWidth = _screenHeight = _safeAreaWidth = _safeAreaHeight = 0;
    _unknownDpiLogged = false;
}

}  // namespace Framework::Display
