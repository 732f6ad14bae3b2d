# The release package, Kesto-<version>-win64.zip: Kesto.exe, the user guides
# as HTML pages with every picture and file that they show or link to (so that
# they read well offline, opened from Explorer), the example drawings that the
# guides' pictures were made from, and the licence. The version is the
# project's, the same one that the program's version resource carries and the
# pages show.
install(TARGETS Kesto RUNTIME DESTINATION .)
# With its extension the licence opens by a double click on Windows.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
# The guides tell the user to find the example drawings beside them.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples" DESTINATION .)

# Each docs/guide.LANG.md becomes guide.LANG.html, rendered by cmark-gfm
# without the sections marked as not in the release package; the render
# script copies what the pages use beside them, into a folder of their own
# that it empties first, so the package takes exactly that folder.
find_program(KESTO_CMARK_GFM cmark-gfm REQUIRED)
find_program(KESTO_PYTHON python3 REQUIRED)
set(KESTO_GUIDE_DIR "${CMAKE_CURRENT_BINARY_DIR}/guides")
file(GLOB kesto_guides CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/guide.*.md")
# Any file of docs/ may be one that a guide shows.
file(GLOB_RECURSE kesto_doc_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/*")
set(kesto_guide_pages)
foreach(guide IN LISTS kesto_guides)
  get_filename_component(name "${guide}" NAME_WLE)
  list(APPEND kesto_guide_pages "${KESTO_GUIDE_DIR}/${name}.html")
endforeach()
add_custom_command(
  OUTPUT ${kesto_guide_pages}
  COMMAND "${KESTO_PYTHON}" "${PROJECT_SOURCE_DIR}/scripts/render-guides.py"
          --cmark "${KESTO_CMARK_GFM}" --version "${PROJECT_VERSION}" --out "${KESTO_GUIDE_DIR}"
          ${kesto_guides}
  DEPENDS ${kesto_doc_files} "${PROJECT_SOURCE_DIR}/scripts/render-guides.py"
  COMMENT "Rendering the user guides as HTML pages"
  VERBATIM)
add_custom_target(guides ALL DEPENDS ${kesto_guide_pages})
install(DIRECTORY "${KESTO_GUIDE_DIR}/" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kesto)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "Kesto-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
