#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds one reference to each autoreleased object until clear(), which the Director calls at
/// the end of every frame.
class ReleasePool {
public:
    static ReleasePool& instance();

    /// Takes one reference to the object until the next clear().
    void add(Ref* object);
    /// Drops every reference taken since the last clear (objects freed meanwhile may add more).
    void clear();
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
