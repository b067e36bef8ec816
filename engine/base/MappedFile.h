#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// A whole file's bytes, read-only: mapped into memory where the system allows it (pages are read
/// as they are first touched, and shared with every other process mapping the file), else read
/// once into memory. Empty when the file cannot be opened.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return m_mapped ? m_mapped : m_copy.data(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    /// Lets the pages touched so far leave this process's resident memory; a mapping reads them
    /// again from the system's file cache when next touched (the bytes stay the same). Nothing
    /// for a copy (nor in the browser, where a mapping is one).
    void releasePages() const;

private:
    void* m_mapped = nullptr;
    size_t m_size = 0;
    std::vector<char> m_copy; ///< the bytes when the file could not be mapped
};

} // namespace engine
