# vg_precompile_headers(<target> [<header>...])
# Parses the headers most sources include once per target, under clang only: GCC's precompiled
# headers (hundreds of MB with the sanitizers) cost more to load in every source than they save.
function(vg_precompile_headers target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h ${ARGN})
  endif()
endfunction()

# vg_add_library(<target> STATIC|SHARED [EXPORT_MAP <file>] [LINKS <libs>...])
# Builds the library from every source of the calling folder (not its subfolders, which are
# targets of their own). Headers of the folder are found as "<folder>/<header>.h" from the root.
# A shared library names its exports in a linker version script (EXPORT_MAP): templates of the
# standard library keep default visibility under -fvisibility=hidden and would leak otherwise.
function(vg_add_library target kind)
  cmake_parse_arguments(ARG "" "EXPORT_MAP" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose first sources are still being written links as an empty interface.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${target} ${kind} ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  vg_precompile_headers(${target})
  if(ARG_EXPORT_MAP)
    set(map ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXPORT_MAP})
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

# vg_add_test(<target> [GUI|SHELL] [TIMEOUT <seconds>] [OWN_PROCESS <Suite.Test>...] [LINKS <libs>...])
# One test executable per library, from every source of the calling folder, registered with CTest
# as one test: a process per test case would spend most of its time starting up under the
# sanitizers. GUI tests run under a QApplication, SHELL tests under the program's own application
# object, the others under a QCoreApplication. Every main gives its program a HOME and XDG folders
# of its own (tests/support/PrivateHome.h), in CTest and by hand, and aims the LAN search at
# loopback. TIMEOUT (default 120) ends a program that hangs: several times what it takes in the
# sanitized build under CI's load, so that only a fault reaches it, and far below the whole run's.
# CTest runs each program under tests/support/run-gtest, which fails a run that ended before
# GoogleTest's end, whatever its exit status. The tests named in OWN_PROCESS, those that signal
# their own process, run in a CTest test of their own each, "<target>.<Suite.Test>", and not with
# the program's others: a fault that ends the process there ends no other test with it.
function(vg_add_test target)
  cmake_parse_arguments(ARG "GUI;SHELL" "TIMEOUT" "OWN_PROCESS;LINKS" ${ARGN})
  if(ARG_SHELL)
    set(main vg_testmain_shell)
  elseif(ARG_GUI)
    set(main vg_testmain_gui)
  else()
    set(main vg_testmain)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} ${main} GTest::gtest GTest::gmock)
  vg_precompile_headers(${target} <gtest/gtest.h> <gmock/gmock.h>)
  # A test source per translation unit: tests bring whole namespaces in, which in a batch would
  # change what a later source's calls resolve to.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  set(run ${PROJECT_SOURCE_DIR}/tests/support/run-gtest $<TARGET_FILE:${target}> --gtest_brief=1)
  set(tests ${target})
  if(ARG_OWN_PROCESS)
    list(JOIN ARG_OWN_PROCESS ":" alone)
    add_test(NAME ${target} COMMAND ${run} --gtest_filter=-${alone})
    foreach(test IN LISTS ARG_OWN_PROCESS)
      add_test(NAME ${target}.${test} COMMAND ${run} --gtest_filter=${test})
      list(APPEND tests ${target}.${test})
    endforeach()
  else()
    add_test(NAME ${target} COMMAND ${run})
  endif()
  set_property(TEST ${tests} PROPERTY TIMEOUT ${ARG_TIMEOUT})
  set_property(TEST ${tests} PROPERTY ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()

# vg_add_resources(<target> MODULE <name> FOLDER <dir>)
# Compiles every file under <dir> (a module's resource folder: strings.xml, menus.xml,
# dialogs/, bitmaps/, icons/, cursors/) into the target's Qt resources under
# ":/vgres/<name>/", where the module's ResourceModule finds its built-in texts and pictures.
function(vg_add_resources target)
  cmake_parse_arguments(ARG "" "MODULE;FOLDER" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_FOLDER}/*)
  list(FILTER files EXCLUDE REGEX "/CMakeLists\\.txt$")
  qt_add_resources(${target} vgres_${ARG_MODULE} PREFIX /vgres/${ARG_MODULE} BASE ${ARG_FOLDER}
                   FILES ${files})
endfunction()

# vg_add_satellite(<target> FOLDER <dir> OUTPUT <file>)
# Builds a satellite resource file from a resource folder laid out as vg_add_resources expects
# (rcc --binary, files at the root of the resource tree). Put beside the program as
# "<program>.dll" or beside a library as "<library path up to its last '.'>.rdl", it replaces the
# module's built-in resources.
function(vg_add_satellite target)
  cmake_parse_arguments(ARG "" "FOLDER;OUTPUT" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_FOLDER}/*)
  list(FILTER files EXCLUDE REGEX "/CMakeLists\\.txt$")
  set(qrc "<RCC><qresource prefix=\"/\">\n")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH alias ${ARG_FOLDER} ${f})
    string(APPEND qrc "<file alias=\"${alias}\">${f}</file>\n")
  endforeach()
  string(APPEND qrc "</qresource></RCC>\n")
  set(qrcFile ${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc)
  file(GENERATE OUTPUT ${qrcFile} CONTENT "${qrc}")
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND Qt6::rcc --binary -o ${ARG_OUTPUT} ${qrcFile}
    DEPENDS ${files} ${qrcFile}
    COMMENT "Building satellite resources ${ARG_OUTPUT}")
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
