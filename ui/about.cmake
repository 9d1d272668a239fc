# The About window, opening web addresses and printing a window's image, and what the
# windows share: the window font, the pictures and the texts as Qt strings.
qt_add_library(torvanel_about STATIC
  F_About.cpp F_About.h
  links.cpp links.h
  pictures.cpp pictures.h
  printing.cpp printing.h
  qtext.h
  window_font.cpp window_font.h
)
target_include_directories(torvanel_about PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
target_compile_features(torvanel_about PUBLIC cxx_std_20)
# The texts come from the calculation layer's one table of texts.
target_link_libraries(torvanel_about PUBLIC torvanel_calc Qt6::Widgets Qt6::PrintSupport)
if(TARGET torvanel_res)
  target_link_libraries(torvanel_about PUBLIC torvanel_res)
endif()
