#include "platform/memory_settings.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void ReturnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
    // Fixed values turn the library's own adjusting of both off.
    constexpr int kLargeBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBytes);
#endif
}

}  // namespace eng
