# Where sources live. Core code sits at the top of each subsystem folder and in
# platform/; window code sits in <subsystem>/ui/ and platform/qt/. New files are
# picked up without editing this list.

set(LAYRIX_SUBSYSTEMS app engine grid inputs structure output models xls tools results checks reports)

# The core's floors, lowest first. A core folder may include its own headers
# and those of the folders listed for it; window code (ui/, platform/qt/) may
# include anything. Configure fails on a wrong include, as it does on Qt.
# Every floor may include the generated res/Ids.h (ids are data).
set(LAYRIX_INCLUDES_base     base)
set(LAYRIX_INCLUDES_platform base platform)
set(LAYRIX_INCLUDES_engine   base platform engine)
set(LAYRIX_INCLUDES_app      base platform engine app)
set(LAYRIX_INCLUDES_grid     base platform grid)
set(LAYRIX_INCLUDES_xls      base platform xls)
set(LAYRIX_INCLUDES_inputs    base platform engine app grid xls inputs)
set(LAYRIX_INCLUDES_structure base platform engine app grid xls inputs structure)
set(LAYRIX_INCLUDES_models    base platform engine app grid xls inputs structure models)
set(LAYRIX_INCLUDES_tools     base platform engine app grid xls inputs structure models tools)
# The output module in four floors: results/ (what the view holds and shows),
# then checks/ (the design checks) and reports/ (files, PDF, printouts) side by
# side, and output/ (the view's update, load and pages) on top of them.
set(LAYRIX_INCLUDES_results   base platform engine app grid xls inputs structure models tools results)
set(LAYRIX_INCLUDES_checks    base platform engine app grid xls inputs structure models tools results checks)
set(LAYRIX_INCLUDES_reports   base platform engine app grid xls inputs structure models tools results reports)
set(LAYRIX_INCLUDES_output    base platform engine app grid xls inputs structure models tools results checks reports
                              output)
set(LAYRIX_CORE_FOLDERS base platform ${LAYRIX_SUBSYSTEMS})

# Paths are matched relative to the source folder, so a checkout that itself
# lies under a folder named "ui" still finds its core sources.
function(layrix_collect_core_sources out)
  set(files "")
  foreach(dir ${LAYRIX_CORE_FOLDERS})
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
  foreach(dir ${LAYRIX_CORE_FOLDERS})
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

# Each core file includes only its own floor and the floors below it
# (LAYRIX_INCLUDES_<folder>), so the layers cannot grow a cycle.
function(layrix_assert_layers)
  foreach(dir ${LAYRIX_CORE_FOLDERS})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
         "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(FILTER files EXCLUDE REGEX "(^|/)ui/|^platform/qt/")
    set(allowed ${LAYRIX_INCLUDES_${dir}} res)
    foreach(f ${files})
      file(STRINGS "${CMAKE_SOURCE_DIR}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target "${line}")
        list(FIND allowed "${target}" at)
        if(at EQUAL -1)
          message(FATAL_ERROR "${f} includes ${target}/, which lies above ${dir}/ (${line})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# Every file under res/ (but res/desktop/) becomes a byte array in a generated
# source, reachable by its path relative to res/ (see platform/Resources.h).
function(layrix_embed_resources target resdir)
  add_executable(embed-resources "${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cpp")
  layrix_warnings(embed-resources)
  file(GLOB_RECURSE res_files CONFIGURE_DEPENDS "${resdir}/*")
  set(generated "${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
    COMMAND embed-resources "${resdir}" "${generated}"
    DEPENDS embed-resources ${res_files}
    COMMENT "Embedding resources")
  add_library(${target} STATIC "${generated}")
  layrix_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  layrix_generate_ids(${target} "${resdir}" "${res_files}")
endfunction()

# res/Ids.h, the one header of the named ids (commands, menus, strings, dialog
# controls), generated from the resources that declare them by the program's
# own resource parsers; part of `target`'s sources, so it exists before
# anything that links the target compiles.
function(layrix_generate_ids target resdir res_files)
  add_executable(generate-ids "${CMAKE_SOURCE_DIR}/cmake/GenerateIds.cpp"
    "${CMAKE_SOURCE_DIR}/platform/CommandResources.cpp" "${CMAKE_SOURCE_DIR}/platform/DialogTemplate.cpp"
    "${CMAKE_SOURCE_DIR}/platform/ResourceText.cpp" "${CMAKE_SOURCE_DIR}/platform/Resources.cpp")
  target_include_directories(generate-ids PRIVATE ${CMAKE_SOURCE_DIR})
  set(header "${CMAKE_BINARY_DIR}/generated/res/Ids.h")
  add_custom_command(
    OUTPUT "${header}"
    COMMAND generate-ids "${resdir}" "${header}"
    DEPENDS generate-ids ${res_files}
    COMMENT "Generating res/Ids.h")
  add_custom_target(${target}_ids DEPENDS "${header}")
  add_dependencies(${target} ${target}_ids)
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PUBLIC "${CMAKE_BINARY_DIR}/generated")
endfunction()
