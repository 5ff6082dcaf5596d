# Makes the game program the browser's page: web_main.cpp instead of main.cpp, the content
# made smaller for the browser (tools/web/stage_content.sh) packed into the data file at
# /content with the fonts, the page shell, and one static folder dist/ in the
# build folder with the page, its script, wasm, data, manifest, icons and service worker, the
# linked files under hashed names and each file beside its .br and .gz
# (tools/web/finish_dist.mjs).
function(game_web_app target)
  set(web ${CMAKE_SOURCE_DIR}/platform/web)
  set(dist ${CMAKE_BINARY_DIR}/dist)
  set_target_properties(${target} PROPERTIES
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp;${CMAKE_CURRENT_SOURCE_DIR}/web_query.cpp"
    OUTPUT_NAME index
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${dist})
  # A change of the content or of the tools that shrink it stages it again.
  set(staged ${CMAKE_BINARY_DIR}/web-content)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  add_custom_command(OUTPUT ${staged}/staged
    COMMAND ${CMAKE_SOURCE_DIR}/tools/web/stage_content.sh ${staged}
    COMMAND ${CMAKE_COMMAND} -E touch ${staged}/staged
    DEPENDS ${content_files} ${CMAKE_SOURCE_DIR}/tools/web/stage_content.sh
      ${CMAKE_SOURCE_DIR}/tools/web/minify_svg.mjs ${CMAKE_SOURCE_DIR}/tools/web/cut_fonts.py
    COMMENT "web: making the content smaller for the data file"
    VERBATIM)
  add_custom_target(${target}_content DEPENDS ${staged}/staged)
  add_dependencies(${target} ${target}_content)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${staged}/content@/content"
    "SHELL:--preload-file ${staged}/fonts/DejaVuSans.ttf@${WEB_FONT_LATIN_PACKED}"
    "SHELL:--preload-file ${staged}/fonts/cjk.ttf@${WEB_FONT_CJK_PACKED}"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:-s MINIFY_HTML=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap")
  # A change of the staged content or the shell makes a new page.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${staged}/staged)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/service_worker.js
    ${CMAKE_SOURCE_DIR}/tools/web/finish_dist.mjs)
  foreach(file manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png icon.svg)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/${file} ${dist}/${file})
  endforeach()
  find_program(WEB_NODE node REQUIRED)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${WEB_NODE} ${CMAKE_SOURCE_DIR}/tools/web/finish_dist.mjs ${dist})
endfunction()
