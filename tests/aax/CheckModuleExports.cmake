# Fails unless the module's dynamic symbol table defines exactly the ACF entry points.
#   cmake -DNM=<nm> -DMODULE=<file> -P CheckModuleExports.cmake
execute_process(COMMAND "${NM}" -D --defined-only "${MODULE}"
    OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "nm could not read ${MODULE}")
endif()

string(REGEX MATCHALL "[^ \n]+\n" lines "${table}")
set(exported "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" name)
    list(APPEND exported "${name}")
endforeach()
list(SORT exported)

set(expected ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin
    ACFShutdown ACFStartup)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "the module exports [${exported}], expected [${expected}]")
endif()
