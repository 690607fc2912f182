# Checks the desktop tests' sources (every desktop_tests folder under ROOT, its helpers included):
# a desktop test gives each input once and waits for what the desktop or the program shows, never
# for a fixed time. Fails on a helper that clicks or presses again on its own (clickUntil,
# doubleClickUntil, a loop over attempts), on a fixed wait (pumpFor, a pause of xdotool's "sleep"),
# and, outside the helpers' own polling, on a sleep of the thread. Prints each finding.
#   cmake -DROOT=<source tree> -P check_desktop_tests.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "check_desktop_tests: ROOT is not set")
endif()

file(GLOB tops RELATIVE ${ROOT} ${ROOT}/*)
set(sources "")
foreach(top ${tops})
  if(top MATCHES "^(build|\\.)" OR NOT IS_DIRECTORY ${ROOT}/${top})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.h)
  list(FILTER files INCLUDE REGEX "(^|/)desktop_tests/")
  list(APPEND sources ${files})
endforeach()

# What is never written in a desktop test, and why.
set(rules
  "clickUntil|doubleClickUntil" "clicks again on its own"
  "[^A-Za-z_]attempts?[^A-Za-z_]" "gives its input again on its own"
  "pumpFor[ (]" "waits a fixed time"
  "\"sleep\"" "pauses its input for a fixed time")
# The helpers poll the queue between looks; a test itself never sleeps (looked for in the code
# only, outside its texts: an SQL statement may well sleep).
set(code_rules "sleep_for|usleep|nanosleep|(^|[^_A-Za-z])sleep\\(" "sleeps")

set(found 0)
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${line}")
    foreach(kind rules code_rules)
      if(kind STREQUAL "code_rules" AND source MATCHES "/support/")
        continue()
      endif()
      set(checks ${${kind}})
      list(LENGTH checks count)
      math(EXPR last "${count} - 1")
      foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET checks ${i} pattern)
        list(GET checks ${j} why)
        set(text "${line}")
        if(kind STREQUAL "code_rules")
          set(text "${code}")
        endif()
        if(text MATCHES "${pattern}")
          message("${source}:${number}: ${why}: ${line}")
          math(EXPR found "${found} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "check_desktop_tests: ${found} finding(s); a desktop test gives its input once and "
                      "waits for what the desktop shows")
endif()
list(LENGTH sources checked)
message("check_desktop_tests: ${checked} files, no retried input and no fixed waits")
