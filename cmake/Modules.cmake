# gl_add_module(<name> [SHARED] [DEPS libs...] [UI_DEPS libs...])
#
# A folder holds its engine sources at the top (*.cpp, linking Qt Core and Sql
# only) and its windows under ui/ (*.cpp, linking Widgets). The engine becomes
# library <name>, the windows library <name>_ui. Windows may use the engine,
# never the reverse: the engine target cannot see Qt Widgets.
function(gl_add_module name)
  cmake_parse_arguments(M "SHARED" "" "DEPS;UI_DEPS" ${ARGN})
  set(kind STATIC)
  if(M_SHARED)
    set(kind SHARED)
  endif()
  file(GLOB engine_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
  add_library(${name} ${kind} ${engine_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${M_DEPS})
  if(ui_src)
    add_library(${name}_ui ${kind} ${ui_src})
    target_include_directories(${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::Gui ${M_UI_DEPS})
  endif()
endfunction()

# gl_add_tests(<folder> [DEPS libs...]): one test program per folder of tests/,
# every TEST registered with CTest, windows offscreen.
function(gl_add_tests folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT test_src)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${test_src})
  # A folder's window library exists only once the folder has windows.
  set(deps)
  foreach(dep IN LISTS T_DEPS)
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  target_link_libraries(${exe} PRIVATE ${deps} testsupport GTest::gtest Qt6::Test)
  target_compile_definitions(${exe} PRIVATE GL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The test entry (tests/support/gtest_main.cpp) sets the offscreen platform,
  # PDF printing and the artifacts folder.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
