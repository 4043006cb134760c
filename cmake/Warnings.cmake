# One set of warnings for everything we compile: the program, its tests, the
# benchmarks and the fuzz targets. CI builds with LAYRIX_WERROR=ON, so a new
# warning fails the build instead of scrolling past.
option(LAYRIX_WERROR "Treat compiler warnings as errors" OFF)

function(layrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # GCC's may-be-uninitialized analysis misfires on sanitizer-instrumented
  # code (inside the standard library's <regex>, for one); the plain build
  # keeps the warning, so nothing goes unchecked.
  if(LAYRIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(LAYRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
