/* The implementations of the stb headers the engine uses (PNG reading and
   writing, font rasterising, Perlin noise), compiled once for the browser build. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
