#include "menu/menu_script.h"

ENG_COMPONENT(MenuScript);
