# The GNU toolchain's link flags, one function each, so that a target says what it needs
# and the flags for it are written once.

# Finds the libraries it is linked against in its own folder first (DT_RPATH "$ORIGIN",
# which, unlike DT_RUNPATH, is also searched for what those libraries load). The build and
# the install get the same run path, so CMake leaves none of the room it keeps for
# rewriting one at install time: that room is a trailing ":", an empty entry that the
# loader reads as the current folder.
function(suite_find_libraries_beside target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
                                             INSTALL_RPATH "$ORIGIN")
  target_link_options(${target} PRIVATE -Wl,--disable-new-dtags)
endfunction()

# Carries the C++ runtime inside the program: the dynamic loader then has a few
# milliseconds less to do at every start of a command line run over a map collection.
function(suite_static_cxx_runtime target)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()

# A shared library exports only what PUD_EXPORT (common/export.h) marks, not even the
# symbols of the static libraries it carries.
function(suite_export_marked_only target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
endfunction()
