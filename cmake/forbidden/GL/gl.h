#error "SDL2 and OpenGL belong to engine/platform/ and app/: reach them through the platform layer"
