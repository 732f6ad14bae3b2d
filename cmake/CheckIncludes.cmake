# Fails when a source or header of a layer includes a file of a folder that
# the layer may not include (cmake/Layers.cmake): the libraries' link order
# would not see an include of a header alone, nor one that runs up a layer
# through a relative path. Each include is taken where the compiler finds
# it, beside the including file first, then from the root of the tree (a
# folder of the same name, such as memory/ for <memory>, is no file);
# includes that lie outside the tree (the standard library's, the system's)
# are not the layers' matter.
#
#   cmake -DROOT=<source tree> -DSTAMP=<file touched when all is well> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

set(faults "")
foreach(line IN LISTS KESTO_LAYERS)
  kesto_layer_of("${line}" folder allowed)
  list(APPEND allowed "${folder}")
  file(GLOB files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS files)
    get_filename_component(dir "${file}" DIRECTORY)
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name
                           "${include}")
      set(found "")
      foreach(base IN ITEMS "${dir}" "${ROOT}")
        get_filename_component(candidate "${name}" ABSOLUTE BASE_DIR "${base}")
        if(NOT found AND EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
          set(found "${candidate}")
        endif()
      endforeach()
      if(NOT found)
        continue()
      endif()
      file(RELATIVE_PATH place "${ROOT}" "${found}")
      if(place MATCHES "^\\.\\./")
        continue()
      endif()
      string(REGEX MATCH "^[^/]*/" included "${place}")
      string(REGEX REPLACE "/$" "" included "${included}")
      if(NOT included IN_LIST allowed)
        list(JOIN allowed "/, " may)
        string(APPEND faults "\n  ${shown} includes ${place}: the ${folder} layer may include "
                             "only ${may}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR
          "An include runs against the layers (cmake/Layers.cmake, docs/architecture.md):"
          "${faults}")
endif()
file(TOUCH "${STAMP}")
