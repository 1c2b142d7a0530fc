# Every target of ours gets the same warnings; CI turns them into errors.
add_library(mendables_warnings INTERFACE)
target_compile_options(mendables_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(MENDABLES_WERROR)
  target_compile_options(mendables_warnings INTERFACE -Werror)
endif()
if(MENDABLES_SANITIZE)
  target_compile_options(mendables_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mendables_warnings INTERFACE -fsanitize=address,undefined)
endif()

# mendables_module(NAME DIR [DEPS ...]): one static library per engine subsystem or game folder,
# made of every .cpp in DIR. The folders never list their files, so adding one needs no edit here.
function(mendables_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE mendables_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# mendables_tests(NAME DIR LIBS...): one GoogleTest executable of every .cpp in DIR.
function(mendables_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} mendables_test_support GTest::gtest GTest::gmock mendables_warnings)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MENDABLES_ASSETS=${CMAKE_SOURCE_DIR}/assets\\;MENDABLES_BIN=${CMAKE_BINARY_DIR}")
endfunction()
