# The main window FMain: its layout, its tab row, its banners and its menu, each a part of
# its own, and the window that wires their events to the calculation; and the design window FDesign it opens. Links the
# calculation core, the About window with links and printing, and the pictures.
add_library(torvanel_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/F_Design.cpp ${CMAKE_CURRENT_LIST_DIR}/F_Design.h
  ${CMAKE_CURRENT_LIST_DIR}/F_Design_export.cpp ${CMAKE_CURRENT_LIST_DIR}/F_Design_sheets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/drawing_view.cpp ${CMAKE_CURRENT_LIST_DIR}/drawing_view.h
  ${CMAKE_CURRENT_LIST_DIR}/F_Main.cpp ${CMAKE_CURRENT_LIST_DIR}/F_Main.h
  ${CMAKE_CURRENT_LIST_DIR}/banners.cpp ${CMAKE_CURRENT_LIST_DIR}/banners.h
  ${CMAKE_CURRENT_LIST_DIR}/main_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/main_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp ${CMAKE_CURRENT_LIST_DIR}/main_menu.h
  ${CMAKE_CURRENT_LIST_DIR}/page_tabs.cpp ${CMAKE_CURRENT_LIST_DIR}/page_tabs.h
  ${CMAKE_CURRENT_LIST_DIR}/response_page.h
  ${CMAKE_CURRENT_LIST_DIR}/centring.cpp ${CMAKE_CURRENT_LIST_DIR}/centring.h
  ${CMAKE_CURRENT_LIST_DIR}/messages.cpp ${CMAKE_CURRENT_LIST_DIR}/messages.h
  ${CMAKE_CURRENT_LIST_DIR}/spin_field.cpp ${CMAKE_CURRENT_LIST_DIR}/spin_field.h
)
target_include_directories(torvanel_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(torvanel_ui PUBLIC torvanel_calc torvanel_drawing_qt Qt6::Widgets Qt6::PrintSupport)
# The response page is loaded at run time, never linked: building the windows builds it.
add_dependencies(torvanel_ui torvanel_response)
foreach(dep torvanel_about torvanel_res)
  if(TARGET ${dep})
    target_link_libraries(torvanel_ui PUBLIC ${dep})
  endif()
endforeach()
