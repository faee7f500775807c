# zq_library(<name> [FOLDERS <folders>...] [DEPS <libs>...]): a static library of every source in
# the current folder, or in the given folders of the source tree.
function(zq_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_SOURCE_DIR}/)
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE globs)
  else()
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zq_test(<folder> [DEPS <libs>...] [SUPPORT <sources>...]): one GoogleTest binary of every test
# source in tests/<folder>, with the extra SUPPORT sources (paths relative to tests/).
function(zq_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(TRANSFORM ARG_SUPPORT PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  set(target test_${folder})
  add_executable(${target} ${srcs} ${ARG_SUPPORT} ${CMAKE_SOURCE_DIR}/tests/support/lsan_defaults.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE ZQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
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
