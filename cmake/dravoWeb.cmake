# The web page: the demo compiled to WebAssembly by emscripten, on the web
# host (src/hosts/host_web.cpp), served with web/index.html.
#
# The program ends through an exception (EndProgram), so everything is
# compiled with exception support. Its blocking waits become sleeps through
# ASYNCIFY; dravo_web_sleep is the one import that may sleep.

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(DRAVO_HOST_CXX c++ CACHE STRING
    "The build machine's C++ compiler, for the tools that run during the build")

# dravo_host_tool(NAME SOURCE LINK-FLAGS...): builds a tool that runs on the
# build machine (emscripten's output would not); its path goes to NAME_PATH.
function(dravo_host_tool Name Source)
  set(Out ${CMAKE_BINARY_DIR}/host-tools/${Name})
  add_custom_command(
    OUTPUT ${Out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
    COMMAND ${DRAVO_HOST_CXX} -std=c++20 -O1 ${CMAKE_SOURCE_DIR}/${Source} -o ${Out} ${ARGN}
    DEPENDS ${CMAKE_SOURCE_DIR}/${Source}
    COMMENT "Building ${Name} for the build machine")
  set(${Name}_PATH ${Out} PARENT_SCOPE)
endfunction()

# dravo_web_page(TARGET): TARGET becomes the page in build-dir/web: its .js
# and .wasm, the stroked font embedded, and web/index.html beside them.
function(dravo_web_page Target)
  set(PageDir ${CMAKE_BINARY_DIR}/web)
  set_target_properties(${Target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PageDir} SUFFIX .js)
  target_link_options(${Target} PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['dravo_web_sleep']"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    --embed-file ${DRAVO_STROKED_FONT}@${DRAVO_STROKED_FONT})
  add_custom_command(
    OUTPUT ${PageDir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${PageDir}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
    COMMENT "Copying the page")
  add_custom_target(${Target}-page ALL DEPENDS ${PageDir}/index.html)
endfunction()
