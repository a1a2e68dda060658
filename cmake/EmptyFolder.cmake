# cmake -DFOLDER=<path> -P EmptyFolder.cmake: FOLDER exists and is empty afterwards.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
