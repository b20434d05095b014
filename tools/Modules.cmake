# Tools run at build time (content steps). One include a tool.
include(${CMAKE_SOURCE_DIR}/tools/audio/Audio.cmake)

# Content tools. The builder links the engine only; the server is also the
# tests' content server (request counts, faults per path).
planets_module(tools_content tools/content DEPS engine_bundles engine_platform engine_core
  TEST_DEPS engine_ui engine_render engine_serialize tools_pictures engine_audio engine_scene framework_analytics
  framework_app framework_assets framework_audio framework_core framework_mvvm framework_touch game_navigation
  game_services game_worlds)
# The picture step: the emoji of the openmoji npm package (tools/pictures,
# installed by scripts/install-deps) and the builder's own drawings,
# rasterized by rsvg-convert.
planets_module(tools_pictures tools/pictures DEPS tools_content engine_core fmt::fmt nlohmann_json::nlohmann_json
  TEST_DEPS engine_bundles engine_platform engine_render)
planets_module(tools_server tools/server DEPS engine_bundles engine_platform PkgConfig::HTTPLIB Threads::Threads
  TEST_DEPS engine_net)

add_executable(content_build ${CMAKE_SOURCE_DIR}/tools/content_build.cpp)
target_link_libraries(content_build PRIVATE tools_content tools_audio tools_pictures)
add_executable(content_server ${CMAKE_SOURCE_DIR}/tools/content_server.cpp)
target_link_libraries(content_server PRIVATE tools_server)

# The build makes the default bundles beside the copied content, with the
# sounds, music and pictures made into the build tree first and the level
# bundles written there from the catalogue; all write only
# what changed, so this is quick when nothing did.
set(PLANETS_BUNDLES ${CMAKE_BINARY_DIR}/share/planets/AssetBundles/Linux)
set(PLANETS_EMOJI ${CMAKE_SOURCE_DIR}/tools/pictures/node_modules/openmoji/color/svg)
add_custom_target(content_bundles ALL
  COMMAND content_build ${CMAKE_SOURCE_DIR}/content/bundles ${PLANETS_BUNDLES}
          --state ${CMAKE_BINARY_DIR}/content-build-state.json --platform Linux
          --audio ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/audio-clips
          --pictures ${CMAKE_SOURCE_DIR}/content/pictures.json ${PLANETS_EMOJI} ${CMAKE_BINARY_DIR}/pictures
          --catalogue ${CMAKE_SOURCE_DIR}/content/worlds/catalogue.json ${CMAKE_BINARY_DIR}/catalogue-bundles
  DEPENDS content_build
  COMMENT "Building the content bundles"
  USES_TERMINAL)
if(TARGET planets)
  add_dependencies(planets content_bundles)
endif()

# The linter reads the built tree with every type the program registers, so it
# links the layers above the engine and the app's sample components.
planets_module(tools_lint tools/lint DEPS engine_core engine_bundles engine_serialize engine_platform
  TEST_DEPS engine_ui engine_render)
if(TARGET planets)
  add_executable(content_lint ${CMAKE_SOURCE_DIR}/tools/content_lint.cpp ${CMAKE_SOURCE_DIR}/app/SampleComponents.cpp
    ${CMAKE_SOURCE_DIR}/app/LocalizedText.cpp ${CMAKE_SOURCE_DIR}/app/OrbitLabel.cpp)
  target_include_directories(content_lint PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(content_lint PRIVATE tools_lint engine framework game)
  set(PLANETS_SHARE ${CMAKE_BINARY_DIR}/share/planets)
  add_custom_target(content_check ALL
    COMMAND content_lint ${PLANETS_SHARE}
    DEPENDS content_lint
    COMMENT "Checking the built content")
  add_dependencies(content_check content content_bundles)
  add_test(NAME content_lint COMMAND content_lint ${PLANETS_SHARE})
endif()

# A libFuzzer target over bundle archives and manifests (clang only).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(bundle_fuzz ${CMAKE_SOURCE_DIR}/tools/fuzz/bundle_fuzz.cpp)
  target_compile_options(bundle_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(bundle_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(bundle_fuzz PRIVATE engine_bundles)
endif()
