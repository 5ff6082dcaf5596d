#include "startup/start_script.h"

ENG_COMPONENT(StartScript);
