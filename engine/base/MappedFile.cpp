/*
 * Gives read-only access to a file's bytes, through a private mapping where that succeeds and
 * otherwise through a copy read by a stream.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        // mmap rejects a length of zero, so an empty file takes the stream path below and ends
        // with size 0.
        if (fstat(fd, &info) == 0 && info.st_size > 0) {
            void* mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                m_mapped = mapped;
                m_size = size_t(info.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed, until munmap in the destructor.
        close(fd);
    }
    if (m_mapped) return;
    std::ifstream in(path, std::ios::binary);
    m_copy.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_size = m_copy.size();
}

void MappedFile::releasePages() const {
#ifndef __EMSCRIPTEN__ // the browser's mapping is a copy, and its madvise only warns
    if (m_mapped) madvise(m_mapped, m_size, MADV_DONTNEED);
#endif
}

MappedFile::~MappedFile() {
    if (m_mapped) munmap(m_mapped, m_size);
}

} // namespace engine
