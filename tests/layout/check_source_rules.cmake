cmake_minimum_required(VERSION 3.25)

# Two rules of src/:
#  - a film source (src/lookup/<source>/) includes no other source's header;
#    it asks the others through the framework in src/lookup;
#  - every online request goes through the request path (ServiceClient): a
#    bare HttpResult appears only in the lookup session, which adds its
#    cancel to every request of a lookup and passes the results on.
set(allowed_bare_results "lookup/SourceSession.h" "lookup/SourceSession.cpp")

set(faults "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file ${files})
  file(STRINGS "${SOURCE_DIR}/${file}" lines)
  if(file MATCHES "^lookup/([^/]+)/")
    set(own "${CMAKE_MATCH_1}")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]lookup/([^/\">]+)/" AND NOT CMAKE_MATCH_1 STREQUAL own)
        list(APPEND faults "${file} includes the source ${CMAKE_MATCH_1}: ${line}")
      endif()
    endforeach()
  endif()
  if(NOT file IN_LIST allowed_bare_results)
    foreach(line ${lines})
      if(line MATCHES "HttpResult")
        list(APPEND faults "${file} asks the HTTP client past the request path: ${line}")
      endif()
    endforeach()
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
