# zolv_qt_support: cursors, fonts and accessibility helpers of the Qt front end, with their pictures.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(zolv_qt_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cursors.cpp ${CMAKE_CURRENT_LIST_DIR}/cursors.h
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/accessibility.cpp ${CMAKE_CURRENT_LIST_DIR}/accessibility.h
  ${PROJECT_SOURCE_DIR}/ui/resources/pictures.qrc)
set_target_properties(zolv_qt_support PROPERTIES AUTORCC ON)
target_include_directories(zolv_qt_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zolv_qt_support PUBLIC zolv_engine Qt6::Widgets)
