# The program's layers, lowest first: each line names a folder and the
# folders that its sources and headers may include besides its own, as the
# table of docs/architecture.md shows them. CMakeLists.txt makes one static
# library of each folder, linked with the libraries of the folders it may
# include, so that the linker takes the layers in this order; and
# cmake/CheckIncludes.cmake fails the build when a file of a layer includes
# any other folder of the tree. A new layer is one line here.
set(KESTO_LAYERS
  # folder       may include
  "primitives"
  "memory        primitives"
  "files         primitives"
  "interchange   primitives memory files"
  "curves        primitives"
  "constructions primitives interchange curves"
  "ui            files"
  "app           primitives memory files interchange curves constructions ui"
)

# Splits a line of the table into the folder (into the variable named by
# folder_var) and the folders it may include (into allowed_var).
function(kesto_layer_of line folder_var allowed_var)
  string(REGEX MATCHALL "[^ ]+" words "${line}")
  list(POP_FRONT words folder)
  set(${folder_var} "${folder}" PARENT_SCOPE)
  set(${allowed_var} "${words}" PARENT_SCOPE)
endfunction()
