#include "platform/backend.h"

#include "platform/log.h"

namespace eng {

bool Backend::SaveScreenshot(const std::string& path) {
    Log("Backend: this backend draws nothing; no screenshot saved to " + path);
    return false;
}

}  // namespace eng
