# Content tools. The builder links the engine only; the server is also the
# tests' content server (request counts, faults per path).
planets_module(tools_content tools/content DEPS engine_bundles engine_platform engine_core
  TEST_DEPS engine_ui)
planets_module(tools_server tools/server DEPS engine_bundles engine_platform PkgConfig::HTTPLIB Threads::Threads
  TEST_DEPS engine_net)

add_executable(content_build ${CMAKE_SOURCE_DIR}/tools/content_build.cpp)
target_link_libraries(content_build PRIVATE tools_content)
add_executable(content_server ${CMAKE_SOURCE_DIR}/tools/content_server.cpp)
target_link_libraries(content_server PRIVATE tools_server)

# The build makes the default bundles beside the copied content; the builder
# writes only what changed, so this is quick when nothing did.
set(PLANETS_BUNDLES ${CMAKE_BINARY_DIR}/share/planets/AssetBundles/Linux)
add_custom_target(content_bundles ALL
  COMMAND content_build ${CMAKE_SOURCE_DIR}/content/bundles ${PLANETS_BUNDLES}
          --state ${CMAKE_BINARY_DIR}/content-build-state.json --platform Linux
  DEPENDS content_build
  COMMENT "Building the content bundles"
  USES_TERMINAL)
if(TARGET planets)
  add_dependencies(planets content_bundles)
endif()
