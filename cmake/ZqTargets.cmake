# The table of layers (tests/layering/layers.txt) states which parts each library builds and which
# parts they include, and the list of apps (apps/apps.txt) adds each app's folder to the
# calculator's part and to its library; the project libraries each library links follow from
# them, as ZQ_LAYER_DEPS_<library>, written here at configure time.
set(ZQ_LAYERS ${CMAKE_SOURCE_DIR}/tests/layering/layers.txt)
set(ZQ_LAYERS_CHECK ${CMAKE_SOURCE_DIR}/tests/layering/check_layers.py)
set(ZQ_LAYERS_APPS ${CMAKE_SOURCE_DIR}/apps/apps.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZQ_LAYERS} ${ZQ_LAYERS_CHECK}
                                                                                  ${ZQ_LAYERS_APPS} ${CMAKE_SOURCE_DIR}/tools/app_list.py)
execute_process(COMMAND ${ZQ_PYTHON} ${ZQ_LAYERS_CHECK} --apps ${ZQ_LAYERS_APPS} --library-deps ${ZQ_LAYERS}
                        ${CMAKE_BINARY_DIR}/layering/library_deps.cmake
                RESULT_VARIABLE zq_layers_result)
if(zq_layers_result)
  message(FATAL_ERROR "The table of layers or the list of apps could not be read: ${ZQ_LAYERS} ${ZQ_LAYERS_APPS}")
endif()
include(${CMAKE_BINARY_DIR}/layering/library_deps.cmake)

# zq_write_library_links(<file> <test file> <archive file>): every static library of the build with its source
# folder and the libraries it links, one per line ("<library> <folder>: <libraries>"), for the
# layering test to compare with the table; and every test binary with the libraries it links
# ("<binary> tests: <libraries>"); and every static library with its archive ("<library> <path>"),
# for the check that no symbol is defined in two libraries. Called once every library and test
# binary is defined.
function(zq_write_library_links file test_file archive_file)
  set(lines)
  set(archive_lines)
  set(test_lines)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        get_target_property(libs ${target} LINK_LIBRARIES)
        if(NOT libs)
          set(libs)
        endif()
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
        list(JOIN libs " " libs)
        string(APPEND lines "${target} ${folder}: ${libs}\n")
        string(APPEND archive_lines "${target} $<TARGET_FILE:${target}>\n")
      elseif(type STREQUAL "EXECUTABLE" AND target MATCHES "^test_")
        get_target_property(libs ${target} LINK_LIBRARIES)
        list(JOIN libs " " libs)
        string(APPEND test_lines "${target} tests: ${libs}\n")
      endif()
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${file} CONTENT "${lines}")
  file(GENERATE OUTPUT ${test_file} CONTENT "${test_lines}")
  file(GENERATE OUTPUT ${archive_file} CONTENT "${archive_lines}")
endfunction()

# zq_library(<name> [FOLDERS <folders>...] [EXCLUDE <folders>...] [DEPS <libs>...]): a static
# library of every source in the current folder, or in the given folders of the source tree, less
# those in the EXCLUDE folders (subfolders another library builds), linked to the project
# libraries the table of layers gives it and to the outside libraries DEPS names.
function(zq_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;DEPS" ${ARGN})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_SOURCE_DIR}/)
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE globs)
  else()
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${globs})
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ZQ_LAYER_DEPS_${name}} ${ARG_DEPS})
endfunction()

# zq_test(<folder> [DEPS <libs>...] [SUPPORT <sources>...] [SHARDS <n>] [ALONE <tests>...]): one
# GoogleTest binary of every test source in tests/<folder>, with the extra SUPPORT sources (paths
# relative to tests/). CTest runs the binary as one process, or as <n> processes that each take a
# share of its tests (GoogleTest's sharding), since starting a process per test costs more than
# most tests under the sanitizers; a test named in ALONE relies on a fresh process and runs in one
# of its own. With ZQ_TEST_DISCOVERY on, every test is registered by name for filtering (ctest -R).
function(zq_test folder)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;SUPPORT;ALONE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(TRANSFORM ARG_SUPPORT PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  set(target test_${folder})
  add_executable(${target} ${srcs} ${ARG_SUPPORT} ${CMAKE_SOURCE_DIR}/tests/support/lsan_defaults.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} build_paths GTest::gtest GTest::gtest_main GTest::gmock)
  add_dependencies(${target} ui_fonts)
  if(ZQ_TEST_PCH)
    # The test frameworks' headers are precompiled once, for every test binary: a copy of its own
    # would take each binary over 100 MB and a compile. A header compiled one way serves only code
    # compiled the same way, and the binaries that link Qt are compiled position-independent as Qt
    # asks: so are all of them.
    if(NOT TARGET zq_test_pch)
      file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_pch.cpp CONTENT "")
      add_library(zq_test_pch OBJECT ${CMAKE_BINARY_DIR}/test_pch.cpp)
      target_link_libraries(zq_test_pch PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(zq_test_pch PRIVATE -fPIC)
      target_precompile_headers(zq_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_compile_options(${target} PRIVATE -fPIC)
    target_precompile_headers(${target} REUSE_FROM zq_test_pch)
  endif()
  # A build without the sanitizers (the benchmarks') builds a test binary only when it is named.
  if(NOT ZQ_SANITIZE AND NOT ZQ_TSAN)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  if(ZQ_TEST_DISCOVERY)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(rest)
  foreach(test ${ARG_ALONE})
    add_test(NAME ${target}.${test} COMMAND ${target} --gtest_brief=1 --gtest_filter=${test})
    list(APPEND rest -${test})
  endforeach()
  list(JOIN rest ":" filter)
  set(args --gtest_brief=1)
  if(filter)
    list(APPEND args --gtest_filter=${filter})
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${target})
    if(ARG_SHARDS GREATER 1)
      set(name ${target}.${shard})
    endif()
    add_test(NAME ${name} COMMAND ${target} ${args})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# zq_images(<target> <name> <header>): the images authored in resources/images/<name>.txt, turned
# by tools/gen_images.py into a source of the target that defines what <header> declares.
function(zq_images target name header)
  set(source ${CMAKE_SOURCE_DIR}/resources/images/${name}.txt)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}_images.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${ZQ_PYTHON} ${CMAKE_SOURCE_DIR}/tools/gen_images.py ${source} ${output} ${header}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_images.py ${source}
    COMMENT "Generating the images of ${name}.txt"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
