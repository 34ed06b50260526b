# Screen resources: the installed font files, the resource-set folder and
# the helper that compiles a build's resource set into a program.

# Font files the screen kit and the artwork generator load themselves
# (installed by scripts/setup.sh): the screen family and its companion for
# Latin and Cyrillic letters (see src/ui/uifonts.h).
find_file(KWQ_FONT_FALLBACK DroidSansFallbackFull.ttf
  PATHS /usr/share/fonts/truetype/droid NO_DEFAULT_PATH REQUIRED)
find_file(KWQ_FONT_COMPANION OpenSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/open-sans NO_DEFAULT_PATH REQUIRED)
find_file(KWQ_FONT_COMPANION_BOLD OpenSans-Bold.ttf
  PATHS /usr/share/fonts/truetype/open-sans NO_DEFAULT_PATH REQUIRED)
find_file(KWQ_FONT_ICONS MaterialIcons-Regular.ttf
  PATHS /usr/share/fonts/truetype/material-design-icons-iconfont NO_DEFAULT_PATH REQUIRED)
set(KWQ_FONT_DEFINITIONS
  KWQ_FONT_FALLBACK="${KWQ_FONT_FALLBACK}"
  KWQ_FONT_LATIN="${KWQ_FONT_COMPANION}"
  KWQ_FONT_LATIN_BOLD="${KWQ_FONT_COMPANION_BOLD}"
  KWQ_FONT_ICONS="${KWQ_FONT_ICONS}")

# Where the resource sets are made: kwq-<build>.rcc (binary, registered by
# tests and the screenshot tool) and kwqart-<build>.cpp (compiled in).
set(KWQ_SCREEN_RESOURCE_DIR ${CMAKE_BINARY_DIR}/screen-resources)
set(KWQ_SCREEN_BUILDS portrait default)
set(KWQ_SCREEN_LANGUAGES cn fr ru jp es)

# kwq_screen_resources(<target> portrait|default)
# Compiles that build's resource set (images, catalogues) into a program.
function(kwq_screen_resources target build)
  target_link_libraries(${target} PRIVATE kwqart_${build})
endfunction()
