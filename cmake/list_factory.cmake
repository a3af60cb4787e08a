# Writes the factory tree's list of its own files, FACTORY/.velmiro-factory-files: every file of
# the tree but the list itself, one path a line relative to the tree, in sorted order. A start
# checks the installed tree against it, so that a file the installation lost (or one that
# something else now stands in for) is told instead of being missed. The list is rewritten only
# when it changed.
#   cmake -DFACTORY=<tree> -P list_factory.cmake
set(list_file "${FACTORY}/.velmiro-factory-files")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FACTORY}" "${FACTORY}/*")
list(REMOVE_ITEM files ".velmiro-factory-files")
list(SORT files)
string(REPLACE ";" "\n" lines "${files}")
set(text "# The files installed with Velmiro, one a line: a start checks that each of them is there.\n${lines}\n")
set(old "")
if(EXISTS "${list_file}")
    file(READ "${list_file}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${list_file}" "${text}")
endif()
