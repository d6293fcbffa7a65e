# vx_add_test(<label> <name> SOURCES <files...> LIBS <libs...> [ALONE <cases...>])
# One GoogleTest executable per unit under test, run whole as one CTest
# test carrying the label of the folder it lives in: its cases share one
# process, so the run pays a sanitized process's start and its leak check
# once a program, and GoogleTest's output names each case that fails. A
# case that leaves its process unfit for the next one (the application
# ended) is named under ALONE: it runs in a process of its own, as the CTest
# test <name>.<case>, and the program's own test leaves it out. Every test
# links the shared fixtures of testsupport/ and their main. Tests run in the
# build folder, so whatever they write stays out of the source tree; their
# data comes through VX_TEST_DATA.
if(VX_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

# The sanitizer's options for the tests that run SDL's X and desktop-bus
# libraries, whose allocations for the life of the process the leak checker
# cannot trace back: as scripts/run-tests.sh sets them, without the leak
# check.
set(VX_ASAN_WITHOUT_LEAK_CHECK
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1")

# vx_compile_together(<target>)
# Compiles all of the target's files as one: the heavy headers every file
# of a test or fuzz program includes (GoogleTest, the platform layer) are
# then parsed and their templates instantiated once per program instead of
# once per file.
# The files of one target therefore share a namespace: two of them may not
# give the same name to different things, even inside unnamed namespaces.
# gcc takes every file but the combined one for a header, and would warn of
# each test whose fixture lives in an unnamed namespace as it warns of a
# header's class that cannot be shared between files.
function(vx_compile_together target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(vx_add_test label name)
  if(NOT VX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vx_compile_together(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport testsupport_main)
  set(together ${name})
  if(ARG_ALONE)
    list(JOIN ARG_ALONE ":" alone)
    list(APPEND together --gtest_filter=-${alone})
  endif()
  vx_add_test_run(${label} ${name} ${together})
  foreach(case ${ARG_ALONE})
    vx_add_test_run(${label} ${name}.${case} ${name} --gtest_filter=${case})
  endforeach()
endfunction()

# vx_add_test_run(<label> <test> <program> <arguments...>)
# Larger programs first: a fresh build has no timings yet from which ctest
# could order the tests, and a long program started last would keep the
# run waiting on it alone.
function(vx_add_test_run label test program)
  add_test(NAME ${test} COMMAND ${program} ${ARGN})
  get_target_property(sources ${program} SOURCES)
  list(LENGTH sources cost)
  set_tests_properties(${test} PROPERTIES LABELS ${label} COST ${cost}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "VX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()

# vx_test_beside_library(<test> <folder> <library target>)
# Runs the test from a folder of its own holding the library (a link to it,
# which keeps the build tree small), so that the run-time binding finds it
# there as it finds it beside the program.
function(vx_test_beside_library name folder library)
  if(NOT VX_TESTS)
    return()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${folder})
  add_dependencies(${name} ${library})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${library}>
            $<TARGET_FILE_DIR:${name}>/$<TARGET_FILE_NAME:${library}>)
endfunction()

# vx_test_with_keyboard_library(<test> <folder>)
# With the keyboard library the keyboard hook types.
function(vx_test_with_keyboard_library name folder)
  vx_test_beside_library(${name} ${folder} qxsystem)
endfunction()

# vx_test_with_editor_library(<test> <folder>)
# With the editor library the editor host controls create real editor
# windows.
function(vx_test_with_editor_library name folder)
  vx_test_beside_library(${name} ${folder} qxeditw)
endfunction()

# vx_test_with_equation_library(<test> <folder>)
# The editor library with the equation library beside it: documents then
# hold equations and equation lists.
function(vx_test_with_equation_library name folder)
  vx_test_beside_library(${name} ${folder} qxeditw)
  vx_test_beside_library(${name} ${folder} qxeqs)
endfunction()
