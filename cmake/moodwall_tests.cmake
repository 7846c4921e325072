# One test executable per test file in a folder of tests/.
#   <name>_tests.cpp     engine tests: run with no display at all.
#   <name>_ui_tests.cpp  window tests: need the X server that scripts/test
#                        starts; they link the GUI and its test main.
# The target engine_tests builds every engine test and what they run.
function(mw_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;UI_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_tests.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
      MW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MW_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    if(name MATCHES "_ui_tests$")
      target_link_libraries(${name} PRIVATE ${ARG_UI_LIBS} mw_gui mw_gui_test_main GTest::gtest)
      set_tests_properties(${name} PROPERTIES LABELS gui RUN_SERIAL TRUE)
    else()
      target_link_libraries(${name} PRIVATE ${ARG_LIBS} mw_test_support GTest::gtest GTest::gtest_main)
      set_tests_properties(${name} PROPERTIES LABELS engine ENVIRONMENT "DISPLAY=")
      set_property(GLOBAL APPEND PROPERTY MW_ENGINE_TESTS ${name})
    endif()
  endforeach()
endfunction()
