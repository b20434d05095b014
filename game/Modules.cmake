# Game modules (namespace Game::…). One line a folder; see cmake/Modules.cmake.
planets_module(game_navigation game/navigation DEPS framework)
planets_module(game_worlds game/worlds DEPS framework)
planets_module(game_levels game/levels DEPS framework)
planets_module(game_coloring game/coloring DEPS framework)
planets_module(game_popups game/popups DEPS framework)
planets_module(game_services game/services
  DEPS framework_core framework_mvvm framework_data framework_analytics framework_audio engine_platform)

add_library(game INTERFACE)
target_link_libraries(game INTERFACE framework game_navigation game_worlds game_levels game_coloring game_popups game_services)
