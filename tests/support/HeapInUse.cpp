/*
 * Asks whichever allocator serves the build, AddressSanitizer's or glibc's, for its bytes in use.
 */
#include "HeapInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_TEST_ASAN 1
#endif
#endif

#ifdef VELMOR_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace VelmorTest {

std::size_t HeapInUse() {
#ifdef VELMOR_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    // Large blocks are mapped separately and counted in hblkhd, not uordblks.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace VelmorTest
