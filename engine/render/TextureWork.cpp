/*
 * Keeps one running total of the time and bytes spent on pictures. Decode waits and uploads add to
 * it as they finish, and subtracting an earlier copy from a later one gives the cost of the work
 * between.
 */
#include "engine/render/TextureWork.h"

namespace engine {

namespace {
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// The fields are plain numbers without a lock, so one thread alone may add to them.
TextureWork& TextureWork::totals() {
    static TextureWork work;
    return work;
}

TextureWork::DecodeWait::~DecodeWait() {
    TextureWork& work = totals();
    work.decodeWaitMilliseconds += millisecondsSince(m_start);
    ++work.decodeWaits;
}

void TextureWork::addUpload(std::chrono::steady_clock::time_point start, size_t bytes) {
    TextureWork& work = totals();
    work.uploadMilliseconds += millisecondsSince(start);
    ++work.uploads;
    work.uploadedBytes += bytes;
}

// The braces fill the struct by position, so this order must follow the field declarations.
TextureWork operator-(const TextureWork& b, const TextureWork& a) {
    return {b.decodeWaitMilliseconds - a.decodeWaitMilliseconds, b.decodeWaits - a.decodeWaits,
            b.uploadMilliseconds - a.uploadMilliseconds, b.uploads - a.uploads,
            b.uploadedBytes - a.uploadedBytes};
}

} // namespace engine
