# The monkey: dravo-demo headless on long random scripts from fixed seeds,
# and the scripts the monkey's findings were cut down to; included from
# tests/CMakeLists.txt. Each run must end with status 0 or 2, in time, with
# no sanitizer report.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME e2e.monkey
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/monkey_check.py
            $<TARGET_FILE:dravo-demo> --seeds 1 2 3 4 5 6 --commands 1500)
  set_tests_properties(e2e.monkey PROPERTIES TIMEOUT 600)
  # The tour's lines mixed in, so the monkey also plays in the later screens.
  add_test(NAME e2e.monkey_guided
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/monkey_check.py
            $<TARGET_FILE:dravo-demo> --seeds 1 2 3 4 --commands 1500
            --guide ${PROJECT_SOURCE_DIR}/scripts/tour.script)
  set_tests_properties(e2e.monkey_guided PROPERTIES TIMEOUT 600)
  file(GLOB DRAVO_MONKEY_FINDINGS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/monkey/*.script)
  if(DRAVO_MONKEY_FINDINGS)
    add_test(NAME e2e.monkey_findings
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/monkey_check.py
              $<TARGET_FILE:dravo-demo> --scripts ${DRAVO_MONKEY_FINDINGS})
    set_tests_properties(e2e.monkey_findings PROPERTIES TIMEOUT 300)
  endif()
endif()
