# The shared libraries the system ships: libqxgdi.so, libqxsystem.so, ...

# program_folder builds the program's folder whole: whatever is built into
# it (scripts/run-program.sh builds this target).
add_custom_target(program_folder)

# vx_beside_program(<target>): built into the program's folder with RUNPATH
# $ORIGIN, so that the folder holds everything the program loads and can be
# copied elsewhere as it is.
function(vx_beside_program target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VX_PROGRAM_DIR} RUNTIME_OUTPUT_DIRECTORY ${VX_PROGRAM_DIR}
    BUILD_WITH_INSTALL_RPATH ON)
  add_dependencies(program_folder ${target})
endfunction()

# vx_deliverable(<target> LAYER <layer> LABEL <test label>)
# Built with hidden visibility; what it links statically stays inside it,
# and its dynamic symbols are exactly its C exports, its export table and
# its resource bounds. The test command checks that with nm against the
# library's own table. It is built into the program's folder and installs
# beside the program.
function(vx_deliverable target)
  cmake_parse_arguments(ARG "" "LAYER;LABEL" "" ${ARGN})
  vx_layer(${target} ${ARG_LAYER})
  vx_beside_program(${target})
  set(map ${PROJECT_SOURCE_DIR}/cmake/Deliverable.map)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--version-script=${map})
  vx_install_libraries(${target})
  if(VX_TESTS)
    add_test(NAME ${target}_exports
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-exports.sh
              $<TARGET_FILE:${target}> $<TARGET_FILE:list_exports>)
    set_tests_properties(${target}_exports PROPERTIES LABELS ${ARG_LABEL})
  endif()
  vx_add_loadable_check(${target} ${ARG_LABEL})
endfunction()

# vx_add_loadable_check(<target> <test label>)
# The library loads through dlopen into a program that has loaded none of
# the system's libraries before: nothing in it asks for the static
# thread-local block, and its own thread-local block stays within a few
# hundred bytes.
function(vx_add_loadable_check target label)
  if(VX_TESTS)
    add_test(NAME ${target}_loadable
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-loadable.sh $<TARGET_FILE:${target}> 512)
    set_tests_properties(${target}_loadable PROPERTIES LABELS ${label})
  endif()
endfunction()

# vx_add_abi_test(<label> <name> SOURCE <file.c> LIBRARY <target> [ARGS <args...>])
# A C program that binds a library with dlopen and dlsym, as a user of it
# would; it gets the library's path as its first argument. Made here, it
# links only the C library, so the library under test is the first of the
# system's it loads; a program that needs more is made before the call.
function(vx_add_abi_test label name)
  if(NOT VX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SOURCE;LIBRARY" "ARGS" ${ARGN})
  if(NOT TARGET ${name})
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE testsupport_modules)
  endif()
  add_dependencies(${name} ${ARG_LIBRARY})
  add_test(NAME ${name}_${ARG_LIBRARY} COMMAND ${name} $<TARGET_FILE:${ARG_LIBRARY}> ${ARG_ARGS})
  set_tests_properties(${name}_${ARG_LIBRARY} PROPERTIES LABELS ${label}
    ENVIRONMENT "VX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()
