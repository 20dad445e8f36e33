# Stages the toolkit's public headers for installation.
#
# In the source tree the headers include each other by folder, with src/ on
# the include path: #include "windows/windows.h". Installed, they live under
# include/dravo/ and a program puts only include/ on its path, so that
# nothing named "windows/windows.h" can clash with its own files. The staged
# copies therefore say #include <dravo/windows/windows.h>; nothing else in
# them changes.
#
#   dravo_stage_headers(SOURCE_DIR STAGE_DIR HEADERS...)
# copies each header (a path relative to SOURCE_DIR) to STAGE_DIR with its
# includes rewritten; an unchanged header keeps its time stamp, and a staged
# header whose source is gone is removed.
function(dravo_stage_headers source_dir stage_dir)
  file(GLOB_RECURSE staged RELATIVE "${stage_dir}" "${stage_dir}/*.h")
  foreach(header IN LISTS staged)
    if(NOT header IN_LIST ARGN)
      file(REMOVE "${stage_dir}/${header}")
    endif()
  endforeach()
  foreach(header IN LISTS ARGN)
    file(READ "${source_dir}/${header}" text)
    string(REGEX REPLACE "#include \"([a-z_]+/[a-z0-9_]+\\.h)\"" "#include <dravo/\\1>" text
           "${text}")
    set(target "${stage_dir}/${header}")
    set(old "")
    if(EXISTS "${target}")
      file(READ "${target}" old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${target}" "${text}")
    endif()
  endforeach()
endfunction()
