# Turns the manual page into plain text with Windows line ends:
#   cmake -DGROFF=program -DPAGE=page -DTEXT=text -P this
# unhyphenated, without the overstrikes of bold and underline, as a text viewer shows it.
execute_process(COMMAND ${GROFF} -man -rHY=0 -Tascii -P-c -P-b -P-u ${PAGE}
                OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${PAGE}: ${status}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT}.new "${text}")
file(RENAME ${TEXT}.new ${TEXT})
