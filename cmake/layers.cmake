# The layers as build targets. Each target compiles against a view of the source tree that holds
# only the folders it may include (symlinks under build/views/), so an include across a layer
# fails to compile; the headless layers also get stand-ins for the SDL2 and OpenGL headers that
# stop the build with a message.

set(HD_VIEWS ${CMAKE_CURRENT_BINARY_DIR}/views)
set(HD_FORBIDDEN_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/forbidden)

# hd_view(NAME PATH...): build/views/NAME/PATH links to the source tree's PATH. Links of an earlier
# configure that are no longer listed are removed (only the links, never what they point to).
function(hd_view name)
  set(root ${HD_VIEWS}/${name})
  set(manifest ${root}.links)
  if(EXISTS ${manifest})
    file(STRINGS ${manifest} old)
    foreach(link ${old})
      if(IS_SYMLINK ${link})
        file(REMOVE ${link})
      endif()
    endforeach()
  endif()
  set(made "")
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    list(APPEND made ${root}/${path})
  endforeach()
  list(JOIN made "\n" text)
  file(WRITE ${manifest} "${text}\n")
endfunction()

# hd_layer(TARGET VIEW HEADLESS|PLATFORM SOURCES... ): a static library of the given sources that
# shows its view to itself and to whatever links it.
function(hd_layer target view kind)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${HD_VIEWS}/${view})
  target_link_libraries(${target} PRIVATE hd_warnings)
  if(kind STREQUAL "HEADLESS")
    target_include_directories(${target} BEFORE PRIVATE ${HD_FORBIDDEN_HEADERS})
  endif()
endfunction()

# hd_sources(VAR FOLDER...): the .cpp files of these folders (not their subfolders' when NOSUB).
function(hd_sources var)
  set(found "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND found ${more})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# hd_folder_layer(TARGET VIEW HEADLESS|PLATFORM FOLDER...): a layer of these folders' sources that
# sees these folders (and whatever it links).
function(hd_folder_layer target view kind)
  hd_view(${view} ${ARGN})
  hd_sources(sources ${ARGN})
  hd_layer(${target} ${view} ${kind} ${sources})
endfunction()

# ---- engine core: objects, behaviours, scenes, time, delayed calls, routines, reflection, the
# ---- settings store, UI widgets, media components; no module, no platform, no game.
set(HD_CORE_FOLDERS engine/core engine/services engine/settings engine/input engine/anim engine/ui
    engine/media engine/platform_bridge)
hd_view(core ${HD_CORE_FOLDERS} engine/engine_types.hpp engine/type_descriptions.hpp)
hd_sources(HD_CORE_SOURCES ${HD_CORE_FOLDERS})
hd_layer(hd_engine_core core HEADLESS ${HD_CORE_SOURCES})
target_link_libraries(hd_engine_core
  PUBLIC fmt::fmt glm::glm nlohmann_json::nlohmann_json date::date Threads::Threads
  PRIVATE SQLite::SQLite3)

# ---- engine modules: each sees the core and itself; the physics worlds and the vehicle kit on
# ---- them are one module.
foreach(module tween toast ads_sdk analytics_sdk)
  hd_folder_layer(hd_${module} ${module} HEADLESS engine/${module})
endforeach()
hd_folder_layer(hd_physics physics HEADLESS engine/physics engine/physics2d engine/vehicle)
target_link_libraries(hd_physics PRIVATE box2d::box2d hd_bullet)
foreach(module hd_tween hd_toast hd_ads_sdk hd_analytics_sdk hd_physics)
  target_link_libraries(${module} PUBLIC hd_engine_core)
endforeach()

# ---- the whole engine: content loading, scenario scripts, the modules' installation and the
# ---- engine's type list, over the core and every module.
hd_view(engine engine/content engine/scenario engine/modules)
hd_sources(HD_ENGINE_SOURCES engine/content engine/scenario engine/modules)
hd_layer(hd_engine engine HEADLESS ${HD_ENGINE_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/engine/engine_types.cpp)
target_link_libraries(hd_engine PUBLIC hd_engine_core hd_tween hd_toast hd_ads_sdk hd_analytics_sdk hd_physics
  PRIVATE TinyGLTF::TinyGLTF)

# ---- the game, in three targets so its folders keep one direction: the services the game talks
# ---- to and the menus (analytics, ads, frontend); the world's props and the rewards (world,
# ---- rewards, demo), which never include the task steps; the task steps and the wiring
# ---- (gameplay, game). `hd_game` is the whole game.
hd_folder_layer(hd_game_front game_front HEADLESS analytics ads frontend)
target_link_libraries(hd_game_front PUBLIC hd_engine)
hd_folder_layer(hd_game_world game_world HEADLESS world rewards demo)
target_link_libraries(hd_game_world PUBLIC hd_game_front)
hd_folder_layer(hd_game game HEADLESS gameplay game)
target_link_libraries(hd_game PUBLIC hd_game_world)
# Only one file spells the source tree's path, so cached objects do not depend on where it is.
# The installed content is found from the executable's own folder, so a moved prefix still runs;
# in the browser the content is packed into the page's file system at /content.
file(RELATIVE_PATH HD_CONTENT_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/hearthday")
if(EMSCRIPTEN)
  set(HD_CONTENT_DIR /content)
else()
  set(HD_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR}/content)
endif()
set_source_files_properties(game/game_setup.cpp PROPERTIES
  COMPILE_DEFINITIONS "HD_CONTENT_DIR=\"${HD_CONTENT_DIR}\";HD_CONTENT_FROM_BINARY=\"${HD_CONTENT_FROM_BINARY}\"")

# ---- the bot that plays the game as a player does, and the soak run.
hd_folder_layer(hd_bot bot HEADLESS bot)
target_link_libraries(hd_bot PUBLIC hd_game)

# ---- the platform layer: window, GL renderer, UI painter, input, and (its own library) audio;
# ---- the only code besides app/ that includes SDL2 or OpenGL.
if(NOT EMSCRIPTEN)  # the browser's come from cmake/web.cmake, its GL is WebGL 2
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_ttf CONFIG REQUIRED)
  find_package(PNG REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  add_library(hd_gl INTERFACE)
  target_link_libraries(hd_gl INTERFACE PkgConfig::EPOXY)
endif()
hd_view(platform engine/platform)
hd_sources(HD_AUDIO_SOURCES engine/platform/audio)
hd_layer(hd_audio platform PLATFORM ${HD_AUDIO_SOURCES})
target_link_libraries(hd_audio PUBLIC hd_engine_core SDL2::SDL2 PRIVATE PkgConfig::VORBISFILE)
hd_sources(HD_PLATFORM_SOURCES engine/platform)
list(FILTER HD_PLATFORM_SOURCES EXCLUDE REGEX "/engine/platform/audio/")
hd_layer(hd_platform platform PLATFORM ${HD_PLATFORM_SOURCES})
target_link_libraries(hd_platform PUBLIC hd_engine SDL2::SDL2 SDL2_ttf::SDL2_ttf hd_gl PNG::PNG)

# ---- app/: the `hearthday` executable with all its modes; in the browser, the page's game (app/web/).
hd_view(app app)
hd_sources(HD_APP_SOURCES app)
if(EMSCRIPTEN)
  set(HD_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/desktop/desktop_setup.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/app/desktop/screenshot_mode.cpp)
  hd_sources(HD_WEB_APP_SOURCES app/web)
  list(APPEND HD_APP_SOURCES ${HD_WEB_APP_SOURCES})
else()
  list(FILTER HD_APP_SOURCES EXCLUDE REGEX "/app/web/")
endif()
add_executable(hearthday ${HD_APP_SOURCES})
set_source_files_properties(app/help_text.cpp PROPERTIES COMPILE_DEFINITIONS HD_VERSION="${PROJECT_VERSION}")
target_include_directories(hearthday PRIVATE ${HD_VIEWS}/app)
target_link_libraries(hearthday PRIVATE hd_bot hd_platform hd_audio CLI11::CLI11 hd_warnings)
if(EMSCRIPTEN)
  # The page: index.html, hearthday.js, hearthday.wasm and hearthday.data (the content).
  target_link_options(hearthday PRIVATE "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/tests/golden/scripts@/golden" -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sTOTAL_STACK=8388608
    "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/app/web/web_library.js")
  set_property(TARGET hearthday APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web/web_library.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
endif()
