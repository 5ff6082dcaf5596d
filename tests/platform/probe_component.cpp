#include "probe_component.h"

ENG_COMPONENT(Probe);
