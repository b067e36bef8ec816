/*
 * Gets a node's class name from its run-time type by demangling it and cutting off the namespace.
 */
#include "hosts/desktop/NodeClassName.h"

#include "engine/scene/Node.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string nodeClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails the raw type name is used.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces end before the first template argument list: "a::B<c::D>" is "B<c::D>".
    const size_t end = name.find('<');
    // Without a '<', end is npos and the whole name is searched.
    const size_t colons = name.rfind("::", end);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
