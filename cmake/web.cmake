# The browser build's libraries under the names the desktop build finds them by. ./scripts/web
# builds them from Debian's source packages into build/web/deps/prefix; the header-only ones
# are Debian's headers seen through links there.
set(HD_WEB_PREFIX ${CMAKE_CURRENT_SOURCE_DIR}/build/web/deps/prefix CACHE PATH "The browser build's libraries")
foreach(lib SDL2 SDL2_ttf freetype png16 z sqlite3 box2d BulletDynamics vorbisfile vorbis ogg)
  if(NOT EXISTS ${HD_WEB_PREFIX}/lib/lib${lib}.a)
    message(FATAL_ERROR "${HD_WEB_PREFIX}/lib/lib${lib}.a is missing: ./scripts/web builds the browser's libraries")
  endif()
endforeach()
set(HD_WEB_INCLUDE ${HD_WEB_PREFIX}/include)

# hd_web_library(TARGET INCLUDE_DIR LIB...): an imported target of static libraries in the prefix.
function(hd_web_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${include})
  foreach(lib ${ARGN})
    target_link_libraries(${target} INTERFACE ${HD_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
endfunction()

hd_web_library(fmt::fmt ${HD_WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
hd_web_library(nlohmann_json::nlohmann_json ${HD_WEB_INCLUDE})
hd_web_library(glm::glm ${HD_WEB_INCLUDE})
hd_web_library(CLI11::CLI11 ${HD_WEB_INCLUDE})
hd_web_library(date::date ${HD_WEB_INCLUDE})
hd_web_library(Threads::Threads ${HD_WEB_INCLUDE})  # none: the browser build runs on one thread
hd_web_library(SQLite::SQLite3 ${HD_WEB_INCLUDE} sqlite3)
hd_web_library(box2d::box2d ${HD_WEB_INCLUDE} box2d)
hd_web_library(hd_bullet ${HD_WEB_INCLUDE}/bullet BulletDynamics BulletCollision LinearMath)
hd_web_library(SDL2::SDL2 ${HD_WEB_INCLUDE}/SDL2 SDL2)
hd_web_library(SDL2_ttf::SDL2_ttf ${HD_WEB_INCLUDE}/SDL2 SDL2_ttf freetype)
hd_web_library(PNG::PNG ${HD_WEB_INCLUDE} png16 z)
hd_web_library(PkgConfig::VORBISFILE ${HD_WEB_INCLUDE} vorbisfile vorbis ogg)

# tinygltf's implementation with stb's image reader and writer (Debian's headers), compiled
# here as Debian's libraries are on the desktop.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/tinygltf_implementation.cpp
  "#define TINYGLTF_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
  "#include <tiny_gltf.h>\n")
add_library(hd_tinygltf STATIC ${CMAKE_CURRENT_BINARY_DIR}/tinygltf_implementation.cpp)
target_include_directories(hd_tinygltf SYSTEM PUBLIC ${HD_WEB_INCLUDE} ${HD_WEB_INCLUDE}/stb)
add_library(TinyGLTF::TinyGLTF ALIAS hd_tinygltf)

# WebGL 2 is OpenGL ES 3.0; nothing falls back to WebGL 1.
add_library(hd_gl INTERFACE)
target_link_options(hd_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# What the browser's standard library lacks of C++20 (<coroutine>, floating-point from_chars).
include_directories(SYSTEM BEFORE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/include)

# One thread (the analytics check completes at the frame's end); errors are caught as on the desktop.
add_compile_definitions(HD_NO_THREADS)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
