# Installs the toolkit's public headers; the install step runs this.
#
# In the source tree the headers include each other by folder, with src/ on
# the include path: #include "windows/windows.h". Installed, they live under
# include/dravo/ and a program puts only include/ on its path, so that
# nothing named "windows/windows.h" can clash with its own files. The
# installed copies therefore say #include <dravo/windows/windows.h>; nothing
# else in them changes.
#
#   dravo_install_headers(SOURCE_DIR STAGE_ROOT INCLUDE_DIR)
# copies every header under SOURCE_DIR but the platform's internal ones
# (*_internal.h) and the web host's, with the includes rewritten, to a
# directory of its own under STAGE_ROOT (two installs at once never share one), and installs them
# from there as INCLUDE_DIR/dravo/ below the install prefix, keeping the
# folders.
function(dravo_install_headers source_dir stage_root include_dir)
  file(GLOB_RECURSE headers RELATIVE "${source_dir}" "${source_dir}/*.h")
  list(FILTER headers EXCLUDE REGEX "_internal\\.h$")
  # The web page's host exists only in the web build, which installs nothing.
  list(FILTER headers EXCLUDE REGEX "^platform/host_web\\.h$")
  string(RANDOM LENGTH 12 tag)
  set(stage "${stage_root}/${tag}")
  foreach(header IN LISTS headers)
    file(READ "${source_dir}/${header}" text)
    string(REGEX REPLACE "#include \"([a-z_]+/[a-z0-9_]+\\.h)\"" "#include <dravo/\\1>" text
           "${text}")
    file(WRITE "${stage}/dravo/${header}" "${text}")
  endforeach()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${include_dir}" TYPE DIRECTORY
       FILES "${stage}/dravo")
  file(REMOVE_RECURSE "${stage}")
  # file(INSTALL) lists what it installed for install_manifest.txt.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
