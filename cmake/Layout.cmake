# Where sources live. Core code sits at the top of each subsystem folder and in
# platform/; window code sits in <subsystem>/ui/ and platform/qt/. New files are
# picked up without editing this list.

set(LAYRIX_SUBSYSTEMS app engine grid inputs structure output models xls tools)

# Paths are matched relative to the source folder, so a checkout that itself
# lies under a folder named "ui" still finds its core sources.
function(layrix_collect_core_sources out)
  set(files "")
  foreach(dir platform ${LAYRIX_SUBSYSTEMS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "(^|/)ui/|^platform/qt/")
  list(TRANSFORM files PREPEND "${CMAKE_SOURCE_DIR}/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(layrix_collect_ui_sources out)
  set(files "")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/qt/*.cpp")
  list(APPEND files ${found})
  foreach(dir ${LAYRIX_SUBSYSTEMS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/ui/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "/app/ui/LayrixMain\\.cpp$")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The core never includes a Qt header: refuse to configure if one slips in.
function(layrix_assert_no_qt sources)
  set(all ${sources})
  foreach(dir platform ${LAYRIX_SUBSYSTEMS})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    list(FILTER headers EXCLUDE REGEX "(^|/)ui/|^platform/qt/")
    list(TRANSFORM headers PREPEND "${CMAKE_SOURCE_DIR}/")
    list(APPEND all ${headers})
  endforeach()
  foreach(f ${all})
    file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
    if(hits)
      message(FATAL_ERROR "Core file includes Qt: ${f}: ${hits}")
    endif()
  endforeach()
endfunction()

# Every file under res/ (but res/desktop/) becomes a byte array in a generated
# source, reachable by its path relative to res/ (see platform/Resources.h).
function(layrix_embed_resources target resdir)
  add_executable(embed-resources "${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cpp")
  file(GLOB_RECURSE res_files CONFIGURE_DEPENDS "${resdir}/*")
  set(generated "${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND embed-resources "${resdir}" "${generated}"
    DEPENDS embed-resources ${res_files}
    COMMENT "Embedding resources")
  add_library(${target} STATIC "${generated}")
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
