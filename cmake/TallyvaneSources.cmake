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
