# Each folder of src/ builds two libraries: its UI-free logic (every .cpp directly in the folder
# and its sub-folders other than forms/) and its windows (forms/). A SHARED folder's logic is one
# shared library, so that the program, tests and the components it loads share its state.
# Tests of a folder live in tests/<folder>/ and build one GoogleTest executable labelled with
# the folder's name.

function(kv_folder name)
  cmake_parse_arguments(KV "SHARED" "" "DEPENDS;QT;FORMS_DEPENDS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${name})
  string(REPLACE "/" "_" target ${name})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(logic_sources "")
  set(form_sources "")
  foreach(f ${all_sources})
    if(f MATCHES "/component\\.cpp$")
      # a component's factory belongs to its loadable module alone (kv_de_component)
      continue()
    elseif(f MATCHES "/forms/")
      list(APPEND form_sources ${f})
    else()
      list(APPEND logic_sources ${f})
    endif()
  endforeach()
  list(FILTER logic_sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(has_cpp ${logic_sources})
  list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
  if(has_cpp)
    if(KV_SHARED)
      add_library(kv_${target} SHARED ${logic_sources})
    else()
      add_library(kv_${target} STATIC ${logic_sources})
    endif()
    target_include_directories(kv_${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(kv_${target} PUBLIC Qt6::Core ${KV_QT} ${KV_DEPENDS})
  else()
    add_library(kv_${target} INTERFACE)
    target_include_directories(kv_${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(kv_${target} INTERFACE Qt6::Core ${KV_QT} ${KV_DEPENDS})
  endif()
  if(form_sources)
    add_library(kv_${target}_forms STATIC ${form_sources})
    target_link_libraries(kv_${target}_forms PUBLIC kv_${target} Qt6::Widgets ${KV_FORMS_DEPENDS})
  endif()
endfunction()

# The real field files that tests read (never write) lie in the repository, so that a fresh clone
# tests on its own; a further folder of real files may be named at run time by KV_FIELD_DIR.
set(KV_FIELD_DIR "${CMAKE_SOURCE_DIR}/tests/fixtures/field")

function(kv_tests name)
  cmake_parse_arguments(KV "" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" target ${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  add_executable(test_${target} ${sources})
  target_link_libraries(test_${target} PRIVATE kv_testsupport ${KV_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${target} PRIVATE
    KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KV_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    KV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    KV_FIELD_DIR="${KV_FIELD_DIR}")
  add_test(NAME ${target} COMMAND test_${target})
  set_tests_properties(${target} PROPERTIES LABELS ${name}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A data-unit component "<deliverable>.so" beside the program: its class (logic), its test window
# (forms/) and its factory (forms/component.cpp), on the driver frame. Class and window are
# libraries of their own, so that tests use them directly.
function(kv_de_component naam)
  cmake_parse_arguments(KV "" "" "DEPENDS;FORMS_DEPENDS" ${ARGN})
  kv_folder(drivers/dataunit/${naam} DEPENDS kv_drivers_dataunit_kader ${KV_DEPENDS}
    FORMS_DEPENDS kv_drivers_dataunit_kader_forms ${KV_FORMS_DEPENDS})
  add_library(${naam} MODULE ${CMAKE_SOURCE_DIR}/src/drivers/dataunit/${naam}/forms/component.cpp)
  set_target_properties(${naam} PROPERTIES PREFIX "" BUILD_RPATH "$ORIGIN")
  target_link_libraries(${naam} PRIVATE kv_drivers_dataunit_${naam}_forms)
endfunction()
