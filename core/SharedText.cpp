/*
 * Interns texts in one process-wide pool, so that handles to equal texts hold the same pointer and
 * compare by it. Empty text never enters the pool.
 */
#include "core/SharedText.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace {

// is_transparent lets find take a string_view without building a string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// Every distinct text once; never freed, so that no handle can outlive its text.
class TextPool {
public:
    const std::string* find(std::string_view text) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_texts.find(text);
        if (found == m_texts.end()) found = m_texts.emplace(text).first;
        // The address stays valid as the pool grows, because rehashing an unordered_set does not
        // move its elements.
        return &*found;
    }

private:
    std::mutex m_lock;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_texts;
};

TextPool& pool() {
    static TextPool* texts = new TextPool;
    return *texts;
}

} // namespace

SharedText::SharedText(std::string_view text) : m_text(text.empty() ? nullptr : pool().find(text)) {}

const std::string& SharedText::none() {
    static const std::string none;
    return none;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }
