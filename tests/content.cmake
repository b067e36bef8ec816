# The content checker: every data file, layout, picture, sprite sheet and sound the game names,
# checked in the built resource directory.
add_test(NAME content_check
         COMMAND ${CINNABAR_PYTHON} ${PROJECT_SOURCE_DIR}/tools/content_check/check_content.py --res ${CINNABAR_RES_DIR})
