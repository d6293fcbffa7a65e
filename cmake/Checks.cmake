# Checks of the tree as a whole, run by the test command with the tests:
# the includes against the layers, no standard file streams outside the
# tests, the include, layer and stream checks themselves
# (each on a tiny tree of its own, never part of the build), and what
# `cmake --install` gives a user.
if(NOT VX_TESTS)
  return()
endif()

add_test(NAME include_layers COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-include-layers.py)
add_test(NAME include_check COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/tests/includes/check-includes.sh)
add_test(NAME layer_check COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/tests/layers/check-layers.sh)
add_test(NAME file_streams COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-file-streams.sh)
add_test(NAME file_streams_check COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/tests/streams/check-file-streams.sh)
add_test(NAME format COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-format.sh)
# The format check runs VX_JOBS formatters at once (one per core without
# it): ctest counts it as that many processors, so that the tests it runs
# beside it keep the whole command within the bound. It comes first of all,
# while every processor is free: behind the other tests it would wait for
# all of them.
if(DEFINED ENV{VX_JOBS})
  set(format_jobs $ENV{VX_JOBS})
else()
  cmake_host_system_information(RESULT format_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set_tests_properties(format PROPERTIES ENVIRONMENT VX_JOBS=${format_jobs} PROCESSORS ${format_jobs} LABELS cmake COST 2000)
add_test(NAME format_check COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/tests/format/check-format.sh)
add_test(NAME install_layout
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-install.sh ${PROJECT_BINARY_DIR} ${VX_INSTALL_PROGRAM_DIR}
          libqxgdi.so libqxsystem.so libkrsystem.so libkrwave.so libyunicode.so libqxeqs.so libkrimage.so)
# The checks of the tree answer in seconds: they run first, so that a
# misplaced include or an unformatted file shows before the long tests.
set_tests_properties(include_layers include_check layer_check file_streams file_streams_check format_check install_layout
                     PROPERTIES LABELS cmake COST 1000)
