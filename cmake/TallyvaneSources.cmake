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
