# SPDX-License-Identifier: MIT
# The console font whose glyphs the browser edition's screen and the icon are drawn
# from, and the rule that draws the icon (tools/make-icon) at build time, for the
# installed game and for the site alike.
set(MORVELIS_CONSOLE_FONT /usr/share/consolefonts/FullGreek-VGA16.psf.gz CACHE FILEPATH
  "PSF1 console font of 512 glyphs with a Unicode table (console-setup-linux), drawn from for the browser edition's glyphs and the icon")

# The icon drawn into `output`: the remaining arguments are `--png SIZE` or `--svg`.
# Python3_EXECUTABLE must have been found.
function(morvelis_icon output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make-icon --font ${MORVELIS_CONSOLE_FONT} ${ARGN} ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-icon ${PROJECT_SOURCE_DIR}/web/glyph_atlas.py ${MORVELIS_CONSOLE_FONT})
endfunction()
