# Helpers shared by every folder: one static library per folder, tests per folder.

set(QUILLOR_WARNINGS -Wall -Wextra)

function(quillor_common target)
  if(QUILLOR_FUZZ)
    # clang has no -fexec-charset: it compiles the copies of quillor_quellen,
    # whose literals already hold Windows-1252 bytes.
    target_compile_options(${target} PRIVATE ${QUILLOR_WARNINGS} -Wno-invalid-source-encoding)
    target_include_directories(${target} PUBLIC ${QUILLOR_CP1252_DIR} ${CMAKE_BINARY_DIR}/generated)
    add_dependencies(${target} quillor_cp1252_header)
  else()
    target_compile_options(${target} PRIVATE ${QUILLOR_WARNINGS}
      -finput-charset=UTF-8 -fexec-charset=CP1252)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  endif()
endfunction()

# quillor_quellen(var files...): the files to compile. In the fuzz build each
# file of the source tree is replaced by its Windows-1252 copy below
# QUILLOR_CP1252_DIR (made by quillor_cp1252 when the file changes); generated
# files stay as they are. Elsewhere the files themselves.
function(quillor_quellen var)
  if(NOT QUILLOR_FUZZ)
    set(${var} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(out "")
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(FIND "${src}" "${CMAKE_BINARY_DIR}/" im_build)
    if(rel MATCHES "^[.][.]/" OR im_build EQUAL 0)
      list(APPEND out ${src})
      continue()
    endif()
    set(kopie ${QUILLOR_CP1252_DIR}/${rel})
    add_custom_command(OUTPUT ${kopie}
      COMMAND quillor_cp1252 ${src} ${kopie}
      DEPENDS ${src} quillor_cp1252 VERBATIM)
    list(APPEND out ${kopie})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

function(quillor_use_wx target)
  target_include_directories(${target} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} PUBLIC ${wxWidgets_DEFINITIONS} wxNO_IMPLICIT_WXSTRING_ENCODING)
  target_compile_options(${target} PUBLIC ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} PUBLIC ${wxWidgets_LIBRARIES})
  target_precompile_headers(${target} PRIVATE <wx/wx.h>)
endfunction()

# quillor_library(name folder [WX] [FOLDERS ...] [DEPS ...]): every .cpp
# directly in folder and in the further FOLDERS that exist.
function(quillor_library name folder)
  cmake_parse_arguments(Q "WX" "" "FOLDERS;DEPS" ${ARGN})
  set(srcs)
  foreach(f ${folder} ${Q_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${f}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  quillor_quellen(srcs ${srcs})
  add_library(${name} STATIC ${srcs})
  quillor_common(${name})
  if(Q_WX)
    quillor_use_wx(${name})
  endif()
  if(Q_DEPS)
    target_link_libraries(${name} PUBLIC ${Q_DEPS})
  endif()
endfunction()

# quillor_tests(label folder [DEPS ...] [GUI_DEPS ...] [RUNS_PROGRAM name ...]):
# every *_test.cpp is one test program linking DEPS; files ending in
# _gui_test.cpp need a display, link GUI_DEPS as well and get the label gui.
# Tests whose names match QUILLOR_CLIPBOARD_TESTS use the display's clipboard,
# which every test on the display shares: CTest runs them one at a time.
# The programs named in RUNS_PROGRAM (file names without .cpp) start the built
# program and wait for it to be built; no other test does.
function(quillor_tests label folder)
  cmake_parse_arguments(Q "" "" "DEPS;GUI_DEPS;RUNS_PROGRAM" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(t ${label}_${base})
    string(REGEX MATCH "_gui_test$" is_gui ${base})
    if(is_gui AND NOT QUILLOR_GUI)
      continue()
    endif()
    add_executable(${t} ${src})
    quillor_common(${t})
    target_link_libraries(${t} PRIVATE ${Q_DEPS} quillor_testsupport GTest::gtest GTest::gmock)
    if(QUILLOR_GUI)
      # where the built program lives (its folder holds the test pictures too)
      target_compile_definitions(${t} PRIVATE QUILLOR_EXE="$<TARGET_FILE:quillor>")
      if(base IN_LIST Q_RUNS_PROGRAM)
        add_dependencies(${t} quillor)
      endif()
    endif()
    if(is_gui)
      target_link_libraries(${t} PRIVATE ${Q_GUI_DEPS} quillor_testsupport_gui)
      set(labels "${label};gui")
    else()
      target_link_libraries(${t} PRIVATE GTest::gtest_main)
      set(labels "${label}")
    endif()
    gtest_discover_tests(${t} TEST_LIST ${t}_TESTS DISCOVERY_TIMEOUT 60)
    # Properties handed to the discovery lose the list separator of the
    # labels on the way to set_tests_properties; a file of our own, read by
    # CTest after the discovered tests, sets labels and time limit instead.
    set(props ${CMAKE_CURRENT_BINARY_DIR}/${t}_properties.cmake)
    file(WRITE ${props}
      "if(${t}_TESTS)\n"
      "  set_tests_properties(\${${t}_TESTS} PROPERTIES LABELS \"${labels}\" TIMEOUT 120)\n"
      "  foreach(n IN LISTS ${t}_TESTS)\n"
      "    if(n MATCHES \"${QUILLOR_CLIPBOARD_TESTS}\")\n"
      "      set_tests_properties(\"\${n}\" PROPERTIES RESOURCE_LOCK zwischenablage)\n"
      "    endif()\n"
      "  endforeach()\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
  endforeach()
endfunction()
