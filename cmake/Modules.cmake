# Layering: a folder of GL_FOLDERS (top-level CMakeLists.txt) uses only the
# folders listed before it. Each target sees the source tree through a view
# of its own: a folder in the build tree with links to its folder and the
# folders before it, so that an #include of a later folder is refused by the
# compiler. gl_check_layers() also refuses, at configure time, a target that
# links a library of a later folder; the test LayeringCheck scans the
# sources for includes of later folders.

# The GL folder a source folder belongs to (first part of its path below the
# source tree; for tests/<folder> the folder after tests/).
function(gl_folder_of dir out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 first)
  if(first STREQUAL "tests")
    list(LENGTH parts n)
    if(n GREATER 1)
      list(GET parts 1 first)
    endif()
  endif()
  set(${out} ${first} PARENT_SCOPE)
endfunction()

# The include folder seen by the targets of `folder`: links to that folder
# and every folder listed before it in GL_FOLDERS.
function(gl_folder_view folder out)
  set(view ${CMAKE_BINARY_DIR}/gl_views/${folder})
  list(FIND GL_FOLDERS ${folder} index)
  if(index LESS 0)
    message(FATAL_ERROR "${folder} is not listed in GL_FOLDERS (top-level CMakeLists.txt)")
  endif()
  file(MAKE_DIRECTORY ${view})
  # Links are added as folders appear, so a view made before a new folder
  # existed gains it at the next configure.
  foreach(i RANGE ${index})
    list(GET GL_FOLDERS ${i} seen)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${seen} AND NOT EXISTS ${view}/${seen})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${view}/${seen} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# Gives a target the view of the folder it is defined in.
function(gl_use_folder_view target)
  gl_folder_of(${CMAKE_CURRENT_SOURCE_DIR} folder)
  gl_folder_view(${folder} view)
  target_include_directories(${target} PRIVATE ${view})
  set_property(TARGET ${target} PROPERTY GL_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY GL_LAYERED_TARGETS ${target})
endfunction()

# Refuses any layered target that links a library of a folder listed after
# its own. Called once every folder has been added.
function(gl_check_layers)
  get_property(targets GLOBAL PROPERTY GL_LAYERED_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(folder ${t} GL_FOLDER)
    list(FIND GL_FOLDERS ${folder} own)
    get_target_property(libs ${t} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(NOT TARGET ${lib})
        continue()
      endif()
      get_target_property(libFolder ${lib} GL_FOLDER)
      if(NOT libFolder)
        continue()
      endif()
      list(FIND GL_FOLDERS ${libFolder} other)
      if(other GREATER own)
        message(FATAL_ERROR "Layering: ${t} (folder ${folder}) links ${lib} of folder ${libFolder}, "
                            "which GL_FOLDERS lists after ${folder}")
      endif()
    endforeach()
  endforeach()
endfunction()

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
  # A folder laid out before its first sources arrive adds nothing yet.
  if(NOT engine_src AND NOT ui_src)
    return()
  endif()
  # A later folder laid out before its first sources has no library yet: a
  # dependency on it is left out until it has.
  foreach(list M_DEPS M_UI_DEPS)
    set(kept)
    foreach(dep IN LISTS ${list})
      string(REGEX REPLACE "_ui$" "" stem "${dep}")
      if(TARGET ${dep} OR NOT stem IN_LIST GL_FOLDERS)
        list(APPEND kept ${dep})
      endif()
    endforeach()
    set(${list} ${kept})
  endforeach()
  add_library(${name} ${kind} ${engine_src})
  gl_use_folder_view(${name})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${M_DEPS})
  if(ui_src)
    add_library(${name}_ui ${kind} ${ui_src})
    gl_use_folder_view(${name}_ui)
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
  gl_use_folder_view(${exe})
  # Test programs check the product's optimised code; their own code is
  # compiled without optimisation (about half the compile time) and with line
  # tables only. The sanitizer build keeps its own -O1 -g1.
  if(NOT GL_SANITIZE)
    target_compile_options(${exe} PRIVATE -O0 -g1)
  endif()
  # The test entry (tests/support/gtest_main.cpp) sets the offscreen platform,
  # PDF printing and the artifacts folder.
  # Each test carries its folder as a label (ctest -L voucher), so that a
  # build of some test programs only runs theirs (scripts/test.sh --sanitize).
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${folder})
endfunction()
