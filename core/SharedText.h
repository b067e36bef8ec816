#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

/// A record's text (a name, a picture, a description): a handle to one shared copy that never
/// changes, so that copying or loading a card costs a pointer a text, not a string. Equal texts
/// share one copy, kept until the process ends; the handle reads wherever a const std::string&
/// does. Safe to make from any thread.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}

    const std::string& str() const { return m_text ? *m_text : none(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !m_text; }
    std::size_t size() const { return str().size(); }
    void clear() { m_text = nullptr; }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.m_text == b.m_text; }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

private:
    static const std::string& none();
    const std::string* m_text = nullptr; ///< null for the empty text
};
