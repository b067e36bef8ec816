/*
 * Runs a stored function as an instant action: ActionInstant's step calls update, which calls the
 * function.
 */
#pragma once

#include "engine/scene/actions/Action.h"

#include <functional>

namespace engine {

/// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}

    void update(float) override {
        // An empty function is skipped.
        if (m_fn) m_fn();
    }

private:
    std::function<void()> m_fn;
};

} // namespace engine
