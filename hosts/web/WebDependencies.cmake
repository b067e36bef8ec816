# The browser build links the libraries scripts/web/libs.sh cross-built into CINNABAR_WEB_PREFIX,
# under the target names the desktop build gets from pkg-config and CMake packages, so the engine's
# CMake files stay as they are. Static archives in link order: each before what it uses.
if(NOT CINNABAR_WEB_PREFIX OR NOT EXISTS ${CINNABAR_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "CINNABAR_WEB_PREFIX must name the prefix scripts/web/libs.sh prints")
endif()

function(cinnabar_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(lib ${ARGN})
    list(APPEND archives ${CINNABAR_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CINNABAR_WEB_PREFIX}/include;${CINNABAR_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

cinnabar_web_target(PkgConfig::SDL2 SDL2_ttf harfbuzz freetype SDL2_image png16 SDL2)
cinnabar_web_target(PkgConfig::SDL2_MIXER SDL2_mixer mpg123 SDL2)
cinnabar_web_target(PkgConfig::ZLIB z)
cinnabar_web_target(pugixml::pugixml pugixml)
cinnabar_web_target(nlohmann_json::nlohmann_json)
