# GDI helpers, gradients, gradient backgrounds, the radio-button strip and
# bitmap fonts with their export functions.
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
