#pragma once
// The bytes the program's allocator holds for it right now: what a test compares before and
// after some work to see that the memory came back. Under AddressSanitizer the sanitizer's own
// allocator is asked (glibc's figures do not see its heap).
#include <cstddef>

namespace VelmorTest {

std::size_t HeapInUse();

}  // namespace VelmorTest
