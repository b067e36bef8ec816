# The content checker: every data file, layout, picture, sprite sheet and sound the game names,
# checked in the built resource directory; and the checker's own test, that it names each fault.
add_test(NAME content_check
         COMMAND ${CINNABAR_PYTHON} ${PROJECT_SOURCE_DIR}/tools/content_check/check_content.py --res ${CINNABAR_RES_DIR})
add_test(NAME content_check_faults
         COMMAND ${CINNABAR_PYTHON} ${PROJECT_SOURCE_DIR}/tools/content_check/test_check_content.py --res ${CINNABAR_RES_DIR})
