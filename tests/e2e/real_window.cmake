# The real window, tested under Xvfb and driven by xdotool; included from
# tests/CMakeLists.txt. The test skips (status 77) where the X tools are missing.
find_package(X11 QUIET)
if(X11_FOUND)
  # Closes a window as a window manager would (none runs under Xvfb).
  add_executable(x11_close_window ${CMAKE_CURRENT_LIST_DIR}/x11_close_window.c)
  target_link_libraries(x11_close_window PRIVATE X11::X11)
  set(DRAVO_CLOSE_WINDOW_TOOL $<TARGET_FILE:x11_close_window>)
else()
  set(DRAVO_CLOSE_WINDOW_TOOL "")
endif()
# The pointer alone on the real window, printing the clicks it takes in.
add_executable(click_probe ${CMAKE_CURRENT_LIST_DIR}/tools/click_probe.cpp)
target_link_libraries(click_probe PRIVATE dravo_toolkit dravo_host_sdl)
add_test(NAME e2e.real_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/real_window_test.sh $<TARGET_FILE:dravo-demo>
          "${DRAVO_CLOSE_WINDOW_TOOL}" $<TARGET_FILE:click_probe>)
# SDL and the X libraries keep allocations to the end of the process; the
# leak checker of the sanitizer build would report them as ours.
set_tests_properties(e2e.real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The demonstration's first pass, every screen awaited in screenshots.
add_test(NAME e2e.real_window_tour
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/real_window_tour_test.sh $<TARGET_FILE:dravo-demo>)
set_tests_properties(e2e.real_window_tour PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# A session recorded in the window and replayed headless to the same screen.
add_test(NAME e2e.recording_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/recording_window_test.sh $<TARGET_FILE:dravo-demo>
          "${DRAVO_CLOSE_WINDOW_TOOL}")
set_tests_properties(e2e.recording_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# Shift+Insert types the clipboard (set with xclip) into a text field.
add_test(NAME e2e.paste_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/paste_window_test.sh $<TARGET_FILE:dravo-demo>
          "${DRAVO_CLOSE_WINDOW_TOOL}")
set_tests_properties(e2e.paste_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
