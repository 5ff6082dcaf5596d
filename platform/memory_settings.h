#pragma once
// Process-wide allocator settings, made once at the start of a program that draws pictures.

namespace eng {

// Large buffers (pictures, frames) are taken from the system and given back as soon as they
// are freed, so that resident memory follows what is in use rather than the largest it has
// been. Without it the C library raises its threshold for that after the first large buffer
// is freed, and later ones stay resident in its heap. Does nothing where the C library has no
// such setting.
void ReturnLargeBuffersWhenFreed();

}  // namespace eng
