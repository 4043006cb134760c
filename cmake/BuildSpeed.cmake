# Build time. Most of a file's compile time goes to parsing the same large
# headers again (the standard library, GoogleTest, Qt); each target
# precompiles the ones of its tier once.
option(LAYRIX_PCH "Precompile the common headers of each tier" ON)

set(LAYRIX_PCH_CORE <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <functional> <map>
    <memory> <optional> <span> <string> <string_view> <utility> <vector>)
set(LAYRIX_PCH_QT <QApplication> <QDialog> <QKeyEvent> <QLabel> <QMouseEvent> <QPainter> <QString>
    <QWidget>)
set(LAYRIX_PCH_TEST <filesystem> <fstream> <gtest/gtest.h>)

# layrix_precompile(target CORE [QT] [TEST])
function(layrix_precompile target)
  if(NOT LAYRIX_PCH)
    return()
  endif()
  set(headers "")
  foreach(tier ${ARGN})
    list(APPEND headers ${LAYRIX_PCH_${tier}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  layrix_precompiled_warnings(${target})
endfunction()

# Uses the precompiled headers of `donor`, which must compile with the same
# options and definitions.
function(layrix_precompile_reuse target donor)
  if(LAYRIX_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    layrix_precompiled_warnings(${target})
  endif()
endfunction()

# Once the standard headers come precompiled, GCC 12 no longer keeps quiet
# about its own false alarms inside the standard library: out-of-bounds and
# overlapping copies in std::string that cannot happen (the same code compiles
# clean from plain headers). Those checks stay off there; the clang build
# keeps its bounds warnings for the core and the tests, and the sanitizers
# check every access those tests make.
function(layrix_precompiled_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()

# Full debug information takes about a third of the compile time; line tables
# are all a stack trace needs (a sanitizer's report, a crash). CI builds with
# line tables only.
option(LAYRIX_LINE_TABLES "Debug information as line tables only" OFF)
if(LAYRIX_LINE_TABLES)
  add_compile_options(-g1)
endif()
