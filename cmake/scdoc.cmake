# Turns a manual page source into roff: cmake -DSCDOC=program -DSOURCE=page.scd -DPAGE=page -P this
# scdoc reads the source on stdin and writes the page on stdout, which a custom command cannot
# redirect without a shell.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${PAGE}.new
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${PAGE}.new)
  message(FATAL_ERROR "scdoc failed on ${SOURCE}: ${status}")
endif()
file(RENAME ${PAGE}.new ${PAGE})
