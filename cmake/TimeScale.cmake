# The one factor of the tests' deadlines, WALDCI_TIME_SCALE (default 1), as
# the tests read it when they run (scripts/lib/time_scale.py,
# tests/ui/TimeScale.h). ctest's own time limits are fixed when CMake
# configures, so they take the factor found then: configure with the same
# WALDCI_TIME_SCALE as the tests run with.
set(WALDCI_TIME_SCALE "$ENV{WALDCI_TIME_SCALE}")
if(WALDCI_TIME_SCALE STREQUAL "")
  set(WALDCI_TIME_SCALE 1)
endif()
if(NOT WALDCI_TIME_SCALE MATCHES "^[0-9]*\\.?[0-9]+$" OR WALDCI_TIME_SCALE EQUAL 0)
  message(FATAL_ERROR "WALDCI_TIME_SCALE=${WALDCI_TIME_SCALE} is not a number above 0")
endif()

# waldci_scaled_timeout(VARIABLE SECONDS): VARIABLE is SECONDS times the
# factor, in whole seconds.
function(waldci_scaled_timeout variable seconds)
  # math() takes integers only: the factor in thousandths.
  string(REGEX MATCH "^([0-9]*)\\.?([0-9]*)$" _ "${WALDCI_TIME_SCALE}")
  set(whole "${CMAKE_MATCH_1}")
  string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 thousandths)
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  math(EXPR scaled "(${seconds} * (${whole} * 1000 + 1${thousandths} - 1000) + 999) / 1000")
  set(${variable} ${scaled} PARENT_SCOPE)
endfunction()
