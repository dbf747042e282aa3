# Every folder of a target contributes its files without edits to a shared list,
# so features can be added side by side.
function(tallyvane_collect_sources out_var root)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS
        "${root}/*.cpp" "${root}/*.h")
    set(${out_var} ${_files} PARENT_SCOPE)
endfunction()

# Collects every file below root (relative paths) for a Qt resource.
function(tallyvane_collect_assets out_var root)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*")
    set(${out_var} ${_files} PARENT_SCOPE)
endfunction()

# The application's split into its widget and logic libraries (src/tallyvane_app/CMakeLists.txt
# tells which is which), by a path below src/tallyvane_app/; the tests below tests/tallyvane_app/
# split by the same rule, so a test links the widgets exactly where what it tests does.
# scripts/check-layout holds a copy, to name a test that includes across it.
function(tallyvane_app_widget_side out_var path)
    if(path MATCHES "^([^/]+|features/route/.+|features/[^/]+/presentation/(screens|widgets|forms)/.+)$"
       AND NOT path MATCHES "^injection_container\\.|_form_values\\.(h|cpp)$")
        set(${out_var} TRUE PARENT_SCOPE)
    else()
        set(${out_var} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The sources of one folder are compiled together, as units of up to TALLYVANE_BATCH_FILES
# files (1 compiles every file on its own). Most files here are small, and what each unit
# pays before its first line (loading the precompiled header, 170-300 MB, and the debug info
# of the headers it reaches) was most of its compile. A unit names its files relative to
# include_root, so its text, and with it ccache's key, is the same in every checkout (CMake's
# UNITY_BUILD names them by absolute path: in a clone elsewhere every unit misses ccache's
# direct mode and is preprocessed again, for no faster cold build). A folder's files share one
# unit: file-local names must differ between them.
set(TALLYVANE_BATCH_FILES 10 CACHE STRING "Most source files compiled as one unit")
function(tallyvane_batch_sources target include_root)
    if(TALLYVANE_BATCH_FILES LESS 2)
        return()
    endif()
    get_target_property(_sources ${target} SOURCES)
    set(_folders)
    foreach(_file IN LISTS _sources)
        if(NOT _file MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(_file "${_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(RELATIVE_PATH _path "${include_root}" "${_file}")
        if(_path MATCHES "^\\.\\./")
            continue()
        endif()
        get_filename_component(_folder "${_path}" DIRECTORY)
        string(MAKE_C_IDENTIFIER "f_${_folder}" _id)
        if(NOT DEFINED _files_${_id})
            list(APPEND _folders ${_id})
        endif()
        list(APPEND _files_${_id} "${_path}")
        set(_absolute_${_id}_${_path} "${_file}")
    endforeach()
    set(_units)
    foreach(_id IN LISTS _folders)
        list(SORT _files_${_id})
        list(LENGTH _files_${_id} _count)
        if(_count LESS 2)
            continue()
        endif()
        math(EXPR _chunks "(${_count} + ${TALLYVANE_BATCH_FILES} - 1) / ${TALLYVANE_BATCH_FILES}")
        math(EXPR _per "(${_count} + ${_chunks} - 1) / ${_chunks}")
        set(_index 0)
        set(_chunk 0)
        set(_text "")
        foreach(_path IN LISTS _files_${_id})
            string(APPEND _text "#include \"${_path}\"\n")
            set_source_files_properties("${_absolute_${_id}_${_path}}" PROPERTIES HEADER_FILE_ONLY ON)
            math(EXPR _index "${_index} + 1")
            math(EXPR _left "${_index} % ${_per}")
            if(_left EQUAL 0 OR _index EQUAL _count)
                set(_unit "${CMAKE_CURRENT_BINARY_DIR}/${target}_units/${_id}_${_chunk}.cpp")
                # Written only when it changes, so a new configure rebuilds nothing.
                file(CONFIGURE OUTPUT "${_unit}" CONTENT "${_text}" @ONLY)
                list(APPEND _units "${_unit}")
                set(_text "")
                math(EXPR _chunk "${_chunk} + 1")
            endif()
        endforeach()
    endforeach()
    target_sources(${target} PRIVATE ${_units})
    # gcc takes an included source for a header, whose file-local types would differ
    # between the units that include it; a unit is the only one to include its files.
    if(_units AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${_units} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
endfunction()
