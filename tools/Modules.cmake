# Tools run at build time (content steps). One include a tool.
include(${CMAKE_SOURCE_DIR}/tools/audio/Audio.cmake)
