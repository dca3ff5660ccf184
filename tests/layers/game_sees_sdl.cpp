// Only engine/platform/ and app/ include SDL2.
#include <SDL2/SDL.h>
