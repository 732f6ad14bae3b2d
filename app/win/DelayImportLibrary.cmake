# Makes a delay-import library for one DLL from its ordinary import library:
# every name that the import library offers, bound on its first call instead
# of when the program starts.
#
#   cmake -DNM=... -DDLLTOOL=... -DIMPORT_LIBRARY=libuser32.a -DDLL=user32.dll
#         -DOUTPUT=libuser32_delay.a -P DelayImportLibrary.cmake
execute_process(COMMAND "${NM}" --defined-only -g "${IMPORT_LIBRARY}"
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[ \t]__imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
set(names "")
foreach(entry IN LISTS imports)
  string(REGEX REPLACE "^[ \t]__imp_" "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${IMPORT_LIBRARY} names no function")
endif()
list(JOIN names "\n" exports)
file(WRITE "${OUTPUT}.def" "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
execute_process(COMMAND "${DLLTOOL}" --input-def "${OUTPUT}.def" --dllname "${DLL}"
                        --output-delaylib "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
