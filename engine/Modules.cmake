# Engine modules (namespace Engine). One line a folder; see cmake/Modules.cmake.
# Each module names exactly the modules it uses, so that one module builds and
# tests on its own while others are being changed.
planets_module(engine_core engine/core
  DEPS fmt::fmt nlohmann_json::nlohmann_json Threads::Threads PkgConfig::UTF8PROC)
planets_module(engine_platform engine/platform DEPS engine_core OpenSSL::Crypto)
planets_module(engine_scene engine/scene DEPS engine_core)
planets_module(engine_serialize engine/serialize DEPS engine_core engine_scene)
planets_module(engine_anim engine/anim DEPS engine_core engine_scene engine_serialize)
planets_module(engine_render engine/render DEPS engine_core engine_platform engine_serialize PkgConfig::SDL2 PkgConfig::STB)
planets_module(engine_text engine/text DEPS engine_core PkgConfig::SDL2_TTF)
planets_module(engine_input engine/input DEPS engine_core engine_scene engine_render PkgConfig::SDL2
  TEST_DEPS engine_ui)
planets_module(engine_ui engine/ui DEPS engine_core engine_input engine_render engine_text engine_serialize engine_scene)
planets_module(engine_widgets engine/widgets DEPS engine_core engine_scene engine_input engine_ui engine_serialize)
planets_module(engine_audio engine/audio DEPS engine_core engine_platform engine_scene engine_serialize
  PkgConfig::SDL2_MIXER ${CMAKE_DL_LIBS})
planets_module(engine_physics engine/physics DEPS engine_core engine_scene engine_serialize)
planets_module(engine_effects engine/effects
  DEPS engine_core engine_render engine_ui engine_anim engine_physics engine_serialize engine_scene)
planets_module(engine_net engine/net
  DEPS engine_core CURL::libcurl OpenSSL::SSL OpenSSL::Crypto Boost::headers
  TEST_DEPS PkgConfig::HTTPLIB ZLIB::ZLIB)
planets_module(engine_bundles engine/bundles
  DEPS engine_core engine_platform engine_serialize engine_render engine_audio PkgConfig::LIBZIP ZLIB::ZLIB
  TEST_DEPS engine_ui)
planets_module(engine_app engine/app
  DEPS engine_core engine_platform engine_scene engine_serialize engine_render engine_anim engine_physics engine_ui engine_audio engine_input engine_widgets
  engine_effects engine_net engine_bundles
  TEST_DEPS PkgConfig::HTTPLIB)

# Everything the engine offers, for the framework and the executable.
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_core engine_platform engine_scene engine_serialize
  engine_anim engine_render engine_text engine_input engine_ui engine_widgets engine_audio engine_physics engine_effects engine_net
  engine_bundles engine_app)
