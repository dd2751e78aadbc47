# Runs one fuzz target as its ctest test: first every regression input of its family and every
# input of its checked-in corpus, once each, so a fault found before fails the run every time
# rather than only when the exploration happens on it again; then an exploration from the
# corpus for the given time. Any crash, sanitizer report, leak, hang or runaway allocation fails
# the run. Called as
#   cmake -D FUZZER=<binary> -D REGRESSIONS=<dir> -D CORPUS=<dir> -D DISCOVERED=<dir>
#         -D FINDINGS=<dir> -D SECONDS=<n> -D INPUT_SECONDS=<n> -D MALLOC_LIMIT_MB=<n>
#         -D RSS_LIMIT_MB=<n> -P RunFuzzTarget.cmake
foreach(variable FUZZER REGRESSIONS CORPUS DISCOVERED FINDINGS SECONDS INPUT_SECONDS MALLOC_LIMIT_MB RSS_LIMIT_MB)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunFuzzTarget.cmake: ${variable} is required")
    endif()
endforeach()

set(limits -timeout=${INPUT_SECONDS} -malloc_limit_mb=${MALLOC_LIMIT_MB} -rss_limit_mb=${RSS_LIMIT_MB})

# Hidden files (a placeholder that keeps an empty folder in the repository) are no inputs.
file(GLOB known LIST_DIRECTORIES false "${REGRESSIONS}/*" "${CORPUS}/*")
list(FILTER known EXCLUDE REGEX "/\\.[^/]*$")
list(LENGTH known count)
message(STATUS "Replaying ${count} regression and corpus inputs")

if(count GREATER 0)
    execute_process(COMMAND "${FUZZER}" ${limits} ${known} RESULT_VARIABLE replayed)
    if(NOT replayed EQUAL 0)
        message(FATAL_ERROR "A regression or corpus input is found at fault again (${replayed})")
    endif()
endif()

execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} ${limits} -print_final_stats=1 -artifact_prefix=${FINDINGS}/
            "${DISCOVERED}" "${CORPUS}"
    RESULT_VARIABLE explored)
if(NOT explored EQUAL 0)
    message(FATAL_ERROR "The exploration found a fault (${explored}); its input is in ${FINDINGS}")
endif()
