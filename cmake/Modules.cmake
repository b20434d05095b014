# planets_module(NAME FOLDER [DEPS target...] [TEST_DEPS target...])
#
# Builds every .cpp below FOLDER into the static library NAME and, when
# tests/FOLDER holds tests, every .cpp below it into NAME_tests (GoogleTest,
# registered with CTest). Each module builds on its own: `ninja NAME_tests`.
# DEPS are the modules (and libraries) the folder's files include, TEST_DEPS
# what the tests include beyond those; scripts/check-modules holds both to the
# includes and keeps the graph free of cycles.
function(planets_module NAME FOLDER)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp)
  if(sources)
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${M_DEPS})
  else()
    # A folder not written yet (or only headers) is an interface library: its
    # line may stand before its sources do, and nothing is compiled for it.
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${M_DEPS})
  endif()

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${FOLDER}/*.cpp)
  if(tests)
    add_executable(${NAME}_tests ${tests})
    target_include_directories(${NAME}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${M_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${NAME}_tests PRIVATE
      PLANETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PLANETS_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${NAME}_tests DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()

# planets_executable(NAME FOLDER [DEPS target...]): the program built from
# every .cpp below FOLDER, in bin/; DEPS are held to the includes like a
# module's.
function(planets_executable NAME FOLDER)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp)
  if(sources)
    add_executable(${NAME} ${sources})
    target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} PRIVATE ${M_DEPS})
  endif()
endfunction()

# planets_bench(NAME SOURCE DEPS...): a Google Benchmark binary in bin/.
function(planets_bench NAME SOURCE)
  add_executable(${NAME} ${SOURCE})
  target_link_libraries(${NAME} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()
