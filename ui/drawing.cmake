# The drawings of the box on QPainter (screen, PDF, print): the text measure of the
# painting font, the section and sheet painters, the PDF export at a true scale, and
# the atomic file writer the exports share. Builds on the Qt-free design layer.
add_library(torvanel_drawing_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp ${CMAKE_CURRENT_LIST_DIR}/atomic_file.h
  ${CMAKE_CURRENT_LIST_DIR}/drawing_painter.cpp ${CMAKE_CURRENT_LIST_DIR}/drawing_painter.h
  ${CMAKE_CURRENT_LIST_DIR}/drawing_pdf.cpp ${CMAKE_CURRENT_LIST_DIR}/drawing_pdf.h
)
target_include_directories(torvanel_drawing_qt PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_features(torvanel_drawing_qt PUBLIC cxx_std_20)
target_link_libraries(torvanel_drawing_qt PUBLIC torvanel_design Qt6::Gui)
