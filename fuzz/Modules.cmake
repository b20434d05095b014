# libFuzzer targets (clang only; configured by `make fuzz` in build-fuzz/).
# Each reader of outside input gets one: NAME_fuzz in bin/, its seeds in
# fuzz/corpus/NAME/.
function(planets_fuzz NAME SOURCE)
  add_executable(${NAME}_fuzz ${CMAKE_SOURCE_DIR}/fuzz/${SOURCE})
  target_include_directories(${NAME}_fuzz PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(${NAME}_fuzz PRIVATE ${ARGN})
  target_link_options(${NAME}_fuzz PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${NAME}_fuzz)
endfunction()

add_custom_target(fuzz_targets)
planets_fuzz(template_reader TemplateReaderFuzz.cpp
  engine framework game)
planets_fuzz(preferences_reader PreferencesReaderFuzz.cpp engine_platform)
planets_fuzz(json_record JsonRecordFuzz.cpp framework_data)
planets_fuzz(binary_data BinaryDataFuzz.cpp framework_data)
planets_fuzz(rich_text RichTextFuzz.cpp engine_text)
planets_fuzz(localization_dictionary LocalizationDictionaryFuzz.cpp framework_text)

# clang 14 cannot emit the undefined-behaviour checks inside some coroutines
# ("Cannot represent a difference across sections"): the asset service's and the
# levels' routines. Those modules keep the address sanitizer and the coverage the
# fuzzers need.
foreach(module framework_assets game_levels)
  if(TARGET ${module})
    target_compile_options(${module} PRIVATE -fno-sanitize=undefined)
  endif()
endforeach()
