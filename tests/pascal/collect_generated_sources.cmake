# SPDX-License-Identifier: MIT
# Collects the Pascal sources that the test programs generate, for the test
# that compiles and runs every one of them: the model's, the designer's and
# the command line's test programs whole, and the end-to-end tests that
# convert, run with KEEP_GENERATED_SOURCES naming FOLDER, which is emptied
# first; the golden fixture is added. Fails when a test program fails.
#
#   cmake -DFOLDER=... -DDESIGN_TESTS=... -DDESIGNER_TESTS=... -DCOMMANDS_TESTS=...
#         -DE2E_TESTS=... -DGOLDEN=... -P collect_generated_sources.cmake

foreach(variable FOLDER DESIGN_TESTS DESIGNER_TESTS COMMANDS_TESTS E2E_TESTS GOLDEN)
  if(NOT ${variable})
    message(FATAL_ERROR "collect_generated_sources: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
set(ENV{KEEP_GENERATED_SOURCES} "${FOLDER}")

set(failed FALSE)
# run(PROGRAM ARGS...): runs a test program briefly; its report when it fails.
function(run program)
  execute_process(COMMAND "${program}" --gtest_brief=1 ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message("${program} ${ARGN} failed (${status}):\n${output}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()
run("${DESIGN_TESTS}")
run("${DESIGNER_TESTS}")
run("${COMMANDS_TESTS}")
run("${E2E_TESTS}" "--gtest_filter=EditAndConvertE2e.*:CommandLineProgram.*")
file(COPY "${GOLDEN}" DESTINATION "${FOLDER}")

file(GLOB collected "${FOLDER}/*")
list(LENGTH collected count)
message("${count} files collected in ${FOLDER}")
if(failed)
  message(FATAL_ERROR "a test program failed while the sources were collected")
endif()
