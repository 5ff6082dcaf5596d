#include "game/play_script.h"

ENG_COMPONENT(PlayScript);
