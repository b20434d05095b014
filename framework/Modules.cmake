# Framework modules (namespace Framework::…). One line a folder; see cmake/Modules.cmake.
# Subsystems call each other both ways (start-up registers every service), so
# the static libraries may depend on each other in a cycle.
set(FRAMEWORK_MODULES core mvvm binders tweens display touch assets data text audio popups
    analytics devtools multiplayer utils)
foreach(module IN LISTS FRAMEWORK_MODULES)
  set(others ${FRAMEWORK_MODULES})
  list(REMOVE_ITEM others ${module})
  list(TRANSFORM others PREPEND framework_)
  planets_module(framework_${module} framework/${module} DEPS engine ${others})
endforeach()
add_library(framework INTERFACE)
foreach(module IN LISTS FRAMEWORK_MODULES)
  target_link_libraries(framework INTERFACE framework_${module})
endforeach()
