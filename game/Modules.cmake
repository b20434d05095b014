# Game modules (namespace Game::…). One line a folder; see cmake/Modules.cmake.
planets_module(game_worlds game/worlds
  DEPS engine_core engine_scene engine_serialize engine_anim framework_core framework_mvvm framework_data
  framework_display
  TEST_DEPS engine_ui engine_widgets)
planets_module(game_navigation game/navigation
  DEPS engine_core engine_platform engine_scene engine_serialize framework_core framework_mvvm framework_analytics
  framework_assets game_worlds
  TEST_DEPS tools_server)
planets_module(game_levels game/levels
  DEPS engine_audio engine_core engine_input engine_render engine_scene engine_serialize engine_text engine_ui
  framework_analytics framework_assets framework_audio framework_binders framework_core framework_display framework_mvvm
  framework_touch framework_tweens framework_utils game_navigation
  TEST_DEPS game_worlds engine_app engine_bundles framework_app)
planets_module(game_coloring game/coloring DEPS framework_core)
planets_module(game_popups game/popups DEPS framework_core)
planets_module(game_services game/services
  DEPS engine_serialize engine_platform framework_app framework_core framework_data framework_analytics framework_audio
  framework_assets framework_text game_levels game_navigation game_worlds
  TEST_DEPS engine_core)

add_library(game INTERFACE)
target_link_libraries(game INTERFACE framework game_navigation game_worlds game_levels game_coloring game_popups game_services)
