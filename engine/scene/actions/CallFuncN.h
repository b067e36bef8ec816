#pragma once

#include "engine/scene/actions/Action.h"

#include <functional>

namespace engine {

/// Calls a function once with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}

    void update(float) override {
        if (m_fn) m_fn(m_target);
    }

private:
    std::function<void(Node*)> m_fn;
};

} // namespace engine
