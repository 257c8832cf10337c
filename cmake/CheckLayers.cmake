# Layering check of the sources: a file of a folder of GL_FOLDERS (or of its
# tests in tests/<folder>) may include only its own folder and the folders
# listed before it. Run as
#   cmake -DGL_FOLDERS="outside;printctl;..." -DGL_ROOT=<source tree> -P CheckLayers.cmake
# Fails with one line per include of a later folder.
#
# Given -DGL_QT_WIDGETS_DIR=<Qt's QtWidgets include folder>,
# -DGL_QT_PRINT_DIR=<its QtPrintSupport folder> and -DGL_PRINT_FOLDER=printctl
# it also refuses, in the engine files of every folder (all but ui/ and the
# programs' app/), an include of a Qt Widgets header, and of a print-support
# header (which brings Widgets along) outside the print control's folder.
#
# With -DGL_SELFTEST=<dir> it writes a small tree into <dir> whose first
# folder includes a later one and whose engine includes a Widgets header
# (beside a window that may), and succeeds only when the check refuses
# exactly those two includes.

function(gl_scan_layers root folders out)
  set(bad "")
  list(LENGTH folders count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET folders ${i} folder)
    set(later "")
    if(i LESS last)
      math(EXPR next "${i} + 1")
      foreach(j RANGE ${next} ${last})
        list(GET folders ${j} f)
        list(APPEND later ${f})
      endforeach()
    endif()
    if(NOT later)
      continue()
    endif()
    list(JOIN later "|" alternatives)
    file(GLOB_RECURSE files ${root}/${folder}/*.h ${root}/${folder}/*.cpp ${root}/tests/${folder}/*.h
         ${root}/tests/${folder}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
      foreach(line IN LISTS lines)
        file(RELATIVE_PATH rel ${root} ${file})
        string(STRIP "${line}" line)
        list(APPEND bad "${rel}: ${line} (folder ${folder} may use only folders listed before it)")
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${bad}" PARENT_SCOPE)
endfunction()

# The Qt header an include line names ("QWidget", "qwidget.h",
# "QtWidgets/QWidget"), or "" for a line that names none.
function(gl_qt_header line out)
  set(name "")
  if(line MATCHES "#[ \t]*include[ \t]*<([A-Za-z0-9_/.]+)>")
    set(name ${CMAKE_MATCH_1})
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Whether the header named by an include belongs to the Qt module whose
# include folder is `dir` (by its module prefix or by a file of that name).
function(gl_header_in_module header dir out)
  get_filename_component(module ${dir} NAME)
  set(found FALSE)
  if(dir AND (header STREQUAL module OR header MATCHES "^${module}/"))
    set(found TRUE)
  elseif(dir AND NOT header MATCHES "/" AND EXISTS ${dir}/${header})
    set(found TRUE)
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(gl_scan_engine_includes root folders widgets print printFolder out)
  set(bad "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files ${root}/${folder}/*.h ${root}/${folder}/*.cpp ${root}/${folder}/*.inc)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH rel ${root}/${folder} ${file})
      if(rel MATCHES "^(ui|app)/")
        continue()
      endif()
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
      foreach(line IN LISTS lines)
        gl_qt_header("${line}" header)
        gl_header_in_module("${header}" "${widgets}" isWidget)
        set(isPrint FALSE)
        if(NOT folder STREQUAL printFolder)
          gl_header_in_module("${header}" "${print}" isPrint)
        endif()
        if(isWidget OR isPrint)
          file(RELATIVE_PATH relRoot ${root} ${file})
          string(STRIP "${line}" line)
          list(APPEND bad "${relRoot}: ${line} (an engine links Qt Core and Sql only, windows belong in ${folder}/ui)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${bad}" PARENT_SCOPE)
endfunction()

if(NOT GL_FOLDERS)
  message(FATAL_ERROR "GL_FOLDERS not given")
endif()
foreach(dir GL_QT_WIDGETS_DIR GL_QT_PRINT_DIR)
  if(NOT ${dir} OR NOT IS_DIRECTORY ${${dir}})
    message(FATAL_ERROR "${dir} (a Qt include folder) not given or missing: '${${dir}}'")
  endif()
endforeach()
if(NOT GL_PRINT_FOLDER)
  message(FATAL_ERROR "GL_PRINT_FOLDER (the print control's folder) not given")
endif()

if(GL_SELFTEST)
  file(REMOVE_RECURSE ${GL_SELFTEST})
  list(GET GL_FOLDERS 0 first)
  list(GET GL_FOLDERS -1 top)
  file(WRITE ${GL_SELFTEST}/${first}/Early.cpp "#include \"${first}/Early.h\"\n#include \"${top}/Late.h\"\n")
  file(WRITE ${GL_SELFTEST}/${first}/Early.h "#pragma once\n#include <QString>\n")
  file(WRITE ${GL_SELFTEST}/${first}/Engine.cpp
       "#include <QSqlQuery>\n#include <QComboBox>\n#include <QPageSize>\n#include <QPrinter>\n")
  file(WRITE ${GL_SELFTEST}/${GL_PRINT_FOLDER}/PrintStep.cpp "#include <QPrinter>\n")
  file(WRITE ${GL_SELFTEST}/${first}/ui/Window.cpp "#include <QWidget>\n#include <QtWidgets/QDialog>\n")
  file(WRITE ${GL_SELFTEST}/${top}/Late.h "#include \"${first}/Early.h\"\n")
  gl_scan_layers(${GL_SELFTEST} "${GL_FOLDERS}" bad)
  gl_scan_engine_includes(${GL_SELFTEST} "${GL_FOLDERS}" "${GL_QT_WIDGETS_DIR}" "${GL_QT_PRINT_DIR}"
                          "${GL_PRINT_FOLDER}" widgets)
  list(LENGTH bad n)
  if(NOT n EQUAL 1 OR NOT bad MATCHES "${first}/Early.cpp: #include \"${top}/Late.h\"")
    message(FATAL_ERROR "The layering check did not refuse exactly the include of a later folder: ${bad}")
  endif()
  list(LENGTH widgets n)
  if(NOT n EQUAL 2 OR NOT widgets MATCHES "${first}/Engine.cpp: #include <QComboBox>"
     OR NOT widgets MATCHES "${first}/Engine.cpp: #include <QPrinter>")
    message(FATAL_ERROR "The layering check did not refuse exactly the Widgets include of an engine: ${widgets}")
  endif()
  message(STATUS "Refused as it should be: ${bad}")
  message(STATUS "Refused as it should be: ${widgets}")
  return()
endif()

gl_scan_layers(${GL_ROOT} "${GL_FOLDERS}" bad)
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Includes of later folders:\n${text}")
endif()
message(STATUS "Every folder includes only itself and the folders before it.")
gl_scan_engine_includes(${GL_ROOT} "${GL_FOLDERS}" "${GL_QT_WIDGETS_DIR}" "${GL_QT_PRINT_DIR}" "${GL_PRINT_FOLDER}"
                        widgets)
if(widgets)
  list(JOIN widgets "\n" text)
  message(FATAL_ERROR "Widgets includes in engines:\n${text}")
endif()
message(STATUS "No engine includes a Qt Widgets header.")
