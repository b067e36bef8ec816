# The phone host's binding in a real JVM: tests/jni/*.java load libcinnabar_native through
# System.loadLibrary and call its entry points the way the host does. jni_host checks the start
# alone; jni_play plays a game through the whole interface against the headless host; jni_life
# lives a phone app's life (threads, purchases, a resized surface, the host's logger).
if(TARGET cinnabar_native)
  find_package(Java 17 COMPONENTS Development Runtime)
  if(Java_FOUND)
    file(GLOB jni_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/*.java)
    set(jni_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
    add_custom_command(OUTPUT ${jni_classes}/compiled.stamp
      COMMAND ${Java_JAVAC_EXECUTABLE} -d ${jni_classes} ${jni_java_sources}
      COMMAND ${CMAKE_COMMAND} -E touch ${jni_classes}/compiled.stamp
      DEPENDS ${jni_java_sources}
      COMMENT "Compiling the Java host check")
    add_custom_target(jni_host_check ALL DEPENDS ${jni_classes}/compiled.stamp cinnabar_native)
    set(jni_java ${Java_JAVA_EXECUTABLE} -Djava.library.path=$<TARGET_FILE_DIR:cinnabar_native> -cp ${jni_classes})
    add_test(NAME jni_host COMMAND ${jni_java} org.cinnabar.game.NativeInitCheck)
    # The library links what it uses: never the desktop's audio, fontconfig only in a build with it.
    set(jni_forbidden libSDL2_mixer)
    if(NOT CINNABAR_FONTCONFIG)
      list(APPEND jni_forbidden libfontconfig)
    endif()
    add_test(NAME jni_links COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:cinnabar_native>
             "-DFORBIDDEN=${jni_forbidden}" -P ${CMAKE_CURRENT_SOURCE_DIR}/jni/CheckLinks.cmake)
    set_tests_properties(jni_host PROPERTIES TIMEOUT 60)
    # The phone draws from a folder of the faces the headless host finds through fontconfig.
    set(jni_fonts ${CMAKE_CURRENT_BINARY_DIR}/jni-fonts)
    add_custom_command(OUTPUT ${jni_fonts}/wqy-microhei.ttc ${jni_fonts}/ukai.ttc
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/font-folder.sh ${jni_fonts}
      DEPENDS ${PROJECT_SOURCE_DIR}/scripts/font-folder.sh
      COMMENT "Filling the phone check's font folder")
    add_custom_target(jni_font_folder ALL DEPENDS ${jni_fonts}/wqy-microhei.ttc ${jni_fonts}/ukai.ttc)
    add_test(NAME jni_life COMMAND ${jni_java} org.cinnabar.game.PhoneLifeCheck ${CINNABAR_RES_DIR} ${jni_fonts})
    set_tests_properties(jni_life PROPERTIES TIMEOUT 120)
    if(TARGET cinnabar)
      add_test(NAME jni_play
        COMMAND ${jni_java} org.cinnabar.game.PhoneHostCheck $<TARGET_FILE:cinnabar> ${CINNABAR_RES_DIR} ${jni_fonts})
      set_tests_properties(jni_play PROPERTIES TIMEOUT 120)
    endif()
  endif()
endif()
