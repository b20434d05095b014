# The executable and its end-to-end tests (tests/e2e drives the real binary).
# The built-in content and fonts are copied beside the executable, into the
# application data folder (<bin>/../share/planets).
set(PLANETS_SHARE ${CMAKE_BINARY_DIR}/share/planets)
# Bundle sources and the catalogue are not copied: content_build turns them
# into AssetBundles/.
file(GLOB content_items CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
list(FILTER content_items EXCLUDE REGEX "/content/(bundles|worlds)$")
set(content_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${PLANETS_SHARE})
foreach(item IN LISTS content_items)
  get_filename_component(item_name ${item} NAME)
  if(IS_DIRECTORY ${item})
    list(APPEND content_copy COMMAND ${CMAKE_COMMAND} -E copy_directory ${item} ${PLANETS_SHARE}/${item_name})
  else()
    list(APPEND content_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${item} ${PLANETS_SHARE}/${item_name})
  endif()
endforeach()
add_custom_target(content ALL
  ${content_copy}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PLANETS_SHARE}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/fonts/truetype/andika/Andika-Regular.ttf
          /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${PLANETS_SHARE}/fonts/
  COMMENT "Copying the built-in content")
planets_executable(planets app
  DEPS engine_core engine_scene engine_serialize engine_input engine_app engine_ui engine_widgets framework_core
  framework_mvvm framework_binders framework_app framework_assets framework_text game_services)
if(TARGET planets)
  add_dependencies(planets content)
endif()
file(GLOB_RECURSE e2e_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(e2e_tests AND TARGET planets)
  add_executable(e2e_tests ${e2e_tests})
  target_include_directories(e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # engine_audio decodes the shipped clips that the audio tests listen for.
  target_link_libraries(e2e_tests PRIVATE engine_core engine_audio engine_render tools_server GTest::gmock
    GTest::gtest_main)
  target_compile_definitions(e2e_tests PRIVATE PLANETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLANETS_BINARY_DIR="${CMAKE_BINARY_DIR}" PLANETS_EXECUTABLE="$<TARGET_FILE:planets>")
  add_dependencies(e2e_tests planets)
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 60)
endif()
# The playthrough tests run the program in-process: its start-up and
# components (every app source but main.cpp) with the same libraries, driven
# frame by frame over the built content.
file(GLOB_RECURSE playthrough_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/game/playthrough/*.cpp)
if(playthrough_tests AND TARGET planets)
  file(GLOB_RECURSE playthrough_app CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
  list(FILTER playthrough_app EXCLUDE REGEX "/app/main\\.cpp$")
  get_target_property(planets_libraries planets LINK_LIBRARIES)
  add_executable(playthrough_tests ${playthrough_tests} ${playthrough_app})
  target_include_directories(playthrough_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(playthrough_tests PRIVATE ${planets_libraries} engine_render game GTest::gmock
    GTest::gtest_main)
  target_compile_definitions(playthrough_tests PRIVATE PLANETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLANETS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(playthrough_tests planets)
  gtest_discover_tests(playthrough_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
