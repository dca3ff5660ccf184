// Only engine/platform/ and app/ include OpenGL.
#include <epoxy/gl.h>
