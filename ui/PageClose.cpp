/*
 * Keeps one closer for the whole program: setting another replaces it, and an empty one brings
 * back plain removal.
 */
#include "ui/PageClose.h"

#include "engine/scene/Node.h"

#include <utility>

namespace {
std::function<void(engine::Node&)> s_closer;
} // namespace

void closePage(engine::Node& page) {
    if (s_closer)
        s_closer(page);
    else
        page.removeFromParent(true);
}

void setPageCloser(std::function<void(engine::Node&)> closer) { s_closer = std::move(closer); }
