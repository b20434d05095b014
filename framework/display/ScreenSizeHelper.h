#pragma once
// The one place that measures the screen: the visible area in scene units, the
// aspect ratio and orientation, the safe area, an estimate of the physical size
// and the device size class. It also keeps the main camera showing the width of
// a 9:16 screen on taller portrait screens. Start-up calls Init once; from then
// on the measurements follow the screen (checked every second):
//   ScreenSizeHelper::SetResizeDelegate(Delegate<void()>::Bind<&Root::Apply>(this), true);
//   float width = ScreenSizeHelper::Width();
// All state is static, main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Camera.h"
#include "framework/display/DeviceSizeEnum.h"
#include "framework/display/SafeArea.h"

namespace Framework {
class TickerTimeout;
}

namespace Framework::Display {

class ScreenSizeHelper {
public:
    // The density cap of the physical-size estimate.
    static constexpr float TargetDPI = 300;
    // The density assumed while the platform reports none (0).
    static constexpr float UNKNOWN_DPI = 160;
    // Width / height of a 9:16 portrait screen, and the aspect below which the
    // camera widens to keep that width visible.
    static constexpr float REFERENCE_ASPECT = 0.5625f;
    static constexpr float TALL_ASPECT = 0.5607477f;
    // Inch limits of the size classes (the smaller side, inclusive).
    static constexpr float SMALL_INCHES = 3;
    static constexpr float MEDIUM_INCHES = 4.3f;
    static constexpr float CHECK_INTERVAL = 1;
    static constexpr const char* TAG = "[Resolution]";
    static constexpr const char* UNKNOWN_DPI_LINE =
        "[Resolution] The screen reports no density; sizes assume 160 dots per inch";

    // Asks for 60 frames per second without sync, adds the "Resolution"
    // console command, keeps the camera and its framing as the defaults,
    // measures, checks again every second and keeps the screen awake.
    static void Init(Engine::Camera* mainCamera);
    // Measures again; when the screen or safe-rectangle pixel size changed,
    // recomputes everything, raises the resize event and logs the line.
    static void CheckIfScreenResized();
    // Removes `callback`, then adds it again when `add`: registered at most once.
    static void SetResizeDelegate(const Engine::Delegate<void()>& callback, bool add);
    static void PrintResolution();
    static std::string ResolutionLine();
    // Back to the state before Init (stops the repeating check); for tests and restarts.
    static void Reset();

    static Engine::Event<>& OnResizeDelegate() { return _onResizeDelegate; }

    static DeviceSizeEnum DeviceSize() { return _deviceSize; }
    static void SetDeviceSize(DeviceSizeEnum value) { _deviceSize = value; }
    static bool IsLandscape() { return _isLandscape; }
    static void SetIsLandscape(bool value) { _isLandscape = value; }
    static float Width() { return _width; }
    static void SetWidth(float value) { _width = value; }
    static float Height() { return _height; }
    static void SetHeight(float value) { _height = value; }
    static float AspectRatio() { return _aspectRatio; }
    static void SetAspectRatio(float value) { _aspectRatio = value; }
    static const Display::SafeArea& SafeArea() { return _safeArea; }
    static void SetSafeArea(const Display::SafeArea& value) { _safeArea = value; }
    static float RealWidthInches() { return _realWidthInches; }
    static void SetRealWidthInches(float value) { _realWidthInches = value; }
    static float RealHeightInches() { return _realHeightInches; }
    static void SetRealHeightInches(float value) { _realHeightInches = value; }
    static int32_t RealWidthPixels() { return _realWidthPixels; }
    static void SetRealWidthPixels(int32_t value) { _realWidthPixels = value; }
    static int32_t RealHeightPixels() { return _realHeightPixels; }
    static void SetRealHeightPixels(int32_t value) { _realHeightPixels = value; }
    static Engine::Camera* MainCamera() { return _mainCamera.Get(); }
    static void SetMainCamera(Engine::Camera* camera);
    static float DefaultOrthographicSize() { return _defaultOrthographicSize; }
    static void SetDefaultOrthographicSize(float value) { _defaultOrthographicSize = value; }
    static float DefaultProspectiveSize() { return _defaultProspectiveSize; }
    static void SetDefaultProspectiveSize(float value) { _defaultProspectiveSize = value; }
    static int32_t ScreenWidth() { return _screenWidth; }
    static void SetScreenWidth(int32_t value) { _screenWidth = value; }
    static int32_t ScreenHeight() { return _screenHeight; }
    static void SetScreenHeight(int32_t value) { _screenHeight = value; }
    static int32_t SafeAreaWidth() { return _safeAreaWidth; }
    static void SetSafeAreaWidth(int32_t value) { _safeAreaWidth = value; }
    static int32_t SafeAreaHeight() { return _safeAreaHeight; }
    static void SetSafeAreaHeight(int32_t value) { _safeAreaHeight = value; }

private:
    static void Measure();
    static void FrameCamera();
    static void MeasureDensity();

    static inline Engine::Event<> _onResizeDelegate;
    static inline DeviceSizeEnum _deviceSize = DeviceSizeEnum::NotSet;
    static inline bool _isLandscape = false;
    static inline float _width = 0;
    static inline float _height = 0;
    static inline float _aspectRatio = 0;
    static inline Display::SafeArea _safeArea;
    static inline float _realWidthInches = 0;
    static inline float _realHeightInches = 0;
    static inline int32_t _realWidthPixels = 0;
    static inline int32_t _realHeightPixels = 0;
    static inline Engine::Ref<Engine::Camera> _mainCamera;
    static inline float _defaultOrthographicSize = 0;
    static inline float _defaultProspectiveSize = 0;
    static inline int32_t _screenWidth = 0;
    static inline int32_t _screenHeight = 0;
    static inline int32_t _safeAreaWidth = 0;
    static inline int32_t _safeAreaHeight = 0;
    static inline bool _unknownDpiLogged = false;
    static inline std::shared_ptr<TickerTimeout> _checkTimeout;
};

}  // namespace Framework::Display
