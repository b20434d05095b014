# Benchmarks: one binary per subsystem with a speed goal. Run with `make bench`.
file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
foreach(source IN LISTS bench_sources)
  get_filename_component(name ${source} NAME_WE)
  planets_bench(${name} ${source} game framework engine)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
endforeach()
# The headless frame runs the samples scene, whose components live with the executable.
if(TARGET frame_bench)
  target_sources(frame_bench PRIVATE ${CMAKE_SOURCE_DIR}/app/SampleComponents.cpp ${CMAKE_SOURCE_DIR}/app/LocalizedText.cpp
    ${CMAKE_SOURCE_DIR}/app/OrbitLabel.cpp)
  target_include_directories(frame_bench PRIVATE ${CMAKE_SOURCE_DIR})
endif()
