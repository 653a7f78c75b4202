# Packs assets/ and the generated assets into build/assets.zip under the exact entry names
# the game asks for. Files added to assets/ are picked up at the next build.
file(GLOB_RECURSE VERDA_ASSET_SOURCES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/assets/*)

set(VERDA_TITLE_FONT /usr/share/fonts/truetype/play/Play-Bold.ttf
    CACHE FILEPATH "Display face packed as the title font")
set(VERDA_TEXT_FONT /usr/share/fonts/truetype/paratype/PTN57F.ttf
    CACHE FILEPATH "Condensed sans packed as the text font")

set(VERDA_ASSET_ENTRIES)
set(VERDA_ASSET_FILES)
foreach(relative IN LISTS VERDA_ASSET_SOURCES)
  list(APPEND VERDA_ASSET_ENTRIES "${relative}=${CMAKE_SOURCE_DIR}/${relative}")
  list(APPEND VERDA_ASSET_FILES ${CMAKE_SOURCE_DIR}/${relative})
endforeach()
list(APPEND VERDA_ASSET_ENTRIES
     "assets/fonts/NEXTG___.TTF=${VERDA_TITLE_FONT}"
     "assets/fonts/Cuprum-Regular.ttf=${VERDA_TEXT_FONT}")
list(APPEND VERDA_ASSET_FILES ${VERDA_TITLE_FONT} ${VERDA_TEXT_FONT})

# Generated assets (sounds, music) append "entry=file" pairs and their producing files here.
get_property(VERDA_GENERATED_ENTRIES GLOBAL PROPERTY VERDA_GENERATED_ENTRIES)
get_property(VERDA_GENERATED_FILES GLOBAL PROPERTY VERDA_GENERATED_FILES)
list(APPEND VERDA_ASSET_ENTRIES ${VERDA_GENERATED_ENTRIES})
list(APPEND VERDA_ASSET_FILES ${VERDA_GENERATED_FILES})

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.zip
  COMMAND verda-pack ${CMAKE_BINARY_DIR}/assets.zip ${VERDA_ASSET_ENTRIES}
  DEPENDS verda-pack ${VERDA_ASSET_FILES}
  COMMENT "Packing assets.zip"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.zip)
