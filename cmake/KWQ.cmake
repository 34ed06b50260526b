# Shared build settings: warnings, sanitizers and the library and test
# helpers. Every target of the project is made by one of the helpers below
# (or gets kwq_warnings), so the warning flags hold everywhere.

set(KWQ_WARNINGS -Wall -Wextra -Wshadow $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(KWQ_WERROR)
  list(APPEND KWQ_WARNINGS -Werror)
endif()
if(KWQ_SANITIZE)
  # float-cast-overflow is not part of "undefined": a double from a file or
  # the board that does not fit its integer is undefined behaviour too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Apply the project's warning flags to one of our own targets.
function(kwq_warnings target)
  target_compile_options(${target} PRIVATE ${KWQ_WARNINGS})
endfunction()

# kwq_add_library(NAME <name> SOURCES <files...> [FOLDER <folder>]
#                 [PUBLIC <targets...>] [PRIVATE <targets...>])
# Builds one static library from an explicit list of files (headers
# included, so that moc sees them). Its users include headers by their path
# under src/ ("print/gcodefile.h") or, for the files directly in src/, by name.
# A library in a folder of its own names it as FOLDER (relative to the
# calling CMake list): the folder becomes a public include directory, so its
# headers are included by name ("kwqplatform.h" from src/platform/).
function(kwq_add_library)
  cmake_parse_arguments(L "" "NAME;FOLDER" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT L_NAME OR NOT L_SOURCES)
    message(FATAL_ERROR "kwq_add_library needs NAME and SOURCES")
  endif()
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(L_FOLDER)
    target_include_directories(${L_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${L_FOLDER})
  endif()
  target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  kwq_warnings(${L_NAME})
endfunction()

set(KWQ_TEST_ROOT_BASE ${CMAKE_BINARY_DIR}/testroots)
file(MAKE_DIRECTORY ${KWQ_TEST_ROOT_BASE})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# kwq_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>] [LABELS <labels>]
#              [ARGS <arguments...>])
# kwq_add_test(NAME <name> RUN <test executable> ARGS <arguments...> [TIMEOUT <s>] [LABELS <labels>])
# Builds one Qt Test executable and registers it with CTest, run with ARGS
# (Qt Test's function and data-tag selection). The second form registers
# one more run of a test executable already made, so that the parts of a
# long test run side by side. Every test runs under a temporary device
# root (see tests/support/testroot.h).
function(kwq_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT;RUN" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(T_RUN)
    add_test(NAME ${T_NAME} COMMAND ${T_RUN} ${T_ARGS})
  else()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE kwqtestsupport Qt5::Test ${T_LIBS})
    kwq_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
  endif()
  set(_env
    "KWQ_SYSROOT=${KWQ_TEST_ROOT_BASE}"
    "KWQ_PLATFORM=offscreen"
    "QT_QPA_PLATFORM=offscreen"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    "KWQ_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    "ASAN_OPTIONS=fast_unwind_on_malloc=0:detect_leaks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${_env}"
    TIMEOUT ${T_TIMEOUT}
    SKIP_RETURN_CODE 77
    LABELS "${T_LABELS}")
endfunction()

# A test program that skipped some of its tests (KWQ_SKIP_MISSING,
# KWQ_SKIP_MACHINE, kwqroot.skip_missing/skip_machine) and failed none exits
# with 77, which CTest shows as skipped.

# kwq_add_pytest(NAME <name> SCRIPT <file.py> [TIMEOUT <s>] [LABELS <labels>])
# Registers a Python (standard library) test with CTest, under the same
# temporary device root rules as kwq_add_test; its helpers come from
# tests/support/py. It runs the programs this build made.
function(kwq_add_pytest)
  cmake_parse_arguments(T "" "NAME;SCRIPT;TIMEOUT" "LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${T_SCRIPT})
  set(_env
    "KWQ_SYSROOT=${KWQ_TEST_ROOT_BASE}"
    "KWQ_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "KWQ_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support/py"
    "PYTHONDONTWRITEBYTECODE=1"
    "QT_QPA_PLATFORM=offscreen"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    "ASAN_OPTIONS=fast_unwind_on_malloc=0:detect_leaks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${_env}"
    TIMEOUT ${T_TIMEOUT}
    SKIP_RETURN_CODE 77
    LABELS "${T_LABELS}")
endfunction()
