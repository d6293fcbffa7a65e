# GDI helpers, gradients, gradient backgrounds, the radio-button strip and
# bitmap fonts, and the graphics library QXGDI with its export table.
target_sources(graphics PRIVATE
  ColorGradients.cpp
  DibBackgrounds.cpp
  GdiHelpers.cpp
  RadioButtonImages.cpp
)

set(QXGDI_TEST_INCLUDES ${PROJECT_SOURCE_DIR}/platform/gdi/tests)

vx_add_test(graphics graphics_gdi_helper_tests
  SOURCES tests/GdiHelpersTest.cpp tests/ColorGradientsTest.cpp
  LIBS graphics)
vx_add_test(graphics graphics_background_tests
  SOURCES tests/DibBackgroundsTest.cpp
  LIBS graphics)
vx_add_test(graphics graphics_radio_button_tests
  SOURCES tests/RadioButtonImagesTest.cpp
  LIBS graphics)
if(VX_TESTS)
  target_include_directories(graphics_gdi_helper_tests PRIVATE ${QXGDI_TEST_INCLUDES})
  target_include_directories(graphics_radio_button_tests PRIVATE ${QXGDI_TEST_INCLUDES})
endif()
