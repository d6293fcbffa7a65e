# GDI helpers, gradients, gradient backgrounds, the radio-button strip and
# bitmap fonts, and the graphics library QXGDI with its export table.
target_sources(graphics PRIVATE
  device/ColorGradients.cpp
  drawing/DibBackgrounds.cpp
  fonts/DibFont.cpp
  fonts/DibFontBuild.cpp
  fonts/DibFontFiles.cpp
  exports/DibFontExports.cpp
  fonts/DibFontHeader.cpp
  exports/DibObjectExports.cpp
  device/GdiHelpers.cpp
  device/RadioButtonImages.cpp
)

# The graphics library as other modules load it: the export table over the
# graphics units.
add_library(qxgdi SHARED exports/QxGdiExports.cpp)
target_link_libraries(qxgdi PRIVATE graphics)
vx_deliverable(qxgdi LAYER graphics LABEL graphics)
vx_add_abi_test(graphics graphics_qxgdi_c_abi SOURCE tests/QxGdiAbi.c LIBRARY qxgdi)

vx_add_test(graphics graphics_gdi_helper_tests
  SOURCES tests/GdiHelpersTest.cpp tests/ColorGradientsTest.cpp
  LIBS graphics)
vx_add_test(graphics graphics_background_tests
  SOURCES tests/DibBackgroundsTest.cpp
  LIBS graphics)
vx_add_test(graphics graphics_dib_font_tests
  SOURCES tests/DibFontTest.cpp tests/DibFontFilesTest.cpp
  LIBS graphics)
vx_add_test(graphics graphics_radio_button_tests
  SOURCES tests/RadioButtonImagesTest.cpp
  LIBS graphics)

vx_add_test(graphics graphics_qxgdi_abi_tests
  SOURCES tests/QxGdiAbiTest.cpp
  LIBS platform_gdi platform_modules)
if(VX_TESTS)
  add_dependencies(graphics_qxgdi_abi_tests qxgdi)
  target_compile_definitions(graphics_qxgdi_abi_tests PRIVATE QXGDI_PATH="$<TARGET_FILE:qxgdi>")
endif()
