/* The SVG parser and rasteriser, compiled once: the copy the picture loader of SDL2_image 2.6.3
   carries, so a picture drawn through either has the same pixels. */
#ifndef SDLCALL
#define SDLCALL
#endif
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"
