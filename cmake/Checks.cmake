# Checks of the tree as a whole, run by the test command with the tests:
# unique header names, the layer check itself (on a tiny project of its own,
# never part of the build), and what `cmake --install` gives a user.
if(NOT VX_TESTS)
  return()
endif()

add_test(NAME unique_header_names COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-header-names.sh)
add_test(NAME layer_check COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/tests/layers/check-layers.sh)
add_test(NAME install_layout
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-install.sh ${PROJECT_BINARY_DIR} ${VX_INSTALL_PROGRAM_DIR}
          libqxgdi.so libqxsystem.so libkrsystem.so libkrwave.so libyunicode.so)
set_tests_properties(unique_header_names layer_check install_layout PROPERTIES LABELS cmake)
