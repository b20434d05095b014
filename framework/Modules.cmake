# Framework modules (namespace Framework::…). One line a folder; see cmake/Modules.cmake.
# Each module names exactly the modules its files include; the graph has no
# cycle (scripts/check-modules keeps it so): core stands on the engine alone,
# the subsystems on core, and start-up (app) on all of them.
planets_module(framework_core framework/core
  DEPS engine_core engine_scene engine_serialize engine_platform)
planets_module(framework_mvvm framework/mvvm DEPS engine_core engine_scene engine_serialize framework_core)
planets_module(framework_binders framework/binders
  DEPS engine_core engine_scene engine_serialize engine_ui engine_widgets framework_mvvm framework_utils
  TEST_DEPS framework_core engine_platform)
planets_module(framework_tweens framework/tweens
  DEPS engine_core engine_scene engine_anim engine_serialize engine_ui engine_widgets engine_audio framework_core
  framework_mvvm framework_binders framework_display framework_audio framework_utils)
planets_module(framework_display framework/display
  DEPS engine_core engine_scene engine_serialize engine_render engine_input engine_ui engine_widgets engine_effects
  engine_anim framework_core framework_mvvm
  framework_binders framework_devtools)
planets_module(framework_touch framework/touch
  DEPS engine_core engine_scene engine_serialize engine_input engine_render engine_ui engine_effects engine_physics
  engine_widgets engine_audio framework_core framework_mvvm framework_binders framework_tweens framework_display
  framework_audio)
planets_module(framework_assets framework/assets
  DEPS engine_core engine_scene engine_serialize engine_platform engine_render engine_net engine_bundles engine_app
  engine_ui engine_audio framework_core framework_mvvm framework_binders framework_display framework_utils
  framework_text
  TEST_DEPS tools_server)
planets_module(framework_data framework/data DEPS engine_core engine_platform engine_serialize)
planets_module(framework_text framework/text
  DEPS engine_core engine_platform engine_scene engine_serialize framework_core framework_mvvm framework_data
  framework_devtools)
planets_module(framework_audio framework/audio
  DEPS engine_core engine_audio engine_scene engine_serialize framework_core framework_mvvm framework_binders framework_data)
planets_module(framework_popups framework/popups DEPS engine_core)
planets_module(framework_analytics framework/analytics
  DEPS engine_core engine_platform engine_serialize framework_core framework_mvvm framework_binders
  TEST_DEPS engine_scene)
planets_module(framework_devtools framework/devtools
  DEPS engine_core engine_scene engine_serialize engine_platform engine_input engine_ui engine_widgets framework_core
  framework_mvvm framework_data
  TEST_DEPS framework_app framework_binders)
planets_module(framework_multiplayer framework/multiplayer DEPS engine_core)
planets_module(framework_utils framework/utils
  DEPS engine_core engine_scene engine_serialize engine_render engine_ui engine_effects framework_core)
# Start-up: knows every subsystem, registers their types and services.
planets_module(framework_app framework/app
  DEPS engine_core engine_scene engine_serialize engine_input framework_core framework_mvvm framework_binders
  framework_tweens framework_devtools framework_analytics framework_audio framework_assets framework_display
  framework_utils framework_text framework_touch engine_ui
  TEST_DEPS engine_bundles engine_platform engine_widgets)

add_library(framework INTERFACE)
target_link_libraries(framework INTERFACE engine framework_core framework_mvvm framework_binders framework_tweens framework_display framework_touch framework_assets framework_data framework_text framework_audio framework_popups framework_analytics framework_devtools framework_multiplayer framework_utils framework_app)
