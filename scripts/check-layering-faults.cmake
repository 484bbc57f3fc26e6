# The layering check's own test: a small tree under the real docs/architecture.md, with includes
# it must refuse (inner headers from outside their module, one host's files from another) and
# includes it must let through (a host's use of hosts/shared). Fails unless each refused include is named
# with its file and line, and nothing allowed is.
#   cmake -DROOT=<source root> -DWORK=<scratch folder> -P scripts/check-layering-faults.cmake
if(NOT ROOT OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DROOT=<source root> -DWORK=<scratch folder> -P check-layering-faults.cmake")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/docs)
file(COPY ${ROOT}/docs/architecture.md DESTINATION ${WORK}/docs)

# file | its text ("\n" between lines)
set(tree
    "engine/core/detail/Inner.h|#pragma once"
    "engine/core/Outer.h|#pragma once\n#include \"engine/core/detail/Inner.h\""
    "engine/ui/Widgetish.cpp|#include \"engine/core/Outer.h\"\n#include \"engine/core/detail/Inner.h\""
    "engine/ui/detail/deeper/Lost.h|#pragma once"
    "game/play/Scene.cpp|#include \"engine/core/Outer.h\"\n\n#include \"engine/core/detail/Inner.h\""
    "game/data/Store.cpp|#include \"engine/platform/detail/Backend.h\""
    "game/app/Base.cpp|#include \"game/data/detail/Hidden.h\""
    "hosts/desktop/Host.cpp|#include \"engine/render/Backend.h\"\n#include \"engine/render/detail/Gpu.h\""
    "hosts/web/Page.cpp|#include \"hosts/shared/Route.h\"\n#include \"engine/ui/detail/Reader.h\""
    "hosts/android/Probe.cpp|#include \"hosts/shared/Route.h\"\n#include \"hosts/desktop/Host.h\"")
foreach(entry IN LISTS tree)
  string(REGEX MATCH "^([^|]+)\\|(.*)$" _ "${entry}")
  set(path ${CMAKE_MATCH_1})
  string(REPLACE "\\n" "\n" text "${CMAKE_MATCH_2}")
  file(WRITE ${WORK}/${path} "${text}\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${ROOT}/scripts/check-layering.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")

set(expected
    "engine/ui/Widgetish.cpp:2: #include \"engine/core/detail/Inner.h\": engine/core/detail holds the inner headers of engine/core, which engine/ui may not include"
    "game/play/Scene.cpp:3: #include \"engine/core/detail/Inner.h\": engine/core/detail holds the inner headers of engine/core, which game/play may not include"
    "game/data/Store.cpp:1: #include \"engine/platform/detail/Backend.h\": engine/platform/detail holds the inner headers of engine/platform, which game/data may not include"
    "game/app/Base.cpp:1: #include \"game/data/detail/Hidden.h\": game/data/detail has no row in the table of inner headers"
    "hosts/desktop/Host.cpp:2: #include \"engine/render/detail/Gpu.h\": engine/render/detail holds the inner headers of engine/render, which hosts/desktop may not include"
    "hosts/web/Page.cpp:2: #include \"engine/ui/detail/Reader.h\": engine/ui/detail holds the inner headers of engine/ui, which hosts/web may not include"
    "hosts/android/Probe.cpp:2: #include \"hosts/desktop/Host.h\": hosts/android may not include hosts/desktop"
    "engine/ui/detail/deeper/Lost.h: an inner header belongs directly in its module's detail/ folder"
    "8 include(s) against the layering")
set(failures "")
if(result EQUAL 0)
  string(APPEND failures "the check passed a tree with inner headers included from outside\n")
endif()
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${line}\n")
  endif()
endforeach()
foreach(allowed "engine/core/Outer.h:" "Widgetish.cpp:1:" "Scene.cpp:1:" "Host.cpp:1:" "Page.cpp:1:" "Probe.cpp:1:")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "an allowed include was reported: ${allowed}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}--- the check said:\n${out}")
endif()
message(STATUS "layering check: the ${WORK} tree's inner-header faults are each named with file and line")
