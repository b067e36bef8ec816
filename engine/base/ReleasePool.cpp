#include "engine/base/ReleasePool.h"

#include "engine/base/Ref.h"

namespace engine {

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    object->retain();
    m_objects.push_back(object);
}

void ReleasePool::clear() {
    // A destructor run by a release may autorelease more objects: they are released here too.
    while (!m_objects.empty()) {
        std::vector<Ref*> releasing;
        releasing.swap(m_objects);
        for (Ref* object : releasing)
            object->release();
    }
}

} // namespace engine
