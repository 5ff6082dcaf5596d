#include "app/runner/decimal_text.h"

namespace runner {

bool IsPlainDecimal(std::string_view text, bool fraction) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && fraction && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace runner
