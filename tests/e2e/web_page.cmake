# The web page in a real browser; included from tests/CMakeLists.txt.
# web/web_page_test.py builds the page with scripts/web into this build's
# own directory (a second run only relinks) and drives chromium headless
# through it; each screen must equal, pixel for
# pixel, dravo-demo's headless screenshot after the same steps. It skips (status 77) only when
# chromium or emscripten cannot be installed. The page is built by
# emscripten whatever this build's configuration, so the sanitizer build
# does not run it a second time.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND NOT DRAVO_SANITIZE)
  add_test(NAME e2e.web_page
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/web/web_page_test.py
            --root ${PROJECT_SOURCE_DIR} --build-dir ${CMAKE_CURRENT_BINARY_DIR}/web-page-build
            --shots ${CMAKE_CURRENT_BINARY_DIR}/web-shots
            --demo $<TARGET_FILE:dravo-demo>)
  # Installing emscripten and chromium and building the page from scratch
  # take most of this on a 2-core machine; the browser run itself is short.
  set_tests_properties(e2e.web_page PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200)
endif()
