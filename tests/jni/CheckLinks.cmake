# cmake -DLIBRARY=FILE -DFORBIDDEN="a;b" -P CheckLinks.cmake: fails when the shared library needs
# (DT_NEEDED) a library whose name starts with one of FORBIDDEN.
execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic}")
message(STATUS "${LIBRARY} needs: ${needed}")
foreach(name ${FORBIDDEN})
  if(needed MATCHES "\\[${name}")
    message(FATAL_ERROR "the library needs ${name}, which it does not use")
  endif()
endforeach()
