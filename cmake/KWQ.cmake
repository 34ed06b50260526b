# Shared build settings: warnings, sanitizers and the test helper.

set(KWQ_WARNINGS -Wall -Wextra)
if(KWQ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Apply the project's warning flags to one of our own targets.
function(kwq_warnings target)
  target_compile_options(${target} PRIVATE ${KWQ_WARNINGS})
endfunction()

# Collect the sources of one folder (headers included, so moc sees them).
function(kwq_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.c ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

set(KWQ_TEST_ROOT_BASE ${CMAKE_BINARY_DIR}/testroots)
file(MAKE_DIRECTORY ${KWQ_TEST_ROOT_BASE})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# kwq_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>] [LABELS <labels>])
# Builds one Qt Test executable and registers it with CTest. Every test runs
# under a temporary device root (see tests/support/testroot.h).
function(kwq_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE kwqtestsupport Qt5::Test ${T_LIBS})
  kwq_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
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
    LABELS "${T_LABELS}")
endfunction()
