# The release package, Kesto-<version>-win64.zip: Kesto.exe, the two user
# guides with the pictures and the screenshot that they show (so that they read
# well offline), and the licence. The version is the project's, the same one
# that the program's version resource carries.
install(TARGETS Kesto RUNTIME DESTINATION .)
install(FILES "${PROJECT_SOURCE_DIR}/docs/guide.ja.md" "${PROJECT_SOURCE_DIR}/docs/guide.en.md"
              "${PROJECT_SOURCE_DIR}/docs/dialog.png"
              "${PROJECT_SOURCE_DIR}/docs/dialog-144dpi.png" DESTINATION .)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/pictures" DESTINATION .)
# With its extension the licence opens by a double click on Windows.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kesto)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "Kesto-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
