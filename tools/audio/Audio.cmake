# The audio step of the content build: the library tools_audio, the program
# audio_build (CONTENT_FOLDER OUTPUT_FOLDER) and their tests. Needs sox, oggenc
# and espeak-ng at build-content time (scripts/install-deps).
file(GLOB tools_audio_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/audio/*.cpp)
list(FILTER tools_audio_sources EXCLUDE REGEX "/AudioBuildMain\\.cpp$")
add_library(tools_audio STATIC ${tools_audio_sources})
target_include_directories(tools_audio PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tools_audio PUBLIC fmt::fmt nlohmann_json::nlohmann_json)

add_executable(audio_build ${CMAKE_SOURCE_DIR}/tools/audio/AudioBuildMain.cpp)
target_link_libraries(audio_build PRIVATE tools_audio)

file(GLOB tools_audio_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/audio/*.cpp)
if(tools_audio_tests)
  add_executable(tools_audio_tests ${tools_audio_tests})
  target_include_directories(tools_audio_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(tools_audio_tests PRIVATE tools_audio tools_content engine_bundles engine_audio engine_platform
    GTest::gmock GTest::gtest_main)
  target_compile_definitions(tools_audio_tests PRIVATE
    PLANETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PLANETS_BINARY_DIR="${CMAKE_BINARY_DIR}"
    AUDIO_BUILD_PROGRAM="$<TARGET_FILE:audio_build>")
  add_dependencies(tools_audio_tests audio_build)
  gtest_discover_tests(tools_audio_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
